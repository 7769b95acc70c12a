// Changing one code and widening every code of a kind, through the registry of code columns.
#include "maintenancefixture.h"

#include "data/tables.h"
#include "maintenance/codechange.h"

using namespace melvork;
using namespace melvork::maintenance;
using melvork::test::addRow;

namespace {

// Seeds rows through addRow and reads them back as comma-joined strings, so one EXPECT_EQ checks
// both the values and their order.
class CodeChange : public test::MaintenanceFixture
{
protected:
    // The kind goes into drm, the column by which the account widening test picks its cards. Cards
    // made without a kind get "2".
    void account(const char *code, const char *kind = "2")
    {
        addRow(db(), "cari", {{"kod", code}, {"adi", QStringLiteral("Ad ") + QString::fromLatin1(code)}, {"drm", kind}});
    }
    // The account codes held by the rows of `table` in `field`, in row order.
    QString codes(const char *table, const char *field = "ckod")
    {
        QStringList out;
        auto rs = db().openTable(QString::fromLatin1(table));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << rs->text(QString::fromLatin1(field));
        return out.join(u',');
    }
    // Walks the table through its kod index, so cards come back sorted by code and not in the
    // order they were added. A renamed card therefore moves within the result.
    QString cardCodes(const char *table)
    {
        QStringList out;
        auto rs = db().openTable(QString::fromLatin1(table));
        rs->setIndex(QStringLiteral("kod"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << rs->text(QStringLiteral("kod"));
        return out.join(u',');
    }
};

} // namespace

// The registry names its tables and fields as plain strings, so a misspelt one would show only at
// run time. The tables are looked up first, then each field within its opened table.
TEST_F(CodeChange, EveryRegisteredColumnIsAFieldOfItsTable)
{
    for (const auto *columns : {&accountCodeColumns(), &stockCodeColumns()})
        for (const CodeColumn &c : *columns)
            EXPECT_NO_THROW(db().table(c.table).decl) << QString(c.table).toStdString();
    for (const auto *columns : {&accountCodeColumns(), &stockCodeColumns()})
        for (const CodeColumn &c : *columns)
            EXPECT_NO_THROW(db().openTable(c.table)->fieldIndex(QString::fromLatin1(c.field)))
                << QString(c.table).toStdString() << "." << c.field;
}

TEST_F(CodeChange, AnAccountCodeChangesInEveryFileAndOnTheCard)
{
    account("C1");
    account("C2");
    addRow(db(), "carihar", {{"ref", 1}, {"ckod", "C1"}});
    addRow(db(), "carihar", {{"ref", 2}, {"ckod", "c1"}}); // small letters: the same code
    addRow(db(), "carihar", {{"ref", 3}, {"ckod", "C2"}});
    addRow(db(), "cekhar", {{"ref", 1}, {"ckod", "C1"}, {"ckod1", "C1"}});
    // Only ckod1 holds the old code in this row, so the two columns must be matched separately:
    // ckod has to stay C2 while ckod1 changes.
    addRow(db(), "cekhar", {{"ref", 2}, {"ckod", "C2"}, {"ckod1", "C1"}});
    addRow(db(), "siparis", {{"eno", "1"}, {"ckod", "C1"}});
    addRow(db(), "siphar", {{"ref", 1}, {"eno", "1"}, {"ckod", "C1"}, {"Stkod", "S1"}});
    addRow(db(), "bankahar", {{"ref", 1}, {"bkod", "B1"}, {"ckod", "C1"}});
    QStringList labels;
    // The arguments are deliberately untidy: the blanks around C1 must not stop the match, and
    // yeni is stored in Turkish capitals as YENİ, with a dotted İ. An empty result means success.
    EXPECT_EQ(carikoddegis(db(), " C1 ", "yeni", [&](const QString &l) { labels << l; }), QString());
    EXPECT_EQ(codes("carihar"), "YENİ,YENİ,C2");
    EXPECT_EQ(codes("cekhar") + ";" + codes("cekhar", "ckod1"), "YENİ,C2;YENİ,YENİ");
    EXPECT_EQ(codes("siparis") + ";" + codes("siphar") + ";" + codes("bankahar"), "YENİ;YENİ;YENİ");
    EXPECT_EQ(cardCodes("cari"), "C2,YENİ");
    EXPECT_EQ(labels.first(), "Cari Hareket Dosyası Güncelleniyor.  Lütfen Bekleyiniz......");
    // The customer card's label comes last because the card is renamed after the files that refer
    // to it.
    EXPECT_EQ(labels.last(), "Müşteri Kodu Güncelleniyor.  Lütfen Bekleyiniz......");
}

TEST_F(CodeChange, AStockCodeChangesInTheMovementsLinesOrdersAndRecipes)
{
    addRow(db(), "stok", {{"kod", "S1"}, {"adi", "Bir"}});
    // The same text stands in both columns on purpose, to show that a stock change goes by column
    // and not by value.
    addRow(db(), "stokhar", {{"ref", 1}, {"skod", "S1"}, {"ckod", "S1"}});
    addRow(db(), "sathar", {{"ref", 1}, {"eno", "1"}, {"Stkod", "S1"}});
    addRow(db(), "siphar", {{"ref", 1}, {"eno", "1"}, {"Stkod", "S1"}});
    addRow(db(), "reckal", {{"RKod", "R1"}, {"SKod", "S1"}});
    EXPECT_EQ(stokkoddegis(db(), "S1", "S9"), QString());
    EXPECT_EQ(codes("stokhar", "skod") + ";" + codes("stokhar"), "S9;S1"); // an account code stays
    EXPECT_EQ(codes("sathar", "Stkod") + codes("siphar", "Stkod") + codes("reckal", "SKod"), "S9S9S9");
    EXPECT_EQ(cardCodes("stok"), "S9");
}

TEST_F(CodeChange, ARefusedChangeWritesNothing)
{
    account("C1");
    account("C2");
    addRow(db(), "carihar", {{"ref", 1}, {"ckod", "C1"}});
    const QStringList tables{"cari", "carihar"};
    const QString before = test::dumpTables(db(), tables);
    struct Case
    {
        const char *oldCode, *newCode;
        QString refusal;
    };
    // C9 is on no card. The lower-case c2 collides with C2 because codes compare without regard to
    // case, and changing C1 to itself is refused as taken, since its own card holds that code.
    for (const Case &c : {Case{"C9", "C5", oldCodeMissingText(CodeKind::Account)},
                          Case{"C1", "c2", newCodeTakenText(CodeKind::Account)},
                          Case{"C1", "C1", newCodeTakenText(CodeKind::Account)}}) {
        EXPECT_EQ(carikoddegis(db(), c.oldCode, c.newCode), c.refusal) << c.oldCode << c.newCode;
        EXPECT_EQ(test::dumpTables(db(), tables), before);
    }
    // An engine error at the card, the last write, takes back the files rewritten before.
    db().failRowWrite(int(accountCodeColumns().size()) + 1);
    // The failing write is numbered one past the count of registered account columns, which places
    // it on the card. Only a non-empty error is required; the dump that follows proves the carihar
    // row was restored too.
    EXPECT_FALSE(carikoddegis(db(), "C1", "C5").isEmpty());
    EXPECT_EQ(test::dumpTables(db(), tables), before);
}

TEST_F(CodeChange, WideningPutsZerosAfterTheLeadingLettersAndCountsWhatItCannotWiden)
{
    // At width 3 the digits after the leading letters are filled to three places: 7 gives 007,
    // AB12 gives AB012, and ABC, having no digits, gives ABC000.
    for (const char *code : {"7", "AB12", "ABC", "1AB", "ABCDEFGH7", "12345", "12"})
        addRow(db(), "stok", {{"kod", code}, {"adi", "x"}});
    // The movement holds the code in small letters, yet must follow card AB12 and end as AB012.
    addRow(db(), "stokhar", {{"ref", 1}, {"skod", "ab12"}});
    addRow(db(), "taksathar", {{"ref", 1}, {"Stkod", "7"}});
    const WidenResult r = stokkodgenislet(db(), 3);
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.counts.changed, 4);      // 7, AB12, ABC, 12
    // This counts letters found after a digit, not cards, so the four counts add up to 8 for seven
    // cards.
    EXPECT_EQ(r.counts.codingErrors, 2); // the two letters of 1AB
    EXPECT_EQ(r.counts.notChanged, 1);   // eight letters and 3 digits
    EXPECT_EQ(r.counts.tooWide, 1);      // 12345
    // The three codes that could not be widened stay on their cards as they were, and they do not
    // stop the others from changing.
    EXPECT_EQ(cardCodes("stok"), "007,012,12345,1AB,AB012,ABC000,ABCDEFGH7");
    EXPECT_EQ(codes("stokhar", "skod") + ";" + codes("taksathar", "Stkod"), "AB012;007");
    EXPECT_EQ(widenSummaryText(r.counts),
              " 4 Adet Kod Değiştirildi.\n\n 1 Adet Kod Değiştirilemedi.\n\n 2 Adet Kodlama Hatası Bulundu.\n\n"
              " 1 Adet Kod Genişiliği İstenilenden Daha Büyük.");
}

TEST_F(CodeChange, WideningAccountsTakesOneKindAndRefusesACodeAnotherCardHolds)
{
    account("B7", "3");
    account("M7", "2");
    addRow(db(), "carihar", {{"ref", 1}, {"ckod", "B7"}});
    addRow(db(), "cekhar", {{"ref", 1}, {"ckod", "M7"}, {"ckod1", "B7"}});
    // Only kind 3 is widened, so B7 becomes B07 while M7, of kind 2, keeps its code. In the single
    // cekhar row, ckod must stay and ckod1 must change.
    const WidenResult banks = carikodgenislet(db(), 2, "3");
    ASSERT_EQ(banks.error, QString());
    EXPECT_EQ(banks.counts.changed, 1);
    EXPECT_EQ(cardCodes("cari"), "B07,M7");
    EXPECT_EQ(codes("carihar") + ";" + codes("cekhar") + ";" + codes("cekhar", "ckod1"), "B07;M7;B07");

    // 7 cannot become 007 while 007 is on a card: nothing is written.
    account("7");
    account("007");
    // Taken after the two new cards are added, so the comparison covers them as well.
    const QString before = test::dumpTables(db(), {"cari", "carihar", "cekhar"});
    // M7 is also of kind 2 and could become M007 without a clash, but the collision on 007 refuses
    // the whole run, so it too must remain unchanged.
    const WidenResult refused = carikodgenislet(db(), 3, "2");
    EXPECT_EQ(refused.error, "007 Kodu Başka Bir Kartta Kayıtlı. İşlem Yapılmadı.");
    EXPECT_EQ(test::dumpTables(db(), {"cari", "carihar", "cekhar"}), before);
    // A width of zero is refused with its own text, even though the 7 and 007 cards are still
    // present.
    EXPECT_EQ(carikodgenislet(db(), 0, "2").error, widenWidthRefusalText());
}
