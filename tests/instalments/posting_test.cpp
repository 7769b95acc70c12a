#include "instalmentfixture.h"
#include "common/cardgone.h"

#include "common/badfigures.h"
#include "core/figurerules.h"
#include "core/notepayment.h"
#include "instalments/collection.h"
#include "instalments/interest.h"

#include <functional>
#include <utility>

using namespace melvork;
using namespace melvork::instalments;
using melvork::test::InstalmentTest;

namespace {

// ---- the plan and the line rules -----------------------------------------------------------

// The base is shared out in whole cents, the cents left over one each on the last notes: 100.00
// in 6 notes is 16.66, 16.66 and 16.67 four times (not five notes of 16.67 and a last of 16.65).
TEST(InstalmentPlan, NotesShareTheBaseAndTheLastTakesTheRest)
{
    const auto repeated = [](std::initializer_list<std::pair<int, double>> runs) {
        std::vector<double> out;
        for (const auto &[n, v] : runs)
            out.insert(out.end(), size_t(n), v);
        return out;
    };
    const struct { double base; int count; std::optional<std::vector<double>> notes; } cases[] = {
        {1000, 3, std::vector<double>{333.33, 333.33, 333.34}},
        {100, 6, std::vector<double>{16.66, 16.66, 16.67, 16.67, 16.67, 16.67}},
        {90, 3, std::vector<double>{30, 30, 30}},
        {11.75, 50, repeated({{25, 0.23}, {25, 0.24}})},
        {5.95, 36, repeated({{17, 0.16}, {19, 0.17}})},
        {0.50, 50, repeated({{50, 0.01}})},
        {0.1 + 0.2, 3, std::vector<double>{0.1, 0.1, 0.1}}, // a base with a binary remainder: 30 cents
        // Less than a cent a note: no plan.
        {0.49, 50, std::nullopt}, {0.03, 6, std::nullopt}, {0, 2, std::nullopt}, {-10, 2, std::nullopt},
        {10, 0, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(noteAmounts(c.base, c.count), c.notes) << c.base << " / " << c.count;
}

// Each note was base / count rounded and the last took the rest, which could be 0.00 or below:
// 11.75 in 50 instalments left a last note of -0.01. Every base 0.01 to 1,000.00 (every cent up
// to 50.00, where such notes were, then a spread) against every count 1 to 50: every note at
// least 0.01, no two more than a cent apart, the heavier ones last, adding up to the base; and
// no plan at all where the base is less than a cent a note.
TEST(InstalmentPlan, NoNoteIsZeroOrBelowAndTheNotesAddUpToTheBase)
{
    long plans = 0;
    for (qint64 cents = 1; cents <= 100000; cents += cents < 5000 ? 1 : 13) {
        const double base = fromUnits(cents, kNoteDecimals);
        for (int count = 1; count <= 50; ++count) {
            const std::optional<std::vector<double>> notes = noteAmounts(base, count);
            if (cents < count) {
                EXPECT_FALSE(notes) << base << " / " << count;
                continue;
            }
            ASSERT_TRUE(notes) << base << " / " << count;
            ASSERT_EQ(notes->size(), size_t(count));
            qint64 sum = 0, previous = 0;
            for (double note : *notes) {
                const qint64 n = wholeUnits(note, kNoteDecimals);
                ASSERT_EQ(fromUnits(n, kNoteDecimals), note) << base << " / " << count; // whole cents
                ASSERT_GE(n, 1) << base << " / " << count;
                if (previous != 0) {
                    ASSERT_TRUE(n == previous || n == previous + 1) << base << " / " << count;
                }
                previous = n;
                sum += n;
            }
            ASSERT_EQ(sum, cents) << base << " / " << count;
            ASSERT_LE(previous - wholeUnits(notes->front(), kNoteDecimals), 1) << base << " / " << count;
            ++plans;
        }
    }
    EXPECT_GT(plans, 500000);
}

// The day is kept, or the month's last day where the month is shorter; a leap February has
// its 29th, and a first due date is never moved before the date typed.
TEST(InstalmentPlan, NoNoteFellDueOnTheLeapDayOfFebruary)
{
    const struct { const char *first; int count; QStringList due; } cases[] = {
        {"31.01.2025", 4, {"31.01.2025", "28.02.2025", "31.03.2025", "30.04.2025"}},
        {"30.11.2025", 4, {"30.11.2025", "30.12.2025", "30.01.2026", "28.02.2026"}},
        {"31.12.2025", 2, {"31.12.2025", "31.01.2026"}},
        {"05.06.2025", 1, {"05.06.2025"}},
        // 29, 30 and 31 January in a leap year and in a common one.
        {"29.01.2028", 3, {"29.01.2028", "29.02.2028", "29.03.2028"}},
        {"30.01.2028", 3, {"30.01.2028", "29.02.2028", "30.03.2028"}},
        {"31.01.2028", 3, {"31.01.2028", "29.02.2028", "31.03.2028"}},
        {"29.01.2027", 3, {"29.01.2027", "28.02.2027", "29.03.2027"}},
        {"30.01.2027", 3, {"30.01.2027", "28.02.2027", "30.03.2027"}},
        {"31.01.2027", 3, {"31.01.2027", "28.02.2027", "31.03.2027"}},
        // The leap day typed as the first due date stays the first due date.
        {"29.02.2028", 3, {"29.02.2028", "29.03.2028", "29.04.2028"}},
        // A leap February a year on from a 31 of an earlier year.
        {"31.12.2027", 3, {"31.12.2027", "31.01.2028", "29.02.2028"}},
    };
    for (const auto &c : cases) {
        const std::vector<QString> due = dueDates(QString::fromLatin1(c.first), c.count);
        EXPECT_EQ(QStringList(due.begin(), due.end()), c.due) << c.first;
    }
}

TEST(InstalmentLines, QuantityIsTheWholeNumberHalfToEven)
{
    const struct { const char *text; std::optional<int> whole; } cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"0.4", std::nullopt}, {"0", std::nullopt}, {"", std::nullopt},
        {"1,000", 1000}, {"32767", 32767}, {"32767.6", std::nullopt}, {"-2", -2}, {".", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wholeQuantity(QString::fromLatin1(c.text)), c.whole) << c.text;
    EXPECT_EQ(instalmentCount("2.5"), 2);
    EXPECT_EQ(instalmentCount(".4"), 0);
    EXPECT_EQ(instalmentCount(""), 0);
}

TEST(InstalmentLines, InsertKeepsTheLastRowAndDeleteClosesTheGap)
{
    InstalmentSale s;
    for (int r = 0; r < 3; ++r)
        s.flex[size_t(r)][salecol::Code] = QString::number(r);
    ASSERT_TRUE(insertLine(s, 1));
    EXPECT_EQ(s.flex[0][salecol::Code], "0");
    EXPECT_TRUE(s.rowEmpty(1));
    EXPECT_EQ(s.flex[3][salecol::Code], "2");
    deleteLine(s, 1);
    EXPECT_EQ(s.flex[1][salecol::Code], "1");
    EXPECT_TRUE(s.rowEmpty(3));
    s.flex[kSaleRows - 1][salecol::Price] = "1.00"; // anything in the last row
    const auto before = s.flex;
    EXPECT_FALSE(insertLine(s, 0));
    EXPECT_EQ(s.flex, before);
}

// ---- saving ---------------------------------------------------------------------------

TEST_F(InstalmentTest, NewInstalmentSalePostsNotesCardsMovementsAndLines)
{
    InstalmentSale s = sale("100001", "A", {{"S1", "3", "100.00"}, {"S2", "4", "200.00"}}, "3", "31.01.2025", "100.00");
    s.flex[3] = s.flex[1]; // rows 0 and 3, a gap between
    s.flex[1].fill(QString());
    toplamhesapla(s);
    ASSERT_EQ(s.Text1[salebox::GrandTotal], "1,100.00");
    ASSERT_EQ(save(s), PostingOutcome::Done);

    EXPECT_EQ(rows("taksat", "eno", "100001", {"ckod", "tar", "ack", "tsay", "vbas", "pal", "isk", "top"}),
              QStringList{"A|15.01.2025|Açıklama|3|31.01.2025|100|0|1100"});
    EXPECT_EQ(rows("takbor", "bno", "100001", {"ckod", "tut", "tsay", "vbas", "tip"}),
              QStringList{"A|1000|3|31.01.2025|S"});
    EXPECT_EQ(rows("takhar", "bno", "100001", {"ref", "senn", "vad", "tut", "odenen", "drm"}),
              (QStringList{"2|1000|31.01.2025|333.33|0|1", "3|1001|28.02.2025|333.33|0|1",
                           "4|1002|31.03.2025|333.34|0|1"}));
    EXPECT_EQ(card("cari", "A", "brc"), 1100);
    EXPECT_EQ(card("cari", "A", "alc"), 100);
    EXPECT_EQ(card("cari", "A", "bak"), 1000);
    EXPECT_EQ(rows("carihar", "ckod", "A", {"ref", "eno", "tip", "ack", "brc", "alc", "bak"}),
              (QStringList{"1|S100001|S|ENo:100001 Satış İşlemi|1100|0|1100",
                           "2|P100001|P|ENo:100001 Peşin Alınan|0|100|1000"}));
    EXPECT_EQ(rows("taksathar", "eno", "100001", {"ref", "Stkod", "adet", "fiy", "tut"}),
              (QStringList{"1|S1|3|100|300", "4|S2|4|200|800"}));
    EXPECT_EQ(rows("stokhar", "eno", "100001", {"ref", "skod", "ckod", "bfiy", "tip", "ack", "alc"}),
              (QStringList{"1|S1|A|100|S|A-Müşteri A|3", "2|S2|A|200|S|A-Müşteri A|4"}));
    EXPECT_EQ(card("stok", "S1", "alc"), 3);
    EXPECT_EQ(card("stok", "S2", "bak"), 96);
}

// Fault: a line of a stock whose card keeps its code in small letters (imported "xs-001") was
// stored, with its stock movement, as "XS-001", and the loaded sale showed "XS-001". The line
// and its movement now carry the code as the card stores it, however the line was typed.
TEST_F(InstalmentTest, ALineOfASmallLetterCardIsStoredWithTheCardsCode)
{
    test::addCard(db(), "stok", "xs-001", "İthal", 10, 0);
    InstalmentSale s = sale("100001", "A", {{"XS-001", "2", "10.00"}}, "1", "31.01.2025", "0.00");
    ASSERT_EQ(save(s), PostingOutcome::Done);
    EXPECT_EQ(rows("taksathar", "eno", "100001", {"Stkod", "adet"}), QStringList{"xs-001|2"});
    EXPECT_EQ(rows("stokhar", "eno", "100001", {"skod", "alc"}), QStringList{"xs-001|2"});
    EXPECT_EQ(load("100001").flex[0][salecol::Code], "xs-001");
    EXPECT_EQ(card("stok", "xs-001", "bak"), 8);
}

TEST_F(InstalmentTest, SalesCollectionsAndInterestLeaveTheProjectNull)
{
    // None of these postings carries a project: their movements must not turn up among the
    // movements with a project.
    InstalmentSale s = sale("100001", "A", {{"S1", "3", "100.00"}}, "3", "31.01.2025", "100.00");
    ASSERT_EQ(save(s), PostingOutcome::Done);
    InstalmentSale edited = load("100001");
    edited.Text1[salebox::DownPayment] = "50.00";
    toplamhesapla(edited);
    ASSERT_EQ(save(edited), PostingOutcome::Done);
    ASSERT_EQ(tahsilatyaz(db(), senetlistele(db(), "A"), "10.02.2025", "150.00", msgs), PostingOutcome::Done);
    ASSERT_EQ(faizuygula(db(), 5, QDate(2025, 6, 10), msgs).outcome, PostingOutcome::Done);

    for (const char *table : {"carihar", "stokhar"}) {
        auto all = db().openQuery(Query(QString::fromLatin1(table)));
        auto withProject = db().openQuery(Query(QString::fromLatin1(table)).where(F("PrjK").isNotNull()));
        EXPECT_GT(all->totals({}).count, 0) << table;
        EXPECT_EQ(withProject->totals({}).count, 0) << table;
    }
    EXPECT_EQ(rows("carihar", "ckod", "A", {"tip"}).join(u','), "S,P,T,T,F,F");
}

TEST_F(InstalmentTest, MoreThanFiftyInstalmentsIsRefusedWritingNothing)
{
    const QString before = test::dumpTables(db(), test::instalmentTables());
    InstalmentSale s = sale("100001", "A", {{"S1", "1", "100.00"}}, "51", "31.01.2025", "");
    EXPECT_EQ(save(s), PostingOutcome::Refused);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Sadece 50 ay vade yapılabilir");
    EXPECT_EQ(msgs.last().title, kProgramName);
    EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before);
}

// 0.03 in 6 instalments saved notes of 0.01 and a last of -0.02: a base of less than a cent a
// note is refused naming the count box and the most notes it allows, and nothing is written.
TEST_F(InstalmentTest, ABaseOfLessThanACentANoteIsRefusedWritingNothing)
{
    const QString before = test::dumpTables(db(), test::instalmentTables());
    const struct { const char *down, *count, *most; } cases[] = {
        {"99.97", "6", "B u   T u t a r   E n   F a z l a   3   T a k s i t e   B ö l ü n e b i l i r."},
        {"99.51", "50", "B u   T u t a r   E n   F a z l a   49   T a k s i t e   B ö l ü n e b i l i r."},
        {"100.00", "2", "T a k s i t l e n d i r i l e c e k   T u t a r   Y o k."},
    };
    for (const auto &c : cases) {
        msgs.clear();
        InstalmentSale s = sale("100001", "A", {{"S1", "1", "100.00"}}, c.count, "31.01.2025", c.down);
        EXPECT_TRUE(notesBelowACent(s)) << c.down;
        EXPECT_EQ(save(s), PostingOutcome::Refused) << c.down;
        ASSERT_EQ(msgs.count(), 1) << c.down;
        EXPECT_EQ(msgs.last().text, "T a k s i t   S a y ı s ı   F a z l a.   H e r   S e n e t   E n   A z   0.01   "
                                    "O l m a l ı d ı r.\n\n" + QString::fromUtf8(c.most))
            << c.down;
        EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << c.down;
    }
    // A cent a note is a plan.
    InstalmentSale s = sale("100001", "A", {{"S1", "1", "100.00"}}, "3", "31.01.2025", "99.97");
    EXPECT_FALSE(notesBelowACent(s));
    ASSERT_EQ(save(s), PostingOutcome::Done);
    EXPECT_EQ(rows("takhar", "bno", "100001", {"tut"}), (QStringList{"0.01", "0.01", "0.01"}));
    EXPECT_EQ(rows("takbor", "bno", "100001", {"tut"}), QStringList{"0.03"});
}

TEST_F(InstalmentTest, CashSalesStoreNoCountAndNoNotes)
{
    const struct { const char *number; const char *count; const char *due; const char *vbas; } cases[] = {
        {"100001", "6", "", "15.01.2025"},           // no first due date
        {"100002", "", "20.01.2025", "15.01.2025"},  // no count
        {"100003", "0", "20.01.2025", "20.01.2025"}, // count 0 keeps the due date typed
        {"100004", ".4", "20.01.2025", "20.01.2025"}, // rounds to 0
    };
    for (const auto &c : cases) {
        InstalmentSale s = sale(c.number, "A", {{"S1", "1", "50.00"}}, c.count, c.due, "0.00");
        msgs.clear();
        ASSERT_EQ(save(s), PostingOutcome::Done) << c.number;
        EXPECT_TRUE(msgs.last().text.contains("PEŞİN")) << c.number;
        EXPECT_EQ(rows("taksat", "eno", c.number, {"tsay", "vbas", "pal"}),
                  QStringList{QStringLiteral("0|%1|0").arg(c.vbas)}) << c.number;
        EXPECT_TRUE(rows("takbor", "bno", c.number, {"bno"}).isEmpty()) << c.number;
        EXPECT_TRUE(rows("takhar", "bno", c.number, {"bno"}).isEmpty()) << c.number;
        EXPECT_TRUE(rows("carihar", "eno", QStringLiteral("P") + c.number, {"eno"}).isEmpty()) << c.number;
    }
}

TEST_F(InstalmentTest, EditReplacesTheOldPostings)
{
    InstalmentSale first = sale("100001", "A", {{"S1", "10", "100.00"}}, "2", "15.02.2025", "100.00");
    ASSERT_EQ(save(first), PostingOutcome::Done);
    InstalmentSale s = load("100001");
    ASSERT_FALSE(s.NewSale);
    EXPECT_EQ(s.Text1[salebox::GrandTotal], "1,000.00");
    EXPECT_EQ(s.fadi, "Müşteri A");
    s.Text1[salebox::DownPayment] = "150.00";
    gridbosalt(s);
    setLine(s, 0, {"S2", "6", "200.00"});
    toplamhesapla(s);
    ASSERT_EQ(save(s), PostingOutcome::Done);

    EXPECT_EQ(card("cari", "A", "brc"), 1200);
    EXPECT_EQ(card("cari", "A", "alc"), 150);
    EXPECT_EQ(rows("carihar", "ckod", "A", {"ref", "eno", "brc", "alc", "bak"}),
              (QStringList{"1|S100001|1200|0|1200", "2|P100001|0|150|1050"}));
    EXPECT_EQ(card("stok", "S1", "alc"), 0);
    EXPECT_EQ(card("stok", "S2", "alc"), 6);
    EXPECT_EQ(rows("stokhar", "eno", "100001", {"skod", "alc"}), QStringList{"S2|6"});
    EXPECT_EQ(rows("taksathar", "eno", "100001", {"ref", "Stkod", "adet"}), QStringList{"1|S2|6"});
    EXPECT_EQ(rows("takhar", "bno", "100001", {"senn", "tut"}), (QStringList{"1000|525", "1001|525"}));
    EXPECT_EQ(rows("takbor", "bno", "100001", {"tut"}), QStringList{"1050"});
}

TEST_F(InstalmentTest, EditToAnotherCustomerMovesTheSale)
{
    InstalmentSale first = sale("100001", "A", {{"S1", "10", "100.00"}}, "2", "15.02.2025", "100.00");
    ASSERT_EQ(save(first), PostingOutcome::Done);
    InstalmentSale s = load("100001");
    s.Text1[salebox::Customer] = "B";
    s.fadi = "Müşteri B";
    ASSERT_EQ(save(s), PostingOutcome::Done);
    EXPECT_EQ(card("cari", "A", "brc"), 0);
    EXPECT_EQ(card("cari", "A", "alc"), 0);
    EXPECT_EQ(card("cari", "B", "brc"), 1000);
    EXPECT_EQ(card("cari", "B", "bak"), 900);
    EXPECT_TRUE(rows("carihar", "ckod", "A", {"eno"}).isEmpty());
    EXPECT_EQ(rows("carihar", "ckod", "B", {"eno", "bak"}), (QStringList{"S100001|1000", "P100001|900"}));
    EXPECT_EQ(rows("takhar", "bno", "100001", {"ckod"}), (QStringList{"B", "B"}));
}

TEST_F(InstalmentTest, ASaleWithACollectedNoteIsNotSavedAgain)
{
    InstalmentSale first = sale("100001", "A", {{"S1", "10", "100.00"}}, "2", "15.02.2025", "");
    ASSERT_EQ(save(first), PostingOutcome::Done);
    collect("1000", 50, false); // partly paid
    const QString before = test::dumpTables(db(), test::instalmentTables());
    InstalmentSale s = load("100001");
    msgs.clear();
    EXPECT_EQ(save(s), PostingOutcome::Refused);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "Kayıtlı Senetlerden Tahsil Edilenler Var!\n\nKayıt İşlemi Onaylanmıyor!");
    EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before);
}

TEST_F(InstalmentTest, RefusalsAndNoWriteNothing)
{
    const QString before = test::dumpTables(db(), test::instalmentTables());
    struct Case { const char *name; std::function<void(InstalmentSale &)> change; int answer; PostingOutcome outcome; QString text; };
    const Case cases[] = {
        {"no name", [](InstalmentSale &s) { s.fadi.clear(); }, mbr::Yes, PostingOutcome::Incomplete, {}},
        {"no total", [](InstalmentSale &s) { s.Text1[salebox::GrandTotal].clear(); }, mbr::Yes, PostingOutcome::Refused,
         "U Y A R I -> Satış Hareketi Bulunamadı!\n\nKayıt İşlemi Onaylanmıyor!"},
        {"no down payment, No", [](InstalmentSale &s) { s.Text1[salebox::DownPayment].clear(); }, mbr::No,
         PostingOutcome::Refused, "U Y A R I -> Peşinat Alınmadı!\n\nİşleme Devam Edeyim mi?"},
        {"instalments, No", [](InstalmentSale &) {}, mbr::No, PostingOutcome::Refused,
         "U Y A R I -> Satış TAKSİTLİ Olduğu İçin Senet Düzenlenecek!\n\nİşleme Devam Edilecek mi?"},
        {"quantity 0", [](InstalmentSale &s) { s.flex[0][salecol::Quantity] = "0.4"; }, mbr::Yes, PostingOutcome::Refused,
         "1. Satır:\n\nU Y A R I -> Miktar Boş Geçilemez."},
        {"price empty", [](InstalmentSale &s) { s.flex[0][salecol::Price].clear(); }, mbr::Yes, PostingOutcome::Refused,
         "1. Satır:\n\nU Y A R I -> Birim Fiyat Boş Geçilemez."},
        {"number changed", [](InstalmentSale &s) { s.Text1[salebox::Number] = "100002"; }, mbr::Yes,
         PostingOutcome::Refused, {}},
        {"date invalid", [](InstalmentSale &s) { s.Text1[salebox::Date] = "31.02.2025"; }, mbr::Yes,
         PostingOutcome::Refused, {}},
    };
    for (const Case &c : cases) {
        InstalmentSale s = sale("100001", "A", {{"S1", "1", "100.00"}}, "2", "15.02.2025", "10.00");
        c.change(s);
        msgs.clear();
        msgs.setDefaultAnswer(c.answer);
        EXPECT_EQ(instalments::satiskaydet(db(), s, msgs), c.outcome) << c.name;
        if (!c.text.isEmpty()) {
            ASSERT_GT(msgs.count(), 0) << c.name;
            EXPECT_EQ(msgs.last().text, c.text) << c.name;
        }
        EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << c.name;
    }
}

// A row begun past its stock code (2 x 10.00, no code) was added to the sale: saved with a total
// of 270.00, the customer debited 270.00 and a note of 270.00, while only the coded lines
// (100.00 + 150.00) were stored. Such a row is charged nothing and refused at the save; what is
// charged is what the lines stored add up to.
TEST_F(InstalmentTest, AnInstalmentLineWithoutAStockWasCharged)
{
    InstalmentSale s = sale("100001", "A", {{"S1", "1", "100.00"}, {"S2", "1", "150.00"}}, "1", "31.01.2025", "0.00");
    s.flex[2][salecol::Quantity] = "2";
    s.flex[2][salecol::Price] = "10.00";
    s.flex[2][salecol::Amount] = "20.00";
    toplamhesapla(s);
    EXPECT_EQ(s.Text1[salebox::Subtotal], "250.00");
    EXPECT_EQ(s.Text1[salebox::GrandTotal], "250.00");

    const QString before = test::dumpTables(db(), test::instalmentTables());
    msgs.clear();
    EXPECT_EQ(save(s), PostingOutcome::Refused);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "3. Satır:\n\nU Y A R I -> Stok Kodu Boş Geçilemez.\nSatıra Stok Kodu İle Başlayınız.");
    EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before);

    // A grand total shown past the stored lines (as a sale saved so loads) is not what is charged.
    s.flex[2].fill(QString());
    s.Text1[salebox::GrandTotal] = "270.00";
    ASSERT_EQ(save(s), PostingOutcome::Done);
    EXPECT_EQ(rows("taksat", "eno", "100001", {"top"}), QStringList{"250"});
    EXPECT_EQ(rows("taksathar", "eno", "100001", {"Stkod", "tut"}), (QStringList{"S1|100", "S2|150"}));
    EXPECT_EQ(rows("carihar", "eno", "S100001", {"brc"}), QStringList{"250"});
    EXPECT_EQ(rows("takhar", "bno", "100001", {"tut"}), QStringList{"250"});
    EXPECT_EQ(rows("takbor", "bno", "100001", {"tut"}), QStringList{"250"});
    EXPECT_EQ(card("cari", "A", "brc"), 250);
}

// A cash sale of one line of 250.00 with a discount of 200.00 whose line was deleted was saved
// with `top` -200.00 and no line, the customer debited -200.00; with a second line of 150.00
// left, -50.00. A discount not below the lines the save stores, and a sale without a stored
// line, are refused and nothing is written, cash sale and instalment sale alike.
TEST_F(InstalmentTest, ADiscountPastTheLinesWasSavedAsANegativeSale)
{
    const QString discountPast = "U Y A R I -> İskonto Toplamı Ara Toplamdan Küçük Olmalıdır!\n\n"
                                 "İskonto Toplamı: %1\nAra Toplam: %2\n\n"
                                 "İskontoyu Düzeltiniz veya DELETE İle Siliniz.";
    const QString noLine = "U Y A R I -> Satış Hareketi Bulunamadı!\n\nKayıt İşlemi Onaylanmıyor!";
    const struct
    {
        const char *name;
        QList<test::SaleLineSpec> lines;
        QString discount;
        QString count;
        QString text;
    } cases[] = {
        {"cash, its line deleted", {}, "200.00", "0", noLine},
        {"instalments, its line deleted", {}, "200.00", "2", noLine},
        {"no line, no discount", {}, "", "0", noLine},
        {"cash, one of two lines deleted", {{"S2", "1", "150.00"}}, "200.00", "0", discountPast.arg("200.00", "150.00")},
        {"instalments, one of two lines deleted", {{"S2", "1", "150.00"}}, "200.00", "3", discountPast.arg("200.00", "150.00")},
        {"typed past the line", {{"S1", "1", "250.00"}}, "300.00", "0", discountPast.arg("300.00", "250.00")},
        {"as large as the lines", {{"S1", "1", "100.00"}, {"S2", "1", "150.00"}}, "250.00", "1", discountPast.arg("250.00", "250.00")},
    };
    const double debit = card("cari", "A", "brc"), balance = card("cari", "A", "bak");
    const QString before = test::dumpTables(db(), test::instalmentTables());
    for (const auto &c : cases) {
        InstalmentSale s = sale("100001", "A", c.lines, c.count, "15.02.2025", "0.00", c.discount);
        msgs.clear();
        EXPECT_EQ(save(s), PostingOutcome::Refused) << c.name;
        ASSERT_EQ(msgs.count(), 1) << c.name << ": refused before any question";
        EXPECT_EQ(msgs.last().text, c.text) << c.name;
        EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << c.name;
        EXPECT_EQ(card("cari", "A", "brc"), debit) << c.name;
        EXPECT_EQ(card("cari", "A", "bak"), balance) << c.name;
    }
    // A discount below the lines is charged: 250.00 less 200.00.
    InstalmentSale s = sale("100001", "A", {{"S1", "1", "250.00"}}, "0", "", "0.00", "200.00");
    ASSERT_EQ(save(s), PostingOutcome::Done);
    EXPECT_EQ(rows("taksat", "eno", "100001", {"top", "isk"}), QStringList{"50|200"});
    EXPECT_EQ(rows("carihar", "eno", "S100001", {"brc"}), QStringList{"50"});
}

// A discount of -5.00 or -200.00 that came to the save by another way than its box (a load, a
// paste, another caller) was stored, the customer charged 255.00 or 450.00 for lines of 250.00.
// A discount below zero is refused with a word, nothing written, and its box refuses it too;
// the word quotes a cent below zero as "-0.01" (it said "-.01").
TEST_F(InstalmentTest, ANegativeDiscountWasChargedAboveTheLines)
{
    const struct
    {
        const char *name;
        QString discount;
        QString count;
        QString shown;
    } cases[] = {
        {"cash, -5.00", "-5.00", "0", "-5.00"},
        {"instalments, -200.00", "-200.00", "2", "-200.00"},
        {"a cent below zero", "-0.01", "0", "-0.01"},
    };
    const QString before = test::dumpTables(db(), test::instalmentTables());
    for (const auto &c : cases) {
        InstalmentSale s = sale("100001", "A", {{"S1", "1", "250.00"}}, c.count, "15.02.2025", "0.00", c.discount);
        msgs.clear();
        EXPECT_EQ(save(s), PostingOutcome::Refused) << c.name;
        ASSERT_EQ(msgs.count(), 1) << c.name << ": refused before any question";
        EXPECT_EQ(msgs.last().text, "U Y A R I -> İskonto Toplamı Sıfırdan Küçük Olamaz!\n\n"
                                    "İskonto Toplamı: " + c.shown + "\n\n"
                                    "İskontoyu Düzeltiniz veya DELETE İle Siliniz.") << c.name;
        EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << c.name;
        EXPECT_FALSE(applyDiscount(s)) << c.name << ": the box keeps it for mending";
        EXPECT_EQ(s.iskonto, c.discount) << c.name;
    }
}

// Lines whose stock code was blanks (or a code with no card) were stored with stock movements of
// no card and the customer charged for them, the save done after "Stok Kartı Güncellenemiyor
// KRİTİK HATA"; a customer code with no card was charged the same way. Each is refused naming
// it, before any question, nothing written.
TEST_F(InstalmentTest, LinesCodedWithBlanksWereStoredWithoutAStockCard)
{
    const QString stockMissing = "%1. Satır:\n\nU Y A R I -> Aranan Stok Kaydı Bulunamadı!\nStok Kodu: \"%2\"\n\n"
                                 "Kayıt İşlemi Onaylanmıyor!";
    const struct
    {
        const char *name;
        QString customer;
        QString code;
        QString text;
    } cases[] = {
        {"a line of blanks", "A", "   ", stockMissing.arg("2", "   ")},
        {"a line of one blank", "A", " ", stockMissing.arg("2", " ")},
        {"a code with no card", "A", "S9", stockMissing.arg("2", "S9")},
        {"a customer with no card", "YOK", "S2", test::accountGoneRefusal("YOK")},
    };
    const QString before = test::dumpTables(db(), test::instalmentTables());
    for (const auto &c : cases) {
        InstalmentSale s = sale("100001", c.customer, {{"S1", "1", "100.00"}, {c.code, "2", "10.00"}}, "2", "15.02.2025", "0.00");
        s.fadi = QStringLiteral("Müşteri"); // as a load or another caller may hand it over
        ASSERT_EQ(s.Text1[salebox::GrandTotal], "120.00") << c.name;
        msgs.clear();
        EXPECT_EQ(save(s), PostingOutcome::Refused) << c.name;
        ASSERT_EQ(msgs.count(), 1) << c.name << ": refused before any question, no other word";
        EXPECT_EQ(msgs.last().text, c.text) << c.name;
        EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << c.name;
    }
}

// A discount "10.005" left by a click in its box was stored as typed beside a total of 190.00
// on lines of 200.00, the customer charged 190.00 and the discount kept at a tenth of a cent.
// The save refuses an amount with a third decimal with the money box's own word, for the
// discount and the down payment alike, nothing written.
TEST_F(InstalmentTest, ADiscountWithAThirdDecimalWasStoredBesideARoundedTotal)
{
    const struct
    {
        const char *name;
        QString down;
        QString discount;
        QString quoted;
    } cases[] = {
        {"discount", "0.00", "10.005", "10.005"},
        {"discount typed the Turkish way", "0.00", "1.500", "1.500"},
        {"down payment", "20.125", "10.00", "20.125"},
    };
    const QString before = test::dumpTables(db(), test::instalmentTables());
    for (const auto &c : cases) {
        InstalmentSale s = sale("100001", "A", {{"S1", "2", "100.00"}}, "2", "15.02.2025", c.down);
        s.iskonto = c.discount; // as a box left by a click hands it over
        msgs.clear();
        EXPECT_EQ(save(s), PostingOutcome::Refused) << c.name;
        ASSERT_EQ(msgs.count(), 1) << c.name << ": refused before any question";
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage(c.quoted)) << c.name;
        EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << c.name;
    }
}

// The save stored a discount or down payment of "NaN" or "inf" as 0.00, read "12.5.0" as 12.50,
// stored a down payment of -5 (notes of 305.00 on a sale of 300.00), billed a price of 12.3456
// as 12.35 and a quantity of 2.5 as 2 (600.00 for a line that showed 750.00). Each is refused
// with its box's word (a line's naming its row) before any question, every table as it was.
TEST_F(InstalmentTest, ASaveTookAFigureItsBoxRefuses)
{
    using namespace instalments;
    test::BadFigureTally tally("the instalment sale save", db());
    std::vector<QString> bad;
    for (const char *t : test::kNoOneFigure)
        bad.push_back(QString::fromLatin1(t));
    struct Try
    {
        std::string what;
        std::function<void(InstalmentSale &)> change;
        QString word;
    };
    std::vector<Try> tries;
    for (QString t : bad) {
        tries.push_back({"discount " + t.toStdString(), [t](InstalmentSale &s) { s.iskonto = t; },
                         *figureRefusal(t, FigureBox::Money)});
        tries.push_back({"price " + t.toStdString(), [t](InstalmentSale &s) { s.flex[0][salecol::Price] = t; },
                         "1. Satır:\n\n" + *figureRefusal(t, FigureBox::Money)});
        tries.push_back({"quantity " + t.toStdString(), [t](InstalmentSale &s) { s.flex[0][salecol::Quantity] = t; },
                         "1. Satır:\n\n" + *figureRefusal(t, FigureBox::Quantity)});
    }
    bad.insert(bad.end(), {QStringLiteral("12.345"), QStringLiteral("-5")});
    for (QString t : bad)
        tries.push_back({"down payment " + t.toStdString(), [t](InstalmentSale &s) { s.Text1[salebox::DownPayment] = t; },
                         *figureRefusal(t, FigureBox::Money)});
    tries.push_back({"discount 12.345", [](InstalmentSale &s) { s.iskonto = "12.345"; },
                     *figureRefusal("12.345", FigureBox::Money)});
    tries.push_back({"price 12.3456", [](InstalmentSale &s) { s.flex[0][salecol::Price] = "12.3456"; },
                     "1. Satır:\n\n" + *figureRefusal("12.3456", FigureBox::Money)});
    tries.push_back({"quantity 2.5", [](InstalmentSale &s) { s.flex[0][salecol::Quantity] = "2.5"; },
                     "1. Satır:\n\n" + wholeNumberMessage("M i k t a r")});
    tries.push_back({"quantity -5", [](InstalmentSale &s) { s.flex[0][salecol::Quantity] = "-5"; },
                     "1. Satır:\n\n" + *figureRefusal("-5", FigureBox::Quantity)});
    for (const Try &t : tries) {
        InstalmentSale s = sale("100001", "A", {{"S1", "2", "300.00"}}, "2", "15.02.2025", "10.00");
        t.change(s);
        msgs.clear();
        EXPECT_EQ(save(s), PostingOutcome::Refused) << t.what;
        ASSERT_EQ(msgs.count(), 1) << t.what << ": refused before any question";
        EXPECT_EQ(msgs.last().text, t.word) << t.what;
        EXPECT_TRUE(tally.count(!msgs.last().text.isEmpty())) << t.what;
    }
}

// The customer's card or a line's stock card was looked up before the questions; deleted by
// another workstation while a question stood, the sale was written for a card that is gone, with
// "Cari Karta Güncelleme Yapılamıyor. KRİTİK HATA". The save asks for its cards again inside its
// transaction and refuses, nothing written.
TEST_F(InstalmentTest, ACardDeletedWhileTheSaleAskedWasWrittenWithoutIt)
{
    // A message service that deletes a card as the first question is asked.
    class DeletingAtQuestion : public ScriptedMessages
    {
    public:
        std::function<void()> deleteCard;

    protected:
        int present(const QString &text, int style, const QString &title) override
        {
            if (deleteCard)
                std::exchange(deleteCard, {})();
            return ScriptedMessages::present(text, style, title);
        }
    };
    const struct
    {
        const char *name;
        const char *table;
        const char *code;
        QString text;
    } cases[] = {
        {"the customer", "cari", "A", test::accountGoneRefusal("A")},
        {"a line's stock", "stok", "S1", lineStockNotFoundMessage(0, "S1")},
    };
    for (const auto &c : cases) {
        Transaction inner(db());
        InstalmentSale s = sale("100001", "A", {{"S1", "2", "100.00"}}, "2", "15.02.2025", "");
        DeletingAtQuestion asking;
        asking.setDefaultAnswer(mbr::Yes);
        asking.deleteCard = [&] {
            auto rs = db().openTable(QString::fromLatin1(c.table));
            rs->setIndex("kod");
            rs->seek("=", QString::fromLatin1(c.code));
            rs->deleteRow();
        };
        const QString before = [&] {
            // What the tables hold once the card is gone: what the refused save leaves.
            Transaction probe(db());
            auto rs = db().openTable(QString::fromLatin1(c.table));
            rs->setIndex("kod");
            rs->seek("=", QString::fromLatin1(c.code));
            rs->deleteRow();
            const QString dumped = test::dumpTables(db(), test::instalmentTables());
            probe.rollback();
            return dumped;
        }();
        EXPECT_EQ(instalments::satiskaydet(db(), s, asking), PostingOutcome::Refused) << c.name;
        ASSERT_GE(asking.count(), 2) << c.name << ": asked, then refused";
        EXPECT_EQ(asking.last().text, c.text) << c.name;
        EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << c.name;
        inner.rollback();
    }
}

// A sale an earlier version stored with `top` 270.00 over lines of 100.00 and 150.00 loaded
// showing 270.00, and the question was asked over it, while the save charged 250.00. The load
// shows the totals of the stored lines less the stored discount, as the save charges them.
TEST_F(InstalmentTest, ALoadedSaleShowedATotalItsSaveWouldNotCharge)
{
    InstalmentSale s = sale("100001", "A", {{"S1", "1", "100.00"}, {"S2", "1", "150.00"}}, "1", "31.01.2025", "0.00", "20.00");
    ASSERT_EQ(save(s), PostingOutcome::Done);
    storeHeaderTotal("100001", 270, 0);
    InstalmentSale loaded = load("100001");
    EXPECT_EQ(loaded.Text1[salebox::Subtotal], "250.00");
    EXPECT_EQ(loaded.iskonto, "0.00");
    EXPECT_EQ(loaded.Text1[salebox::GrandTotal], "250.00");
    EXPECT_EQ(loaded.OldTotal, 270) << "what the reversal takes back is what is stored";
}

TEST_F(InstalmentTest, ANewSaleWhoseNumberWasSavedMeanwhileIsRefused)
{
    InstalmentSale a = sale("100001", "A", {{"S1", "1", "100.00"}}, "", "", "0.00");
    InstalmentSale b = sale("100001", "B", {{"S2", "1", "100.00"}}, "", "", "0.00");
    ASSERT_EQ(save(a), PostingOutcome::Done);
    const QString before = test::dumpTables(db(), test::instalmentTables());
    EXPECT_EQ(save(b), PostingOutcome::Refused);
    EXPECT_TRUE(msgs.last().text.contains("başka bir iş istasyonunda kaydedilmiş"));
    EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before);
}

// ---- cancelling --------------------------------------------------------------------------

// A sale of 300.00 in three notes, partly collected and cancelled, left the collection of a
// partly paid note on the customer (-50.00 after 150.00 collected, -99.99 after 99.99, 0.00
// after 100.00): every collection movement of every note goes with the sale, so the customer
// holds nothing of it, whatever was collected, and every card equals its movements.
TEST_F(InstalmentTest, CancelAfterAPartCollectedLeavesNothingOfTheSaleOnTheCustomer)
{
    // Another sale of the customer, which the cancel must leave alone: 40.00 less 10.00 down.
    InstalmentSale other = sale("100002", "A", {{"S2", "1", "40.00"}}, "", "", "10.00");
    ASSERT_EQ(save(other), PostingOutcome::Done);
    const QStringList otherMoves = {"S100002|40|0", "P100002|0|10"};

    const struct
    {
        const char *name;
        QList<const char *> collections; // amounts collected one after another, oldest note first
    } cases[] = {
        {"nothing collected", {}},
        {"part of one note", {"99.99"}},
        {"one note in full", {"100.00"}},
        {"one in full and one in part", {"150.00"}},
        {"a note paid in two collections", {"30.00", "70.00"}},
        {"a note in two parts, another in full after it", {"30.00", "20.00", "150.00"}},
    };
    for (const auto &c : cases) {
        Transaction inner(db());
        InstalmentSale first = sale("100001", "A", {{"S1", "3", "100.00"}}, "3", "15.02.2025", "0.00");
        ASSERT_EQ(save(first), PostingOutcome::Done) << c.name; // notes 100, 100, 100
        for (const char *amount : c.collections)
            ASSERT_EQ(tahsilatyaz(db(), senetlistele(db(), "A"), "01.03.2025", amount, msgs), PostingOutcome::Done)
                << c.name << " " << amount;
        InstalmentSale s = load("100001");
        msgs.clear();
        msgs.setDefaultAnswer(mbr::Yes);
        ASSERT_EQ(satisiptal(db(), s, msgs), PostingOutcome::Done) << c.name;
        // The warning before a cancel of a collected sale stays.
        ASSERT_EQ(msgs.count(), c.collections.isEmpty() ? 1 : 2) << c.name;
        if (!c.collections.isEmpty()) {
            EXPECT_TRUE(msgs.last().text.startsWith("U Y A R I -> Kayıtlı Senetlerden Tahsil Edilenler Var!")) << c.name;
        }

        for (const char *table : {"taksat", "taksathar", "stokhar"})
            EXPECT_TRUE(rows(table, "eno", "100001", {"eno"}).isEmpty()) << c.name << " " << table;
        EXPECT_TRUE(rows("takbor", "bno", "100001", {"bno"}).isEmpty()) << c.name;
        EXPECT_TRUE(rows("takhar", "bno", "100001", {"bno"}).isEmpty()) << c.name;
        // Only the other sale is left on the customer: its movements and its card figures.
        EXPECT_EQ(rows("carihar", "ckod", "A", {"eno", "brc", "alc"}), otherMoves) << c.name;
        EXPECT_EQ(rows("carihar", "ckod", "A", {"bak"}).last(), "30") << c.name;
        EXPECT_EQ(card("cari", "A", "brc"), 40) << c.name;
        EXPECT_EQ(card("cari", "A", "alc"), 10) << c.name;
        EXPECT_EQ(card("cari", "A", "bak"), 30) << c.name;
        EXPECT_EQ(card("stok", "S1", "alc"), 0) << c.name;
        EXPECT_EQ(card("stok", "S2", "alc"), 1) << c.name;
        inner.rollback();
    }
}

TEST_F(InstalmentTest, CancelActsOnlyOnTheLoadedSaleAndAsksFirst)
{
    InstalmentSale first = sale("100001", "A", {{"S1", "1", "100.00"}}, "", "", "0.00");
    ASSERT_EQ(save(first), PostingOutcome::Done);
    const QString before = test::dumpTables(db(), test::instalmentTables());
    InstalmentSale s = load("100001");
    msgs.clear();
    msgs.setDefaultAnswer(mbr::No);
    EXPECT_EQ(satisiptal(db(), s, msgs), PostingOutcome::Refused);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Satış İptal Edilecek\nOnaylıyormusunuz?");
    s.Text1[salebox::Number] = "100002"; // another number typed after the load
    msgs.setDefaultAnswer(mbr::Yes);
    EXPECT_EQ(satisiptal(db(), s, msgs), PostingOutcome::Incomplete);
    InstalmentSale fresh = sale("100005", "A", {{"S1", "1", "100.00"}}, "", "", "0.00");
    EXPECT_EQ(satisiptal(db(), fresh, msgs), PostingOutcome::Incomplete);
    EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before);
}

TEST_F(InstalmentTest, ASaleNumberedLikeASalesInvoiceLeavesItsMovementAlone)
{
    auto moves = db().openTable("carihar");
    moves->addNew();
    moves->setValue("ref", 1);
    moves->setValue("eno", "S100001");
    moves->setValue("tar", dateSerial(QDate(2025, 1, 2)));
    moves->setValue("ckod", "A");
    moves->setValue("tip", "SF");
    moves->setValue("brc", 40.0);
    moves->setValue("alc", 0.0);
    moves->update();
    InstalmentSale first = sale("100001", "A", {{"S1", "1", "100.00"}}, "", "", "10.00");
    ASSERT_EQ(save(first), PostingOutcome::Done);
    InstalmentSale edit = load("100001");
    ASSERT_EQ(save(edit), PostingOutcome::Done);
    EXPECT_EQ(rows("carihar", "ckod", "A", {"eno", "tip"}), (QStringList{"S100001|SF", "S100001|S", "P100001|P"}));
    InstalmentSale s = load("100001");
    ASSERT_EQ(satisiptal(db(), s, msgs), PostingOutcome::Done);
    EXPECT_EQ(rows("carihar", "ckod", "A", {"eno", "tip", "bak"}), QStringList{"S100001|SF|40"});
}

// A failure forced at each row write of a save, a re-save and a cancel leaves every table as
// it was.
TEST_F(InstalmentTest, FailureAtEachWriteLeavesEveryTableAsItWas)
{
    enum class Step { Save, Resave, Cancel };
    for (Step step : {Step::Save, Step::Resave, Step::Cancel}) {
        Transaction inner(db());
        if (step != Step::Save) {
            InstalmentSale first = sale("100001", "A", {{"S1", "2", "100.00"}, {"S2", "1", "50.00"}}, "3", "15.02.2025", "10.00");
            ASSERT_EQ(save(first), PostingOutcome::Done);
            if (step == Step::Cancel) { // a note paid in full, its collections taken back
                collect("1000", 30, false);
                collect("1000", 10, true);
            }
        }
        const auto run = [&] {
            InstalmentSale s = load("100001");
            if (step == Step::Save)
                s = sale("100001", "A", {{"S1", "2", "100.00"}}, "3", "15.02.2025", "10.00");
            if (step == Step::Resave) {
                s.Text1[salebox::Customer] = "B";
                s.fadi = "Müşteri B";
            }
            msgs.setDefaultAnswer(mbr::Yes);
            return step == Step::Cancel ? satisiptal(db(), s, msgs) : satiskaydet(db(), s, msgs);
        };
        qint64 writes = 0;
        {
            Transaction probe(db());
            const qint64 start = db().rowWrites();
            ASSERT_EQ(run(), PostingOutcome::Done) << int(step);
            writes = db().rowWrites() - start;
            probe.rollback();
        }
        ASSERT_GT(writes, 8) << int(step);
        const QString before = test::dumpTables(db(), test::instalmentTables());
        for (qint64 i = 1; i <= writes; ++i) {
            db().failRowWrite(i);
            EXPECT_EQ(run(), PostingOutcome::Failed) << int(step) << " write " << i;
            db().failRowWrite(0);
            ASSERT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << int(step) << " write " << i;
        }
        inner.rollback();
    }
}

// ---- note correction ------------------------------------------------------------------------

class NoteCorrectionTest : public InstalmentTest
{
protected:
    NoteCorrection planned(const QString &number)
    {
        InstalmentSale s = sale(number, "A", {{"S1", "10", "100.00"}}, "3", "31.01.2025", "");
        EXPECT_EQ(save(s), PostingOutcome::Done);
        NoteCorrection f;
        f.Text1[notebox::Number] = number;
        bordrogetir(db(), f);
        senetkar(f);
        return f;
    }
    PostingOutcome store(const NoteCorrection &f)
    {
        msgs.clear();
        return duzeltmekaydet(db(), f, msgs);
    }
};

TEST_F(NoteCorrectionTest, LoadsTheSetAndStoresNotesThatAddUp)
{
    planned("100001");
    NoteCorrection f = planned("100002");
    EXPECT_EQ(f.Text1[notebox::Name], "Müşteri A");
    EXPECT_EQ(f.Text1[notebox::Base], "1,000.00");
    EXPECT_EQ(f.Text1[notebox::Corrected], "1,000.00");
    EXPECT_EQ(f.flex[2], (NoteLine{"1005", "31.03.2025", "333.34"}));
    EXPECT_EQ(sonnumara(db()), "100002");

    f.flex[1][notecol::Amount] = "300.00";
    EXPECT_EQ(store(f), PostingOutcome::Refused);
    EXPECT_EQ(msgs.last().title, "V U K A");
    EXPECT_TRUE(msgs.last().text.endsWith("Tutarlar Birbirine Eşit Değil.\n\nİşlem Onaylanmıyor."));

    f.flex[7] = {"2000", "15.09.2025", "33.33"}; // a new note in row 7
    f.flex[1][notecol::Due] = "10.03.2025";
    ASSERT_EQ(store(f), PostingOutcome::Done);
    // The highest `ref` left after the sale's notes went is the other sale's: 4.
    EXPECT_EQ(rows("takhar", "bno", "100002", {"ref", "senn", "vad", "tut", "odenen", "drm"}),
              (QStringList{"5|1003|31.01.2025|333.33|0|1", "6|1004|10.03.2025|300|0|1", "7|1005|31.03.2025|333.34|0|1",
                           "12|2000|15.09.2025|33.33|0|1"}));
    EXPECT_EQ(rows("takbor", "bno", "100002", {"tut", "tsay"}), QStringList{"1000|3"});
}

TEST_F(NoteCorrectionTest, RowsThatCannotBeStoredAreRefusedNamingThem)
{
    planned("100001");
    const NoteCorrection f = planned("100002");
    const QString before = test::dumpTables(db(), test::instalmentTables());
    const struct { int row; int col; const char *text; const char *refusal; } cases[] = {
        {1, notecol::Number, "", nullptr}, // no note: the totals differ
        {1, notecol::Number, "10.5", "2. satırdaki senedin numarası boş veya geçersiz."},
        {1, notecol::Due, "", "2. satırdaki senedin vadesi boş veya geçerli bir tarih değil."},
        {1, notecol::Due, "31.02.2025", "2. satırdaki senedin vadesi boş veya geçerli bir tarih değil."},
        {1, notecol::Number, "1000", "2. satırdaki senedin numarası 100001 numaralı satışın bir senedinde kullanılıyor."},
        {1, notecol::Number, "1003", "2. satırdaki senedin numarası başka bir satırda da var."},
    };
    for (const auto &c : cases) {
        NoteCorrection g = f;
        g.flex[size_t(c.row)][size_t(c.col)] = QString::fromUtf8(c.text);
        EXPECT_EQ(store(g), PostingOutcome::Refused) << c.text;
        if (c.refusal) {
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.refusal));
        }
        EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before) << c.text;
    }
    collect("1004", 50, false);
    EXPECT_EQ(store(f), PostingOutcome::Refused);
    EXPECT_EQ(msgs.last().text, "Kayıtlı Senetlerden Tahsil Edilenler Var.\n\nİşleme Devam Edilemez.");
}

TEST_F(NoteCorrectionTest, ANumberWithoutANoteSetStoresNothing)
{
    NoteCorrection f;
    f.Text1[notebox::Number] = "777777";
    bordrogetir(db(), f);
    EXPECT_EQ(f.Text1[notebox::FirstDue], dateText(QDate::currentDate()));
    EXPECT_EQ(senetkar(f), kNoteRows - 1);
    EXPECT_EQ(f.Text1[notebox::Corrected], "0.00");
    EXPECT_EQ(store(f), PostingOutcome::Incomplete);
    EXPECT_EQ(sonnumara(db()), "100001");
}

} // namespace
