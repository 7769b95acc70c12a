#pragma once
// One company for the cash and bank report tests, written once per test program:
//   - accounts "100", "200" and "A1" (a code beginning with a letter);
//   - this year's cash movements of every type (a collection of "A1" among them), one
//     collection of last year, and this year's bank movements;
//   - 141 cash "DT" rows of 2001, one a day from 1 January, amount = the day's number, for the
//     printouts; one collection of 1,000,000,000.00 in 2002.
#include "common/reportcompany.h"

namespace melvork::test {

class CashReportsTest : public ReportCompanyTest
{
protected:
    static void movement(const char *table, const char *tip, const char *ckod, const QDate &tar, double tut,
                         const QString &eno)
    {
        static int ref = 0;
        auto rs = company->table(QString::fromLatin1(table));
        rs->addNew();
        rs->setValue("ref", ++ref);
        rs->setValue(QString::fromLatin1(table) == u"kasahar" ? "kkod" : "bkod", "01");
        rs->setValue("tip", QString::fromLatin1(tip));
        rs->setValue("ckod", QString::fromLatin1(ckod));
        rs->setValue("tar", dateSerial(tar));
        rs->setValue("tut", tut);
        rs->setValue("eno", eno);
        rs->setValue("ack", QStringLiteral("Açıklama %1").arg(eno));
        rs->update();
    }

    static void SetUpTestSuite()
    {
        company = new TempCompany();
        for (const auto &[kod, adi] : {std::pair{"100", "Yüz"}, {"200", "İki Yüz"}, {"A1", "Harfli"}})
            row(QStringLiteral("cari"), {{"kod", QString::fromLatin1(kod)}, {"adi", QString::fromUtf8(adi)}});
        const int y = thisYear();
        const struct
        {
            const char *table, *tip, *ckod;
            int month;
            double tut;
        } rows[] = {
            {"kasahar", "TH", "100", 3, 100},  {"kasahar", "FT", "", 3, 10},    {"kasahar", "CT", "200", 4, 2500},
            {"kasahar", "DT", "", 5, 1},       {"kasahar", "TD", "200", 5, 40}, {"kasahar", "FO", "", 6, 20},
            {"kasahar", "DO", "", 6, 5},       {"kasahar", "TH", "A1", 7, 7},   {"bankahar", "TH", "200", 3, 300},
            {"bankahar", "FT", "", 3, 30},     {"bankahar", "TD", "100", 4, 60},
        };
        int n = 0;
        for (const auto &r : rows)
            movement(r.table, r.tip, r.ckod, QDate(y, r.month, 1), r.tut, QString::number(++n));
        movement("kasahar", "TH", "100", QDate(y - 1, 12, 31), 1000, QStringLiteral("OLD"));
        for (int day = 1; day <= 141; ++day)
            movement("kasahar", "DT", "", QDate(2001, 1, 1).addDays(day - 1), day, QStringLiteral("P%1").arg(day));
        movement("kasahar", "TH", "100", QDate(2002, 6, 1), 1000000000.0, QStringLiteral("BIG"));
    }
};

} // namespace melvork::test
