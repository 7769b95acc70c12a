// Two customers' cheques of one number (banks number their cheque books each on their own):
// every window that takes a cheque, driven by keys, posts the cheque the user chose and leaves
// the other alone; a typed number that stands on both is never settled by taking the first; the
// movement deleted again puts back its own cheque. C3's "777001" of 200.00 is received first (the
// first of the number in the index), C1's "777001" of 100.00 after it.
#include "accounts/accountsfixture.h"

#include "account_movements/accountmovements.h"
#include "cash/cashposting.h"
#include "cash/kasagir.h"
#include "cash/monitoring.h"
#include "cheques/cekbak.h"
#include "cheques/cekcik.h"
#include "cheques/cekdur.h"
#include "cheques/chequechoice.h"
#include "cheques/chequeclearing.h"
#include "cheques/chequein.h"
#include "cheques/chequeout.h"
#include "cheques/chequerows.h"
#include "common/postingrows.h"
#include "core/genel.h"
#include "core/movementrow.h"
#include "data/dates.h"
#include "data/tables.h"
#include "ui/cursormodel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

using namespace melvork;
using namespace melvork::cheques;
using namespace melvork::test;

namespace {

const QString kNumber = QStringLiteral("777001");

// How the cheque is taken: the bounced-cheque and clearing window, the cash entry's cheque
// panel of the cash or the bank book, or the cheque-out bordro to an account.
enum class Way { Bounced, Collected, Cashed, CashedAtBank, Endorsed };

// Where a cheque stands before: "P" in the portfolio, "C" endorsed to supplier C2, "B" given to
// the bank BNK, "K" bounced from the portfolio, "T" collected (through clearing for a cheque at
// the bank, else cashed into the box).
struct Case
{
    const char *name;
    Way way;
    const char *c1Was; // C1's cheque
    const char *c3Was; // C3's cheque
    bool typed;     // the number typed (else picked in the full list with F9)
    int listed;     // typed: the cheques the window lists for the user to choose; 0: settled at once
    bool fromTarget; // a bounced cheque's movement deleted from the supplier's list (else the giver's)
    // After the posting: the balances of C1, C2, C3, the bank account BNK and the box's money in.
    double c1, c2, c3, bnk, box;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

const Case kCases[] = {
    {"BouncedTypedEndorsedToASupplier", Way::Bounced, "C", "P", true, 2, true, 0, 0, -200, 0, 0},
    {"BouncedPickedEndorsedToASupplier", Way::Bounced, "C", "P", false, 0, false, 0, 0, -200, 0, 0},
    {"BouncedTypedWhileTheOthersHasBouncedBefore", Way::Bounced, "C", "K", true, 0, false, 0, 0, 0, 0, 0},
    {"BouncedFromThePortfolioPicked", Way::Bounced, "P", "P", false, 0, false, 0, 0, -200, 0, 0},
    {"CollectedAtTheBankTypedBothThere", Way::Collected, "B", "B", true, 2, false, -100, 0, -200, 100, 0},
    {"CollectedAtTheBankTypedWhileTheOthersWasCollected", Way::Collected, "B", "T", true, 0, false, -100, 0, -200,
     300, 0},
    {"CashedPicked", Way::Cashed, "P", "P", false, 0, false, -100, 0, -200, 0, 100},
    {"CashedTyped", Way::Cashed, "P", "P", true, 2, false, -100, 0, -200, 0, 100},
    {"CashedTypedWhileTheOthersWasCashed", Way::Cashed, "P", "T", true, 0, false, -100, 0, -200, 0, 300},
    {"CashedInTheBankBookPicked", Way::CashedAtBank, "P", "P", false, 0, false, -100, 0, -200, 0, 100},
    {"CashedInTheBankBookTyped", Way::CashedAtBank, "P", "P", true, 2, false, -100, 0, -200, 0, 100},
    {"EndorsedPickedToASupplier", Way::Endorsed, "P", "P", false, 0, false, -100, 100, -200, 0, 0},
};

const QStringList kTables = {QStringLiteral("cekhar"), QStringLiteral("cekbor"), QStringLiteral("cekcik"),
                             QStringLiteral("cekban"), QStringLiteral("cari"),   QStringLiteral("carihar"),
                             QStringLiteral("kasa"),   QStringLiteral("kasahar"), QStringLiteral("banka"),
                             QStringLiteral("bankahar")};

// The company: customers C1 and C3, supplier C2, the bank account BNK (an account of kind
// "3"), the cash box K1 and the bank B1; the two cheques received on cheque-in bordros.
class ChequesOfOneNumber : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        test::addAccounts(*company.db, {{"C1", "2"}, {"C2", "1"}, {"C3", "2"}, {"BNK", "3"}});
        addBox("kasa", "K1");
        addBox("banka", "B1");
        c3 = receive("C3", "50001", "200.00");
        c1 = receive("C1", "50002", "100.00");
        msgs.clear();
    }
    void addBox(const char *table, const char *code)
    {
        auto rs = company.table(QString::fromLatin1(table));
        rs->addNew();
        rs->setValue("kod", code);
        rs->setValue("adi", QStringLiteral("Merkez"));
        rs->setValue("gir", 0.0);
        rs->setValue("cik", 0.0);
        rs->update();
    }
    Database &db() { return *company.db; }

    // A cheque "777001" received from `customer` on a new cheque-in bordro; its `ref`.
    qint64 receive(const char *customer, const char *bordro, const char *amount)
    {
        BordroForm f;
        f.number = QString::fromLatin1(bordro);
        f.date = QStringLiteral("01.03.2015");
        f.customer = QString::fromLatin1(customer);
        f.customerName = QStringLiteral("Hesap ") + f.customer;
        ChequeLine l;
        l[ColD] = QStringLiteral("A");
        l[ColDrawer] = QStringLiteral("Asıl Borçlu ") + f.customer;
        l[ColBank] = QStringLiteral("Vakıf");
        l[ColNumber] = kNumber;
        l[ColDue] = QStringLiteral("30.06.2015");
        l[ColAmount] = QString::fromLatin1(amount);
        f.grid[0] = l;
        f.totals = bordroTotals(f.date, f.grid);
        EXPECT_EQ(saveChequeInBordro(db(), f, BordroLookup::of(f.number, std::nullopt), msgs), PostingOutcome::Done)
            << (msgs.count() ? msgs.last().text.toStdString() : std::string());
        auto rs = company.table("cekhar");
        rs->setIndex("ref");
        rs->moveLast();
        return rs->value("ref").toInt();
    }
    QString state(qint64 ref) { return chequeByRef(db(), ref)->text("dur"); }
    QString chequeDump(qint64 ref)
    {
        auto rs = chequeByRef(db(), ref);
        QString out;
        for (int f = 0; f < rs->fieldCount(); ++f)
            out += rs->value(f).toString() + u'|';
        return out;
    }
    double balance(const char *account) { return card(QString::fromLatin1(account))->number("bak"); }
    double boxIn(const char *table, const char *code)
    {
        auto rs = company.table(QString::fromLatin1(table));
        rs->setIndex("kod");
        rs->seek("=", code);
        return rs->number("gir");
    }

    // The cheque passed on as a cheque-out bordro of `mode` passes it ("1" to C2, "2" to BNK).
    void passOn(qint64 ref, const char *mode, const char *bordro)
    {
        const bool toBank = QByteArray(mode) == "2";
        auto rs = chequeByRef(db(), ref);
        rs->edit();
        rs->setValue("dur", toBank ? "B" : "C"); // the picker's hand-over
        rs->update();
        rs = chequeByRef(db(), ref);
        ChequeLine l = chequeLine(rs->text("drm"), rs->text("asl"), rs->text("cir"), rs->text("bnk"),
                                  rs->text("cekn"), rs->number("vad"), rs->number("tut"));
        l[ColRef] = QString::number(ref);
        BordroForm f;
        f.number = QString::fromLatin1(bordro);
        f.date = QStringLiteral("05.03.2015");
        f.customer = toBank ? QStringLiteral("BNK") : QStringLiteral("C2");
        f.customerName = QStringLiteral("Hesap ") + f.customer;
        f.grid[0] = l;
        f.totals = bordroTotals(f.date, f.grid);
        ASSERT_EQ(saveChequeOutBordro(db(), QString::fromLatin1(mode), f, BordroLookup::of(f.number, std::nullopt), msgs),
                  PostingOutcome::Done);
    }
    // The cheque `ref` brought to the state `dur` by the program's own postings; "T" through
    // clearing for the cases of the clearing window, else cashed into the box.
    void bring(qint64 ref, const char *dur, const char *bordro, Way way)
    {
        const QString s = QString::fromLatin1(dur);
        msgs.setDefaultAnswer(mbr::Yes);
        if (s == u"C") {
            passOn(ref, "1", bordro);
        } else if (s == u"B") {
            passOn(ref, "2", bordro);
        } else if (s == u"K") {
            const ChequeLookup l = lookupClearingCheque(db(), ClearingMode::Bounced, kNumber, ref);
            ASSERT_TRUE(l.accepted);
            ASSERT_EQ(postClearing(db(), ClearingMode::Bounced, *l.cheque, "10.03.2015", msgs), PostingOutcome::Done);
        } else if (s == u"T" && way == Way::Collected) {
            passOn(ref, "2", bordro);
            const ChequeLookup l = lookupClearingCheque(db(), ClearingMode::Collection, kNumber, ref);
            ASSERT_TRUE(l.accepted);
            ASSERT_EQ(postClearing(db(), ClearingMode::Collection, *l.cheque, "10.03.2015", msgs), PostingOutcome::Done);
        } else if (s == u"T") {
            const cash::EntryHeader h{cash::bookOf(1), QStringLiteral("K1"), QString(), QStringLiteral("10.03.2015"),
                                      cash::kIncome};
            const cash::ChequeEntry e{kNumber, QStringLiteral("1"), QStringLiteral("Tahsilat"), QStringLiteral("200.00"),
                                      QStringLiteral("C3"), ref};
            ASSERT_TRUE(cash::postChequeEntry(db(), h, e, msgs).done());
        }
        msgs.setDefaultAnswer(0);
    }

    template <class W>
    W *active()
    {
        W *w = openWindow<W>();
        EXPECT_TRUE(w);
        if (w)
            activate(w);
        return w;
    }
    // The picker open on top: the rows it lists.
    std::vector<qint64> listedRefs(Cekbak *p)
    {
        std::vector<qint64> refs;
        for (int r = 0; r < p->model()->rowCount(); ++r)
            refs.push_back(p->model()->value(r, "ref").toInt());
        return refs;
    }
    // In the open picker, the row of the cheque `ref` (C1's by default) made current.
    void standOnC1(Cekbak *p) { standOn(p, c1); }
    static void standOn(Cekbak *p, qint64 ref)
    {
        for (int r = 0; r < p->model()->rowCount(); ++r)
            if (p->model()->value(r, "ref").toInt() == ref)
                p->selectRow(r);
    }
    // The number given to the window's number box as the case says: typed, or picked by F9.
    // A typed number standing on several cheques the window takes is told and listed; C1's is
    // chosen in that list. Ends with Enter in the number box (the look-up).
    void chooseC1(const Case &c, QLineEdit *numberBox)
    {
        ASSERT_EQ(focus(), numberBox);
        if (c.typed) {
            type(kNumber);
            key(Qt::Key_Return);
            if (c.listed == 0) {
                EXPECT_EQ(msgs.count(), 0) << "a number that stands on one cheque the window takes is taken";
                return;
            }
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, severalChequesMessage());
            EXPECT_EQ(msgs.last().style, 16);
            Cekbak *p = active<Cekbak>();
            ASSERT_TRUE(p);
            EXPECT_FALSE(numberBox->window()->isEnabled()) << "the window waits for the choice";
            std::vector<qint64> refs = listedRefs(p);
            std::sort(refs.begin(), refs.end());
            EXPECT_EQ(refs, (std::vector<qint64>{c3, c1})) << "the list holds the cheques of the number alone";
            standOnC1(p);
            key(Qt::Key_Return);
            msgs.clear();
        } else {
            key(Qt::Key_F9);
            Cekbak *p = active<Cekbak>();
            ASSERT_TRUE(p);
            standOnC1(p);
            key(Qt::Key_Return);
        }
        ASSERT_EQ(focus(), numberBox);
        EXPECT_EQ(numberBox->text(), kNumber);
        key(Qt::Key_Return);
    }

    // The cash entry window of the cash book (box K1) or the bank book (B1), its header filled by
    // keys for income on 15.03.2015 and its cheque panel open; nullptr when it did not open.
    cash::Kasagir *openChequePanel(bool bank)
    {
        g().formMode = bank ? 2 : 1;
        cash::openCashEntry();
        auto *w = active<cash::Kasagir>();
        if (!w)
            return nullptr;
        w->text1(0)->setFocus();
        w->text1(0)->setText(bank ? "B1" : "K1");
        key(Qt::Key_Return);
        w->text1(2)->setText("15.03.2015");
        key(Qt::Key_Return);
        w->tip()->setCurrentText(cash::kIncome);
        key(Qt::Key_Return);
        w->tur()->setCurrentText(QStringLiteral("Çek"));
        key(Qt::Key_Return);
        EXPECT_EQ(w->openPanel(), cash::Panel::Cheque);
        return w->openPanel() == cash::Panel::Cheque ? w : nullptr;
    }

    // The cheque taken through its window by keys.
    void take(const Case &c)
    {
        switch (c.way) {
        case Way::Bounced:
        case Way::Collected: {
            openChequeClearing(c.way == Way::Bounced ? 2 : 1);
            Cekdur *w = active<Cekdur>();
            ASSERT_TRUE(w);
            chooseC1(c, w->cek1(0));
            ASSERT_TRUE(w->fullForm()) << "C1's cheque shown";
            EXPECT_EQ(w->cek1(8)->text(), "100");
            EXPECT_EQ(w->cek1(9)->text(), "C1");
            msgs.answer(mbr::Yes);
            key(Qt::Key_F3);
            EXPECT_FALSE(w->fullForm());
            w->close();
            break;
        }
        case Way::Cashed:
        case Way::CashedAtBank: {
            cash::Kasagir *w = openChequePanel(c.way == Way::CashedAtBank);
            ASSERT_TRUE(w);
            chooseC1(c, w->cek1(0));
            EXPECT_EQ(w->cek1(3)->text(), "100.00") << "C1's cheque shown";
            EXPECT_EQ(w->cek1(9)->text(), "C1");
            ASSERT_EQ(focus(), w->cek1(1));
            type("55");
            key(Qt::Key_F3);
            EXPECT_EQ(w->openPanel(), cash::Panel::None);
            w->close();
            break;
        }
        case Way::Endorsed: {
            openChequeOut(QStringLiteral("1"));
            auto *w = active<Cekcik>();
            ASSERT_TRUE(w);
            w->text1(0)->setText("60009");
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            type("C2");
            key(Qt::Key_Return);
            key(Qt::Key_F9);
            Cekbak *p = active<Cekbak>();
            ASSERT_TRUE(p);
            standOnC1(p);
            key(Qt::Key_Plus, Qt::KeypadModifier);
            key(Qt::Key_Return);
            EXPECT_EQ(w->rows()[0][ColRef], QString::number(c1));
            EXPECT_EQ(w->rows()[0][ColAmount], "100.00");
            msgs.answer(mbr::No); // no print
            key(Qt::Key_F3);
            w->close();
            break;
        }
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The newest account movement of a type on an account.
    qint64 lastMovement(const char *tip, const char *account)
    {
        auto rs = db().openQuery(Query("carihar").where(F("tip") == tip && F("ckod") == account).orderBy("ref"));
        rs->moveLast();
        return rs->eof() ? 0 : rs->value("ref").toInt();
    }
    // The movement the posting wrote, deleted as its list deletes it.
    void deleteAgain(const Case &c)
    {
        switch (c.way) {
        case Way::Bounced: {
            const qint64 ref = lastMovement("KC", c.fromTarget ? "C2" : "C1");
            ASSERT_TRUE(ref);
            EXPECT_TRUE(cekharsil(db(), ref, readMovementRow(db(), tables::carihar, ref), msgs));
            break;
        }
        case Way::Collected: {
            const qint64 ref = lastMovement("CT", "BNK");
            ASSERT_TRUE(ref);
            EXPECT_TRUE(harsil(db(), ref, readMovementRow(db(), tables::carihar, ref), msgs));
            break;
        }
        case Way::Cashed:
        case Way::CashedAtBank: {
            const CashBookInfo &book = *cash::bookOf(c.way == Way::Cashed ? 1 : 2);
            auto rs = db().openQuery(Query(book.movementTable.toString()).orderBy("ref"));
            rs->moveLast();
            const qint64 ref = rs->value("ref").toInt();
            EXPECT_EQ(cash::hareketsil(db(), book, ref, readMovementRow(db(), book.movementTable.toString(), ref), msgs),
                      cash::DeleteOutcome::Deleted);
            break;
        }
        case Way::Endorsed: {
            const auto loaded = loadBordro(db(), *chequeOutBordro("1"), "60009");
            ASSERT_TRUE(loaded);
            EXPECT_EQ(cancelChequeOutBordro(db(), "1", BordroLookup::of("60009", loaded), msgs), PostingOutcome::Done);
            break;
        }
        }
    }

    qint64 c1 = 0, c3 = 0;
};

class TakingOneOfTwoChequesOfANumber : public ChequesOfOneNumber, public ::testing::WithParamInterface<Case>
{
};

TEST_P(TakingOneOfTwoChequesOfANumber, TheOtherCustomersChequeIsNeitherPostedNorPutBack)
{
    const Case &c = GetParam();
    bring(c1, c.c1Was, "70001", c.way);
    bring(c3, c.c3Was, "70002", c.way);
    msgs.clear();
    const QString c1Before = state(c1);
    const QString c3Before = chequeDump(c3);
    const QString before = dumpTables(db(), kTables);

    take(c);
    EXPECT_EQ(state(c1), c.way == Way::Bounced     ? "K"
                         : c.way == Way::Endorsed  ? "C"
                                                   : "T")
        << "C1's cheque posted";
    EXPECT_EQ(chequeDump(c3), c3Before) << "C3's cheque untouched";
    EXPECT_DOUBLE_EQ(balance("C1"), c.c1);
    EXPECT_DOUBLE_EQ(balance("C2"), c.c2);
    EXPECT_DOUBLE_EQ(balance("C3"), c.c3);
    EXPECT_DOUBLE_EQ(balance("BNK"), c.bnk);
    EXPECT_DOUBLE_EQ(boxIn(c.way == Way::CashedAtBank ? "banka" : "kasa", c.way == Way::CashedAtBank ? "B1" : "K1"),
                     c.box);

    msgs.clear();
    deleteAgain(c);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(state(c1), c1Before) << "C1's cheque put back";
    EXPECT_EQ(chequeDump(c3), c3Before) << "C3's cheque untouched";
    EXPECT_EQ(dumpTables(db(), kTables), before) << "everything as before the posting";
}

INSTANTIATE_TEST_SUITE_P(ChequesOfOneNumber, TakingOneOfTwoChequesOfANumber, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// A second cheque "777001" of C1 (another bank's cheque book), of the same 100.00.
class TwinChequesOfOneCustomer : public ChequesOfOneNumber
{
protected:
    void SetUp() override
    {
        ChequesOfOneNumber::SetUp();
        twin = receive("C1", "50003", "100.00");
        msgs.clear();
    }
    void cash(qint64 ref, const char *date)
    {
        const cash::EntryHeader h{cash::bookOf(1), QStringLiteral("K1"), QString(), QString::fromLatin1(date),
                                  cash::kIncome};
        const cash::ChequeEntry e{kNumber, QStringLiteral("1"), QStringLiteral("Tahsilat"), QStringLiteral("100.00"),
                                  QStringLiteral("C1"), ref};
        ASSERT_TRUE(cash::postChequeEntry(db(), h, e, msgs).done());
    }
    qint64 lastCashMovement()
    {
        auto rs = db().openQuery(Query("kasahar").orderBy("ref"));
        rs->moveLast();
        return rs->value("ref").toInt();
    }
    cash::DeleteOutcome deleteCash(qint64 ref)
    {
        return cash::hareketsil(db(), *cash::bookOf(1), ref, readMovementRow(db(), tables::kasahar, ref), msgs);
    }
    qint64 twin = 0;
};

TEST_F(TwinChequesOfOneCustomer, ADeletionThatCannotTellItsChequeApartRefusesAndWritesNothing)
{
    // Cashed on one day: nothing tells the two apart.
    {
        Transaction attempt(db());
        cash(c1, "10.03.2015");
        cash(twin, "10.03.2015");
        const QString before = dumpTables(db(), kTables);
        msgs.clear();
        EXPECT_EQ(deleteCash(lastCashMovement()), cash::DeleteOutcome::ChequeNotToldApart);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, chequesNotToldApartMessage(kNumber));
        EXPECT_EQ(dumpTables(db(), kTables), before);
        attempt.rollback();
    }
    // Cashed on two days: the movement's day tells its cheque.
    {
        Transaction attempt(db());
        cash(c1, "10.03.2015");
        cash(twin, "11.03.2015");
        msgs.clear();
        EXPECT_EQ(deleteCash(lastCashMovement()), cash::DeleteOutcome::Deleted);
        EXPECT_EQ(state(twin), "P");
        EXPECT_EQ(state(c1), "T");
        attempt.rollback();
    }
    // Collected at one bank, and bounced from the portfolio: refused likewise.
    bring(c1, "T", "70001", Way::Collected);
    bring(twin, "T", "70002", Way::Collected);
    QString before = dumpTables(db(), kTables);
    msgs.clear();
    const qint64 collection = lastMovement("CT", "BNK");
    EXPECT_FALSE(harsil(db(), collection, readMovementRow(db(), tables::carihar, collection), msgs));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, chequesNotToldApartMessage(kNumber));
    EXPECT_EQ(dumpTables(db(), kTables), before);

    const qint64 third = receive("C1", "50004", "100.00");
    const qint64 fourth = receive("C1", "50005", "100.00");
    bring(third, "K", "", Way::Bounced);
    bring(fourth, "K", "", Way::Bounced);
    before = dumpTables(db(), kTables);
    msgs.clear();
    const qint64 bounced = lastMovement("KC", "C1");
    EXPECT_FALSE(cekharsil(db(), bounced, readMovementRow(db(), tables::carihar, bounced), msgs));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, chequesNotToldApartMessage(kNumber));
    EXPECT_EQ(dumpTables(db(), kTables), before);
}

TEST_F(ChequesOfOneNumber, ABouncedChequesDeletionTakesItsOwnRowsNotThoseOfAnotherChequeOfTheNumber)
{
    // C3's and C1's cheques of one number and one amount, both endorsed to C2, both bounced:
    // C2 holds two rows of one description and amount.
    const qint64 c3Same = receive("C3", "50003", "100.00");
    bring(c3Same, "C", "70001", Way::Bounced);
    bring(c1, "C", "70002", Way::Bounced);
    bring(c3Same, "K", "", Way::Bounced);
    const qint64 c3Rows = lastMovement("KC", "C2");
    bring(c1, "K", "", Way::Bounced);
    const qint64 c1Target = lastMovement("KC", "C2");
    ASSERT_NE(c3Rows, c1Target);
    msgs.clear();

    // Deleted from C2's list: C1's cheque back to C2, C3's bounced cheque and its rows stay.
    EXPECT_TRUE(cekharsil(db(), c1Target, readMovementRow(db(), tables::carihar, c1Target), msgs));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(state(c1), "C");
    EXPECT_EQ(state(c3Same), "K");
    EXPECT_EQ(lastMovement("KC", "C2"), c3Rows);
    EXPECT_EQ(lastMovement("KC", "C1"), 0);
    EXPECT_NE(lastMovement("KC", "C3"), 0);
    EXPECT_DOUBLE_EQ(balance("C1"), -100);
    EXPECT_DOUBLE_EQ(balance("C2"), 100);
    EXPECT_DOUBLE_EQ(balance("C3"), -200) << "its cheque of 200.00 received, its 100.00 bounced";
}

TEST_F(ChequesOfOneNumber, AChequePickedAndTakenElsewhereMeanwhileIsRefusedNotSwappedForAnotherOfItsNumber)
{
    // The bounced-cheque window: C1's cheque picked, then bounced at another workstation.
    openChequeClearing(2);
    Cekdur *w = active<Cekdur>();
    ASSERT_TRUE(w);
    key(Qt::Key_F9);
    Cekbak *p = active<Cekbak>();
    ASSERT_TRUE(p);
    standOnC1(p);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->cek1(0));
    bring(c1, "K", "", Way::Bounced);
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("B u   Ç e k e   <KARŞILIKSIZ>  K a y d ı   Y a p ı l m ı ş."));
    EXPECT_FALSE(w->fullForm()) << "C3's cheque is not shown in its place";
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The cash entry's cheque panel: C3's cheque picked, then cashed elsewhere.
    cash::Kasagir *k = openChequePanel(false);
    ASSERT_TRUE(k);
    key(Qt::Key_F9);
    p = active<Cekbak>();
    ASSERT_TRUE(p);
    standOn(p, c3);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), k->cek1(0));
    const cash::EntryHeader h{cash::bookOf(1), QStringLiteral("K1"), QString(), QStringLiteral("12.03.2015"),
                              cash::kIncome};
    ASSERT_TRUE(cash::postChequeEntry(db(), h, {kNumber, "1", "x", "200.00", "C3", c3}, msgs).done());
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, cash::chequeNotInPortfolioMessage());
    EXPECT_TRUE(k->cek1(3)->text().isEmpty());
    EXPECT_EQ(state(c1), "K");
}

TEST_F(ChequesOfOneNumber, AnotherChequePickedOverTheOneShownIsNotPostedUnderTheShownOnesData)
{
    cash::Kasagir *w = openChequePanel(false);
    ASSERT_TRUE(w);
    const Case pickC1{"", Way::Cashed, "P", "P", false, 0, false, 0, 0, 0, 0, 0};
    chooseC1(pickC1, w->cek1(0));
    ASSERT_EQ(w->cek1(3)->text(), "100.00");
    // F9 from the number box again, C3's cheque of the same number picked: C1's leaves the screen.
    w->cek1(0)->setFocus();
    key(Qt::Key_F9);
    Cekbak *p = active<Cekbak>();
    ASSERT_TRUE(p);
    standOn(p, c3);
    key(Qt::Key_Return);
    EXPECT_TRUE(w->cek1(3)->text().isEmpty());
    EXPECT_FALSE(w->cek1(0)->isReadOnly());
    w->cek1(1)->setFocus();
    type("9");
    key(Qt::Key_F3);
    EXPECT_EQ(company.table("kasahar")->recordCount(), 0) << "nothing posted without a look-up";
    w->cek1(0)->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(w->cek1(3)->text(), "200.00");
    EXPECT_EQ(w->cek1(9)->text(), "C3");
}

} // namespace
