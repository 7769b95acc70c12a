// Instalment sales, their notes and collections loaded in one program and changed in another
// since: a re-save, a cancel, a note correction or a collection over the older screen is
// refused and writes nothing, and what the other program stored stays.
#include "instalments/collection.h"
#include "instalments/instalmentposting.h"
#include "instalments/instalmentsale.h"
#include "instalments/notecorrection.h"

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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace melvork;
using namespace melvork::instalments;

namespace {

const char *const kSaleProgram = "sale-workstation";

// The files a sale, its notes and their collections write.
const QStringList kSaleFiles = {"taksat", "taksathar", "takbor", "takhar", "cari", "carihar", "stok", "stokhar"};

// The refusals of a posting over an older screen of the sale `number`.
QString saveRefusedText(const QString &number)
{
    return number + " numaralı satış başka bir iş istasyonunda değiştirilmiş veya silinmiş.\n\n"
                    "Satış kaydedilmedi; satışı yeniden getiriniz.";
}

QString cancelRefusedText(const QString &number)
{
    return number + " numaralı satış başka bir iş istasyonunda değiştirilmiş veya silinmiş.\n\n"
                    "Satış iptal edilmedi; satışı yeniden getiriniz.";
}

QString correctionRefusedText(const QString &number)
{
    return number + " numaralı satışın senetleri başka bir iş istasyonunda değiştirilmiş veya silinmiş.\n\n"
                    "Düzeltmeler kaydedilmedi; satışı yeniden getiriniz.";
}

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

// A posting with every question answered Yes: "done", or the last text it showed.
QString answeredYes(const std::function<PostingOutcome(MessageService &)> &post)
{
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes);
    boxes.setDefaultAnswer(mbr::Yes);
    return test::postingOutcome(post(boxes) == PostingOutcome::Done, QStringLiteral("done"), boxes);
}

// Saves or cancels the sale on screen.
QString postSale(Database &db, InstalmentSale &s, bool cancel)
{
    return answeredYes([&](MessageService &boxes) { return cancel ? satisiptal(db, s, boxes) : satiskaydet(db, s, boxes); });
}

// The notes of the sale `number` in the note correction window after Enter on the number.
NoteCorrection notesOnScreen(Database &db, const QString &number)
{
    NoteCorrection f;
    f.Text1[notebox::Number] = number;
    bordrogetir(db, f);
    senetkar(f);
    return f;
}

// The first note `shift` up and the second as much down, so that they still add up; false when
// the sale has no two notes to shift between.
bool shiftNotes(NoteCorrection &f, double shift)
{
    if (!f.noteFilled(0) || !f.noteFilled(1) || readAmount(f.flex[1][notecol::Amount]) < shift)
        return false;
    f.flex[0][notecol::Amount] = sayibicim(readAmount(f.flex[0][notecol::Amount]) + shift);
    f.flex[1][notecol::Amount] = sayibicim(readAmount(f.flex[1][notecol::Amount]) - shift);
    senetkar(f);
    return true;
}

QString storeNotes(Database &db, const NoteCorrection &f)
{
    return answeredYes([&](MessageService &boxes) { return duzeltmekaydet(db, f, boxes); });
}

QString collectNotes(Database &db, const CollectionList &list, double amount)
{
    return answeredYes(
        [&](MessageService &boxes) { return tahsilatyaz(db, list, QStringLiteral("10.04.2025"), sayibicim(amount), boxes); });
}

// Another program on the company folder args[0], once:
//   "resave <number> <customer> <price> <down> [instalments]"  the sale loaded and saved again
//   "cancel <number>"                                          the sale loaded and cancelled
//   "correct <number>"                                         its first note 10.00 up, the second down
//   "collect <customer> <amount>"                              the customer's notes collected on
// or "random <count> <seed>": `count` postings on the sales 700001 to 700004 between customers
// A and B, each loaded and then saved new, saved again changed (cash or on instalments),
// cancelled, its notes corrected, or a customer's notes collected on. Says what it did.
int saleWorkstation(const QStringList &args)
{
    g().messageTitle = QStringLiteral("M E L V O R K");
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    if (what == u"resave" || what == u"cancel") {
        InstalmentSale s = saleOnScreen(*db, args.value(2));
        if (what == u"resave")
            typeSale(*db, s, args.value(3), 1, args.value(4).toDouble(), args.value(5).toDouble(),
                     args.value(6) == u"instalments");
        std::printf("%s\n", qPrintable(postSale(*db, s, what == u"cancel")));
        return 0;
    }
    if (what == u"correct") {
        NoteCorrection f = notesOnScreen(*db, args.value(2));
        std::printf("%s\n", shiftNotes(f, 10) ? qPrintable(storeNotes(*db, f)) : "no two notes");
        return 0;
    }
    if (what == u"collect") {
        std::printf("%s\n", qPrintable(collectNotes(*db, senetlistele(*db, args.value(2)), args.value(3).toDouble())));
        return 0;
    }
    return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(), [&](QRandomGenerator &random) {
        const QString number = QString::number(700001 + random.bounded(4));
        const QString customer = random.bounded(2) ? QStringLiteral("A") : QStringLiteral("B");
        const QString saved = QStringLiteral("saved");
        switch (random.bounded(6)) {
        case 0: {
            NoteCorrection f = notesOnScreen(*db, number);
            QThread::usleep(100); // the user's time between Enter and F3
            if (!shiftNotes(f, 1 + random.bounded(10)))
                return QString();
            return storeNotes(*db, f) == u"done" ? saved : QString();
        }
        case 1: {
            const CollectionList list = senetlistele(*db, customer);
            QThread::usleep(100);
            const double remaining = readAmount(list.remainingText());
            if (remaining <= 0)
                return QString();
            const double amount = std::min(remaining, (100 + random.bounded(20000)) / 100.0);
            return collectNotes(*db, list, amount) == u"done" ? saved : QString();
        }
        default:
            break;
        }
        InstalmentSale s = saleOnScreen(*db, number);
        QThread::usleep(100); // the user's time between Enter and F3 or F6
        if (!s.NewSale && random.bounded(3) == 0)
            return postSale(*db, s, true) == u"done" ? QStringLiteral("cancelled") : QString();
        const double price = (100 + random.bounded(50000)) / 100.0;
        const int quantity = 1 + random.bounded(5);
        typeSale(*db, s, customer, quantity, price, random.bounded(2) ? std::floor(price * 30) / 100 : 0.0,
                 random.bounded(2) == 0);
        return postSale(*db, s, false) == u"done" ? saved : QString();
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
    // The sale `number` of `customer` for 100.00 with 10.00 down, saved (cash, or two notes of
    // 45.00), then loaded again into the window.
    InstalmentSale savedAndLoaded(const QString &number = "700001", const QString &customer = "A",
                                  bool instalments = false)
    {
        InstalmentSale s = saleOnScreen(db(), number);
        typeSale(db(), s, customer, 1, 100, 10, instalments);
        EXPECT_EQ(postSale(db(), s, false), "done");
        return saleOnScreen(db(), number);
    }
    // The other program's "resave" (for 250.00 with 40.00 down, on instalments), "cancel",
    // "correct" or "collect" (20.00 on the customer's notes) on the sale `number` of `customer`.
    QString otherProgramDid(const QString &what, const QString &number, const QString &customer)
    {
        QStringList args = {folder(), what};
        if (what == u"resave")
            args << number << customer << "250" << "40" << "instalments";
        else if (what == u"collect")
            args << customer << "20";
        else
            args << number;
        return test::runOtherProgram(kSaleProgram, args);
    }
    // A field of the row of `table` whose `key` is `value`.
    Value stored(const QString &table, const QString &key, const QString &value, const QString &field)
    {
        auto rs = db().openQuery(Query(table).where(F(key) == value));
        rs->moveFirst();
        return rs->eof() ? Value() : rs->value(field);
    }
    QString files() { return test::dumpTables(db(), kSaleFiles); }
    // Every account and stock card equals its movements.
    void expectCardsEqualTheirMovements()
    {
        EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
        EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
    }
};

TEST_F(SaleWorkstations, ADownPaymentTakenElsewhereIsNotLostToAnOlderScreen)
{
    InstalmentSale mine = savedAndLoaded();
    // The other program saves it again for 20,000.00 with 5,000.00 down between the load and
    // the re-save here.
    ASSERT_EQ(test::runOtherProgram(kSaleProgram, {folder(), "resave", "700001", "A", "20000", "5000"}), "done");
    const QString theirs = files();
    typeSale(db(), mine, "A", 1, 120, 20, true);
    EXPECT_EQ(postSale(db(), mine, false), saveRefusedText("700001"));
    EXPECT_EQ(mine.Text1[salebox::DownPayment], "20.00") << "the screen keeps what was typed";
    EXPECT_EQ(files(), theirs);
    EXPECT_EQ(stored("taksat", "eno", "700001", "pal").toDouble(), 5000.0);
    EXPECT_EQ(stored("carihar", "eno", "P700001", "alc").toDouble(), 5000.0);
    EXPECT_DOUBLE_EQ(card("A", "brc"), 20000.0);
    EXPECT_DOUBLE_EQ(card("A", "alc"), 5000.0);
    expectCardsEqualTheirMovements();
}

TEST_F(SaleWorkstations, ASaleChangedElsewhereSinceItsLoadIsNeitherSavedNorCancelled)
{
    const auto collectedText = [](const QString &) {
        return QStringLiteral("Kayıtlı Senetlerden Tahsil Edilenler Var!\n\nKayıt İşlemi Onaylanmıyor!");
    };
    const auto goneText = [](const QString &number) {
        return number + " numaralı satış bulunamadı; başka bir iş istasyonunda silinmiş.";
    };
    struct Case
    {
        const char *theirs; // what the other program did
        bool cancel;        // what this one does: cancel, else save again
        std::function<QString(const QString &)> refusal;
    };
    const Case cases[] = {
        {"resave", false, saveRefusedText},  {"resave", true, cancelRefusedText},
        {"cancel", false, saveRefusedText},  {"cancel", true, goneText},
        {"correct", false, saveRefusedText}, {"correct", true, cancelRefusedText},
        {"collect", false, collectedText},   {"collect", true, cancelRefusedText},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A sale and a customer of its own for each case.
        ++n;
        const QString number = QString::number(700010 + n);
        const QString customer = QStringLiteral("C%1").arg(n);
        SCOPED_TRACE(std::string(c.theirs) + (c.cancel ? ", then cancelled here" : ", then saved here"));
        test::addCard(db(), "cari", customer, "Müşteri " + customer, 0, 0);
        InstalmentSale mine = savedAndLoaded(number, customer, true);

        ASSERT_EQ(otherProgramDid(c.theirs, number, customer), "done");
        const QString theirs = files();

        if (!c.cancel)
            typeSale(db(), mine, customer, 1, 120, 20, true);
        EXPECT_EQ(postSale(db(), mine, c.cancel), c.refusal(number));
        EXPECT_EQ(files(), theirs);
        expectCardsEqualTheirMovements();
    }
}

TEST_F(SaleWorkstations, NotesCorrectedHereAreNotStoredOverAChangeMadeElsewhere)
{
    const auto collectedText = [](const QString &) {
        return QStringLiteral("Kayıtlı Senetlerden Tahsil Edilenler Var.\n\nİşleme Devam Edilemez.");
    };
    const auto cancelledText = [](const QString &number) {
        return number + " numaralı senet bordrosu bulunamadı; satış başka bir iş istasyonunda iptal edilmiş.";
    };
    struct Case
    {
        const char *theirs;
        std::function<QString(const QString &)> refusal;
    };
    const Case cases[] = {
        {"correct", correctionRefusedText},
        {"resave", correctionRefusedText}, // the notes planned anew
        {"cancel", cancelledText},
        {"collect", collectedText},
    };
    int n = 0;
    for (const Case &c : cases) {
        ++n;
        const QString number = QString::number(700020 + n);
        const QString customer = QStringLiteral("D%1").arg(n);
        SCOPED_TRACE(c.theirs);
        test::addCard(db(), "cari", customer, "Müşteri " + customer, 0, 0);
        savedAndLoaded(number, customer, true);
        NoteCorrection mine = notesOnScreen(db(), number);
        ASSERT_TRUE(shiftNotes(mine, 5));

        ASSERT_EQ(otherProgramDid(c.theirs, number, customer), "done");
        const QString theirs = files();

        EXPECT_EQ(storeNotes(db(), mine), c.refusal(number));
        EXPECT_EQ(mine.flex[0][notecol::Amount], "50.00") << "the screen keeps the corrections";
        EXPECT_EQ(files(), theirs);
        expectCardsEqualTheirMovements();
    }
}

TEST_F(SaleWorkstations, ANoteCorrectedElsewhereIsNotCollectedAtItsOldAmount)
{
    savedAndLoaded("700001", "A", true); // notes 1000 and 1001 of 45.00
    const CollectionList listed = senetlistele(db(), "A");
    ASSERT_EQ(listed.notes.size(), 2u);
    // The other program makes the first note 55.00 and the second 35.00.
    ASSERT_EQ(test::runOtherProgram(kSaleProgram, {folder(), "correct", "700001"}), "done");
    const QString theirs = files();
    EXPECT_EQ(collectNotes(db(), listed, 45), noteChangedMessage("1000"));
    EXPECT_EQ(files(), theirs);
    expectCardsEqualTheirMovements();

    // Listed again, the note is collected at its new amount.
    EXPECT_EQ(collectNotes(db(), senetlistele(db(), "A"), 55), "done");
    EXPECT_EQ(stored("takhar", "senn", "1000", "drm").toString(), "2");
    EXPECT_EQ(stored("takhar", "senn", "1001", "odenen").toDouble(), 0.0);
    expectCardsEqualTheirMovements();
}

TEST_F(SaleWorkstations, ASaleLoadedHereIsSavedCorrectedAndCancelledWhenNothingChangedElsewhere)
{
    InstalmentSale mine = savedAndLoaded("700001", "A", true);
    typeSale(db(), mine, "A", 1, 120, 20, true);
    ASSERT_EQ(postSale(db(), mine, false), "done");
    // The window empties itself after a save; Enter on the number loads the sale again.
    mine = saleOnScreen(db(), "700001");
    ASSERT_EQ(postSale(db(), mine, false), "done");

    for (int i = 0; i < 2; ++i) {
        NoteCorrection notes = notesOnScreen(db(), "700001");
        ASSERT_TRUE(shiftNotes(notes, 5));
        ASSERT_EQ(storeNotes(db(), notes), "done") << i;
    }
    EXPECT_EQ(stored("takhar", "senn", "1000", "tut").toDouble(), 60.0);

    mine = saleOnScreen(db(), "700001");
    ASSERT_EQ(postSale(db(), mine, true), "done");
    EXPECT_TRUE(stored("taksat", "eno", "700001", "eno").isNull());
    EXPECT_DOUBLE_EQ(card("A", "brc"), 0.0);
    EXPECT_DOUBLE_EQ(card("A", "alc"), 0.0);
    expectCardsEqualTheirMovements();
}

TEST_F(SaleWorkstations, SalesNotesAndCollectionsPostedFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kSaleProgram, 1000, "sale, note and collection postings"));
    expectCardsEqualTheirMovements();
}

} // namespace
