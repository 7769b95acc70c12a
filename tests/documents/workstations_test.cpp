// Sales invoices loaded in one program and changed in another since: a re-save or a delete
// takes back from the account card what is stored, never what the window loaded.
#include "documents/document.h"
#include "documents/posting.h"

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

using namespace melvork;

namespace {

const char *const kInvoiceProgram = "invoice-workstation";

// The sales invoice `number` as the window holds it after Enter on its number (loaded, or new),
// with the customer, one line of S1 and the totals typed over.
Document invoiceOnScreen(Database &db, const QString &number)
{
    Document d;
    d.kind = DocumentKind::SalesInvoice;
    d.PrintCopies = 1;
    d.RowCount = 5;
    d.clearGrid();
    d.Text1[docbox::Number] = number;
    evrakgetir(db, d, number);
    return d;
}

void typeInvoice(Document &d, const QString &customer, int quantity, double price)
{
    d.Text1[docbox::Date] = QStringLiteral("05.01.2015");
    d.Text1[docbox::Customer] = customer;
    d.fadi = QStringLiteral("Müşteri ") + customer;
    d.FtTipi = QStringLiteral("Açık");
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

// Saves the invoice on screen; "saved", or the refusal's text.
QString saveInvoice(Database &db, Document &d)
{
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes); // the print question goes through the program's service
    boxes.setDefaultAnswer(mbr::No);   // no print
    evrakkaydet(db, d, boxes);
    return test::postingOutcome(d.SavedOk, QStringLiteral("saved"), boxes);
}

QString deleteInvoice(Database &db, Document &d)
{
    ScriptedMessages boxes;
    MessageServiceGuard shown(&boxes);
    boxes.answer(mbr::Yes);
    const bool deleted = evraksil(db, d, boxes);
    return test::postingOutcome(deleted, QStringLiteral("deleted"), boxes);
}

// Another program on the company folder args[0]: "resave <number> <customer> <price>" or
// "delete <number>" once; or "random <count> <seed>": `count` postings on the invoices 900001
// to 900004 between customers C1 and C2, each loaded and then saved new, saved again changed
// or deleted. Says what it did.
int invoiceWorkstation(const QStringList &args)
{
    g().messageTitle = QStringLiteral("M E L V O R K");
    auto db = openCompanyDatabase(args.value(0));
    const QString what = args.value(1);
    if (what == u"resave" || what == u"delete") {
        Document d = invoiceOnScreen(*db, args.value(2));
        if (what == u"delete") {
            std::printf("%s\n", qPrintable(deleteInvoice(*db, d)));
            return 0;
        }
        typeInvoice(d, args.value(3), 1, args.value(4).toDouble());
        std::printf("%s\n", qPrintable(saveInvoice(*db, d)));
        return 0;
    }
    return test::postAtRandom(*db, args.value(2).toInt(), args.value(3).toUInt(), [&](QRandomGenerator &random) {
        Document d = invoiceOnScreen(*db, QString::number(900001 + random.bounded(4)));
        QThread::usleep(100); // the user's time between Enter and F3 or F6
        if (!d.NewDocument && random.bounded(3) == 0)
            return deleteInvoice(*db, d);
        typeInvoice(d, random.bounded(2) ? QStringLiteral("C1") : QStringLiteral("C2"), 1 + random.bounded(5),
                    (1 + random.bounded(50000)) / 100.0);
        return saveInvoice(*db, d);
    });
}

const bool invoiceProgramRegistered = test::registerChild(kInvoiceProgram, invoiceWorkstation, false);

class InvoiceWorkstations : public test::WorkstationsTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(invoiceProgramRegistered);
        ensureParameterRow(db(), ParameterWriter::DocumentWindow);
        test::addCard(db(), "cari", "C1", "Müşteri C1", 0, 0);
        test::addCard(db(), "cari", "C2", "Müşteri C2", 0, 0);
        test::addCard(db(), "stok", "S1", "Vida", 0, 0);
        g().messageTitle = QStringLiteral("M E L V O R K");
    }
    // Invoice 900001 of C1 for 100.00, saved, then loaded again into the window.
    Document savedAndLoaded()
    {
        Document d = invoiceOnScreen(db(), "900001");
        typeInvoice(d, "C1", 1, 100);
        EXPECT_EQ(saveInvoice(db(), d), "saved");
        return invoiceOnScreen(db(), "900001");
    }
};

TEST_F(InvoiceWorkstations, ResavingAnInvoiceChangedElsewhereTakesBackWhatIsStored)
{
    Document mine = savedAndLoaded();
    // The other program saves it again for 250.00 between the load and the re-save here.
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "resave", "900001", "C1", "250"}), "saved");
    typeInvoice(mine, "C1", 1, 120);
    ASSERT_EQ(saveInvoice(db(), mine), "saved");
    EXPECT_DOUBLE_EQ(card("C1"), 120.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");

    // Moved to C2 elsewhere, then saved here for C1 again: C2 gives its 300.00 back.
    mine = invoiceOnScreen(db(), "900001");
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "resave", "900001", "C2", "300"}), "saved");
    typeInvoice(mine, "C1", 1, 130);
    ASSERT_EQ(saveInvoice(db(), mine), "saved");
    EXPECT_DOUBLE_EQ(card("C1"), 130.0);
    EXPECT_DOUBLE_EQ(card("C2"), 0.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
}

TEST_F(InvoiceWorkstations, DeletingAnInvoiceChangedElsewhereTakesBackWhatIsStored)
{
    Document mine = savedAndLoaded();
    ASSERT_EQ(test::runOtherProgram(kInvoiceProgram, {folder(), "resave", "900001", "C2", "250"}), "saved");
    ASSERT_EQ(deleteInvoice(db(), mine), "deleted");
    EXPECT_DOUBLE_EQ(card("C1"), 0.0);
    EXPECT_DOUBLE_EQ(card("C2"), 0.0);
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

TEST_F(InvoiceWorkstations, InvoicesResavedAndDeletedFromTwoProgramsKeepEveryCardEqualToItsMovements)
{
    ASSERT_TRUE(twoProgramsPosted(kInvoiceProgram, 1000, "invoice postings"));
    EXPECT_EQ(test::accountCardsOffTheirMovements(db()), "");
    EXPECT_EQ(test::stockCardsOffTheirMovements(db()), "");
}

} // namespace
