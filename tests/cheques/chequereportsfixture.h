#pragma once
// One company for the cheque report tests, written once per test program through the data
// layer's cursors (its working year 2015 is not the clock's year):
//   - accounts "100", "200", "A1" (a code beginning with a letter), "B1" (a bank) and "O'NEIL";
//   - this year's bordros: received 50001 (100), 50002 (A1), 50003 (O'NEIL), one of last year;
//     given for clearing 80001 (B1);
//   - 200 endorsement bordros of account "P" in 2001, one a day from 1 January, each of 200
//     cheques; the first 70 amount to 999,999,999.00, the 71st reaches 1,000,000,000.00;
//   - this year's cheques in every status, received and own, one without an amount and one
//     marked "X";
//   - 46 own cheques due in 2002, one a day from 1 January: the first 45 amount to
//     999,999,999.00, the 46th reaches 1,000,000,000.00.
#include "common/reportcompany.h"
#include "cheques/chequereports.h"

namespace melvork::test {

class ChequeReportsTest : public ReportCompanyTest
{
protected:
    static Value day(const QDate &d) { return d.isValid() ? Value(dateSerial(d)) : Value(); }
    static void bordro(const char *table, const QString &bno, const QString &ckod, const QDate &tar, int csay,
                       Value tut)
    {
        row(QString::fromLatin1(table), {{"bno", bno}, {"tar", day(tar)}, {"ckod", ckod}, {"csay", csay},
                                         {"ogun", QStringLiteral("45")}, {"ovad", day(tar.addDays(30))},
                                         {"tut", tut}, {"tip", QStringLiteral("M")}});
    }
    struct Cheque
    {
        const char *tip, *dur;
        QString bno, ckod;
        QDate tar;
        QString bno1, ckod1;
        QDate tar1, vad;
        Value tut;
        QString cekn;
    };
    static inline int chequeRef = 0;
    static void cheque(const Cheque &c)
    {
        row(QStringLiteral("cekhar"),
            {{"ref", ++chequeRef}, {"bno", c.bno}, {"bno1", c.bno1}, {"ckod", c.ckod}, {"ckod1", c.ckod1},
             {"tar", day(c.tar)}, {"tar1", day(c.tar1)}, {"dur", QString::fromLatin1(c.dur)},
             {"tip", QString::fromLatin1(c.tip)}, {"drm", QStringLiteral("A")},
             {"asl", QStringLiteral("ASIL BORÇLU ADI UZUN BİR AD OLUR BURADA")}, {"cir", QStringLiteral("CİRO")},
             {"bnk", QStringLiteral("ZİRAAT BANKASI")}, {"cekn", c.cekn}, {"vad", day(c.vad)}, {"tut", c.tut}});
    }

    static void SetUpTestSuite()
    {
        company = new TempCompany();
        const int y = thisYear();
        const struct { const char *kod, *adi; } accounts[] = {
            {"100", "Yüz"}, {"200", "İki Yüz"}, {"A1", "Harfli"}, {"B1", "Banka Hesabı"}, {"O'NEIL", "Apostrof"}};
        for (const auto &a : accounts)
            row(QStringLiteral("cari"), {{"kod", QString::fromUtf8(a.kod)}, {"adi", QString::fromUtf8(a.adi)},
                                         {"drm", QStringLiteral("2")}});

        bordro("cekbor", QStringLiteral("50003"), QStringLiteral("O'NEIL"), QDate(y, 12, 31), 1, 50.0);
        bordro("cekbor", QStringLiteral("50001"), QStringLiteral("100"), QDate(y, 3, 1), 2, 300.0);
        bordro("cekbor", QStringLiteral("50002"), QStringLiteral("A1"), QDate(y, 6, 1), 1, Value());
        bordro("cekbor", QStringLiteral("50000"), QStringLiteral("100"), QDate(y - 1, 12, 31), 5, 9.0);
        bordro("cekban", QStringLiteral("80001"), QStringLiteral("B1"), QDate(y, 8, 1), 1, 50.0);
        {
            Transaction t(db());
            for (int i = 0; i < 200; ++i)
                bordro("cekcik", QString::number(60001 + i), QStringLiteral("P"), QDate(2001, 1, 1).addDays(i), 200,
                       i == 0 ? 999999930.0 : 1.0);
            t.commit();
        }

        const QDate none;
        const Cheque cheques[] = {
            {"M", "C", "50001", "100", QDate(y, 3, 1), "60900", "200", QDate(y, 5, 1), QDate(y, 6, 1), 200.0, "C2"},
            {"M", "P", "50001", "100", QDate(y, 3, 1), "", "", none, QDate(y, 4, 1), 100.0, "C1"},
            {"M", "X", "50002", "A1", QDate(y, 6, 1), "", "", none, QDate(y, 7, 1), Value(), "C3"},
            {"M", "T", "50003", "O'NEIL", QDate(y, 12, 31), "80001", "B1", QDate(y, 8, 1), QDate(y, 8, 2), 50.0, "C4"},
            {"M", "B", "50000", "100", QDate(y - 1, 12, 31), "80001", "B1", QDate(y, 1, 5), QDate(y, 1, 10), 10.0, "C5"},
            {"M", "K", "50001", "100", QDate(y, 3, 1), "", "", none, QDate(y, 2, 1), 7.0, "C6"},
            {"B", "C", "", "", none, "60901", "200", QDate(y, 2, 1), QDate(y, 3, 15), 1000.0, "D1"},
            {"B", "P", "", "", none, "", "", none, QDate(y, 9, 1), 5.0, "D2"},
        };
        for (const Cheque &c : cheques)
            cheque(c);
        Transaction t(db());
        for (int i = 0; i < 46; ++i)
            cheque({"B", "T", "", "", none, "61000", "1234567890", QDate(2002, 1, 1), QDate(2002, 1, 1).addDays(i),
                    i == 0 ? 999999955.0 : 1.0, QStringLiteral("N%1").arg(i)});
        t.commit();
    }
};

} // namespace melvork::test
