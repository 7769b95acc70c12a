#include "instalments/taksat.h"

#include "ui/editorgrid.h"
#include "ui/look.h"
#include "windowfixture.h"

using namespace melvork;
using namespace melvork::instalments;

namespace {

class TaksatWindow : public test::InstalmentWindowTest
{
protected:
    Taksat *open()
    {
        return show<Taksat>([] { openInstalmentSale(); });
    }
    // Enter on the number, then through the header: today's date, the customer, the proposed
    // description, the count and first due date as given, the down payment; the grid has the focus.
    Taksat *header(const QString &number, const QString &count = "1", const QString &down = "")
    {
        Taksat *w = open();
        w->text1(salebox::Number)->setText(number);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeOver("A");
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeOver(count);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        if (!down.isEmpty())
            typeOver(down);
        key(Qt::Key_Return);
        return w;
    }
    // Enter on the number and the date, `customer` typed and looked up by Enter.
    Taksat *upToCustomer(const QString &number, const QString &customer)
    {
        Taksat *w = open();
        w->text1(salebox::Number)->setText(number);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeOver(customer);
        key(Qt::Key_Return);
        return w;
    }
    // On the grid's current row: the code and the name accepted by Enter, the quantity typed.
    void upToQuantity(const QString &code, const QString &quantity)
    {
        key(Qt::Key_Return);
        typeOver(code);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeOver(quantity);
    }
    // On the grid's current row: the code, the name, the quantity, the price (the proposal
    // when empty) and the total, each accepted by Enter.
    void line(const QString &code, const QString &quantity, const QString &price = {})
    {
        upToQuantity(code, quantity);
        key(Qt::Key_Return);
        if (!price.isEmpty())
            typeOver(price);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
    }
    static QString cell(Taksat *w, int row, int col) { return w->flex()->cellText(row, col); }
};

TEST_F(TaksatWindow, ProposesTheNumericallyHighestNumberPlusOne)
{
    Taksat *w = open();
    EXPECT_EQ(w->windowTitle(), "Satış İşlemi");
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100001");
    EXPECT_FALSE(w->text1(salebox::Date)->isEnabled());
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const struct { QStringList stored; const char *proposal; } cases[] = {
        {{"100001", "5"}, "100002"},
        {{"9", "10"}, "11"},
    };
    for (const auto &c : cases) {
        Transaction scope(db());
        for (const QString &eno : c.stored)
            storeHeader(eno);
        w = open();
        EXPECT_EQ(w->text1(salebox::Number)->text(), c.proposal);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scope.rollback();
    }
    EXPECT_GE(unlocks, 3);
}

// The sale number after the highest one of the nine digits the number box takes,
// "1000000000", showed cut as "100000000", another sale's number. It shows whole.
TEST_F(TaksatWindow, ANumberProposedPastTheDigitsItsBoxTakesShowsWhole)
{
    Transaction scope(db());
    storeHeader("999999999");
    Taksat *w = open();
    EXPECT_EQ(w->text1(salebox::Number)->text(), "1000000000");
    EXPECT_EQ(typingLimit(w->text1(salebox::Number)), 9);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scope.rollback();
}

// A customer or stock code typed in small letters stayed so in the sale's box and line, though
// the cards store them in capitals: each now shows as its card stores it.
TEST_F(TaksatWindow, CodesTypedInSmallLettersShowAsTheirCardsStoreThem)
{
    Taksat *w = upToCustomer("100901", "a");
    EXPECT_EQ(w->text1(salebox::Customer)->text(), "A");
    key(Qt::Key_Return);
    typeOver("1");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    upToQuantity("s1", "2");
    EXPECT_EQ(cell(w, 0, salecol::Code), "S1");
    EXPECT_EQ(cell(w, 0, salecol::Name), "Vida");
}

// A customer code that is no card, typed after a known one, kept the known customer's name
// beside it, and the sale could be saved under the unknown code with that name.
TEST_F(TaksatWindow, AnUnknownCustomerAfterAKnownOneKeptTheKnownOnesName)
{
    Taksat *w = upToCustomer("100001", "A");
    ASSERT_EQ(w->fadi()->text(), "Müşteri A");
    key(Qt::Key_Up);
    typeOver("YOK");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(w->fadi()->text(), "");
    EXPECT_TRUE(w->text1(salebox::Customer)->hasFocus());
}

// A customer code that is no card, typed after a known one, emptied the known customer's name
// but left its title in "Açıklama" beside the unknown code.
TEST_F(TaksatWindow, AnUnknownCustomerAfterAKnownOneKeptTheKnownOnesTitle)
{
    Taksat *w = upToCustomer("100001", "A");
    ASSERT_EQ(w->text1(salebox::Description)->text(), "Ünvan A");
    key(Qt::Key_Up);
    typeOver("YOK");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(w->text1(salebox::Description)->text(), "");
    typeOver("A");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(salebox::Description)->text(), "Ünvan A");
}

TEST_F(TaksatWindow, HeaderBoxesAreEnabledOneAtATime)
{
    Taksat *w = open();
    w->text1(salebox::Number)->setText("100001");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text1(salebox::Date)->hasFocus());
    EXPECT_FALSE(w->text1(salebox::Number)->isEnabled());
    EXPECT_EQ(w->text1(salebox::Count)->text(), "1");
    key(Qt::Key_Return);
    typeOver("Z");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Aranan Cari Hesap Kaydı Bulunamadı!\n\nCari Kart Penceresi İçin F9 tuşunu kullanabilirsiniz.");
    EXPECT_TRUE(w->text1(salebox::Customer)->hasFocus());
    typeOver("a,b"); // a comma stays a comma in the customer box
    EXPECT_EQ(w->text1(salebox::Customer)->text(), "a,b");
    typeOver("A");
    key(Qt::Key_Return);
    EXPECT_EQ(w->fadi()->text(), "Müşteri A");
    EXPECT_EQ(w->text1(salebox::Description)->text(), "Ünvan A");
    key(Qt::Key_Up);
    EXPECT_TRUE(w->text1(salebox::Customer)->hasFocus());
    EXPECT_FALSE(w->text1(salebox::Description)->isEnabled());
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return); // an empty down payment becomes 0.00
    EXPECT_EQ(w->text1(salebox::DownPayment)->text(), "0.00");
    EXPECT_TRUE(w->flex()->hasFocus());
}

// A quantity of 2.5 was taken as 2 (a half to the even number) and a count of notes of 2.5 as
// 2, without a word: the lines sell whole pieces and the notes are counted whole, so a fraction
// typed is refused and kept for correction; a whole number is taken as before.
TEST_F(TaksatWindow, AFractionalQuantityOrNoteCountIsRefusedInsteadOfRoundedHalfToEven)
{
    Taksat *w = open();
    w->text1(salebox::Number)->setText("100001");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    typeOver("A");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    typeOver("2.5"); // the box takes two characters: the point stays, the 5 does not fit
    EXPECT_EQ(w->text1(salebox::Count)->text(), "2.");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "T a k s i t   S a y ı s ı   T a m   S a y ı   O l m a l ı d ı r.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(w->text1(salebox::Count)->hasFocus());
    EXPECT_EQ(w->text1(salebox::Count)->text(), "2.");
    typeOver("2");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(w->flex()->hasFocus());

    upToQuantity("S1", "2.5");
    EXPECT_EQ(cell(w, 0, salecol::Name), "Vida");
    for (const char *typed : {"2.5", "3,5"}) {
        typeOver(QString::fromLatin1(typed));
        msgs.clear();
        key(Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1) << typed;
        EXPECT_EQ(msgs.last().text, wholeNumberMessage(QStringLiteral("M i k t a r"))) << typed;
        EXPECT_EQ(msgs.last().style, 16);
        EXPECT_TRUE(w->flex()->editor()->hasFocus());
        EXPECT_EQ(w->flex()->currentColumn(), salecol::Quantity);
        EXPECT_EQ(w->flex()->editor()->text(), QString::fromLatin1(typed).replace(u',', u'.'));
        EXPECT_TRUE(cell(w, 0, salecol::Quantity).isEmpty());
    }
    typeOver("2");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(w, 0, salecol::Quantity), "2");
    EXPECT_EQ(cell(w, 0, salecol::Price), "10.00");
    EXPECT_EQ(cell(w, 0, salecol::Amount), "20.00");
    EXPECT_EQ(w->text1(salebox::Subtotal)->text(), "20.00");
    key(Qt::Key_Down);
    upToQuantity("S1", "0");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Miktar Boş Geçilemez.");
    EXPECT_TRUE(w->flex()->editor()->hasFocus());
    EXPECT_EQ(w->flex()->currentColumn(), salecol::Quantity);
    key(Qt::Key_Escape);
    EXPECT_TRUE(w->flex()->hasFocus());
}

// F3 on a plan of less than a cent a note (0.03 in 6) refuses it and puts the cursor in the
// count box; the count corrected, Enter leads back through the terms to the lines.
TEST_F(TaksatWindow, ABaseOfLessThanACentANoteIsRefusedInTheCountBox)
{
    Taksat *w = header("100001", "6", "0");
    line("S1", "1", "0.03");
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, notesBelowACentMessage(0.03));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(w->text1(salebox::Count)->hasFocus());
    EXPECT_TRUE(rows("takhar", "bno", "100001", {"tut"}).isEmpty());
    typeOver("3");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_TRUE(w->flex()->hasFocus());
    EXPECT_FALSE(w->text1(salebox::Count)->isEnabled());
}

// A price typed the Turkish way ("1.250,50") was emptied at its second point, what followed
// standing for another price: the cell editor keeps it and refuses it as the amount boxes do.
TEST_F(TaksatWindow, APriceTypedTheTurkishWayIsRefusedAndKeptInTheCell)
{
    Taksat *w = header("100001");
    upToQuantity("S1", "2");
    key(Qt::Key_Return);
    typeOver("1.250,50");
    EXPECT_EQ(w->flex()->editor()->text(), "1.250,50");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage("1.250,50"));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(w->flex()->editor()->hasFocus());
    EXPECT_EQ(w->flex()->currentColumn(), salecol::Price);
    EXPECT_EQ(w->flex()->editor()->text(), "1.250,50");
    EXPECT_TRUE(cell(w, 0, salecol::Amount).isEmpty());
    typeOver("1250.5");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(w, 0, salecol::Price), "1,250.50");
    EXPECT_EQ(cell(w, 0, salecol::Amount), "2,501.00");
}

// A price of 12.3456 was taken as 12.35 and its line billed so without a word. The cell keeps
// the cents the sale bills: a figure past them is refused with the money box's word, as the save
// refuses it, and kept in the cell for mending.
TEST_F(TaksatWindow, APricePastItsCentsWasBilledRoundedWithoutAWord)
{
    Taksat *w = header("100001");
    upToQuantity("S1", "2");
    key(Qt::Key_Return);
    typeOver("12.3456");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage("12.3456"));
    EXPECT_EQ(w->flex()->currentColumn(), salecol::Price);
    EXPECT_EQ(w->flex()->editor()->text(), "12.3456");
    EXPECT_TRUE(cell(w, 0, salecol::Amount).isEmpty());
    typeOver("12.35");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(w, 0, salecol::Amount), "24.70");
}

// A price of eighteen digits was taken into the sale line as another price: the cell editor
// refuses it, quoted, as the amount boxes do, and keeps it; a price whose line would pass the
// largest amount is refused too.
TEST_F(TaksatWindow, APriceTooLargeToKeepWasTakenIntoTheLine)
{
    Taksat *w = header("100001");
    upToQuantity("S1", "2");
    key(Qt::Key_Return);
    typeOver("184467440737096000");
    const QString typed = w->flex()->editor()->text();
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(typed));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Çok Büyük")));
    EXPECT_TRUE(w->flex()->editor()->hasFocus());
    EXPECT_EQ(w->flex()->currentColumn(), salecol::Price);
    EXPECT_EQ(w->flex()->editor()->text(), typed);
    EXPECT_TRUE(cell(w, 0, salecol::Amount).isEmpty());
    // The largest price for two pieces: a line past the largest amount, refused, naming it.
    typeOver("999999999999.99");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Satır Tutarı Çok Büyük: 1,999,999,999,999.98\n\n"
                                "En Büyük Tutar 999,999,999,999.99 Olabilir.");
    EXPECT_EQ(w->flex()->currentColumn(), salecol::Price);
    EXPECT_TRUE(cell(w, 0, salecol::Amount).isEmpty());
    typeOver("1250.5");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(w, 0, salecol::Amount), "2,501.00");
}

TEST_F(TaksatWindow, ADiscountMustStayBelowTheSubtotal)
{
    Taksat *w = header("100001");
    key(Qt::Key_F4); // no lines: nothing
    EXPECT_TRUE(w->flex()->hasFocus());
    line("S1", "10");
    key(Qt::Key_F4);
    ASSERT_TRUE(w->iskonto()->hasFocus());
    typeOver("100");
    msgs.clear();
    key(Qt::Key_Return); // as large as the lines: refused with a word, kept for mending
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith("U Y A R I -> İskonto Toplamı Ara Toplamdan Küçük Olmalıdır!"));
    EXPECT_EQ(w->iskonto()->text(), "100");
    EXPECT_TRUE(w->iskonto()->hasFocus());
    key(Qt::Key_Delete); // Delete drops it
    EXPECT_EQ(w->iskonto()->text(), "");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "100.00");
    EXPECT_TRUE(w->flex()->hasFocus());
    key(Qt::Key_F4);
    typeOver("9");
    key(Qt::Key_Return);
    EXPECT_EQ(w->iskonto()->text(), "9.00");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "91.00");
    EXPECT_FALSE(w->iskonto()->isEnabled());
}

// The discount box took a third decimal: "199.999" on an Ara Toplam of 200.00 was refused as
// past it, quoting 199.999. The box takes the cents only: a third decimal is refused as such,
// by Enter and by Esc, the box open on it and the totals as they were.
TEST_F(TaksatWindow, ADiscountOf199999WasRefusedAsPastASubtotalOf200)
{
    Taksat *w = header("100001");
    line("S1", "20");
    ASSERT_EQ(w->text1(salebox::Subtotal)->text(), "200.00");
    key(Qt::Key_F4);
    ASSERT_TRUE(w->iskonto()->hasFocus());
    typeOver("199.999");
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
        msgs.clear();
        key(k);
        ASSERT_EQ(msgs.count(), 1) << k;
        EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QStringLiteral("199.999"))) << k;
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("U Y A R I -> Girilen Tutarın Noktadan Sonra İkiden Fazla "
                                                               "Basamağı Var: 199.999")))
            << msgs.last().text.toStdString();
        EXPECT_TRUE(w->iskonto()->hasFocus()) << k;
        EXPECT_EQ(w->iskonto()->text(), "199.999") << k;
        EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "200.00") << k;
    }
    typeOver("199.99");
    msgs.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->iskonto()->text(), "199.99");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "0.01");
    EXPECT_TRUE(w->flex()->hasFocus());
}

// A discount of 10.005 left by a click on the lines, not Enter, stayed in its box, and F3 from
// the lines stored it beside a total of 190.00 on lines of 200.00. The click brings the refusal
// the keys bring, the box open on the text to mend, and F3 pressed before the refusal came
// (the click and the key at once) is refused the same way, once, storing nothing.
TEST_F(TaksatWindow, ADiscountOf10005LeftByAClickWasStored)
{
    Taksat *w = header("100001", "0", "0");
    line("S1", "20");
    ASSERT_EQ(w->text1(salebox::Subtotal)->text(), "200.00");
    const QString before = test::dumpTables(db(), test::instalmentTables());
    const auto clickTheLines = [w] {
        QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {},
                          w->flex()->visualItemRect(w->flex()->item(1, 0)).center());
    };
    key(Qt::Key_F4);
    ASSERT_TRUE(w->iskonto()->hasFocus());
    typeOver("10.005");

    msgs.clear();
    clickTheLines();
    QTRY_COMPARE(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QStringLiteral("10.005")));
    EXPECT_TRUE(w->iskonto()->hasFocus());
    EXPECT_EQ(w->iskonto()->text(), "10.005");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "200.00");

    msgs.clear();
    msgs.setDefaultAnswer(mbr::Yes);
    clickTheLines();
    ASSERT_TRUE(w->flex()->hasFocus());
    key(Qt::Key_F3);
    QTest::qWait(50);
    ASSERT_EQ(msgs.count(), 1) << "one refusal, no question of the save";
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QStringLiteral("10.005")));
    EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before);
    EXPECT_TRUE(w->iskonto()->hasFocus());
    EXPECT_EQ(w->iskonto()->text(), "10.005");
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100001") << "the sale stays as typed";

    // Mended, the discount is taken and the sale stored with it.
    typeOver("10.00");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "190.00");
    key(Qt::Key_F3);
    EXPECT_EQ(rows("taksat", "eno", "100001", {"top", "isk"}), QStringList{"190|10"});
}

// A cash sale of 250.00 with a discount of 200.00 whose line was deleted showed Genel Toplam
// -200.00 and F3 saved it so, the customer debited -200.00. The discount left past the lines
// by a deleted or changed line, or typed so, is refused with a word as it comes to pass them,
// its box open to mend it; F3 refuses the sale and writes nothing.
TEST_F(TaksatWindow, ADiscountLeftPastTheLinesByADeletedLineWasSavedAsANegativeSale)
{
    const double debit = card("cari", "A", "brc"), balance = card("cari", "A", "bak");
    const QString before = test::dumpTables(db(), test::instalmentTables());
    const auto refused = [this](const char *discount, const char *subtotal) {
        return QStringLiteral("U Y A R I -> İskonto Toplamı Ara Toplamdan Küçük Olmalıdır!\n\n"
                              "İskonto Toplamı: %1\nAra Toplam: %2\n\n"
                              "İskontoyu Düzeltiniz veya DELETE İle Siliniz.")
            .arg(discount, subtotal);
    };
    Taksat *w = header("100001", "0", "0");
    line("S1", "25");
    key(Qt::Key_F4);
    typeOver("200");
    key(Qt::Key_Return);
    ASSERT_EQ(w->text1(salebox::GrandTotal)->text(), "50.00");
    ASSERT_TRUE(w->flex()->hasFocus());

    // The line deleted: the discount is refused as it comes past the lines, its box open.
    msgs.clear();
    msgs.answer(mbr::Ok);
    key(Qt::Key_Delete);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, refused("200.00", "0.00"));
    EXPECT_TRUE(w->iskonto()->hasFocus());
    EXPECT_EQ(w->iskonto()->text(), "200.00");
    EXPECT_EQ(w->text1(salebox::Subtotal)->text(), "0.00");
    key(Qt::Key_Escape); // no way past it but mending or Delete
    EXPECT_EQ(msgs.last().text, refused("200.00", "0.00"));
    EXPECT_TRUE(w->iskonto()->hasFocus());

    // F3 from the lines (a click there) refuses the sale without a line and writes nothing.
    w->flex()->setFocus();
    msgs.clear();
    msgs.setDefaultAnswer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Satış Hareketi Bulunamadı!\n\nKayıt İşlemi Onaylanmıyor!");
    EXPECT_EQ(test::dumpTables(db(), test::instalmentTables()), before);
    EXPECT_EQ(card("cari", "A", "brc"), debit);
    EXPECT_EQ(card("cari", "A", "bak"), balance);
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100001") << "the sale stays as typed";
    EXPECT_EQ(w->iskonto()->text(), "200.00");

    // Two lines, the larger deleted: refused, mended to 100.00, then saved at 50.00.
    w->flex()->setCurrent(0, 0);
    line("S1", "25");
    w->flex()->setCurrent(1, 0);
    line("S1", "15");
    ASSERT_EQ(w->text1(salebox::GrandTotal)->text(), "200.00");
    w->flex()->setCurrent(0, 0);
    msgs.clear();
    msgs.answer(mbr::Ok);
    key(Qt::Key_Delete);
    EXPECT_EQ(msgs.last().text, refused("200.00", "150.00"));
    ASSERT_TRUE(w->iskonto()->hasFocus());
    typeOver("100");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "50.00");

    // A line changed under the discount: 15 made 5 leaves 50.00 under 100.00.
    w->flex()->setCurrent(0, 0);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    typeOver("5");
    msgs.clear();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.last().text, refused("100.00", "50.00"));
    EXPECT_TRUE(w->iskonto()->hasFocus());
    typeOver("20");
    key(Qt::Key_Return);
    ASSERT_EQ(w->text1(salebox::GrandTotal)->text(), "30.00");
    msgs.setDefaultAnswer(mbr::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rows("taksat", "eno", "100001", {"top", "isk"}), QStringList{"30|20"});
    EXPECT_EQ(rows("carihar", "eno", "S100001", {"brc"}), QStringList{"30"});
    EXPECT_EQ(card("cari", "A", "brc"), debit + 30);
}

// A sale stored with `top` 270.00 over lines of 100.00 and 150.00 loaded showing 270.00 and the
// question of the save was asked over it; "Evet" charged 250.00. The loaded sale shows 250.00.
TEST_F(TaksatWindow, ALoadedSaleShowedATotalItsSaveWouldNotCharge)
{
    InstalmentSale stored = sale("100001", "A", {{"S1", "1", "100.00"}, {"S2", "1", "150.00"}}, "1", "31.01.2025", "0.00");
    ASSERT_EQ(save(stored), PostingOutcome::Done);
    storeHeaderTotal("100001", 270);
    Taksat *w = open();
    w->text1(salebox::Number)->setText("100001");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(salebox::Subtotal)->text(), "250.00");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "250.00");
}

TEST_F(TaksatWindow, InsertIsRefusedWhileTheLastRowHoldsALine)
{
    InstalmentSale full = sale("100001", "A", {}, "", "", "0.00");
    for (int r = 0; r < kSaleRows; ++r)
        setLine(full, r, {QStringLiteral("S%1").arg(1 + r % 2), "1", "1.00"});
    toplamhesapla(full);
    ASSERT_EQ(save(full), PostingOutcome::Done);
    msgs.clear();

    Taksat *w = header("100001", "0", "0");
    EXPECT_EQ(cell(w, 49, salecol::Code), "S2");
    w->flex()->setCurrent(0, 0);
    msgs.clear();
    key(Qt::Key_Insert);
    ASSERT_EQ(msgs.count(), 1) << "a full grid says so";
    EXPECT_EQ(msgs.last().text, saleLinesFullMessage());
    EXPECT_EQ(cell(w, 0, salecol::Code), "S1");
    EXPECT_EQ(cell(w, 1, salecol::Code), "S2");
    EXPECT_EQ(cell(w, 49, salecol::Code), "S2");
    msgs.answer(mbr::Ok);
    key(Qt::Key_Delete); // row 0 goes, the rest moves up
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Satır İptal Edilecek!\nOnaylıyormusunuz?");
    EXPECT_EQ(cell(w, 0, salecol::Code), "S2");
    EXPECT_EQ(cell(w, 49, salecol::Code), "");
    EXPECT_EQ(w->text1(salebox::Subtotal)->text(), "49.00");
    key(Qt::Key_Insert);
    EXPECT_EQ(cell(w, 0, salecol::Code), "");
    EXPECT_EQ(cell(w, 1, salecol::Code), "S2");
    EXPECT_EQ(cell(w, 49, salecol::Code), "S2");
}

// Two lines of the largest price made a sale of 1,999,999,999,999.98, past what a box takes
// and what its words print: F3 refuses the grand total, naming it, writes nothing and keeps the
// sale on screen with the cursor in its lines.
TEST_F(TaksatWindow, ASaleTotalPastTheLargestAmountWasSaved)
{
    const double debit = card("cari", "A", "brc"), balance = card("cari", "A", "bak");
    Taksat *w = header("100001", "1", "0");
    line("S1", "1", "999999999999.99");
    w->flex()->setCurrent(1, 0);
    line("S1", "1", "999999999999.99");
    ASSERT_EQ(cell(w, 1, salecol::Amount), "999,999,999,999.99");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "1,999,999,999,999.98");
    msgs.clear();
    msgs.setDefaultAnswer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes()[0].text, "U Y A R I -> Genel Toplam Çok Büyük: 1,999,999,999,999.98\n\n"
                                    "En Büyük Tutar 999,999,999,999.99 Olabilir.");
    EXPECT_EQ(msgs.count(), 1) << "refused before any question";
    for (const auto &[table, field, value] : {std::tuple{"taksat", "eno", "100001"}, {"taksathar", "eno", "100001"},
                                              {"takhar", "bno", "100001"}, {"takbor", "bno", "100001"},
                                              {"carihar", "eno", "S100001"}, {"stokhar", "eno", "S100001"}})
        EXPECT_TRUE(rows(table, field, value, {field}).isEmpty()) << table;
    EXPECT_EQ(card("cari", "A", "brc"), debit);
    EXPECT_EQ(card("cari", "A", "bak"), balance);
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100001");
    EXPECT_EQ(cell(w, 1, salecol::Code), "S1");
    EXPECT_TRUE(w->flex()->hasFocus());
}

TEST_F(TaksatWindow, ARefusedSaveKeepsTheSaleOnScreen)
{
    Taksat *w = header("100001", "2", "100");
    line("S1", "30");
    msgs.answer(mbr::No); // not as an instalment sale
    key(Qt::Key_F3);
    EXPECT_TRUE(msgs.last().text.contains("TAKSİTLİ"));
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100001");
    EXPECT_EQ(cell(w, 0, salecol::Code), "S1");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "300.00");
    EXPECT_EQ(rows("taksat", "eno", "100001", {"eno"}).size(), 0);

    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rows("taksat", "eno", "100001", {"top", "pal", "tsay"}), QStringList{"300|100|2"});
    EXPECT_EQ(rows("takhar", "bno", "100001", {"tut"}), (QStringList{"100", "100"}));
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100002");
    EXPECT_EQ(cell(w, 0, salecol::Code), "");
    EXPECT_TRUE(w->text1(salebox::Number)->hasFocus());

    // The stored sale loads, and F6 cancels it after the question.
    w->text1(salebox::Number)->setText("100001");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(salebox::Subtotal)->text(), "300.00");
    EXPECT_EQ(w->fadi()->text(), "Müşteri A");
    w->flex()->setFocus();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F6);
    EXPECT_TRUE(rows("taksat", "eno", "100001", {"eno"}).isEmpty());
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100001");
}

} // namespace

// With the menu locked, Alt+T then Alt+S in "Satış No" typed "ts" over the proposed number,
// and the sale was saved under "ts" (its notes' `bno` "ts", its account movement "Sts"). Alt
// with a letter types nothing into the number, the down payment or the discount; a number that
// is not all digits, however it came into the box, is refused at the save and nothing is
// written.
TEST_F(TaksatWindow, AltWithALetterTypedTheMenusKeyIntoTheSaleNumberAndASaleWasSavedUnderIt)
{
    Taksat *w = open();
    ASSERT_TRUE(w->text1(salebox::Number)->hasFocus());
    key(Qt::Key_T, Qt::AltModifier);
    key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100001");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = open();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    typeOver("A");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    typeOver("2");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(w->text1(salebox::DownPayment)->hasFocus());
    typeOver("25");
    key(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(w->text1(salebox::DownPayment)->text(), "25");
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(salebox::DownPayment)->text(), "25.00");
    line("S1", "3");
    key(Qt::Key_F4);
    ASSERT_TRUE(w->iskonto()->hasFocus());
    type("5");
    key(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(w->iskonto()->text(), "5");
    key(Qt::Key_Escape);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = header("ts", "2", "20");
    line("S1", "3");
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes()[0].text, saleNumberNotDigitsMessage());
    EXPECT_TRUE(rows("taksat", "eno", "ts", {"eno"}).isEmpty());
    EXPECT_TRUE(rows("takbor", "bno", "ts", {"bno"}).isEmpty());
    EXPECT_TRUE(rows("carihar", "eno", "Sts", {"eno"}).isEmpty());
    EXPECT_EQ(w->text1(salebox::Number)->text(), "ts") << "the refused sale stays on the screen";
}

// Line 1 of S1, its code changed to S2 with Enter, then Esc on the name: the line kept S2's
// code beside S1's name ("Vida"), and so it was saved. Esc puts the line back whole as it stood.
// Down on the last row of a full grid moved nowhere without a word; it says so now.
TEST_F(TaksatWindow, EscAfterALinesCodeWasChangedLeftTheNewCodeBesideTheOldStocksName)
{
    Taksat *w = header("100501", "1", "0");
    line("S1", "3", "10");
    const SaleLine before = w->sale().flex[0];
    ASSERT_EQ(cell(w, 0, salecol::Name), "Vida");
    key(Qt::Key_Return);
    typeOver("S2");
    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->editor()->text(), "Somun");
    key(Qt::Key_Escape);
    EXPECT_TRUE(w->flex()->hasFocus());
    EXPECT_EQ(w->sale().flex[0], before);
    EXPECT_EQ(cell(w, 0, salecol::Code), "S1");
    EXPECT_EQ(cell(w, 0, salecol::Name), "Vida");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "30.00");
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rows("taksathar", "eno", "100501", {"Stkod", "adet"}), QStringList{"S1|3"});
}

// A sale number pasted with letters was refused at F3 and the number box stayed shut: the sale
// could only be thrown away. The refusal, in the windows' one wording naming the box, opens the
// box with its text selected over the sale kept as typed; the number typed over it and Enter
// take the sale back to its lines, and F3 saves it, nothing retyped.
TEST_F(TaksatWindow, APastedSaleNumberRefusedAtTheSaveCouldNotBeMendedInItsBox)
{
    Taksat *w = header("ts", "1", "0"); // pasted
    line("S1", "3", "10");
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("S a t ı ş   N o   Y a l n ı z   R a k a m l a r d a n   O l u ş u r.\n\n"
                                                   "K a y ı t   Y a p ı l a m a z."));
    EXPECT_TRUE(rows("taksat", "eno", "ts", {"eno"}).isEmpty());
    EXPECT_TRUE(w->text1(salebox::Number)->isEnabled());
    EXPECT_TRUE(w->text1(salebox::Number)->hasFocus());
    EXPECT_EQ(w->text1(salebox::Number)->selectedText(), "ts");
    EXPECT_EQ(cell(w, 0, salecol::Code), "S1");
    // Tab has no meaning in the sale's number box: it proposes nothing and stays there.
    key(Qt::Key_Tab);
    EXPECT_TRUE(w->text1(salebox::Number)->hasFocus());
    EXPECT_EQ(w->text1(salebox::Number)->selectedText(), "ts");

    type("100601");
    EXPECT_EQ(w->text1(salebox::Number)->text(), "100601");
    key(Qt::Key_Return);
    EXPECT_TRUE(w->flex()->hasFocus());
    EXPECT_EQ(cell(w, 0, salecol::Code), "S1") << "the mended number loads nothing over the lines";
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rows("taksat", "eno", "100601", {"top"}), QStringList{"30"});
    EXPECT_EQ(rows("taksathar", "eno", "100601", {"Stkod", "adet"}), QStringList{"S1|3"});
}

// Esc in the name column of line 2 (S2, "Somun") left the cursor in that column; moved up to
// line 1 (S1) and Enter there, the editor showed "Somun", the name of the stock looked up last,
// and Enter wrote it beside S1. The name column shows the line's own stock's name.
TEST_F(TaksatWindow, EscThenEnterInTheNameColumnShowedTheNameOfTheStockLookedUpLast)
{
    Taksat *w = header("100701", "1", "0");
    line("S1", "3", "10");
    key(Qt::Key_Down);
    line("S2", "2", "5");
    ASSERT_EQ(w->flex()->currentRow(), 1);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(w->flex()->editor()->text(), "Somun");
    key(Qt::Key_Escape);
    ASSERT_EQ(w->flex()->currentColumn(), salecol::Name);
    key(Qt::Key_Up);
    ASSERT_EQ(w->flex()->currentRow(), 0);
    ASSERT_EQ(w->flex()->currentColumn(), salecol::Name);

    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->editor()->text(), "Vida");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(w, 0, salecol::Code), "S1");
    EXPECT_EQ(w->sale().flex[0][salecol::Name], "Vida");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(cell(w, 0, salecol::Name), "Vida");
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "40.00");
}

// Enter on the name column of an empty row started a line without a stock code: its 2 x 10.00
// went into "Genel Toplam" (270.00 for the coded 100.00 + 150.00), the customer's debit and the
// note, while the save stored only the coded lines. The row opens on its code, with a word, and
// the sale is charged what it keeps.
TEST_F(TaksatWindow, AnInstalmentLineStartedFromTheNameColumnWasChargedButNotKept)
{
    const double debit = card("cari", "A", "brc");
    Taksat *w = header("100801", "1", "0");
    line("S1", "1", "100");
    key(Qt::Key_Down);
    line("S2", "1", "150");
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    ASSERT_EQ(w->flex()->currentRow(), 2);
    ASSERT_EQ(w->flex()->currentColumn(), salecol::Name);
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Stok Kodu Boş Geçilemez.\nSatıra Stok Kodu İle Başlayınız.");
    EXPECT_EQ(w->flex()->currentColumn(), salecol::Code);
    EXPECT_TRUE(w->flex()->editor()->hasFocus());
    // Up from the code goes no further into a line without one.
    msgs.clear();
    key(Qt::Key_Up);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(w->flex()->currentColumn(), salecol::Code);
    key(Qt::Key_Escape);
    EXPECT_TRUE(w->sale().rowEmpty(2));
    EXPECT_EQ(w->text1(salebox::GrandTotal)->text(), "250.00");

    msgs.setDefaultAnswer(mbr::Yes);
    key(Qt::Key_F3);
    EXPECT_EQ(rows("taksat", "eno", "100801", {"top"}), QStringList{"250"});
    EXPECT_EQ(rows("taksathar", "eno", "100801", {"tut"}), (QStringList{"100", "150"}));
    EXPECT_EQ(rows("carihar", "eno", "S100801", {"brc"}), QStringList{"250"});
    EXPECT_EQ(rows("takhar", "bno", "100801", {"tut"}), QStringList{"250"});
    EXPECT_EQ(card("cari", "A", "brc"), debit + 250);
}

// The largest price, 999,999,999,999.99, showed in its cell as "9,999,999,999.99" (the column
// sized for fourteen digits), and the window grew from 905 to 919 px on Enter. The price and
// total columns show the largest amount whole from the start: the editor holds it whole and
// nothing widens when it is entered.
TEST_F(TaksatWindow, TheLargestPriceShowedCutInItsCellAndWidenedTheWindowOnEnter)
{
    Taksat *w = header("100001");
    upToQuantity("S1", "1");
    key(Qt::Key_Return);
    const int opened = w->width();
    const int priceColumn = w->flex()->columnWidth(salecol::Price);
    typeOver("999999999999.99");
    QLineEdit *editor = w->flex()->editor();
    ASSERT_EQ(editor->text(), "999,999,999,999.99");
    EXPECT_GE(editor->width(), boxWidthFor(editor, editor->text())) << "the editor scrolls the price";
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(cell(w, 0, salecol::Price), "999,999,999,999.99");
    EXPECT_EQ(cell(w, 0, salecol::Amount), "999,999,999,999.99");
    QApplication::processEvents();
    EXPECT_EQ(w->flex()->columnWidth(salecol::Price), priceColumn);
    EXPECT_EQ(w->width(), opened);
}
