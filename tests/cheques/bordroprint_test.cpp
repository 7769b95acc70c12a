#include "cheques/bordroprint.h"

#include "platform/printrecorder.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace melvork;
using namespace melvork::cheques;

namespace {

ChequeLine cheque(const char *number, const char *bank, const char *amount)
{
    ChequeLine l;
    l[ColD] = QStringLiteral("A");
    l[ColDrawer] = QStringLiteral("Asıl Borçlu Adı Uzun Bir Şirket Unvanı");
    l[ColBank] = QString::fromUtf8(bank);
    l[ColNumber] = QString::fromLatin1(number);
    l[ColDue] = QStringLiteral("11.03.2017");
    l[ColAmount] = QString::fromLatin1(amount);
    return l;
}

const PrintedItem *at(const PrintRecorder &r, double x, double y)
{
    for (const PrintedItem &i : r.documents().last().pages.last())
        if (i.kind == PrintedItem::Kind::Text && i.x == x && i.y == y)
            return &i;
    return nullptr;
}

BordroPrintout printout(const BordroGrid &grid, const char *count)
{
    return chequeInPrintout("50001", "01.03.2017", "C", "Müşteri C",
                            {QString::fromLatin1(count), "17", "18.03.2017", "400.00"}, grid);
}

TEST(BordroPrint, LinesWithoutGapsAndTheFooterBelowThem)
{
    BordroGrid grid;
    grid[0] = cheque("A1", "Ziraat Bankası", "100.00");
    grid[1] = cheque("A2", "İş", "1,500.00");
    grid[5] = cheque("A3", "Garanti", "300.00");
    PrintRecorder r;
    ASSERT_TRUE(printBordro(r, printout(grid, "3")));
    ASSERT_EQ(r.jobCount(), 1);

    EXPECT_EQ(at(r, 300, 250)->text, "ÇEK GİRİŞ BORDROSU");
    EXPECT_EQ(at(r, 300, 250)->fontSize, 14);
    EXPECT_EQ(at(r, 300, 1050)->text, "Müşteri  : C-Müşteri C");
    EXPECT_EQ(at(r, 300, 1750)->text, "A1");
    EXPECT_EQ(at(r, 300, 1950)->text, "A2");
    EXPECT_EQ(at(r, 300, 2150)->text, "A3");     // grid row 5 prints as the third line
    EXPECT_EQ(at(r, 2750, 1750)->text, "Ziraat"); // the bank's words before the drawer
    // No endorser: the drawer still ends within its rule, before the endorser's column.
    EXPECT_EQ(at(r, 3750, 1750)->text, "Asıl Borçlu Adı Uzun Bir");
    const PrintedItem *amount = r.findText(QStringLiteral("1,500.00"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->y, 1950);
    EXPECT_NEAR(amount->x + amount->width, 9500 + 15 * r.textWidth(QStringLiteral(" ")), 0.01); // right-aligned in 15
    EXPECT_EQ(amount->fontName, "Courier New Tur");
    EXPECT_EQ(at(r, 9500, 2400)->text, "---------------");
    EXPECT_EQ(at(r, 1000, 2900)->text, "Çek Sayısı     : 3");
    EXPECT_EQ(at(r, 1000, 3500)->text, "Çekler Toplamı : 400.00");
    EXPECT_EQ(at(r, 500, 3900)->text, "Yukarıda Dökümü Yapılan 3 Adet Çek Cari Hesabınıza ALACAK Kaydedilmiştir.");
}

TEST(BordroPrint, EmptyGridPrintsHeaderAndFooterOnly)
{
    PrintRecorder r;
    ASSERT_TRUE(printBordro(r, printout(BordroGrid{}, "")));
    EXPECT_EQ(at(r, 300, 1800)->text, "----------");
    EXPECT_EQ(at(r, 1000, 2300)->text, "Çek Sayısı     : ");
    EXPECT_EQ(at(r, 500, 3300)->text, "Yukarıda Dökümü Yapılan  Adet Çek Cari Hesabınıza ALACAK Kaydedilmiştir.");
    EXPECT_EQ(at(r, 300, 1750), nullptr);
}

TEST(BordroPrint, LongAmountIsPrintedWholeEndingAtTheColumnEdge)
{
    BordroGrid grid;
    grid[0] = cheque("A1", "İş", "1,000,000,000.00");
    grid[1] = cheque("A2", "İş", "1.00");
    PrintRecorder r;
    ASSERT_TRUE(printBordro(r, printout(grid, "2")));
    const PrintedItem *shortOne = r.findText(QStringLiteral("1.00"));
    ASSERT_TRUE(shortOne);
    const PrintedItem *longOne = r.findText(QStringLiteral("1,000,000,000.00"));
    ASSERT_TRUE(longOne);
    EXPECT_LT(longOne->x, 9500);
    EXPECT_NEAR(longOne->x + longOne->width, shortOne->x + shortOne->width, 1);
}

// The endorser "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET" printed "ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE"
// to 486.6 pt beside a short amount, across the rule of the "Tutar" column at 475 pt, and
// shorter beside a wide one. On a bordro of the widest names and figures (a ten-digit cheque
// number, 40-character names, a 15-character bank, an amount of ten integer digits beside short
// ones) every text of a line ends a blank before the next column's rule and before the next
// text, and the drawer, the endorser and the bank print the same on every line.
TEST(BordroPrint, TheEndorserNoLongerRunsAcrossTheAmountColumnsRule)
{
    const QString endorser = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LTD");
    const char *amounts[] = {"1,500.00", "1,234,567,890.55", "12.50", "999,999,999.99"};
    BordroGrid grid;
    for (int i = 0; i < 4; ++i) {
        grid[size_t(i)] = cheque("4000000001", "ZİRAAT BANKASI1", amounts[i]);
        grid[size_t(i)][ColNumber] = QStringLiteral("400000000%1").arg(i);
        grid[size_t(i)][ColDrawer] = QStringLiteral("İSTANBUL GIDA PAZARI VE TİCARET A Ş ŞİŞLİ");
        grid[size_t(i)][ColEndorser] = endorser;
    }
    PrintRecorder r;
    ASSERT_TRUE(printBordro(r, printout(grid, "4")));
    const auto &items = r.documents().last().pages.last();
    const double blank = r.textWidth(QStringLiteral(" "));
    // The rules under the headings: where each column begins.
    QList<double> columns;
    for (const PrintedItem &i : items)
        if (i.y == 1550)
            columns << i.x;
    std::sort(columns.begin(), columns.end());
    ASSERT_EQ(columns.size(), 6);
    EXPECT_LT(columns[5], 9500) << "the ten-digit amount moves the amount column left, its rule with it";
    QHash<double, QSet<QString>> texts; // a column's texts over the lines
    for (int line = 0; line < 4; ++line) {
        const double y = 1750 + 200 * line;
        QList<const PrintedItem *> row;
        for (const PrintedItem &i : items)
            if (i.y == y)
                row << &i;
        std::sort(row.begin(), row.end(), [](const PrintedItem *a, const PrintedItem *b) { return a->x < b->x; });
        ASSERT_EQ(row.size(), 6) << line;
        for (int k = 0; k < 6; ++k) {
            texts[columns[k]] << row[k]->text;
            const double end = row[k]->x + r.textWidth(row[k]->text);
            if (k + 1 < 6) {
                EXPECT_LE(end + blank, row[k + 1]->x + 0.5) << row[k]->text.toStdString();
                EXPECT_LE(end + blank, columns[k + 1] + 0.5) << row[k]->text.toStdString() << " runs into the next rule";
            }
        }
    }
    EXPECT_EQ(texts[columns[2]], QSet<QString>{QStringLiteral("ZİRAAT")});
    EXPECT_EQ(texts[columns[3]], QSet<QString>{QStringLiteral("İSTANBUL GIDA PAZARI VE")});
    EXPECT_EQ(texts[columns[4]], QSet<QString>{QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA")});
    const PrintedItem *printed = r.findText(QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA"));
    ASSERT_TRUE(printed);
    EXPECT_LT(printed->x + printed->width, columns[5]);
}

TEST(BordroPrint, ChequeOutTotalIsTheSumGroupedAndTheSentenceSaysDebit)
{
    BordroGrid grid;
    grid[0] = cheque("A1", "İş", "1,000.00");
    grid[0][ColRef] = "7"; // the hidden `ref` is not printed
    grid[2] = cheque("A2", "İş", "500.00");
    grid[3] = cheque("A3", "İş", "1,000,000,000.00");
    const BordroTotals shown{"3", "30", "31.03.2017", "shown total"};
    PrintRecorder r;
    ASSERT_TRUE(printBordro(r, chequeOutPrintout("60001", "01.03.2017", "S", "Satıcı", shown, grid)));
    EXPECT_EQ(at(r, 300, 250)->text, "ÇEK ÇIKIŞ BORDROSU");
    EXPECT_EQ(at(r, 1000, 3500)->text, "Çekler Toplamı : 1,000,001,500");
    EXPECT_EQ(at(r, 500, 3900)->text, "Yukarıda Dökümü Yapılan 3 Adet Çek Cari Hesabınıza BORÇ Kaydedilmiştir.");
    bool whole = false;
    for (const PrintedItem &i : r.textItems()) {
        EXPECT_NE(i.text, "7");
        whole = whole || i.text == "1,000,000,000.00";
    }
    EXPECT_TRUE(whole);

    grid[3].clear();
    PrintRecorder r2;
    ASSERT_TRUE(printBordro(r2, chequeOutPrintout("60001", "01.03.2017", "S", "Satıcı", shown, grid)));
    EXPECT_EQ(at(r2, 1000, 3300)->text, "Çekler Toplamı : 1,500");
}

// Read back through `pdftotext -layout`, "Ortalama Vade  :" seemed to stand a column left of
// "Ortalama Gün   :" (the reader takes a gap of two blanks for one). On the paper the four
// captions of the footer print as one piece each at X 1000, their colons in one column, 15
// characters in, on both bordros.
TEST(BordroPrint, TheFooterCaptionsColonsStandInOneColumn)
{
    BordroGrid grid;
    grid[0] = cheque("A1", "İş", "100.00");
    const BordroTotals shown{"1", "17", "18.03.2017", "100.00"};
    const BordroPrintout printouts[] = {
        chequeInPrintout("50001", "01.03.2017", "C", "Müşteri C", shown, grid),
        chequeOutPrintout("60001", "01.03.2017", "S", "Satıcı", shown, grid),
    };
    for (const BordroPrintout &p : printouts) {
        PrintRecorder r;
        ASSERT_TRUE(printBordro(r, p));
        const double colon = 1000 + r.textWidth(QString(15, u' '));
        const char *captions[] = {"Çek Sayısı", "Ortalama Gün", "Ortalama Vade", "Çekler Toplamı"};
        for (int i = 0; i < 4; ++i) {
            const PrintedItem *item = at(r, 1000, 2500 + 200 * i);
            ASSERT_TRUE(item) << p.title.toStdString() << " " << captions[i];
            EXPECT_TRUE(item->text.startsWith(QString::fromUtf8(captions[i]))) << item->text.toStdString();
            const qsizetype colonAt = item->text.indexOf(u':');
            ASSERT_GT(colonAt, 0) << item->text.toStdString();
            EXPECT_NEAR(item->x + r.textWidth(item->text.left(colonAt)), colon, 0.01)
                << p.title.toStdString() << ": " << item->text.toStdString();
        }
    }
}

TEST(BordroPrint, PrinterFailureIsReturned)
{
    BordroGrid grid;
    grid[0] = cheque("A1", "İş", "1.00");
    PrintRecorder r;
    r.failNextBegin();
    const PrintResult res = printBordro(r, printout(grid, "1"));
    EXPECT_FALSE(res.ok);
    EXPECT_FALSE(res.message.isEmpty());
    EXPECT_EQ(r.jobCount(), 0);
}

} // namespace
