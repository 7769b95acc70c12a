// The page printer: copies, the item lines with their alignment by printed width, the running
// footer, the VAT labels, the balances, and the order page; read from the recorder.
#include "common/pdftools.h"
#include "documents/orderpage.h"
#include "documents/pageinvoice.h"
#include "platform/printrecorder.h"
#include "printfixture.h"

using namespace melvork;
using namespace melvork::test;

namespace {

class PageInvoiceTest : public PrintCompany
{
protected:
    // A fresh recording with one document open, for the parts of a print.
    void restart()
    {
        clearRecording();
        ASSERT_TRUE(recorder.beginDocument());
    }
    void clearRecording()
    {
        if (recorder.documentOpen())
            recorder.endDocument();
        recorder.clear();
    }

    // Text items of the open document.
    QVector<PrintedItem> items() const { return recorder.textItems(); }
    const PrintedItem *find(const QString &text) const { return recorder.findText(text); }
    QVector<PrintedItem> onRow(double row) const
    {
        QVector<PrintedItem> out;
        for (const PrintedItem &i : recorder.textItems())
            if (i.y == row * kRowTwips)
                out.append(i);
        return out;
    }
    double width(const QString &text) const { return recorder.textWidth(text); }
    // Order 700000001 of 15.12.2026 with a term of 30 days, of customer C001 "Ayşe Çiçek", with
    // `rows` empty grid rows.
    static Document order(int rows)
    {
        Document doc = document(DocumentKind::Order, rows);
        doc.Text1[docbox::Number] = QStringLiteral("700000001");
        doc.Text1[docbox::Date] = QStringLiteral("15.12.2026");
        doc.Text1[docbox::Customer] = QStringLiteral("C001");
        doc.Text1[docbox::Term] = QStringLiteral("30");
        doc.fadi = QStringLiteral("Ayşe Çiçek");
        return doc;
    }
};

} // namespace

// One document per copy; no copies, no document; the layout's font on each.
TEST_F(PageInvoiceTest, OneDocumentPerCopy)
{
    setLayout(QStringLiteral("FL"), {{"FName", "Courier New Tur"}, {"FBuy", 10}, {"TarSat", 3}, {"TarSut", 60},
                                     {"HSat", 10}, {"HKodSut", 5}, {"SaatSat", 2}, {"SaatSut", 60}});
    Document doc = document();
    doc.Text1[docbox::Date] = QStringLiteral("14.12.2026");
    setLine(doc, 0, QStringLiteral("A1"), QStringLiteral("Vida"), QStringLiteral("1"), QStringLiteral("1.00"),
            QStringLiteral("1.00"));
    doc.PrintCopies = 0;
    ASSERT_TRUE(faturayaz(db(), doc, recorder, QTime(9, 0)));
    EXPECT_TRUE(recorder.documents().isEmpty());

    doc.PrintCopies = 3;
    ASSERT_TRUE(faturayaz(db(), doc, recorder, QTime(9, 0)));
    ASSERT_EQ(recorder.jobCount(), 3);
    const auto &first = recorder.documents()[0].pages[0];
    for (const PrintedDocument &d : recorder.documents()) {
        ASSERT_EQ(d.pages.size(), 1);
        ASSERT_EQ(d.pages[0].size(), first.size());
        for (int i = 0; i < first.size(); ++i) {
            EXPECT_EQ(d.pages[0][i].text, first[i].text);
            EXPECT_EQ(d.pages[0][i].x, first[i].x);
            EXPECT_EQ(d.pages[0][i].y, first[i].y);
            EXPECT_EQ(d.pages[0][i].fontName, QStringLiteral("Courier New Tur"));
            EXPECT_EQ(d.pages[0][i].fontSize, 10);
        }
    }
    const PrintedItem *date = recorder.findText(QStringLiteral("14.12.2026"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->x, 6000);
    EXPECT_EQ(date->y, 660);
    EXPECT_NE(recorder.findText(QStringLiteral("09:00")), nullptr);
    EXPECT_EQ(doc.LineVatRate, 18);
}

// Item n on row HSat + n - 1; the quantity centred on the column its unit chooses; prices and
// amounts end on their columns by the width of the price shown; the name cut to its length,
// the word it ends in whole;
// a line without a stock card prints no unit and its price as shown.
TEST_F(PageInvoiceTest, ItemLines)
{
    Document doc = document();
    doc.KdvSor = QStringLiteral("Dahil");
    setLine(doc, 0, QStringLiteral("A1"), QStringLiteral("Vida galvanizli"), QStringLiteral("4"),
            QStringLiteral("10.00"), QStringLiteral("40.00"), QStringLiteral("5"));
    setLine(doc, 1, QStringLiteral("M1"), QStringLiteral("Şerit"), QStringLiteral("2.5"), QStringLiteral("118.00"),
            QStringLiteral("295.00"), QStringLiteral("0.00"));
    setLine(doc, 3, QStringLiteral("YOK1"), QStringLiteral("Kartsız"), QStringLiteral("3"), QStringLiteral("50.00"),
            QStringLiteral("150.00"));
    const LayoutRow row = layout({{"HSat", 20}, {"HKodSut", 0}, {"HAdiSut", 0}, {"HAdiUz", 10}, {"HMikSut", 40},
                                  {"HMikSut1", 45}, {"HMikSut2", 50}, {"HFiySut", 60}, {"HIskYSut", 62},
                                  {"HTutSut", 80}});
    const auto lines = printLines(db(), doc);
    ASSERT_EQ(lines.size(), 3u);
    restart();
    faturaSatirlar(recorder, row, lines);

    // Row 20: no code at column 0, the name at the left edge.
    EXPECT_EQ(find(QStringLiteral("A1")), nullptr);
    // Its 10 characters end inside a word, which prints whole.
    const PrintedItem *name = find(QStringLiteral("Vida galvanizli"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, 0);
    EXPECT_EQ(name->y, 20 * kRowTwips);
    const PrintedItem *qty = find(QStringLiteral("4 AD"));
    ASSERT_NE(qty, nullptr);
    EXPECT_DOUBLE_EQ(qty->x, 4000 - width(QStringLiteral("4")) / 2);
    // "Dahil" 10.00 at 18 %: 8.475, ending where 10.00 would end.
    const PrintedItem *net = find(QStringLiteral("8.475"));
    ASSERT_NE(net, nullptr);
    EXPECT_DOUBLE_EQ(net->x, 6000 - width(QStringLiteral("10.00")));
    EXPECT_NE(find(QStringLiteral("5")), nullptr);

    // Row 21: the unit "MT" chooses the second column; 118.00 at 18 % is 100.00; "0.00" is not "0".
    const PrintedItem *mt = find(QStringLiteral("2.5 MT"));
    ASSERT_NE(mt, nullptr);
    EXPECT_DOUBLE_EQ(mt->x, 4500 - width(QStringLiteral("2.5")) / 2);
    EXPECT_EQ(mt->y, 21 * kRowTwips);
    const PrintedItem *hundred = find(QStringLiteral("100.00"));
    ASSERT_NE(hundred, nullptr);
    EXPECT_DOUBLE_EQ(hundred->x, 6000 - width(QStringLiteral("118.00")));
    const PrintedItem *amount = find(QStringLiteral("295.00"));
    ASSERT_NE(amount, nullptr);
    EXPECT_DOUBLE_EQ(amount->x, 8000 - width(QStringLiteral("295.00")));
    EXPECT_NE(find(QStringLiteral("0.00")), nullptr);

    // Grid row 4 is item 3, on row 22: no unit, the price as shown.
    const PrintedItem *bare = find(QStringLiteral("3"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->y, 22 * kRowTwips);
    const PrintedItem *shown = find(QStringLiteral("50.00"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->y, 22 * kRowTwips);
}

// Items past the 149th, and running rows past 255, still get their own rows.
TEST_F(PageInvoiceTest, ManyItems)
{
    Document doc = document(DocumentKind::SalesInvoice, 160);
    for (int r = 0; r < 160; ++r)
        setLine(doc, r, QStringLiteral("A1"), QStringLiteral("N%1").arg(r + 1), QStringLiteral("1"), QString(),
                QString());
    restart();
    faturaSatirlar(recorder, layout({{"HSat", 10}, {"HAdiSut", 5}, {"HAdiUz", 10}, {"HMikSut", 40}}),
                   printLines(db(), doc));
    const PrintedItem *last = find(QStringLiteral("N160"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->y, (10 + 159) * kRowTwips);

    // The running footer goes on below them, past row 255.
    doc.Text1[docbox::GrandTotal] = QStringLiteral("160.00");
    faturaalt(recorder, layout({{"HSat", 100}, {"AGTopSat", 0}, {"AGTopSut", 70}}), doc, 160);
    const PrintedItem *total = find(QStringLiteral("160.00"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->y, 261 * kRowTwips);
}

// The running footer: items 1, 2 and 12 after three lines under HSat 20 take the rows 24 to
// 27, the rule first; a fixed item takes no running row.
TEST_F(PageInvoiceTest, RunningFooter)
{
    Document doc = document();
    doc.Text1[docbox::LinesTotal] = QStringLiteral("300.00");
    doc.Text1[docbox::LineDiscounts] = QStringLiteral("0.00");
    doc.Text1[docbox::DeclaredVat] = QStringLiteral("54.00");
    doc.Text1[docbox::GrandTotal] = QStringLiteral("354.00");
    const LayoutRow row = layout({{"HSat", 20}, {"ATop1Sat", 0}, {"ATop1Sut", 70}, {"ASIskSat", 0}, {"ASIskSut", 70},
                                  {"AKdvTSat", 40.5}, {"AKdvTSut", 70}, {"AGTopSat", 0}, {"AGTopSut", 70}});
    restart();
    faturaalt(recorder, row, doc, 3);
    const QString rule(15, QLatin1Char('-'));
    const PrintedItem *r = find(rule);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->y, 24 * kRowTwips);
    EXPECT_DOUBLE_EQ(r->x, 7000 - width(rule));
    const struct
    {
        const char *label, *value;
        int row;
    } running[] = {{"Ara Toplam....: ", "300.00", 25}, {"Satır İskonto.: ", "0.00", 26}, {"Genel Toplam..: ", "354.00", 27}};
    for (const auto &c : running) {
        SCOPED_TRACE(c.label);
        const QVector<PrintedItem> line = onRow(c.row);
        ASSERT_EQ(line.size(), 2);
        EXPECT_EQ(line[0].text, QString::fromUtf8(c.label));
        EXPECT_EQ(line[0].x, 4000);
        EXPECT_EQ(line[1].text, QString::fromLatin1(c.value));
        EXPECT_DOUBLE_EQ(line[1].x, 7000 - width(line[1].text));
    }
    const PrintedItem *fixed = find(QStringLiteral("54.00"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_DOUBLE_EQ(fixed->y, 8910);
}

// The VAT labels from the rate box as shown; the footer rates; withholding only when the
// withheld VAT is not the text "0".
TEST_F(PageInvoiceTest, VatLabelsRatesAndWithholding)
{
    Document doc = document();
    doc.KdvBox = {QStringLiteral("8"), QStringLiteral("18"), QStringLiteral("100"), QString(), QString(),
                  QStringLiteral("8.00"), QStringLiteral("18.00"), QStringLiteral("100.00")};
    doc.alt = {QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0")};
    doc.Text1[docbox::FooterDiscounts] = QStringLiteral("30.00");
    doc.TevTut = {QStringLiteral("126.00"), QStringLiteral("0")};
    LayoutRow row = layout({{"HSat", 10}, {"AAIskSat", 0}, {"AAIskSut", 70}, {"AKdv1Sat", 0}, {"AKdv1Sut", 70},
                            {"AKdv2Sat", 0}, {"AKdv2Sut", 70}, {"AKdv3Sat", 0}, {"AKdv3Sut", 70}, {"IlkKdvSat", 0},
                            {"IlkKdvSut", 70}, {"TevKdvSat", 0}, {"TevKdvSut", 70}});
    restart();
    faturaalt(recorder, row, doc, 0);
    const QVector<PrintedItem> discount = onRow(11);
    ASSERT_EQ(discount.size(), 3);
    EXPECT_EQ(discount[0].text, QStringLiteral("Alt İskonto...: "));
    EXPECT_EQ(discount[1].text, QStringLiteral("% 10-0-0"));
    // Ten columns before the label, or further left where the rates and a blank need more room
    // (at the 10 points of this page they would end 40 twips before it).
    EXPECT_LE(discount[1].x, 3000);
    EXPECT_NEAR(discount[1].x + discount[1].width, discount[0].x - recorder.textWidth(QStringLiteral(" ")), 0.01);
    EXPECT_EQ(onRow(12)[0].text, QStringLiteral("% 8  KDV......: "));
    EXPECT_EQ(onRow(13)[0].text, QStringLiteral("% 18 KDV......: "));
    ASSERT_EQ(onRow(14).size(), 1); // "100": no label, the amount still prints
    EXPECT_EQ(onRow(14)[0].text, QStringLiteral("100.00"));
    EXPECT_TRUE(onRow(15).isEmpty()); // withheld VAT "0"

    restart();
    doc.TevTut[1] = QStringLiteral("0.00");
    faturaalt(recorder, row, doc, 0);
    EXPECT_EQ(onRow(15)[0].text, QStringLiteral("KDV Toplam....: "));
    EXPECT_EQ(onRow(16)[0].text, QStringLiteral("Tevkif Ed.KDV.: "));
    EXPECT_EQ(onRow(16)[1].text, QStringLiteral("0.00"));
}

// The balances before and after the document: a new one from the balance box, a reloaded one
// less its stored grand total; right-aligned in 15 after a blank. The texts print with either
// position set; the rates and the words need both.
TEST_F(PageInvoiceTest, BalancesAndTexts)
{
    const LayoutRow row = layout({{"HSat", 10}, {"Ack7", "Önceki Bakiye"}, {"Ack7Sat", 40}, {"Ack7Sut", 10},
                                  {"Ack8", "Yeni Bakiye"}, {"Ack8Sat", 41}, {"Ack8Sut", 10}, {"Ack3", "Üçüncü"},
                                  {"Ack3Sat", 12}, {"Ack3Sut", 0}, {"AKOr1Sat", 13}, {"AKOr1Sut", 0},
                                  {"YaziSat", 44}, {"YaziSut", 10}, {"VadeSat", 0}, {"VadeSut", 70}});
    Document fresh = document();
    fresh.KdvBox[0] = QStringLiteral("18");
    fresh.Text1[docbox::CardBalance] = QStringLiteral("1,500.00");
    fresh.Text1[docbox::GrandTotal] = QStringLiteral("236.00");
    fresh.Text1[docbox::Term] = QStringLiteral("30");
    Document reloaded = fresh;
    reloaded.NewDocument = false;
    reloaded.LoadedGrandTotal = 236;
    reloaded.Text1[docbox::CardBalance] = QStringLiteral("1,736.00");
    for (const Document &doc : {fresh, reloaded}) {
        SCOPED_TRACE(doc.NewDocument ? "new" : "reloaded");
        restart();
        faturaalt(recorder, row, doc, 0);
        const PrintedItem *before = find(QStringLiteral("Önceki Bakiye ") + QString(7, QLatin1Char(' ')) +
                                         QStringLiteral("1,500.00"));
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->x, 1000);
        EXPECT_EQ(before->y, 40 * kRowTwips);
        EXPECT_NE(find(QStringLiteral("Yeni Bakiye ") + QString(7, QLatin1Char(' ')) + QStringLiteral("1,736.00")),
                  nullptr);
        const PrintedItem *third = find(QStringLiteral("Üçüncü"));
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->x, 0);
        EXPECT_EQ(find(QStringLiteral("18")), nullptr);
        EXPECT_NE(find(QStringLiteral("İKİYÜZOTUZALTI TL")), nullptr);
        const PrintedItem *term = find(QStringLiteral("30"));
        ASSERT_NE(term, nullptr);
        EXPECT_EQ(term->y, 0);
    }
    // A balance longer than 15 characters prints whole.
    fresh.Text1[docbox::CardBalance] = QStringLiteral("123,456,789,012.00");
    restart();
    faturaalt(recorder, row, fresh, 0);
    EXPECT_NE(find(QStringLiteral("Önceki Bakiye 123,456,789,012.00")), nullptr);
}

// An invoice total of ten digits printed an empty words line: its words are the milliards,
// whole on the page, up to the largest amount a box takes, going on on the row below where the
// paper's width ends (every word of them within it).
TEST_F(PageInvoiceTest, AnInvoiceTotalOfTenDigitsPrintedNoWords)
{
    const LayoutRow row = layout({{"HSat", 10}, {"YaziSat", 44}, {"YaziSut", 10}});
    const std::pair<const char *, const char *> cases[] = {
        {"1,000,000,000.00", "BİRMİLYAR TL"},
        {"1,234,567,890.12", "BİRMİLYARİKİYÜZOTUZDÖRTMİLYONBEŞYÜZALTMIŞYEDİBİNSEKİZYÜZDOKSAN TL ONİKİ KR"},
        {"999,999,999,999.99", "DOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİN"
                               "DOKUZYÜZDOKSANDOKUZ TL DOKSANDOKUZ KR"},
    };
    for (const auto &[total, words] : cases) {
        Document doc = document();
        doc.Text1[docbox::GrandTotal] = QString::fromLatin1(total);
        restart();
        EXPECT_EQ(faturaalt(recorder, row, doc, 0), QString()) << total;
        QStringList rows;
        for (const PrintedItem &i : items()) {
            if (i.x != 1000 || (i.y != 44 * kRowTwips && i.y != 45 * kRowTwips))
                continue;
            rows << i.text;
            EXPECT_LE(i.x + width(i.text), printFrame(recorder).width()) << i.text.toStdString();
        }
        // Broken between two number words or at a blank: every letter in order.
        EXPECT_EQ(rows.join(QString()).remove(u' '), QString::fromUtf8(words).remove(u' ')) << total;
        EXPECT_EQ(onRow(44).size(), 1) << total;
    }
}

// The header: the miscellaneous customer's boxes in capitals even when a card has its code;
// the customer fields need both positions, the others either.
TEST_F(PageInvoiceTest, Header)
{
    Document doc = document();
    doc.Text1[docbox::Customer] = QStringLiteral("Muhtelif");
    doc.Text4[0] = QStringLiteral("ali veli");
    doc.Text4[8] = QStringLiteral("123");
    doc.Irsaliye = QStringLiteral("000001-000002-");
    const LayoutRow row = layout({{"MKodSat", 1}, {"MKodSut", 10}, {"MAdiSat", 2}, {"MAdiSut", 10},
                                  {"MUnvSat", 3}, {"MUnvSut", 0}, {"VNoSat", 4}, {"VNoSut", 0}, {"IrsSat", 0},
                                  {"IrsSut", 50}});
    restart();
    faturabaslik(recorder, row, customerDetails(db(), doc), doc, QTime(8, 30));
    EXPECT_EQ(find(QStringLiteral("Muhtelif"))->x, 1000);
    EXPECT_NE(find(QStringLiteral("ALİ VELİ")), nullptr);
    const PrintedItem *taxNumber = find(QStringLiteral("123"));
    ASSERT_NE(taxNumber, nullptr);
    EXPECT_EQ(taxNumber->x, 0);
    EXPECT_EQ(taxNumber->y, 4 * kRowTwips);
    const PrintedItem *waybills = find(QStringLiteral("000001-000002-"));
    ASSERT_NE(waybills, nullptr);
    EXPECT_EQ(waybills->y, 0);
    EXPECT_EQ(items().size(), 4);
}

// The order page: its texts at their rows (the page number on the title's row, the order's
// number on the row under it), the delivery date across a year end, the lines one after the
// other whatever gaps the grid has; no valid date leaves the delivery date out.
TEST_F(PageInvoiceTest, OrderPage)
{
    recorder.setFont(QStringLiteral("Arial"), 14); // an earlier print's font does not carry over
    Document doc = order(5);
    doc.Irsaliye = QStringLiteral("Acil");
    setLine(doc, 0, QStringLiteral("A1"), QStringLiteral("Vida"), QStringLiteral("100"), QString(), QString());
    setLine(doc, 2, QStringLiteral("K1"), QStringLiteral("Çivi"), QStringLiteral("2.5"), QString(), QString());
    ASSERT_TRUE(siparisyaz(doc, recorder));
    ASSERT_EQ(recorder.jobCount(), 1);
    const struct
    {
        const char *text;
        double x, y;
    } expected[] = {
        {"Sayfa: 1", 10000, 1100},
        {"S İ P A R İ Ş   D E T A Y I", 1000, 1100},
        {"Şipariş No: 700000001", 1000, 1320},
        {"Şiparişi Veren Müşteri: C001-Ayşe Çiçek", 1000, 1540},
        {"Şipariş Tarihi: 15.12.2026           Teslim Tarihi: 14.01.2027", 1000, 1760},
        {"Genel Şipariş Açıklaması: ", 1000, 2200},
        {"Şipariş Açıklaması (1): Acil", 1000, 2640},
        {"Şipariş Açıklaması (2): ", 1000, 2860},
        {"A1", 1000, 3300}, {"Vida", 3000, 3300}, {"100", 10000, 3300},
        {"K1", 1000, 3520}, {"Çivi", 3000, 3520}, {"2.5", 10000, 3520},
    };
    const QVector<PrintedItem> printed = items();
    ASSERT_EQ(printed.size(), int(std::size(expected)));
    for (int i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(printed[i].x, expected[i].x) << expected[i].text;
        EXPECT_EQ(printed[i].y, expected[i].y) << expected[i].text;
        EXPECT_EQ(printed[i].fontName, QStringLiteral("Courier New Tur"));
        EXPECT_EQ(printed[i].fontSize, 9);
    }

    const struct
    {
        const char *date, *term, *delivery;
    } dates[] = {{"15.12.2026", "", "15.12.2026"}, {"31.01.2027", "30", "02.03.2027"}, {"1.1.2027", "5", ""},
                 {"", "5", ""}, {"31.02.2027", "", ""}};
    for (const auto &d : dates) {
        doc.Text1[docbox::Date] = QString::fromLatin1(d.date);
        doc.Text1[docbox::Term] = QString::fromLatin1(d.term);
        const QDate delivery = orderDeliveryDate(doc);
        EXPECT_EQ(delivery.isValid() ? dateText(delivery) : QString(), QString::fromLatin1(d.delivery)) << d.date;
    }
    clearRecording();
    ASSERT_TRUE(siparisyaz(doc, recorder));
    EXPECT_NE(recorder.findText(QStringLiteral("Şipariş Tarihi: 31.02.2027           Teslim Tarihi: ")), nullptr);
}

// An order of 80 lines printed over two pages, the second beginning with its lines alone: no
// title, number, customer or page number, so that a loose sheet could not be matched to its
// order. Every page now begins with the heading on the same rows (the title with "Sayfa: n",
// the number, the customer, the dates), the notes only on the first; the lines go on a row
// under the heading, each printed once, in order.
TEST_F(PageInvoiceTest, ALongOrdersSecondPageCarriesItsHeadingAndPageNumber)
{
    Document doc = order(80);
    doc.Text7 = QStringLiteral("Acil");
    for (int r = 0; r < 80; ++r)
        setLine(doc, r, QStringLiteral("S%1").arg(r + 1, 3, 10, QLatin1Char('0')), QStringLiteral("Vida"),
                QString::number(r + 1), QString(), QString());
    ASSERT_TRUE(siparisyaz(doc, recorder));
    ASSERT_EQ(recorder.jobCount(), 1);
    const auto &pages = recorder.documents().at(0).pages;
    ASSERT_EQ(pages.size(), 2);
    const auto at = [&](int page, const char *text) -> const PrintedItem * {
        for (const PrintedItem &i : pages[page])
            if (i.text == QString::fromUtf8(text))
                return &i;
        return nullptr;
    };
    const struct
    {
        const char *first, *second; // the text on page 1 and page 2
        double x, y;
    } heading[] = {
        {"S İ P A R İ Ş   D E T A Y I", "S İ P A R İ Ş   D E T A Y I", 1000, 1100},
        {"Sayfa: 1", "Sayfa: 2", 10000, 1100},
        {"Şipariş No: 700000001", "Şipariş No: 700000001", 1000, 1320},
        {"Şiparişi Veren Müşteri: C001-Ayşe Çiçek", "Şiparişi Veren Müşteri: C001-Ayşe Çiçek", 1000, 1540},
        {"Şipariş Tarihi: 15.12.2026           Teslim Tarihi: 14.01.2027",
         "Şipariş Tarihi: 15.12.2026           Teslim Tarihi: 14.01.2027", 1000, 1760},
    };
    for (const auto &h : heading)
        for (int page : {0, 1}) {
            const PrintedItem *item = at(page, page == 0 ? h.first : h.second);
            ASSERT_NE(item, nullptr) << (page == 0 ? h.first : h.second) << " on page " << page + 1;
            EXPECT_EQ(item->x, h.x);
            EXPECT_EQ(item->y, h.y);
        }
    EXPECT_NE(at(0, "Genel Şipariş Açıklaması: Acil"), nullptr);
    EXPECT_EQ(at(1, "Genel Şipariş Açıklaması: Acil"), nullptr) << "the notes only on the first page";
    // The lines in order, each once; page 2 goes on a row under the heading's gap, at row 10.
    QStringList codes;
    for (const auto &page : pages)
        for (const PrintedItem &i : page)
            if (i.x == 1000 && i.text.startsWith(u'S') && i.text.size() == 4)
                codes << i.text;
    ASSERT_EQ(codes.size(), 80);
    for (int r = 0; r < 80; ++r)
        EXPECT_EQ(codes[r], QStringLiteral("S%1").arg(r + 1, 3, 10, QLatin1Char('0')));
    double firstLineOfPage2 = 1e9;
    for (const PrintedItem &i : pages[1])
        if (i.text.startsWith(u'S') && i.text.size() == 4)
            firstLineOfPage2 = std::min(firstLineOfPage2, i.y);
    EXPECT_EQ(firstLineOfPage2, 10 * 220);
}

// The stock code cut before the name: a code of 15 characters once printed as its first 13
// where the name's column began, so that the lines of a document could not be told apart. It
// prints whole; the name gives way, a blank after it, and is cut a blank before the quantity.
TEST_F(PageInvoiceTest, StockCodeCutBeforeTheName)
{
    Document doc = document();
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LTD");
    setLine(doc, 0, QStringLiteral("ÜRÜN-KODU-00001"), name, QStringLiteral("250"), QString(), QString());
    restart();
    faturaSatirlar(recorder, layout({{"HSat", 10}, {"HKodSut", 3}, {"HAdiSut", 16}, {"HAdiUz", 35}, {"HMikSut", 45}}),
                   printLines(db(), doc));
    const QVector<PrintedItem> line = onRow(10);
    ASSERT_EQ(line.size(), 3);
    const double blank = width(QStringLiteral(" "));
    EXPECT_EQ(line[0].text, QStringLiteral("ÜRÜN-KODU-00001"));
    EXPECT_EQ(line[0].x, 300);
    EXPECT_DOUBLE_EQ(line[1].x, 300 + width(line[0].text) + blank);
    EXPECT_TRUE(name.startsWith(line[1].text));
    EXPECT_LE(line[1].x + width(line[1].text) + blank, line[2].x);
    // It ends with a whole word, and its next word would not have fitted: cut no earlier.
    const qsizetype end = line[1].text.size();
    ASSERT_LT(end, name.size());
    EXPECT_EQ(name.at(end), u' ');
    const qsizetype next = name.indexOf(u' ', end + 1);
    EXPECT_GT(line[1].x + width(name.left(next < 0 ? name.size() : next)) + blank, line[2].x);
    EXPECT_EQ(line[2].text, QStringLiteral("250"));
}

// A waybill number cut in two: the merged waybills' numbers once printed up to where the next
// item began, the last of them cut to its first digits. They end after a whole number, and
// with the sign that more follow.
TEST_F(PageInvoiceTest, WaybillNumberCutInTwo)
{
    Document doc = document();
    doc.Text1[docbox::Date] = QStringLiteral("31.12.2026");
    doc.Irsaliye = QStringLiteral("100000001-100000002-100000003-");
    restart();
    faturabaslik(recorder, layout({{"IrsSat", 5}, {"IrsSut", 10}, {"TarSat", 5}, {"TarSut", 37}}), {}, doc, QTime(8, 30));
    // Two whole numbers would fit; with the sign that more follow, one.
    EXPECT_NE(find(QStringLiteral("100000001-...")), nullptr);
    EXPECT_NE(find(QStringLiteral("31.12.2026")), nullptr);
}

// An invoice that took over ten waybills printed the first two of their numbers and dates
// where the layout leaves room for two, with no sign that more exist. A list cut for room now
// ends with "..." after its last whole entry.
TEST_F(PageInvoiceTest, TenTakenOverWaybillsCutForRoomEndWithASignThatMoreFollow)
{
    const Document doc = tenWaybillsTakenOver();
    const struct
    {
        double dateColumn; // the item after the lists on their rows
        const char *numbers, *dates;
    } cases[] = {
        {42, "100000000-100000001-...", "10.12.2026-11.12.2026-..."},
        {20, "100000000-...", "10.12.2026-..."}, // the first entry whole in any case
    };
    for (const auto &c : cases) {
        restart();
        faturabaslik(recorder,
                     layout({{"IrsSat", 5}, {"IrsSut", 10}, {"IrsTSat", 6}, {"IrsTSut", 10}, {"TarSat", 5},
                             {"TarSut", c.dateColumn}, {"SevkSat", 6}, {"SevkSut", c.dateColumn}}),
                     {}, doc, QTime(8, 30));
        QVector<PrintedItem> numbers = onRow(5), dates = onRow(6);
        for (QVector<PrintedItem> *row : {&numbers, &dates})
            std::sort(row->begin(), row->end(), [](const PrintedItem &a, const PrintedItem &b) { return a.x < b.x; });
        ASSERT_FALSE(numbers.isEmpty());
        ASSERT_FALSE(dates.isEmpty());
        EXPECT_EQ(numbers[0].text, QString::fromUtf8(c.numbers)) << c.dateColumn;
        EXPECT_EQ(dates[0].text, QString::fromUtf8(c.dates)) << c.dateColumn;
        // Apart from the date after them.
        ASSERT_EQ(numbers.size(), 2);
        EXPECT_LE(numbers[0].x + width(numbers[0].text) + width(QStringLiteral(" ")), numbers[1].x + 0.5);
    }
}

// A note of 100 characters at the layout's note place printed on one row and lost its last word
// where the paper ended ("...Hesap Çıkışı İçin Açıklama" of "...Açıklama Şub2"), on the invoice
// and on the waybill alike. It now goes on at a blank on the row below, from its column: read
// back from the PDF, every word of the note on the paper, in order. Where the row below is taken
// the print is declined before it begins, naming the note's place; nothing is printed.
TEST_F(PageInvoiceTest, ANoteLongerThanThePapersRoomGoesOnBelowItEveryWordOnThePaper)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QString note = fullText(kWideWords, 100, 1);
    ASSERT_TRUE(note.endsWith(QStringLiteral(" Şub2")));
    for (const DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::SalesWaybill}) {
        SCOPED_TRACE(int(kind));
        const QString code = layoutCodeFor(kind, false);
        setLayout(code, {{"FName", "Courier New Tur"}, {"FBuy", 9}, {"TarSat", 3}, {"TarSut", 60}, {"HSat", 10},
                         {"HKodSut", 5}, {"Ack6Sat", 30}, {"Ack6Sut", 10}, {"Ack9Sat", 0}, {"Ack9Sut", 0}});
        Document doc = document(kind);
        doc.PrintCopies = 1;
        doc.Text1[docbox::Date] = QStringLiteral("10.03.2026");
        doc.Text7 = note;
        const PrintedPdf pdf = printToPdf([&doc](PrintSurface &s) {
            Document copy = doc;
            return faturayaz(db(), copy, s, QTime(9, 0));
        });
        ASSERT_TRUE(pdf.printed);
        QStringList words;
        for (const PdfWord &w : pdf.text.words)
            words << w.text;
        EXPECT_TRUE(words.join(u' ').contains(note)) << words.join(u' ').toStdString();
        EXPECT_TRUE(pdf.runTogether.isEmpty()) << pdf.runTogether.join(u' ').toStdString();
        // The first row ends at a blank; the rest stands under it, from the same column.
        ASSERT_EQ(pdf.recorded.size(), 1);
        QStringList rows;
        for (const PrintedItem &i : pdf.recorded[0].pages[0])
            if (i.x == 1000 && (i.y == 30 * kRowTwips || i.y == 31 * kRowTwips))
                rows << i.text;
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows.join(u' '), note);

        // A text of the layout where the note goes on below: no room there.
        setLayout(code, {{"Ack9", "Dolu Satır"}, {"Ack9Sat", 31}, {"Ack9Sut", 15}});
        recorder.clear();
        Document copy = doc;
        const PrintResult r = faturayaz(db(), copy, recorder, QTime(9, 0));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QStringLiteral("Belge Basılamadı.\nBelgenin açıklaması %1 içindeki yerine (Ft. Açıklama 6: "
                                            "satır 30, sütun 10) bir satırda sığmıyor ve alt satırlarında başka kalemler "
                                            "var. Yazıcı dizaynında yerini değiştiriniz.")
                                 .arg(printLayoutByCode(code)->title.toString()));
        EXPECT_TRUE(recorder.documents().isEmpty());
    }
}

// The largest invoice the program keeps, 999,999,999,999.98, could not be printed on the page
// printer: its amount in words, 107 characters on one row, is wider than A4's printable area in
// Courier New Tur 9 pt, so every print answered "Belge Basılamadı" naming the words. They now go on
// on the row below between two number words, every word on the paper; where the row below is
// taken the print is declined naming the words' place, and nothing is printed.
TEST_F(PageInvoiceTest, TheLargestInvoicesAmountInWordsWasWiderThanThePaperAndItsPrintDeclined)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QString words = QStringLiteral("DOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİN"
                                         "DOKUZYÜZDOKSANDOKUZ TL DOKSANSEKİZ KR");
    const QString code = layoutCodeFor(DocumentKind::SalesInvoice, false);
    setLayout(code, {{"FName", "Courier New Tur"}, {"FBuy", 9}, {"TarSat", 3}, {"TarSut", 60}, {"HSat", 10},
                     {"HKodSut", 5}, {"AGTopSat", 38}, {"AGTopSut", 88}, {"YaziSat", 40}, {"YaziSut", 5}});
    Document doc = document(DocumentKind::SalesInvoice);
    doc.PrintCopies = 1;
    doc.Text1[docbox::Date] = QStringLiteral("10.03.2026");
    doc.Text1[docbox::GrandTotal] = QStringLiteral("999,999,999,999.98");
    const PrintedPdf pdf = printToPdf([&doc](PrintSurface &s) {
        Document copy = doc;
        return faturayaz(db(), copy, s, QTime(9, 0));
    });
    ASSERT_TRUE(pdf.printed);
    QStringList read;
    for (const PdfWord &w : pdf.text.words)
        read << w.text;
    EXPECT_TRUE(read.join(u' ').contains(words)) << read.join(u' ').toStdString();
    EXPECT_TRUE(pdf.runTogether.isEmpty()) << pdf.runTogether.join(u' ').toStdString();
    // The first row ends after "TL"; the kuruş stand under it, from the same column.
    ASSERT_EQ(pdf.recorded.size(), 1);
    QStringList rows;
    for (const PrintedItem &i : pdf.recorded[0].pages[0])
        if (i.x == 500 && (i.y == 40 * kRowTwips || i.y == 41 * kRowTwips))
            rows << i.text;
    EXPECT_EQ(rows, QStringList({words.left(words.indexOf(QStringLiteral(" TL")) + 3),
                                 QStringLiteral("DOKSANSEKİZ KR")}));

    // A text of the layout where the words go on below: no room there.
    setLayout(code, {{"Ack9", "Dolu Satır"}, {"Ack9Sat", 41}, {"Ack9Sut", 15}});
    recorder.clear();
    Document copy = doc;
    const PrintResult r = faturayaz(db(), copy, recorder, QTime(9, 0));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("Belge Basılamadı.\nBelgenin yazıyla tutarı %1 içindeki yerine (Yazı İle: "
                                        "satır 40, sütun 5) bir satırda sığmıyor ve alt satırlarında başka kalemler "
                                        "var. Yazıcı dizaynında yerini değiştiriniz.")
                             .arg(printLayoutByCode(code)->title.toString()));
    EXPECT_TRUE(recorder.documents().isEmpty());
}

// The lines' cards are read together: each line takes the unit and rate of the card a look-up of
// its own code finds, a code typed as stored, in small letters, with blanks, twice, or of no card.
TEST_F(PageInvoiceTest, EachLineTakesTheCardItsOwnCodeFinds)
{
    Document doc = document();
    const QString codes[] = {QStringLiteral("A1"), QStringLiteral("k1"), QStringLiteral(" M2 "), QStringLiteral("A1"),
                             QStringLiteral("YOK1"), QStringLiteral("kk"), QStringLiteral("Z0")};
    for (int i = 0; i < 7; ++i)
        setLine(doc, i, codes[i], QStringLiteral("Mal"), QStringLiteral("1"), QStringLiteral("1.00"), QStringLiteral("1.00"));
    const auto lines = printLines(db(), doc);
    ASSERT_EQ(lines.size(), 7u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineStock alone = lineStock(db(), codes[i]);
        EXPECT_EQ(lines[i].stock.found, alone.found) << codes[i].toStdString();
        EXPECT_EQ(lines[i].stock.unit, alone.unit) << codes[i].toStdString();
        EXPECT_EQ(lines[i].stock.vatRate, alone.vatRate) << codes[i].toStdString();
    }
    EXPECT_EQ(lines[1].stock.unit, QStringLiteral("KG"));
    EXPECT_EQ(lines[1].stock.vatRate, 8);
    EXPECT_EQ(lines[2].stock.unit, QStringLiteral("M2"));
    EXPECT_EQ(lines[3].stock.unit, QStringLiteral("AD"));
    EXPECT_FALSE(lines[4].stock.found);
    EXPECT_EQ(lines[5].stock.unit, QStringLiteral("kg"));
    EXPECT_EQ(lines[6].stock.vatRate, 0);
}

// The quantity column was ragged: each quantity was centred on the column by its own width and
// moved left alone where its row's price left it no room, so "2 AD" and "3 AD" of one column
// stood 12 pt apart. Every quantity of a column now ends on one edge (the widest centred on the
// column), its unit after it on one edge, and where one row's price needs the room the whole
// column moves left with it, a blank before every price.
TEST_F(PageInvoiceTest, TheQuantitiesOfOneColumnStoodTwelvePointsApart)
{
    Document doc = document();
    doc.KdvSor = QStringLiteral("Hariç");
    setLine(doc, 0, QStringLiteral("A1"), QStringLiteral("Vida"), QStringLiteral("2"), QStringLiteral("1,180.00"),
            QStringLiteral("2,360.00"));
    setLine(doc, 1, QStringLiteral("A1"), QStringLiteral("Vida"), QStringLiteral("3"), QStringLiteral("5.00"),
            QStringLiteral("15.00"));
    setLine(doc, 2, QStringLiteral("A1"), QStringLiteral("Vida"), QStringLiteral("1,250.5"), QStringLiteral("5.00"),
            QStringLiteral("6,252.50"));
    const auto lines = printLines(db(), doc);
    for (const bool widePrice : {true, false}) {
        SCOPED_TRACE(widePrice ? "a wide price on one row" : "room on every row");
        const LayoutRow row = layout({{"HSat", 18}, {"HKodSut", 3}, {"HAdiSut", 19}, {"HAdiUz", 25},
                                      {"HMikSut", 55}, {"HFiySut", widePrice ? 66 : 80}, {"HTutSut", 100}});
        restart();
        recorder.setFont(QStringLiteral("Courier New Tur"), 9);
        faturaSatirlar(recorder, row, lines);
        const PrintedItem *two = find(QStringLiteral("2 AD"));
        const PrintedItem *three = find(QStringLiteral("3 AD"));
        const PrintedItem *wide = find(QStringLiteral("1,250.5 AD"));
        ASSERT_TRUE(two && three && wide);
        // One right edge for the figures, one left edge for the units.
        EXPECT_DOUBLE_EQ(two->x + two->width, three->x + three->width);
        EXPECT_DOUBLE_EQ(two->x + two->width, wide->x + wide->width);
        if (!widePrice) { // the widest centred on the column
            EXPECT_NEAR(wide->x + width(QStringLiteral("1,250.5")) / 2, 5500, 0.01);
        }
        for (const PrintedItem *q : {two, three, wide}) {
            for (const PrintedItem &price : onRow(q->y / kRowTwips)) {
                if (price.x > q->x && price.text != q->text) {
                    EXPECT_LE(q->x + q->width + width(QStringLiteral(" ")), price.x + 0.01) << price.text.toStdString();
                }
            }
        }
    }
}

// The stock name was cut to 19 characters although its layout length was 35: its first 35
// characters end inside a word, and the cut went back to the blank before it. The name now
// prints its layout length with the word it ends in whole, from its column, where the stock
// code before it leaves the room and the row has it.
TEST_F(PageInvoiceTest, TheStockNameWasCutShorterThanItsLayoutLength)
{
    Document doc = document();
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    setLine(doc, 0, QStringLiteral("A1"), name, QStringLiteral("2"), QStringLiteral("1,180.00"),
            QStringLiteral("2,360.00"));
    restart();
    recorder.setFont(QStringLiteral("Courier New Tur"), 9);
    faturaSatirlar(recorder,
                   layout({{"HSat", 18}, {"HKodSut", 3}, {"HAdiSut", 19}, {"HAdiUz", 35}, {"HMikSut", 70},
                           {"HFiySut", 90}, {"HTutSut", 107}}),
                   printLines(db(), doc));
    const PrintedItem *printed = find(QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET"));
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->x, 1900);
    EXPECT_EQ(printed->y, 18 * kRowTwips);
    EXPECT_GE(printed->text.size(), 35);
}
