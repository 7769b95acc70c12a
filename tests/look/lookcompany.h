#pragma once
// The filled company the window pictures are taken on: several rows in every list, each text
// at the full width of its field, six-figure amounts, dates of this year (the reports' default
// range). Rows are written through the data layer as they are stored, codes referring to
// cards that exist.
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
QString chequeBordroNumber(const QString &table, int i); // "500000001" (cekbor), "600000001" ...
QString saleNumber(int i);    // "200000001", as long as the sale number box takes
QString chequeNumber(int i);  // "1234500001", 10 digits
QDate day(int i);             // a day of this year

// The company name and its card texts, at the widths of `firma.db`.
QStringList companyCard(const QString &code);

// Fills every table of the company database.
void fillCompany(Database &db);

} // namespace melvork::test::look
