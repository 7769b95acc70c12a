// Bordros and cheques loaded in one program and changed in another since: the re-save, the
// cancel and the clearing posting of the older screen are refused and write nothing; what the
// other program saved stays. Unchanged, they go through.
#include "cheques/chequeclearing.h"
#include "cheques/chequein.h"
#include "cheques/chequeout.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/recordset.h"
#include "data/tables.h"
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
const QString kToAccount = QStringLiteral("1"), kToBank = QStringLiteral("2");

// A cheque-in bordro on screen for `account`: one cheque per amount (D001, D002 ...), the
// totals worked out.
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
        l[ColNumber] = QStringLiteral("D%1").arg(r + 1, 3, 10, QLatin1Char('0'));
        l[ColDue] = QStringLiteral("31.03.2017");
        l[ColAmount] = sayibicim(amounts[r]);
    }
    f.totals = bordroTotals(f.date, f.grid);
    return f;
}

// The portfolio cheque `ref` handed to a cheque-out bordro of `mode` as the picker does: its
// state the bordro's, its grid row with the `ref`. Empty when it is no longer in the portfolio.
ChequeLine handedOver(Database &db, const QString &mode, qint64 ref)
{
    Transaction tx(db);
    auto rs = test::chequeRow(db, ref);
    if (rs->noMatch() || rs->text("dur") != chequeStatusCode(ChequeStatus::InPortfolio))
        return {};
    ChequeLine l = chequeLine(rs->text("drm"), rs->text("asl"), rs->text("cir"), rs->text("bnk"), rs->text("cekn"),
                              rs->number("vad"), rs->number("tut"));
    l[ColRef] = QString::number(ref);
    rs->edit();
    rs->setValue("dur", chequeStatusCode(*chequeOutBordro(mode)->statusGiven));
    rs->update();
    tx.commit();
    return l;
}

// A cheque-out bordro on screen: `items` are "#<ref>" for a portfolio cheque handed over, or an
// own cheque "<number>:<amount>".
BordroForm chequeOutOnScreen(Database &db, const QString &mode, const QString &number, const QString &account,
                             const QStringList &items)
{
    BordroForm f = bordroOnScreen(number, account, {});
    for (int r = 0; r < items.size(); ++r) {
        const QString &item = items[r];
        if (item.startsWith(u'#')) {
            f.grid[r] = handedOver(db, mode, item.mid(1).toLongLong());
            continue;
        }
        ChequeLine &l = f.grid[r];
        l[ColD] = QStringLiteral("A");
        l[ColDrawer] = QStringLiteral("Yetkili");
        l[ColBank] = QStringLiteral("Vakıf");
        l[ColNumber] = item.section(u':', 0, 0);
        l[ColDue] = QStringLiteral("15.04.2017");
        l[ColAmount] = sayibicim(item.section(u':', 1).toDouble());
    }
    f.totals = bordroTotals(f.date, f.grid);
    return f;
}

// What Enter on the number found: a cheque-in bordro, or a cheque-out bordro of a mode.
BordroLookup chequeInLookup(Database &db, const QString &number)
{
    return BordroLookup::of(number, loadChequeInBordro(db, number));
}

BordroLookup chequeOutLookup(Database &db, const QString &mode, const QString &number)
{
    return BordroLookup::of(number, loadBordro(db, *chequeOutBordro(mode), number));
}

QString outcomeText(PostingOutcome r, const ScriptedMessages &boxes)
{
    return test::postingOutcome(r == PostingOutcome::Done, QStringLiteral("done"), boxes);
}

// The clearing window's F3 on the cheque of `number`, looked up just before: collection (mode
// 1) or bounced (2).
PostingOutcome clearCheque(Database &db, ClearingMode mode, const QString &number, MessageService &service)
{
    const ChequeLookup l = lookupClearingCheque(db, mode, number);
    if (!l.cheque || !l.accepted)
        return PostingOutcome::Refused;
    return postClearing(db, mode, *l.cheque, QStringLiteral("05.04.2017"), service);
}

// A random posting of one program: a cheque-in bordro (50001 to 50008, customers C and D)
// saved new, saved again changed or cancelled; a cheque-out bordro to S or T (60001 to 60003)
// made of portfolio cheques or cancelled; now and then a cheque bounced (which locks its
// bordros for good).
QString postOneAtRandom(Database &db, QRandomGenerator &random, ScriptedMessages &boxes)
{
    const int kind = int(random.bounded(100));
    if (kind < 1) {
        const QString number = QStringLiteral("D00%1").arg(1 + random.bounded(2));
        return clearCheque(db, ClearingMode::Bounced, number, boxes) == PostingOutcome::Done ? QStringLiteral("saved")
                                                                                               : QString();
    }
    if (kind < 25) {
        const QString n = QString::number(60001 + random.bounded(3));
        const BordroLookup lookup = chequeOutLookup(db, kToAccount, n);
        QThread::usleep(100); // the user's time between Enter and F3 or F6
        if (!lookup.isNew)
            return cancelChequeOutBordro(db, kToAccount, lookup, boxes) == PostingOutcome::Done
                       ? QStringLiteral("cancelled")
                       : QString();
        QStringList items;
        auto portfolio = db.openQuery(Query(tables::cekhar).where(F("dur") == chequeStatusCode(ChequeStatus::InPortfolio)));
        for (portfolio->moveFirst(); !portfolio->eof() && items.size() < 2; portfolio->moveNext())
            if (random.bounded(2))
                items << QStringLiteral("#") + portfolio->value("ref").toString();
        if (items.isEmpty())
            items << QStringLiteral("B%1:%2").arg(random.bounded(1000)).arg(1 + random.bounded(1000));
        const BordroForm f =
            chequeOutOnScreen(db, kToAccount, n, random.bounded(2) ? QStringLiteral("S") : QStringLiteral("T"), items);
        if (saveChequeOutBordro(db, kToAccount, f, lookup, boxes) == PostingOutcome::Done)
            return QStringLiteral("saved");
        std::vector<qint64> picked;
        for (const ChequeLine &l : f.grid)
            if (l.filled() && !l[ColRef].isEmpty())
                picked.push_back(l[ColRef].toLongLong());
        returnToPortfolio(db, kToAccount, picked); // as the window's Esc does
        return QString();
    }
    const QString n = QString::number(50001 + random.bounded(8));
    const BordroLookup lookup = chequeInLookup(db, n);
    QThread::usleep(100);
    if (!lookup.isNew && random.bounded(3) == 0)
        return cancelChequeInBordro(db, lookup, boxes) == PostingOutcome::Done ? QStringLiteral("cancelled") : QString();
    std::vector<double> amounts(size_t(1 + random.bounded(2)));
    for (double &a : amounts)
        a = (1 + random.bounded(100000)) / 100.0;
    const BordroForm f = bordroOnScreen(n, random.bounded(2) ? QStringLiteral("C") : QStringLiteral("D"), amounts);
    return saveChequeInBordro(db, f, lookup, boxes) == PostingOutcome::Done ? QStringLiteral("saved") : QString();
}

// Another program on the company folder args[0], once:
//   "resave <number> <customer> <amount>..."  a cheque-in bordro looked up and saved with
//                                              these cheques;
//   "cancel <number>"                          a cheque-in bordro looked up and cancelled;
//   "out-save <mode> <number> <account> <item>..."  a new cheque-out bordro (items as
//                                              chequeOutOnScreen takes them);
//   "out-cancel <mode> <number>"               a cheque-out bordro looked up and cancelled;
//   "clear <1|2> <cheque number>"              a cheque looked up and collected or bounced;
// or "random <count> <seed>": `count` postings of postOneAtRandom. Says what it did.
int bordroWorkstation(const QStringList &args)
{
    g().messageTitle = QStringLiteral("M E L V O R K");
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes);
    PostingOutcome r = PostingOutcome::Incomplete;
    if (what == u"resave") {
        std::vector<double> amounts;
        for (const QString &a : args.mid(4))
            amounts.push_back(a.toDouble());
        r = saveChequeInBordro(*db, bordroOnScreen(args.value(2), args.value(3), amounts), chequeInLookup(*db, args.value(2)),
                               boxes);
    } else if (what == u"cancel") {
        r = cancelChequeInBordro(*db, chequeInLookup(*db, args.value(2)), boxes);
    } else if (what == u"out-save") {
        const QString mode = args.value(2), number = args.value(3);
        const BordroLookup lookup = chequeOutLookup(*db, mode, number);
        r = saveChequeOutBordro(*db, mode, chequeOutOnScreen(*db, mode, number, args.value(4), args.mid(5)), lookup, boxes);
    } else if (what == u"out-cancel") {
        r = cancelChequeOutBordro(*db, args.value(2), chequeOutLookup(*db, args.value(2), args.value(3)), boxes);
    } else if (what == u"clear") {
        r = clearCheque(*db, ClearingMode(args.value(2).toInt()), args.value(3), boxes);
    } else {
        return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(),
                                  [&](QRandomGenerator &random) { return postOneAtRandom(*db, random, boxes); });
    }
    std::printf("%s\n", qPrintable(outcomeText(r, boxes)));
    return 0;
}

const bool bordroProgramRegistered = test::registerChild(kBordroProgram, bordroWorkstation, false);

class BordroWorkstations : public test::WorkstationsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bordroProgramRegistered);
        // Customers C and D, suppliers S and T, the bank BANKA.
        test::addAccounts(db(), {{"C", "2"}, {"D", "2"}, {"S", "1"}, {"T", "1"}, {"BANKA", "3"}});
        g().messageTitle = QStringLiteral("M E L V O R K");
    }
    // The other program, once; what it said.
    QString other(const QStringList &args) { return test::runOtherProgram(kBordroProgram, QStringList{folder()} + args); }
    // Everything a posting of these kinds writes, to compare before and after a refusal.
    QString books() { return test::dumpTables(db(), {"cari", "carihar", "cekhar", "cekbor", "cekcik", "cekban"}); }
    PostingOutcome saveIn(const QString &number, const QString &account, const std::vector<double> &amounts)
    {
        return saveChequeInBordro(db(), bordroOnScreen(number, account, amounts), chequeInLookup(db(), number), boxes);
    }
    PostingOutcome saveOut(const QString &mode, const QString &number, const QString &account, const QStringList &items)
    {
        const BordroLookup lookup = chequeOutLookup(db(), mode, number);
        return saveChequeOutBordro(db(), mode, chequeOutOnScreen(db(), mode, number, account, items), lookup, boxes);
    }
    // A portfolio cheque of C (cheque-in bordro 50001); its `ref` as a cheque-out item "#ref".
    QString portfolioCheque(const char *number, double amount)
    {
        return QStringLiteral("#%1").arg(test::addCheque(db(), {number, "P", amount}));
    }
    QString chequeField(const QString &number, const char *field)
    {
        auto rs = db().openTable(QStringLiteral("cekhar"));
        rs->setIndex(QStringLiteral("cekn"));
        rs->seek(QStringLiteral("="), number);
        return rs->noMatch() ? QStringLiteral("(none)") : rs->value(field).toString();
    }
    // The posting refused with exactly the message `text`, one box, writing nothing.
    void expectRefused(const std::function<PostingOutcome()> &post, const QString &text)
    {
        const QString before = books();
        boxes.clear();
        EXPECT_EQ(post(), PostingOutcome::Refused);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, text);
        EXPECT_EQ(books(), before);
    }
    qint64 movementsOfType(const char *tip)
    {
        return db().openQuery(Query(QStringLiteral("carihar")).where(F("tip") == tip))->recordCount();
    }

    ScriptedMessages boxes;
    MessageServiceGuard shown{&boxes};
};

TEST_F(BordroWorkstations, ResavingAChequeInBordroChangedElsewhereIsRefused)
{
    ASSERT_EQ(saveIn("50001", "C", {1000, 2000}), PostingOutcome::Done);
    const BordroLookup mine = chequeInLookup(db(), "50001");
    // The other program changes cheque D002 to 2,500.00 between the lookup here and F3.
    ASSERT_EQ(other({"resave", "50001", "C", "1000", "2500"}), "done");
    expectRefused([&] { return saveChequeInBordro(db(), bordroOnScreen("50001", "C", {1000, 2000}), mine, boxes); },
                  "50001 Numaralı Çek Bordrosu Başka Bir Kayıtta Değiştirilmiş.\n\nBordro Kaydedilmedi; Bordroyu Yeniden Getiriniz.");
    EXPECT_EQ(chequeField("D002", "tut"), "2500");
    EXPECT_DOUBLE_EQ(card("C", "alc"), 3500.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Looked up again, the bordro is saved over the other program's change.
    ASSERT_EQ(saveIn("50001", "C", {1000, 2000}), PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("C", "alc"), 3000.0);
}

TEST_F(BordroWorkstations, CancellingAChequeInBordroChangedOrDeletedElsewhereIsRefused)
{
    ASSERT_EQ(saveIn("50001", "C", {100}), PostingOutcome::Done);
    BordroLookup mine = chequeInLookup(db(), "50001");
    ASSERT_EQ(other({"resave", "50001", "D", "250"}), "done");
    expectRefused([&] { return cancelChequeInBordro(db(), mine, boxes); },
                  "50001 Numaralı Çek Bordrosu Başka Bir Kayıtta Değiştirilmiş.\n\nBordro İptal Edilmedi; Bordroyu Yeniden Getiriniz.");
    EXPECT_DOUBLE_EQ(card("C"), 0.0);
    EXPECT_DOUBLE_EQ(card("D"), -250.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");

    // Cancelled there: the cancel here finds nothing to take back and says so.
    mine = chequeInLookup(db(), "50001");
    ASSERT_EQ(other({"cancel", "50001"}), "done");
    expectRefused([&] { return cancelChequeInBordro(db(), mine, boxes); }, bordroGoneMessage("50001"));
    EXPECT_DOUBLE_EQ(card("D"), 0.0);
}

TEST_F(BordroWorkstations, CancellingAChequeOutBordroCancelledOrMadeAnewElsewhereIsRefused)
{
    // Each case: a bordro to S of one portfolio cheque of 100.00, loaded here; what the other
    // program does then; the refusal of the cancel here.
    struct Case
    {
        const char *what;
        std::function<QStringList(const QString &number)> elsewhere; // the other program's runs
        QString (*message)(const QString &number);
    };
    const Case cases[] = {
        {"cancelled", [](const QString &n) { return QStringList{"out-cancel 1 " + n}; }, bordroGoneMessage},
        {"made anew with another cheque of the same total",
         [this](const QString &n) {
             return QStringList{"out-cancel 1 " + n, "out-save 1 " + n + " S " + portfolioCheque("Y1", 100)};
         },
         bordroChangedCancelMessage},
        {"made anew with an own cheque of the same total",
         [](const QString &n) { return QStringList{"out-cancel 1 " + n, "out-save 1 " + n + " S B9:100"}; },
         bordroChangedCancelMessage},
        {"made anew for another account",
         [](const QString &n) { return QStringList{"out-cancel 1 " + n, "out-save 1 " + n + " T B9:250"}; },
         bordroChangedCancelMessage},
    };
    int number = 60001;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString n = QString::number(number++);
        ASSERT_EQ(saveOut(kToAccount, n, "S", {portfolioCheque("X1", 100)}), PostingOutcome::Done);
        const BordroLookup mine = chequeOutLookup(db(), kToAccount, n);
        for (const QString &run : c.elsewhere(n))
            ASSERT_EQ(other(run.split(u' ')), "done") << qPrintable(run);
        expectRefused([&] { return cancelChequeOutBordro(db(), kToAccount, mine, boxes); }, c.message(n));
        EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    }
    // What the other program made stands: S carries the two bordros of 100.00, T the one of 250.00.
    EXPECT_DOUBLE_EQ(card("S", "brc"), 200.0);
    EXPECT_DOUBLE_EQ(card("T", "brc"), 250.0);
}

TEST_F(BordroWorkstations, SavingAChequeOutBordroOverAChangeElsewhereIsRefused)
{
    // A loaded bordro is never saved again, also after the other program made it anew.
    ASSERT_EQ(saveOut(kToBank, "80001", "BANKA", {portfolioCheque("X1", 100)}), PostingOutcome::Done);
    const BordroLookup mine = chequeOutLookup(db(), kToBank, "80001");
    ASSERT_EQ(other({"out-cancel", "2", "80001"}), "done");
    ASSERT_EQ(other({"out-save", "2", "80001", "BANKA", "B9:100"}), "done");
    expectRefused([&] { return saveChequeOutBordro(db(), kToBank, bordroOnScreen("80001", "BANKA", {100}), mine, boxes); },
                  chequeouttext::changeRefusal());

    // A new bordro whose handed-over cheque the other program bounced meanwhile.
    const QString cheque = portfolioCheque("X2", 300);
    const BordroLookup asNew = chequeOutLookup(db(), kToAccount, "60001");
    const BordroForm onScreen = chequeOutOnScreen(db(), kToAccount, "60001", "S", {cheque});
    ASSERT_EQ(other({"clear", "2", "X2"}), "done");
    expectRefused([&] { return saveChequeOutBordro(db(), kToAccount, onScreen, asNew, boxes); },
                  "1. Satırdaki X2 Numaralı Çek Başka Bir İşlem Görmüş.\n\nBordro Kaydedilmedi.");
    EXPECT_EQ(chequeField("X2", "dur"), "K");
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

TEST_F(BordroWorkstations, ClearingAChequeChangedElsewhereSinceItsLookupIsRefused)
{
    // Each case: the cheque looked up here for `mode`; what the other program does to it; what
    // the cheque holds then, which the refusal leaves as it is.
    struct Case
    {
        const char *what;
        ClearingMode mode;
        const char *number;
        QStringList setUp;     // the other program, before the lookup here
        QStringList elsewhere; // the other program, between the lookup and F3 here
        const char *dur;
        const char *bno1;
    };
    const Case cases[] = {
        {"at the bank, moved to another bordro of the same bank", ClearingMode::Collection, "Z1",
         {"out-save 2 80001 BANKA #Z1"}, {"out-cancel 2 80001", "out-save 2 80002 BANKA #Z1"}, "B", "80002"},
        {"at the bank, collected", ClearingMode::Bounced, "Z2", {"out-save 2 80003 BANKA #Z2"}, {"clear 1 Z2"}, "T",
         "80003"},
        {"endorsed, bounced", ClearingMode::Bounced, "Z3", {"out-save 1 60001 S #Z3"}, {"clear 2 Z3"}, "K", "60001"},
        {"in the portfolio, endorsed", ClearingMode::Bounced, "Z4", {}, {"out-save 1 60002 T #Z4"}, "C", "60002"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString ref = portfolioCheque(c.number, 700).mid(1);
        const auto run = [&](const QStringList &runs) {
            for (QString r : runs)
                ASSERT_EQ(other(r.replace(QStringLiteral("#") + c.number, QStringLiteral("#") + ref).split(u' ')), "done")
                    << qPrintable(r);
        };
        run(c.setUp);
        const ChequeLookup l = lookupClearingCheque(db(), c.mode, c.number);
        ASSERT_TRUE(l.accepted);
        run(c.elsewhere);
        expectRefused([&] { return postClearing(db(), c.mode, *l.cheque, "05.04.2017", boxes); },
                      QString::fromUtf8(c.number) + " Numaralı Çek Başka Bir İşlem Görmüş veya Silinmiş.\n\nÇeki Yeniden Arayınız.");
        EXPECT_EQ(chequeField(c.number, "dur"), c.dur);
        EXPECT_EQ(chequeField(c.number, "bno1"), c.bno1);
        EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    }
    EXPECT_EQ(movementsOfType("CT"), 1); // Z2, by the other program
    EXPECT_EQ(movementsOfType("KC"), 2); // Z3 charged back to C and taken off S
}

TEST_F(BordroWorkstations, WhatNobodyElseChangedIsSavedCancelledAndPostedAsLoaded)
{
    // A cheque-in bordro looked up and saved changed, looked up again after its own save (the
    // window empties itself) and saved once more, then cancelled.
    ASSERT_EQ(saveIn("50001", "C", {1000, 2000}), PostingOutcome::Done);
    ASSERT_EQ(saveIn("50001", "C", {1000, 2500}), PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("C", "alc"), 3500.0);
    ASSERT_EQ(saveIn("50001", "D", {400}), PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("C", "alc"), 0.0);
    EXPECT_DOUBLE_EQ(card("D", "alc"), 400.0);
    EXPECT_EQ(cancelChequeInBordro(db(), chequeInLookup(db(), "50001"), boxes), PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("D", "alc"), 0.0);

    // A cheque-out bordro to an account and one to a bank, cancelled as loaded.
    ASSERT_EQ(saveOut(kToAccount, "60001", "S", {portfolioCheque("X1", 100), "B1:50"}), PostingOutcome::Done);
    ASSERT_EQ(saveOut(kToBank, "80001", "BANKA", {portfolioCheque("X2", 200)}), PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("S", "brc"), 150.0);
    EXPECT_EQ(cancelChequeOutBordro(db(), kToAccount, chequeOutLookup(db(), kToAccount, "60001"), boxes),
              PostingOutcome::Done);
    EXPECT_DOUBLE_EQ(card("S", "brc"), 0.0);
    EXPECT_EQ(chequeField("X1", "dur"), "P");
    EXPECT_EQ(chequeField("B1", "dur"), "(none)");

    // The bank's cheque collected as looked up.
    EXPECT_EQ(clearCheque(db(), ClearingMode::Collection, "X2", boxes), PostingOutcome::Done);
    EXPECT_EQ(chequeField("X2", "dur"), "T");
    EXPECT_DOUBLE_EQ(card("BANKA", "brc"), 200.0);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

TEST_F(BordroWorkstations, BordrosAndChequesPostedFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kBordroProgram, 1000, "bordro and cheque postings"));
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    // No cheque is left handed over without a bordro.
    auto stray = db().openQuery(Query(QStringLiteral("cekhar")).where(F("bno1") == QString() && F("dur") == "C"));
    EXPECT_EQ(stray->recordCount(), 0);
}

} // namespace
