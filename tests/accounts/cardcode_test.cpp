// The code proposal of the card windows, on the account file and on the stock file.
#include "accountsfixture.h"

#include "accounts/cardcode.h"

using namespace melvork;
using namespace melvork::test;

namespace {

// Checks two text builders used by the card windows: the proposal of the next card code and the
// spaced message texts. The proposal cases run as a table inside one test, so they share one
// temporary company; both card tables are emptied before each case and then filled with that
// case's codes. The proposal is computed from the stored codes and the typed text and compared
// with the expected code. The message test needs no database and compares whole strings.
class CodeProposalTest : public AccountsTest
{
protected:
    void fill(const QString &table, const QStringList &codes)
    {
        auto rs = company.table(table);
        for (const QString &c : codes) {
            rs->addNew();
            rs->setValue(QStringLiteral("kod"), c);
            rs->update();
        }
    }
};

// Both ends are included and the number is padded with zeros to `width`: range("A", 1, 41, 4)
// gives A0001 to A0041.
QStringList range(const QString &prefix, int from, int to, int width)
{
    QStringList codes;
    for (int i = from; i <= to; ++i)
        codes.append(prefix + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
    return codes;
}

} // namespace

TEST_F(CodeProposalTest, ContinuesTheHighestCodeOfThePrefix)
{
    // The expected codes pin down the counting. The highest code is the highest as text, so of A10
    // and A9 it is A9. The new number keeps the width of the old one and loses its carry: A99
    // gives A00, and A9 gives A0. Letters after the prefix count as zero, so AB gives A1, while
    // 12A counts as 12 and gives 013. With nothing typed, codes that start with a letter are
    // passed over: 009 beside ZZZ gives 010.
    const struct
    {
        const char *table;
        QStringList codes;
        const char *typed;
        QString expected;
    } cases[] = {
        {"cari", {}, "", QStringLiteral("0001")},
        {"cari", {}, "ab", QStringLiteral("AB0001")},
        {"cari", {}, "ABCDEFG", QString()}, // 11 characters: no proposal
        {"stok", {}, "ABCDEFG", QString()}, // the stock card too
        {"cari", {}, "ABCDEF", QStringLiteral("ABCDEF0001")},
        {"cari", range("A", 1, 41, 4) << QStringLiteral("B0001"), "A", QStringLiteral("A0042")},
        {"cari", range("A", 1, 41, 4) << QStringLiteral("B0001"), "a", QStringLiteral("A0042")},
        {"cari", range("A", 1, 41, 4), "A0042", QStringLiteral("A00420001")},
        {"cari", {QStringLiteral("A99"), QStringLiteral("B1")}, "A", QStringLiteral("A00")},
        {"cari", {QStringLiteral("A10"), QStringLiteral("A9")}, "A", QStringLiteral("A0")},
        {"cari", {QStringLiteral("A5"), QStringLiteral("AB")}, "A", QStringLiteral("A1")},
        {"cari", {QStringLiteral("B7"), QStringLiteral("B61")}, "B7", QStringLiteral("B70001")},
        {"cari", {QStringLiteral("009"), QStringLiteral("ZZZ")}, "", QStringLiteral("010")},
        {"cari", {QStringLiteral("12A"), QStringLiteral("ABC")}, "", QStringLiteral("013")},
        {"cari", {QStringLiteral("A1"), QStringLiteral("B7")}, "", QStringLiteral("0001")},
        {"cari", {QStringLiteral("A0007")}, "  a  ", QStringLiteral("A0008")},
        {"stok", {QStringLiteral("000000000000004"), QStringLiteral("X")}, "", QStringLiteral("000000000000005")},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        // Both tables are emptied, not just the one under test, so that no row of an earlier case
        // is left in the other.
        for (const QString &t : {QStringLiteral("cari"), QStringLiteral("stok")}) {
            auto rs = company.table(t);
            // Each deletion is followed by a move back to the first row, so the loop ends when the
            // table is empty.
            for (rs->moveFirst(); !rs->eof(); rs->moveFirst())
                rs->deleteRow();
        }
        fill(table, c.codes);
        EXPECT_EQ(proposeCardCode(*company.db, table, QString::fromUtf8(c.typed)), c.expected)
            << c.table << " typed \"" << c.typed << "\" over " << c.codes.join(QLatin1Char(' ')).toStdString();
    }
    // The last case put two codes into the stock file; a proposal that stored its code would make
    // it three.
    EXPECT_EQ(company.table(QStringLiteral("stok"))->recordCount(), 2) << "nothing is written";
}

// The account and personnel cards build their texts from one pattern; the texts stay letter for
// letter as the windows have always shown them (blanks included).
TEST(CardMessagesTest, SpacedTextsKeepEveryBlank)
{
    // The blanks are uneven: words stand three apart, but the delete question has two inside its
    // second-last letter pair and the refusal has four before "İ p t a l".
    const struct
    {
        const char *noun, *codeUsed, *codeEmpty, *deleteQuestion, *deleteRefusal;
    } cases[] = {
        {"M ü ş t e r i",
         "G i r i l e n   M ü ş t e r i   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.\n"
         "Y e n i   B i r   M ü ş t e r i   K o d u   G i r i n.",
         "M ü ş t e r i   K o d u   B o ş   G e ç i l e m e z.",
         "M ü ş t e r i   K a r t ı   S i l i n e c  e k.\nO n a y l ı y o r   m u s u n u z?",
         "M ü ş t e r i   K a r t ı    İ p t a l   E d i l e m e z.\nK a r t   İ ş l e m   G ö r m ü ş."},
        {"P e r s o n e l",
         "G i r i l e n   P e r s o n e l   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.\n"
         "Y e n i   B i r   P e r s o n e l   K o d u   G i r i n.",
         "P e r s o n e l   K o d u   B o ş   G e ç i l e m e z.",
         "P e r s o n e l   K a r t ı   S i l i n e c  e k.\nO n a y l ı y o r   m u s u n u z?",
         "P e r s o n e l   K a r t ı    İ p t a l   E d i l e m e z.\nK a r t   İ ş l e m   G ö r m ü ş."},
    };
    for (const auto &c : cases) {
        const CardMessages m = spacedCardMessages(QString::fromUtf8(c.noun));
        EXPECT_EQ(m.codeUsed, QString::fromUtf8(c.codeUsed)) << c.noun;
        EXPECT_EQ(m.codeEmpty, QString::fromUtf8(c.codeEmpty)) << c.noun;
        // This text has no noun in it, so both cards share the one literal.
        EXPECT_EQ(m.notSaved, QStringLiteral("K a r t   K a y d e d i l e m e d i.")) << c.noun;
        EXPECT_EQ(m.deleteQuestion, QString::fromUtf8(c.deleteQuestion)) << c.noun;
        EXPECT_EQ(m.deleteRefusal, QString::fromUtf8(c.deleteRefusal)) << c.noun;
    }
}
