// Trade documents posted from two programs on one company. A document loaded in one program
// and changed or deleted in the other since is neither saved again nor deleted over that
// change; a waybill or order taken over and changed, deleted or closed elsewhere since refuses
// the save that would close it; documents posted at random from both keep every card equal to
// its movements and every waybill and order held by at most one invoice.
#include "documents/document.h"
#include "documents/posting.h"
#include "documents/takeover.h"
#include "documents/totals.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/recordset.h"
#include "parameters/companyparams.h"
#include "platform/messages.h"
#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "common/workstations.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <functional>
#include <utility>

using namespace melvork;

namespace {

const char *const kInvoiceProgram = "invoice-workstation";
const char *const kDocumentProgram = "document-workstation";

const QString kGoneNotSaved =
    QStringLiteral("B e l g e   B a ş k a   B i r   Y e r d e   S i l i n m i ş.\n\nK a y ı t   Y a p ı l a m a z.");
const QString kGone = QStringLiteral("B e l g e   B a ş k a   B i r   Y e r d e   S i l i n m i ş.");

QString changedNotSaved(const QString &number)
{
    return number + QStringLiteral(" Numaralı Belge Başka Bir İş İstasyonunda Değiştirilmiş.\n\n"
                                   "Kayıt Yapılmadı; Belgeyi Yeniden Getiriniz.");
}

QString changedNotDeleted(const QString &number)
{
    return number + QStringLiteral(" Numaralı Belge Başka Bir İş İstasyonunda Değiştirilmiş.\n\n"
                                   "Belge Silinmedi; Belgeyi Yeniden Getiriniz.");
}

// The document `number` of the window's kind `formMode` as the window holds it after Enter on
// its number: loaded, or new.
Document onScreen(Database &db, int formMode, const QString &number)
{
    Document d;
    d.kind = documentKind(formMode)->kind;
    d.PrintCopies = 1;
    d.RowCount = 20;
    d.clearGrid();
    d.Text1[docbox::Number] = number;
    evrakgetir(db, d, number);
    return d;
}

Document invoiceOnScreen(Database &db, const QString &number)
{
    return onScreen(db, 50, number);
}

void typeHeader(Document &d, const QString &customer)
{
    d.Text1[docbox::Date] = QStringLiteral("05.01.2015");
    d.Text1[docbox::Customer] = customer;
    d.fadi = QStringLiteral("Müşteri ") + customer;
    d.FtTipi = QStringLiteral("Açık");
}

// The customer and one line of S1 typed over what the document holds.
void typeDocument(Document &d, const QString &customer, int quantity, double price)
{
    typeHeader(d, customer);
    d.clearGrid();
    const double amount = quantity * price;
    d.flex[0] = {QStringLiteral("S1"), QStringLiteral("Vida"), QString::number(quantity), sayibicim(price),
                 sayibicim(amount), {}, {}, {}, sayibicim(amount), {}};
    d.Text1[docbox::LinesTotal] = sayibicim(amount);
    d.Text1[docbox::LineDiscounts] = QStringLiteral("0.00");
    d.Text1[docbox::FooterDiscounts] = QStringLiteral("0.00");
    d.Text1[docbox::DeclaredVat] = QStringLiteral("0.00");
    d.Text1[docbox::GrandTotal] = sayibicim(amount);
}

// Saves the document on screen; "saved", or the refusal's text.
QString saveDocument(Database &db, Document &d)
{
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes); // the print question goes through the program's service
    boxes.setDefaultAnswer(mbr::No);   // no print
    evrakkaydet(db, d, boxes);
    return test::postingOutcome(d.SavedOk, QStringLiteral("saved"), boxes);
}

QString deleteDocument(Database &db, Document &d)
{
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes);
    boxes.answer(mbr::Yes);
    const bool deleted = evraksil(db, d, boxes);
    return test::postingOutcome(deleted, QStringLiteral("deleted"), boxes);
}

// F9 and, on a sales invoice, F8 on the first empty row, every source offered accepted; then
// the totals as the window recomputes them.
void takeEverything(Database &db, Document &d, ScriptedMessages &answers)
{
    answers.setDefaultAnswer(mbr::Yes);
    d.GridRow = d.lineCount();
    irsaliyeaktar(db, d, answers);
    d.GridRow = d.lineCount();
    siparisaktar(db, d, answers);
    belgetoplam(db, d);
}

void takeEverything(Database &db, Document &d)
{
    ScriptedMessages answers;
    takeEverything(db, d, answers);
}

// A new sales invoice `number` of `customer` made of every open waybill and order of the
// customer, saved; what the save did.
QString takeIntoInvoice(Database &db, const QString &number, const QString &customer)
{
    Document d = invoiceOnScreen(db, number);
    typeHeader(d, customer);
    takeEverything(db, d);
    return saveDocument(db, d);
}

// What the window does with F3 and F6 on a loaded waybill or order already taken over: the
// save refuses it, F6 passes nothing on.
QString deleteUnlessLocked(Database &db, Document &d)
{
    return d.DocumentLocked ? saveDocument(db, d) : deleteDocument(db, d);
}

// One posting of the random test of invoices: the sales invoices 900001 to 900004 between the
// customers C1 and C2, each loaded and then saved new, saved again changed or deleted.
QString randomInvoicePosting(Database &db, QRandomGenerator &random)
{
    Document d = invoiceOnScreen(db, QString::number(900001 + random.bounded(4)));
    QThread::usleep(100); // the user's time between Enter and F3 or F6
    if (!d.NewDocument && random.bounded(3) == 0)
        return deleteDocument(db, d);
    typeDocument(d, random.bounded(2) ? QStringLiteral("C1") : QStringLiteral("C2"), 1 + random.bounded(5),
                (1 + random.bounded(50000)) / 100.0);
    return saveDocument(db, d);
}

// One posting of the random test of every source: the sales invoices 900001 to 900004, the
// sales waybills 700001 to 700006 and the orders 800001 to 800003 of the customers C1 and C2,
// each loaded and then saved new, saved again changed or deleted; half of the new invoices
// made of their customer's open waybills and orders.
QString randomPosting(Database &db, QRandomGenerator &random)
{
    const QString customer = random.bounded(2) ? QStringLiteral("C1") : QStringLiteral("C2");
    const int pick = random.bounded(10);
    const int form = pick < 4 ? 50 : pick < 8 ? 51 : 70;
    const QString number = form == 50   ? QString::number(900001 + random.bounded(4))
                           : form == 51 ? QString::number(700001 + random.bounded(6))
                                        : QString::number(800001 + random.bounded(3));
    Document d = onScreen(db, form, number);
    QThread::usleep(100); // the user's time between Enter and F3 or F6
    if (!d.NewDocument && random.bounded(3) == 0)
        return deleteUnlessLocked(db, d);
    if (form == 50 && d.NewDocument && random.bounded(2)) {
        typeHeader(d, customer);
        takeEverything(db, d);
        if (d.lineCount() == 0)
            typeDocument(d, customer, 1, 10);
        return saveDocument(db, d);
    }
    typeDocument(d, customer, 1 + random.bounded(5), (1 + random.bounded(50000)) / 100.0);
    return saveDocument(db, d);
}

// Another program on the company folder args[0], once:
//   "resave <number> <customer> <price>"  the sales invoice, one S1
//   "delete <number>"                     the sales invoice
//   "save <form> <number> <customer> <quantity> <price>", "delete <form> <number>"
//                                         the document of that window kind
//   "take <number> <customer>"            a new sales invoice made of the customer's sources
// or "random <count> <seed>", `count` postings at random: of invoices alone, or with
// `everyKind` of invoices, waybills and orders with take-overs. Says what it did.
int workstation(const QStringList &args, bool everyKind)
{
    g().messageTitle = QStringLiteral("M E L V O R K");
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    QString did;
    if (what == u"resave") {
        Document d = invoiceOnScreen(*db, args.value(2));
        typeDocument(d, args.value(3), 1, args.value(4).toDouble());
        did = saveDocument(*db, d);
    } else if (what == u"delete" && args.size() == 3) {
        Document d = invoiceOnScreen(*db, args.value(2));
        did = deleteDocument(*db, d);
    } else if (what == u"save") {
        Document d = onScreen(*db, args.value(2).toInt(), args.value(3));
        typeDocument(d, args.value(4), args.value(5).toInt(), args.value(6).toDouble());
        did = saveDocument(*db, d);
    } else if (what == u"delete") {
        Document d = onScreen(*db, args.value(2).toInt(), args.value(3));
        did = deleteDocument(*db, d);
    } else if (what == u"take") {
        did = takeIntoInvoice(*db, args.value(2), args.value(3));
    } else {
        return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(), [&](QRandomGenerator &random) {
            return everyKind ? randomPosting(*db, random) : randomInvoicePosting(*db, random);
        });
    }
    std::printf("%s\n", qPrintable(did));
    return 0;
}

const bool invoiceProgramRegistered =
    test::registerChild(kInvoiceProgram, [](const QStringList &args) { return workstation(args, false); }, false);
const bool documentProgramRegistered =
    test::registerChild(kDocumentProgram, [](const QStringList &args) { return workstation(args, true); }, false);

// The sources whose state does not fit what holds them, a line each; empty when every waybill
// and order is either open, named by no invoice and (a waybill) counting its goods with a stock
// movement for each of its lines, or closed, named by exactly one invoice and counting none.
std::string sourcesNotHeldOnce(Database &db)
{
    std::map<QString, int> holders; // "W" or "O" and the number: the invoices naming it
    auto invoices = db.openTable(QStringLiteral("satis"));
    for (invoices->moveFirst(); !invoices->eof(); invoices->moveNext()) {
        for (const QString &n : mergedNumbers(invoices->text("IrsNo")))
            ++holders[u'W' + n];
        for (const QString &n : mergedNumbers(invoices->text("SipNo")))
            ++holders[u'O' + n];
    }
    const auto count = [&db](const char *table, const QString &eno) {
        return db.openQuery(Query(table).where(F("eno") == eno))->recordCount();
    };
    QStringList off;
    for (const char *table : {"satirs", "siparis"}) {
        const bool waybill = QLatin1String(table) == QLatin1String("satirs");
        auto rs = db.openTable(QString::fromLatin1(table));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const QString number = rs->text("eno");
            const bool closed = rs->text("FKes") == u"E";
            const int held = holders[(waybill ? u'W' : u'O') + number];
            const qint64 moves = waybill ? count("stokhar", QStringLiteral("IS") + number) : 0;
            const qint64 lines = waybill ? count("satirshar", number) : 0;
            if (held != (closed ? 1 : 0) || moves != (closed ? 0 : lines))
                off << QStringLiteral("%1 %2 %3: held by %4 invoices, %5 movements of %6 lines")
                           .arg(QLatin1String(table), number, closed ? QStringLiteral("closed") : QStringLiteral("open"))
                           .arg(held)
                           .arg(moves)
                           .arg(lines);
        }
    }
    return off.join(u'\n').toStdString();
}

// Answers every question by the script, and once, while the first source is offered, lets
// another workstation work.
class MeanwhileAnswers : public ScriptedMessages
{
public:
    std::function<void()> meanwhile;
    QStringList offered;

protected:
    int present(const QString &text, int style, const QString &title) override
    {
        if (style == (mb::YesNoCancel | mb::Critical | mb::DefaultButton2)) {
            offered << text.section(u'\n', 2, 2).section(u' ', -1);
            if (meanwhile)
                std::exchange(meanwhile, nullptr)();
        }
        return ScriptedMessages::present(text, style, title);
    }
};

class InvoiceWorkstations : public test::WorkstationsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(invoiceProgramRegistered && documentProgramRegistered);
        ensureParameterRow(db(), ParameterWriter::DocumentWindow);
        test::addCard(db(), "cari", "C1", "Müşteri C1", 0, 0);
        test::addCard(db(), "cari", "C2", "Müşteri C2", 0, 0);
        test::addCard(db(), "stok", "S1", "Vida", 0, 0);
        g().messageTitle = QStringLiteral("M E L V O R K");
    }
    // The document `number` of `formMode` for `customer`, `quantity` of S1 at 100.00, saved,
    // then loaded again into the window.
    Document savedAndLoaded(int formMode = 50, const QString &number = QStringLiteral("900001"), int quantity = 1,
                            const QString &customer = QStringLiteral("C1"))
    {
        Document d = onScreen(db(), formMode, number);
        typeDocument(d, customer, quantity, 100);
        EXPECT_EQ(saveDocument(db(), d), "saved");
        return onScreen(db(), formMode, number);
    }
    // What the stock card S1 has gone out.
    double stockOut()
    {
        auto rs = db().openQuery(Query("stok").where(F("kod") == "S1"));
        rs->moveFirst();
        return rs->number("alc");
    }
    // A field of the header of that number in a header table; Null when there is none.
    Value stored(const char *table, const QString &number, const char *field)
    {
        auto rs = db().openQuery(Query(table).where(F("eno") == number));
        rs->moveFirst();
        return rs->eof() ? Value() : rs->value(QString::fromLatin1(field));
    }
    // Nothing of this test's postings is off: every card equals its movements, every source is
    // held once.
    void expectEverythingAddsUp()
    {
        EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
        EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
        EXPECT_EQ(sourcesNotHeldOnce(db()), "");
    }
};

TEST_F(InvoiceWorkstations, ResavingAnInvoiceChangedElsewhereIsRefusedAndKeepsTheOtherChange)
{
    Document mine = savedAndLoaded();
    // The other program saves it again for 250.00 between the load and the re-save here.
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "resave", "900001", "C1", "250"}), "saved");
    typeDocument(mine, "C1", 1, 120);
    ASSERT_EQ(saveDocument(db(), mine), changedNotSaved("900001"));
    EXPECT_EQ(mine.Text1[docbox::GrandTotal], "120.00") << "the typed document stays";
    EXPECT_EQ(mine.flex[0][doccol::Price], "120.00");
    EXPECT_DOUBLE_EQ(stored("satis", "900001", "gtop").toDouble(), 250.0);
    EXPECT_DOUBLE_EQ(card("C1"), 250.0);
    expectEverythingAddsUp();

    // Moved to C2 elsewhere, then saved here for C1 again: refused, C2 keeps its 300.00.
    mine = invoiceOnScreen(db(), "900001");
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "resave", "900001", "C2", "300"}), "saved");
    typeDocument(mine, "C1", 1, 130);
    ASSERT_EQ(saveDocument(db(), mine), changedNotSaved("900001"));
    EXPECT_DOUBLE_EQ(card("C1"), 0.0);
    EXPECT_DOUBLE_EQ(card("C2"), 300.0);
    expectEverythingAddsUp();

    // Loaded again, the same change goes through.
    mine = invoiceOnScreen(db(), "900001");
    typeDocument(mine, "C1", 1, 130);
    ASSERT_EQ(saveDocument(db(), mine), "saved");
    EXPECT_DOUBLE_EQ(card("C1"), 130.0);
    EXPECT_DOUBLE_EQ(card("C2"), 0.0);
    expectEverythingAddsUp();
}

TEST_F(InvoiceWorkstations, DeletingAnInvoiceChangedElsewhereIsRefusedAndKeepsTheOtherChange)
{
    Document mine = savedAndLoaded();
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "resave", "900001", "C2", "250"}), "saved");
    ASSERT_EQ(deleteDocument(db(), mine), changedNotDeleted("900001"));
    EXPECT_EQ(mine.Text1[docbox::Customer], "C1") << "the document stays on screen";
    EXPECT_EQ(stored("satis", "900001", "ckod").toString(), "C2");
    EXPECT_DOUBLE_EQ(card("C1"), 0.0);
    EXPECT_DOUBLE_EQ(card("C2"), 250.0);
    expectEverythingAddsUp();
}

// The seven kinds compare their own header and line files.
TEST_F(InvoiceWorkstations, EveryKindRefusesAResaveOfADocumentChangedElsewhere)
{
    for (int form : {50, 51, 52, 60, 61, 62, 70}) {
        SCOPED_TRACE(form);
        const QString number = QStringLiteral("91%1").arg(form);
        Document mine = savedAndLoaded(form, number, 2);
        ASSERT_FALSE(mine.NewDocument);
        // Elsewhere one S1 in place of two, at the same price.
        ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "save", QString::number(form), number, "C1", "1", "100"}),
                  "saved");
        typeDocument(mine, "C1", 3, 100);
        EXPECT_EQ(saveDocument(db(), mine), changedNotSaved(number));
        const Document now = onScreen(db(), form, number);
        EXPECT_EQ(now.flex[0][doccol::Quantity], "1");
        EXPECT_EQ(now.Text1[docbox::GrandTotal], "100.00");
    }
    expectEverythingAddsUp();
}

TEST_F(InvoiceWorkstations, AnInvoiceDeletedElsewhereIsNeitherSavedAgainNorDeleted)
{
    Document mine = savedAndLoaded();
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "delete", "900001"}), "deleted");
    typeDocument(mine, "C1", 1, 120);
    EXPECT_EQ(saveDocument(db(), mine), kGoneNotSaved);
    EXPECT_EQ(deleteDocument(db(), mine), kGone) << "told before the question";
    EXPECT_TRUE(stored("satis", "900001", "eno").isNull());
    EXPECT_DOUBLE_EQ(card("C1"), 0.0);
    expectEverythingAddsUp();
}

TEST_F(InvoiceWorkstations, ANewInvoiceWhoseNumberWasSavedElsewhereIsRefusedThenSavedUnderTheMendedNumber)
{
    Document mine = invoiceOnScreen(db(), "900002");
    ASSERT_TRUE(mine.NewDocument);
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "resave", "900002", "C2", "250"}), "saved");
    typeDocument(mine, "C1", 1, 120);
    EXPECT_EQ(saveDocument(db(), mine),
              "B u   N u m a r a y l a   K a y ı t l ı   B i r   B e l g e   V a r.\n\nK a y ı t   Y a p ı l a m a z.");
    EXPECT_EQ(stored("satis", "900002", "ckod").toString(), "C2");
    EXPECT_DOUBLE_EQ(card("C2"), 250.0);
    // The refusal names the number, which is mended with the lines kept and saved under it.
    EXPECT_TRUE(mine.NumberRefused);
    EXPECT_TRUE(numberSavedElsewhere(db(), mine));
    mine.Text1[docbox::Number] = QStringLiteral("900003");
    EXPECT_FALSE(numberSavedElsewhere(db(), mine));
    EXPECT_EQ(saveDocument(db(), mine), "saved");
    EXPECT_FALSE(mine.NumberRefused);
    EXPECT_EQ(stored("satis", "900003", "ckod").toString(), "C1");
    EXPECT_DOUBLE_EQ(card("C1"), 120.0);
    EXPECT_DOUBLE_EQ(card("C2"), 250.0);
    expectEverythingAddsUp();
}

// Nobody else touches it: loaded, saved again, saved once more after its own save (the window
// model keeps it), then a change elsewhere is still seen, and the delete after a load goes
// through.
TEST_F(InvoiceWorkstations, AnInvoiceNobodyElseChangedIsSavedAgainTwiceAndDeleted)
{
    Document mine = savedAndLoaded();
    typeDocument(mine, "C1", 1, 120);
    ASSERT_EQ(saveDocument(db(), mine), "saved");
    typeDocument(mine, "C1", 2, 120);
    ASSERT_EQ(saveDocument(db(), mine), "saved") << "its own save is no change elsewhere";
    EXPECT_DOUBLE_EQ(card("C1"), 240.0);
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "resave", "900001", "C1", "250"}), "saved");
    typeDocument(mine, "C1", 3, 120);
    EXPECT_EQ(saveDocument(db(), mine), changedNotSaved("900001"));
    EXPECT_DOUBLE_EQ(card("C1"), 250.0);

    mine = invoiceOnScreen(db(), "900001");
    ASSERT_EQ(deleteDocument(db(), mine), "deleted");
    EXPECT_DOUBLE_EQ(card("C1"), 0.0);
    expectEverythingAddsUp();
}

// A new sales invoice takes a waybill (or an order) of its customer over; then the other
// program saves the source again, deletes it or takes it into an invoice of its own. The save
// that would close it is refused and the source stays as the other program left it; with
// nothing done elsewhere the save closes it. Each case has a customer and numbers of its own.
TEST_F(InvoiceWorkstations, ASourceChangedDeletedOrTakenElsewhereSinceItsTakeOverRefusesTheSave)
{
    struct Case
    {
        const char *what;
        int sourceForm;
        const char *meanwhile; // the other program's posting: save, delete or take
        bool refused;
        const char *sourceAfter; // FKes of the source afterwards; "" when it is gone
        double stockOut;         // S1 out afterwards: the waybill's or an invoice's 2, counted once
    } cases[] = {
        {"nothing elsewhere", 51, "", false, "E", 2},
        {"the waybill saved again", 51, "save", true, "H", 5},
        {"the waybill deleted", 51, "delete", true, "", 0},
        {"the waybill taken into another invoice", 51, "take", true, "E", 2},
        {"the order saved again", 70, "save", true, "H", 0},
        {"the order deleted", 70, "delete", true, "", 0},
        {"the order taken into another invoice", 70, "take", true, "E", 2},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++i;
        const QString customer = QStringLiteral("K%1").arg(i);
        test::addCard(db(), "cari", customer, "Müşteri " + customer, 0, 0);
        const bool waybill = c.sourceForm == 51;
        const QString source = QString::number((waybill ? 700000 : 800000) + i);
        const QString invoice = QString::number(900000 + i);
        const QString form = QString::number(c.sourceForm);
        const double outBefore = stockOut();
        savedAndLoaded(c.sourceForm, source, 2, customer);

        Document mine = invoiceOnScreen(db(), invoice);
        typeHeader(mine, customer);
        takeEverything(db(), mine);
        ASSERT_EQ(mine.lineCount(), 1);
        ASSERT_EQ(waybill ? mine.TakenWaybills[0] : mine.TakenOrders[0], source);
        const QString meanwhile = QString::fromLatin1(c.meanwhile);
        const QStringList other = meanwhile == u"save" ? QStringList{"save", form, source, customer, "5", "10"}
                                  : meanwhile == u"delete" ? QStringList{"delete", form, source}
                                                           : QStringList{"take", QString::number(900100 + i), customer};
        if (!meanwhile.isEmpty()) {
            ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, QStringList{folder()} + other),
                      meanwhile == u"delete" ? "deleted" : "saved");
        }
        if (c.refused) {
            const QString word = waybill ? QStringLiteral("İrsaliye") : QStringLiteral("Sipariş");
            const QString remedy = waybill ? QStringLiteral("İrsaliyeyi") : QStringLiteral("Siparişi");
            EXPECT_EQ(saveDocument(db(), mine), source + " Numaralı " + word +
                                                   " Başka Bir İş İstasyonunda Değiştirilmiş.\n\nKayıt Yapılmadı; " + remedy +
                                                   " Yeniden Aktarınız.");
            EXPECT_TRUE(stored("satis", invoice, "eno").isNull()) << "nothing written";
            EXPECT_EQ(mine.lineCount(), 1) << "the document stays on screen";
        } else {
            EXPECT_EQ(saveDocument(db(), mine), "saved");
        }
        EXPECT_EQ(stored(waybill ? "satirs" : "siparis", source, "FKes").toString(), QString::fromLatin1(c.sourceAfter));
        EXPECT_DOUBLE_EQ(stockOut() - outBefore, c.stockOut);
        expectEverythingAddsUp();
    }
}

// F8 on a loaded invoice takes its waybills' stock movements back. Deleted elsewhere since the
// load, the invoice re-opened its waybill and wrote its movements back: F8 refuses and the
// waybill's goods keep counting.
TEST_F(InvoiceWorkstations, F8OnAnInvoiceDeletedElsewhereLeavesItsReopenedWaybillsGoods)
{
    savedAndLoaded(51, "700001", 2);
    ASSERT_EQ(takeIntoInvoice(db(), "900001", "C1"), "saved");
    Document mine = invoiceOnScreen(db(), "900001");
    ASSERT_EQ(mine.Irsaliye, "700001-");
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "delete", "900001"}), "deleted");
    ASSERT_EQ(stored("satirs", "700001", "FKes").toString(), "H");

    ScriptedMessages boxes;
    boxes.setDefaultAnswer(mbr::Yes);
    EXPECT_FALSE(irsaliyehareketsil(db(), mine, boxes, 0));
    EXPECT_EQ(boxes.last().text, kGone + QStringLiteral("\n\nİ ş l e m   Y a p ı l a m a d ı."));
    EXPECT_TRUE(mine.TakenWaybills[0].isEmpty());
    expectEverythingAddsUp();
}

// While F9 offers the first of two open waybills, the other program makes an invoice of both:
// the second is no longer offered, and the first, taken all the same, refuses the save.
TEST_F(InvoiceWorkstations, AWaybillTakenElsewhereWhileAnotherIsOfferedIsNotOfferedAnyMore)
{
    savedAndLoaded(51, "700001", 1);
    savedAndLoaded(51, "700002", 1);
    Document mine = invoiceOnScreen(db(), "900001");
    typeHeader(mine, "C1");
    MeanwhileAnswers answers;
    answers.meanwhile = [this] {
        ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "take", "900002", "C1"}), "saved");
    };
    takeEverything(db(), mine, answers);
    EXPECT_EQ(answers.offered, QStringList{"700001"});
    EXPECT_EQ(mine.Irsaliye, "700001-");
    EXPECT_EQ(saveDocument(db(), mine),
              "700001 Numaralı İrsaliye Başka Bir İş İstasyonunda Değiştirilmiş.\n\nKayıt Yapılmadı; İrsaliyeyi Yeniden "
              "Aktarınız.");
    EXPECT_EQ(stored("satis", "900002", "IrsNo").toString(), "700001-700002-");
    expectEverythingAddsUp();
}

TEST_F(InvoiceWorkstations, InvoicesResavedAndDeletedFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kInvoiceProgram, 1000, "invoice postings"));
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

TEST_F(InvoiceWorkstations, DocumentsAndTakeOversFromTwoProgramsKeepEveryCardEqualToItsMovementsAndEverySourceHeldOnce)
{
    ASSERT_TRUE(twoProgramsPosted(kDocumentProgram, 1000, "document postings"));
    expectEverythingAddsUp();
}

} // namespace
