// The amounts a document is stored with, through the save: no line outside every VAT bucket,
// footer rates that the header keeps as they were computed, footer discounts only over lines of
// one rate, and VAT-included documents that add up to what their lines include.
#include "postingfixture.h"

#include "account_reports/accountreports.h"
#include "document_reports/docreports.h"
#include "documents/takeover.h"
#include "documents/totals.h"

#include <cmath>

namespace melvork::test {
namespace {

const std::array<int, 5> kWithout20 = {18, 0, 0, 0, 0}; // a new company's rates
const std::array<int, 5> kWith20 = {18, 20, 8, 0, 0};

class DocumentAmountsTest : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        for (const auto &[code, rate] : {std::pair{"V20", 20}, std::pair{"V18", 18}, std::pair{"V8", 8}, std::pair{"V0", 0}}) {
            addCard(db(), "stok", code, code, 0, 0);
            setStockRates(db(), code, rate);
        }
    }

    // A document as the window leaves it: each line's amount as the line entry computes it at
    // its stock's rate (net of VAT where prices include it), its line discount, then the totals.
    static Document entered(DocumentKind kind, const QString &number, const std::vector<LineSpec> &lines,
                            const std::array<int, 5> &rates, bool included)
    {
        Document d = document(kind, number, "C1", {});
        d.RowCount = std::max(5, int(lines.size()));
        d.clearGrid();
        d.VatRates = rates;
        d.KdvSor = included ? "Dahil" : "Hariç";
        for (size_t r = 0; r < lines.size(); ++r) {
            DocumentRow &row = d.flex[r];
            row[doccol::Code] = lines[r].code;
            row[doccol::Name] = "ad";
            row[doccol::Quantity] = lines[r].quantity;
            row[doccol::Price] = lines[r].price;
            row[doccol::Amount] = *lineAmountText(d, readAmount(lines[r].quantity), readAmount(lines[r].price),
                                                  rowVatRate(db(), d, int(r)));
            if (lines[r].disc1.isEmpty() && lines[r].disc2.isEmpty())
                noLineDiscounts(d, int(r));
            else
                applyLineDiscounts(d, int(r), {lines[r].disc1, lines[r].disc2, {}});
        }
        belgetoplam(db(), d);
        return d;
    }

    // Each card's totals less the sums of its movements, account and stock cards: a posting
    // moves a card and its movements alike, so this stays as it was.
    std::map<QString, std::pair<double, double>> cardsLessMovements()
    {
        std::map<QString, std::pair<double, double>> out;
        const struct
        {
            const char *cards, *movements, *code;
        } files[] = {{"cari", "carihar", "ckod"}, {"stok", "stokhar", "skod"}};
        for (const auto &f : files) {
            auto cards = db().openTable(f.cards);
            for (cards->moveFirst(); !cards->eof(); cards->moveNext())
                out[QString::fromLatin1(f.cards) + cards->text("kod")] = {cards->number("brc"), cards->number("alc")};
            auto moves = db().openTable(f.movements);
            for (moves->moveFirst(); !moves->eof(); moves->moveNext()) {
                auto &[brc, alc] = out[QString::fromLatin1(f.cards) + moves->text(f.code)];
                brc -= moves->number("brc");
                alc -= moves->number("alc");
            }
        }
        // In cents: the sums of several postings differ from each other in the last bits.
        for (auto &[code, sides] : out)
            sides = {std::round(sides.first * 100) / 100 + 0.0, std::round(sides.second * 100) / 100 + 0.0};
        return out;
    }

    // The save of `d` refused with `text`, every file as it was.
    void expectRefused(Document &d, const QString &text, const std::string &what)
    {
        const QString before = dumpAll(db());
        boxes.clear();
        evrakkaydet(db(), d, boxes);
        EXPECT_FALSE(d.SavedOk) << what;
        ASSERT_EQ(boxes.count(), 1) << what;
        EXPECT_EQ(boxes.last().text, text) << what;
        EXPECT_EQ(boxes.last().style, 16) << what;
        EXPECT_EQ(dumpAll(db()), before) << what;
    }
    // The save of `d` stored, with this VAT and grand total in its header and the grand total on
    // the customer's movement of the kinds that post to accounts; every card moved as its movements.
    void expectStored(Document &d, double vat, double grandTotal, const std::string &what)
    {
        const auto cards = cardsLessMovements();
        const QString number = d.Text1[docbox::Number].trimmed();
        const DocumentKindInfo &k = d.kindInfo();
        boxes.clear();
        boxes.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), d, boxes);
        ASSERT_TRUE(d.SavedOk) << what << (boxes.count() ? ": " + boxes.last().text.toStdString() : std::string());
        const auto header = rows(k.headerTable.toString(), number);
        ASSERT_EQ(header.size(), 1u) << what;
        EXPECT_DOUBLE_EQ(header[0].at("IlkKdv").toDouble(), vat) << what;
        EXPECT_DOUBLE_EQ(header[0].at("gtop").toDouble(), grandTotal) << what;
        if (!k.accountEnoPrefix.isEmpty()) {
            const auto movement = rows("carihar", k.accountEnoPrefix.toString() + number);
            ASSERT_EQ(movement.size(), 1u) << what;
            EXPECT_DOUBLE_EQ(movement[0].at("brc").toDouble() + movement[0].at("alc").toDouble(), grandTotal) << what;
        }
        EXPECT_EQ(cardsLessMovements(), cards) << what;
    }
};

const QString kV20Refused = "2. Satırdaki V20 Kodlu Stokun Kdv Oranı (%20) Firma Parametrelerinde Tanımlı Değil.\n\n"
                            "Kayıt Yapılmadı; Oranı Firma Parametrelerine Ekleyiniz veya Stok Kartını Düzeltiniz.";
const QString kDifferentRates = "F a t u r a   K a l e m l e r i n d e   F a r k l ı   K D V   O r a n l a r ı   V a r.\n"
                                "F a t u r a   A l t ı   İ s k o n t o s u   Y a p a m a z s ı n ı z.\n\n"
                                "Önce <F4> İle Fatura Altı İskontolarını Siliniz ya da Farklı Orandaki Satırları Çıkarınız.";

// Every kind, with the 20 % rate among the company's rates or not, prices with or without VAT:
// a line at 20 % where the company has no 20 % is refused with its line, stock and rate and
// writes nothing; with the rate its VAT is stored and posted. An order's lines carry no VAT.
TEST_F(DocumentAmountsTest, NoDocumentIsStoredWithALineOutsideEveryVatBucket)
{
    int number = 7000;
    for (DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::SalesWaybill, DocumentKind::PurchaseReturn,
                              DocumentKind::PurchaseInvoice, DocumentKind::PurchaseWaybill, DocumentKind::SalesReturn,
                              DocumentKind::Order})
        for (bool configured : {false, true})
            for (bool included : {false, true}) {
                const std::string what = std::to_string(int(kind)) + (configured ? " with 20" : " without 20") +
                                         (included ? " Dahil" : " Hariç");
                // 100.00 at 18 % and 1,000.00 at 20 %, the prices with their VAT where it is included.
                Document d = entered(kind, QString::number(++number),
                                     {{"V18", "1", included ? "118.00" : "100.00"},
                                      {"V20", "1", included ? "1,200.00" : "1,000.00"}},
                                     configured ? kWith20 : kWithout20, included);
                if (kind == DocumentKind::Order)
                    expectStored(d, 0, included ? 1318 : 1100, what);
                else if (configured)
                    expectStored(d, 218, 1318, what);
                else
                    expectRefused(d, kV20Refused, what);
            }
}

// A footer rate of 2.5 % on 1,000.00: the header keeps whole rates, so the save refuses it
// rather than store 3 % beside an amount of 2.5 %; the plain code of the rate box refuses it too.
TEST_F(DocumentAmountsTest, AFooterRateWithAFractionIsRefused)
{
    Document d = entered(DocumentKind::SalesInvoice, "100501", {{"V18", "1", "1,000.00"}}, kWithout20, false);
    d.alt[0] = "2.5";
    EXPECT_FALSE(footerRateEntered(d, 0));
    EXPECT_EQ(d.alt[0], "2.5") << "kept for correction";
    EXPECT_EQ(d.alt[3], "");
    d.alt[3] = "25.00"; // as an amount computed from 2.5 % would stand
    belgetoplam(db(), d);
    expectRefused(d, "A l t   İ s k o n t o   O r a n ı   T a m   S a y ı   O l m a l ı d ı r.\n\nK a y ı t   Y a p ı l a m a z.",
                  "2.5");

    // A whole rate is computed, stored, loaded and shown as one rate.
    d.alt[0] = "03";
    d.alt[3].clear();
    belgetoplam(db(), d);
    ASSERT_TRUE(footerRateEntered(d, 0));
    EXPECT_EQ(d.alt[0], "3");
    belgetoplam(db(), d);
    expectStored(d, 174.6, 1144.6, "3");
    Document l = load(DocumentKind::SalesInvoice, "100501");
    EXPECT_EQ(l.alt[0], "3");
    EXPECT_EQ(l.alt[3], "30.00");
}

// 1,000.00 at 18 % with a 10 % footer discount, then 1,000.00 at 0 %: the VAT after the footer
// discounts is the one rate's, so the save refuses the second rate as F4 refuses the discounts,
// writing nothing; without the second line the document is stored with 162.00 VAT.
TEST_F(DocumentAmountsTest, FooterDiscountsThenASecondRateAreRefused)
{
    Document d = entered(DocumentKind::SalesInvoice, "100501", {{"V18", "1", "1,000.00"}}, kWithout20, false);
    d.alt[0] = "10";
    ASSERT_TRUE(footerRateEntered(d, 0));
    DocumentRow &second = d.flex[1];
    second[doccol::Code] = "V0";
    second[doccol::Name] = "ad";
    second[doccol::Quantity] = "1";
    second[doccol::Price] = second[doccol::Amount] = second[doccol::Net] = "1,000.00";
    totalsOnLines(db(), d);
    expectRefused(d, kDifferentRates, "second rate");
    EXPECT_EQ(d.alt[0], "10") << "the discounts stay for the user to take one or the other away";
    EXPECT_EQ(d.lineCount(), 2);

    removeLine(d, 1);
    totalsOnLines(db(), d);
    expectStored(d, 162, 1062, "one rate");
}

// A sales invoice that took a waybill of a 20 % line over, and an invoice saved again after its
// load: refused while the company has no 20 %, the waybill left open with its stock movement;
// stored with the VAT once the rate is there. The line keeps the 20 % the waybill billed it at,
// whatever its card says: the refusal names the billed rate.
const QString kV20BilledRefused =
    "1. Satırdaki V20 Kodlu Stokun Faturalandığı Kdv Oranı (%20) Firma Parametrelerinde Tanımlı Değil.\n\n"
    "Kayıt Yapılmadı; Oranı Firma Parametrelerine Ekleyiniz veya Satırı Silip Yeniden Giriniz.";

TEST_F(DocumentAmountsTest, ATakeOverAndAReSaveAreRefusedOutsideEveryVatBucketToo)
{
    Document waybill = entered(DocumentKind::SalesWaybill, "200501", {{"V20", "2", "500.00"}}, kWith20, false);
    expectStored(waybill, 200, 1200, "waybill");

    Document d = entered(DocumentKind::SalesInvoice, "100501", {}, kWithout20, false);
    boxes.clear();
    boxes.answer({mbr::Yes, mbr::Yes});
    irsaliyeaktar(db(), d, boxes);
    ASSERT_EQ(d.lineCount(), 1);
    belgetoplam(db(), d);
    expectRefused(d, kV20BilledRefused, "take-over");
    EXPECT_EQ(rows("satirs", "200501")[0].at("FKes").toString(), "H");
    EXPECT_EQ(rows("stokhar", "IS200501").size(), 1u);

    d.VatRates = kWith20;
    belgetoplam(db(), d);
    expectStored(d, 200, 1200, "take-over");
    EXPECT_EQ(rows("satirs", "200501")[0].at("FKes").toString(), "E");
    EXPECT_TRUE(rows("stokhar", "IS200501").empty());

    Document again = load(DocumentKind::SalesInvoice, "100501");
    again.VatRates = kWithout20;
    expectRefused(again, kV20BilledRefused, "re-save");
    again.VatRates = kWith20;
    expectStored(again, 200, 1200, "re-save");
}

// 7.35 less 90 % is 0.735, a cent of 0.74; worked in doubles the line showed and stored 0.73
// (VAT 0.13, total 0.86). The line, the totals, the stored invoice and its load all hold 0.74.
TEST_F(DocumentAmountsTest, ALineDiscountOfNinetyPercentKeepsItsCent)
{
    Document d = entered(DocumentKind::SalesInvoice, "100701", {{"V18", "1", "7.35", {}, {}, "90"}}, kWith20, false);
    EXPECT_EQ(d.flex[0][doccol::Net], "0.74");
    EXPECT_EQ(QStringList({d.Text1[docbox::LinesTotal], d.Text1[docbox::LineDiscounts], d.Text1[docbox::NetLinesTotal],
                           d.Text1[docbox::SubTotal], d.KdvBox[5], d.Text1[docbox::GrandTotal]}),
              (QStringList{"7.35", "6.61", "0.74", "0.74", "0.13", "0.87"}));
    expectStored(d, 0.13, 0.87, "7.35 less 90 %");
    const Document again = load(DocumentKind::SalesInvoice, "100701");
    EXPECT_EQ(again.flex[0][doccol::Net], "0.74");
    EXPECT_EQ(again.Text1[docbox::NetLinesTotal], "0.74");
}

// Prices with VAT ("Dahil"): per rate the lines' included amounts are summed first, the VAT is
// that sum less its base, and the grand total is what the lines include, stored and posted so;
// the nets the lines show stay rounded as they are (three lines of 10.00 at 18 % show 8.47 each
// and were stored as 29.98).
TEST_F(DocumentAmountsTest, VatIncludedDocumentsAddUpToWhatTheirLinesInclude)
{
    const auto times = [](int n, const LineSpec &l) { return std::vector<LineSpec>(size_t(n), l); };
    const struct
    {
        const char *what;
        std::vector<LineSpec> lines;
        QString footerRate;
        QString lineNet;              // the first line's net as shown
        QStringList totals;           // Toplam, Satır İskonto, Ara Toplam, Alt İskonto, Ara Toplam
        QStringList vat;              // at 18 % and at 8 %
        QString grandTotal;
    } cases[] = {
        {"1 line", times(1, {"V18", "1", "10.00"}), {}, "8.47", {"8.47", "0.00", "8.47", "0.00", "8.47"}, {"1.53", "0.00"}, "10.00"},
        {"3 lines", times(3, {"V18", "1", "10.00"}), {}, "8.47", {"25.42", "0.00", "25.42", "0.00", "25.42"}, {"4.58", "0.00"}, "30.00"},
        {"100 lines", times(100, {"V18", "1", "10.00"}), {}, "8.47",
         {"847.46", "0.00", "847.46", "0.00", "847.46"}, {"152.54", "0.00"}, "1,000.00"},
        {"two rates",
         {{"V18", "1", "10.00"}, {"V8", "2", "10.80"}, {"V18", "1", "10.00"}, {"V18", "1", "10.00"}},
         {}, "8.47", {"45.42", "0.00", "45.42", "0.00", "45.42"}, {"4.58", "1.60"}, "51.60"},
        {"line discount", times(1, {"V18", "1", "100.00", {}, {}, "10"}), {}, "76.28",
         {"84.75", "8.48", "76.27", "0.00", "76.27"}, {"13.73", "0.00"}, "90.00"},
        {"footer discount", times(3, {"V18", "1", "10.00"}), "10", "8.47",
         {"25.42", "0.00", "25.42", "2.54", "22.88"}, {"4.12", "0.00"}, "27.00"},
    };
    int number = 100500;
    for (const auto &c : cases) {
        Document d = entered(DocumentKind::SalesInvoice, QString::number(++number), c.lines, kWith20, true);
        if (!c.footerRate.isEmpty()) {
            d.alt[0] = c.footerRate;
            ASSERT_TRUE(footerRateEntered(d, 0));
            belgetoplam(db(), d);
        }
        EXPECT_EQ(d.flex[0][doccol::Net], c.lineNet) << c.what;
        EXPECT_EQ(QStringList({d.Text1[docbox::LinesTotal], d.Text1[docbox::LineDiscounts], d.Text1[docbox::NetLinesTotal],
                               d.Text1[docbox::FooterDiscounts], d.Text1[docbox::SubTotal]}),
                  c.totals)
            << c.what;
        EXPECT_EQ(QStringList({d.KdvBox[5], d.KdvBox[7]}), c.vat) << c.what;
        EXPECT_EQ(d.Text1[docbox::GrandTotal], c.grandTotal) << c.what;
        // The figures add up on screen: the sub-total and the VAT make the grand total.
        EXPECT_NEAR(readAmount(d.Text1[docbox::SubTotal]) + readAmount(d.TevTut[0]), readAmount(c.grandTotal), 1e-9)
            << c.what;
        expectStored(d, readAmount(d.TevTut[0]), readAmount(c.grandTotal), c.what);
    }

    // A stored row whose amount is not its quantity times its price (two lines at 10.00 and
    // 20.00 summed into one row of 2 x 10.00): it includes its amount with its VAT, not 2 x 10.00.
    Document d = entered(DocumentKind::SalesInvoice, "100600", {{"V18", "1", "10.00"}}, kWith20, true);
    d.flex[0][doccol::Quantity] = "2";
    d.flex[0][doccol::Amount] = d.flex[0][doccol::Net] = sayibicim(8.47 + 16.95);
    belgetoplam(db(), d);
    EXPECT_EQ(d.KdvBox[5], "4.58");
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "30.00");
}

// What a saved document stored and posted, refs aside: its header, its lines, the customer's
// movement and the cards.
QString storedDocument(Database &db, const DocumentKindInfo &k, const QString &number)
{
    QString out;
    const auto fields = [&out](Recordset &rs) {
        for (const FieldDecl &f : rs.decl().fields)
            if (f.name != u"ref")
                out += rs.value(f.name).toString() + u'|';
        out += u'\n';
    };
    for (const QString &table : {k.headerTable.toString(), k.lineTable.toString()}) {
        auto rs = db.openQuery(Query(table).where(F("eno") == number).orderBy("eno"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            fields(*rs);
    }
    if (!k.accountEnoPrefix.isEmpty()) {
        auto rs = db.openQuery(Query("carihar").where(F("eno") == k.accountEnoPrefix.toString() + number));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            fields(*rs);
    }
    return out + cardTotals(db);
}

// Every way a line reaches a document (typed, waybills through F9, orders through F8 or into a
// waybill through F9; merged or not), loaded, recomputed and saved again, stores and posts
// exactly what its first save did, and the detailed account report nets its lines as the
// loaded document shows them. A merged take-over summed the amounts of S1 2 x 10.00 less 10 %
// and S1 3 x 12.00 beside the first line's price and discount: saved first at 63.72, loaded it
// netted 50.40 and a re-save posted 59.47.
TEST_F(DocumentAmountsTest, AMergedTakeOverReSavesToWhatWasBilled)
{
    enum Way { Typed, Waybills, OrdersF8, OrdersIntoWaybill };
    const struct
    {
        const char *what;
        Way way;
        bool merge;
        std::vector<LineSpec> lines; // of the source, or typed
        QStringList rows;            // code and quantity of each grid row after the take-over
        QString grandTotal;          // of the first save
        bool included = false;       // prices with VAT
        std::vector<LineSpec> typed = {}; // typed before the take-over
    } cases[] = {
        {"two prices, merge", Waybills, true, {{"V18", "2", "10.00", {}, {}, "10"}, {"V18", "3", "12.00"}},
         {"V18 2", "V18 3"}, "63.72"},
        {"two prices", Waybills, false, {{"V18", "2", "10.00", {}, {}, "10"}, {"V18", "3", "12.00"}},
         {"V18 2", "V18 3"}, "63.72"},
        {"one price and discount, merge", Waybills, true,
         {{"V18", "2", "10.00", {}, {}, "10"}, {"V8", "1", "4.00"}, {"V18", "3", "10.00", {}, {}, "10"}},
         {"V18 5", "V8 1"}, "57.42"},
        {"two discounts, merge", Waybills, true,
         {{"V18", "2", "10.05", {}, {}, "10", "5"}, {"V18", "2", "10.05", {}, {}, "10"}},
         {"V18 2", "V18 2"}, "41.63"},
        // 2 x 10.05 less 10 and 5 % nets 17.19, two lines of one 8.60 each: no merge.
        {"cents at each step, merge", Waybills, true,
         {{"V18", "1", "10.05", {}, {}, "10", "5"}, {"V18", "1", "10.05", {}, {}, "10", "5"}},
         {"V18 1", "V18 1"}, "20.30"},
        {"orders by F8", OrdersF8, false, {{"V18", "2", "10.05", {}, {}, "10", "5"}, {"V18", "3", "12.00"}},
         {"V18 2", "V18 3"}, "62.76"},
        {"into a typed row at its price, merge", Waybills, true, {{"V18", "2", "10.00"}, {"V18", "1", "12.00"}},
         {"V18 3", "V18 1"}, "49.56", false, {{"V18", "1", "10.00"}}},
        {"prices with VAT, merge", Waybills, true,
         {{"V18", "2", "11.80", {}, {}, "10"}, {"V18", "3", "11.80", {}, {}, "10"}}, {"V18 5"}, "53.10", true},
        {"typed", Typed, false, {{"V18", "1", "10.05", {}, {}, "10", "5"}, {"V8", "3", "1.05", {}, {}, "50", "10"}},
         {"V18 1", "V8 3"}, "11.68"},
        // Last: the waybill stays open, and the invoices above would be offered it.
        {"orders into a waybill", OrdersIntoWaybill, true,
         {{"V18", "2", "10.05", {}, {}, "10", "5"}, {"V18", "3", "12.00"}}, {"V18 2", "V18 3"}, "62.76"},
    };
    int number = 100700;
    for (const auto &c : cases) {
        const DocumentKind kind = c.way == OrdersIntoWaybill ? DocumentKind::SalesWaybill : DocumentKind::SalesInvoice;
        const QString own = QString::number(++number);
        Document d = entered(kind, own, c.way == Typed ? c.lines : c.typed, kWith20, c.included);
        d.GridRow = d.lineCount();
        if (c.way != Typed) {
            const DocumentKind sourceKind = c.way == Waybills ? DocumentKind::SalesWaybill : DocumentKind::Order;
            Document source = entered(sourceKind, QString::number(number + 100000), c.lines, kWith20, c.included);
            boxes.clear();
            boxes.setDefaultAnswer(mbr::No);
            evrakkaydet(db(), source, boxes);
            ASSERT_TRUE(source.SavedOk) << c.what;
            d.MergeSameStock = c.merge;
            boxes.clear();
            boxes.answer({mbr::Yes, mbr::Yes});
            if (c.way == OrdersF8)
                siparisaktar(db(), d, boxes);
            else
                irsaliyeaktar(db(), d, boxes);
            belgetoplam(db(), d);
        }
        QStringList rowsShown;
        for (int r = 0; r < d.lineCount(); ++r)
            rowsShown << d.flex[size_t(r)][doccol::Code] + u' ' + d.flex[size_t(r)][doccol::Quantity];
        EXPECT_EQ(rowsShown, c.rows) << c.what;
        EXPECT_EQ(d.Text1[docbox::GrandTotal], c.grandTotal) << c.what;

        boxes.clear();
        boxes.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), d, boxes);
        ASSERT_TRUE(d.SavedOk) << c.what;
        const DocumentKindInfo &k = documentKindInfo(kind);
        const QString first = storedDocument(db(), k, own);

        // Loaded, its totals recomputed as any edit, F4 or the withholding switch does, saved.
        for (int pass = 0; pass < 2; ++pass) {
            Document l = load(kind, own);
            l.VatRates = kWith20;
            ASSERT_EQ(l.KdvSor, c.included ? "Dahil" : "Hariç") << c.what;
            const QStringList lineNets = [&l] {
                QStringList out;
                for (int r = 0; r < l.lineCount(); ++r)
                    out << l.flex[size_t(r)][doccol::Net];
                return out;
            }();
            belgetoplam(db(), l);
            EXPECT_EQ(l.Text1[docbox::GrandTotal], c.grandTotal) << c.what << " pass " << pass;
            boxes.clear();
            evrakkaydet(db(), l, boxes);
            ASSERT_TRUE(l.SavedOk) << c.what;
            EXPECT_EQ(storedDocument(db(), k, own), first) << c.what << " pass " << pass;

            if (kind != DocumentKind::SalesInvoice || pass)
                continue;
            DetailCriteria criteria;
            criteria.range = RangeCriteria{"C1", "C1", false, QDate(2015, 1, 5), QDate(2015, 1, 5)};
            criteria.invoiceDetails = true;
            QStringList reported;
            bool ours = false;
            forEachDetailRow(db(), detaylistele(db(), criteria), [&](const DetailRow &row) {
                if (row.kind == DetailRow::Kind::Movement)
                    ours = row.cells[1] == u'S' + own;
                else if (ours && row.kind == DetailRow::Kind::Line)
                    reported << row.cells[6];
            });
            EXPECT_EQ(reported, lineNets) << c.what;
        }
    }
}

// The project report once showed in its month table every line's amount before its line
// discounts times a fixed 1.18 whatever the VAT rate, and in its movements the amounts before
// the discounts: a sale billed 90.00 + VAT showed 118.00 in the one and 100.00 in the other.
// Both kinds now show each line's net before VAT, what was billed, and the month table's
// income, expense and difference are the sums of the movements of the same month and project.
TEST_F(DocumentAmountsTest, TheProjectReportShowsWhatWasBilledNotAmountsBeforeDiscountsTimesAFixedFactor)
{
    {
        auto project = db().openTable("proje");
        project->addNew();
        project->setValue("kod", "PRJ1");
        project->setValue("ack", "Şantiye");
        project->update();
    }
    const auto post = [&](DocumentKind kind, const QString &number, const std::vector<LineSpec> &lines) {
        Document d = entered(kind, number, lines, kWith20, false);
        for (int r = 0; r < d.lineCount(); ++r)
            d.flex[size_t(r)][doccol::Project] = "PRJ1";
        boxes.clear();
        boxes.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), d, boxes);
        EXPECT_TRUE(d.SavedOk) << number.toStdString();
        return rows(documentKindInfo(kind).headerTable.toString(), number).at(0);
    };
    // A sale at 18 % less 10 % (90.00) and one at 8 % less 5 % and 2 % (50.10 nets 46.65 by the
    // cent at each step); a purchase of 40.00 at 18 %.
    const auto sale = post(DocumentKind::SalesInvoice, "100801",
                           {{"V18", "1", "100.00", {}, {}, "10"}, {"V8", "2", "25.05", {}, {}, "5", "2"}});
    const auto purchase = post(DocumentKind::PurchaseInvoice, "200801", {{"V18", "1", "40.00"}});
    const double billed = sale.at("top").toDouble() - sale.at("SIsk").toDouble();
    const double bought = purchase.at("top").toDouble() - purchase.at("SIsk").toDouble();
    ASSERT_EQ(sayibicim(billed), "136.65");
    ASSERT_EQ(sayibicim(bought), "40.00");

    const std::vector<ProjectEntry> entries = projectEntries(db());
    for (const std::optional<QString> &project : {std::optional<QString>("PRJ1"), std::optional<QString>()}) {
        const ProjectChoice january{1, 2015, project};
        const ProjectReport moves = prjgenrap(db(), 2, january, entries, "2015");
        ASSERT_TRUE(moves.ok) << moves.error.toStdString();
        EXPECT_EQ(moves.totals(), (QStringList{"136.65", "40.00", "96.65"}));
        QStringList lineAmounts;
        for (const QStringList &row : moves.rows)
            lineAmounts << row.value(3) + u'/' + row.value(4);
        EXPECT_EQ(lineAmounts, (QStringList{"90.00/0.00", "46.65/0.00", "0.00/40.00", "/"}));
        const ProjectReport month = prjgenrap(db(), 1, january, entries, "2015");
        ASSERT_TRUE(month.ok) << month.error.toStdString();
        ASSERT_EQ(month.rows.size(), 1u);
        EXPECT_EQ(month.rows[0], (QStringList{"OCAK", "PRJ1-Şantiye", "Şantiye", "136.65", "40.00", "96.65"}));
        EXPECT_EQ(month.rows[0].mid(3), moves.totals());
    }
}

} // namespace
} // namespace melvork::test
