#pragma once
// One company for the account report tests, written once per test program through the data
// layer's cursors: account cards, movements (this year's, last year's, one of the year 1000,
// one of an account without a card), a sales invoice with its lines, a hand-entered movement
// of an invoice type, 66 movements of 2001 for the printouts and 61 cards of the other kind.
#include "account_reports/accountreports.h"
#include "core/genel.h"
#include "common/reportcompany.h"
#include "ui/menulock.h"

namespace melvork::test {

// The texts of a printed page's lowest line (a report's totals), trimmed, from left to right.
inline QStringList lowestLineTexts(const QVector<PrintedItem> &page)
{
    double lowest = 0;
    for (const PrintedItem &i : page)
        lowest = std::max(lowest, i.y);
    std::vector<const PrintedItem *> line;
    for (const PrintedItem &i : page)
        if (i.kind == PrintedItem::Kind::Text && i.y == lowest)
            line.push_back(&i);
    std::sort(line.begin(), line.end(), [](auto *a, auto *b) { return a->x < b->x; });
    QStringList out;
    for (const PrintedItem *i : line)
        out << i->text.trimmed();
    return out;
}

class ReportsTest : public ReportCompanyTest
{
protected:
    static void account(const QString &kod, const QString &adi, const char *drm, double brc = 0, double alc = 0,
                        const QString &gr1 = QString(), const QString &gr2 = QString())
    {
        row(QStringLiteral("cari"), {{"kod", kod}, {"adi", adi}, {"drm", QString::fromLatin1(drm)}, {"brc", brc},
                                     {"alc", alc}, {"bak", brc - alc}, {"gr1", gr1}, {"gr2", gr2}});
    }
    // Pairs of typed amounts in cents, 0.01 to 1,000.00: 527.65 and 587.19 first, then a fixed
    // spread of others.
    static std::vector<std::pair<qint64, qint64>> centPairs(int n)
    {
        std::vector<std::pair<qint64, qint64>> out{{52765, 58719}};
        quint32 x = 20261216;
        const auto next = [&] {
            x = x * 1664525u + 1013904223u;
            return qint64(x >> 8) % 100000 + 1;
        };
        while (int(out.size()) < n) {
            const qint64 a = next();
            out.push_back({a, next()});
        }
        return out;
    }
    // An account of kind `drm` whose card took two debits a and b, its debit total their
    // floating sum as the postings added them, and a credit of the decimal a + b and `cents`
    // more. True when the floating debit total is not the decimal sum.
    static bool floatingSumAccount(const QString &kod, const char *drm, std::pair<qint64, qint64> typed, qint64 cents)
    {
        constexpr int typedDecimals = 2;
        const double brc = fromUnits(typed.first, typedDecimals) + fromUnits(typed.second, typedDecimals);
        const double alc = fromUnits(typed.first + typed.second + cents, typedDecimals);
        account(kod, QStringLiteral("Hesap ") + kod, drm, brc, alc);
        return brc != fromUnits(typed.first + typed.second, typedDecimals);
    }
    static inline int ref = 0;
    static void movement(const QString &ckod, const char *tip, const QString &eno, const QDate &tar, double brc,
                         double alc, const QString &ack = QStringLiteral("Hareket"))
    {
        row(QStringLiteral("carihar"), {{"ref", ++ref}, {"eno", eno}, {"tar", dateSerial(tar)}, {"ckod", ckod},
                                        {"tip", QString::fromLatin1(tip)}, {"ack", ack}, {"brc", brc},
                                        {"alc", alc}, {"bak", brc - alc}});
    }

    // Every row of a detailed report's run, read one by one as the printout reads them.
    static std::vector<DetailRow> detailRows(const DetailReport &r)
    {
        std::vector<DetailRow> rows;
        forEachDetailRow(db(), r, [&](const DetailRow &row) { rows.push_back(row); });
        return rows;
    }

    static void SetUpTestSuite()
    {
        company = new TempCompany();
        const int y = thisYear();
        account(QStringLiteral("1"), QStringLiteral("Bir"), "2", 100, 100);
        account(QStringLiteral("10"), QStringLiteral("On"), "2", 0, 0, QStringLiteral("G2"));
        account(QStringLiteral("100"), QStringLiteral("Yüz"), "2", 50, 0, QString(), QStringLiteral("G2"));
        account(QStringLiteral("2"), QStringLiteral("İki"), "2", 0, 30);
        account(QStringLiteral("A100"), QStringLiteral("Harfli"), "2");
        account(QStringLiteral("B1"), QStringLiteral("Banka"), "3", 1500, 3000);
        for (int i = 1; i <= 61; ++i)
            account(QStringLiteral("O%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Diğer %1").arg(i), "4", i, 0,
                    i <= 60 ? QStringLiteral("S60") : QString());
        row(QStringLiteral("cgrp1"), {{"kod", QStringLiteral("G2")}});
        row(QStringLiteral("cgrp2"), {{"kod", QStringLiteral("G2")}});
        row(QStringLiteral("stok"), {{"kod", QStringLiteral("ST1")}, {"adi", QStringLiteral("Vida")}});

        movement(QStringLiteral("1"), "TH", QStringLiteral("E1"), QDate(y - 1, 12, 31), 100, 0);
        movement(QStringLiteral("10"), "TH", QStringLiteral("E2"), QDate(y, 1, 1), 50, 0);
        movement(QStringLiteral("100"), "TH", QStringLiteral("E3"), QDate(y, 6, 15), 0, 20);
        movement(QStringLiteral("A100"), "TH", QStringLiteral("E4"), QDate(y, 3, 10), 7, 0);
        movement(QStringLiteral("2"), "TH", QStringLiteral("E5"), QDate(1000, 1, 1), 3, 0);
        movement(QStringLiteral("3"), "TH", QStringLiteral("E6"), QDate(y, 3, 20), 0, 5);
        movement(QStringLiteral("1"), "SF", QStringLiteral("S100501"), QDate(y, 5, 5), 500, 0);
        movement(QStringLiteral("1"), "SF", QStringLiteral("E123"), QDate(y, 5, 6), 10, 0);
        for (const char *eno : {"100501", "123", "23"})
            row(QStringLiteral("satis"), {{"eno", QString::fromLatin1(eno)}, {"ckod", QStringLiteral("1")},
                                          {"vade", QStringLiteral("30")}, {"Ack", QStringLiteral("Fatura notu")}});
        int lineRef = 0;
        auto line = [&](const char *eno, const char *stkod, double adet, double fiy, Value tut, int i1, int i2, int i3) {
            row(QStringLiteral("sathar"), {{"ref", ++lineRef}, {"eno", QString::fromLatin1(eno)},
                                           {"Stkod", QString::fromLatin1(stkod)}, {"adet", adet}, {"fiy", fiy},
                                           {"tut", tut}, {"isk1", i1}, {"isk2", i2}, {"isk3", i3}});
        };
        line("100501", "ST1", 4, 50, 200.0, 10, 10, 0);
        line("100502", "ST9", 1, 1, 1.0, 0, 0, 0);
        line("100501", "ST2", 0, 10, 100.0, 0, 0, 0);
        line("123", "ST3", 1, 1, 1.0, 0, 0, 0);

        // 2001: 2 rows on 1 February, 63 on 2 February, one on 31 December.
        for (int i = 0; i < 66; ++i) {
            const QDate d = i < 2 ? QDate(2001, 2, 1) : i < 65 ? QDate(2001, 2, 2) : QDate(2001, 12, 31);
            movement(QStringLiteral("P"), "TH", QStringLiteral("E%1").arg(1000 + i), d, i == 0 ? 1000000 : 1, 0,
                     i == 0 ? QStringLiteral("Yirmi beş harften uzunluk notu") : QStringLiteral("Satır"));
        }
    }
};

} // namespace melvork::test
