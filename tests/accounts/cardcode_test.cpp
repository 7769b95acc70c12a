// The code proposal of the card windows, on the account file and on the stock file.
#include "accountsfixture.h"

#include "accounts/cardcode.h"

using namespace melvork;
using namespace melvork::test;

namespace {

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
        for (const QString &t : {QStringLiteral("cari"), QStringLiteral("stok")}) {
            auto rs = company.table(t);
            for (rs->moveFirst(); !rs->eof(); rs->moveFirst())
                rs->deleteRow();
        }
        fill(table, c.codes);
        EXPECT_EQ(proposeCardCode(*company.db, table, QString::fromUtf8(c.typed)), c.expected)
            << c.table << " typed \"" << c.typed << "\" over " << c.codes.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(company.table(QStringLiteral("stok"))->recordCount(), 2) << "nothing is written";
}
