// Taking waybills and orders over into a document (F9, F8), the save's take-back of the
// waybills' stock movements, F8's removal of them and the delete's write-back.
#include "postingfixture.h"

#include "documents/takeover.h"
#include "documents/totals.h"

#include <functional>

namespace melvork::test {
namespace {

const QString kOpenWaybills = "İ r s a l i y e l e r   K o n t r o l   E d i l e c e k.\nO n a y l ı y o r  m u s u n u z?";
const QString kOpenOrders = "S i p a r i ş l e r   K o n t r o l   E d i l e c e k.\nO n a y l ı y o r  m u s u n u z?";
const QString kNoRoom = "F a t u r a d a   Y e t e r l i   S a t ı r   Y o k.\n"
                        "L ü t f e n   D i ğ e r   İ r s a l i y e l e   İ ç i n   Y e n i   B i r   F a t u r a   O l u ş t u r u nu z.";

class TakeOverTest : public PostingTest
{
protected:
    // A new document of `kind` for C1 with `rows` empty grid rows.
    static Document blank(DocumentKind kind, const QString &number, int rows = 5)
    {
        Document d = document(kind, number, "C1", {});
        d.RowCount = rows;
        d.clearGrid();
        return d;
    }
    // Saves a source document of `kind` with lines of stock and quantity, price 10.
    void source(DocumentKind kind, const QString &number, std::vector<std::pair<QString, QString>> lines,
                const QString &customer = "C1", const QString &vat = "Hariç")
    {
        std::vector<LineSpec> specs;
        for (const auto &[code, quantity] : lines)
            specs.push_back({code, quantity, "10.00"});
        Document d = document(kind, number, customer, specs);
        d.KdvSor = vat;
        save(d);
    }
    // The take-over answered by the script: Yes to the opening question, then `answers`.
    void takeOver(Document &d, std::initializer_list<int> answers, bool orders = false)
    {
        boxes.clear();
        boxes.answer(mbr::Yes);
        boxes.answer(answers);
        boxes.setDefaultAnswer(mbr::No);
        if (orders)
            siparisaktar(db(), d, boxes);
        else
            irsaliyeaktar(db(), d, boxes);
    }
    // The totals as the window recomputes them after a take-over, then the save.
    void saveTaken(Document &d)
    {
        belgetoplam(db(), d);
        save(d);
    }
    QStringList codes(const Document &d)
    {
        QStringList out;
        for (int r = 0; r < d.lineCount(); ++r)
            out << d.flex[size_t(r)][doccol::Code] + u' ' + d.flex[size_t(r)][doccol::Quantity];
        return out;
    }
    // The stock movements without their `ref`: what a write-back must give again.
    QString stockMovements()
    {
        auto rs = db().openQuery(Query("stokhar").orderBy("eno"));
        QStringList out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QString row;
            for (const FieldDecl &f : rs->decl().fields)
                if (f.name != u"ref")
                    row += rs->value(f.name).toString() + u'|';
            out << row;
        }
        out.sort();
        return out.join(u'\n');
    }
};

// Two waybills (S1 3, S2 5; S1 2) taken into a new sales invoice: after the save their three
// movements are gone and each card counts the goods once; the waybills are closed.
TEST_F(TakeOverTest, NewInvoiceTakesTheWaybillsMovementsBack)
{
    source(DocumentKind::SalesWaybill, "200601", {{"S1", "3"}, {"S2", "5"}});
    source(DocumentKind::SalesWaybill, "200602", {{"S1", "2"}});
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 15.0);
    EXPECT_DOUBLE_EQ(field("stok", "S2", "alc"), 5.0);

    Document d = blank(DocumentKind::SalesInvoice, "100601");
    takeOver(d, {mbr::Yes, mbr::Yes});
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.boxes().at(0).text, kOpenWaybills);
    EXPECT_EQ(boxes.boxes().at(0).style, 276);
    EXPECT_EQ(boxes.boxes().at(1).text,
              "İ r s a l i y e   B u l u n d u:\n\nİ r s a l i y e   N o: 200601\nİ r s a l i y e   T a r i h i: 05.01.2015\n\n"
              "İ r s a l i y e   F a t u r a l a ş t ı r ı l a c a k   v e   İ p t a l   E d i l e c e k. "
              "O n a y l ı y o r   m u s u n u z?");
    EXPECT_EQ(boxes.boxes().at(1).style, 275);
    EXPECT_EQ(codes(d), (QStringList{"S1 3", "S2 5", "S1 2"}));
    EXPECT_EQ(d.flex[0][doccol::Name], "Vida");
    EXPECT_EQ(d.flex[0][doccol::Price], "10.00");
    EXPECT_EQ(d.flex[0][doccol::Amount], "30.00");
    EXPECT_EQ(d.flex[0][doccol::Net], "30.00");
    EXPECT_EQ(d.Irsaliye, "200601-200602-");
    EXPECT_EQ(d.IrsaliyeTarih, "05.01.2015-05.01.2015-");
    EXPECT_EQ(d.TakenWaybills[0], "200601");
    EXPECT_EQ(d.TakenWaybills[1], "200602");
    EXPECT_TRUE(d.TakenWaybills[2].isEmpty());
    EXPECT_TRUE(d.WaybillsTakenOver);
    EXPECT_TRUE(d.LinesTakenOver);
    EXPECT_EQ(d.GridRow, 2) << "on the last row written";

    saveTaken(d);
    EXPECT_TRUE(rows("stokhar", "IS200601").empty());
    EXPECT_TRUE(rows("stokhar", "IS200602").empty());
    EXPECT_EQ(rows("stokhar", "S100601").size(), 3u);
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 15.0);
    EXPECT_DOUBLE_EQ(field("stok", "S1", "bak"), 85.0);
    EXPECT_DOUBLE_EQ(field("stok", "S2", "alc"), 5.0);
    EXPECT_EQ(rows("satirs", "200601").at(0).at("FKes").toString(), "E");
    EXPECT_EQ(rows("satirs", "200602").at(0).at("FKes").toString(), "E");
    EXPECT_EQ(rows("satis", "100601").at(0).at("IrsNo").toString(), "200601-200602-");

    // The next new document of the window, with nothing taken over, takes nothing back.
    Document next = document(DocumentKind::SalesInvoice, "100602", "C2", {{"S3", "1", "1.00"}});
    next.WaybillsTakenOver = true;
    save(next);
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 15.0);
    EXPECT_DOUBLE_EQ(field("stok", "S2", "alc"), 5.0);
}

TEST_F(TakeOverTest, PurchaseInvoiceTakesAPurchaseWaybill)
{
    source(DocumentKind::PurchaseWaybill, "A77", {{"S2", "4"}, {"S3", "6"}});
    EXPECT_DOUBLE_EQ(field("stok", "S2", "brc"), 54.0);
    Document d = blank(DocumentKind::PurchaseInvoice, "F77");
    takeOver(d, {mbr::Yes});
    EXPECT_EQ(d.Irsaliye, "A77-");
    EXPECT_EQ(codes(d), (QStringList{"S2 4", "S3 6"}));
    saveTaken(d);
    EXPECT_TRUE(rows("stokhar", "IAA77").empty());
    EXPECT_EQ(rows("stokhar", "AF77").size(), 2u);
    EXPECT_DOUBLE_EQ(field("stok", "S2", "brc"), 54.0);
    EXPECT_DOUBLE_EQ(field("stok", "S3", "brc"), 6.0);
    EXPECT_EQ(rows("alirs", "A77").at(0).at("FKes").toString(), "E");
}

// A sales waybill takes orders over with F9 (order words); its `fno` keeps both numbers and
// the orders are closed; no stock is taken back.
TEST_F(TakeOverTest, SalesWaybillFromTwoOrders)
{
    source(DocumentKind::Order, "300601", {{"S1", "1"}});
    source(DocumentKind::Order, "300602", {{"S2", "2"}});
    Document d = blank(DocumentKind::SalesWaybill, "200601");
    takeOver(d, {mbr::Yes, mbr::Yes});
    EXPECT_EQ(boxes.boxes().at(0).text, kOpenOrders);
    EXPECT_TRUE(boxes.boxes().at(1).text.startsWith("S i p a r i ş   B u l u n d u:\n\nS i p a r i ş   N o: 300601\n"));
    EXPECT_TRUE(boxes.boxes().at(1).text.endsWith(
        "S i p a r i ş   İ r s a l i y e y e   D ö n ü ş t ü r ü l ü p    İ p t a l   E d i l e c e k. "
        "O n a y l ı y o r   m u s u n u z?"));
    EXPECT_EQ(d.Irsaliye, "300601-300602-");
    EXPECT_EQ(d.TakenWaybills[1], "300602");
    saveTaken(d);
    EXPECT_EQ(rows("satirs", "200601").at(0).at("fno").toString(), "300601-300602-");
    EXPECT_EQ(rows("siparis", "300601").at(0).at("FKes").toString(), "E");
    EXPECT_EQ(rows("siparis", "300602").at(0).at("FKes").toString(), "E");
    EXPECT_EQ(rows("stokhar", "IS200601").size(), 2u);
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 11.0);
}

// F9 writes nothing: a document of the kind on screen that bears the source's number keeps its
// movements, and leaving the document afterwards leaves every table as it was.
TEST_F(TakeOverTest, TheTakeOverWritesNothing)
{
    source(DocumentKind::SalesWaybill, "100777", {{"S1", "3"}});
    source(DocumentKind::SalesInvoice, "100777", {{"S2", "2"}});
    const QString before = dumpAll(db());
    Document d = blank(DocumentKind::SalesInvoice, "100778");
    takeOver(d, {mbr::Yes});
    EXPECT_EQ(d.Irsaliye, "100777-");
    EXPECT_EQ(dumpAll(db()), before);
    EXPECT_EQ(rows("stokhar", "S100777").size(), 1u);
    EXPECT_EQ(rows("stokhar", "IS100777").size(), 1u);
}

// Only open sources of the customer with the VAT mode on screen are offered, in `ckod` order;
// No passes one over, Cancel ends the run keeping what was taken; a second run does not offer
// the sources of the first.
TEST_F(TakeOverTest, WhichSourcesAreOffered)
{
    source(DocumentKind::SalesWaybill, "200601", {{"S1", "1"}});
    source(DocumentKind::SalesWaybill, "200602", {{"S2", "1"}}, "C1", "Dahil");
    source(DocumentKind::SalesWaybill, "200603", {{"S3", "1"}}, "C2");
    source(DocumentKind::SalesWaybill, "200604", {{"S2", "2"}});
    source(DocumentKind::SalesWaybill, "200605", {{"S3", "3"}});
    {
        auto rs = db().openTable("satirs");
        rs->setIndex("eno");
        rs->seek("=", "200604");
        rs->edit();
        rs->setValue("FKes", "E");
        rs->update();
    }
    auto offered = [this] {
        QStringList numbers;
        for (const auto &b : boxes.boxes())
            if (b.style == 275)
                numbers << b.text.section(u'\n', 2, 2).section(u' ', -1);
        return numbers;
    };

    Document d = blank(DocumentKind::SalesInvoice, "100601");
    takeOver(d, {mbr::Yes, mbr::Cancel}); // "Hariç": 200602 ("Dahil") is not offered
    EXPECT_EQ(offered(), (QStringList{"200601", "200605"}));
    EXPECT_EQ(d.Irsaliye, "200601-") << "Cancel at the second keeps the first";
    EXPECT_EQ(codes(d), QStringList{"S1 1"});

    d.GridRow = 1;
    takeOver(d, {mbr::No});
    EXPECT_EQ(offered(), QStringList{"200605"}) << "the first run's source is not offered again";
    EXPECT_EQ(d.Irsaliye, "200601-");

    d.KdvSor = "Dahil";
    takeOver(d, {mbr::Yes});
    EXPECT_EQ(offered(), QStringList{"200602"});
    EXPECT_EQ(codes(d), (QStringList{"S1 1", "S2 1"}));

    // No qualifying source: the opening question alone.
    Document other = blank(DocumentKind::SalesInvoice, "100602");
    other.Text1[docbox::Customer] = "C9";
    takeOver(other, {});
    EXPECT_EQ(boxes.count(), 1);
    // No to the opening question: nothing more.
    boxes.clear();
    boxes.answer(mbr::No);
    irsaliyeaktar(db(), other, boxes);
    EXPECT_EQ(boxes.count(), 1);
}

// With 10 grid rows: the room test from ActiveRow, the no-room message ending the run.
TEST_F(TakeOverTest, RoomInTheGrid)
{
    std::vector<std::pair<QString, QString>> ten, eight, seven;
    for (int i = 0; i < 10; ++i)
        ten.push_back({"S1", QString::number(i + 1)});
    for (int i = 0; i < 8; ++i)
        eight.push_back({"S2", "1"});
    for (int i = 0; i < 7; ++i)
        seven.push_back({"S3", "1"});
    source(DocumentKind::SalesWaybill, "200601", ten);
    source(DocumentKind::SalesWaybill, "200602", {{"S2", "1"}});

    Document d = blank(DocumentKind::SalesInvoice, "100601", 10);
    takeOver(d, {mbr::Yes, mbr::Yes});
    EXPECT_EQ(d.lineCount(), 10);
    EXPECT_EQ(boxes.last().text, kNoRoom);
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_EQ(d.Irsaliye, "200601-");
    EXPECT_TRUE(d.TakenWaybills[1].isEmpty());

    // Row 3 after three typed lines: 8 lines are refused, 7 fill rows 3 to 9.
    Document e = blank(DocumentKind::SalesInvoice, "100602", 10);
    for (int r = 0; r < 3; ++r)
        e.flex[size_t(r)] = {"S1", "Vida", "1", "1.00", "1.00", "", "", "", "1.00", ""};
    source(DocumentKind::SalesWaybill, "200603", eight, "C2");
    source(DocumentKind::SalesWaybill, "200604", seven, "C2");
    e.Text1[docbox::Customer] = "c2";
    e.GridRow = 3;
    takeOver(e, {mbr::Yes, mbr::Yes});
    ASSERT_GE(boxes.count(), 3);
    EXPECT_EQ(boxes.boxes().at(2).text, kNoRoom);
    EXPECT_EQ(e.lineCount(), 3);
    EXPECT_TRUE(e.Irsaliye.isEmpty());
    // The 8-line source refused ends the run; the next run skips it with No.
    takeOver(e, {mbr::No, mbr::Yes});
    EXPECT_EQ(e.lineCount(), 10);
    EXPECT_EQ(e.flex[9][doccol::Code], "S3");
    EXPECT_EQ(e.Irsaliye, "200604-");
}

// Merge mode, empty grid, lines A 2, B 1, A 3: row 0 holds A 5 with the amount and net of both
// lines, its price and rates those of its first line; row 1 holds B. F8 never merges.
TEST_F(TakeOverTest, MergeModeSumsTheRow)
{
    // A, B, A at one price: row 0 holds A with 5, row 1 B; the merged row nets its summed amount.
    Document src = document(DocumentKind::SalesWaybill, "200601", "C1",
                            {{"S1", "2", "10.00"}, {"S2", "1", "4.00"}, {"S1", "3", "10.00"}});
    save(src);
    Document d = blank(DocumentKind::SalesInvoice, "100601");
    d.MergeSameStock = true;
    takeOver(d, {mbr::Yes});
    EXPECT_EQ(codes(d), (QStringList{"S1 5", "S2 1"}));
    EXPECT_EQ(d.flex[0][doccol::Price], "10.00");
    EXPECT_EQ(d.flex[0][doccol::Amount], "50.00");
    EXPECT_EQ(d.flex[0][doccol::Net], "50.00");
    EXPECT_EQ(d.GridRow, 0) << "the last line went into row 0";
    // Without merge mode the same source fills three rows.
    Document plain = blank(DocumentKind::SalesInvoice, "100602");
    takeOver(plain, {mbr::Yes});
    EXPECT_EQ(codes(plain), (QStringList{"S1 2", "S2 1", "S1 3"}));
    // F8 never merges.
    Document o = document(DocumentKind::Order, "300601", "C1", {{"S1", "2", "10.00"}, {"S1", "3", "10.00"}});
    save(o);
    Document f = blank(DocumentKind::SalesInvoice, "100603");
    f.MergeSameStock = true;
    f.flex[0] = {"S1", "Vida", "1", "10.00", "10.00", "", "", "", "10.00", ""};
    f.GridRow = 1;
    takeOver(f, {mbr::Yes}, true);
    EXPECT_EQ(boxes.boxes().at(0).text, kOpenOrders);
    EXPECT_EQ(codes(f), (QStringList{"S1 1", "S1 2", "S1 3"}));
    EXPECT_EQ(f.SprBox, "300601-");
    EXPECT_EQ(f.TakenOrders[0], "300601");
    EXPECT_TRUE(f.TakenWaybills[0].isEmpty());
    EXPECT_TRUE(f.Irsaliye.isEmpty());
    EXPECT_TRUE(f.IrsaliyeTarih.isEmpty());
    EXPECT_FALSE(f.WaybillsTakenOver);
}

// Merge mode summed two waybill lines of 600,000,000,000 at 0.01 into one invoice line of
// 1,200,000,000,000, which the save stored and no quantity cell takes. The merged row stays on
// screen, and the save refuses it naming the stock and the quantity, writing nothing.
TEST_F(TakeOverTest, AMergedTakeOverLinePastTheLargestQuantityWasSaved)
{
    Document src = document(DocumentKind::SalesWaybill, "200601", "C1",
                            {{"S1", "600000000000", "0.01"}, {"S1", "600000000000", "0.01"}});
    save(src);
    Document d = blank(DocumentKind::SalesInvoice, "100601");
    d.MergeSameStock = true;
    takeOver(d, {mbr::Yes});
    ASSERT_EQ(codes(d), (QStringList{"S1 1200000000000"}));
    EXPECT_EQ(d.flex[0][doccol::Amount], "12,000,000,000.00");
    belgetoplam(db(), d);
    const QString before = dumpAll(db());
    boxes.clear();
    evrakkaydet(db(), d, boxes);
    EXPECT_FALSE(d.SavedOk);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "U Y A R I -> S1 Kodlu Stoğun Miktarı Çok Büyük: 1,200,000,000,000\n\n"
                                 "En Büyük Miktar 999,999,999,999.99 Olabilir.\n\nK a y ı t   Y a p ı l a m a z.");
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_EQ(dumpAll(db()), before);
    EXPECT_EQ(codes(d), (QStringList{"S1 1200000000000"})) << "the document stays as it was";
    EXPECT_EQ(rows("satirs", "200601").at(0).at("FKes").toString(), "H");
}

// Merge mode summed a line at another price or discount into the row of its stock, beside the
// first line's price and discount, so the row no longer netted its amount: now such a line
// takes a row of its own.
TEST_F(TakeOverTest, MergeModeNeverSumsLinesAtAnotherPriceOrDiscount)
{
    Document src = document(DocumentKind::SalesWaybill, "200601", "C1",
                            {{"S1", "2", "10.00"}, {"S2", "1", "4.00"}, {"S1", "3", "12.00"},
                             {"S1", "1", "10.00", "9.00", {}, "10"}, {"S1", "4", "10.00"}});
    save(src);
    Document d = blank(DocumentKind::SalesInvoice, "100601");
    d.MergeSameStock = true;
    takeOver(d, {mbr::Yes});
    EXPECT_EQ(codes(d), (QStringList{"S1 6", "S2 1", "S1 3", "S1 1"}));
    EXPECT_EQ(QStringList({d.flex[0][doccol::Amount], d.flex[2][doccol::Price], d.flex[3][doccol::Disc1],
                           d.flex[3][doccol::Net]}),
              (QStringList{"60.00", "12.00", "10", "9.00"}));
}

// A waybill line saved in capitals before stock codes were written as their cards store them
// ("XS-001") and a line of the card "xs-001" saved since were compared letter for letter and
// stayed two rows in merge mode: codes are now compared as the collation compares them, so
// they merge (the Turkish i and ı keep their own capitals), and the invoice's line is stored
// with the card's code.
TEST_F(TakeOverTest, MergeModeMergesAWaybillLineSavedInCapitalsWithALineOfItsSmallLetterCard)
{
    struct Case
    {
        const char *card;  // the card's code, as a line saved now stores it
        const char *older; // the code a line saved earlier holds
        QStringList rows;  // the invoice's rows after taking both waybills over
    };
    const Case cases[] = {
        {"xs-001", "XS-001", {"XS-001 5"}},
        {"ip-1", "İP-1", {"İP-1 5"}},
        {"ışık", "IŞIK", {"IŞIK 5"}},
        {"ip-2", "IP-2", {"IP-2 2", "ip-2 3"}}, // I is the capital of ı, not of i
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.card);
        addCard(db(), "stok", c.card, "Küçük harfli", 0, 0);
        source(DocumentKind::SalesWaybill, "200701", {{c.card, "2"}});
        source(DocumentKind::SalesWaybill, "200702", {{c.card, "3"}});
        {
            auto line = db().openQuery(Query("satirshar").where(F("eno") == "200701"));
            ASSERT_EQ(line->recordCount(), 1);
            EXPECT_EQ(line->text("Stkod"), c.card) << "a line saved now holds the card's code";
            line->edit();
            line->setValue("Stkod", QString::fromUtf8(c.older));
            line->update();
        }
        Document d = blank(DocumentKind::SalesInvoice, "100701");
        d.MergeSameStock = true;
        takeOver(d, {mbr::Yes, mbr::Yes});
        EXPECT_EQ(codes(d), c.rows);
        if (c.rows.size() == 1) {
            saveTaken(d);
            const auto lines = rows("sathar", "100701");
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].at("Stkod").toString(), c.card);
            EXPECT_EQ(lines[0].at("adet").toDouble(), 5);
            EXPECT_EQ(field("stok", c.card, "alc"), 5) << "the goods are counted once";
        }
        // The next case starts from the same files.
        tx->rollback();
        tx = std::make_unique<Transaction>(db());
    }
}

// An eleventh source is refused whole: no line, no number.
// Ten waybills taken into one invoice: their dates (11 characters each) outgrow the 100 of
// `IrsTar`, which keeps the whole dates that fit with the sign that more follow, never a date
// cut inside ("...-1"); the ten numbers fit `IrsNo` whole. A list of numbers typed longer than
// its field is cut after a whole number the same way; one that fits is stored as it is.
TEST_F(TakeOverTest, AStoredListOfWaybillDatesOrNumbersIsNeverCutInsideAnEntry)
{
    QStringList numbers, dates;
    for (int i = 1; i <= 10; ++i) {
        numbers << QStringLiteral("2006%1").arg(i, 4, 10, QLatin1Char('0'));
        dates << QStringLiteral("%1.02.2015").arg(i + 10);
        Document w = document(DocumentKind::SalesWaybill, numbers.last(), "C1", {{"S1", "1", "10.00"}});
        w.Text1[docbox::Date] = dates.last();
        save(w);
    }
    Document d = blank(DocumentKind::SalesInvoice, "100601", 12);
    takeOver(d, {mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes});
    ASSERT_EQ(d.IrsaliyeTarih, dates.join(u'-') + u'-');
    saveTaken(d);
    const auto header = rows("satis", "100601").at(0);
    EXPECT_EQ(header.at("IrsNo").toString(), numbers.join(u'-') + u'-');
    EXPECT_EQ(header.at("IrsTar").toString(), dates.mid(0, 8).join(u'-') + QStringLiteral("-..."));
    EXPECT_EQ(load(DocumentKind::SalesInvoice, "100601").IrsaliyeTarih, header.at("IrsTar").toString());

    // Numbers of nine characters typed into the box: ten fit whole, twelve keep nine and the sign.
    for (const int count : {10, 12}) {
        QStringList typed;
        for (int i = 1; i <= count; ++i)
            typed << QStringLiteral("7%1").arg(i, 8, 10, QLatin1Char('0'));
        const QString number = QStringLiteral("1007%1").arg(count);
        Document t = document(DocumentKind::SalesInvoice, number, "C1", {{"S1", "1", "10.00"}});
        t.Irsaliye = typed.join(u'-') + u'-';
        save(t);
        const auto stored = rows("satis", number);
        ASSERT_EQ(stored.size(), 1u) << count;
        EXPECT_EQ(stored.at(0).at("IrsNo").toString(),
                  count == 10 ? typed.join(u'-') + u'-' : typed.mid(0, 9).join(u'-') + QStringLiteral("-..."))
            << count;
    }
}

TEST_F(TakeOverTest, AnEleventhSourceIsRefused)
{
    for (int i = 1; i <= 11; ++i)
        source(DocumentKind::Order, QString::number(300600 + i), {{"S1", "1"}});
    Document d = blank(DocumentKind::SalesInvoice, "100601", 20);
    takeOver(d, {mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes, mbr::Yes,
                 mbr::Yes},
             true);
    EXPECT_EQ(d.lineCount(), 10);
    EXPECT_EQ(d.SprBox.count(u'-'), 10);
    EXPECT_EQ(d.TakenOrders[9], "300610");
    EXPECT_EQ(boxes.last().text, "E n   F a z l a   10   S i p a r i ş   A k t a r ı l a b i l i r.\n\n"
                                 "L ü t f e n   Y e n i   B i r   B e l g e   O l u ş t u r u n u z.");
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_FALSE(d.SprBox.contains("300611"));
}

// The invoice made from waybills deleted again: the waybills are open and their movements and
// the cards are exactly as before the invoice.
TEST_F(TakeOverTest, DeletingTheInvoiceWritesTheWaybillsMovementsBack)
{
    source(DocumentKind::SalesWaybill, "200601", {{"S1", "3"}, {"S2", "5"}});
    Document w2 = document(DocumentKind::SalesWaybill, "200602", "C1", {{"S1", "2", "7.00", "12.60", "P1", "10"}});
    save(w2);
    const QString cards = cardTotals(db());
    const QString movements = stockMovements();

    Document d = blank(DocumentKind::SalesInvoice, "100601");
    takeOver(d, {mbr::Yes, mbr::Yes});
    saveTaken(d);
    ASSERT_NE(stockMovements(), movements);

    Document l = load(DocumentKind::SalesInvoice, "100601");
    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), l, boxes));
    EXPECT_EQ(cardTotals(db()), cards);
    EXPECT_EQ(stockMovements(), movements);
    EXPECT_EQ(rows("satirs", "200601").at(0).at("FKes").toString(), "H");
    EXPECT_EQ(rows("satirs", "200602").at(0).at("FKes").toString(), "H");

    // A re-opened waybill that kept its movements gets none written twice.
    Document m = document(DocumentKind::SalesInvoice, "100602", "C1", {{"S3", "1", "1.00"}});
    m.Irsaliye = "200601-";
    save(m);
    Document lm = load(DocumentKind::SalesInvoice, "100602");
    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), lm, boxes));
    EXPECT_EQ(rows("stokhar", "IS200601").size(), 2u);
    EXPECT_EQ(cardTotals(db()), cards);
}

// A waybill taken over by one invoice and typed by hand into another: deleting (or re-saving)
// the other leaves it closed with its movements gone, so it cannot be taken over a second
// time; the invoice that holds it gives it back when it goes.
TEST_F(TakeOverTest, DeletingAnInvoiceKeepsAWaybillAnotherInvoiceHolds)
{
    source(DocumentKind::SalesWaybill, "200601", {{"S1", "3"}});
    const QString open = cardTotals(db());
    const QString openMovements = stockMovements();
    Document d = blank(DocumentKind::SalesInvoice, "100601");
    takeOver(d, {mbr::Yes});
    saveTaken(d);
    ASSERT_DOUBLE_EQ(field("stok", "S1", "alc"), 13.0);
    const QString held = cardTotals(db());
    const QString heldMovements = stockMovements();

    Document typed = document(DocumentKind::SalesInvoice, "100602", "C1", {{"S2", "1", "1.00"}});
    typed.Irsaliye = "200601-";
    save(typed);
    Document again = load(DocumentKind::SalesInvoice, "100602");
    save(again);
    Document l = load(DocumentKind::SalesInvoice, "100602");
    ASSERT_EQ(l.Irsaliye, "200601-");
    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), l, boxes));
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 13.0);
    EXPECT_EQ(cardTotals(db()), held);
    EXPECT_EQ(stockMovements(), heldMovements);
    EXPECT_EQ(rows("satirs", "200601").at(0).at("FKes").toString(), "E");
    Document second = blank(DocumentKind::SalesInvoice, "100603");
    takeOver(second, {mbr::Yes});
    EXPECT_EQ(second.lineCount(), 0) << "not offered again";

    Document holder = load(DocumentKind::SalesInvoice, "100601");
    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), holder, boxes));
    EXPECT_EQ(rows("satirs", "200601").at(0).at("FKes").toString(), "H");
    EXPECT_EQ(cardTotals(db()), open);
    EXPECT_EQ(stockMovements(), openMovements);
}

// A failure forced at any write of a save that takes two waybills' movements back, the
// take-back's own writes included, rolls the whole save back.
TEST_F(TakeOverTest, FailureInsideTheTakeBackRollsTheSaveBack)
{
    source(DocumentKind::SalesWaybill, "200601", {{"S1", "3"}, {"S2", "5"}});
    source(DocumentKind::SalesWaybill, "200602", {{"S1", "2"}});
    Document d = blank(DocumentKind::SalesInvoice, "100601");
    takeOver(d, {mbr::Yes, mbr::Yes});
    belgetoplam(db(), d);
    boxes.setDefaultAnswer(mbr::No);

    auto writesOf = [this](Document doc) {
        Transaction probe(db());
        const qint64 start = db().rowWrites();
        evrakkaydet(db(), doc, boxes);
        EXPECT_TRUE(doc.SavedOk);
        probe.rollback();
        return db().rowWrites() - start;
    };
    Document plain = d;
    plain.WaybillsTakenOver = false;
    const qint64 writes = writesOf(d);
    ASSERT_EQ(writes - writesOf(plain), 6) << "three movements deleted, three cards written";

    const QString before = dumpAll(db());
    for (qint64 i = 1; i <= writes; ++i) {
        Document doc = d;
        db().failRowWrite(i);
        evrakkaydet(db(), doc, boxes);
        db().failRowWrite(0);
        EXPECT_FALSE(doc.SavedOk) << i;
        ASSERT_EQ(dumpAll(db()), before) << i;
        EXPECT_EQ(doc.Irsaliye, "200601-200602-") << "the document on screen stays";
    }
}

// F8's removal: only on a loaded invoice, after Yes; the waybills' movements go with their
// quantities, in one transaction, and TakenWaybills names the waybills.
TEST_F(TakeOverTest, F8RemovesALoadedInvoicesWaybillMovements)
{
    source(DocumentKind::SalesWaybill, "200601", {{"S1", "3"}, {"S2", "5"}});
    source(DocumentKind::SalesWaybill, "200602", {{"S1", "2"}});
    // An invoice that names the waybills typed by hand: both it and the waybills count the goods.
    Document typed = document(DocumentKind::SalesInvoice, "100601", "C1", {{"S1", "5", "1.00"}, {"S2", "5", "1.00"}});
    typed.Irsaliye = "200601-200602-";
    save(typed);
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 20.0);

    // A new document and the view: nothing, nothing asked.
    Document fresh = blank(DocumentKind::SalesInvoice, "100602");
    fresh.Irsaliye = "200601-";
    boxes.clear();
    EXPECT_FALSE(irsaliyehareketsil(db(), fresh, boxes, 0));
    Document view = load(DocumentKind::SalesInvoice, "100601");
    EXPECT_FALSE(irsaliyehareketsil(db(), view, boxes, 1));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(rows("stokhar", "IS200601").size(), 2u);

    Document l = load(DocumentKind::SalesInvoice, "100601");
    const QString before = dumpAll(db());
    boxes.answer(mbr::No);
    EXPECT_FALSE(irsaliyehareketsil(db(), l, boxes, 0));
    EXPECT_EQ(boxes.last().text, "İ r s a l i y e l e r i n   S t o k   H a r e k e t l e r i   S i l i n e c e k.\n"
                                 "O n a y l ı y o r   m u s u n u z?");
    EXPECT_EQ(boxes.last().style, 276);
    EXPECT_EQ(dumpAll(db()), before);
    EXPECT_TRUE(l.TakenWaybills[0].isEmpty());

    boxes.answer(mbr::Yes);
    EXPECT_TRUE(irsaliyehareketsil(db(), l, boxes, 0));
    EXPECT_EQ(boxes.last().text, "İ ş l e m   T a m a m l a n d ı.");
    EXPECT_EQ(boxes.last().style, 16);
    EXPECT_TRUE(rows("stokhar", "IS200601").empty());
    EXPECT_TRUE(rows("stokhar", "IS200602").empty());
    EXPECT_DOUBLE_EQ(field("stok", "S1", "alc"), 15.0);
    EXPECT_DOUBLE_EQ(field("stok", "S1", "bak"), 85.0);
    EXPECT_DOUBLE_EQ(field("stok", "S2", "alc"), 5.0);
    EXPECT_EQ(l.TakenWaybills[0], "200601");
    EXPECT_EQ(l.TakenWaybills[1], "200602");
    EXPECT_TRUE(l.TakenWaybills[2].isEmpty());

    // A failure at any of its writes leaves every table as it was.
    Document again = load(DocumentKind::SalesInvoice, "100601");
    Transaction stage(db());
    source(DocumentKind::SalesWaybill, "200603", {{"S3", "1"}, {"S3", "2"}});
    again.Irsaliye = "200603-";
    const QString staged = dumpAll(db());
    for (qint64 i = 1; i <= 4; ++i) {
        boxes.answer(mbr::Yes);
        db().failRowWrite(i);
        EXPECT_FALSE(irsaliyehareketsil(db(), again, boxes, 0)) << i;
        db().failRowWrite(0);
        EXPECT_EQ(dumpAll(db()), staged) << i;
    }
    stage.rollback();
}

// The source's header field the document names it in, and its stock movement's `eno` (none for
// an order).
struct SourceSide
{
    DocumentKind target;
    DocumentKind source;
    bool orders; // F8 into a sales invoice
    const char *targetNumber;
    const char *sourceNumber;
    const char *sourceTable;
    const char *namedIn; // the target header's field that names its sources
    const char *movement;
    const char *quantityField; // the stock card's side the source moved
};

const SourceSide kSourceSides[] = {
    {DocumentKind::SalesInvoice, DocumentKind::SalesWaybill, false, "100601", "200601", "satirs", "IrsNo", "IS200601", "alc"},
    {DocumentKind::PurchaseInvoice, DocumentKind::PurchaseWaybill, false, "F601", "A601", "alirs", "IrsNo", "IAA601", "brc"},
    {DocumentKind::SalesWaybill, DocumentKind::Order, false, "200701", "300601", "siparis", "fno", "", "alc"},
    {DocumentKind::SalesInvoice, DocumentKind::Order, true, "100601", "300601", "siparis", "SipNo", "", "alc"},
};

// What a user does to the taken line (row 1) of such a document.
const std::pair<const char *, std::function<void(Document &)>> kTakenLineEdits[] = {
    {"the taken line deleted", [](Document &d) { removeLine(d, 1); }},
    {"the taken line given another stock",
     [](Document &d) {
         d.flex[1][doccol::Code] = "S2";
         d.flex[1][doccol::Name] = "Somun";
     }},
};

class TakenSourceTest : public TakeOverTest
{
protected:
    // The source of 4 x S1 of `c`, saved, its stock movements kept in sourceMovements, taken into
    // a new document of its target with a line of its own (S3 1) on row 0.
    Document takenBesideALineOfItsOwn(const SourceSide &c)
    {
        source(c.source, c.sourceNumber, {{"S1", "4"}});
        sourceMovements = stockMovements();
        Document d = document(c.target, c.targetNumber, "C1", {{"S3", "1", "1000.00"}});
        d.GridRow = 1;
        takeOver(d, {mbr::Yes}, c.orders);
        return d;
    }
    QString sourceMovements;
};

// A sales waybill of 4 taken over into an invoice with a line of its own, then the taken line
// deleted: "İrsaliye N" still named the waybill, and the save marked it invoiced and deleted its
// stock movement, so its goods were billed nowhere and back on the card. A source none of whose
// lines the document stores leaves the document as its last line goes, and the save leaves it
// open with its movements; a row given another stock holds none of it either. Every kind that
// takes sources over, F8's orders too.
TEST_F(TakenSourceTest, TheWaybillWasClosedThoughItsLineWasDeleted)
{
    for (const SourceSide &c : kSourceSides)
        for (const auto &[edit, change] : kTakenLineEdits) {
            SCOPED_TRACE(std::string(c.sourceTable) + ", " + c.namedIn + ": " + edit);
            Transaction each(db());
            const double moved = field("stok", "S1", c.quantityField) + (*c.movement ? 4.0 : 0.0);
            const double s2 = field("stok", "S2", c.quantityField);
            Document d = takenBesideALineOfItsOwn(c);
            const QString &box = c.orders ? d.SprBox : d.Irsaliye;
            ASSERT_EQ(box, QString::fromLatin1(c.sourceNumber) + u'-');
            ASSERT_EQ(codes(d), (QStringList{"S3 1", "S1 4"}));
            change(d);
            if (QString::fromLatin1(edit).contains("deleted")) {
                EXPECT_TRUE(box.isEmpty()) << "the box drops it with its last line";
                EXPECT_TRUE(d.IrsaliyeTarih.isEmpty());
                EXPECT_TRUE((c.orders ? d.TakenOrders : d.TakenWaybills)[0].isEmpty());
            }
            saveTaken(d);
            EXPECT_EQ(rows(c.sourceTable, c.sourceNumber).at(0).at("FKes").toString(), "H") << "the source stays open";
            EXPECT_EQ(rows(d.kindInfo().headerTable.toString(), c.targetNumber).at(0).at(c.namedIn).toString(), "");
            if (*c.movement) {
                EXPECT_EQ(rows("stokhar", c.movement).size(), 1u) << "its movement kept";
            }
            EXPECT_TRUE(stockMovements().contains(sourceMovements)) << "as the source wrote it";
            // The source's goods count once, beside the document's own lines.
            const bool moves = d.kindInfo().stockFlow != Flow::None;
            EXPECT_DOUBLE_EQ(field("stok", "S1", c.quantityField), moved);
            EXPECT_DOUBLE_EQ(field("stok", "S2", c.quantityField),
                             s2 + (moves && QString::fromLatin1(edit).contains("stock") ? 4.0 : 0.0));
            each.rollback();
        }
}

// A source billed only in part was closed all the same, its other lines' goods back in stock
// without a word. The save refuses it naming the source, writing nothing, and so does the paper;
// the document stays on screen, and deleting the source's other lines mends it: the source then
// stays open with its movements.
TEST_F(TakeOverTest, AWaybillBilledInPartWasClosedWithItsOtherGoodsBackInStock)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<QString, QString>> lines;
        bool merge;
        std::function<void(Document &)> change; // rows from 1 hold the source
        int held;                               // lines still held as taken
        int total;
    } cases[] = {
        {"one of two lines deleted", {{"S1", "4"}, {"S2", "2"}}, false, [](Document &d) { removeLine(d, 2); }, 1, 2},
        {"a taken quantity changed", {{"S1", "4"}}, false,
         [](Document &d) {
             d.flex[1][doccol::Quantity] = "2";
             d.flex[1][doccol::Amount] = d.flex[1][doccol::Net] = "20.00";
         },
         0, 1},
        {"a merged row kept, the other line deleted", {{"S1", "2"}, {"S2", "1"}, {"S1", "3"}}, true,
         [](Document &d) { removeLine(d, 2); }, 2, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction each(db());
        source(DocumentKind::SalesWaybill, "200601", c.lines);
        Document d = document(DocumentKind::SalesInvoice, "100601", "C1", {{"S3", "1", "1000.00"}});
        d.MergeSameStock = c.merge;
        d.GridRow = 1;
        takeOver(d, {mbr::Yes});
        c.change(d);
        belgetoplam(db(), d);
        const Document shown = d;
        const QString before = dumpAll(db());
        const QString refusal = QStringLiteral("200601 Numaralı İrsaliyenin %1 Satırından Yalnız %2 Tanesi Faturada "
                                               "Aktarıldığı Gibi Duruyor.\n\n"
                                               "Kayıt Yapılmadı. İrsaliyeyi Bütün Satırlarıyla Aktarmak İçin Faturada "
                                               "Kalan Satırlarını <Delete> İle Silip İrsaliyeyi <F9> İle Yeniden "
                                               "Aktarınız; Yalnız Silerseniz İrsaliye Açık Kalır.")
                                    .arg(c.total)
                                    .arg(c.held);
        EXPECT_EQ(saveRefusal(db(), d), refusal) << "no paper either";
        boxes.clear();
        evrakkaydet(db(), d, boxes);
        EXPECT_FALSE(d.SavedOk);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, refusal);
        EXPECT_EQ(boxes.last().style, 16);
        EXPECT_EQ(dumpAll(db()), before);
        EXPECT_EQ(d.flex, shown.flex);
        EXPECT_EQ(d.Irsaliye, "200601-");

        // The source's other lines deleted too: it stays open, its goods out once; F9, which the
        // refusal names, takes it again whole.
        while (d.lineCount() > 1)
            removeLine(d, 1);
        EXPECT_TRUE(d.Irsaliye.isEmpty());
        {
            Document whole = d;
            whole.GridRow = 1;
            takeOver(whole, {mbr::Yes});
            EXPECT_EQ(whole.lineCount(), 1 + (c.merge ? 2 : int(c.lines.size())));
            EXPECT_EQ(saveRefusal(db(), whole), "");
        }
        saveTaken(d);
        EXPECT_EQ(rows("satirs", "200601").at(0).at("FKes").toString(), "H");
        EXPECT_EQ(rows("stokhar", "IS200601").size(), c.lines.size());
        each.rollback();
    }
}

// Under a footer rate, a take-over whose lines bring a second VAT rate left a document that
// neither F3 nor F5 took and whose rates F4 would not open. It is refused before it takes any
// line, naming the source and F4; a source of the document's own rate, or any source without
// footer discounts, is taken.
TEST_F(TakeOverTest, ATakeOverAtAnotherRateUnderFooterRatesLeftADocumentThatCouldNeitherBeSavedNorMended)
{
    setStockRates(db(), "S1", 18);
    setStockRates(db(), "S2", 8);
    auto sourceAt = [this](DocumentKind kind, const QString &number, const QString &code) {
        Document s = document(kind, number, "C1", {{code, "1", "100.00"}});
        s.VatRates = {18, 8, 1, 0, 0};
        belgetoplam(db(), s);
        save(s);
    };
    sourceAt(DocumentKind::SalesWaybill, "200601", "S2");
    sourceAt(DocumentKind::SalesWaybill, "200602", "S1");
    sourceAt(DocumentKind::Order, "300601", "S2");
    const struct
    {
        const char *what;
        bool orders;
        const char *footerRate;
        QList<int> answers; // the sources offered in `ckod` order: 200601 (8 %), 200602 (18 %)
        const char *refusal;
        QStringList lines;
    } cases[] = {
        {"a waybill at 8 %", false, "10", {mbr::Yes},
         "200601 Numaralı İrsaliyenin Satırları Faturaya Farklı Bir KDV Oranı Getirir.\n"
         "Fatura Altı İskontosu Varken Aktarılamaz.\n\n"
         "İrsaliye Aktarılmadı; Önce <F4> İle Fatura Altı İskontolarını Siliniz.",
         {"S1 1"}},
        {"a waybill at 18 %", false, "10", {mbr::No, mbr::Yes}, "", {"S1 1", "S1 1"}},
        {"an order at 8 %", true, "10", {mbr::Yes},
         "300601 Numaralı Siparişin Satırları Faturaya Farklı Bir KDV Oranı Getirir.\n"
         "Fatura Altı İskontosu Varken Aktarılamaz.\n\n"
         "Sipariş Aktarılmadı; Önce <F4> İle Fatura Altı İskontolarını Siliniz.",
         {"S1 1"}},
        {"a waybill at 8 % without footer rates", false, "", {mbr::Yes}, "", {"S1 1", "S2 1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Transaction each(db());
        Document d = document(DocumentKind::SalesInvoice, "100601", "C1", {{"S1", "1", "1000.00"}});
        d.VatRates = {18, 8, 1, 0, 0};
        d.alt[0] = c.footerRate;
        totalsOnLines(db(), d);
        d.GridRow = 1;
        const Document before = d;
        boxes.clear();
        boxes.answer(mbr::Yes);
        for (int a : c.answers)
            boxes.answer(a);
        boxes.setDefaultAnswer(mbr::No);
        if (c.orders)
            siparisaktar(db(), d, boxes);
        else
            irsaliyeaktar(db(), d, boxes);
        EXPECT_EQ(codes(d), c.lines);
        if (*c.refusal) {
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(boxes.last().style, 16);
            EXPECT_EQ(d.flex, before.flex);
            EXPECT_EQ(d.Irsaliye, before.Irsaliye);
            EXPECT_EQ(d.SprBox, before.SprBox);
            EXPECT_EQ(d.TakenWaybills, before.TakenWaybills);
            EXPECT_EQ(d.TakenOrders, before.TakenOrders);
            EXPECT_TRUE(d.TakenSources.empty());
        } else {
            totalsOnLines(db(), d);
            save(d);
        }
        each.rollback();
    }
}

// A sales waybill of 4 taken into an invoice with a line of its own and saved; the invoice
// loaded again and the taken line deleted: the save kept the waybill closed, its movement
// deleted and "İrsaliye N" naming it, while the invoice no longer billed its goods, back on the
// card. A stored document knows the sources of its lines: the line deleted (or given another
// stock), the save opens the source again with its movements as it wrote them and no longer
// names it, as the same keys do on a new document; saved again unchanged, it keeps it closed.
// Every kind that takes sources over, F8's orders too.
TEST_F(TakenSourceTest, AWaybillTakenIntoAStoredInvoiceAndDeletedStayedClosedBilledNowhere)
{
    std::vector<std::pair<const char *, std::function<void(Document &)>>> edits = {{"saved again unchanged", [](Document &) {}}};
    edits.insert(edits.end(), std::begin(kTakenLineEdits), std::end(kTakenLineEdits));
    for (const SourceSide &c : kSourceSides)
        for (const auto &[edit, change] : edits) {
            SCOPED_TRACE(std::string(c.sourceTable) + ", " + c.namedIn + ": " + edit);
            Transaction each(db());
            const double moved = field("stok", "S1", c.quantityField) + (*c.movement ? 4.0 : 0.0);
            const double s2 = field("stok", "S2", c.quantityField);
            Document d = takenBesideALineOfItsOwn(c);
            saveTaken(d);
            const QString header = d.kindInfo().headerTable.toString();
            ASSERT_EQ(rows(c.sourceTable, c.sourceNumber).at(0).at("FKes").toString(), "E");
            ASSERT_EQ(rows(header, c.targetNumber).at(0).at(c.namedIn).toString(), QString::fromLatin1(c.sourceNumber) + u'-');

            Document l = load(c.target, c.targetNumber);
            ASSERT_EQ(codes(l), (QStringList{"S3 1", "S1 4"}));
            change(l);
            saveTaken(l);
            const bool kept = QString::fromLatin1(edit).contains("unchanged");
            EXPECT_EQ(rows(c.sourceTable, c.sourceNumber).at(0).at("FKes").toString(), kept ? "E" : "H");
            EXPECT_EQ(rows(header, c.targetNumber).at(0).at(c.namedIn).toString(),
                      kept ? QString::fromLatin1(c.sourceNumber) + u'-' : QString());
            if (*c.movement) {
                EXPECT_EQ(rows("stokhar", c.movement).size(), kept ? 0u : 1u);
                if (!kept) {
                    EXPECT_TRUE(stockMovements().contains(sourceMovements)) << "as the source wrote it";
                }
            }
            // The source's goods count once, delivered or billed (an order's go out with the
            // document's line).
            const bool moves = d.kindInfo().stockFlow != Flow::None;
            EXPECT_DOUBLE_EQ(field("stok", "S1", c.quantityField), moved + (kept && !*c.movement ? 4.0 : 0.0));
            EXPECT_DOUBLE_EQ(field("stok", "S2", c.quantityField),
                             s2 + (moves && QString::fromLatin1(edit).contains("stock") ? 4.0 : 0.0));
            // Loaded once more, it holds what it stored: an opened source is no longer its own.
            Document again = load(c.target, c.targetNumber);
            EXPECT_EQ(again.TakenSources.size(), kept ? 1u : 0u);
            each.rollback();
        }
}

// F9 into a stored invoice: the save closed the waybill but kept its stock movement, while the
// invoice's new line moved the goods again (8 out for 4 delivered). The stored path takes the
// waybill's movements back as the new path does; a source taken into a stored document and
// deleted before its save stays open with its movements.
TEST_F(TakeOverTest, AWaybillTakenIntoAStoredInvoiceCountedItsGoodsTwice)
{
    for (const SourceSide &c : kSourceSides) {
        SCOPED_TRACE(std::string(c.sourceTable) + ", " + c.namedIn);
        Transaction each(db());
        Document d = document(c.target, c.targetNumber, "C1", {{"S3", "1", "1000.00"}});
        save(d);
        source(c.source, c.sourceNumber, {{"S1", "4"}});
        const double moved = field("stok", "S1", c.quantityField);

        Document l = load(c.target, c.targetNumber);
        l.GridRow = 1;
        takeOver(l, {mbr::Yes}, c.orders);
        ASSERT_EQ(codes(l), (QStringList{"S3 1", "S1 4"}));
        saveTaken(l);
        EXPECT_EQ(rows(c.sourceTable, c.sourceNumber).at(0).at("FKes").toString(), "E");
        EXPECT_EQ(rows(l.kindInfo().headerTable.toString(), c.targetNumber).at(0).at(c.namedIn).toString(),
                  QString::fromLatin1(c.sourceNumber) + u'-');
        if (*c.movement) {
            EXPECT_TRUE(rows("stokhar", c.movement).empty()) << "the waybill's movement taken back";
        }
        EXPECT_DOUBLE_EQ(field("stok", "S1", c.quantityField), moved + (*c.movement ? 0.0 : 4.0)) << "the goods counted once";
        each.rollback();
    }
}

// A taken line's quantity changed 4 -> 3 (F3 refuses: billed in part), then a second waybill of
// the same stock merged into its row (3 + 5 = 8): the row then read as taken whole, and the save
// closed both waybills, 9 delivered and 8 billed. A merge keeps the change: the save refuses the
// first waybill as billed in part, writing nothing, and a refused F3 leaves the taken lines
// locked; the quantity made 9, both close. Sales and purchase waybills, on a new and on a stored
// invoice.
TEST_F(TakeOverTest, AWaybillBilledInPartWasHiddenByAMergeIntoItsRow)
{
    const SourceSide sides[] = {kSourceSides[0], kSourceSides[1]};
    for (const SourceSide &c : sides)
        for (const bool stored : {false, true}) {
            SCOPED_TRACE(std::string(c.sourceTable) + (stored ? ", stored" : ", new"));
            Transaction each(db());
            const QString first = QString::fromLatin1(c.sourceNumber);
            const QString second = first + u'9';
            source(c.source, first, {{"S1", "4"}});
            const double before = field("stok", "S1", c.quantityField);
            Document d = blank(c.target, c.targetNumber);
            d.MergeSameStock = true;
            if (stored) {
                d.flex[0] = {"S3", "Pul", "1", "10.00", "10.00", "", "", "", "10.00", ""};
                belgetoplam(db(), d);
                save(d);
                d = load(c.target, c.targetNumber);
                d.MergeSameStock = true;
                d.GridRow = 1;
            }
            takeOver(d, {mbr::Yes});
            const int row = stored ? 1 : 0;
            d.flex[size_t(row)][doccol::Quantity] = "3";
            d.flex[size_t(row)][doccol::Amount] = d.flex[size_t(row)][doccol::Net] = "30.00";
            belgetoplam(db(), d);
            boxes.clear();
            evrakkaydet(db(), d, boxes);
            ASSERT_FALSE(d.SavedOk);
            EXPECT_TRUE(boxes.last().text.startsWith(first + " Numaralı İrsaliyenin 1 Satırından Yalnız 0 Tanesi"));
            EXPECT_TRUE(d.LinesTakenOver) << "a refused F3 leaves the taken lines locked";

            source(c.source, second, {{"S1", "5"}});
            d.GridRow = row + 1;
            takeOver(d, {mbr::Yes});
            ASSERT_EQ(d.flex[size_t(row)][doccol::Quantity], "8") << "merged into the row";
            belgetoplam(db(), d);
            const QString dump = dumpAll(db());
            boxes.clear();
            evrakkaydet(db(), d, boxes);
            EXPECT_FALSE(d.SavedOk);
            EXPECT_TRUE(boxes.last().text.startsWith(first + " Numaralı İrsaliyenin 1 Satırından Yalnız 0 Tanesi"))
                << boxes.last().text.toStdString();
            EXPECT_EQ(dumpAll(db()), dump);

            // Billed whole: 4 + 5.
            d.flex[size_t(row)][doccol::Quantity] = "9";
            d.flex[size_t(row)][doccol::Amount] = d.flex[size_t(row)][doccol::Net] = "90.00";
            saveTaken(d);
            EXPECT_EQ(rows(c.sourceTable, first).at(0).at("FKes").toString(), "E");
            EXPECT_EQ(rows(c.sourceTable, second).at(0).at("FKes").toString(), "E");
            EXPECT_DOUBLE_EQ(field("stok", "S1", c.quantityField), before + 5.0) << "9 delivered, 9 billed";
            each.rollback();
        }
}

// A waybill without prices taken over into a sales invoice was saved billed at 0.00 and closed,
// and a taken line of quantity 0 was saved too, though the price and quantity cells refuse both.
// The save refuses them with the cell's word, naming the row, and so does the paper; a price
// typed into the taken line mends it. A waybill takes an order's lines without prices.
TEST_F(TakeOverTest, AWaybillWithoutPricesWasBilledAtNothingAndClosed)
{
    const QString price = "2. Satır: B i r i m    F i y a t   B o ş   G e ç i l e m e z.\n\nK a y ı t   Y a p ı l a m a z.";
    const QString quantity = "2. Satır: M i k t a r   B o ş   G e ç i l e m e z.";
    const struct
    {
        SourceSide side;
        const char *price;
        const char *quantity;
        QString refusal; // empty: saved
    } cases[] = {
        {kSourceSides[0], "", "4", price},
        {kSourceSides[1], "0.00", "4", price},
        {kSourceSides[3], "", "4", price},
        {kSourceSides[2], "", "4", {}},
        {kSourceSides[0], "10.00", "0", quantity},
        {kSourceSides[2], "10.00", "0", quantity},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.side.sourceTable) + " price \"" + c.price + "\" quantity " + c.quantity);
        Transaction each(db());
        Document src = document(c.side.source, c.side.sourceNumber, "C1", {{"S1", "4", c.price}});
        save(src);
        if (QString::fromLatin1(c.quantity) == u"0") {
            // As an earlier version stored it: the line's quantity 0.
            auto line = db().openQuery(Query(documentKindInfo(c.side.source).lineTable.toString())
                                           .where(F("eno") == QString::fromLatin1(c.side.sourceNumber)));
            line->edit();
            line->setValue("adet", 0.0);
            line->update();
        }
        Document d = document(c.side.target, c.side.targetNumber, "C1", {{"S3", "1", "1000.00"}});
        d.GridRow = 1;
        takeOver(d, {mbr::Yes}, c.side.orders);
        ASSERT_EQ(d.lineCount(), 2);
        belgetoplam(db(), d);
        const QString dump = dumpAll(db());
        boxes.clear();
        evrakkaydet(db(), d, boxes);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(d.SavedOk);
            each.rollback();
            continue;
        }
        EXPECT_FALSE(d.SavedOk);
        EXPECT_TRUE(boxes.last().text.startsWith(c.refusal)) << boxes.last().text.toStdString();
        EXPECT_EQ(dumpAll(db()), dump);
        EXPECT_EQ(rows(c.side.sourceTable, c.side.sourceNumber).at(0).at("FKes").toString(), "H");
        EXPECT_TRUE(saveRefusal(db(), d).startsWith(c.refusal));
        if (c.refusal == price) {
            d.flex[1][doccol::Price] = "10.00";
            d.flex[1][doccol::Amount] = d.flex[1][doccol::Net] = "40.00";
            saveTaken(d);
            EXPECT_EQ(rows(c.side.sourceTable, c.side.sourceNumber).at(0).at("FKes").toString(), "E");
        }
        each.rollback();
    }
}

// An invoice an earlier version stored with `IrsNo` and lines that name no source loads and saves
// as before: its lines are its own, the waybills it names stay closed, held by it as a whole,
// whatever line is deleted, until F6 deletes it and opens them again.
TEST_F(TakeOverTest, AnInvoiceStoredBeforeLinesNamedTheirSourcesLoadsAndSavesAsBefore)
{
    source(DocumentKind::SalesWaybill, "200601", {{"S1", "4"}});
    Document d = document(DocumentKind::SalesInvoice, "100601", "C1", {{"S3", "1", "1000.00"}});
    d.GridRow = 1;
    takeOver(d, {mbr::Yes});
    saveTaken(d);
    {
        auto lines = db().openQuery(Query("sathar").where(F("eno") == "100601"));
        for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
            lines->edit();
            lines->setValue("Kaynak", Value());
            lines->update();
        }
    }
    Document l = load(DocumentKind::SalesInvoice, "100601");
    EXPECT_TRUE(l.TakenSources.empty());
    EXPECT_EQ(l.Irsaliye, "200601-");
    removeLine(l, 1);
    EXPECT_EQ(l.Irsaliye, "200601-");
    saveTaken(l);
    EXPECT_EQ(rows("satirs", "200601").at(0).at("FKes").toString(), "E");
    EXPECT_EQ(rows("satis", "100601").at(0).at("IrsNo").toString(), "200601-");

    Document gone = load(DocumentKind::SalesInvoice, "100601");
    boxes.answer(mbr::Yes);
    ASSERT_TRUE(evraksil(db(), gone, boxes));
    EXPECT_EQ(rows("satirs", "200601").at(0).at("FKes").toString(), "H");
    EXPECT_EQ(rows("stokhar", "IS200601").size(), 1u);
}

} // namespace
} // namespace melvork::test
