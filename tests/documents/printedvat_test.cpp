// The VAT breakdown on paper: the page printer (read back from its PDF) and the text page (read
// back as written) print at their rate lines the rates the document billed, each with its VAT,
// and the rate lines add up to the VAT total printed beside them.
#include "common/pdftools.h"
#include "common/vatbreakdown.h"
#include "common/widerows.h"
#include "documents/pageinvoice.h"
#include "documents/textinvoice.h"
#include "documents/totals.h"
#include "platform/printrecorder.h"
#include "platform/textpage.h"
#include "printfixture.h"

#include <QTemporaryDir>

using namespace melvork;
using namespace melvork::test;

namespace {

// The company's rates as they stood after 20 % was added as the fourth: 18, 8, 1, 20.
constexpr std::array<int, 5> kRates = {18, 8, 1, 20, 0};

class PrintedVatTest : public PrintCompany
{
protected:
    static void SetUpTestSuite()
    {
        PrintCompany::SetUpTestSuite();
        row(QStringLiteral("stok"), {{"kod", QStringLiteral("Y20")}, {"adi", QStringLiteral("Boya")},
                                     {"brm", QStringLiteral("ADET")}, {"kdv", 20}});
        row(QStringLiteral("stok"), {{"kod", QStringLiteral("B01")}, {"adi", QStringLiteral("Ekmek")},
                                     {"brm", QStringLiteral("ADET")}, {"kdv", 1}});
    }

    // A sales invoice of 10.03.2026 with a line of each stock (code and amount), its totals
    // worked out at the company's rates.
    static Document invoice(const std::vector<std::pair<QString, QString>> &lines)
    {
        Document doc = document();
        doc.PrintCopies = 1;
        doc.VatRates = kRates;
        doc.Text1[docbox::Number] = QStringLiteral("100000002");
        doc.Text1[docbox::Date] = QStringLiteral("10.03.2026");
        doc.Text1[docbox::Customer] = QStringLiteral("C001");
        for (size_t i = 0; i < lines.size(); ++i)
            setLine(doc, int(i), lines[i].first, lines[i].first, QStringLiteral("1"), lines[i].second, lines[i].second);
        belgetoplam(db(), doc);
        return doc;
    }

    // The invoice's layout of a medium: the rate lines at fixed places (each rate at column 60,
    // its VAT ending at column 75, on rows 40 to 42, the row under them free) with the VAT total
    // behind its own label on row 45; or running under the lines behind their labels.
    static void useLayout(bool textPage, bool running)
    {
        std::vector<std::pair<QString, Value>> v = {
            {"TarSat", 3}, {"TarSut", 60}, {"HSat", 10}, {"HKodSut", 5}, {"HAdiSut", 15}, {"HAdiUz", 20},
            {"HMikSut", 45}, {"HTutSut", 75}, {"FBuy", textPage ? 60 : 9}, {"FName", textPage ? "Standart Font" : "Courier New Tur"},
            {"Ack1", "KDV TOPLAMI"}, {"Ack1Sat", 45}, {"Ack1Sut", 40}, {"AKdvTSut", 75}, {"AKdvTSat", running ? 0 : 45},
        };
        for (int k = 1; k <= 3; ++k) {
            v.push_back({QStringLiteral("AKdv%1Sut").arg(k), 75});
            v.push_back({QStringLiteral("AKdv%1Sat").arg(k), running ? 0 : 39 + k});
            v.push_back({QStringLiteral("AKOr%1Sut").arg(k), running ? 0 : 60});
            v.push_back({QStringLiteral("AKOr%1Sat").arg(k), running ? 0 : 39 + k});
        }
        writeLayoutRow(db(), layoutCodeFor(DocumentKind::SalesInvoice, textPage), v);
    }

    // The lines of the invoice as printed: through its page layout into a PDF (pdftotext
    // -layout), or its text page as written.
    static QStringList printed(const Document &doc, bool textPage)
    {
        if (textPage) {
            const auto layout = readLayoutRow(db(), layoutCodeFor(doc.kind, true));
            const TextInvoice page = buildTextInvoice(db(), doc, *layout, QTime(9, 0));
            EXPECT_TRUE(page.declined.isEmpty()) << page.declined.toStdString();
            return fromCodePage1254(textInvoiceBytes(page)).split(QStringLiteral("\r\n"));
        }
        QString refused;
        const PrintedPdf pdf = printToPdf([&doc, &refused](PrintSurface &s) {
            Document copy = doc;
            const PrintResult r = faturayaz(db(), copy, s, QTime(9, 0));
            refused = r.message;
            return r;
        });
        EXPECT_TRUE(pdf.printed) << refused.toStdString();
        return pdf.layout.split(u'\n');
    }
};

} // namespace

// The company's rates 18, 8 and 1 with 20 added as the fourth: an invoice with lines at 18, 8
// and 20 % printed "18 180.00 / 8 40.00 / 1 0.00" under a VAT total of 420.00, the rates of the
// company's first three slots, its billed 20 % and 200.00 left off. Each layout, fixed and
// running, page and text page, now prints the rates billed in the order of the company's slots,
// each with its own VAT: four rates as well (the fourth under the third), and an invoice of 18
// and 8 no unbilled third. Read back, the rate lines add up to the VAT total printed.
TEST_F(PrintedVatTest, TheVatBreakdownPrintsTheRatesBilledNotTheCompanysFirstThreeSlots)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const struct
    {
        const char *name;
        std::vector<std::pair<QString, QString>> lines;
        QStringList rates;
        QString total;
    } cases[] = {
        {"lines at 18, 8 and 20 %",
         {{"A1", "1,000.00"}, {"K1", "500.00"}, {"Y20", "1,000.00"}},
         {"18 180.00", "8 40.00", "20 200.00"},
         "420.00"},
        {"four rates billed",
         {{"A1", "1,000.00"}, {"Y20", "1,000.00"}, {"B01", "1,000.00"}, {"K1", "500.00"}},
         {"18 180.00", "8 40.00", "1 10.00", "20 200.00"},
         "430.00"},
        {"18 and 8 only", {{"A1", "1,000.00"}, {"K1", "500.00"}}, {"18 180.00", "8 40.00"}, "220.00"},
    };
    for (const bool textPage : {false, true})
        for (const bool running : {false, true}) {
            useLayout(textPage, running);
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.name) + (textPage ? ", text page" : ", page") + (running ? ", running" : ", fixed"));
                const Document doc = invoice(c.lines);
                ASSERT_EQ(doc.TevTut[0], c.total);
                const QStringList page = printed(doc, textPage);
                const VatBreakdown read = readVatBreakdown(page);
                EXPECT_EQ(read.lines, c.rates) << page.join(u'\n').toStdString();
                EXPECT_EQ(read.total, c.total);
                EXPECT_EQ(sayibicim(read.sum), read.total) << "the rate lines add up to the VAT total printed";
            }
        }
}

// Four rates billed where the row under the layout's third rate line holds the VAT total: the
// fourth has no room, and the print is declined before it begins, naming the layout; nothing
// reaches the printer or the page file.
TEST_F(PrintedVatTest, AFurtherRateWithNoRoomUnderTheLastRateLineDeclinesThePrintNamingTheLayout)
{
    const Document doc = invoice({{"A1", "1,000.00"}, {"K1", "500.00"}, {"B01", "1,000.00"}, {"Y20", "1,000.00"}});
    for (const bool textPage : {false, true}) {
        SCOPED_TRACE(textPage ? "text page" : "page");
        useLayout(textPage, false);
        writeLayoutRow(db(), layoutCodeFor(DocumentKind::SalesInvoice, textPage), {{"AKdvTSat", 43}});
        Document copy = doc;
        PrintResult r = PrintResult::success();
        QTemporaryDir folder;
        if (textPage) {
            r = dosfatura(db(), copy, folder.path(), QTime(9, 0));
            EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("rapor.prn"))));
        } else {
            r = faturayaz(db(), copy, recorder, QTime(9, 0));
            EXPECT_TRUE(recorder.documents().isEmpty());
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QStringLiteral("Belge Basılamadı.\nBelge 4 ayrı KDV oranıyla faturalandı; %1 3 KDV yeri "
                                            "veriyor ve son KDV yerinin (satır 42, sütun 75) altında diğer oranlara "
                                            "yer yok. Yazıcı dizaynında yerini değiştiriniz.")
                                 .arg(textPage ? QStringLiteral("Fatura Dizaynı (Dos)") : QStringLiteral("Fatura Dizaynı (Laser)")));
    }
}

// Rates 18, 8, 1 and 20 with VAT of 36.00, 12.00, 1.00 and 100.00 on a layout whose rate
// positions stand where a VAT of six characters begins (column 67, the amounts ending on 74):
// the fourth rate's row under the last rate line is free, yet the print was declined because
// its rate, at its place, touched its amount. It moves left as the rates above it do, a blank
// before the amount: "20 100.00" on that row, the four lines adding up to 149.00, and on the
// filled text layout's line 58. Where the row holds a text the moved rate would touch, the print
// is still declined, naming the place.
TEST_F(PrintedVatTest, AFourthRateBesideAWideVatPrintsOnItsFreeRowMovedLeftOfItsAmount)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const Document doc = invoice({{"A1", "200.00"}, {"K1", "150.00"}, {"B01", "100.00"}, {"Y20", "500.00"}});
    ASSERT_EQ(doc.TevTut[0], QStringLiteral("149.00"));
    for (const bool textPage : {false, true}) {
        SCOPED_TRACE(textPage ? "text page" : "page");
        useLayout(textPage, false);
        const QString code = layoutCodeFor(DocumentKind::SalesInvoice, textPage);
        writeLayoutRow(db(), code, {{"AKOr1Sut", 67}, {"AKOr2Sut", 67}, {"AKOr3Sut", 67}});
        const QStringList page = printed(doc, textPage);
        const VatBreakdown read = readVatBreakdown(page);
        EXPECT_EQ(read.lines, (QStringList{"18 36.00", "8 12.00", "1 1.00", "20 100.00"})) << page.join(u'\n').toStdString();
        EXPECT_EQ(read.total, QStringLiteral("149.00"));
        EXPECT_EQ(sayibicim(read.sum), read.total);
        if (textPage) {
            EXPECT_EQ(page.value(42).trimmed(), QStringLiteral("20 100.00")) << "line 43, under the third rate line";
        }

        // A label ending on column 65 of that row: the rate, moved to column 66, would touch it.
        writeLayoutRow(db(), code, {{"Ack2", "ÖDENECEK KDV"}, {"Ack2Sat", 43}, {"Ack2Sut", 54}});
        Document copy = doc;
        QTemporaryDir folder;
        const PrintResult r = textPage ? dosfatura(db(), copy, folder.path(), QTime(9, 0))
                                       : faturayaz(db(), copy, recorder, QTime(9, 0));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QStringLiteral("(satır 42, sütun 67) altında diğer oranlara yer yok"))) << r.message.toStdString();
        writeLayoutRow(db(), code, {{"Ack2Sat", 0}, {"Ack2Sut", 0}});
    }
    // The filled text layout: the rates at column 80 on lines 55 to 57, their VAT ending on 87,
    // line 58 free on the text page (it holds the VAT before withholding on the page printer).
    const QString dos = layoutCodeFor(DocumentKind::SalesInvoice, true);
    writeLayoutRow(db(), dos, filledLayoutValues(true));
    const QStringList page = printed(doc, true);
    EXPECT_EQ(page.value(57).trimmed(), QStringLiteral("20 100.00")) << page.join(u'\n').toStdString();
    EXPECT_EQ(page.value(57).indexOf(QStringLiteral("20 100.00")), 78) << "the rate on column 79, one left of 80";
    const VatBreakdown read = readVatBreakdown(page);
    EXPECT_EQ(read.lines, (QStringList{"18 36.00", "8 12.00", "1 1.00", "20 100.00"}));
    EXPECT_EQ(sayibicim(read.sum), QStringLiteral("149.00"));
    EXPECT_TRUE(page.value(59).contains(QStringLiteral("149.00"))) << "the VAT total on line 60";
}

// Rates 18, 8, 1 and 20 with VAT of 22,222.22, 9,965.43, 1,256.79 and 26,246.91 on the filled
// company's own text layouts (rates at column 80 on lines 55 to 57, their VAT ending on 87): the
// fourth VAT, nine characters, begins at column 79, left of the rate's column, and the rate was
// judged at its column before it moved, over its own amount, so the print was declined ("... son
// KDV yerinin (satır 57, sütun 80) altında diğer oranlara yer yok.") with line 58 blank. The rate
// moves left of its amount as the rates above it do: "20 26,246.91" on line 58, the four lines
// adding up to the VAT total 59,691.35 on line 60. The page printer's filled layout prints the VAT
// before withholding on that row: there the fourth rate is declined, naming the place, and prints
// once the row is free.
TEST_F(PrintedVatTest, AFourthRateBesideAWideVatWasDeclinedOnTheFilledCompanysOwnTextLayout)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QStringList rates = {"18 22,222.22", "8 9,965.43", "1 1,256.79", "20 26,246.91"};
    for (const DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::SalesWaybill}) {
        SCOPED_TRACE(int(kind));
        Document doc = invoice({{"A1", "123,456.78"}, {"K1", "124,567.88"}, {"B01", "125,679.00"}, {"Y20", "131,234.55"}});
        doc.kind = kind;
        ASSERT_EQ(QStringList({doc.KdvBox[5], doc.KdvBox[6], doc.KdvBox[7], doc.KdvBox[8]}),
                  (QStringList{"22,222.22", "9,965.43", "1,256.79", "26,246.91"}));
        ASSERT_EQ(doc.TevTut[0], QStringLiteral("59,691.35"));
        writeLayoutRow(db(), layoutCodeFor(kind, true), filledLayoutValues(true));
        const QStringList page = printed(doc, true);
        const VatBreakdown read = readVatBreakdown(page);
        EXPECT_EQ(read.lines, rates) << page.join(u'\n').toStdString();
        EXPECT_EQ(page.value(57).trimmed(), QStringLiteral("20 26,246.91")) << "line 58";
        EXPECT_EQ(page.value(57).indexOf(QStringLiteral("26,246.91")), 78) << "the VAT on columns 79 to 87";
        EXPECT_EQ(page.value(57).indexOf(QStringLiteral("20 ")), 75) << "the rate a blank before it";
        EXPECT_EQ(page.value(59).trimmed(), QStringLiteral("59,691.35")) << "the VAT total on line 60";
        EXPECT_EQ(sayibicim(read.sum), QStringLiteral("59,691.35")) << "the rate lines add up to the VAT total";
    }

    const Document doc = invoice({{"A1", "123,456.78"}, {"K1", "124,567.88"}, {"B01", "125,679.00"}, {"Y20", "131,234.55"}});
    const QString laser = layoutCodeFor(DocumentKind::SalesInvoice, false);
    writeLayoutRow(db(), laser, filledLayoutValues(false));
    Document copy = doc;
    const PrintResult r = faturayaz(db(), copy, recorder, QTime(9, 0));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("(satır 57, sütun 88) altında diğer oranlara yer yok"))) << r.message.toStdString();
    writeLayoutRow(db(), laser, {{"IlkKdvSat", 0}, {"IlkKdvSut", 0}, {"TevKdvSat", 0}, {"TevKdvSut", 0}});
    const VatBreakdown read = readVatBreakdown(printed(doc, false));
    EXPECT_EQ(read.lines, rates);
    EXPECT_EQ(sayibicim(read.sum), QStringLiteral("59,691.35"));
}
