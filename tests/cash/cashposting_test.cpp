#include "cash/cashposting.h"

#include "cash/boxcard.h"
#include "cash/monitoring.h"
#include "cheques/bordro.h"
#include "common/badfigures.h"
#include "common/desktopnumbers.h"
#include "common/postingrows.h"
#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "data/dates.h"
#include "data/query.h"
#include "data/recordset.h"
#include "rollbackfixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace melvork;
using namespace melvork::cash;

namespace {

// One company for the suite: a cash box "01" locked on 31.12.2014, a bank "B1", an account
// "C1" and a portfolio cheque "A100" of 2,500. Every test runs inside a transaction that is
// rolled back, so each starts from these rows.
class CashPosting : public test::CashRollbackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        auto kasa = company->table("kasa");
        kasa->addNew();
        kasa->setValue("kod", "01");
        kasa->setValue("adi", QStringLiteral("Merkez Kasa"));
        kasa->setValue("kil", dateSerial(QDate(2014, 12, 31)));
        kasa->setValue("gir", 0.0);
        kasa->setValue("cik", 0.0);
        kasa->update();
        auto banka = company->table("banka");
        banka->addNew();
        banka->setValue("kod", "B1");
        banka->setValue("adi", QStringLiteral("Ziraat Bankası Merkez Şubesi"));
        banka->setValue("gir", 0.0);
        banka->setValue("cik", 0.0);
        banka->update();
        addAccountAndCheque({{"asl", QStringLiteral("Asıl")}, {"vad", dateSerial(QDate(2015, 3, 1))}});
    }
    static EntryHeader header(int book, const char *side, const char *date = "15.01.2015")
    {
        return {bookOf(book), book == 1 ? QStringLiteral("01") : QStringLiteral("B1"), QStringLiteral("P1"),
                QString::fromLatin1(date), QString::fromUtf8(side)};
    }
    static std::shared_ptr<Recordset> last(const char *table)
    {
        auto rs = company->table(QString::fromLatin1(table));
        rs->setIndex("ref");
        rs->moveLast();
        return rs;
    }
    static qint64 chequeRow()
    {
        return findCheque(db(), "A100").cheque->ref;
    }
    static void setChequeStatus(const QString &dur)
    {
        auto rs = cheques::chequeByRef(db(), chequeRow());
        rs->edit();
        rs->setValue("dur", dur);
        rs->update();
    }
};

TEST_F(CashPosting, AccountEntriesOnBothBooks)
{
    struct Case
    {
        int book;
        const char *side;
        const char *movements, *code, *tip, *eno;
        double debit, credit;
    } cases[] = {
        {1, "Gelir", "kasahar", "kkod", "TH", "K100000", 0, 150},
        {1, "Gider", "kasahar", "kkod", "TD", "K100000", 150, 0},
        {2, "Gelir", "bankahar", "bkod", "TH", "B100000", 0, 150},
        {2, "Gider", "bankahar", "bkod", "TD", "B100000", 150, 0},
    };
    for (const Case &c : cases) {
        Transaction inner(db());
        const PostingResult r =
            postAccountEntry(db(), header(c.book, c.side), {" c1 ", "100000", "Tahsilat", "150", "", {}}, boxes);
        ASSERT_TRUE(r.done()) << c.movements << c.side;
        EXPECT_EQ(r.amountText, "150.00");
        EXPECT_EQ(r.ref, 1) << "the first row of an empty file";
        const char *box = c.book == 1 ? "kasa" : "banka";
        const char *boxCode = c.book == 1 ? "01" : "B1";
        EXPECT_DOUBLE_EQ(field(box, boxCode, c.debit ? "cik" : "gir"), 150);
        auto m = last(c.movements);
        EXPECT_EQ(m->text(QString::fromLatin1(c.code)), QString::fromLatin1(boxCode));
        EXPECT_EQ(m->text("ckod"), "C1");
        EXPECT_EQ(m->text("tip"), c.tip);
        EXPECT_EQ(m->text("eno"), "100000");
        EXPECT_DOUBLE_EQ(m->number("tut"), 150);
        EXPECT_DOUBLE_EQ(m->number("kdvO") + m->number("mat") + m->number("kdvT"), 0);
        EXPECT_EQ(m->text("PrjK"), "P1");
        auto a = last("carihar");
        EXPECT_EQ(a->value("ref").toInt(), 1);
        EXPECT_EQ(a->value("href").toInt(), 1);
        EXPECT_EQ(a->text("eno"), c.eno);
        EXPECT_EQ(a->text("tip"), c.tip);
        EXPECT_DOUBLE_EQ(a->number("brc"), c.debit);
        EXPECT_DOUBLE_EQ(a->number("alc"), c.credit);
        EXPECT_DOUBLE_EQ(a->number("bak"), c.debit - c.credit) << "the running balance is recomputed";
        EXPECT_DOUBLE_EQ(field("cari", "C1", "bak"), 1000 + c.debit - c.credit);
        inner.rollback();
    }
    EXPECT_EQ(boxes.count(), 0) << "the posting itself asks nothing";
}

// An account entry for a code whose card was deleted after its look-up (another window or
// workstation), or typed past it, was told "Cari Hesap Kartı Güncellenemiyor" and then written:
// the box's total, its movement and an account movement of no card. It is refused naming the
// code, on both books and sides, every table as it was.
TEST_F(CashPosting, AnEntryForAnAccountDeletedAfterItsLookUpWasWrittenWithoutItsCard)
{
    test::addCard(db(), "cari", "C9", QStringLiteral("Silinecek"), 0, 0);
    const auto found = findAccount(db(), "C9");
    ASSERT_TRUE(found) << "looked up while it is there";
    auto card = company->table("cari");
    card->setIndex("kod");
    card->seek("=", "C9");
    card->deleteRow();
    const QString before = test::dumpCompany(db());
    for (int book : {1, 2})
        for (const char *side : {"Gelir", "Gider"})
            for (const char *code : {"C9", " c9 ", "YOK"}) {
                const std::string name = std::to_string(book) + side + code;
                boxes.clear();
                const PostingResult r = postAccountEntry(db(), header(book, side), {code, "7", "", "12.50", "", {}}, boxes);
                EXPECT_EQ(r.outcome, PostingOutcome::Refused) << name;
                ASSERT_EQ(boxes.count(), 1) << name << ": one word, no other before it";
                EXPECT_EQ(boxes.last().text, QStringLiteral("Cari Hesap Kartı Güncellenemiyor\n\nCari Kodu: \"%1\"\n\nK a y ı t   Y a p ı l a m a z.")
                                                 .arg(cardKey(QString::fromLatin1(code))))
                    << name;
                EXPECT_EQ(boxes.last().style, 16) << name;
                EXPECT_EQ(test::dumpCompany(db()), before) << name;
            }
}

TEST_F(CashPosting, CashingAPortfolioCheque)
{
    const auto found = findCheque(db(), " A100 ").cheque;
    ASSERT_TRUE(found);
    ChequeEntry e{"A100", "55", QStringLiteral("A100 Nolu Çek Tahsilatı"), "2,500.00", found->account, found->ref};
    const PostingResult r = postChequeEntry(db(), header(1, "Gelir"), e, boxes);
    ASSERT_TRUE(r.done());
    EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 2500);
    auto m = last("kasahar");
    EXPECT_EQ(m->text("tip"), "CT");
    EXPECT_DOUBLE_EQ(m->number("tut"), 2500);
    EXPECT_EQ(m->text("cekn"), "A100");
    EXPECT_EQ(m->text("ckod"), "C1");
    auto c = cheques::chequeByRef(db(), found->ref);
    EXPECT_EQ(c->text("dur"), "T");
    EXPECT_EQ(dateFromSerial(c->number("tar1")), QDate(2015, 1, 15));
    EXPECT_EQ(rows("carihar"), 0);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "bak"), 1000);
}

TEST_F(CashPosting, InvoiceSplitFollowsTheStoredAmountAndRate)
{
    struct Case
    {
        const char *side, *amount, *rate;
        const char *tip;
        int kdvO;
        double base, vat;
    } cases[] = {
        {"Gelir", "118", "18", "FT", 18, 100.00, 18.00},
        {"Gider", "100", "18", "FO", 18, 84.75, 15.25},
        {"Gelir", "100", "", "FT", 0, 100, 0},
    };
    for (const Case &c : cases) {
        Transaction inner(db());
        const PostingResult r = postInvoiceEntry(db(), header(1, c.side), {"F1", "", c.amount, c.rate}, boxes);
        ASSERT_TRUE(r.done());
        auto m = last("kasahar");
        EXPECT_EQ(m->text("tip"), c.tip);
        EXPECT_EQ(m->value("kdvO").toInt(), c.kdvO);
        EXPECT_DOUBLE_EQ(m->number("mat"), c.base) << c.amount;
        EXPECT_DOUBLE_EQ(m->number("kdvT"), c.vat) << c.amount;
        EXPECT_EQ(m->text("ckod"), "");
        inner.rollback();
    }
    // The split shown for 118 but the amount changed to 100 before F3: the row holds the split
    // of 100.
    ASSERT_TRUE(postInvoiceEntry(db(), header(1, "Gelir"), {"F1", "", "100", "18"}, boxes).done());
    EXPECT_DOUBLE_EQ(last("kasahar")->number("mat"), 84.75);
    EXPECT_DOUBLE_EQ(vatSplit(118, 18).base, 100);
    EXPECT_DOUBLE_EQ(vatSplit(118, 18).vat, 18);
    // 2.01 with 20 % in it is 1.675 before the VAT, whose double quotient lies below the half.
    EXPECT_EQ(vatSplit(2.01, 20).base, 1.68);
    EXPECT_EQ(vatSplit(2.01, 20).vat, 0.33);
}

// The split of 97,359.76 at 18 % showed 82,508.27 and 14,851.49, while `yuvarla`'s sums stored
// 14851.48999999999: base and VAT are stored as the very cents the boxes show.
TEST_F(CashPosting, AnInvoiceEntryStoresItsBaseAndVatAsTheCentsShown)
{
    struct Case
    {
        const char *amount;
        double base, vat;
    } cases[] = {{"97,359.76", 82508.27, 14851.49}, {"97,359.79", 82508.30, 14851.49}, {"118", 100, 18}};
    for (const Case &c : cases) {
        Transaction inner(db());
        ASSERT_TRUE(postInvoiceEntry(db(), header(1, "Gelir"), {"F1", "", c.amount, "18"}, boxes).done()) << c.amount;
        auto m = last("kasahar");
        EXPECT_EQ(m->number("mat"), c.base) << c.amount;
        EXPECT_EQ(m->number("kdvT"), c.vat) << c.amount;
        EXPECT_EQ(vatSplit(readAmount(c.amount), 18).vat, c.vat) << c.amount;
        inner.rollback();
    }
}

// On a Turkish desktop a cash invoice of 118.00 at 18 % stored base 0.00 and VAT 0.00 and the
// monitoring showed every balance as 0: the shown amounts were read back through the C library,
// which takes "," as the decimal mark there.
TEST_F(CashPosting, OnATurkishDesktopACashInvoiceStoresItsBaseAndVatAndABalanceShows)
{
    test::DesktopNumbers desktop("tr_TR.UTF-8");
    ASSERT_TRUE(desktop.decimalCommaInForce()) << desktop.missing();
    ASSERT_TRUE(postInvoiceEntry(db(), header(1, "Gelir"), {"F1", "", "118.00", "18"}, boxes).done());
    auto m = last("kasahar");
    EXPECT_EQ(m->number("mat"), 100);
    EXPECT_EQ(m->number("kdvT"), 18);
    EXPECT_EQ(dayBalance(150, 40).in, "110.00");
    EXPECT_EQ(cardBalance(*bookOf(2), 100, 1350.5, false).box, "-1,250.50");
}

// "48.750,00" typed the Turkish way reached the posting as "00" and posted 0.00 without a word;
// a text that does not read as one amount is refused with the amount box's refusal, and 0.00 as
// an empty amount is, in every panel that takes an amount. Amounts typed the program's way post
// what they say.
TEST_F(CashPosting, AGarbledOrZeroAmountIsRefusedNotPostedAsAnotherAmount)
{
    const QString accountIncomplete = QStringLiteral(" B i l g i   K u t u l a r ı n ı    E k s i k s i z   D o l d u r u n u z ");
    const QString otherIncomplete = QStringLiteral(" B i l g i   K u t u l a r ı n ı   E k s i k s i z   D o l d u r u n u z ");
    enum class Says { Posts, Unreadable, Incomplete };
    struct Case
    {
        const char *amount;
        Says says;
        double posted;
    } cases[] = {
        {"48.750,00", Says::Unreadable, 0}, {"48.750.00", Says::Unreadable, 0}, {"1.2.", Says::Unreadable, 0},
        {".", Says::Unreadable, 0},         {"12a", Says::Unreadable, 0},       {"", Says::Incomplete, 0},
        {"  ", Says::Incomplete, 0},        {"0", Says::Incomplete, 0},         {"0.00", Says::Incomplete, 0},
        {"0.004", Says::Incomplete, 0},     {"48,750.00", Says::Posts, 48750},  {"48750", Says::Posts, 48750},
        {"48750.5", Says::Posts, 48750.5},
        // A third decimal is refused as the money box refuses it, never posted rounded.
        {"1,234.567", Says::Unreadable, 0}, {"10.005", Says::Unreadable, 0}, {"1.500", Says::Unreadable, 0},
        // Past the largest amount: refused as typed, never posted as what its cents wrap to.
        {"184467440737096000", Says::Unreadable, 0}, {"1,000,000,000,000.00", Says::Unreadable, 0},
        {"999999999999.995", Says::Unreadable, 0},   {"1234567890.12", Says::Posts, 1234567890.12},
        {"999,999,999,999.99", Says::Posts, 999999999999.99},
    };
    enum class Panel { Account, Invoice, Other };
    for (Panel panel : {Panel::Account, Panel::Invoice, Panel::Other}) {
        for (const Case &c : cases) {
            const QString amount = QString::fromLatin1(c.amount);
            const std::string name = std::to_string(int(panel)) + " '" + c.amount + "'";
            Transaction inner(db());
            boxes.clear();
            const PostingResult r =
                panel == Panel::Account ? postAccountEntry(db(), header(1, "Gelir"), {"C1", "1", "", amount, "", {}}, boxes)
                : panel == Panel::Invoice ? postInvoiceEntry(db(), header(1, "Gelir"), {"F1", "", amount, "18"}, boxes)
                                          : postOtherEntry(db(), header(1, "Gelir"), {"D1", "", amount}, boxes);
            if (c.says == Says::Posts) {
                ASSERT_TRUE(r.done()) << name;
                EXPECT_EQ(last("kasahar")->number("tut"), c.posted) << name;
                EXPECT_EQ(field("kasa", "01", "gir"), c.posted) << name;
                EXPECT_EQ(boxes.count(), 0) << name;
            } else {
                EXPECT_EQ(r.outcome, c.says == Says::Incomplete ? PostingOutcome::Incomplete : PostingOutcome::Refused)
                    << name;
                ASSERT_EQ(boxes.count(), 1) << name;
                EXPECT_EQ(boxes.last().text, c.says == Says::Unreadable ? amountUnreadableMessage(amount)
                                             : panel == Panel::Account ? accountIncomplete
                                                                       : otherIncomplete)
                    << name;
                EXPECT_EQ(boxes.last().style, 16) << name;
                EXPECT_EQ(rows("kasahar") + rows("carihar"), 0) << name;
                EXPECT_EQ(field("kasa", "01", "gir"), 0) << name;
            }
            inner.rollback();
        }
    }
}

TEST_F(CashPosting, OtherEntryInTheBankBook)
{
    ASSERT_TRUE(postOtherEntry(db(), header(2, "Gelir"), {"", "", "40"}, boxes).done());
    auto m = last("bankahar");
    EXPECT_EQ(m->text("bkod"), "B1");
    EXPECT_EQ(m->text("tip"), "DT");
    EXPECT_DOUBLE_EQ(m->number("tut"), 40);
    EXPECT_DOUBLE_EQ(field("banka", "B1", "gir"), 40);
    ASSERT_TRUE(postOtherEntry(db(), header(2, "Gider"), {"", "", "15"}, boxes).done());
    EXPECT_EQ(last("bankahar")->text("tip"), "DO");
    EXPECT_EQ(last("bankahar")->value("ref").toInt(), 2);
    EXPECT_DOUBLE_EQ(field("banka", "B1", "cik"), 15);
}

TEST_F(CashPosting, LockDateRefusesItsDayAndAcceptsTheNext)
{
    const PostingResult locked = postOtherEntry(db(), header(1, "Gelir", "31.12.2014"), {"", "", "40"}, boxes);
    EXPECT_EQ(locked.outcome, PostingOutcome::Refused);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("31.12.2014  T a r i h i n d e   K a s a   K i l i t l e n m i ş "));
    EXPECT_EQ(rows("kasahar"), 0);
    EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 0);
    EXPECT_TRUE(postOtherEntry(db(), header(1, "Gelir", "01.01.2015"), {"", "", "40"}, boxes).done());
}

TEST_F(CashPosting, AMissingBoxIsANoticeUnderTheProgramsName)
{
    struct Case
    {
        int book;
        bool accountKind;
        const char *message;
    } cases[] = {
        {1, true, " K a s a   Y o k (Kritik Hata)"},
        {2, true, " B a n k a   Y o k (Kritik Hata)"},
        {1, false, "Kasa Kaydı Güncellenemiyor! KRİTİK HATA"},
        {2, false, "Banka Kaydı Güncellenemiyor! KRİTİK HATA"},
    };
    for (const Case &c : cases) {
        EntryHeader noBox = header(c.book, "Gelir");
        noBox.box = "09";
        boxes.clear();
        const PostingResult r = c.accountKind ? postAccountEntry(db(), noBox, {"C1", "1", "", "5", "", {}}, boxes)
                                              : postOtherEntry(db(), noBox, {"", "", "5"}, boxes);
        EXPECT_FALSE(r.done()) << c.message;
        ASSERT_EQ(boxes.count(), 1) << c.message;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.last().style, 0) << c.message;
        EXPECT_EQ(boxes.last().title, "Melvork") << c.message;
    }
    EXPECT_EQ(rows("kasahar") + rows("bankahar") + rows("carihar"), 0);
}

TEST_F(CashPosting, RefusalsWriteNothing)
{
    const auto found = findCheque(db(), "A100").cheque;
    EntryHeader noBox = header(1, "Gelir");
    noBox.box = "09";
    struct Case
    {
        const char *name;
        std::function<PostingResult()> post;
        QString message;
    } cases[] = {
        {"missing box, account", [&] { return postAccountEntry(db(), noBox, {"C1", "1", "", "5", "", {}}, boxes); },
         " K a s a   Y o k (Kritik Hata)"},
        {"missing box, other", [&] { return postOtherEntry(db(), noBox, {"", "", "5"}, boxes); },
         "Kasa Kaydı Güncellenemiyor! KRİTİK HATA"},
        {"account code empty", [&] { return postAccountEntry(db(), header(1, "Gelir"), {" ", "1", "", "5", "", {}}, boxes); },
         " B i l g i   K u t u l a r ı n ı    E k s i k s i z   D o l d u r u n u z "},
        {"cheque number empty",
         [&] { return postChequeEntry(db(), header(1, "Gelir"), {"A100", "", "x", "2,500.00", "C1", found->ref}, boxes); },
         " B i l g i    K u t u l a r ı n ı    E k s i k s i z   D o l d u r u n u z "},
        {"receipt number too long",
         [&] { return postAccountEntry(db(), header(1, "Gelir"), {"C1", "1234567890", "", "5", "", {}}, boxes); },
         "Evrak No en fazla 9 karakter olabilir."},
    };
    for (const Case &c : cases) {
        boxes.clear();
        EXPECT_FALSE(c.post().done()) << c.name;
        ASSERT_EQ(boxes.count(), 1) << c.name;
        EXPECT_EQ(boxes.last().text, c.message) << c.name;
    }
    // A cheque that left the portfolio after the look-up, and one deleted meanwhile.
    for (const char *status : {"X", "C", "B", "T", "K"}) {
        setChequeStatus(QString::fromLatin1(status));
        boxes.clear();
        EXPECT_EQ(postChequeEntry(db(), header(1, "Gelir"), {"A100", "1", "x", "2,500.00", "C1", found->ref}, boxes).outcome,
                  PostingOutcome::Refused)
            << status;
        EXPECT_EQ(boxes.last().text, chequeNotInPortfolioMessage());
    }
    setChequeStatus("P");
    auto c = cheques::chequeByRef(db(), found->ref);
    c->deleteRow();
    boxes.clear();
    EXPECT_FALSE(postChequeEntry(db(), header(1, "Gelir"), {"A100", "1", "x", "2,500.00", "C1", found->ref}, boxes).done());
    EXPECT_EQ(boxes.last().text, "Çek Hareketi Güncellenemedi");

    EXPECT_EQ(rows("kasahar"), 0);
    EXPECT_EQ(rows("carihar"), 0);
    EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 0);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "alc"), 0);
}

TEST_F(CashPosting, ReceiptNumberFollowsTheHighestNumber)
{
    EXPECT_EQ(proposeReceiptNumber(db(), *bookOf(1)), "100000");
    for (const char *eno : {"100007", "99", "ABC"})
        ASSERT_TRUE(postOtherEntry(db(), header(1, "Gelir"), {QString::fromLatin1(eno), "", "1"}, boxes).done());
    EXPECT_EQ(proposeReceiptNumber(db(), *bookOf(1)), "100008") << "an older row holds the highest number";
    EXPECT_EQ(proposeReceiptNumber(db(), *bookOf(2)), "100000") << "each book numbers its own";
}

// The proposal once read every movement of the book to find the highest number: opening the
// account panel took longer as the file grew. It reads the book's number index: a handful of
// pages however many movements there are, with numbers of every length among texts that are
// no numbers.
TEST_F(CashPosting, ReceiptNumberProposalDoesNotReadEveryMovement)
{
    {
        auto rs = company->table("kasahar");
        const char *odd[] = {"ABC", "12A", "0999999", "99", "1000/7", "", " 5"};
        for (int i = 1; i <= 20000; ++i) {
            rs->addNew();
            rs->setValue("ref", qint64(i));
            rs->setValue("kkod", "01");
            rs->setValue("tip", "DT");
            rs->setValue("tut", 1.0);
            rs->setValue("eno", i % 4 ? QString::fromLatin1(odd[i % 7]) : QString::number(100000 + i % 9000));
            rs->update();
        }
    }
    const auto pagesRead = [] {
        int hits = 0, misses = 0, highest = 0;
        sqlite3_db_status(db().handle(), SQLITE_DBSTATUS_CACHE_HIT, &hits, &highest, 0);
        sqlite3_db_status(db().handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
        return hits + misses;
    };
    EXPECT_EQ(proposeReceiptNumber(db(), *bookOf(1)), "108997") << "the highest number, not the last in text order";
    const int before = pagesRead(); // the statement is prepared: the next proposal reads rows alone
    EXPECT_EQ(proposeReceiptNumber(db(), *bookOf(1)), "108997");
    EXPECT_LT(pagesRead() - before, 10) << "the 20,000 movements fill hundreds of pages";
    EXPECT_EQ(proposeReceiptNumber(db(), *bookOf(2)), "100000");
}

// Two workstations shown the same proposal wrote the same receipt number. A kept proposal is
// proposed again inside the posting, and the receipt bears the number written; a number the
// user typed is written as typed.
TEST_F(CashPosting, KeptProposalIsTakenAgainInsideThePosting)
{
    const QString shown = proposeReceiptNumber(db(), *bookOf(1));
    ASSERT_EQ(shown, "100000");
    // Another workstation saves an entry under the number shown here.
    ASSERT_EQ(postAccountEntry(db(), header(1, "Gelir"), {"C1", shown, "", "10", "", shown}, boxes).number, "100000");

    const PostingResult kept = postAccountEntry(db(), header(1, "Gider"), {"C1", shown, "", "20", "", shown}, boxes);
    ASSERT_TRUE(kept.done());
    EXPECT_EQ(kept.number, "100001");
    EXPECT_EQ(last("kasahar")->text("eno"), "100001");
    EXPECT_EQ(last("carihar")->text("eno"), "K100001");

    for (const char *typed : {"100000", "A-7"}) {
        const PostingResult r =
            postAccountEntry(db(), header(1, "Gelir"), {"C1", QString::fromLatin1(typed), "", "5", "", "100002"}, boxes);
        ASSERT_TRUE(r.done()) << typed;
        EXPECT_EQ(r.number, typed);
        EXPECT_EQ(last("kasahar")->text("eno"), typed);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CashPosting, FailureAtEveryWriteLeavesNothing)
{
    const auto found = findCheque(db(), "A100").cheque;
    const std::function<PostingResult()> postings[] = {
        [&] { return postAccountEntry(db(), header(1, "Gelir"), {"C1", "1", "", "150", "", {}}, boxes); },
        [&] { return postChequeEntry(db(), header(1, "Gelir"), {"A100", "1", "x", "2,500.00", "C1", found->ref}, boxes); },
        [&] { return postInvoiceEntry(db(), header(2, "Gider"), {"F1", "", "118", "18"}, boxes); },
    };
    for (const auto &post : postings) {
        for (int nth = 1;; ++nth) {
            boxes.clear();
            db().failRowWrite(nth);
            const PostingResult r = post();
            db().failRowWrite(0);
            if (r.done()) {
                EXPECT_GT(nth, 2) << "every posting writes at least the box and the movement";
                break;
            }
            EXPECT_EQ(r.outcome, PostingOutcome::Failed) << nth;
            EXPECT_EQ(rows("kasahar") + rows("bankahar") + rows("carihar"), 0) << nth;
            EXPECT_DOUBLE_EQ(field("kasa", "01", "gir"), 0) << nth;
            EXPECT_DOUBLE_EQ(field("banka", "B1", "cik"), 0) << nth;
            EXPECT_DOUBLE_EQ(field("cari", "C1", "alc"), 0) << nth;
            EXPECT_EQ(findCheque(db(), "A100").cheque->status, "P") << nth;
        }
        tx->rollback();
        tx = std::make_unique<Transaction>(db());
    }
}

TEST_F(CashPosting, TheDefaultDescriptionNamesTheBoxCutTo16AndTheSide)
{
    EXPECT_EQ(defaultDescription(*bookOf(1), " 01", QStringLiteral("Merkez Kasa  "), "Gelir"), "01/Merkez Kasa/Kasa Gir");
    EXPECT_EQ(defaultDescription(*bookOf(1), "01", QStringLiteral("Merkez Kasa"), "Gider"), "01/Merkez Kasa/Kasa Cik");
    EXPECT_EQ(defaultDescription(*bookOf(2), "B1", QStringLiteral("Ziraat Bankası Merkez Şubesi"), "Gelir"),
              QStringLiteral("B1/Ziraat Bankası M/Banka Gir"));
    EXPECT_EQ(defaultDescription(*bookOf(2), "B1", QStringLiteral("Ziraat  Bankası  X"), "Gider"),
              QStringLiteral("B1/Ziraat  Bankası/Banka Cik"))
        << "cut at 16, then trimmed";
    // As the box and the movement keep it: the save takes it whole.
    const QString cut = defaultDescription(*bookOf(1), "C1", QStringLiteral("Uzun Adlı Tekstil Ticaret Limited"), "Gelir");
    EXPECT_EQ(cut, QStringLiteral("C1/Uzun Adlı Tekstil Ticaret L"));
    ASSERT_TRUE(postAccountEntry(db(), header(1, "Gelir"), {"C1", "7", cut, "12.50", "", {}}, boxes).done());
    EXPECT_EQ(last("kasahar")->text("ack"), cut);
}

// A cash box or bank card refused for an empty box said only "Kasa Tanımlaması Yapılamadı.",
// naming none (an empty lock date looked like a card that could not be written). The refusal
// names the box to fill by its caption, and writes nothing.
TEST_F(CashPosting, TheCardRefusalNamedNoEmptyBox)
{
    const struct
    {
        int book;
        const char *code, *name, *lock;
        int box;
        const char *word;
    } cases[] = {
        {1, "05", "Şube", "", 2, "Kilit Tarihi Boş Geçilemez."},
        {1, "05", "Şube", "31.02.2015", 2, "Kilit Tarihi Geçerli Bir Tarih Değil."},
        {1, "05", "", "31.12.2015", 1, "Kasa Adı Boş Geçilemez."},
        {1, "", "Şube", "31.12.2015", 0, "Kasa Kodu Boş Geçilemez."},
        {2, "B5", "", "31.12.2015", 1, "Banka Açıklama Boş Geçilemez."},
        {2, "", "Şube", "", 0, "Banka Kodu Boş Geçilemez."},
    };
    for (const auto &c : cases) {
        const CardSaveResult r = saveBoxCard(db(), *bookOf(c.book), std::nullopt, QString::fromUtf8(c.code),
                                             QString::fromUtf8(c.name), QString::fromLatin1(c.lock));
        EXPECT_EQ(r.message, QStringLiteral("Kasa Tanımlaması Yapılamadı.\n\n") + QString::fromUtf8(c.word)) << c.word;
        EXPECT_EQ(r.box, c.box) << c.word;
        EXPECT_TRUE(db().openQuery(Query(bookOf(c.book)->cardTable.toString()).where(F("kod") == QString::fromUtf8(c.code)))->eof())
            << c.word;
    }
}

} // namespace

namespace {

// The cash and bank entries posted an amount of "-5" as 5.00 (the display form dropped its
// sign) and cut a description past the movement's 30 characters without a word. Every figure
// the amount box would not take is refused with the box's word, and a long description with the
// description box's, on both books and every panel, every table as it was.
TEST_F(CashPosting, ASaveTookAFigureItsBoxRefuses)
{
    std::optional<test::BadFigureTally> tally(std::in_place, "the cash and bank entries", db());
    std::vector<QString> amounts;
    for (const char *t : test::kNoOneFigure)
        amounts.push_back(QString::fromLatin1(t));
    amounts.insert(amounts.end(), {QStringLiteral("12.345"), QStringLiteral("-5")});
    const QString chequeRow = QString::number(findCheque(db(), "A100").cheque->ref);
    enum class Panel { Account, Cheque, Invoice, Other };
    for (int book : {1, 2})
        for (Panel panel : {Panel::Account, Panel::Cheque, Panel::Invoice, Panel::Other}) {
            // Each bad amount (the cheque's own amount is the one stored), then the long description.
            std::vector<std::pair<QString, QString>> tries; // amount, description
            if (panel != Panel::Cheque)
                for (const QString &a : amounts)
                    tries.push_back({a, QStringLiteral("Tahsilat")});
            tries.push_back({QStringLiteral("12.50"), test::kLongDescription});
            for (const auto &[amount, description] : tries) {
                const std::string name = std::to_string(book) + "/" + std::to_string(int(panel)) + " '" +
                                         amount.toStdString() + "' " + description.toStdString();
                boxes.clear();
                const EntryHeader h = header(book, "Gelir");
                const PostingResult r =
                    panel == Panel::Account   ? postAccountEntry(db(), h, {"C1", "7", description, amount, "", {}}, boxes)
                    : panel == Panel::Cheque  ? postChequeEntry(db(), h, {"A100", "7", description, "2,500.00", "C1",
                                                                           chequeRow.toLongLong()}, boxes)
                    : panel == Panel::Invoice ? postInvoiceEntry(db(), h, {"F1", description, amount, "18"}, boxes)
                                              : postOtherEntry(db(), h, {"D1", description, amount}, boxes);
                const QString word = description == test::kLongDescription
                                         ? *textPastFieldRefusal(description, 30, descriptionBoxName())
                                         : *figureRefusal(amount, FigureBox::Money);
                EXPECT_EQ(r.outcome, PostingOutcome::Refused) << name;
                ASSERT_EQ(boxes.count(), 1) << name;
                EXPECT_EQ(boxes.last().text, word) << name;
                EXPECT_TRUE(tally->count(r.outcome == PostingOutcome::Refused && !boxes.last().text.isEmpty())) << name;
            }
        }
    tally.reset();
    // A description of exactly 30 characters is posted whole.
    const QString thirty = test::kLongDescription.left(30);
    ASSERT_TRUE(postOtherEntry(db(), header(1, "Gelir"), {"D1", thirty, "12.50"}, boxes).done());
    EXPECT_EQ(last("kasahar")->text("ack"), thirty);
}

} // namespace
