#include "documents/postingfixture.h"
#include "common/cardgone.h"

#include "common/badfigures.h"
#include "core/figurerules.h"
#include "data/company.h"
#include "documents/billedrates.h"
#include "documents/documentchecks.h"
#include "documents/documententry.h"
#include "documents/documentview.h"
#include "documents/totals.h"
#include "platform/printrecorder.h"
#include "common/child.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>

#include <cstring>
#include <functional>

#include <cstdio>

using namespace melvork;
using melvork::test::LineSpec;
using melvork::test::PostingTest;

namespace {

const QString kCritical = QStringLiteral("KRİTİK HATA: PINDAREX'İ ARAYIN");

TEST(Satirkontrol, FilledRowsMustBeCompleteAndFromRowZero)
{
    struct Case
    {
        const char *what;
        std::vector<std::array<const char *, 3>> rows; // code, name, quantity
        bool complete;
    } cases[] = {
        {"empty grid", {}, false},
        {"only row 2", {{"", "", ""}, {"", "", ""}, {"S1", "Vida", "1"}}, false},
        {"row 0 without quantity", {{"S1", "Vida", ""}}, false},
        {"rows 0, 1 and 3", {{"S1", "Vida", "1"}, {"S2", "Somun", "2"}, {"", "", ""}, {"S3", "Pul", "3"}}, false},
        {"two complete rows", {{"S1", "Vida", "1"}, {"S2", "Somun", "2"}}, true},
    };
    for (const Case &c : cases) {
        Document d;
        d.RowCount = 5;
        d.clearGrid();
        for (size_t r = 0; r < c.rows.size(); ++r)
            for (int col = 0; col < 3; ++col)
                d.flex[r][size_t(col)] = QString::fromUtf8(c.rows[r][size_t(col)]);
        EXPECT_EQ(satirkontrol(d), c.complete) << c.what;
    }
}

TEST(DocumentView, MovementRowsOpenTheirDocument)
{
    struct Case
    {
        int openedFrom;
        const char *tip;
        const char *eno;
        std::optional<DocumentKind> kind;
        const char *number;
    } cases[] = {
        {1, "SF", "S100501", DocumentKind::SalesInvoice, "100501"},
        {1, "AF", "A77", DocumentKind::PurchaseInvoice, "77"},
        {1, "S", "S100501", std::nullopt, ""},  // an instalment sale
        {1, "IS", "IS200501", std::nullopt, ""}, // waybills only from the stock movement list
        {2, "IS", "IS200501", DocumentKind::SalesWaybill, "200501"},
        {2, "IA", "IA9", DocumentKind::PurchaseWaybill, "9"},
        {2, "SI", "SI5", std::nullopt, ""},
        {0, "SF", "S1", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        const auto view = documentViewOf(c.openedFrom, c.tip, c.eno);
        ASSERT_EQ(view.has_value(), c.kind.has_value()) << c.tip << " " << c.openedFrom;
        if (view) {
            EXPECT_EQ(view->kind, *c.kind);
            EXPECT_EQ(view->number, c.number);
        }
    }
    handOverDocumentView({DocumentKind::SalesWaybill, "200501"}, 2, " S1 ");
    EXPECT_EQ(g().formMode, 51);
    EXPECT_EQ(g().openedFrom, 2);
    EXPECT_EQ(g().pickerCode.trimmed(), "200501");
    EXPECT_EQ(g().pickedStockCode.trimmed(), "S1");
    g().reset();
}

TEST_F(PostingTest, IncompleteLinesLockedAndEmptyBoxesAreRefusedWritingNothing)
{
    const QString before = test::dumpAll(db());
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "2", "10.00"}});
    d.flex[2][doccol::Code] = "S2"; // a gap at row 1
    evrakkaydet(db(), d, boxes);
    EXPECT_FALSE(d.SavedOk);
    EXPECT_EQ(boxes.last().text, "F a t u r a   S a t ı r l a r ı n ı   E k s i k s i z   D o l d u r u n u z.");

    Document order = document(DocumentKind::Order, "300501", "C1", {{"S1", "2", "10.00"}});
    order.DocumentLocked = true;
    evrakkaydet(db(), order, boxes);
    EXPECT_FALSE(order.SavedOk);
    EXPECT_EQ(boxes.last().text, "S i p a r i ş   K i l i t l e n m i ş.\n\nİ ş l e m   Y a p ı l a m a z.");
    EXPECT_EQ(boxes.last().style, 16);

    const int shown = boxes.count();
    Document unnamed = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "2", "10.00"}});
    unnamed.fadi = "  ";
    evrakkaydet(db(), unnamed, boxes);
    EXPECT_FALSE(unnamed.SavedOk);
    EXPECT_EQ(boxes.count(), shown); // no message
    EXPECT_EQ(unnamed.Text1[docbox::Number], "100501"); // stays on screen
    EXPECT_EQ(test::dumpAll(db()), before);
}

// A footer discount left past the lines by a line deleted after it, a footer rate over 100 and
// line discounts past their line made invoices and returns charged below zero. The save refuses
// a document whose discounts pass what they apply to, naming the two amounts, and writes
// nothing; the rates themselves are refused over 100.
TEST_F(PostingTest, ADiscountPastTheLinesWasSavedAsANegativeDocument)
{
    const QString before = test::dumpAll(db());
    const struct
    {
        DocumentKind kind;
        const char *number;
        std::function<void(Document &)> change;
        QString text;
    } cases[] = {
        {DocumentKind::SalesInvoice, "100501",
         [](Document &d) { d.alt[3] = "150.00"; }, // 50 % of 300.00, one line of 200.00 deleted after it
         "F a t u r a   A l t ı   İ s k o n t o s u   S a t ı r   T o p l a m ı n ı   G e ç e m e z.\n\n"
         "İskonto TL: 150.00\nAra Toplam: 100.00\n\nK a y ı t   Y a p ı l a m a z."},
        {DocumentKind::SalesReturn, "100501", [](Document &d) { d.alt[3] = "100.01"; },
         "F a t u r a   A l t ı   İ s k o n t o s u   S a t ı r   T o p l a m ı n ı   G e ç e m e z.\n\n"
         "İskonto TL: 100.01\nAra Toplam: 100.00\n\nK a y ı t   Y a p ı l a m a z."},
        {DocumentKind::PurchaseInvoice, "100501", [](Document &d) { applyLineDiscounts(d, 0, {"150", "", ""}); },
         "S a t ı r   İ s k o n t o s u   S a t ı r   T u t a r ı n ı   G e ç e m e z.\n\n"
         "Satır İskonto Toplam: 150.00\nToplam: 100.00\n\nK a y ı t   Y a p ı l a m a z."},
    };
    for (const auto &c : cases) {
        Document d = document(c.kind, c.number, "C1", {{"S1", "10", "10.00"}});
        belgetoplam(db(), d);
        c.change(d);
        belgetoplam(db(), d);
        evrakkaydet(db(), d, boxes);
        EXPECT_FALSE(d.SavedOk) << c.text.toStdString();
        EXPECT_EQ(boxes.last().text, c.text);
        EXPECT_EQ(test::dumpAll(db()), before) << c.text.toStdString();
    }
    // Discounts as large as the lines take them whole: charged nothing below zero.
    Document whole = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "10", "10.00"}});
    belgetoplam(db(), whole);
    whole.alt[0] = "100";
    ASSERT_TRUE(footerRateEntered(whole, 0));
    belgetoplam(db(), whole);
    EXPECT_EQ(whole.Text1[docbox::SubTotal], "0.00");
    EXPECT_FALSE(discountsPastLines(whole));
    // A footer rate over 100 is refused, the box and the amounts untouched.
    whole.alt[1] = "101";
    EXPECT_FALSE(footerRateEntered(whole, 1));
    EXPECT_EQ(footerRateRefusal(whole, 1), "A l t   İ s k o n t o   O r a n ı   1 0 0 ' ü   G e ç e m e z.");
    EXPECT_EQ(whole.alt[1], "101");
    EXPECT_EQ(whole.alt[4], "");
}

// A line discount rate over 100 that came in past the rate boxes (a waybill or an invoice an
// earlier version stored so, taken over or loaded) beside another line kept the discounts
// within the lines' total, and the document was saved with a line charged below zero.
TEST_F(PostingTest, ALineDiscountRateOver100BesideAnotherLineWasSavedAsANegativeLine)
{
    const QString before = test::dumpAll(db());
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "10", "10.00"}, {"S2", "10", "10.00"}});
    belgetoplam(db(), d);
    applyLineDiscounts(d, 0, {"150", "", ""});
    belgetoplam(db(), d);
    ASSERT_FALSE(discountsPastLines(d));
    evrakkaydet(db(), d, boxes);
    EXPECT_FALSE(d.SavedOk);
    EXPECT_EQ(boxes.last().text, "S a t ı r   İ s k o n t o   O r a n ı   1 0 0 ' ü   G e ç e m e z.\n\n"
                                 "K a y ı t   Y a p ı l a m a z.");
    EXPECT_EQ(test::dumpAll(db()), before);
}

TEST_F(PostingTest, FieldLimitsAreRefusedNamingTheBox)
{
    struct Case
    {
        DocumentKind kind;
        const char *number;
        std::function<void(Document &)> change;
        const char *box;
    } cases[] = {
        {DocumentKind::PurchaseReturn, "123456789", [](Document &) {}, "B e l g e   N u m a r a s ı   E n   F a z l a   8"},
        {DocumentKind::SalesInvoice, "100501", [](Document &d) { d.PrjText = QString(16, u'P'); }, "P r o j e   K o d u"},
        {DocumentKind::SalesInvoice, "100501", [](Document &d) { d.flex[0][doccol::Project] = QString(16, u'P'); },
         "P r o j e   K o d u"},
        {DocumentKind::Order, "300501", [](Document &d) { d.Irsaliye = QString(101, u'n'); }, "S i p a r i ş   N o t u"},
        {DocumentKind::SalesInvoice, "100501", [](Document &d) { d.alt[1] = "256"; }, "A l t   İ s k o n t o   O r a n ı"},
        // The rates are stored whole: a fraction is refused, never stored rounded.
        {DocumentKind::SalesInvoice, "100501", [](Document &d) { d.alt[0] = "2.5"; },
         "A l t   İ s k o n t o   O r a n ı   T a m   S a y ı   O l m a l ı d ı r."},
        {DocumentKind::SalesInvoice, "100501", [](Document &d) { d.flex[0][doccol::Disc1] = "2.5"; },
         "S a t ı r   İ s k o n t o   O r a n ı   T a m   S a y ı   O l m a l ı d ı r."},
        {DocumentKind::SalesInvoice, "100501", [](Document &d) { d.Text1[docbox::Date] = "31.02.2015"; },
         "T a r i h   H a t a l ı."},
    };
    const QString before = test::dumpAll(db());
    for (const Case &c : cases) {
        Document d = document(c.kind, c.number, "C1", {{"S1", "2", "10.00"}});
        c.change(d);
        evrakkaydet(db(), d, boxes);
        EXPECT_FALSE(d.SavedOk) << c.box;
        ASSERT_GT(boxes.count(), 0);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.box))) << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().style, 16);
    }
    EXPECT_EQ(test::dumpAll(db()), before);
}

// An invoice line's price or quantity of "NaN" or "inf" was stored as 0.00, and a price of
// 12.3456 or a quantity of 1.2345 as given, past the thousandths their cells keep. Each figure
// its cell would not take is refused naming the row, with the cell's word, on sales and purchase
// invoices alike, and the keys and F5 (saveRefusal) refuse it with the same word; every table as
// it was.
TEST_F(PostingTest, ASaveTookAFigureItsBoxRefuses)
{
    std::vector<QString> bad;
    for (const char *t : test::kNoOneFigure)
        bad.push_back(QString::fromLatin1(t));
    bad.insert(bad.end(), {QStringLiteral("-5")});
    struct Try
    {
        std::string what;
        int col;
        QString text;
    };
    std::vector<Try> tries;
    for (const QString &t : bad) {
        tries.push_back({"price " + t.toStdString(), doccol::Price, t});
        tries.push_back({"quantity " + t.toStdString(), doccol::Quantity, t});
    }
    tries.push_back({"price 12.3456", doccol::Price, "12.3456"});
    tries.push_back({"quantity 1.2345", doccol::Quantity, "1.2345"});
    test::BadFigureTally tally("the invoice save", db());
    for (DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::PurchaseInvoice})
        for (const Try &t : tries) {
            const std::string name = std::to_string(int(kind)) + " " + t.what;
            Document d = document(kind, kind == DocumentKind::SalesInvoice ? "100501" : "A77", "C1",
                                  {{"S1", "2", "10.00"}, {"S2", "3", "5.00"}});
            d.flex[1][size_t(t.col)] = t.text;
            const QString keys = saveRefusal(db(), d);
            boxes.clear();
            evrakkaydet(db(), d, boxes);
            EXPECT_FALSE(d.SavedOk) << name;
            ASSERT_EQ(boxes.count(), 1) << name;
            EXPECT_EQ(boxes.last().text, keys) << name << ": the keys and F5 ask the same list";
            // A figure read past the largest is named as the stock's quantity too large, before
            // the cell's word.
            if (withinLargestAmount(readAmount(t.text))) {
                EXPECT_EQ(boxes.last().text, "2. Satır: " +
                                                 *figureRefusal(t.text, t.col == doccol::Price ? FigureBox::Price
                                                                                               : FigureBox::Quantity) +
                                                 "\n\nK a y ı t   Y a p ı l a m a z.")
                    << name;
            }
            EXPECT_TRUE(tally.count(!boxes.last().text.isEmpty())) << name;
        }
}

// The header of every kind: the fields of the boxes and those a new document alone gets.
TEST_F(PostingTest, HeaderFieldsPerKind)
{
    for (const DocumentKindInfo &k : documentKinds()) {
        const QString number = QStringLiteral("7%1").arg(k.formMode);
        Document d = document(k.kind, number, " c1", {{"S1", "2", "10.00"}});
        d.Text1[docbox::Term] = "  ";
        d.KdvSor = "Dahil";
        d.TevCheck = true;
        d.TevText = {" 9", "10 "};
        d.Text7 = " açıklama ";
        d.PrjText = " P1 ";
        d.alt[0] = "10";
        d.alt[3] = "2.00";
        d.Text1[docbox::FooterDiscounts] = "2.00";
        d.Text1[docbox::GrandTotal] = "18.00";
        d.Irsaliye = "A1-A2-";
        d.IrsaliyeTarih = "01.01.2015-";
        d.SprBox = "O1-";
        save(d);
        const auto header = rows(k.headerTable.toString(), number);
        ASSERT_EQ(header.size(), 1u) << k.formMode;
        auto h = header[0];
        EXPECT_EQ(h["ckod"].toString(), "C1");
        EXPECT_EQ(h["tar"].toDouble(), dateSerial(QDate(2015, 1, 5)));
        EXPECT_EQ(h["vade"].toString(), "0");
        EXPECT_EQ(h["FKdv"].toString(), "D");
        EXPECT_EQ(h["TevTip"].toString(), "1");
        EXPECT_EQ(h["TevAck"].toString(), "Tek");
        EXPECT_EQ(h["TevPay"].toString(), "9");
        EXPECT_EQ(h["TevPayda"].toString(), "10");
        EXPECT_EQ(h["Ack"].toString(), "açıklama");
        EXPECT_EQ(h["PrjK"].toString(), "P1");
        EXPECT_EQ(h["isk1"].toInt(), 10);
        EXPECT_DOUBLE_EQ(h["AIsk"].toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(h["gtop"].toDouble(), 18.0);
        EXPECT_DOUBLE_EQ(h["Dtop"].toDouble(), 0.0);
        const bool invoice = k.headerLayout == HeaderLayout::Invoice;
        EXPECT_EQ(h["FIrs"].toString(), invoice ? "Y" : "V");
        EXPECT_EQ(h["FKes"].toString(), invoice ? "E" : "H");
        if (invoice) {
            EXPECT_EQ(h["IrsNo"].toString(), "A1-A2-");
            EXPECT_EQ(h["IrsTar"].toString(), "01.01.2015-");
            EXPECT_EQ(h["SipNo"].toString(), "O1-");
        } else if (k.kind == DocumentKind::Order) {
            EXPECT_EQ(h["Ack2"].toString(), "A1-A2-");
            EXPECT_EQ(h["Ack3"].toString(), "01.01.2015-");
            EXPECT_TRUE(h["fno"].isNull());
        } else {
            EXPECT_EQ(h["fno"].toString(), k.kind == DocumentKind::SalesWaybill ? "A1-A2-" : "");
        }
        // The new document: the next own number, an empty box for the typed ones.
        EXPECT_TRUE(d.NewDocument);
        EXPECT_EQ(d.Text1[docbox::Number], k.numberParameter.isEmpty() ? QString() : nextDocumentNumber(number));
        EXPECT_EQ(d.Text1[docbox::Customer], "");
        EXPECT_EQ(d.lineCount(), 0);
    }
}

TEST_F(PostingTest, OwnNumbersAreStoredBack)
{
    Document d = document(DocumentKind::SalesInvoice, "100507", "C1", {{"S1", "1", "5.00"}});
    save(d);
    EXPECT_EQ(readCompanyParameters(db())->FatNo, "100507");
    EXPECT_EQ(d.LastInvoiceNo, "100507");
    EXPECT_EQ(d.Text1[docbox::Number], "100508");

    Document w = document(DocumentKind::SalesWaybill, "200400", "C1", {{"S1", "1", "5.00"}});
    save(w); // a number below the stored one moves it back
    EXPECT_EQ(readCompanyParameters(db())->IrsNo, "200400");

    Document p = document(DocumentKind::PurchaseInvoice, "999", "C1", {{"S1", "1", "5.00"}});
    save(p);
    const auto params = *readCompanyParameters(db());
    EXPECT_EQ(params.FatNo, "100507");
    EXPECT_EQ(params.SipNo, "300500");

    // A re-save stores nothing back.
    Document again = load(DocumentKind::SalesInvoice, "100507");
    storeDocumentNumber(db(), DocumentKind::SalesInvoice, "100600");
    save(again);
    EXPECT_EQ(readCompanyParameters(db())->FatNo, "100600");
}

// The account and stock postings of each kind: card sides, movement prefix, type, text and refs.
TEST_F(PostingTest, CardSidesAndMovementsPerKind)
{
    struct Case
    {
        DocumentKind kind;
        const char *accountEno; // "" for the kinds without an account movement
        const char *accountTip;
        const char *ack;
        bool debit; // the grand total goes to `brc`
        const char *stockEno;
        const char *stockTip;
        bool stockIn;
    } cases[] = {
        {DocumentKind::SalesInvoice, "S81", "SF", "81 Nolu Faturamız", true, "S81", "SF", false},
        {DocumentKind::SalesWaybill, "", "", "", false, "IS81", "IS", false},
        {DocumentKind::PurchaseReturn, "AI81", "AI", "81 Nolu Faturamız", true, "AI81", "AI", false},
        {DocumentKind::PurchaseInvoice, "A81", "AF", "81 Nolu Faturanız", false, "A81", "AF", true},
        {DocumentKind::PurchaseWaybill, "", "", "", false, "IA81", "IA", true},
        {DocumentKind::SalesReturn, "SI81", "SI", "81 Nolu Faturanız", false, "SI81", "SI", true},
        {DocumentKind::Order, "", "", "", false, "", "", false},
    };
    for (const Case &c : cases) {
        Transaction inner(db());
        Document d = document(c.kind, "81", "C1", {{"s1", "4", "10.00"}, {"S2", "1.5", "2.00", "3.00", "P7"}});
        save(d);
        SCOPED_TRACE(int(c.kind));
        const QString accountEno = QString::fromUtf8(c.accountEno);
        const auto account = rows("carihar", accountEno);
        if (accountEno.isEmpty()) {
            EXPECT_TRUE(rows("carihar", "S81").empty());
            EXPECT_DOUBLE_EQ(field("cari", "C1", "brc"), 500.0);
        } else {
            ASSERT_EQ(account.size(), 1u);
            auto m = account[0];
            EXPECT_EQ(m["ref"].toInt(), 1);
            EXPECT_EQ(m["tip"].toString(), c.accountTip);
            EXPECT_EQ(m["ack"].toString(), QString::fromUtf8(c.ack));
            EXPECT_EQ(m["ckod"].toString(), "C1");
            EXPECT_DOUBLE_EQ(m[c.debit ? "brc" : "alc"].toDouble(), 43.0);
            EXPECT_DOUBLE_EQ(m[c.debit ? "alc" : "brc"].toDouble(), 0.0);
            EXPECT_DOUBLE_EQ(m["bak"].toDouble(), c.debit ? 43.0 : -43.0); // recomputed in the save
            EXPECT_DOUBLE_EQ(field("cari", "C1", "brc"), c.debit ? 543.0 : 500.0);
            EXPECT_DOUBLE_EQ(field("cari", "C1", "alc"), c.debit ? 200.0 : 243.0);
            EXPECT_DOUBLE_EQ(field("cari", "C1", "bak"), c.debit ? 343.0 : 257.0);
        }
        const auto lines = rows(documentKindInfo(c.kind).lineTable.toString(), "81");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].at("Stkod").toString(), "S1");
        EXPECT_EQ(lines[1].at("ref").toInt(), 2);
        EXPECT_EQ(lines[1].at("PrjK").toString(), "P7");
        const QString stockEno = QString::fromUtf8(c.stockEno);
        if (stockEno.isEmpty()) {
            EXPECT_DOUBLE_EQ(field("stok", "S1", "bak"), 90.0);
            continue;
        }
        const auto stock = rows("stokhar", stockEno);
        ASSERT_EQ(stock.size(), 2u);
        auto m = stock[1];
        EXPECT_EQ(stock[0].at("ref").toInt(), 1);
        EXPECT_EQ(m["ref"].toInt(), 2);
        EXPECT_EQ(m["tip"].toString(), c.stockTip);
        EXPECT_EQ(m["skod"].toString(), "S2");
        EXPECT_EQ(m["ckod"].toString(), "C1");
        EXPECT_EQ(m["ack"].toString(), "Birinci Müşteri");
        EXPECT_DOUBLE_EQ(m["bfiy"].toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(m[c.stockIn ? "brc" : "alc"].toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(m[c.stockIn ? "alc" : "brc"].toDouble(), 0.0);
        EXPECT_EQ(m["PrjK"].toString(), "P7" + QString(13, u' '));
        EXPECT_EQ(stock[0].at("PrjK").toString(), QString(15, u' '));
        EXPECT_DOUBLE_EQ(field("stok", "S1", "brc"), c.stockIn ? 104.0 : 100.0);
        EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), c.stockIn ? 10.0 : 14.0);
        EXPECT_DOUBLE_EQ(field("stok", "S1", "bak"), c.stockIn ? 94.0 : 86.0);
        inner.rollback();
    }
}

TEST_F(PostingTest, UnitNetPriceAndLastPrice)
{
    struct Case
    {
        DocumentKind kind;
        double son, ason; // the card's last prices after the save (both start at 0)
    } cases[] = {
        {DocumentKind::SalesInvoice, 9, 0},
        {DocumentKind::SalesWaybill, 9, 0},
        {DocumentKind::PurchaseInvoice, 0, 9},
        {DocumentKind::PurchaseWaybill, 0, 9},
        {DocumentKind::PurchaseReturn, 0, 0},
        {DocumentKind::SalesReturn, 0, 0},
    };
    for (const Case &c : cases) {
        Transaction inner(db());
        Document d = document(c.kind, "82", "C1", {{"S3", "4", "10.00", "36.00", "", "10"}, {"S1", "0", "10.00", "0.00"}});
        save(d);
        const auto stock = rows("stokhar", documentKindInfo(c.kind).stockEnoPrefix.toString() + "82");
        ASSERT_EQ(stock.size(), 2u) << int(c.kind);
        EXPECT_DOUBLE_EQ(stock[0].at("bfiy").toDouble(), 9.0);
        EXPECT_DOUBLE_EQ(stock[1].at("bfiy").toDouble(), 0.0); // no quantity, no unit price
        const auto lines = rows(documentKindInfo(c.kind).lineTable.toString(), "82");
        EXPECT_DOUBLE_EQ(lines[0].at("fiy").toDouble(), 10.0);
        EXPECT_EQ(lines[0].at("isk1").toInt(), 10);
        EXPECT_DOUBLE_EQ(field("stok", "S3", "son"), c.son) << int(c.kind);
        EXPECT_DOUBLE_EQ(field("stok", "S3", "Ason"), c.ason) << int(c.kind);
        EXPECT_DOUBLE_EQ(field("stok", "S1", "son"), 0.0);
        inner.rollback();
    }
    // An empty waybill price reads as 0.
    Document w = document(DocumentKind::SalesWaybill, "83", "C1", {{"S3", "2", ""}});
    save(w);
    EXPECT_DOUBLE_EQ(rows("satirshar", "83").at(0).at("fiy").toDouble(), 0.0);
}

TEST_F(PostingTest, ClosedInvoiceOnBothSidesAndItsLoad)
{
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "10", "100.00"}}, true);
    d.KdvSor = "Dahil";
    d.Text1[docbox::LineDiscounts] = "0.00";
    d.alt = {"10", "5", "0", "", "", ""};
    d.Text1[docbox::FooterDiscounts] = "145.00";
    d.Text1[docbox::GrandTotal] = "855.00";
    save(d);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "brc"), 1355.0);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "alc"), 1055.0);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "bak"), 300.0);
    const auto m = rows("carihar", "S100501").at(0);
    EXPECT_DOUBLE_EQ(m.at("brc").toDouble(), 855.0);
    EXPECT_DOUBLE_EQ(m.at("alc").toDouble(), 855.0);

    Document l = load(DocumentKind::SalesInvoice, "100501");
    EXPECT_FALSE(l.NewDocument);
    EXPECT_FALSE(l.DocumentLocked);
    EXPECT_EQ(l.LoadedNumber, "100501");
    EXPECT_EQ(l.LoadedCustomer, "C1");
    EXPECT_EQ(l.KdvSor, "Dahil");
    EXPECT_EQ(l.FtTipi, "Kapalı");
    EXPECT_DOUBLE_EQ(l.ClosedTotal, 855.0);
    EXPECT_DOUBLE_EQ(l.LoadedClosedTotal, 855.0);
    EXPECT_DOUBLE_EQ(l.LoadedGrandTotal, 855.0);
    EXPECT_EQ(l.Text1[docbox::Date], "05.01.2015");
    EXPECT_EQ(l.Text1[docbox::Term], "30");
    EXPECT_EQ(l.fadi, "Birinci Müşteri");
    EXPECT_EQ(l.Text1[docbox::LinesTotal], "1,000.00");
    EXPECT_EQ(l.Text1[docbox::SubTotal], "855.00");
    EXPECT_EQ(l.Text1[docbox::GrandTotal], "855.00");
    EXPECT_EQ(l.alt[3], "100.00");
    EXPECT_EQ(l.alt[4], "45.00");
    EXPECT_EQ(l.alt[2] + l.alt[5], "") << "a rate of 0 is no footer discount: both boxes empty, as typed";
    EXPECT_EQ(l.TevTipi, "Yok");
    ASSERT_EQ(l.lineCount(), 1);
    EXPECT_EQ(l.flex[0][doccol::Name], "Vida");
    EXPECT_EQ(l.flex[0][doccol::Quantity], "10");
    EXPECT_EQ(l.flex[0][doccol::Price], "100.00");
    EXPECT_EQ(l.flex[0][doccol::Net], "1,000.00");
}

TEST_F(PostingTest, LoadShowsLineNetsNamesAndTheLockedWaybill)
{
    Document d = document(DocumentKind::SalesWaybill, "200501", "MUHTELİF", {{"S1", "1", "100.00"}, {"S2", "2", "5.00"}});
    d.fadi = "MUHTELİF MÜŞTERİLER";
    d.Irsaliye = "O1-O2-";
    save(d);
    auto rs = db().openTable("satirshar");
    rs->setIndex("eno");
    rs->seek("=", "200501");
    rs->edit();
    rs->setValue("isk1", 10);
    rs->setValue("isk2", 5);
    rs->update();
    // The second line of a stock whose card is gone since (S9 has none).
    rs->moveNext();
    rs->edit();
    rs->setValue("Stkod", "S9");
    rs->update();
    auto header = db().openTable("satirs");
    header->setIndex("eno");
    header->seek("=", "200501");
    header->edit();
    header->setValue("FKes", "E");
    header->update();

    Document l = document(DocumentKind::SalesWaybill, "", "C2", {});
    l.fadi = "önceki müşteri";
    l.RowCount = 1; // fewer rows than the document has lines
    l.clearGrid();
    evrakgetir(db(), l, "200501", "S9");
    EXPECT_TRUE(l.DocumentLocked);
    EXPECT_EQ(l.Irsaliye, "O1-O2-");
    EXPECT_EQ(l.fadi, "MUHTELİF MÜŞTERİLER");
    ASSERT_EQ(l.lineCount(), 2);
    EXPECT_EQ(l.flex[0][doccol::Net], "85.50");
    EXPECT_EQ(l.flex[1][doccol::Name], ""); // no card
    EXPECT_EQ(l.GridRow, 1);

    // A locked waybill is not saved again.
    l.flex[1][doccol::Name] = "adı";
    evrakkaydet(db(), l, boxes);
    EXPECT_FALSE(l.SavedOk);
    EXPECT_EQ(boxes.last().text, "İ r s a l i y e   K i l i t l e n m i ş.\n\nİ ş l e m   Y a p ı l a m a z.");

    // A code without a card shows no name; a number not in the file starts a new document.
    Document none = load(DocumentKind::SalesInvoice, "100999");
    EXPECT_TRUE(none.NewDocument);
    EXPECT_EQ(none.Text1[docbox::Number], "100999");
    EXPECT_EQ(none.Text1[docbox::Term], "0");
    EXPECT_EQ(none.fadi, "");
    EXPECT_EQ(none.LoadedNumber, "");
}

TEST_F(PostingTest, ResaveWithNewTotalAndAnotherCustomerKeepsBothAccountsRight)
{
    addMovement("E1", "TD", "C1", QDate(2015, 1, 1), 50, 0);
    addMovement("E2", "TH", "C2", QDate(2015, 1, 9), 0, 30);
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "10", "100.00"}});
    save(d);
    EXPECT_DOUBLE_EQ(balances("C1")["S100501"], 1050.0);

    Document l = load(DocumentKind::SalesInvoice, "100501");
    l.flex[0][doccol::Quantity] = "12";
    l.flex[0][doccol::Amount] = l.flex[0][doccol::Net] = "1,200.00";
    belgetoplam(db(), l);
    ASSERT_EQ(l.Text1[docbox::GrandTotal], "1,200.00");
    save(l);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "brc"), 1700.0);
    EXPECT_DOUBLE_EQ(balances("C1")["S100501"], 1250.0);
    EXPECT_EQ(rows("carihar", "S100501").size(), 1u);

    Document other = load(DocumentKind::SalesInvoice, "100501");
    other.Text1[docbox::Customer] = "c2";
    other.fadi = "İkinci Müşteri";
    save(other);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "brc"), 500.0);
    EXPECT_DOUBLE_EQ(field("cari", "C1", "bak"), 300.0);
    EXPECT_DOUBLE_EQ(field("cari", "C2", "brc"), 1200.0);
    EXPECT_DOUBLE_EQ(field("cari", "C2", "bak"), 1200.0);
    EXPECT_EQ(balances("C1"), (std::map<QString, double>{{"E1", 50.0}}));
    EXPECT_EQ(balances("C2"), (std::map<QString, double>{{"S100501", 1200.0}, {"E2", 1170.0}}));
    EXPECT_EQ(rows("sathar", "100501").at(0).at("ckod").toString(), "C2");
}

TEST_F(PostingTest, ResaveUnchangedLeavesEveryCardAsItWas)
{
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1",
                          {{"S1", "3", "10.00"}, {"S2", "5", "2.00"}, {"S1", "2", "10.00"}});
    save(d);
    const QString cards = test::dump(db(), "cari") + test::dump(db(), "stok");
    Document l = load(DocumentKind::SalesInvoice, "100501");
    ASSERT_EQ(l.lineCount(), 3);
    save(l);
    EXPECT_EQ(test::dump(db(), "cari") + test::dump(db(), "stok"), cards);
    EXPECT_EQ(rows("stokhar", "S100501").size(), 3u);
    EXPECT_EQ(rows("sathar", "100501").size(), 3u);
    EXPECT_EQ(rows("satis", "100501").size(), 1u);

    // A line removed before the re-save is taken back and not posted again.
    Document fewer = load(DocumentKind::SalesInvoice, "100501");
    fewer.flex[2] = DocumentRow{};
    save(fewer);
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 13.0);
    EXPECT_EQ(rows("stokhar", "S100501").size(), 2u);
}

TEST_F(PostingTest, DeleteRestoresCardsBalancesAndSources)
{
    addMovement("E1", "TD", "C1", QDate(2015, 1, 9), 50, 0);
    Document w1 = document(DocumentKind::SalesWaybill, "200501", "C1", {{"S2", "1", "1.00"}});
    save(w1);
    Document o1 = document(DocumentKind::Order, "300501", "C1", {{"S2", "1", "1.00"}});
    save(o1);
    const QString sourcesOpen = test::dump(db(), "satirs") + test::dump(db(), "siparis");
    const QString cardsBefore = test::cardTotals(db());

    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "3", "10.00"}, {"S2", "5", "2.00"}});
    d.Irsaliye = "200501-";
    d.TakenWaybills[0] = "200501";
    d.SprBox = "300501-";
    d.TakenOrders[0] = "300501";
    save(d);
    EXPECT_EQ(rows("satirs", "200501").at(0).at("FKes").toString(), "E");
    EXPECT_EQ(rows("siparis", "300501").at(0).at("FKes").toString(), "E");
    EXPECT_DOUBLE_EQ(balances("C1")["E1"], 90.0);

    Document l = load(DocumentKind::SalesInvoice, "100501");
    l.LastInvoiceNo = d.LastInvoiceNo; // the window's member after its save
    boxes.answer(mbr::No);
    EXPECT_FALSE(evraksil(db(), l, boxes));
    EXPECT_EQ(boxes.last().text, "İ ş l e m   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?");
    EXPECT_EQ(boxes.last().style, 276);
    EXPECT_EQ(rows("satis", "100501").size(), 1u);

    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), l, boxes));
    newDocumentAfterPosting(l, QDate::currentDate()); // F6's next document
    EXPECT_EQ(test::cardTotals(db()), cardsBefore); // the last prices stay as the save set them
    EXPECT_EQ(test::dump(db(), "satirs") + test::dump(db(), "siparis"), sourcesOpen);
    EXPECT_TRUE(rows("satis", "100501").empty());
    EXPECT_TRUE(rows("sathar", "100501").empty());
    EXPECT_TRUE(rows("carihar", "S100501").empty());
    EXPECT_TRUE(rows("stokhar", "S100501").empty());
    EXPECT_DOUBLE_EQ(balances("C1")["E1"], 50.0);
    EXPECT_EQ(l.Text1[docbox::Number], "100502"); // FatNo stays 100501
    EXPECT_TRUE(l.NewDocument);
    EXPECT_EQ(l.LoadedNumber, "");

    // F6 on the new document asks nothing.
    const int shown = boxes.count();
    EXPECT_FALSE(evraksil(db(), l, boxes));
    EXPECT_EQ(boxes.count(), shown);
}

TEST_F(PostingTest, DeleteReopensEveryListedWaybillBeyondTen)
{
    QString merged;
    for (int i = 1; i <= 11; ++i) {
        const QString number = QString::number(200500 + i);
        Document w = document(DocumentKind::SalesWaybill, number, "C1", {{"S2", "1", "1.00"}});
        save(w);
        merged += number + "-";
    }
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "1", "10.00"}});
    d.Irsaliye = merged; // typed: eleven numbers, more than the ten a take-over records
    for (int i = 0; i < 10; ++i)
        d.TakenWaybills[size_t(i)] = QString::number(200501 + i);
    save(d);
    EXPECT_EQ(rows("satirs", "200511").at(0).at("FKes").toString(), "H"); // ten closed by the save
    Document l = load(DocumentKind::SalesInvoice, "100501");
    EXPECT_EQ(l.Irsaliye, merged);
    for (int i = 1; i <= 11; ++i) {
        auto rs = db().openTable("satirs");
        rs->setIndex("eno");
        rs->seek("=", QString::number(200500 + i));
        rs->edit();
        rs->setValue("FKes", "E");
        rs->update();
    }
    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), l, boxes));
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(rows("satirs", QString::number(200500 + i)).at(0).at("FKes").toString(), "H") << i;
}

TEST_F(PostingTest, InstalmentSaleRowOfTheSameNumberSurvives)
{
    addMovement("S100501", "S", "C1", QDate(2015, 1, 2), 700, 0);
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "1", "10.00"}});
    save(d);
    Document l = load(DocumentKind::SalesInvoice, "100501");
    save(l);
    auto both = rows("carihar", "S100501");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].at("tip").toString(), "S");
    Document again = load(DocumentKind::SalesInvoice, "100501");
    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), again, boxes));
    const auto left = rows("carihar", "S100501");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("tip").toString(), "S");
    EXPECT_DOUBLE_EQ(left[0].at("brc").toDouble(), 700.0);
}

TEST_F(PostingTest, MissingCardsAreReportedAndThePostingGoesOn)
{
    Document d = document(DocumentKind::SalesInvoice, "100501", "MUHTELİF", {{"S1", "1", "10.00"}});
    d.fadi = "MUHTELİF MÜŞTERİLER";
    save(d);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes().at(0).text, "Cari  Karta Güncelleme Yapılamıyor.\n" + kCritical);
    EXPECT_EQ(boxes.boxes().at(0).style, 0);
    EXPECT_EQ(rows("carihar", "S100501").at(0).at("ckod").toString(), "MUHTELİF");

    boxes.clear();
    Document l = load(DocumentKind::SalesInvoice, "100501");
    EXPECT_EQ(l.fadi, "MUHTELİF MÜŞTERİLER");
    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), l, boxes));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes().at(1).text, "Cari Karta Güncelleme Yapılamıyor.\n" + kCritical);
    EXPECT_TRUE(rows("carihar", "S100501").empty());
}

// A document's lines whose stock code was blanks were stored with stock movements of no card and
// the customer charged, the save done after "Stok Kartı Güncellenemiyor KRİTİK HATA". Every line's
// code must be a stock card: a line of blanks or of a code with no card is refused naming its
// row, before anything is written, in every kind and for the miscellaneous customer too.
TEST_F(PostingTest, LinesCodedWithBlanksWereStoredWithoutAStockCard)
{
    const QString text = "%1. Satır: A r a n a n   S t o k   K a y d ı   B u l u n a m a d ı.\n\n"
                         "Stok Kodu: \"%2\"\n\nK a y ı t   Y a p ı l a m a z.";
    const struct
    {
        const char *name;
        DocumentKind kind;
        const char *number;
        QString customer;
        std::vector<LineSpec> lines;
        QString refusal;
    } cases[] = {
        {"sales invoice, blanks", DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "1", "10.00"}, {"   ", "2", "5.00"}},
         text.arg("2", "   ")},
        {"sales invoice, one blank first", DocumentKind::SalesInvoice, "100501", "C1", {{" ", "1", "10.00"}},
         text.arg("1", " ")},
        {"purchase invoice, a code with no card", DocumentKind::PurchaseInvoice, "501", "C1", {{"S9", "1", "10.00"}},
         text.arg("1", "S9")},
        {"sales return, blanks", DocumentKind::SalesReturn, "501", "C2", {{"S1", "1", "10.00"}, {"  ", "1", "1.00"}},
         text.arg("2", "  ")},
        {"order, blanks", DocumentKind::Order, "300501", "C1", {{"   ", "1", "10.00"}}, text.arg("1", "   ")},
        {"miscellaneous customer, blanks", DocumentKind::SalesWaybill, "200501", "MUHTELİF", {{"   ", "1", "10.00"}},
         text.arg("1", "   ")},
    };
    const QString before = test::dumpAll(db());
    for (const auto &c : cases) {
        Document d = document(c.kind, c.number, c.customer, c.lines);
        if (c.customer == u"MUHTELİF")
            d.fadi = "MUHTELİF MÜŞTERİLER";
        boxes.clear();
        evrakkaydet(db(), d, boxes);
        EXPECT_FALSE(d.SavedOk) << c.name;
        ASSERT_EQ(boxes.count(), 1) << c.name << ": no other word before the refusal";
        EXPECT_EQ(boxes.last().text, c.refusal) << c.name;
        EXPECT_EQ(boxes.last().style, 16) << c.name;
        EXPECT_EQ(test::dumpAll(db()), before) << c.name;
    }
    // The miscellaneous customer's lines of stock cards go on as before, its account without a card.
    Document d = document(DocumentKind::SalesWaybill, "200501", "MUHTELİF", {{"S1", "1", "10.00"}});
    d.fadi = "MUHTELİF MÜŞTERİLER";
    save(d);
}

// An invoice or return whose customer card was deleted after its look-up (from another window
// or workstation), or whose code is no card at all, was told "Cari  Karta Güncelleme
// Yapılamıyor." and then written whole: the document, its lines, its stock movements and an
// account movement for a code with no card, and the save reported done. It is refused naming the
// box, before anything is written, by the save and by F5 alike; the miscellaneous customer is
// the one code a document posts without a card.
TEST_F(PostingTest, AnInvoiceForACardDeletedAfterItsLookUpWasWrittenWithoutItsCard)
{
    const auto refusal = [](const char *code) { return test::accountGoneRefusal(QString::fromUtf8(code)); };
    const struct
    {
        DocumentKind kind;
        const char *number;
        const char *customer;
        const char *refusedAs;
    } cases[] = {
        {DocumentKind::SalesInvoice, "100501", "C9", "C9"},
        {DocumentKind::PurchaseInvoice, "501", "C9", "C9"},
        {DocumentKind::SalesReturn, "501", "c9 ", "C9"},
        {DocumentKind::PurchaseReturn, "501", "C9", "C9"},
        {DocumentKind::SalesInvoice, "100501", "YOK", "YOK"},
        {DocumentKind::PurchaseInvoice, "501", "yok", "YOK"},
    };
    for (const auto &c : cases) {
        const std::string name = std::to_string(int(c.kind)) + " " + c.customer;
        Transaction inner(db());
        test::addCard(db(), "cari", "C9", "Silinecek Müşteri", 0, 0);
        Document d = document(c.kind, c.number, c.customer, {{"S1", "2", "50.00"}});
        lookupCustomer(db(), d);
        if (QString::fromUtf8(c.customer).trimmed().toUpper() == u"C9")
            ASSERT_EQ(d.fadi, "Silinecek Müşteri") << name << ": looked up while the card is there";
        else
            d.fadi = "Birinci Müşteri"; // a name left in the box, the code typed past the look-up
        auto card = db().openTable("cari");
        card->setIndex("kod");
        card->seek("=", "C9");
        card->deleteRow();
        const QString before = test::dumpCompany(db());
        const QString typed = d.Text1[docbox::Customer];
        boxes.clear();
        EXPECT_EQ(saveRefusal(db(), d), refusal(c.refusedAs)) << name << ": F5 asks the same";
        evrakkaydet(db(), d, boxes);
        EXPECT_FALSE(d.SavedOk) << name;
        ASSERT_EQ(boxes.count(), 1) << name << ": no other word before the refusal";
        EXPECT_EQ(boxes.last().text, refusal(c.refusedAs)) << name;
        EXPECT_EQ(boxes.last().style, 16) << name;
        EXPECT_EQ(test::dumpCompany(db()), before) << name;
        EXPECT_EQ(d.Text1[docbox::Customer], typed) << name << ": the screen keeps what it showed";
        inner.rollback();
    }
    // The miscellaneous customer goes on without a card.
    Document misc = document(DocumentKind::SalesInvoice, "100501", "muhtelif", {{"S1", "1", "10.00"}});
    misc.fadi = "MUHTELİF MÜŞTERİLER";
    EXPECT_EQ(saveRefusal(db(), misc), "");
    save(misc);
    EXPECT_EQ(rows("carihar", "S100501").at(0).at("ckod").toString(), "MUHTELİF");
}

TEST_F(PostingTest, SalesWaybillFromTwoOrdersKeepsBothNumbers)
{
    Document d = document(DocumentKind::SalesWaybill, "200501", "C1", {{"S1", "1", "10.00"}});
    d.Irsaliye = "300501-300502-";
    d.TakenWaybills = {"300501", "300502"};
    Document o1 = document(DocumentKind::Order, "300501", "C1", {{"S1", "1", "10.00"}});
    save(o1);
    save(d);
    EXPECT_EQ(rows("satirs", "200501").at(0).at("fno").toString(), "300501-300502-");
    EXPECT_EQ(rows("siparis", "300501").at(0).at("FKes").toString(), "E");
}

TEST_F(PostingTest, TakenOverWaybillsMovementsGoWithTheNewInvoice)
{
    Document w = document(DocumentKind::SalesWaybill, "200501", "C1", {{"S1", "3", "1.00"}, {"S2", "5", "1.00"}});
    save(w);
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 13.0);
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "3", "1.00"}, {"S2", "5", "1.00"}});
    d.Irsaliye = "200501-";
    d.TakenWaybills[0] = "200501";
    d.WaybillsTakenOver = true;
    save(d);
    EXPECT_TRUE(rows("stokhar", "IS200501").empty());
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 13.0); // the goods counted once
    EXPECT_DOUBLE_EQ(field("stok", "S2", "alc"), 5.0);
}

// A reloaded invoice shows the VAT by rate of its save, footer discounts and a ± nudge
// included, adding up to its VAT total: one rate, two rates sharing the footer discount (which
// the save refuses now: as an earlier version stored it), and one cent added on the rate.
TEST_F(PostingTest, AReloadedInvoiceWithFooterDiscountsShowsTheVatByRateOfItsSave)
{
    for (const auto &[code, rate] : {std::pair{"S1", 18}, std::pair{"S2", 8}}) {
        auto rs = db().openTable("stok");
        rs->setIndex("kod");
        rs->seek("=", code);
        rs->edit();
        rs->setValue("kdv", rate);
        rs->update();
    }
    const struct
    {
        std::vector<LineSpec> lines;
        QString footerRate;
        bool nudge;
        QStringList vat; // rates 18 and 8
        QString total;
    } cases[] = {
        {{{"S1", "10", "10.00"}}, "10", false, {"16.20", "0.00"}, "16.20"},
        {{{"S1", "60", "10.00"}, {"S2", "40", "10.00"}}, "10", false, {"97.20", "28.80"}, "126.00"},
        {{{"S1", "10", "10.00"}}, "", true, {"18.01", "0.00"}, "18.01"},
    };
    int number = 100600;
    for (const auto &c : cases) {
        const QString n = QString::number(++number);
        Document d = document(DocumentKind::SalesInvoice, n, "C1", c.lines);
        d.VatRates = {18, 8, 1, 0, 0};
        belgetoplam(db(), d);
        d.alt[0] = c.footerRate;
        footerRateEntered(d, 0);
        belgetoplam(db(), d);
        if (c.nudge)
            kdvduzelt(d, "+", 5);
        ASSERT_EQ(QStringList({d.KdvBox[5], d.KdvBox[6]}), c.vat) << n.toStdString();
        ASSERT_EQ(d.TevTut[0], c.total);
        if (c.lines.size() == 1) {
            save(d);
        } else {
            evrakkaydet(db(), d, boxes);
            ASSERT_FALSE(d.SavedOk);
            EXPECT_EQ(boxes.last().text, differentVatRatesSaveRefusal());
            EXPECT_TRUE(rows("satis", n).empty());
            // Stored without its footer discount, then given it as an earlier version stored it.
            const Document discounted = d;
            d.alt = {};
            belgetoplam(db(), d);
            save(d);
            auto h = db().openTable("satis");
            h->setIndex("eno");
            h->seek("=", n);
            h->edit();
            h->setValue("isk1", 10);
            h->setValue("AIsk", readAmount(discounted.Text1[docbox::FooterDiscounts]));
            for (const char *f : {"IlkKdv", "kdv"})
                h->setValue(f, readAmount(discounted.TevTut[0]));
            h->setValue("gtop", readAmount(discounted.Text1[docbox::GrandTotal]));
            h->update();
        }

        Document l = document(DocumentKind::SalesInvoice, n, "C1", {});
        l.VatRates = {18, 8, 1, 0, 0};
        evrakgetir(db(), l, n);
        EXPECT_EQ(QStringList({l.KdvBox[0], l.KdvBox[1]}), QStringList({"18", "8"}));
        EXPECT_EQ(QStringList({l.KdvBox[5], l.KdvBox[6]}), c.vat) << n.toStdString();
        EXPECT_EQ(l.TevTut[0], c.total);
        EXPECT_EQ(l.Text1[docbox::DeclaredVat], c.total);
    }
}

TEST_F(PostingTest, ASavedSaleAsksWhetherToPrintAndAPurchaseIsSavedWithoutAWord)
{
    PrintRecorder recorder;
    const PrintTargets targets{QString(), &recorder, QTime(10, 0)};
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "1", "10.00"}});
    boxes.answer(mbr::No);
    saveAsF3(d, targets);
    EXPECT_EQ(boxes.last().text, "K a y ı t   Y a p ı l d ı.\n\nY a z ı c ı y a   G ö n d e r i l e c e k.\n\n"
                                 "O n a y l ı y o r   m u s u n u z?.");
    EXPECT_EQ(boxes.last().style, 276);
    EXPECT_EQ(recorder.jobCount(), 0);
    EXPECT_EQ(d.Text1[docbox::Number], "100502"); // the new document after No

    Document y = document(DocumentKind::SalesInvoice, "100502", "C1", {{"S1", "1", "10.00"}});
    boxes.answer(mbr::Yes);
    saveAsF3(y, targets);
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_FALSE(y.LayoutInvalid);

    // The text-page layout keeps its default positions of 0: not printed, the invoice saved.
    Document t = document(DocumentKind::SalesInvoice, "100503", "C1", {{"S1", "1", "10.00"}});
    t.TextPrinting = true;
    boxes.answer(mbr::Yes);
    saveAsF3(t, targets);
    EXPECT_TRUE(t.SavedOk);
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_EQ(boxes.last().style, 17);
    EXPECT_EQ(rows("satis", "100503").size(), 1u);

    Document o = document(DocumentKind::Order, "300501", "C1", {{"S1", "1", "10.00"}});
    boxes.answer(mbr::Yes);
    saveAsF3(o, targets);
    EXPECT_TRUE(boxes.last().text.startsWith("S i p a r i ş   K a y d ı   Y a p ı l d ı."));
    EXPECT_EQ(recorder.jobCount(), 2);

    const int shown = boxes.count();
    Document p = document(DocumentKind::PurchaseInvoice, "9", "C1", {{"S1", "1", "10.00"}});
    saveAsF3(p, targets);
    EXPECT_TRUE(p.SavedOk);
    EXPECT_EQ(boxes.count(), shown); // saved without a message
}

// A text printer that failed after the save said nothing: the parameter folder's xprn relayed
// lp's "The printer or class does not exist.", no page was printed, and the invoice stood as
// printed. The failure is now shown with those words and the print counts as failed, the invoice
// saved with its postings; an xprn that ends well has printed the page by the time the print
// answers.
TEST_F(PostingTest, ATextPrinterFailingAfterTheSaveWasSilentTheInvoiceStaysSaved)
{
    {
        auto layout = db().openTable("fatdiz");
        layout->setIndex("FatSec");
        layout->seek("=", "FD");
        layout->edit();
        for (const auto &[field, value] : {std::pair{"TarSat", 2.0}, {"TarSut", 60.0}, {"HSat", 5.0}, {"HKodSut", 2.0}})
            layout->setValue(field, value);
        layout->update();
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString xprn = folder.filePath("xprn");
    auto installPrinter = [&](const QByteArray &body) {
        QFile f(xprn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    };
    const PrintTargets targets{folder.path(), nullptr, QTime(10, 0)};
    boxes.answer(mbr::Yes);

    installPrinter("echo 'lp: Error - The printer or class does not exist.' >&2\nexit 1\n");
    Document failed = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "2", "10.00"}});
    failed.TextPrinting = true;
    evrakkaydet(db(), failed, boxes);
    ASSERT_TRUE(failed.SavedOk);
    EXPECT_EQ(printDocument(db(), failed, PrintAsker::AfterSave, targets), PrintOutcome::Failed);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Yazıcıya gönderilemedi: \"%1\" hata ile bitti (çıkış kodu 1); sayfa "
                                                "yazdırılmadı.\n\nlp: Error - The printer or class does not exist.")
                                     .arg(xprn));
    EXPECT_EQ(boxes.last().style, mb::OkOnly | mb::Critical);
    EXPECT_EQ(rows("satis", "100501").size(), 1u);
    EXPECT_EQ(rows("sathar", "100501").size(), 1u);
    EXPECT_EQ(rows("carihar", "S100501").size(), 1u);

    installPrinter("cp \"$1\" \"$1.printed\"\n");
    Document printed = document(DocumentKind::SalesInvoice, "100502", "C1", {{"S1", "1", "10.00"}});
    printed.TextPrinting = true;
    evrakkaydet(db(), printed, boxes);
    ASSERT_TRUE(printed.SavedOk);
    boxes.answer(mbr::Yes);
    EXPECT_EQ(printDocument(db(), printed, PrintAsker::AfterSave, targets), PrintOutcome::Printed);
    const QString page = folder.filePath("rapor.prn");
    QFile copy(page + ".printed");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << "printed by the time the print answered";
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), written.readAll());
}

// A failure forced at each row write of a save, a re-save and a delete leaves every table as it
// was, and the document on screen too.
TEST_F(PostingTest, FailureAtEachWriteLeavesEveryTableAsItWas)
{
    Document w = document(DocumentKind::SalesWaybill, "200501", "C1", {{"S2", "1", "1.00"}});
    save(w);
    Document o = document(DocumentKind::Order, "300501", "C1", {{"S2", "1", "1.00"}});
    save(o);
    addMovement("E1", "TD", "C1", QDate(2015, 1, 9), 50, 0);

    Document fresh = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "3", "10.00"}, {"S2", "5", "2.00"}});
    fresh.Irsaliye = "200501-";
    fresh.TakenWaybills[0] = "200501";
    fresh.SprBox = "300501-";
    fresh.TakenOrders[0] = "300501";
    fresh.WaybillsTakenOver = true;

    enum class Step { Save, Resave, Delete };
    for (Step step : {Step::Save, Step::Resave, Step::Delete}) {
        Transaction stage(db());
        Document doc = fresh;
        if (step != Step::Save) {
            Document first = fresh;
            save(first);
            doc = load(DocumentKind::SalesInvoice, "100501");
            doc.Text1[docbox::GrandTotal] = "99.00";
            doc.Text1[docbox::Customer] = "C2";
            doc.fadi = "İkinci Müşteri";
        }
        const auto run = [&](Document &d) {
            boxes.setDefaultAnswer(mbr::No);
            if (step == Step::Delete) {
                boxes.answer(mbr::Yes);
                return evraksil(db(), d, boxes);
            }
            evrakkaydet(db(), d, boxes);
            return d.SavedOk;
        };
        // How many rows the posting writes.
        qint64 writes = 0;
        {
            Transaction probe(db());
            Document d = doc;
            const qint64 start = db().rowWrites();
            ASSERT_TRUE(run(d));
            writes = db().rowWrites() - start;
            probe.rollback();
        }
        ASSERT_GT(writes, 10);
        const QString before = test::dumpAll(db());
        for (qint64 i = 1; i <= writes; ++i) {
            Document d = doc;
            db().failRowWrite(i);
            EXPECT_FALSE(run(d)) << int(step) << " write " << i;
            db().failRowWrite(0);
            EXPECT_TRUE(boxes.last().text.contains("Yazma bilerek engellendi")) << int(step) << " write " << i;
            EXPECT_EQ(d.Text1[docbox::Number], doc.Text1[docbox::Number]);
            EXPECT_EQ(d.NewDocument, doc.NewDocument);
            ASSERT_EQ(test::dumpAll(db()), before) << int(step) << " write " << i;
        }
        stage.rollback();
    }
}

// ---- another workstation ------------------------------------------------------------------------

// Takes the write lock, writes the header of sales invoice 100501, says "locked" and commits
// 300 ms later.
int otherWorkstation(const QStringList &args)
{
    auto db = openCompanyDatabase(args.value(0));
    Transaction tx(db);
    auto rs = db->openTable("satis");
    rs->addNew();
    rs->setValue("eno", "100501");
    rs->setValue("ckod", "C2");
    rs->setValue("vade", "0");
    rs->update();
    std::printf("locked\n");
    std::fflush(stdout);
    QThread::msleep(300);
    tx.commit();
    return 0;
}

const bool postingRegistered = test::registerChild("posting-other-workstation", otherWorkstation, false);

TEST(PostingWorkstations, NumberSavedMeanwhileElsewhereIsRefused)
{
    ASSERT_TRUE(postingRegistered);
    test::TempCompany company;
    test::addCard(*company.db, "cari", "C1", "Birinci Müşteri", 0, 0);
    test::addCard(*company.db, "stok", "S1", "Vida", 0, 0);
    ScriptedMessages boxes;
    Document d;
    d.RowCount = 3;
    d.clearGrid();
    d.Text1[docbox::Number] = "100501";
    d.Text1[docbox::Date] = "05.01.2015";
    d.Text1[docbox::Customer] = "C1";
    d.fadi = "Birinci Müşteri";
    d.Text1[docbox::GrandTotal] = "10.00";
    d.flex[0] = {"S1", "Vida", "1", "10.00", "10.00", "", "", "", "10.00", ""};
    const QString cards = test::dump(*company.db, "cari") + test::dump(*company.db, "stok");

    auto other = test::startChild("posting-other-workstation", {g().dataFolder});
    ASSERT_EQ(test::readChildLine(*other), "locked");
    evrakkaydet(*company.db, d, boxes); // waits for the other commit, then sees its header
    other->waitForFinished();
    EXPECT_FALSE(d.SavedOk);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              "B u   N u m a r a y l a   K a y ı t l ı   B i r   B e l g e   V a r.\n\nK a y ı t   Y a p ı l a m a z.");
    EXPECT_EQ(test::dump(*company.db, "cari") + test::dump(*company.db, "stok"), cards);
    EXPECT_TRUE(test::dump(*company.db, "carihar").isEmpty());
    EXPECT_TRUE(test::dump(*company.db, "sathar").isEmpty());
    EXPECT_EQ(d.Text1[docbox::Number], "100501");
}

// The sales VAT rate of a stock card.
void setSalesVat(Database &db, const QString &code, int rate)
{
    auto rs = db.openTable("stok");
    rs->setIndex("kod");
    rs->seek("=", code);
    rs->edit();
    rs->setValue("kdv", rate);
    rs->update();
}

// A sales invoice of lines 100.00 and 200.00 at footer rates 10 and 5 (30.00 and 13.50), the
// 200.00 line deleted: the amounts stayed 30.00 and 13.50 beside the rates, `AIsk` 43.50 was
// stored and the load showed 10.00 and 4.50 beside "Alt İskonto Toplam" 43.50 (with prices
// including VAT and with withholding too). After any change of the lines each discount is its
// rate on the lines as they stand; an emptied rate or one of 0 takes its amount; what is stored
// is the sum shown, and the load shows it again.
TEST_F(PostingTest, FooterDiscountsStayedWorkedOnTheLinesBeforeTheyChanged)
{
    setSalesVat(db(), "S1", 18);
    const auto included = [](Document &d) { d.KdvSor = "Dahil"; };
    const auto withheld = [](Document &d) {
        d.TevCheck = true;
        d.TevText = {"5", "10"};
    };
    const struct
    {
        const char *what;
        std::vector<LineSpec> lines;
        std::array<QString, 3> rates;
        std::function<void(Document &)> change;
        QStringList amounts; // alt(3..5)
        QString footerTotal;
        std::function<void(Document &)> prepare = {};
    } cases[] = {
        {"prices including VAT", {{"S1", "1", "118.00"}, {"S1", "1", "236.00"}}, {"10", "5", ""},
         [](Document &d) { removeLine(d, 1); }, {"10.00", "4.50", ""}, "14.50", included},
        {"withholding", {{"S1", "1", "100.00"}, {"S1", "1", "200.00"}}, {"10", "5", ""},
         [](Document &d) { removeLine(d, 1); }, {"10.00", "4.50", ""}, "14.50", withheld},
        {"a line deleted within them", {{"S1", "1", "100.00"}, {"S1", "1", "200.00"}}, {"10", "5", ""},
         [](Document &d) { removeLine(d, 1); }, {"10.00", "4.50", ""}, "14.50"},
        {"a line deleted that left them past the lines", {{"S1", "1", "1,000.00"}, {"S1", "1", "100.00"}}, {"50", "", ""},
         [](Document &d) { removeLine(d, 0); }, {"50.00", "", ""}, "50.00"},
        {"a line added", {{"S1", "1", "100.00"}}, {"10", "5", ""},
         [](Document &d) {
             DocumentRow &row = d.flex[1];
             row[doccol::Code] = "S1";
             row[doccol::Name] = "ad";
             row[doccol::Quantity] = "1";
             row[doccol::Price] = row[doccol::Amount] = row[doccol::Net] = "200.00";
         },
         {"30.00", "13.50", ""}, "43.50"},
        {"a rate emptied by Enter", {{"S1", "1", "1,000.00"}, {"S1", "1", "500.00"}}, {"30", "30", ""},
         [](Document &d) {
             removeLine(d, 0);
             d.alt[0].clear();
             footerRateEntered(d, 0);
         },
         {"", "150.00", ""}, "150.00"},
        {"a rate made 0 and left by Esc", {{"S1", "1", "1,000.00"}, {"S1", "1", "500.00"}}, {"30", "30", ""},
         [](Document &d) {
             removeLine(d, 0);
             d.alt[0] = "0";
             footerLeft(d);
         },
         {"", "150.00", ""}, "150.00"},
    };
    int number = 100700;
    for (const auto &c : cases) {
        const QString n = QString::number(++number);
        Document d = document(DocumentKind::SalesInvoice, n, "C1", c.lines);
        d.VatRates = {18, 8, 1, 0, 0};
        if (c.prepare) {
            c.prepare(d);
            // The lines as the entry gives them with the VAT mode: amounts without the VAT.
            for (int r = 0; r < d.lineCount(); ++r) {
                DocumentRow &row = d.flex[size_t(r)];
                row[doccol::Amount] = *lineAmountText(d, readAmount(row[doccol::Quantity]), readAmount(row[doccol::Price]), 18);
                noLineDiscounts(d, r);
            }
        }
        belgetoplam(db(), d);
        for (int i = 0; i < 3; ++i) {
            d.alt[size_t(i)] = c.rates[size_t(i)];
            ASSERT_TRUE(footerRateEntered(d, i));
            belgetoplam(db(), d);
        }
        c.change(d);
        totalsOnLines(db(), d);
        EXPECT_EQ(QStringList({d.alt[3], d.alt[4], d.alt[5]}), c.amounts) << c.what;
        EXPECT_EQ(d.Text1[docbox::FooterDiscounts], c.footerTotal) << c.what;
        const QString grandTotal = d.Text1[docbox::GrandTotal];
        save(d);
        const auto h = rows("satis", n).at(0);
        EXPECT_EQ(sayibicim(h.at("AIsk").toDouble()), c.footerTotal) << c.what;
        EXPECT_EQ(sayibicim(h.at("gtop").toDouble()), grandTotal) << c.what;

        Document l = document(DocumentKind::SalesInvoice, n, "C1", {});
        l.VatRates = {18, 8, 1, 0, 0};
        evrakgetir(db(), l, n);
        EXPECT_EQ(QStringList({l.alt[3], l.alt[4], l.alt[5]}), c.amounts) << c.what;
        EXPECT_EQ(l.Text1[docbox::FooterDiscounts], c.footerTotal) << c.what;
        EXPECT_EQ(l.Text1[docbox::GrandTotal], grandTotal) << c.what;
    }
}

// The VAT withheld was read off the double of its steps (ratio x VAT / denominator) by the
// shortest decimal of that double: 5/10 of a VAT of 204.87 is 102.435, the double
// 102.43499999999999, and 102.43 was withheld where the build before withheld 102.44, so an
// invoice that build stored loaded as differing from its totals and its re-save posted another
// grand total. The withholding is worked on the decimals of the ratio and the VAT.
TEST_F(PostingTest, AWithheldHalfCentWasRoundedDownOffTheDoubleOfItsSteps)
{
    setSalesVat(db(), "S1", 18);
    const struct
    {
        const char *price, *numerator, *denominator;
        const char *vat, *withheld, *grandTotal;
    } cases[] = {
        {"1,138.14", "5", "10", "204.87", "102.44", "1,240.57"},
        {"1,007.48", "9", "10", "181.35", "163.22", "1,025.61"},
        {"1.93", "7", "10", "0.35", "0.25", "2.03"},
        {"1.93", "3", "10", "0.35", "0.11", "2.17"},
        {"2.60", "5", "10", "0.47", "0.24", "2.83"},
    };
    int number = 100800;
    for (const auto &c : cases) {
        const QString n = QString::number(++number);
        Document d = document(DocumentKind::SalesInvoice, n, "C1", {{"S1", "1", c.price}});
        d.VatRates = {18, 8, 1, 0, 0};
        d.TevCheck = true;
        d.TevText = {QString::fromLatin1(c.numerator), QString::fromLatin1(c.denominator)};
        belgetoplam(db(), d);
        EXPECT_EQ(d.TevTut[0], c.vat) << c.price;
        EXPECT_EQ(d.TevTut[1], c.withheld) << c.price << " " << c.numerator << "/" << c.denominator;
        EXPECT_EQ(d.Text1[docbox::GrandTotal], c.grandTotal) << c.price;
        save(d);
        EXPECT_EQ(sayibicim(rows("satis", n).at(0).at("TevTut").toDouble()), c.withheld) << c.price;

        Document l = document(DocumentKind::SalesInvoice, n, "C1", {});
        l.VatRates = {18, 8, 1, 0, 0};
        evrakgetir(db(), l, n);
        EXPECT_EQ(l.TevTut[1], c.withheld) << c.price;
        EXPECT_FALSE(differsFromStored(l)) << c.price;
    }
}

// No footer step works on a base below zero: lines that net below zero take no footer discount.
TEST(FooterDiscountAmount, NoStepWorksOnABaseBelowZero)
{
    EXPECT_EQ(footerDiscountAmount(-100, {}, 0, 10), 0);
    EXPECT_EQ(footerDiscountAmount(100, {150, 0, 0}, 1, 30), 0);
    EXPECT_EQ(footerDiscountAmount(100, {10, 0, 0}, 1, 50), 45);
}

// The save procedure, called by another way than the rate boxes (a take-over, a load, a caller
// of its own), stored a footer rate of 101 to 255 (the box refuses it on Enter; reloaded, the
// total turned negative) and an "Alt İskonto Toplam" other than its rates give. It refuses
// both with a word and writes nothing.
TEST_F(PostingTest, AFooterRateOf101WasStored)
{
    const QString before = test::dumpAll(db());
    const QString over100 = "A l t   İ s k o n t o   O r a n ı   1 0 0 ' ü   G e ç e m e z.\n\nK a y ı t   Y a p ı l a m a z.";
    const QString offRates = "F a t u r a   A l t ı   İ s k o n t o s u   O r a n l a r ı n ı   T u t m u y o r.\n\n";
    const struct
    {
        std::array<QString, 3> rates;
        QString footerTotal;
        QString text;
    } cases[] = {
        {{"101", "", ""}, "0.00", over100},
        {{"", "255", ""}, "0.00", over100},
        {{"10", "5", ""}, "43.50", offRates + "Alt İskonto Toplam: 43.50\nOranların Tutarı: 14.50\n\nK a y ı t   Y a p ı l a m a z."},
        {{"10", "", ""}, "0.00", offRates + "Alt İskonto Toplam: 0.00\nOranların Tutarı: 10.00\n\nK a y ı t   Y a p ı l a m a z."},
    };
    for (const auto &c : cases) {
        Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "1", "100.00"}});
        d.alt = {c.rates[0], c.rates[1], c.rates[2], "", "", ""};
        d.Text1[docbox::FooterDiscounts] = c.footerTotal;
        evrakkaydet(db(), d, boxes);
        EXPECT_FALSE(d.SavedOk) << c.text.toStdString();
        ASSERT_GT(boxes.count(), 0);
        EXPECT_EQ(boxes.last().text, c.text);
        EXPECT_EQ(boxes.last().style, 16);
        EXPECT_EQ(test::dumpAll(db()), before) << c.text.toStdString();
    }
}

// An invoice an earlier version stored with `top` 700,000.00 over lines of 661,106.50 loaded
// showing Toplam 700,000.00 beside an Ara Toplam and VAT that did not add up to its Genel
// Toplam, and F3 stored 700,000.00 again. The load shows what the lines give, and the save
// stores and posts that.
TEST_F(PostingTest, AnInvoiceStoredWithATopPastItsLinesLoadedShowingTheTop)
{
    setSalesVat(db(), "S1", 18);
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1",
                          {{"S1", "1", "600,000.00"}, {"S1", "1", "61,000.00"}, {"S1", "1", "106.50"}});
    d.VatRates = {18, 8, 1, 0, 0};
    belgetoplam(db(), d);
    ASSERT_EQ(d.Text1[docbox::LinesTotal], "661,106.50");
    ASSERT_EQ(d.Text1[docbox::GrandTotal], "780,105.67");
    save(d);
    {
        auto h = db().openTable("satis");
        h->setIndex("eno");
        h->seek("=", "100501");
        h->edit();
        h->setValue("top", 700000.0);
        h->setValue("IlkKdv", 126000.0);
        h->setValue("kdv", 126000.0);
        h->setValue("gtop", 700000.0);
        h->update();
    }

    Document l = load(DocumentKind::SalesInvoice, "100501");
    l.VatRates = {18, 8, 1, 0, 0};
    evrakgetir(db(), l, "100501");
    EXPECT_EQ(l.Text1[docbox::LinesTotal], "661,106.50");
    EXPECT_EQ(l.Text1[docbox::SubTotal], "661,106.50");
    EXPECT_EQ(l.TevTut[0], "118,999.17");
    EXPECT_EQ(l.KdvBox[5], "118,999.17");
    EXPECT_EQ(l.Text1[docbox::DeclaredVat], "118,999.17");
    EXPECT_EQ(l.Text1[docbox::GrandTotal], "780,105.67");
    EXPECT_DOUBLE_EQ(l.LoadedGrandTotal, 700000.0) << "what the account was charged, to be taken back";

    save(l);
    const auto h = rows("satis", "100501").at(0);
    EXPECT_DOUBLE_EQ(h.at("top").toDouble(), 661106.5);
    EXPECT_DOUBLE_EQ(h.at("gtop").toDouble(), 780105.67);
    EXPECT_DOUBLE_EQ(rows("carihar", "S100501").at(0).at("brc").toDouble(), 780105.67);
}

// F5 on an invoice whose footer discount passes its lines (the save refuses it: "Fatura Altı
// İskontosu Satır Toplamını Geçemez") asked and printed it, Genel Toplam -114.22 beside its
// amount in words without the minus. F5 gives the save's word and prints nothing.
TEST_F(PostingTest, F5PrintedAnInvoiceTheSaveRefuses)
{
    PrintRecorder recorder;
    const PrintTargets targets{QString(), &recorder, QTime(10, 0)};
    Document d = document(DocumentKind::SalesInvoice, "100501", "C1", {{"S1", "1", "100.00"}});
    d.alt = {"150", "", "", "150.00", "", ""};
    belgetoplam(db(), d);
    ASSERT_EQ(d.Text1[docbox::GrandTotal], "-50.00");
    const QString refusal = saveRefusal(db(), d);
    EXPECT_EQ(refusal, "F a t u r a   A l t ı   İ s k o n t o s u   S a t ı r   T o p l a m ı n ı   G e ç e m e z.\n\n"
                       "İskonto TL: 150.00\nAra Toplam: 100.00\n\nK a y ı t   Y a p ı l a m a z.");
    boxes.setDefaultAnswer(mbr::Yes);
    EXPECT_EQ(printDocument(db(), d, PrintAsker::PrintKey, targets), PrintOutcome::Refused);
    ASSERT_EQ(boxes.count(), 1) << "no print question";
    EXPECT_EQ(boxes.last().text, refusal);
    EXPECT_EQ(recorder.jobCount(), 0);

    // Within its lines it is asked and printed.
    d.alt = {"15", "", "", "15.00", "", ""};
    belgetoplam(db(), d);
    EXPECT_EQ(saveRefusal(db(), d), "");
    EXPECT_EQ(printDocument(db(), d, PrintAsker::PrintKey, targets), PrintOutcome::Printed);
    EXPECT_EQ(recorder.jobCount(), 1);
}

// A line whose stock code is blanks is refused by the save inside its transaction; F5 printed it.
TEST_F(PostingTest, F5PrintedAnInvoiceWhoseLineHasNoStockCard)
{
    PrintRecorder recorder;
    const PrintTargets targets{QString(), &recorder, QTime(10, 0)};
    for (const char *code : {"   ", "S9"}) {
        SCOPED_TRACE(code);
        Document d = document(DocumentKind::SalesInvoice, "100502", "C1", {{"S1", "1", "100.00"}, {code, "1", "10.00"}});
        belgetoplam(db(), d);
        const QString refusal = saveRefusal(db(), d);
        EXPECT_TRUE(refusal.startsWith("2. Satır: A r a n a n   S t o k   K a y d ı   B u l u n a m a d ı.")) << refusal.toStdString();
        boxes.setDefaultAnswer(mbr::Yes);
        EXPECT_EQ(printDocument(db(), d, PrintAsker::PrintKey, targets), PrintOutcome::Refused);
        EXPECT_EQ(recorder.jobCount(), 0);
    }
}

// An invoice billed at 18 %, loaded after 18 left the company's rates, shows its 18 % in a row
// of its own and its paper prints that row; F5 refused to print it again with the save's word
// about the rate. The stored document prints as it was billed; its save is still refused.
TEST_F(PostingTest, F5RefusedToPrintAStoredInvoiceBilledAtARateSinceRemoved)
{
    PrintRecorder recorder;
    const PrintTargets targets{QString(), &recorder, QTime(10, 0)};
    setSalesVat(db(), "S1", 18);
    Document d = document(DocumentKind::SalesInvoice, "100503", "C1", {{"S1", "1", "100.00"}});
    d.VatRates = {18, 8, 1, 0, 0};
    belgetoplam(db(), d);
    save(d);

    Document l = document(DocumentKind::SalesInvoice, "100503", "C1", {});
    l.VatRates = {20, 8, 1, 0, 0};
    evrakgetir(db(), l, "100503");
    ASSERT_EQ(l.UnlistedVat.size(), 1u);
    EXPECT_EQ(l.Text1[docbox::GrandTotal], "118.00");
    boxes.clear();
    boxes.setDefaultAnswer(mbr::Yes);
    EXPECT_EQ(printDocument(db(), l, PrintAsker::PrintKey, targets), PrintOutcome::Printed)
        << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    EXPECT_EQ(recorder.jobCount(), 1);

    // A new document of such a line (a waybill's, taken over) is still refused its paper, as
    // its save is.
    l.NewDocument = true;
    EXPECT_TRUE(saveRefusal(db(), l).startsWith("1. Satırdaki S1 Kodlu Stokun Faturalandığı Kdv Oranı (%18)"))
        << saveRefusal(db(), l).toStdString();
    const QString before = test::dumpAll(db());
    l.NewDocument = false;
    boxes.clear();
    evrakkaydet(db(), l, boxes);
    EXPECT_FALSE(l.SavedOk);
    EXPECT_EQ(test::dumpAll(db()), before);
}

// The header of the stored invoice `number` given these totals, as an earlier version stored it.
void storeHeaderTotals(Database &db, const QString &number, double footerDiscounts, double vat, double grandTotal)
{
    auto h = db.openTable("satis");
    h->setIndex("eno");
    h->seek("=", number);
    h->edit();
    h->setValue("AIsk", footerDiscounts);
    h->setValue("IlkKdv", vat);
    h->setValue("kdv", vat);
    h->setValue("gtop", grandTotal);
    h->update();
}

// The page-printer layout of the sales invoice prints the grand total and its words.
void printGrandTotal(Database &db)
{
    auto layout = db.openTable("fatdiz");
    layout->setIndex("FatSec");
    layout->seek("=", "FL");
    layout->edit();
    layout->setValue("AGTopSat", 40.0);
    layout->setValue("AGTopSut", 60.0);
    layout->setValue("YaziSat", 42.0);
    layout->setValue("YaziSut", 5.0);
    layout->update();
}

// Whether the recorder printed a text holding `text`.
bool printedText(const PrintRecorder &recorder, const QString &text)
{
    for (const auto &item : recorder.textItems())
        if (item.text.contains(text))
            return true;
    return false;
}

// An invoice an earlier version stored with a footer discount its rate did not give (1,000.00 at
// a footer rate of 10 stored with 150.00 off: 1,003.00), loaded: the window shows what its lines
// give (1,062.00), which its save will store, and F5 printed those figures, 1,062.00 and
// "BİNALTMIŞİKİ TL", which the books held nowhere, with no word that the invoice stored other
// totals. The load tells it and F5 prints nothing until the save; after the save it prints.
TEST_F(PostingTest, F5PrintedAStoredInvoiceWhoseLinesGaveOtherTotalsThanItStored)
{
    PrintRecorder recorder;
    const PrintTargets targets{QString(), &recorder, QTime(10, 0)};
    printGrandTotal(db());
    setSalesVat(db(), "S1", 18);
    Document d = document(DocumentKind::SalesInvoice, "100504", "C1", {{"S1", "1", "1,000.00"}});
    d.VatRates = {18, 8, 1, 0, 0};
    d.alt = {"10", "", "", "100.00", "", ""};
    belgetoplam(db(), d);
    ASSERT_EQ(d.Text1[docbox::GrandTotal], "1,062.00");
    save(d);
    storeHeaderTotals(db(), "100504", 150, 153, 1003);

    Document l = document(DocumentKind::SalesInvoice, "100504", "C1", {});
    l.VatRates = {18, 8, 1, 0, 0};
    evrakgetir(db(), l, "100504");
    EXPECT_EQ(l.Text1[docbox::GrandTotal], "1,062.00");
    ASSERT_TRUE(differsFromStored(l));
    EXPECT_EQ(differsFromStoredText(l, false),
              "B e l g e n i n   T o p l a m l a r ı   K a y ı t l ı   O l a n l a r d a n   F a r k l ı.\n\n"
              "Kayıtlı Genel Toplam: 1,003.00\nEkrandaki Genel Toplam: 1,062.00\n\n"
              "Satırlar Bu Toplamları Veriyor; Belge Kaydedilmedikçe Yazdırılamaz.");
    EXPECT_EQ(saveRefusal(db(), l), "") << "the save mends it";

    boxes.clear();
    boxes.setDefaultAnswer(mbr::Yes);
    EXPECT_EQ(printDocument(db(), l, PrintAsker::PrintKey, targets), PrintOutcome::Refused);
    ASSERT_EQ(boxes.count(), 1) << "no print question";
    EXPECT_EQ(boxes.last().text, differsFromStoredText(l, true));
    EXPECT_TRUE(boxes.last().text.endsWith("Belge Kaydedilmedikçe Yazdırılamaz. Önce Kaydediniz (F3)."));
    EXPECT_EQ(recorder.jobCount(), 0);

    // Saved, the books hold what the window shows, and the paper prints it.
    boxes.setDefaultAnswer(mbr::No);
    evrakkaydet(db(), l, boxes);
    ASSERT_TRUE(l.SavedOk);
    EXPECT_DOUBLE_EQ(rows("satis", "100504").at(0).at("gtop").toDouble(), 1062.0);
    EXPECT_FALSE(differsFromStored(l));
    boxes.setDefaultAnswer(mbr::Yes);
    EXPECT_EQ(printDocument(db(), l, PrintAsker::PrintKey, targets), PrintOutcome::Printed)
        << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_TRUE(printedText(recorder, "1,062.00"));
    EXPECT_TRUE(printedText(recorder, "BİNALTMIŞİKİ"));

    // A sound invoice loaded says nothing and prints at once; a key that changes its totals
    // leaves nothing to print until the save.
    Document again = document(DocumentKind::SalesInvoice, "100504", "C1", {});
    again.VatRates = {18, 8, 1, 0, 0};
    evrakgetir(db(), again, "100504");
    EXPECT_FALSE(differsFromStored(again));
    EXPECT_EQ(paperRefusal(db(), again), "");
    again.flex[0][doccol::Quantity] = "2";
    again.flex[0][doccol::Amount] = again.flex[0][doccol::Net] = "2,000.00";
    totalsOnLines(db(), again);
    EXPECT_EQ(paperRefusal(db(), again), differsFromStoredText(again, true));
}

// The lines of the stored document `number` as an earlier build stored them: without the VAT rate
// they were billed at.
void clearLineRates(Database &db, const QString &lineTable, const QString &number)
{
    auto lines = db.openQuery(Query(lineTable).where(F("eno") == number));
    for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
        lines->edit();
        lines->setValue("kdv", Value());
        lines->update();
    }
}

// An invoice of two lines at 18 % an earlier version stored without their rate, with a footer
// discount of 10 % (318.60), after S2's card went to 8 %: F5 refused to print it again
// ("Farklı KDV Oranları Var"), and so did its save. The lines keep the 18 % the stored totals
// say they were billed at: the load, the paper and a save give 318.60 again, the lines storing 18.
TEST_F(PostingTest, F5RefusedAStoredInvoiceWhoseLinesHadNoRateOnceACardChangedItsRate)
{
    PrintRecorder recorder;
    const PrintTargets targets{QString(), &recorder, QTime(10, 0)};
    printGrandTotal(db());
    setSalesVat(db(), "S1", 18);
    setSalesVat(db(), "S2", 18);
    Document d = document(DocumentKind::SalesInvoice, "100505", "C1", {{"S1", "1", "100.00"}, {"S2", "1", "200.00"}});
    d.VatRates = {18, 8, 1, 0, 0};
    d.alt = {"10", "", "", "30.00", "", ""};
    belgetoplam(db(), d);
    ASSERT_EQ(d.Text1[docbox::GrandTotal], "318.60");
    save(d);
    clearLineRates(db(), "sathar", "100505");
    setSalesVat(db(), "S2", 8);

    Document l = document(DocumentKind::SalesInvoice, "100505", "C1", {});
    l.VatRates = {18, 8, 1, 0, 0};
    evrakgetir(db(), l, "100505");
    EXPECT_EQ(l.Text1[docbox::GrandTotal], "318.60");
    EXPECT_FALSE(differsFromStored(l));
    EXPECT_EQ(saveRefusal(db(), l), "") << "both lines at the 18 % they were billed at";
    boxes.clear();
    boxes.setDefaultAnswer(mbr::Yes);
    EXPECT_EQ(printDocument(db(), l, PrintAsker::PrintKey, targets), PrintOutcome::Printed)
        << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    EXPECT_EQ(recorder.jobCount(), 1);
    EXPECT_TRUE(printedText(recorder, "318.60"));

    boxes.clear();
    boxes.setDefaultAnswer(mbr::No);
    evrakkaydet(db(), l, boxes);
    ASSERT_TRUE(l.SavedOk) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    const auto header = rows("satis", "100505");
    EXPECT_DOUBLE_EQ(header.at(0).at("IlkKdv").toDouble(), 48.60);
    EXPECT_DOUBLE_EQ(header.at(0).at("gtop").toDouble(), 318.60);
    for (const auto &line : rows("sathar", "100505"))
        EXPECT_EQ(line.at("kdv"), Value(18));
}

// An invoice an earlier build stored without its lines' rates (1,000.00 of S1 at 18 %, withholding
// 5/10), loaded after S1's card went from 18 % to 8 %. With a footer discount of 10 % (981.00)
// the window said its totals differed, refused the paper with "Önce Kaydediniz (F3)", and F3
// billed it again: VAT 162.00 -> 72.00, withheld 81.00 -> 36.00, 981.00 -> 936.00, the account
// movement and the customer's card with it. Without it (1,090.00) it loaded without a word,
// showing rate 8 beside a VAT of 180.00, and F3 stored that pair. The line keeps the 18 % its
// stored totals say: it loads, prints and saves again as billed, the customer's card unchanged.
TEST_F(PostingTest, AStoredInvoiceWithoutLineRatesWasBilledAgainAtTheCardsNewRate)
{
    PrintRecorder recorder;
    const PrintTargets targets{QString(), &recorder, QTime(10, 0)};
    printGrandTotal(db());
    const struct
    {
        const char *number, *footerRate, *vat, *withheld, *grandTotal;
    } cases[] = {
        {"100511", "10", "162.00", "81.00", "981.00"},
        {"100512", "", "180.00", "90.00", "1,090.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        setSalesVat(db(), "S1", 18);
        Document d = document(DocumentKind::SalesInvoice, c.number, "C2", {{"S1", "1", "1,000.00"}});
        d.VatRates = {18, 8, 1, 0, 0};
        d.alt = {c.footerRate, "", "", "", "", ""};
        d.TevCheck = true;
        d.TevTipi = "Tek";
        d.TevText = {"5", "10"};
        totalsOnLines(db(), d);
        ASSERT_EQ(d.Text1[docbox::GrandTotal], c.grandTotal);
        save(d);
        clearLineRates(db(), "sathar", c.number);
        setSalesVat(db(), "S1", 8);
        const double balance = field("cari", "C2", "bak");
        const auto movements = balances("C2");

        Document l = document(DocumentKind::SalesInvoice, c.number, "C2", {});
        l.VatRates = {18, 8, 1, 0, 0};
        evrakgetir(db(), l, c.number);
        EXPECT_FALSE(differsFromStored(l)) << differsFromStoredText(l, false).toStdString();
        EXPECT_FALSE(l.BilledRatesUnread);
        EXPECT_EQ(l.TevTut[0], c.vat);
        EXPECT_EQ(l.TevTut[1], c.withheld);
        EXPECT_EQ(l.Text1[docbox::GrandTotal], c.grandTotal);
        EXPECT_EQ(QStringList({l.KdvBox[0], l.KdvBox[5], l.KdvBox[1], l.KdvBox[6]}),
                  QStringList({"18", c.vat, "8", "0.00"}))
            << "the VAT beside the rate it was billed at";

        boxes.clear();
        boxes.setDefaultAnswer(mbr::Yes);
        recorder.clear();
        EXPECT_EQ(printDocument(db(), l, PrintAsker::PrintKey, targets), PrintOutcome::Printed)
            << (boxes.count() ? boxes.last().text.toStdString() : std::string());
        EXPECT_TRUE(printedText(recorder, c.grandTotal));

        boxes.clear();
        boxes.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), l, boxes);
        ASSERT_TRUE(l.SavedOk) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
        EXPECT_EQ(boxes.count(), 0) << "no question: nothing is billed anew";
        const auto header = rows("satis", c.number);
        EXPECT_DOUBLE_EQ(header.at(0).at("IlkKdv").toDouble(), readAmount(c.vat));
        EXPECT_DOUBLE_EQ(header.at(0).at("TevTut").toDouble(), readAmount(c.withheld));
        EXPECT_DOUBLE_EQ(header.at(0).at("gtop").toDouble(), readAmount(c.grandTotal));
        EXPECT_EQ(rows("sathar", c.number).at(0).at("kdv"), Value(18));
        EXPECT_DOUBLE_EQ(field("cari", "C2", "bak"), balance);
        EXPECT_EQ(balances("C2"), movements) << "the account movement as billed";
    }
}

// Three stocks of 100.00 each an earlier build stored without their rates, billed at 18, 8 and 8
// (34.00 VAT), after the first card went to 8 %: the stored totals say one line was at 18 %, not
// which, and the load took the cards' rates of today and asked for a save that billed the
// invoice anew (24.00 VAT). The load says the rates cannot be read, the paper prints nothing,
// and F3 bills it anew only when the user says so; No writes nothing.
TEST_F(PostingTest, AStoredInvoiceWhoseLineRatesItsTotalsCannotTellWasBilledAgainWithoutAWord)
{
    for (const char *code : {"S1", "S2", "S3"})
        setSalesVat(db(), code, 8);
    setSalesVat(db(), "S1", 18);
    Document d = document(DocumentKind::SalesInvoice, "100513", "C1",
                          {{"S1", "1", "100.00"}, {"S2", "1", "100.00"}, {"S3", "1", "100.00"}});
    d.VatRates = {18, 8, 1, 0, 0};
    belgetoplam(db(), d);
    ASSERT_EQ(d.TevTut[0], "34.00");
    save(d);
    clearLineRates(db(), "sathar", "100513");
    setSalesVat(db(), "S1", 8);

    Document l = document(DocumentKind::SalesInvoice, "100513", "C1", {});
    l.VatRates = {18, 8, 1, 0, 0};
    evrakgetir(db(), l, "100513");
    EXPECT_TRUE(l.BilledRatesUnread);
    ASSERT_TRUE(differsFromStored(l));
    EXPECT_EQ(l.TevTut[0], "24.00");
    const QString word = billedRatesUnreadText(l);
    EXPECT_TRUE(word.contains("Kayıtlı Genel Toplam: 334.00\nBugünkü Oranlarla Genel Toplam: 324.00")) << word.toStdString();
    EXPECT_FALSE(word.contains("Önce Kaydediniz"));
    EXPECT_EQ(paperRefusal(db(), l), word);

    const QString before = dumpAll(db());
    boxes.clear();
    boxes.answer({mbr::No});
    evrakkaydet(db(), l, boxes);
    EXPECT_FALSE(l.SavedOk);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, billedRatesUnreadQuestion(l));
    EXPECT_EQ(dumpAll(db()), before);

    boxes.clear();
    boxes.answer({mbr::Yes, mbr::No}); // billed anew, no print
    saveAsF3(l);
    ASSERT_TRUE(l.SavedOk);
    EXPECT_DOUBLE_EQ(rows("satis", "100513").at(0).at("gtop").toDouble(), 324.0);
}

// By two programs: while another workstation saved invoice 100520 for another customer, F3
// rightly refused the number but F5 printed 100520 for this one: two paper invoices of one
// number. A loaded invoice changed or deleted elsewhere since its load printed as well. F5
// refuses what the save refuses, with its word, and prints nothing.
TEST_F(PostingTest, F5PrintedANumberAnotherWorkstationSavedMeanwhile)
{
    PrintRecorder recorder;
    const PrintTargets targets{QString(), &recorder, QTime(10, 0)};
    setSalesVat(db(), "S1", 18);
    Document mine = document(DocumentKind::SalesInvoice, "100520", "C1", {{"S1", "1", "1,000.00"}});
    mine.VatRates = {18, 8, 1, 0, 0};
    belgetoplam(db(), mine);
    EXPECT_EQ(paperRefusal(db(), mine), "");
    Document other = document(DocumentKind::SalesInvoice, "100520", "C2", {{"S1", "1", "500.00"}});
    other.VatRates = mine.VatRates;
    belgetoplam(db(), other);
    save(other);

    boxes.clear();
    boxes.setDefaultAnswer(mbr::Yes);
    EXPECT_EQ(printDocument(db(), mine, PrintAsker::PrintKey, targets), PrintOutcome::Refused);
    ASSERT_EQ(boxes.count(), 1) << "no print question";
    EXPECT_EQ(boxes.last().text, numberTakenText());
    EXPECT_EQ(recorder.jobCount(), 0);

    // The invoice another workstation saved, loaded here, then changed or deleted there.
    Document loaded = load(DocumentKind::SalesInvoice, "100520");
    loaded.VatRates = mine.VatRates;
    EXPECT_EQ(paperRefusal(db(), loaded), "");
    {
        auto h = db().openTable("satis");
        h->setIndex("eno");
        h->seek("=", "100520");
        h->edit();
        h->setValue("Ack", "başka yerde");
        h->update();
    }
    EXPECT_EQ(paperRefusal(db(), loaded),
              "100520 Numaralı Belge Başka Bir İş İstasyonunda Değiştirilmiş.\n\nBelge Yazdırılmadı; Belgeyi Yeniden "
              "Getiriniz.");
    loaded = load(DocumentKind::SalesInvoice, "100520");
    loaded.VatRates = mine.VatRates;
    EXPECT_EQ(paperRefusal(db(), loaded), "");
    Document there = load(DocumentKind::SalesInvoice, "100520");
    boxes.setDefaultAnswer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), there, boxes)) << "deleted there";
    EXPECT_EQ(paperRefusal(db(), loaded), "B e l g e   B a ş k a   B i r   Y e r d e   S i l i n m i ş.");
}

// A customer code of no card with the name box empty: F5 printed while the save stopped without
// a word. Both refuse with the card's word, and the save marks the customer box for the window.
TEST_F(PostingTest, F5PrintedForACustomerOfNoCardWhileTheSaveRefusedWithoutAWord)
{
    Document d = document(DocumentKind::SalesInvoice, "100521", "YOK7", {{"S1", "1", "100.00"}});
    d.fadi.clear();
    belgetoplam(db(), d);
    const QString word = customerBoxRefusal(db(), d);
    ASSERT_TRUE(word.contains("YOK7")) << word.toStdString();
    EXPECT_EQ(saveRefusal(db(), d), word);
    EXPECT_EQ(paperRefusal(db(), d), word);
    const QString before = dumpAll(db());
    boxes.clear();
    evrakkaydet(db(), d, boxes);
    EXPECT_FALSE(d.SavedOk);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, word);
    EXPECT_TRUE(d.CustomerRefused);
    EXPECT_EQ(dumpAll(db()), before);
}

// A refusal of the save that named a line ("2. Satır: ...") left nothing for the window to put
// the cursor on: the save now marks the row and the cell at fault (the code, the quantity, the
// price; the row alone for its rate), F5's check finds the same, and a refusal that names no line
// marks none. Nothing is written.
TEST_F(PostingTest, ARefusalNamingALineMarkedNoRowForTheWindow)
{
    for (const char *code : {"S1", "S2"})
        setSalesVat(db(), code, 18);
    const struct
    {
        const char *fault;
        LineSpec line; // line 2 of three
        const char *customer;
        int row, column;
        const char *word; // how the refusal begins
    } cases[] = {
        {"a stock code of no card", {"YOK9", "1", "10.00"}, "C1", 1, doccol::Code, "2. Satır: "},
        {"a quantity past its decimals", {"S2", "1.2345", "10.00"}, "C1", 1, doccol::Quantity, "2. Satır: "},
        {"a quantity past the largest", {"S2", "1000000000000000", "0.00"}, "C1", 1, doccol::Quantity,
         "U Y A R I -> S2 Kodlu"},
        {"a price past its decimals", {"S2", "1", "10.1234"}, "C1", 1, doccol::Price, "2. Satır: "},
        {"a line without a price", {"S2", "1", ""}, "C1", 1, doccol::Price, "2. Satır: "},
        {"a line outside the VAT buckets", {"S3", "1", "10.00"}, "C1", 1, -1, "2. Satırdaki S3"},
        {"a customer of no card", {"S2", "1", "10.00"}, "YOK8", -1, -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        setSalesVat(db(), "S3", c.column == -1 && c.row == 1 ? 20 : 18);
        Document d = document(DocumentKind::SalesInvoice, "100530", c.customer,
                              {{"S1", "1", "10.00"}, c.line, {"S2", "1", "10.00"}});
        d.VatRates = {18, 8, 1, 0, 0};
        belgetoplam(db(), d);
        EXPECT_EQ(paperRefusedCell(db(), d), std::make_pair(c.row, c.column));
        const QString before = dumpAll(db());
        boxes.clear();
        evrakkaydet(db(), d, boxes);
        ASSERT_FALSE(d.SavedOk);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.word))) << boxes.last().text.toStdString();
        EXPECT_EQ(std::make_pair(d.RefusedRow, d.RefusedColumn), std::make_pair(c.row, c.column));
        EXPECT_EQ(dumpAll(db()), before);
    }
}

// A waybill closed by its take-over whose lines give other totals than it stores: F5 said
// "Önce Kaydediniz (F3)" and F3 "İrsaliye Kilitlenmiş. İşlem Yapılamaz.": no paper at all. A
// closed document shows and prints what it stores; its save is still refused.
TEST_F(PostingTest, AClosedWaybillWhoseLinesGaveOtherTotalsCouldNotBePrinted)
{
    setSalesVat(db(), "S1", 18);
    Document w = document(DocumentKind::SalesWaybill, "200520", "C1", {{"S1", "2", "100.00"}});
    w.VatRates = {18, 8, 1, 0, 0};
    belgetoplam(db(), w);
    save(w);
    {
        auto h = db().openTable("satirs");
        h->setIndex("eno");
        h->seek("=", "200520");
        h->edit();
        h->setValue("FKes", "E");
        h->setValue("IlkKdv", 30.0);
        h->setValue("kdv", 30.0);
        h->setValue("gtop", 230.0);
        h->update();
    }
    Document l = document(DocumentKind::SalesWaybill, "200520", "C1", {});
    l.VatRates = {18, 8, 1, 0, 0};
    evrakgetir(db(), l, "200520");
    ASSERT_TRUE(l.DocumentLocked);
    EXPECT_FALSE(differsFromStored(l));
    EXPECT_EQ(l.Text1[docbox::GrandTotal], "230.00");
    EXPECT_EQ(l.TevTut[0], "30.00");
    EXPECT_EQ(l.KdvBox[5], "30.00") << "the VAT by rate adds up to what it stores";
    EXPECT_EQ(paperRefusal(db(), l), "");
    boxes.clear();
    evrakkaydet(db(), l, boxes);
    EXPECT_FALSE(l.SavedOk);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("İ r s a l i y e   K i l i t l e n m i ş."));
}

// The statements that read the stock cards while `run` runs, counted on the connection.
int stockCardReads(Database &db, const std::function<void()> &run)
{
    int reads = 0;
    sqlite3_trace_v2(
        db.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *count, void *, void *sql) {
            if (std::strstr(static_cast<const char *>(sql), "FROM \"stok\""))
                ++*static_cast<int *>(count);
            return 0;
        },
        &reads);
    run();
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    return reads;
}

// With footer rates standing, a key that changed the lines of a 50-line invoice (a line deleted)
// ran the whole totals twice, each reading every line's stock card again: 100 card reads a key.
// F5 read them three times over. Every computation over the lines reads their cards once, in
// one statement, whether its lines were billed at a rate or not, and F5 once for all its work.
TEST_F(PostingTest, AKeyThatChangedTheLinesReadEveryLinesCardTwice)
{
    std::vector<LineSpec> lines;
    for (int i = 0; i < 50; ++i) {
        const QString code = QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
        addCard(db(), "stok", code, "Kart", 0, 0);
        setSalesVat(db(), code, 18);
        lines.push_back({code, "1", "10.00"});
    }
    Document d = document(DocumentKind::SalesInvoice, "100506", "C1", lines);
    d.VatRates = {18, 8, 1, 0, 0};
    d.alt = {"10", "", "", "50.00", "", ""};
    belgetoplam(db(), d);
    ASSERT_EQ(d.Text1[docbox::GrandTotal], "531.00");
    for (const bool billed : {false, true}) {
        SCOPED_TRACE(billed ? "billed" : "not billed yet");
        removeLine(d, 0);
        EXPECT_LE(stockCardReads(db(), [&] { totalsOnLines(db(), d); }), 1);
        EXPECT_EQ(d.Text1[docbox::FooterDiscounts], billed ? "48.00" : "49.00") << "the amounts followed their rate";
        EXPECT_LE(stockCardReads(db(), [&] { EXPECT_EQ(saveRefusal(db(), d), ""); }), 1);
        EXPECT_LE(stockCardReads(db(), [&] { EXPECT_EQ(paperRefusal(db(), d), ""); }), 1);
        // F5's work, the rates taken afresh and then the checks of the paper: one read for both.
        EXPECT_LE(stockCardReads(db(),
                                 [&] {
                                     const CardReadsOfOneKey once;
                                     refreshVatBuckets(db(), d);
                                     EXPECT_EQ(paperRefusal(db(), d), "");
                                 }),
                  1);
        for (DocumentRow &row : d.flex)
            if (!row[doccol::Code].isEmpty())
                setBilledRate(row, 18);
    }
}

// Loading a 50-line invoice whose lines carry their billed rate read every line's stock card one
// by one for its name, then again for the totals. The load reads the cards of its lines in one
// statement, for their names and their totals alike, whether its lines carry their rate or not.
TEST_F(PostingTest, LoadingAnInvoiceReadEveryLinesStockCardOneByOne)
{
    std::vector<LineSpec> lines;
    for (int i = 0; i < 50; ++i) {
        const QString code = QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'));
        addCard(db(), "stok", code, "Kart " + code, 0, 0);
        setSalesVat(db(), code, 18);
        lines.push_back({code, "1", "10.00"});
    }
    Document d = document(DocumentKind::SalesInvoice, "100507", "C1", lines);
    d.VatRates = {18, 8, 1, 0, 0};
    belgetoplam(db(), d);
    save(d);
    for (const bool billed : {true, false}) {
        SCOPED_TRACE(billed ? "billed" : "stored without rates");
        if (!billed)
            clearLineRates(db(), "sathar", "100507");
        Document l = document(DocumentKind::SalesInvoice, "100507", "C1", {});
        l.VatRates = d.VatRates;
        EXPECT_LE(stockCardReads(db(), [&] { evrakgetir(db(), l, "100507"); }), 1);
        ASSERT_EQ(l.lineCount(), 50);
        EXPECT_EQ(l.flex[49][doccol::Name], "Kart L49");
        EXPECT_EQ(l.Text1[docbox::GrandTotal], "590.00");
        EXPECT_FALSE(differsFromStored(l));
    }
}

} // namespace

// A stock whose receipts came to 9,000,000,000,000 over its life under an earlier version, 1,000
// on hand, refused a sale of 1 ("Kart Toplamı Çok Büyük: 9,000,000,000,000.00"), naming no
// card, and so did every document naming it. The sale is saved and brings the stock down; a
// purchase of a thousandth its receipts could no longer keep is refused, naming the stock.
TEST_F(PostingTest, ASaleOfAStockAnEarlierVersionKeptPastTheLimitWasRefused)
{
    {
        auto s = db().openTable("stok");
        s->setIndex("kod");
        s->seek("=", "S3");
        s->edit();
        s->setValue("brc", 9000000000000.0);
        s->setValue("alc", 8999999999000.0);
        s->setValue("bak", 1000.0);
        s->update();
    }
    Document sale = document(DocumentKind::SalesInvoice, "91", "C1", {{"S3", "1", "10.00"}});
    save(sale);
    EXPECT_EQ(wholeUnits(field("stok", "S3", "brc"), kQuantityDecimals), 9000000000000000);
    EXPECT_EQ(wholeUnits(field("stok", "S3", "alc"), kQuantityDecimals), 8999999999001000);
    EXPECT_EQ(wholeUnits(field("stok", "S3", "bak"), kQuantityDecimals), 999000);
    ASSERT_EQ(rows("stokhar", "S91").size(), 1u);

    const QString before = dumpAll(db());
    Document purchase = document(DocumentKind::PurchaseInvoice, "92", "C1", {{"S3", "0.001", "10.00", "0.01"}});
    boxes.clear();
    saveAsF3(purchase);
    EXPECT_FALSE(purchase.SavedOk);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral("U Y A R I -> Kart Toplamı Çok Büyük: 9,000,000,000,000.001\n\n"
                                                          "En Büyük Kart Toplamı 8,796,093,022,207.999 Olabilir.\n\n"
                                                          "Kart Kodu: S3")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(dumpAll(db()), before) << "nothing written";
}
