// Receipts of the cash book on the recorder: the question, the copies, the paper of the
// settings, the texts and the amount in words, a printer that fails.
#include "cash/receipt.h"

#include "company/companies.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/database.h"
#include "data/recordset.h"
#include "parameters/companyparams.h"
#include "platform/printrecorder.h"
#include "common/suitecompany.h"

#include <gtest/gtest.h>

using namespace melvork;
using namespace melvork::cash;

namespace {

class Receipts : public test::SuiteCompanyTest
{
protected:
    static void SetUpTestSuite()
    {
        SuiteCompanyTest::SetUpTestSuite();
        ASSERT_TRUE(firmadosyaolustur(g().dataRoot).isEmpty());
        auto db = openFirmaDb(g().dataRoot);
        auto rs = db->openTable("kart");
        rs->addNew();
        rs->setValue("kod", "F01");
        rs->setValue("adi", QStringLiteral("Deneme Ticaret"));
        rs->setValue("unv", QStringLiteral("Deneme Ticaret Ltd. Şti."));
        rs->setValue("adr1", QStringLiteral("Atatürk Cad. No 1"));
        rs->setValue("ilc", QString());
        rs->setValue("il", QStringLiteral("ANKARA"));
        rs->setValue("tel", QStringLiteral("0312 111 11 11-12 13"));
        rs->setValue("fax", QStringLiteral("0312 222 22 22 - 123"));
        rs->update();
    }
    void SetUp() override
    {
        SuiteCompanyTest::SetUp();
        g().collectionReceiptCopies = 1;
        g().collectionReceiptPaper = QString();
        g().paymentReceiptCopies = 1;
        g().paymentReceiptPaper = QString();
    }
    static ReceiptContent content(const char *side)
    {
        return {QString::fromUtf8(side), "C1", "100007", QStringLiteral("Müşteri Bir"), "15.01.2015",
                "01/Merkez/Kasa Gir", "1,234.50"};
    }
    QStringList texts(int document = 0) const
    {
        QStringList out;
        for (const auto &page : recorder.documents().at(document).pages)
            for (const PrintedItem &i : page)
                if (i.kind == PrintedItem::Kind::Text)
                    out << i.text;
        return out;
    }
};

TEST_F(Receipts, CopiesFollowTheSettingsAfterYes)
{
    struct Case
    {
        int copies;
        int answer;
        int jobs;
    } cases[] = {{2, mbr::Yes, 2}, {3, mbr::Yes, 3}, {3, mbr::No, 0}};
    for (const Case &c : cases) {
        recorder.clear();
        msgs.clear();
        g().collectionReceiptCopies = quint8(c.copies);
        msgs.answer(c.answer);
        offerReceipts(*bookOf(1), content("Gelir"), msgs, recorder);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().style, 276);
        EXPECT_EQ(msgs.last().text, receiptQuestion("Gelir"));
        EXPECT_EQ(recorder.jobCount(), c.jobs) << c.copies;
    }
    msgs.clear();
    recorder.clear();
    msgs.answer(mbr::Yes);
    offerReceipts(*bookOf(2), content("Gelir"), msgs, recorder);
    EXPECT_EQ(msgs.count(), 0) << "the bank book asks nothing";
    EXPECT_EQ(recorder.jobCount(), 0);
}

// Receipt copies stored as 300 by an earlier version printed 44 copies, cut to a byte, and -1
// printed 255. A stored count is read within the range the parameters window keeps (0 to 9), as
// its nearest value: 300 prints 9 copies, -1 none and asks nothing.
TEST_F(Receipts, AStoredReceiptCountWasReadPastItsByte)
{
    ensureParameterRow(db(), ParameterWriter::ParametersWindow);
    const struct
    {
        const char *stored;
        int copies;
    } cases[] = {{"300", 9}, {"-1", 0}, {"3", 3}, {"9", 9}, {"", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        db().exec(QStringLiteral("UPDATE fatpar SET TahSGon = '%1', TedSGon = '%1'").arg(QString::fromLatin1(c.stored)));
        takeReceiptSettings(loadCompanyParameters(db(), ParameterWriter::CashAndBordros));
        EXPECT_EQ(g().collectionReceiptCopies, c.copies);
        EXPECT_EQ(g().paymentReceiptCopies, c.copies);
        for (const char *side : {"Gelir", "Gider"}) {
            recorder.clear();
            msgs.clear();
            msgs.answer(mbr::Yes);
            offerReceipts(*bookOf(1), content(side), msgs, recorder);
            EXPECT_EQ(recorder.jobCount(), c.copies) << side;
            EXPECT_EQ(msgs.count(), c.copies > 0 ? 1 : 0) << side;
        }
    }
}

// With the copies set to 0 the question was asked all the same, and Yes then printed nothing
// without a word. Copies 0 mean no receipt: nothing is asked and nothing printed, on either side.
TEST_F(Receipts, NoReceiptQuestionWhenTheCopiesAreZero)
{
    g().collectionReceiptCopies = 0;
    g().paymentReceiptCopies = 0;
    for (const char *side : {"Gelir", "Gider"}) {
        SCOPED_TRACE(side);
        msgs.clear();
        recorder.clear();
        msgs.answer(mbr::Yes);
        offerReceipts(*bookOf(1), content(side), msgs, recorder);
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_TRUE(recorder.documents().isEmpty());
    }
    g().paymentReceiptCopies = 1;
    msgs.clear();
    msgs.answer(mbr::Yes);
    offerReceipts(*bookOf(1), content("Gider"), msgs, recorder);
    EXPECT_EQ(msgs.count(), 1) << "one copy set: the question as before";
    EXPECT_EQ(recorder.jobCount(), 1);
}

// The company's header lines stood 175 twips apart in a font whose line is taller, so the accents
// of one line touched the line above. They now stand a full line apart, and the title still
// below them.
TEST_F(Receipts, TheHeaderLinesStandAFullLineApart)
{
    ASSERT_TRUE(makbuzbas(recorder, 1, content("Gelir")));
    const QVector<PrintedItem> items = recorder.textItems();
    ASSERT_GE(items.size(), 6);
    recorder.setFont(QStringLiteral("Courier New Tur"), 9);
    const double line = recorder.textHeight();
    for (int i = 1; i < 5; ++i)
        EXPECT_GE(items[i].y - items[i - 1].y, line) << i;
    EXPECT_EQ(items[5].text, QStringLiteral("TAHSİLAT MAKBUZU"));
    EXPECT_GE(items[5].y, items[4].y + line);
}

TEST_F(Receipts, CollectionAndPaymentTexts)
{
    ASSERT_TRUE(makbuzbas(recorder, 1, content("Gelir")));
    const QStringList collection = texts();
    EXPECT_EQ(collection.at(0), QStringLiteral("Deneme Ticaret"));
    EXPECT_EQ(collection.at(3), QStringLiteral("ANKARA")) << "an empty district leaves the province alone";
    EXPECT_EQ(collection.at(4), QStringLiteral("Tel: 0312 111 11 11-12 13 Faks: 0312 222 22 22 - 123"))
        << "the numbers whole, past the other lines' 50 characters";
    EXPECT_TRUE(collection.contains(QStringLiteral("TAHSİLAT MAKBUZU")));
    EXPECT_TRUE(collection.contains(QStringLiteral("Makbuz No:100007")));
    EXPECT_TRUE(collection.contains(QStringLiteral("Tarih    :15.01.2015")));
    EXPECT_TRUE(collection.contains(QStringLiteral("Tutar       :1,234.50")));
    EXPECT_TRUE(collection.contains(QStringLiteral("YALNIZ ") + yaziyla(QStringLiteral("1234.50"))));
    EXPECT_TRUE(collection.contains(QStringLiteral("YUKARIDA YAZILI TUTAR HESABINIZA ALACAK KAYDEDİLMİŞTİR")));
    EXPECT_FALSE(collection.contains(QStringLiteral("Teslim Alan")));
    const PrintedItem *title = recorder.findText(QStringLiteral("TAHSİLAT MAKBUZU"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->fontSize, 14);
    EXPECT_EQ(title->x, 4500);
    EXPECT_EQ(title->y, 1250);
    EXPECT_EQ(recorder.findText(QStringLiteral("Tutar       :1,234.50"))->fontSize, 10);

    recorder.clear();
    ASSERT_TRUE(makbuzbas(recorder, 2, content("Gider")));
    const QStringList payment = texts();
    EXPECT_TRUE(payment.contains(QStringLiteral("ÖDEME MAKBUZU")));
    EXPECT_TRUE(payment.contains(QStringLiteral("YUKARIDA YAZILI TUTAR HESABINIZA BORÇ KAYDEDİLMİŞTİR")));
    EXPECT_EQ(recorder.findText(QStringLiteral("İsim-İmza"))->y, 4700);
}

TEST_F(Receipts, PaperOfTheSettings)
{
    struct Case
    {
        const char *paper, *height, *width;
        PageSetup expected;
    } cases[] = {
        {"1", "", "", PageSetup{PaperSize::Letter}},
        {"3", "11", "8.5", PageSetup{PaperSize::A4}},
        {"2", "11", "8.5", PageSetup::custom(8.5, 11)},
        {"2", "", "5", PageSetup::custom(5, 14)},     // an empty height keeps Legal's
        {"2", "abc", "", PageSetup{PaperSize::Legal}}, // neither reads as a number
        {"", "11", "8.5", PageSetup{PaperSize::A4}},   // no paper type: the printer's own
    };
    for (const Case &c : cases) {
        g().collectionReceiptPaper = QString::fromLatin1(c.paper);
        g().collectionReceiptHeight = QString::fromLatin1(c.height);
        g().collectionReceiptWidth = QString::fromLatin1(c.width);
        recorder.clear();
        ASSERT_TRUE(makbuzbas(recorder, 1, content("Gelir")));
        EXPECT_EQ(recorder.documents().at(0).setup, c.expected) << c.paper << "/" << c.height << "/" << c.width;
    }
}

// The header printed "Faks: 0212 555 12 34" for the stored "0212 555 12 34 98765", a shortened
// number that looks complete, cutting its line to 50 characters. A telephone or fax number of
// the full field now prints whole, the line has the room; on paper too narrow for the line the
// fax, then the telephone, is left out whole.
TEST_F(Receipts, AFaxOfTheFullFieldPrintsWholeOrNotAtAllNeverShortened)
{
    const auto setNumbers = [](const QString &tel, const QString &fax) {
        auto db = openFirmaDb(g().dataRoot);
        auto rs = db->openTable("kart");
        rs->moveFirst();
        rs->edit();
        rs->setValue("tel", tel);
        rs->setValue("fax", fax);
        rs->update();
    };
    const QString tel = QStringLiteral("0212 555 12 34 / 567"), fax = QStringLiteral("0212 555 12 34 98765");
    ASSERT_EQ(tel.size(), 20);
    ASSERT_EQ(fax.size(), 20);
    setNumbers(tel, fax);
    // The narrowest sheet: its printable area a little short of the telephone's line (and
    // still as wide as the title).
    recorder.setFont(QStringLiteral("Courier New Tur"), 9);
    const QString shortOfTheTelephone =
        decimalText((recorder.textWidth(QStringLiteral("Tel: ") + tel) - 4) / 1440 + 2 * kCommonMarginInches);
    const struct
    {
        QString paper, width;
        QString line;
    } cases[] = {
        {QString(), QString(), QStringLiteral("Tel: ") + tel + QStringLiteral(" Faks: ") + fax},
        {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("Tel: ") + tel},
        {QStringLiteral("2"), shortOfTheTelephone, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width.toStdString());
        g().collectionReceiptPaper = c.paper;
        g().collectionReceiptHeight = QStringLiteral("11");
        g().collectionReceiptWidth = c.width;
        recorder.clear();
        ASSERT_TRUE(makbuzbas(recorder, 1, content("Gelir")));
        QString numbers;
        for (const QString &t : texts())
            if (t.startsWith(QStringLiteral("Tel:")))
                numbers = t;
        EXPECT_EQ(numbers, c.line);
        for (const QString &t : texts())
            EXPECT_FALSE(t.contains(QStringLiteral("Faks")) && !t.endsWith(fax)) << t.toStdString();
        const PrintedItem *line = recorder.findText(c.line);
        if (!c.line.isEmpty() && line) {
            EXPECT_LE(line->x + line->width, commonPrintableSize(recorder.documents().at(0).setup).width());
        }
    }
    setNumbers(QStringLiteral("0312 111 11 11-12 13"), QStringLiteral("0312 222 22 22 - 123"));
}

// On a sheet of 4 x 6 inches the receipt kept the A4 indent: its texts began 68 points into a
// sheet of 288, so that the name and the description lost words the sheet still had room for,
// and the amount in words was broken inside its words ("...MİLYOND" / "OKUZYÜZ..."). On a sheet
// narrower than A4 the texts begin at the sheet's own margin (the places beside them moved
// left as much), a name's first line keeps every word the receipt's rules have room for, broken
// at a blank, and the amount in words breaks between two number words. A4 keeps its places.
TEST_F(Receipts, ANarrowReceiptBeginsAtItsSheetsMarginAndBreaksTheAmountInWordsBetweenWords)
{
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET AŞ");
    const QString description = QStringLiteral("Şubat Ayı Fatura Tahsilatı 02");
    ReceiptContent c = content("Gelir");
    c.name = name;
    c.description = description;
    c.amount = QStringLiteral("987,654,321.99");
    const struct
    {
        const char *paper, *height, *width;
        double left, numberX; // where the left column and the receipt number begin
        double titleX;        // -1: centred over the rules
        bool cut;             // the name and the amount in words longer than the line
    } sheets[] = {
        {"3", "", "", 1000, 8500, 4500, false},
        {"2", "11", "7.5", 0, 7500, 3500, false},
        {"2", "6", "4", 0, 0, -1, true}, // the number goes under the code
    };
    for (const auto &sheet : sheets) {
        SCOPED_TRACE(sheet.width);
        g().collectionReceiptPaper = QString::fromLatin1(sheet.paper);
        g().collectionReceiptHeight = QString::fromLatin1(sheet.height);
        g().collectionReceiptWidth = QString::fromLatin1(sheet.width);
        recorder.clear();
        ASSERT_TRUE(makbuzbas(recorder, 1, c));
        const double area = commonPrintableSize(recorder.documents().at(0).setup).width();
        const PrintedItem *code = recorder.findText(QStringLiteral("Müşteri Kodu: C1"));
        const PrintedItem *number = recorder.findText(QStringLiteral("Makbuz No:100007"));
        const PrintedItem *title = recorder.findText(QStringLiteral("TAHSİLAT MAKBUZU"));
        ASSERT_TRUE(code && number && title);
        // Where the rules end: the receipt's frame.
        double rulesEnd = 0;
        for (const PrintedItem &i : recorder.textItems())
            if (i.text.startsWith(QStringLiteral("---")))
                rulesEnd = i.x + i.width;
        EXPECT_EQ(code->x, sheet.left);
        EXPECT_EQ(number->x, sheet.numberX);
        EXPECT_DOUBLE_EQ(title->x, sheet.titleX >= 0 ? sheet.titleX : (rulesEnd + sheet.left - title->width) / 2);

        QStringList words; // the amount in words: the lines between the second rule and the sentence
        QString nameLine, descriptionLine;
        int rules = 0;
        for (const PrintedItem &i : recorder.textItems()) {
            EXPECT_LE(i.x + i.width, area) << i.text.toStdString();
            if (i.text.startsWith(QStringLiteral("---")))
                ++rules;
            else if (i.text.startsWith(QStringLiteral("YUKARIDA")))
                rules = 3;
            else if (rules == 2)
                words << i.text;
            if (i.text.startsWith(QStringLiteral("Müşteri Adı : ")))
                nameLine = i.text;
            if (i.text.startsWith(QStringLiteral("Açıklama    :")))
                descriptionLine = i.text;
        }
        // The name and the description: every word the rules have room for on the first line,
        // broken at a blank.
        recorder.setFont(QStringLiteral("Courier New Tur"), 10);
        for (const auto &[printed, whole] : {std::pair{nameLine, QStringLiteral("Müşteri Adı : ") + name},
                                             std::pair{descriptionLine, QStringLiteral("Açıklama    :") + description}}) {
            ASSERT_TRUE(whole.startsWith(printed)) << printed.toStdString();
            if (printed.size() < whole.size()) {
                EXPECT_EQ(whole.at(printed.size()), u' ') << printed.toStdString();
                const qsizetype nextEnd = whole.indexOf(u' ', printed.size() + 1);
                EXPECT_GT(sheet.left + recorder.textWidth(whole.left(nextEnd < 0 ? whole.size() : nextEnd)), rulesEnd)
                    << "a word left out that had room: " << printed.toStdString();
            }
        }
        // The words lines make the amount in words, each line ending between two number words.
        const QStringList amountWords = QStringList{QStringLiteral("YALNIZ ")} + yaziylaWords(QStringLiteral("987654321.99"));
        QList<qsizetype> between{0};
        for (const QString &w : amountWords)
            between << between.last() + w.size();
        const QString all = amountWords.join(QString());
        qsizetype at = 0;
        for (const QString &line : words) {
            while (at < all.size() && all.at(at) == u' ')
                ++at;
            ASSERT_TRUE(QStringView(all).sliced(at).startsWith(line)) << line.toStdString();
            at += line.size();
            const bool beforeABlank = at < all.size() && all.at(at) == u' ';
            EXPECT_TRUE(between.contains(at) || (beforeABlank && between.contains(at + 1)))
                << "broken inside a word: " << line.toStdString();
        }
        EXPECT_EQ(QStringView(all).sliced(at).trimmed(), QString());
        EXPECT_EQ(words.size() > 1, sheet.cut);
        EXPECT_EQ(nameLine.size() < QString(QStringLiteral("Müşteri Adı : ") + name).size(), sheet.cut);
    }
}

TEST_F(Receipts, PrinterFailureIsReportedOnce)
{
    g().collectionReceiptCopies = 2;
    recorder.failNextBegin();
    msgs.answer(mbr::Yes);
    offerReceipts(*bookOf(1), content("Gelir"), msgs, recorder);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("Makbuz yazdırılamadı; kayıt yapıldı.")));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Yazıcı hazır değil.")));
    EXPECT_EQ(recorder.jobCount(), 0);
}

} // namespace
