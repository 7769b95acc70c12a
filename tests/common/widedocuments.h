#pragma once
// The widest sales invoice, sales waybill and order, and their printouts. Their cards take their
// fields' full widths (the customer "MÜŞTERİ001", eight stocks "ÜRÜN-KODU-00001" ...
// "ÜRÜN-KODU-00008" of 50-character names: the cards of the table of printouts, which give them
// what the documents read besides); the document has eight lines and every box at the widest it
// holds: a nine-digit number, nine-digit line amounts and totals worked out from the lines,
// ten merged waybills. Plain
// functions print it on a print surface or to the text page file, for the table of the
// program's printouts; what a printout must show whole and which figures it may show come with
// it.
// Header-only, for a test executable that links the documents folder.
#include "common/filledlayout.h"
#include "common/widerows.h"
#include "core/genel.h"
#include "documents/documententry.h"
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

// The rates an invoice's lines are billed at, in turn: the company's first three slots. A
// waybill bills every line at the first.
inline constexpr std::array<int, 3> kWideDocumentRates = {18, 8, 1};

// The i-th line of the widest document as typed: its quantity and price, and its line discount.
// Every other line takes a price of nine digits for one piece, the others a quantity of nine
// digits at a price under one lira, so that each column holds its widest figure and every line
// amount has nine digits while the totals of eight lines keep to nine. Each product is such
// that the line amount, its net and, where the prices include VAT at the line's rate, the
// amount and net without it are whole cents: no rounding lets the lines and the totals part.
struct WideLine
{
    QString quantity, price;
    int discount = 0;
};
inline WideLine wideDocumentLine(int r, int rate)
{
    // Amounts without VAT of the lines of one piece, in whole hundreds.
    static const double pieces[] = {119876500, 116419800, 112963100, 109506400};
    // Quantity and price (in thousandths) of the other lines.
    static const std::pair<qint64, int> bulk[] = {{986419750, 108}, {983950611, 100}, {981481438, 100}, {979012350, 120}};
    if (r % 2 == 0)
        return {QStringLiteral("1"), sayibicim(yuvarla(pieces[r / 2] * (100 + rate) / 100)), 5};
    const auto &[quantity, price] = bulk[r / 2];
    return {QLocale(QLocale::English).toString(quantity), sayibicim(price / 1000.0), 10};
}

// A sales invoice ("Dahil": its prices print without VAT), a sales waybill ("Hariç") or an order
// with its eight lines and every box at its widest, entered as the document window enters them
// and its totals worked out by the program's own totals (belgetoplam): each line's amount from
// its quantity and price (without VAT where the prices include it) and its net after its line
// discount; the invoice's lines billed at 18, 8 and 1 % in turn, the waybill's at 18 % with the
// footer discounts of 10, 5 and 2 % taken off step by step; with `withholding` (which the page
// printer prints) nine tenths of the VAT withheld. Lines, "Toplam", the discounts, "Ara Toplam",
// the VAT lines, the declared VAT and the grand total so re-add on the paper.
inline Document wideDocument(Database &db, DocumentKind kind, bool withholding = true)
{
    Document doc;
    doc.kind = kind;
    doc.RowCount = 10;
    doc.clearGrid();
    doc.PrintCopies = 1;
    doc.KdvSor = kind == DocumentKind::SalesInvoice ? QStringLiteral("Dahil") : QStringLiteral("Hariç");
    doc.VatRates = {kWideDocumentRates[0], kWideDocumentRates[1], kWideDocumentRates[2], 0, 0};
    doc.Text1[docbox::Number] = kWideDocumentNumber;
    doc.Text1[docbox::Date] = kWideDocumentDate;
    doc.Text1[docbox::Customer] = wideAccountCode(0);
    doc.Text1[docbox::Term] = QStringLiteral("365");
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
    const bool invoice = kind == DocumentKind::SalesInvoice;
    for (int r = 0; r < kWideDocumentLines; ++r) {
        const int rate = invoice ? kWideDocumentRates[size_t(r) % 3] : kWideDocumentRates[0];
        const WideLine line = wideDocumentLine(r, rate);
        DocumentRow &row = doc.flex[size_t(r)];
        row[doccol::Code] = wideStockCode(r);
        row[doccol::Name] = wideName(50, r);
        row[doccol::Quantity] = line.quantity;
        row[doccol::Price] = line.price;
        row[doccol::Amount] = lineAmountText(doc, readAmount(line.quantity), readAmount(line.price), rate).value_or(QString());
        applyLineDiscounts(doc, r, {QString::number(line.discount), QString(), QString()});
        setBilledRate(row, rate);
    }
    if (withholding) {
        doc.TevCheck = true;
        doc.TevText = {QStringLiteral("9"), QStringLiteral("10")};
    }
    alttemizle(doc);
    belgetoplam(db, doc);
    // The footer discounts, each worked on the sub-total the one before it left, as Enter in
    // its box works it.
    if (kind == DocumentKind::SalesWaybill)
        for (int i = 0; i < 3; ++i) {
            doc.alt[size_t(i)] = QString::number(std::array{10, 5, 2}[size_t(i)]);
            footerRateEntered(doc, i);
            belgetoplam(db, doc);
        }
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
