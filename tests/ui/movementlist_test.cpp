// The movement list kit's own totals of a card's movements.
#include "common/tempcompany.h"
#include "core/genel.h"
#include "data/tables.h"
#include "ui/movementlist.h"

#include <gtest/gtest.h>

using namespace melvork;

// A list without balances of its own summed the card's movements as doubles: seventy movements
// of the largest amount, 69,999,999,999,999.30, came to ...999.34. They are summed on whole units.
TEST(MovementListTotals, SeventyLargestAmountsAddedAsDoublesCameTo34Cents)
{
    test::TempCompany company;
    {
        Transaction tx(*company.db);
        auto rs = company.db->openTable(tables::carihar);
        for (int i = 0; i < 70; ++i) {
            rs->addNew();
            rs->setValue(QStringLiteral("ckod"), QStringLiteral("C1"));
            rs->setValue(QStringLiteral("ref"), qint64(i + 1));
            rs->setValue(QStringLiteral("brc"), 999999999999.99);
            rs->setValue(QStringLiteral("alc"), i < 2 ? 999999999999.99 : 0.0);
            rs->update();
        }
        tx.commit();
    }
    const TotalTexts t = totalTexts(sumMovements(*company.db, QString(tables::carihar), QStringLiteral("ckod"), "c1"));
    EXPECT_EQ(t.debit.toStdString(), "69,999,999,999,999.30");
    EXPECT_EQ(t.credit.toStdString(), "1,999,999,999,999.98");
    EXPECT_EQ(t.debitBalance.toStdString(), "67,999,999,999,999.32");
}
