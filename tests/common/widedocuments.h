#pragma once
// The widest sales invoice, sales waybill and order, and their printouts. Their cards take their
// fields' full widths (the customer "MÜŞTERİ001", eight stocks "ÜRÜN-KODU-00001" ...
// "ÜRÜN-KODU-00008" of 50-character names: the cards of the table of printouts, which give them
// what the documents read besides); the document has eight lines and every box at the widest it
// holds: a nine-digit number, nine-digit amounts no two alike, ten merged waybills. Plain
// functions print it on a print surface or to the text page file, for the table of the
// program's printouts; what a printout must show whole and which figures it may show come with
// it.
// Header-only, for a test executable that links the documents folder.
#include "common/filledlayout.h"
#include "common/widerows.h"
#include "core/genel.h"
#include "documents/orderpage.h"
#include "documents/pageinvoice.h"
#include "documents/textinvoice.h"
#include "documents/totals.h"
#include "parameters/printlayout.h"

#include <QLocale>
#include <QSet>

#include <array>

#include <gtest/gtest.h>

namespace melvork::test {

// Writes fields of the layout row of `code` (numbers, or texts for `FName` and the `Ack` texts).
inline void writeLayoutRow(Database &db, const QString &code, const std::vector<std::pair<QString, Value>> &values)
{
    auto rs = db.openTable(QStringLiteral("fatdiz"));
    rs->setIndex(QStringLiteral("FatSec"));
    rs->seek(QStringLiteral("="), Value(code));
    ASSERT_FALSE(rs->noMatch()) << code.toStdString();
    rs->edit();
    for (const auto &[field, value] : values)
        rs->setValue(field, value);
    rs->update();
}

inline constexpr int kWideDocumentLines = 8;
inline const QString kWideDocumentNumber = QStringLiteral("100000001");
inline const QString kWideDocumentDate = QStringLiteral("31.12.2026");
inline const QTime kWideDocumentTime(23, 59);

// The i-th amount of the document (i up to 50): nine digits, no two alike, so that a figure
// with a character written over it reads as no figure of the document.
inline QString wideDocumentAmount(int i)
{
    return sayibicim(987654321.09 - 17654321.07 * i);
}

// What the document's printouts read from its cards besides their codes and names, at their
// fields' full widths: the i-th customer's title, post code and tax number; a stock's unit (of
// which a line prints two letters) and VAT rate.
inline const QString kWideDocumentPostCode = QStringLiteral("34000");
inline const QString kWideDocumentTaxNumber = QStringLiteral("12345678901");
inline void setWideDocumentCustomer(int i, RowValues &r)
{
    r["unv"] = wideName(40, i + 1);
    r["pkod"] = kWideDocumentPostCode;
    r["vno"] = kWideDocumentTaxNumber;
}
inline void setWideDocumentStock(RowValues &r)
{
    r["brm"] = QStringLiteral("PAKET");
    r["kdv"] = 18;
}

// The rates the document's lines are billed at, in turn: the company's first three slots.
inline constexpr std::array<int, 3> kWideDocumentRates = {18, 8, 1};

// A sales invoice ("Dahil": its prices print without VAT), a sales waybill ("Hariç") or an order
// with its eight lines and every box at its widest. Its lines are billed at 18, 8 and 1 % in
// turn, and its VAT boxes are worked out from them: each rate's VAT of its lines' nets (where
// the prices include VAT, what the nets hold beyond their base), the VAT total their sum; with
// `withholding` (which the page printer prints) a nine-digit part of it withheld, the declared
// VAT the rest, else nothing withheld.
inline Document wideDocument(DocumentKind kind, bool withholding = true)
{
    Document doc;
    doc.kind = kind;
    doc.RowCount = 10;
    doc.clearGrid();
    doc.PrintCopies = 1;
    doc.KdvSor = kind == DocumentKind::SalesInvoice ? QStringLiteral("Dahil") : QStringLiteral("Hariç");
    doc.Text1[docbox::Number] = kWideDocumentNumber;
    doc.Text1[docbox::Date] = kWideDocumentDate;
    doc.Text1[docbox::Customer] = wideAccountCode(0);
    doc.Text1[docbox::Term] = QStringLiteral("365");
    for (int b = docbox::LinesTotal; b <= docbox::GrandTotal; ++b)
        doc.Text1[b] = wideDocumentAmount(20 + b);
    doc.Text1[docbox::FooterDiscounts] = u'-' + wideDocumentAmount(19);
    doc.Text1[docbox::CardBalance] = u'-' + wideDocumentAmount(18);
    doc.fadi = wideName(40, 0);
    // The numbers and dates of ten merged waybills; an order's two notes.
    for (int i = 0; i < 10; ++i)
        doc.Irsaliye += QStringLiteral("10000000%1-").arg(i);
    for (int i = 0; i < 9; ++i)
        doc.IrsaliyeTarih += QStringLiteral("0%1.12.2026-").arg(i + 1);
    if (kind == DocumentKind::Order) {
        doc.Irsaliye = fullText(kWideWords, 100, 1);
        doc.IrsaliyeTarih = fullText(kWideWords, 100, 2);
    }
    doc.Text7 = fullText(kWideWords, 100, 0);
    doc.alt = {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("2"),
               wideDocumentAmount(43), wideDocumentAmount(44), wideDocumentAmount(45)};
    std::array<double, 3> nets{};
    for (int r = 0; r < kWideDocumentLines; ++r) {
        DocumentRow &row = doc.flex[size_t(r)];
        row[doccol::Code] = wideStockCode(r);
        row[doccol::Name] = wideName(50, r);
        row[doccol::Quantity] = QLocale(QLocale::English).toString(987654321 - 1234567 * r);
        row[doccol::Price] = wideDocumentAmount(r);
        row[doccol::Amount] = wideDocumentAmount(r + 8);
        row[doccol::Disc1] = r % 2 ? QStringLiteral("10") : QStringLiteral("5");
        row[doccol::Net] = row[doccol::Amount];
        setBilledRate(row, kWideDocumentRates[size_t(r) % 3]);
        nets[size_t(r) % 3] += readAmount(row[doccol::Net]);
    }
    const bool included = doc.KdvSor.startsWith(u'D');
    doc.KdvBox = {QStringLiteral("18"), QStringLiteral("8"), QStringLiteral("1"), {}, {}};
    double vatTotal = 0;
    for (size_t k = 0; k < 3; ++k) {
        const double rate = kWideDocumentRates[k];
        const double vat = included ? yuvarla(nets[k] - yuvarla(nets[k] / (1 + rate / 100))) : yuvarla(rate * nets[k] / 100);
        doc.KdvBox[k + 5] = sayibicim(vat);
        vatTotal += vat;
    }
    const double withheld = withholding ? readAmount(wideDocumentAmount(47)) : 0;
    doc.TevTut = {sayibicim(vatTotal), withholding ? wideDocumentAmount(47) : QStringLiteral("0")};
    doc.Text1[docbox::DeclaredVat] = sayibicim(yuvarla(vatTotal - withheld));
    return doc;
}

// The values a printout of the document shows whole: the stock codes, the customer code, the
// document number and date, the line amounts and the grand total (an order shows no amounts).
inline QStringList wideDocumentWholeValues(const Document &doc)
{
    const bool order = doc.kind == DocumentKind::Order;
    QStringList out{doc.Text1[docbox::Customer], doc.Text1[docbox::Date], doc.Text1[docbox::Number]};
    if (!order)
        out << doc.Text1[docbox::GrandTotal];
    for (const DocumentRow &row : doc.flex)
        if (!row[doccol::Code].isEmpty()) {
            out << row[doccol::Code];
            if (!order)
                out << row[doccol::Amount];
        }
    return out;
}

// Every figure, number and date the document's printouts may show: its amounts, rates,
// quantities, prices (and their prices without VAT), the balances, the term, the customer's
// post code and tax number, the merged waybills' numbers and dates, the time of printing.
inline QSet<QString> wideDocumentFigures(const Document &doc)
{
    QSet<QString> out{doc.Text1[docbox::Number], doc.Text1[docbox::Date], doc.Text1[docbox::Term],
                      kWideDocumentPostCode, kWideDocumentTaxNumber, kWideDocumentTime.toString(u"HH:mm"),
                      balanceBefore(doc), balanceAfter(doc), dateText(orderDeliveryDate(doc))};
    for (int b = docbox::LinesTotal; b <= docbox::GrandTotal; ++b)
        out << doc.Text1[b];
    for (const QString &v : doc.KdvBox)
        out << v;
    for (const QString &v : doc.alt)
        out << v;
    for (const QString &v : doc.TevTut)
        out << v;
    for (const QString &list : {doc.Irsaliye, doc.IrsaliyeTarih})
        for (const QString &entry : list.split(u'-', Qt::SkipEmptyParts))
            out << entry;
    for (const DocumentRow &row : doc.flex) {
        for (int c : {doccol::Quantity, doccol::Price, doccol::Amount, doccol::Disc1})
            out << row[c];
        out << netUnitPrice(row[doccol::Price], billedRate(row).value_or(18));
    }
    out.remove(QString());
    return out;
}

// The invoice or waybill through its page-printer layout, or the order page, on a surface.
inline PrintResult printWideDocument(Database &db, const Document &doc, PrintSurface &surface)
{
    Document printed = doc;
    return doc.kind == DocumentKind::Order ? siparisyaz(printed, surface)
                                           : faturayaz(db, printed, surface, kWideDocumentTime);
}

// The invoice or waybill through its text layout into a text page file, written as rapor.prn
// is; the page as built, with its values as placed.
inline TextInvoice printWideDocumentToTextPage(Database &db, const Document &doc, const QString &path)
{
    const auto layout = readLayoutRow(db, layoutCodeFor(doc.kind, true));
    if (!layout)
        return {};
    TextInvoice invoice = buildTextInvoice(db, doc, *layout, kWideDocumentTime);
    writeTextPageFile(path, textInvoiceBytes(invoice));
    return invoice;
}

} // namespace melvork::test
