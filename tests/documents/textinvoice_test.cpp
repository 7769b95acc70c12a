// The text page of a sales invoice and a sales waybill: the bytes of rapor.prn against golden
// files, and the placement rules of the header, the item lines and the footer.
#include "documents/textinvoice.h"
#include "documents/printdocument.h"
#include "platform/messages.h"
#include "platform/textpage.h"
#include "printfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace melvork;
using namespace melvork::test;

namespace {

QString goldenPath(const QString &name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("golden/") + name);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text printer in the parameter folder that keeps a copy of the page it was given.
void installCopyingPrinter(const QString &folder)
{
    const QString script = QDir(folder).filePath(QStringLiteral("xprn"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ncp \"$1\" \"$1.printed\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Line n of the page as it stands (1-based columns in the tests below).
QString cols(const TextPage &page, int line, int from, int to)
{
    return page.line(line).mid(from - 1, to - from + 1);
}

class TextInvoiceTest : public PrintCompany
{
protected:
    // The sales invoice of the golden page.
    static Document invoice()
    {
        Document doc = document(DocumentKind::SalesInvoice, 6);
        doc.Text1[docbox::Number] = QStringLiteral("000123");
        doc.Text1[docbox::Date] = QStringLiteral("14.12.2026");
        doc.Text1[docbox::Customer] = QStringLiteral("C001");
        doc.Text1[docbox::Term] = QStringLiteral("30");
        setLine(doc, 0, QStringLiteral("A1"), QStringLiteral("Vida 4x40 çelik galvanizli uzun"), QStringLiteral("10"),
                QStringLiteral("100.00"), QStringLiteral("1,000.00"));
        setLine(doc, 1, QStringLiteral("K1"), QStringLiteral("Çivi"), QStringLiteral("2.5"),
                QStringLiteral("200.00"), QStringLiteral("500.00"), QStringLiteral("10"));
        setLine(doc, 2, QStringLiteral("M1"), QStringLiteral("Şerit"), QStringLiteral("3"), QStringLiteral("15.00"),
                QStringLiteral("45.00"));
        doc.Text1[docbox::LinesTotal] = QStringLiteral("1,545.00");
        doc.Text1[docbox::LineDiscounts] = QStringLiteral("50.00");
        doc.Text1[docbox::NetLinesTotal] = QStringLiteral("1,495.00");
        doc.Text1[docbox::FooterDiscounts] = QStringLiteral("0.00");
        doc.Text1[docbox::SubTotal] = QStringLiteral("1,495.00");
        doc.KdvBox = {QStringLiteral("18"), QStringLiteral("8"), QStringLiteral("1"), QString(), QString(),
                      QStringLiteral("177.10"), QStringLiteral("36.00"), QStringLiteral("0.00")};
        doc.Text1[docbox::DeclaredVat] = QStringLiteral("213.10");
        doc.Text1[docbox::GrandTotal] = QStringLiteral("1,708.10");
        doc.Text1[docbox::CardBalance] = QStringLiteral("2,500.00");
        doc.Text7 = QStringLiteral("Teşekkür ederiz");
        return doc;
    }

    // The sales waybill of the golden page: the miscellaneous customer typed in small letters.
    static Document waybill()
    {
        Document doc = document(DocumentKind::SalesWaybill, 6);
        doc.Text1[docbox::Number] = QStringLiteral("000045");
        doc.Text1[docbox::Date] = QStringLiteral("15.12.2026");
        doc.Text1[docbox::Customer] = QStringLiteral("muhtelif");
        doc.Text4 = {QStringLiteral("ömer şahin"), QStringLiteral("şahin inşaat"), QStringLiteral(" çarşı mah. 1 "),
                     QString(), QStringLiteral("üsküdar"), QStringLiteral("istanbul"), QStringLiteral("34660"),
                     QStringLiteral("üsküdar"), QStringLiteral("9876543210")};
        setLine(doc, 0, QStringLiteral("Z0"), QStringLiteral("Kitap"), QStringLiteral("12"), QString(), QString());
        setLine(doc, 1, QStringLiteral("M2"), QStringLiteral("Halı"), QStringLiteral("4.5"), QString(), QString());
        setLine(doc, 3, QStringLiteral("XX9"), QStringLiteral("Özel Parça"), QStringLiteral("1"), QString(), QString());
        return doc;
    }

    static void writeGoldenLayouts()
    {
        setLayout(QStringLiteral("FD"),
                  {{"FName", "Dar"}, {"FBuy", 40}, {"HAdiUz", 20},
                   {"MKodSat", 2}, {"MKodSut", 10}, {"MAdiSat", 3}, {"MAdiSut", 10}, {"MUnvSat", 4}, {"MUnvSut", 10},
                   {"MAdr1Sat", 5}, {"MAdr1Sut", 10}, {"MAdr2Sat", 6}, {"MAdr2Sut", 10}, {"MIlceSat", 7},
                   {"MIlceSut", 10}, {"MIlSat", 7}, {"MIlSut", 40}, {"MPKodSat", 7}, {"MPKodSut", 60},
                   {"VDaSat", 8}, {"VDaSut", 10}, {"VNoSat", 8}, {"VNoSut", 40}, {"TarSat", 2}, {"TarSut", 100},
                   {"SevkSat", 3}, {"SevkSut", 100}, {"SaatSat", 6}, {"SaatSut", 100},
                   {"HSat", 10}, {"HKodSut", 2}, {"HAdiSut", 12}, {"HMikSut", 50}, {"HMikSut1", 60},
                   {"HMikSut2", 70}, {"HFiySut", 90}, {"HIskYSut", 92}, {"HTutSut", 110},
                   {"ATop1Sat", 0}, {"ATop1Sut", 110}, {"ASIskSat", 0}, {"ASIskSut", 110}, {"ATop2Sat", 0},
                   {"ATop2Sut", 110}, {"AKdv1Sat", 0}, {"AKdv1Sut", 110}, {"AKdv2Sat", 0}, {"AKdv2Sut", 110},
                   {"AKdvTSat", 0}, {"AKdvTSut", 110}, {"AGTopSat", 0}, {"AGTopSut", 110},
                   {"AKOr1Sat", 35}, {"AKOr1Sut", 2}, {"BakSat", 1}, {"BakSut", 100}, {"YaziSat", 34},
                   {"YaziSut", 2}, {"Ack1", "TEŞEKKÜRLER"}, {"Ack1Sat", 38}, {"Ack1Sut", 2}, {"Ack6Sat", 36},
                   {"Ack6Sut", 2}, {"Ack7", "Önceki Bakiye:"}, {"Ack7Sat", 37}, {"Ack7Sut", 2},
                   {"Ack8", "Yeni Bakiye:"}, {"Ack8Sat", 37}, {"Ack8Sut", 40}, {"VadeSat", 2}, {"VadeSut", 125}});
        setLayout(QStringLiteral("ID"),
                  {{"FName", "Standart Font"}, {"FBuy", 30}, {"HAdiUz", 35},
                   {"MKodSat", 2}, {"MKodSut", 5}, {"MAdiSat", 3}, {"MAdiSut", 5}, {"MUnvSat", 4}, {"MUnvSut", 5},
                   {"MAdr1Sat", 5}, {"MAdr1Sut", 5}, {"MIlceSat", 6}, {"MIlceSut", 5}, {"MIlSat", 6},
                   {"MIlSut", 30}, {"MPKodSat", 6}, {"MPKodSut", 50}, {"VDaSat", 7}, {"VDaSut", 5},
                   {"VNoSat", 7}, {"VNoSut", 30}, {"TarSat", 2}, {"TarSut", 80}, {"SevkSat", 3}, {"SevkSut", 80},
                   {"SaatSat", 4}, {"SaatSut", 80}, {"HSat", 12}, {"HKodSut", 2}, {"HAdiSut", 12}, {"HMikSut", 60},
                   {"Ack9", "İrsaliye yerine geçer, fatura sonra kesilecektir."}, {"Ack9Sat", 28}, {"Ack9Sut", 5}});
    }
};

} // namespace

// The page goes to rapor.prn byte for byte and the text printer is started on it.
TEST_F(TextInvoiceTest, GoldenPagesOfAnInvoiceAndAWaybill)
{
    writeGoldenLayouts();
    const struct
    {
        Document doc;
        const char *golden;
    } cases[] = {{invoice(), "fatura_dar.prn"}, {waybill(), "irsaliye_standart.prn"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        QTemporaryDir folder;
        installCopyingPrinter(folder.path());
        Document doc = c.doc;
        ASSERT_TRUE(dosfatura(db(), doc, folder.path(), QTime(14, 35, 20)));
        const QString page = QDir(folder.path()).filePath(QStringLiteral("rapor.prn"));
        const QByteArray written = readFile(page);
        EXPECT_EQ(readFile(page + QStringLiteral(".printed")), written); // printed by the time it answered
        const QByteArray golden = readFile(goldenPath(QString::fromLatin1(c.golden)));
        if (golden != written) {
            QFile out(QDir::temp().filePath(QString::fromLatin1(c.golden)));
            if (out.open(QIODevice::WriteOnly))
                out.write(written);
            ADD_FAILURE() << "the page differs from its golden file; written to " << out.fileName().toStdString();
        }
    }
}

// A header value at its place, nothing off the page; positions rounded, a half to the even
// neighbour. A code that would pass column 136 prints whole, ending there, even one placed
// past the last column (a layout stored before the designer refused such places).
TEST_F(TextInvoiceTest, HeaderPlacementAndRounding)
{
    Document doc = document();
    doc.Text1[docbox::Customer] = QStringLiteral("ABCDEFGHIJ");
    const struct
    {
        double line, column;
        int expectLine, expectColumn; // 0: nothing placed
        const char *expect;
    } cases[] = {
        {5, 130, 5, 127, "ABCDEFGHIJ"}, {5, 137, 5, 127, "ABCDEFGHIJ"}, {5, -1, 0, 0, ""},   {0.4, 10, 0, 0, ""},
        {67, 10, 0, 0, ""},          {40.5, 10, 40, 10, "ABCDEFGHIJ"},      {41.5, 10, 42, 10, "ABCDEFGHIJ"},
        {5, 10.5, 5, 10, "ABCDEFGHIJ"}, {5, 11.5, 5, 12, "ABCDEFGHIJ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << ", " << c.column);
        TextPage page;
        dosbaslik(page, layout({{"MKodSat", c.line}, {"MKodSut", c.column}}), {}, doc, QTime(9, 5));
        int written = 0;
        for (int l = 1; l <= TextPage::kLines; ++l)
            if (!page.line(l).trimmed().isEmpty())
                ++written;
        if (c.expectLine == 0) {
            EXPECT_EQ(written, 0);
            continue;
        }
        EXPECT_EQ(written, 1);
        const QString expect = QString::fromLatin1(c.expect);
        EXPECT_EQ(cols(page, c.expectLine, c.expectColumn, c.expectColumn + int(expect.size()) - 1), expect);
    }
    EXPECT_EQ(textPosition(40.5), 40);
    EXPECT_EQ(textPosition(41.5), 42);
    EXPECT_EQ(textPosition(-0.5), 0);
}

// An invoice that took over ten waybills printed five of their numbers on the text page where
// the next item left room for five, with no sign that more exist. A list cut for room now ends
// with "..." after its last whole entry, a blank before the next item.
TEST_F(TextInvoiceTest, TenTakenOverWaybillsCutForRoomEndWithASignThatMoreFollow)
{
    const Document doc = tenWaybillsTakenOver();
    TextPage page;
    dosbaslik(page,
              layout({{"IrsSat", 5}, {"IrsSut", 1}, {"IrsTSat", 6}, {"IrsTSut", 1}, {"TarSat", 5}, {"TarSut", 55},
                      {"SevkSat", 6}, {"SevkSut", 50}}),
              {}, doc, QTime(9, 5));
    // 53 columns before the date: five numbers and the sign; 48 before the other: four dates.
    EXPECT_EQ(page.line(5).trimmed(),
              QStringLiteral("100000000-100000001-100000002-100000003-100000004-... 31.12.2026"));
    EXPECT_EQ(page.line(6).trimmed(), QStringLiteral("10.12.2026-11.12.2026-12.12.2026-13.12.2026-...  31.12.2026"));
}

// A header field prints only with both its line and its column; a card that is missing leaves
// the nine details empty; the dates print twice; the time is hours and minutes.
TEST_F(TextInvoiceTest, HeaderSourcesAndZeroPositions)
{
    Document doc = document();
    doc.Text1[docbox::Customer] = QStringLiteral(" c001 ");
    doc.Text1[docbox::Date] = QStringLiteral("14.12.2026");
    const LayoutRow row = layout({{"MKodSat", 1}, {"MKodSut", 1}, {"MAdiSat", 2}, {"MAdiSut", 1}, {"MUnvSat", 3},
                                  {"MUnvSut", 0}, {"MAdr2Sat", 4}, {"MAdr2Sut", 1}, {"TarSat", 5}, {"TarSut", 1},
                                  {"SevkSat", 5}, {"SevkSut", 20}, {"SaatSat", 6}, {"SaatSut", 1}});
    TextPage page;
    dosbaslik(page, row, customerDetails(db(), doc), doc, QTime(9, 5, 59));
    EXPECT_EQ(page.line(1).trimmed(), QStringLiteral("c001")); // as typed, trimmed
    EXPECT_EQ(page.line(2).trimmed(), QStringLiteral("Ayşe Çiçek")); // the card found by the code in capitals
    EXPECT_EQ(page.line(3).trimmed(), QString()); // column 0
    EXPECT_EQ(page.line(4).trimmed(), QString()); // a field never written
    EXPECT_EQ(cols(page, 5, 1, 10), QStringLiteral("14.12.2026"));
    EXPECT_EQ(cols(page, 5, 20, 29), QStringLiteral("14.12.2026"));
    EXPECT_EQ(page.line(6).trimmed(), QStringLiteral("09:05"));

    doc.Text1[docbox::Customer] = QStringLiteral("YOK");
    TextPage missing;
    dosbaslik(missing, row, customerDetails(db(), doc), doc, QTime(9, 5));
    EXPECT_EQ(missing.line(1).trimmed(), QStringLiteral("YOK"));
    EXPECT_EQ(missing.line(2).trimmed(), QString());
}

// The miscellaneous customer is recognised as the entry recognises it; its boxes print in
// capitals; a customer card with that code is not read.
TEST_F(TextInvoiceTest, MiscellaneousCustomerAsEntryRecognisesIt)
{
    const struct
    {
        const char *code;
        bool misc;
    } cases[] = {{"MUHTELİF", true}, {"muhtelif", true}, {" Muhtelif ", true}, {"MUHTELIF", false},
                 {"MUHTELİFX", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(isMiscCustomer(QString::fromUtf8(c.code)), c.misc) << c.code;

    Document doc = document();
    doc.Text1[docbox::Customer] = QStringLiteral("muhtelif");
    doc.Text4[0] = QStringLiteral(" ışık ");
    doc.Text4[6] = QStringLiteral("34000");
    doc.Text4[8] = QStringLiteral("vn1");
    const CustomerDetails d = customerDetails(db(), doc);
    EXPECT_EQ(d.name, QStringLiteral("IŞIK"));
    EXPECT_EQ(d.postCode, QStringLiteral("34000"));
    EXPECT_EQ(d.taxNumber, QStringLiteral("VN1"));
    EXPECT_EQ(d.title, QString());
}

// Item lines: every filled row prints, in order, whatever lies between; the name is cut to its
// width, ending with a whole word; the quantity and unit end on the column the unit chooses; the price is right-aligned
// where the shown price begins; the discount "0" prints nothing.
TEST_F(TextInvoiceTest, ItemLines)
{
    Document doc = document();
    setLine(doc, 0, QStringLiteral("Z0"), QStringLiteral("Kitap ve defter"), QStringLiteral("12"),
            QStringLiteral("1,180.00"), QStringLiteral("1,180.00"));
    setLine(doc, 2, QStringLiteral("K1"), QStringLiteral("Çivi"), QStringLiteral("2.5"), QStringLiteral("10.00"),
            QStringLiteral("25.00"), QStringLiteral("10"));
    const LayoutRow row = layout({{"HSat", 20}, {"HKodSut", 1}, {"HAdiSut", 5}, {"HAdiUz", 10}, {"HMikSut", 40},
                                  {"HMikSut1", 45}, {"HMikSut2", 50}, {"HFiySut", 60}, {"HIskYSut", 62},
                                  {"HTutSut", 80}});
    TextPage page;
    EXPECT_EQ(dosSatirlar(page, row, printLines(db(), doc)), 2);
    EXPECT_EQ(page.line(21).trimmed().left(2), QStringLiteral("Z0"));
    // Its 10 characters end inside "defter", which prints whole.
    EXPECT_EQ(cols(page, 21, 5, 19), QStringLiteral("Kitap ve defter"));
    EXPECT_EQ(cols(page, 21, 20, 20), QStringLiteral(" "));
    EXPECT_EQ(cols(page, 21, 36, 41), QStringLiteral("12 AD ")); // "12" "AD" at 40 fills 36 to 40
    EXPECT_EQ(cols(page, 21, 52, 60), QStringLiteral("1,180.00 ")); // "Hariç": as shown, ends on 59
    EXPECT_EQ(cols(page, 21, 72, 80), QStringLiteral("1,180.00 "));
    EXPECT_EQ(cols(page, 21, 62, 62), QStringLiteral(" ")); // discount "0"
    EXPECT_EQ(page.line(22).left(2), QStringLiteral("K1")); // grid row 3 is item 2
    EXPECT_EQ(cols(page, 22, 45, 50), QStringLiteral("2.5 KG")); // "KG" goes to HMikSut2
    EXPECT_EQ(cols(page, 22, 62, 63), QStringLiteral("10"));
    EXPECT_EQ(page.line(23).trimmed(), QString());

    // "Dahil": the price without the line's VAT, from where the shown price begins.
    doc.KdvSor = QStringLiteral("Dahil");
    setLine(doc, 0, QStringLiteral("A1"), QStringLiteral("Vida"), QStringLiteral("1"), QStringLiteral("100.00"),
            QStringLiteral("100.00"));
    TextPage dahil;
    dosSatirlar(dahil, row, printLines(db(), doc));
    EXPECT_EQ(cols(dahil, 21, 54, 60), QStringLiteral("84.746 ")); // 60 - 6
    EXPECT_EQ(cols(dahil, 22, 55, 60), QStringLiteral("9.259 ")); // 10.00 at 8 %
}

// Units choose the quantity column only when the second column is set; the comparison is exact.
TEST_F(TextInvoiceTest, QuantityColumnByUnit)
{
    const LayoutRow one = layout({{"HMikSut", 40}, {"HMikSut1", 0}, {"HMikSut2", 50}});
    const LayoutRow three = layout({{"HMikSut", 40}, {"HMikSut1", 45}, {"HMikSut2", 50}});
    const struct
    {
        const char *unit;
        double single, split;
    } cases[] = {{"MT", 40, 45}, {"M2", 40, 45}, {"KG", 40, 50}, {"kg", 40, 40}, {"AD", 40, 40}, {"", 40, 40}};
    for (const auto &c : cases) {
        EXPECT_EQ(quantityColumn(one, QString::fromLatin1(c.unit)), c.single) << c.unit;
        EXPECT_EQ(quantityColumn(three, QString::fromLatin1(c.unit)), c.split) << c.unit;
    }
}

// A line whose stock has no card prints its quantity without a unit and its price as shown,
// not through another line's rate.
TEST_F(TextInvoiceTest, LineWithoutStockCard)
{
    Document doc = document();
    doc.KdvSor = QStringLiteral("Dahil");
    setLine(doc, 0, QStringLiteral("K1"), QStringLiteral("Çivi"), QStringLiteral("1"), QStringLiteral("108.00"),
            QStringLiteral("108.00"));
    setLine(doc, 1, QStringLiteral("YOK1"), QStringLiteral("Kartsız"), QStringLiteral("3"), QStringLiteral("50.00"),
            QStringLiteral("150.00"));
    const LayoutRow row = layout({{"HSat", 1}, {"HKodSut", 1}, {"HMikSut", 40}, {"HFiySut", 60}, {"HTutSut", 80}});
    TextPage page;
    dosSatirlar(page, row, printLines(db(), doc));
    EXPECT_EQ(cols(page, 2, 54, 59), QStringLiteral("100.00"));
    EXPECT_EQ(cols(page, 3, 37, 40), QStringLiteral("  3 ")); // ends on 39, no unit
    EXPECT_EQ(cols(page, 3, 54, 60), QStringLiteral(" 50.00 "));
    EXPECT_EQ(cols(page, 3, 74, 79), QStringLiteral("150.00"));
}

// Every total floating at column 80 under five item lines below HSat 20.
TEST_F(TextInvoiceTest, FloatingTotals)
{
    Document doc = document();
    doc.Text1[docbox::LinesTotal] = QStringLiteral("1,000.00");
    doc.Text1[docbox::LineDiscounts] = QStringLiteral("0.00");
    doc.Text1[docbox::NetLinesTotal] = QStringLiteral("1,000.00");
    doc.Text1[docbox::FooterDiscounts] = QString(); // empty: the label still takes its line
    doc.Text1[docbox::SubTotal] = QStringLiteral("1,000.00");
    // Three rates billed, each with its line of the floating block.
    doc.KdvBox = {QStringLiteral("18"), QStringLiteral("8"), QStringLiteral("100"), QString(), QString(),
                  QStringLiteral("180.00"), QStringLiteral("0.08"), QStringLiteral("0.01")};
    doc.Text1[docbox::DeclaredVat] = QStringLiteral("180.00");
    doc.Text1[docbox::GrandTotal] = QStringLiteral("1,180.00");
    doc.TevTut = {QStringLiteral("180.00"), QStringLiteral("36.00")};
    LayoutRow row = layout({{"HSat", 20}});
    for (const char *item : {"ATop1", "ASIsk", "ATop2", "AAIsk", "ATop3", "AKdv1", "AKdv2", "AKdv3", "IlkKdv",
                             "TevKdv", "AKdvT", "AGTop"}) {
        row.set(QString::fromLatin1(item) + QStringLiteral("Sat"), 0);
        row.set(QString::fromLatin1(item) + QStringLiteral("Sut"), 80);
    }
    TextPage page;
    dostoplam(page, row, doc, 5);
    EXPECT_EQ(cols(page, 26, 67, 80), QStringLiteral(" ------------ "));
    EXPECT_EQ(cols(page, 27, 48, 80), QStringLiteral("Ara Toplam......:       1,000.00 "));
    EXPECT_EQ(cols(page, 28, 48, 64), QStringLiteral("Satir Iskontosu.:"));
    EXPECT_EQ(cols(page, 30, 48, 80), QStringLiteral("Alt Iskonto.....:                "));
    EXPECT_EQ(cols(page, 32, 48, 80), QStringLiteral("%18 Kdv Toplam..:         180.00 "));
    EXPECT_EQ(cols(page, 33, 48, 51), QStringLiteral("%8  "));
    EXPECT_EQ(cols(page, 34, 47, 51), QStringLiteral("%100 ")); // whole, a blank before the label
    EXPECT_EQ(cols(page, 35, 48, 80), QStringLiteral("Kdv Toplam......:         180.00 "));
    EXPECT_EQ(cols(page, 36, 48, 80), QStringLiteral("Genel Toplam....:       1,180.00 "));
    EXPECT_EQ(page.line(37).trimmed(), QString()); // the withholding lines are the page printer's

    // Fixed totals stand alone and leave the floating ones where they were; a line with the
    // column 0 prints nothing.
    row.set(QStringLiteral("ATop1Sat"), 50);
    row.set(QStringLiteral("ASIskSut"), 0);
    TextPage mixed;
    dostoplam(mixed, row, doc, 5);
    EXPECT_EQ(cols(mixed, 50, 72, 80), QStringLiteral("1,000.00 "));
    EXPECT_EQ(cols(mixed, 26, 48, 64), QStringLiteral("Ara Toplam......:")); // item 3 takes the first line
    EXPECT_EQ(cols(mixed, 33, 48, 64), QStringLiteral("Genel Toplam....:"));
}

// An amount wider than the room to its left prints whole from column 1; a balance wider than
// its ten characters prints whole, a blank after its label; notes need both their line and
// their column.
TEST_F(TextInvoiceTest, AmountsPrintWhole)
{
    Document doc = document();
    doc.Text1[docbox::GrandTotal] = QStringLiteral("1,234,567.89");
    doc.Text1[docbox::CardBalance] = QStringLiteral("1,234,567.89");
    const LayoutRow row = layout({{"HSat", 5}, {"AGTopSat", 10}, {"AGTopSut", 8}, {"Ack7", " Önceki: "},
                                  {"Ack7Sat", 12}, {"Ack7Sut", 3}, {"Ack8", "Sonra:"}, {"Ack8Sat", 13},
                                  {"Ack8Sut", 3}, {"Ack9", "yok"}, {"Ack9Sat", 14}, {"Ack9Sut", 0}});
    TextPage page;
    dostoplam(page, row, doc, 0);
    EXPECT_EQ(cols(page, 10, 1, 13), QStringLiteral("1,234,567.89 "));
    EXPECT_EQ(cols(page, 12, 1, 23), QStringLiteral("  Önceki: 1,234,567.89 "));
    EXPECT_EQ(cols(page, 13, 3, 21), QStringLiteral("Sonra: 2,469,135.78"));
    EXPECT_EQ(page.line(14).trimmed(), QString());

    // A balance that fits stands right-aligned in ten characters; an empty one is ten blanks.
    doc.Text1[docbox::CardBalance] = QStringLiteral("1,250.00");
    doc.Text1[docbox::GrandTotal] = QString();
    TextPage fits;
    dostoplam(fits, row, doc, 0);
    EXPECT_EQ(cols(fits, 12, 3, 19), QStringLiteral("Önceki:  1,250.00"));
    EXPECT_EQ(cols(fits, 13, 3, 18), QStringLiteral("Sonra:  1,250.00"));
    doc.Text1[docbox::CardBalance] = QString();
    EXPECT_EQ(balanceBefore(doc), QString());
    EXPECT_EQ(balanceAfter(doc), QStringLiteral("0.00"));
}

// An invoice total of ten digits printed an empty words line on the text page: its words are
// the milliards, up to the largest amount a box takes.
TEST_F(TextInvoiceTest, AnInvoiceTotalOfTenDigitsPrintedNoWords)
{
    const LayoutRow row = layout({{"HSat", 5}, {"YaziSat", 34}, {"YaziSut", 2}});
    for (const char *total : {"1,000,000,000.00", "1,234,567,890.12", "999,999,999,999.99"}) {
        Document doc = document();
        doc.Text1[docbox::GrandTotal] = QString::fromLatin1(total);
        TextPage page;
        EXPECT_EQ(dostoplam(page, row, doc, 0), QString()) << total;
        const QString words = yaziyla(virgulsil(QString::fromLatin1(total))).trimmed();
        EXPECT_TRUE(words.startsWith(QStringLiteral("BİRMİLYAR")) || words.startsWith(QStringLiteral("DOKUZYÜZDOKSANDOKUZMİLYAR")))
            << total;
        EXPECT_EQ(page.line(34).mid(1, words.size()), words) << total;
    }
}

// The pitch and the length of the page file: only "Dar" is condensed; the page is as long as its
// layout says, past line 66 too, and a condensed page ends with the switch back to normal pitch
// on its last line.
TEST_F(TextInvoiceTest, PitchAndPageLength)
{
    Document doc = document();
    doc.Text1[docbox::Number] = QStringLiteral("000001");
    const struct
    {
        const char *font;
        int length;
        bool condensed;
        int records;
    } cases[] = {{"Dar", 10, true, 10},  {"dar", 10, false, 10}, {"Dar ", 10, false, 10},
                 {"Standart Font", 3, false, 3}, {"Dar", 0, true, 0}, {"Dar", 70, true, 70}, {"", 70, false, 70}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.font << " " << c.length);
        const TextInvoice page = buildTextInvoice(
            db(), doc, layout({{"FName", c.font}, {"FBuy", c.length}, {"HSat", 1}, {"BakSat", 2}, {"BakSut", 1}}),
            QTime(10, 0));
        const QByteArray bytes = textInvoiceBytes(page);
        EXPECT_EQ(page.condensed, c.condensed);
        EXPECT_EQ(bytes.size(), c.records * 138 + (c.condensed && c.records > 0 ? 1 : 0));
        EXPECT_EQ(bytes.startsWith(char(15)), c.condensed && c.records > 0);
        EXPECT_EQ(bytes.endsWith(QByteArray("\x12\r\n")), c.condensed && c.records > 0);
        if (c.records >= 2) {
            EXPECT_TRUE(bytes.contains("000001"));
        }
    }
    // A value on a line past the page length is not in the file.
    const TextInvoice shortPage =
        buildTextInvoice(db(), doc, layout({{"FBuy", 3}, {"HSat", 1}, {"BakSat", 4}, {"BakSut", 1}}), QTime(10, 0));
    EXPECT_EQ(shortPage.page.line(4).trimmed(), QStringLiteral("000001"));
    EXPECT_FALSE(textInvoiceBytes(shortPage).contains("000001"));
}

// A page that cannot be written starts no printer, and the failure is shown.
TEST_F(TextInvoiceTest, UnwritablePageStartsNoPrinter)
{
    setLayout(QStringLiteral("FD"), {{"TarSat", 1}, {"HSat", 5}});
    QTemporaryDir folder;
    const QString marker = QDir(folder.path()).filePath(QStringLiteral("started"));
    QFile script(QDir(folder.path()).filePath(QStringLiteral("xprn")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch \"$(dirname \"$1\")/started\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("rapor.prn"))); // a folder in the page's place

    ScriptedMessages msgs;
    MessageServiceGuard guard(&msgs);
    msgs.answer(mbr::Yes);
    Document doc = document();
    doc.TextPrinting = true;
    EXPECT_EQ(printDocument(db(), doc, PrintAsker::AfterSave, {folder.path(), nullptr, QTime(10, 0)}),
              PrintOutcome::Failed);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("Yazdırma dosyası yazılamadı"))) << msgs.last().text.toStdString();
    EXPECT_EQ(msgs.last().style, mb::OkOnly | mb::Critical);
    EXPECT_FALSE(QFileInfo::exists(marker)); // a printer started would have run by now
}

// The overwritten amount: a 5 % line discount just left of the amount, and a VAT rate whose
// column falls inside its VAT amount, once wrote over the amount's digits ("531,141,972.50",
// "2,368,789.91", "1,797.53"), and the name ran into the quantity. Each now stands whole, a
// blank apart: the discount and the rates move left, the name is cut before the quantity.
TEST_F(TextInvoiceTest, OverwrittenAmount)
{
    Document doc = document();
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LTD");
    setLine(doc, 0, QStringLiteral("A1"), name, QStringLiteral("250"), QStringLiteral("124,567.89"),
            QStringLiteral("31,141,972.50"), QStringLiteral("5"));
    doc.KdvBox = {QStringLiteral("8"), QStringLiteral("1"), QString(), QString(), QString(),
                  QStringLiteral("2,366,789.91"), QStringLiteral("8,797.53"), QString()};
    const LayoutRow row = layout({{"FBuy", 20}, {"HSat", 1}, {"HKodSut", 1}, {"HAdiSut", 5}, {"HAdiUz", 35},
                                  {"HMikSut", 40}, {"HIskYSut", 46}, {"HTutSut", 60}, {"AKdv1Sat", 10},
                                  {"AKdv1Sut", 60}, {"AKOr1Sat", 10}, {"AKOr1Sut", 52}, {"AKdv2Sat", 11},
                                  {"AKdv2Sut", 60}, {"AKOr2Sat", 11}, {"AKOr2Sut", 52}});
    const TextInvoice page = buildTextInvoice(db(), doc, row, QTime(10, 0));
    EXPECT_EQ(cols(page.page, 2, 1, 40), QStringLiteral("A1  ") + name.left(29) + QStringLiteral(" 250 AD"));
    EXPECT_EQ(cols(page.page, 2, 44, 60), QStringLiteral(" 5 31,141,972.50 "));
    EXPECT_EQ(cols(page.page, 10, 45, 60), QStringLiteral(" 8 2,366,789.91 "));
    EXPECT_EQ(cols(page.page, 11, 49, 60), QStringLiteral(" 1 8,797.53 "));
}

// A note placed at column 60 of the text page was cut at column 136, without a sign. It now goes
// on at a blank on the line below, from the same column: every word of the note on the page, in
// order, nothing past column 136. Where the line below is taken the print is declined naming the
// note's place, and no page is written.
TEST_F(TextInvoiceTest, ANoteAtColumnSixtyGoesOnBelowItAtABlankEveryWordOnThePage)
{
    const QString note = fullText(kWideWords, 100, 1);
    setLayout(QStringLiteral("FD"), {{"FName", "Standart Font"}, {"FBuy", 40}, {"TarSat", 2}, {"TarSut", 60},
                                     {"HSat", 10}, {"HKodSut", 2}, {"Ack6Sat", 30}, {"Ack6Sut", 60}, {"Ack9Sat", 0},
                                     {"Ack9Sut", 0}});
    Document doc = document();
    doc.PrintCopies = 1;
    doc.Text1[docbox::Date] = QStringLiteral("10.03.2026");
    doc.Text7 = note;
    const auto layout = readLayoutRow(db(), QStringLiteral("FD"));
    ASSERT_TRUE(layout);
    const TextInvoice invoice = buildTextInvoice(db(), doc, *layout, QTime(9, 0));
    ASSERT_TRUE(invoice.declined.isEmpty()) << invoice.declined.toStdString();
    ASSERT_TRUE(invoice.offPage.empty());
    const QString first = cols(invoice.page, 30, 60, 136);
    const QString second = cols(invoice.page, 31, 60, 136);
    EXPECT_EQ(invoice.page.line(30).left(59).trimmed(), QString());
    EXPECT_EQ(first.trimmed() + u' ' + second.trimmed(), note);
    EXPECT_TRUE(note.startsWith(first.trimmed() + u' ')) << "the first line ends at a blank";

    setLayout(QStringLiteral("FD"), {{"Ack9", "Dolu Satır"}, {"Ack9Sat", 31}, {"Ack9Sut", 70}});
    QTemporaryDir folder;
    Document copy = doc;
    const PrintResult r = dosfatura(db(), copy, folder.path(), QTime(9, 0));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("Fatura Dizaynı (Dos) içindeki yerine (Ft. Açıklama 6: satır 30, sütun 60)")))
        << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("rapor.prn"))));
}

// The stock name was cut to 19 characters although its layout length was 25 and the line had
// room for more: its first 25 characters end inside a word ("SANA"), and the cut went back to
// the blank before it. It now prints its layout length with that word whole, from its column.
// The quantities of one column end on one column, however far a wide price moves one of them.
TEST_F(TextInvoiceTest, TheStockNameWasCutShorterThanItsLayoutLength)
{
    Document doc = document();
    doc.KdvSor = QStringLiteral("Hariç");
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    setLine(doc, 0, QStringLiteral("A1"), name, QStringLiteral("2"), QStringLiteral("1,180.00"),
            QStringLiteral("2,360.00"));
    setLine(doc, 1, QStringLiteral("A1"), name, QStringLiteral("1,250"), QStringLiteral("5.00"),
            QStringLiteral("6,250.00"));
    const LayoutRow row = layout({{"HSat", 18}, {"HKodSut", 3}, {"HAdiSut", 19}, {"HAdiUz", 25}, {"HMikSut", 60},
                                  {"HFiySut", 67}, {"HTutSut", 80}});
    TextPage page;
    ASSERT_EQ(dosSatirlar(page, row, printLines(db(), doc)), 2);
    for (int line : {19, 20}) {
        EXPECT_EQ(cols(page, line, 1, 18), QStringLiteral("  A1") + QString(14, u' '));
        EXPECT_EQ(cols(page, line, 19, 45), QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ "));
    }
    // "1,180.00" begins on column 59: both quantities end on column 57, a blank before it.
    EXPECT_EQ(cols(page, 19, 46, 66), QStringLiteral("        2 AD 1,180.00"));
    EXPECT_EQ(cols(page, 20, 46, 66), QStringLiteral("    1,250 AD     5.00"));
}
