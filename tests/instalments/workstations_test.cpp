// Instalment sales loaded in one program and changed in another since: a re-save or a cancel
// takes back from the account card what is stored, never what the window loaded.
#include "instalments/instalmentposting.h"
#include "instalments/instalmentsale.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "common/workstations.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QThread>

#include <cmath>
#include <cstdio>

using namespace melvork;
using namespace melvork::instalments;

namespace {

const char *const kSaleProgram = "sale-workstation";

// The sale `number` as the window holds it after Enter on its number (loaded, or new).
InstalmentSale saleOnScreen(Database &db, const QString &number)
{
    InstalmentSale s;
    s.Text1[salebox::Number] = number;
    satisgetir(db, s, number);
    return s;
}

// The boxes and one line of S1 typed over: a cash sale, or two instalments from 15.02.2025.
void typeSale(Database &db, InstalmentSale &s, const QString &customer, int quantity, double price, double down,
              bool instalments)
{
    s.Text1[salebox::Date] = QStringLiteral("15.01.2025");
    s.Text1[salebox::Customer] = customer;
    s.fadi = findCustomer(db, customer).value_or(CustomerCard{}).name;
    s.Text1[salebox::Description] = QStringLiteral("Açıklama");
    s.Text1[salebox::Count] = instalments ? QStringLiteral("2") : QString();
    s.Text1[salebox::FirstDue] = instalments ? QStringLiteral("15.02.2025") : QString();
    s.Text1[salebox::DownPayment] = down != 0 ? sayibicim(down) : QString();
    gridbosalt(s);
    SaleLine &line = s.flex[0];
    line[salecol::Code] = QStringLiteral("S1");
    line[salecol::Quantity] = QString::number(quantity);
    line[salecol::Price] = sayibicim(price);
    line[salecol::Amount] = lineTotalText(quantity, price);
    s.iskonto.clear();
    toplamhesapla(s);
}

// Saves or cancels the sale on screen, every question answered Yes; "done", or the last text shown.
QString postSale(Database &db, InstalmentSale &s, bool cancel)
{
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes);
    boxes.setDefaultAnswer(mbr::Yes);
    const PostingOutcome r = cancel ? satisiptal(db, s, boxes) : satiskaydet(db, s, boxes);
    return test::postingOutcome(r == PostingOutcome::Done, QStringLiteral("done"), boxes);
}

// Another program on the company folder args[0]: "resave <number> <customer> <price> <down>"
// or "cancel <number>" once; or "random <count> <seed>": `count` postings on the sales 700001
// to 700004 between customers A and B, each loaded and then saved new, saved again changed
// (cash or on instalments) or cancelled. Says what it did.
int saleWorkstation(const QStringList &args)
{
    g().messageTitle = QStringLiteral("M E L V O R K");
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    if (what == u"resave" || what == u"cancel") {
        InstalmentSale s = saleOnScreen(*db, args.value(2));
        if (what == u"resave")
            typeSale(*db, s, args.value(3), 1, args.value(4).toDouble(), args.value(5).toDouble(), false);
        std::printf("%s\n", qPrintable(postSale(*db, s, what == u"cancel")));
        return 0;
    }
    return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(), [&](QRandomGenerator &random) {
        InstalmentSale s = saleOnScreen(*db, QString::number(700001 + random.bounded(4)));
        QThread::usleep(100); // the user's time between Enter and F3 or F6
        if (!s.NewSale && random.bounded(3) == 0)
            return postSale(*db, s, true) == u"done" ? QStringLiteral("cancelled") : QString();
        const double price = (100 + random.bounded(50000)) / 100.0;
        const int quantity = 1 + random.bounded(5);
        typeSale(*db, s, random.bounded(2) ? QStringLiteral("A") : QStringLiteral("B"), quantity, price,
                 random.bounded(2) ? std::floor(price * 30) / 100 : 0.0, random.bounded(2) == 0);
        return postSale(*db, s, false) == u"done" ? QStringLiteral("saved") : QString();
    });
}

const bool saleProgramRegistered = test::registerChild(kSaleProgram, saleWorkstation, false);

class SaleWorkstations : public test::WorkstationsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(saleProgramRegistered);
        test::addCard(db(), "cari", "A", "Müşteri A", 0, 0);
        test::addCard(db(), "cari", "B", "Müşteri B", 0, 0);
        test::addCard(db(), "stok", "S1", "Vida", 0, 0);
        g().messageTitle = QStringLiteral("M E L V O R K");
    }
    // Sale 700001 of A for 100.00 with 10.00 down, saved, then loaded again into the window.
    InstalmentSale savedAndLoaded()
    {
        InstalmentSale s = saleOnScreen(db(), "700001");
        typeSale(db(), s, "A", 1, 100, 10, false);
        EXPECT_EQ(postSale(db(), s, false), "done");
        return saleOnScreen(db(), "700001");
    }
};

TEST_F(SaleWorkstations, ResavingASaleChangedElsewhereTakesBackWhatIsStored)
{
    InstalmentSale mine = savedAndLoaded();
    // The other program saves it again for 250.00 with 40.00 down, for B, between the load
    // and the re-save here.
    ASSERT_EQ(test::runOtherProgram(kSaleProgram, {folder(), "resave", "700001", "B", "250", "40"}), "done");
    typeSale(db(), mine, "A", 1, 120, 20, true);
    ASSERT_EQ(postSale(db(), mine, false), "done");
    EXPECT_DOUBLE_EQ(card("A", "brc"), 120.0);
    EXPECT_DOUBLE_EQ(card("A", "alc"), 20.0);
    EXPECT_DOUBLE_EQ(card("B", "brc"), 0.0);
    EXPECT_DOUBLE_EQ(card("B", "alc"), 0.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

TEST_F(SaleWorkstations, CancellingASaleChangedElsewhereTakesBackWhatIsStored)
{
    InstalmentSale mine = savedAndLoaded();
    ASSERT_EQ(test::runOtherProgram(kSaleProgram, {folder(), "resave", "700001", "A", "250", "0"}), "done");
    ASSERT_EQ(postSale(db(), mine, true), "done");
    EXPECT_DOUBLE_EQ(card("A", "brc"), 0.0);
    EXPECT_DOUBLE_EQ(card("A", "alc"), 0.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

TEST_F(SaleWorkstations, SalesSavedAndCancelledFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kSaleProgram, 1000, "sale postings"));
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

} // namespace
