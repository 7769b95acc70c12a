// Bordros loaded in one program and changed in another since: a re-save or a cancel takes back
// from the account card what is stored, never what the window loaded.
#include "cheques/chequein.h"
#include "cheques/chequeout.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "common/workstations.h"
#include "chequerows.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace melvork;
using namespace melvork::cheques;

namespace {

const char *const kBordroProgram = "bordro-workstation";

// A bordro on screen for `account`: one cheque per amount, the totals worked out.
BordroForm bordroOnScreen(const QString &number, const QString &account, const std::vector<double> &amounts)
{
    BordroForm f;
    f.number = number;
    f.date = QStringLiteral("01.03.2017");
    f.customer = account;
    f.customerName = QStringLiteral("Hesap ") + account;
    for (size_t r = 0; r < amounts.size(); ++r) {
        ChequeLine &l = f.grid[int(r)];
        l[ColD] = QStringLiteral("A");
        l[ColDrawer] = QStringLiteral("Asıl");
        l[ColBank] = QStringLiteral("Banka");
        l[ColNumber] = QStringLiteral("N%1").arg(r + 1);
        l[ColDue] = QStringLiteral("31.03.2017");
        l[ColAmount] = sayibicim(amounts[r]);
    }
    f.totals = bordroTotals(f.date, f.grid);
    return f;
}

// What Enter on the number found: a cheque-in bordro, or a cheque-out bordro to an account.
BordroLookup chequeInLookup(Database &db, const QString &number)
{
    return BordroLookup::of(number, loadChequeInBordro(db, number));
}

BordroLookup chequeOutLookup(Database &db, const QString &number)
{
    return BordroLookup::of(number, loadBordro(db, *chequeOutBordro(QStringLiteral("1")), number));
}

QString outcomeText(PostingOutcome r, const ScriptedMessages &boxes)
{
    return test::postingOutcome(r == PostingOutcome::Done, QStringLiteral("done"), boxes);
}

// Another program on the company folder args[0]: "resave <number> <customer> <amount>" or
// "cancel <number>" of a cheque-in bordro, "out-save <number> <account> <amount>" or
// "out-cancel <number>" of a cheque-out bordro to an account, once; or "random <count>
// <seed>": `count` postings on the cheque-in bordros 50001 to 50004 between customers C and D,
// each looked up and then saved new, saved again changed or cancelled. Says what it did.
int bordroWorkstation(const QStringList &args)
{
    g().messageTitle = QStringLiteral("M E L V O R K");
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    const QString number = args.value(2);
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes);
    if (what == u"resave" || what == u"cancel") {
        const BordroLookup lookup = chequeInLookup(*db, number);
        const PostingOutcome r =
            what == u"cancel"
                ? cancelChequeInBordro(*db, lookup, boxes)
                : saveChequeInBordro(*db, bordroOnScreen(number, args.value(3), {args.value(4).toDouble()}), lookup, boxes);
        std::printf("%s\n", qPrintable(outcomeText(r, boxes)));
        return 0;
    }
    if (what == u"out-save" || what == u"out-cancel") {
        const BordroLookup lookup = chequeOutLookup(*db, number);
        const QString mode = QStringLiteral("1");
        const PostingOutcome r =
            what == u"out-cancel"
                ? cancelChequeOutBordro(*db, mode, lookup, boxes)
                : saveChequeOutBordro(*db, mode, bordroOnScreen(number, args.value(3), {args.value(4).toDouble()}), lookup,
                                      boxes);
        std::printf("%s\n", qPrintable(outcomeText(r, boxes)));
        return 0;
    }
    return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(), [&](QRandomGenerator &random) {
        const QString n = QString::number(50001 + random.bounded(4));
        const BordroLookup lookup = chequeInLookup(*db, n);
        QThread::usleep(100); // the user's time between Enter and F3 or F6
        if (!lookup.isNew && random.bounded(3) == 0)
            return cancelChequeInBordro(*db, lookup, boxes) == PostingOutcome::Done ? QStringLiteral("cancelled") : QString();
        std::vector<double> amounts(size_t(1 + random.bounded(2)));
        for (double &a : amounts)
            a = (1 + random.bounded(100000)) / 100.0;
        const BordroForm f = bordroOnScreen(n, random.bounded(2) ? QStringLiteral("C") : QStringLiteral("D"), amounts);
        return saveChequeInBordro(*db, f, lookup, boxes) == PostingOutcome::Done ? QStringLiteral("saved") : QString();
    });
}

const bool bordroProgramRegistered = test::registerChild(kBordroProgram, bordroWorkstation, false);

class BordroWorkstations : public test::WorkstationsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bordroProgramRegistered);
        // Customers C and D, suppliers S and T.
        test::addAccounts(db(), {{"C", "2"}, {"D", "2"}, {"S", "1"}, {"T", "1"}});
        g().messageTitle = QStringLiteral("M E L V O R K");
    }

    ScriptedMessages boxes;
    MessageServiceGuard shown{&boxes};
};

TEST_F(BordroWorkstations, ResavingABordroChangedElsewhereTakesBackWhatIsStored)
{
    ASSERT_EQ(saveChequeInBordro(db(), bordroOnScreen("50001", "C", {100}), chequeInLookup(db(), "50001"), boxes),
              PostingOutcome::Done);
    const BordroLookup mine = chequeInLookup(db(), "50001");
    // The other program saves it again for D with 250.00 between the lookup and the save here.
    ASSERT_EQ(test::runOtherProgram(kBordroProgram, {folder(), "resave", "50001", "D", "250"}), "done");
    ASSERT_EQ(saveChequeInBordro(db(), bordroOnScreen("50001", "C", {120}), mine, boxes), PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("C"), -120.0);
    EXPECT_DOUBLE_EQ(card("D"), 0.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

TEST_F(BordroWorkstations, CancellingABordroChangedElsewhereTakesBackWhatIsStored)
{
    ASSERT_EQ(saveChequeInBordro(db(), bordroOnScreen("50001", "C", {100}), chequeInLookup(db(), "50001"), boxes),
              PostingOutcome::Done);
    BordroLookup mine = chequeInLookup(db(), "50001");
    ASSERT_EQ(test::runOtherProgram(kBordroProgram, {folder(), "resave", "50001", "D", "250"}), "done");
    ASSERT_EQ(cancelChequeInBordro(db(), mine, boxes), PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("C"), 0.0);
    EXPECT_DOUBLE_EQ(card("D"), 0.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Cancelled there as well as here: the second cancel finds nothing to take back and says so.
    ASSERT_EQ(saveChequeInBordro(db(), bordroOnScreen("50001", "C", {100}), chequeInLookup(db(), "50001"), boxes),
              PostingOutcome::Done);
    mine = chequeInLookup(db(), "50001");
    ASSERT_EQ(test::runOtherProgram(kBordroProgram, {folder(), "cancel", "50001"}), "done");
    const QString before = test::dump(db(), "cari") + test::dump(db(), "carihar") + test::dump(db(), "cekhar");
    EXPECT_EQ(cancelChequeInBordro(db(), mine, boxes), PostingOutcome::Refused);
    EXPECT_EQ(boxes.last().text, bordroGoneMessage("50001"));
    EXPECT_EQ(test::dump(db(), "cari") + test::dump(db(), "carihar") + test::dump(db(), "cekhar"), before);
    EXPECT_DOUBLE_EQ(card("C"), 0.0);
}

TEST_F(BordroWorkstations, CancellingAChequeOutBordroCancelledOrMadeAnewElsewhereIsRefused)
{
    ASSERT_EQ(saveChequeOutBordro(db(), "1", bordroOnScreen("60001", "S", {100}), chequeOutLookup(db(), "60001"), boxes),
              PostingOutcome::Done);
    const BordroLookup mine = chequeOutLookup(db(), "60001");
    ASSERT_EQ(test::runOtherProgram(kBordroProgram, {folder(), "out-cancel", "60001"}), "done");
    EXPECT_EQ(cancelChequeOutBordro(db(), "1", mine, boxes), PostingOutcome::Refused);
    EXPECT_EQ(boxes.last().text, bordroGoneMessage("60001"));
    EXPECT_DOUBLE_EQ(card("S"), 0.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Made anew there for T: the bordro on screen is not the stored one.
    ASSERT_EQ(test::runOtherProgram(kBordroProgram, {folder(), "out-save", "60001", "T", "250"}), "done");
    const QString before = test::dump(db(), "cari") + test::dump(db(), "carihar") + test::dump(db(), "cekhar");
    EXPECT_EQ(cancelChequeOutBordro(db(), "1", mine, boxes), PostingOutcome::Refused);
    EXPECT_EQ(boxes.last().text, chequeouttext::changedElsewhereRefusal("60001"));
    EXPECT_EQ(test::dump(db(), "cari") + test::dump(db(), "carihar") + test::dump(db(), "cekhar"), before);
    EXPECT_DOUBLE_EQ(card("T"), 250.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

TEST_F(BordroWorkstations, BordrosSavedAndCancelledFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kBordroProgram, 1000, "bordro postings"));
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

} // namespace
