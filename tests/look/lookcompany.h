#pragma once
// The filled company the window pictures are taken on: several rows in every list, each text
// at the full width of its field, six-figure amounts, dates of this year (the reports' default
// range). The cards, groups, recipes, parameters and print layouts are written through the data
// layer as they are stored, every card's totals at 0; every movement, document, bordro, cheque,
// sale and note then comes from the program's own postings, so each card's totals are the sums
// of its movements and each document's totals those of its lines, as the program saves them.
#include "data/codes.h"
#include "data/database.h"

#include <QDate>
#include <QString>

namespace melvork::test::look {

// The codes of the fixture's cards and documents (i from 0).
QString accountCode(int i);   // "MÜŞTERİ001", 10 characters
QString stockCode(int i);     // "ÜRÜN-KODU-00001", 15
QString personnelCode(int i); // "PERSONEL01", 10
QString cashBoxCode(int i);   // "K01"
QString bankCode(int i);      // "B01"
QString projectCode(int i);   // "PROJE-KODU-0001", 15
QString recipeCode(int i);    // "REÇETE-KODU-001", 15
QString documentNumber(int i); // "100000001", 9 digits
// The document number of a kind: as long as the kind takes ("100000001"; a return's
// "10000001", its movements' prefixes having two letters).
QString documentNumber(DocumentKind kind, int i);
QString chequeBordroNumber(const QString &table, int i); // "500000001" (cekbor), "600000001" ...
QString saleNumber(int i);    // "200000001", as long as the sale number box takes
QString chequeNumber(int i);  // "1234500001", 10 digits
QDate day(int i);             // a day of this year

// The company name and its card texts, at the widths of `firma.db`.
QStringList companyCard(const QString &code);

// Fills every table of the company database; the empty text, or the posting that did not go
// through with the last message it showed.
QString fillCompany(Database &db);

} // namespace melvork::test::look
