#pragma once
// One company for the document, VAT and project report tests, written once per test program
// through the data layer's cursors:
//   - accounts "100", "200", "A1" (a code beginning with a letter) and "O'NEIL";
//   - this year's sales invoices of those accounts (one with a Null footer discount), one of
//     last year, and 46 sales invoices of account "P" in 2001 for the printouts;
//   - waybills and orders with "H" and "E" in `FKes`;
//   - invoices and cash book rows around February 2020 (leap) and 2021, June and July 2019,
//     and May of this year; invoices with discounts, cash and bank book rows and returns in
//     January to April 2023, invoices with withholding in June and August 2023;
//   - projects P1, P2, P3 with invoice lines in May and June 2018, one line without project.
#include "common/reportcompany.h"
#include "document_reports/docreports.h"

namespace melvork::test {

class DocReportsTest : public ReportCompanyTest
{
protected:
    static void header(const char *table, const QString &eno, const QString &ckod, const QDate &tar, Value aisk,
                       double sisk, double top, double kdv, double gtop, const char *fkes = "E")
    {
        row(QString::fromLatin1(table), {{"eno", eno}, {"ckod", ckod}, {"tar", dateSerial(tar)}, {"AIsk", aisk},
                                         {"SIsk", sisk}, {"top", top}, {"kdv", kdv}, {"gtop", gtop},
                                         {"vade", QStringLiteral("30")}, {"FKes", QString::fromLatin1(fkes)}});
    }
    // An invoice with withholding 5/10 of VAT `vat` on `top`: the withheld half in `TevTut`,
    // the rest in `kdv` and the grand total, the whole in `IlkKdv`, as an invoice saves them.
    static void withheld(const char *table, const QString &eno, const QDate &tar, double top, double vat)
    {
        const double kept = vat / 2;
        row(QString::fromLatin1(table),
            {{"eno", eno}, {"ckod", QStringLiteral("200")}, {"tar", dateSerial(tar)}, {"AIsk", 0.0}, {"SIsk", 0.0},
             {"top", top}, {"kdv", kept}, {"gtop", top + kept}, {"TevTip", QStringLiteral("1")},
             {"TevAck", QStringLiteral("Tek")}, {"TevPay", QStringLiteral("5")}, {"TevPayda", QStringLiteral("10")},
             {"IlkKdv", vat}, {"TevTut", vat - kept}, {"vade", QStringLiteral("30")}, {"FKes", QStringLiteral("E")}});
    }
    static inline int cashRef = 0;
    // A row of the cash book, or of the bank book when `bank`.
    static void cash(const char *tip, const QDate &tar, double mat, double kdvT, bool bank = false)
    {
        row(bank ? QStringLiteral("bankahar") : QStringLiteral("kasahar"),
            {{"ref", ++cashRef}, {bank ? "bkod" : "kkod", QStringLiteral("K1")}, {"tar", dateSerial(tar)},
             {"tip", QString::fromLatin1(tip)}, {"tut", mat + kdvT}, {"mat", mat}, {"kdvT", kdvT}});
    }
    static void bank(const char *tip, const QDate &tar, double mat, double kdvT) { cash(tip, tar, mat, kdvT, true); }
    static inline int lineRef = 0;
    static void line(const char *table, const QDate &tar, const QString &prjk, Value tut)
    {
        row(QString::fromLatin1(table), {{"ref", ++lineRef}, {"eno", QStringLiteral("L%1").arg(lineRef)},
                                         {"tar", dateSerial(tar)}, {"tut", tut}, {"PrjK", prjk}});
    }

    static void SetUpTestSuite()
    {
        company = new TempCompany();
        const int y = thisYear();
        const struct { const char *kod, *adi; } accounts[] = {
            {"100", "Yüz"}, {"200", "İki Yüz"}, {"A1", "Harfli"}, {"O'NEIL", "Apostrof"}};
        for (const auto &a : accounts)
            row(QStringLiteral("cari"), {{"kod", QString::fromUtf8(a.kod)}, {"adi", QString::fromUtf8(a.adi)},
                                         {"drm", QStringLiteral("2")}});

        // Sales invoices of this year, in number order "1" ... "4"; one of last year.
        header("satis", QStringLiteral("3"), QStringLiteral("O'NEIL"), QDate(y, 4, 1), 0.0, 0, 50, 9, 59);
        header("satis", QStringLiteral("1"), QStringLiteral("100"), QDate(y, 3, 1), 10.0, 5, 100, 15.3, 100.3);
        header("satis", QStringLiteral("2"), QStringLiteral("A1"), QDate(y, 12, 31), 0.0, 0, 20, 3.6, 23.6);
        header("satis", QStringLiteral("4"), QStringLiteral("200"), QDate(y, 1, 1), Value(), 1, 10, 1.8, 10.8);
        header("satis", QStringLiteral("0"), QStringLiteral("100"), QDate(y - 1, 12, 31), 0.0, 0, 99, 0, 99);
        // 46 invoices of "P" in 2001: 45 in February, one on 31 December; together their
        // grand totals reach 1,000,000,000.00.
        for (int i = 0; i < 46; ++i)
            header("satis", QStringLiteral("P%1").arg(100 + i), QStringLiteral("P"),
                   i < 45 ? QDate(2001, 2, 1 + i % 28) : QDate(2001, 12, 31), 0.0, 0, 1, 0,
                   i == 0 ? 999999955.0 : 1.0);

        // Waybills and orders: "H" not taken over, "E" taken over; orders written 9, 1, 5.
        header("satirs", QStringLiteral("W1"), QStringLiteral("100"), QDate(y, 2, 1), 0.0, 0, 1, 0, 1, "H");
        header("satirs", QStringLiteral("W2"), QStringLiteral("100"), QDate(y, 2, 1), 0.0, 0, 2, 0, 2, "E");
        header("alirs", QStringLiteral("V1"), QStringLiteral("200"), QDate(y, 2, 2), 0.0, 0, 3, 0, 3, "E");
        header("alirs", QStringLiteral("V2"), QStringLiteral("200"), QDate(y, 2, 1), 0.0, 0, 4, 0, 4, "H");
        header("siparis", QStringLiteral("9"), QStringLiteral("100"), QDate(y, 2, 1), 0.0, 0, 5, 0, 5, "H");
        header("siparis", QStringLiteral("1"), QStringLiteral("100"), QDate(y, 2, 1), 0.0, 0, 6, 0, 6, "E");
        header("siparis", QStringLiteral("5"), QStringLiteral("100"), QDate(y, 2, 1), 0.0, 0, 7, 0, 7, "H");

        // VAT months: February 2020 (29 days) and 2021 (28 days), with the first of March.
        header("alis", QStringLiteral("A1"), QStringLiteral("200"), QDate(2020, 2, 29), 0.0, 0, 100, 18, 118);
        header("alis", QStringLiteral("A2"), QStringLiteral("200"), QDate(2020, 3, 1), 0.0, 0, 1000, 180, 1180);
        header("alis", QStringLiteral("A3"), QStringLiteral("200"), QDate(2021, 2, 28), 0.0, 0, 50, 9, 59);
        header("alis", QStringLiteral("A4"), QStringLiteral("200"), QDate(2021, 3, 1), 0.0, 0, 7, 1, 8);
        header("satis", QStringLiteral("S1"), QStringLiteral("100"), QDate(2020, 2, 1), 10.0, 0, 200, 36, 226);
        header("satipt", QStringLiteral("R1"), QStringLiteral("100"), QDate(2020, 2, 15), 0.0, 0, 10, 1.8, 11.8);
        header("alipt", QStringLiteral("R2"), QStringLiteral("200"), QDate(2020, 2, 15), 0.0, 0, 5, 0.9, 5.9);
        cash("FT", QDate(2020, 2, 10), 20, 3.6);
        cash("TH", QDate(2020, 2, 11), 0, 0);
        cash("FT", QDate(2019, 6, 30), 100.0004, 18.0004);
        cash("FT", QDate(2019, 7, 1), 10, 1);
        cash("FO", QDate(2019, 7, 2), 20, 2);
        header("alis", QStringLiteral("M1"), QStringLiteral("200"), QDate(y, 5, 31), 0.0, 0, 7, 1.26, 8.26);

        // The VAT months of 2023, one a case: January a sales invoice of 1,000.00 less a 10 %
        // line discount; February purchase invoices with footer discounts; March the cash and
        // bank books' invoice rows of both sides, beside an invoice of each side; April a
        // return of each kind with its discounts; May nothing.
        header("satis", QStringLiteral("D1"), QStringLiteral("100"), QDate(2023, 1, 31), 0.0, 100, 1000, 162, 1062);
        header("alis", QStringLiteral("D2"), QStringLiteral("200"), QDate(2023, 2, 1), 50.0, 0, 500, 81, 531);
        header("alis", QStringLiteral("D3"), QStringLiteral("200"), QDate(2023, 2, 28), 18.0, 20, 200, 29.16, 191.16);
        header("alis", QStringLiteral("D4"), QStringLiteral("200"), QDate(2023, 3, 1), 0.0, 0, 1000, 180, 1180);
        header("satis", QStringLiteral("D5"), QStringLiteral("100"), QDate(2023, 3, 31), 0.0, 0, 500, 90, 590);
        cash("FT", QDate(2023, 3, 2), 100, 18);
        cash("FO", QDate(2023, 3, 3), 200, 36);
        cash("TH", QDate(2023, 3, 4), 0, 0);
        bank("FO", QDate(2023, 3, 5), 100, 18);
        bank("FT", QDate(2023, 3, 6), 50, 9);
        bank("DO", QDate(2023, 3, 7), 0, 0);
        bank("FT", QDate(2023, 4, 1), 1, 0.18); // the next month's
        header("satipt", QStringLiteral("D6"), QStringLiteral("100"), QDate(2023, 4, 10), 0.0, 10, 100, 16.2, 106.2);
        header("alipt", QStringLiteral("D7"), QStringLiteral("200"), QDate(2023, 4, 30), 5.0, 0, 50, 8.1, 53.1);
        // June 2023: an invoice of each kind with withholding 5/10 at 18 %.
        withheld("alis", QStringLiteral("W1"), QDate(2023, 6, 1), 1000, 180);
        withheld("satipt", QStringLiteral("W2"), QDate(2023, 6, 2), 200, 36);
        withheld("satis", QStringLiteral("W3"), QDate(2023, 6, 3), 500, 90);
        withheld("alipt", QStringLiteral("W4"), QDate(2023, 6, 30), 100, 18);
        // August 2023: a cash and a bank invoice expense of 106,507.63 each, a purchase of
        // 10,000.00 at 1 % with 5/10 withheld, a bank invoice income.
        cash("FO", QDate(2023, 8, 1), 90260.70, 16246.93);
        bank("FO", QDate(2023, 8, 2), 90260.70, 16246.93);
        withheld("alis", QStringLiteral("W5"), QDate(2023, 8, 3), 10000, 100);
        bank("FT", QDate(2023, 8, 31), 1000, 180);

        // Projects, and their lines in May and June 2018.
        for (const auto &[kod, ack] : {std::pair{"P1", "Birinci"}, {"P2", "İkinci"}, {"P3", "Üçüncü"}})
            row(QStringLiteral("proje"), {{"kod", QString::fromLatin1(kod)}, {"ack", QString::fromUtf8(ack)}});
        line("sathar", QDate(2018, 5, 3), QStringLiteral("P1"), 60.0);
        line("sathar", QDate(2018, 5, 1), QStringLiteral("P1"), 40.0);
        line("sathar", QDate(2018, 5, 2), QStringLiteral("P2"), 10.0);
        line("sathar", QDate(2018, 5, 4), QString(), 5.0);
        line("sathar", QDate(2018, 6, 1), QStringLiteral("P1"), 1000.0);
        line("alhar", QDate(2018, 5, 31), QStringLiteral("p1"), 40.0);
        line("alhar", QDate(2018, 6, 1), QStringLiteral("P2"), 3.0);
    }

    static RangeCriteria wholeYear(int year) { return wholeRange(QDate(year, 1, 1), QDate(year, 12, 31)); }
    // The `eno` of every row of a query, in its order.
    static QStringList numbers(const Query &q) { return column(q, "eno"); }
};

} // namespace melvork::test
