#include "common/tempcompany.h"
#include "data/recordset.h"
#include "parameters/companyparams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

using namespace melvork;

namespace {

const QStringList kReceiptFields = {"TahSGon", "TahSTip", "TahSYuk", "TahSGen",
                                    "TedSGon", "TedSTip", "TedSYuk", "TedSGen"};

Value stored(test::TempCompany &c, const QString &field)
{
    auto rs = c.table("fatpar");
    rs->moveFirst();
    return rs->value(field);
}

ParameterForm formOf(test::TempCompany &c)
{
    return readParameterForm(*c.db).form;
}

} // namespace

TEST(CompanyParameters, EachWriterWritesItsOwnDefaultRowOnceIntoAnEmptyTable)
{
    struct Case
    {
        ParameterWriter writer;
        QStringList withoutValue; // fields the writer leaves without a value
        QList<std::pair<QString, Value>> values;
    };
    const Case cases[] = {
        {ParameterWriter::CompanyOpening, kReceiptFields,
         {{"AIsk", "H"}, {"Kdv", "H"}, {"kdv1", 18}, {"kdv5", 0}, {"FatSat", 30}, {"FatBas", 1},
          {"FatNo", "100500"}, {"IrsNo", "200500"}, {"SipNo", "300500"}, {"NKasa", ""},
          {"HEkrTip", "2"}, {"HOkuTip", "B"}, {"HSeriNo", "A"}, {"TevPay", "0"}}},
        {ParameterWriter::ParametersWindow, {},
         {{"TahSGon", "1"}, {"TedSTip", "1"}, {"TahSYuk", "5.5"}, {"TedSGen", "8.5"}, {"risk", "H"}}},
        {ParameterWriter::DocumentWindow,
         QStringList{"risk", "stok", "HEkrTip", "HOkuTip", "HSeriNo"} + kReceiptFields,
         {{"SipNo", "300500"}, {"CokluTevVar", "H"}}},
        {ParameterWriter::MovementLists, QStringList{"SipNo", "HEkrTip"} + kReceiptFields,
         {{"FatNo", "100500"}, {"risk", "H"}}},
        {ParameterWriter::CashAndBordros,
         QStringList{"risk", "CokluTevVar", "TevPayda", "FatNo", "SipNo", "KKasa", "HSeriNo"} + kReceiptFields,
         {{"yazne", "H"}, {"kdv1", 18}, {"ProjeVar", "H"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.writer));
        test::TempCompany company;
        EXPECT_TRUE(ensureParameterRow(*company.db, c.writer));
        EXPECT_FALSE(ensureParameterRow(*company.db, ParameterWriter::ParametersWindow))
            << "a table with a row is left alone";
        EXPECT_EQ(company.table("fatpar")->recordCount(), 1);
        for (const QString &f : c.withoutValue)
            EXPECT_TRUE(stored(company, f).isNull()) << f.toStdString();
        for (const auto &[f, v] : c.values)
            EXPECT_EQ(stored(company, f), v) << f.toStdString();
    }
}

TEST(CompanyParameters, SwitchesCountOnlyTheirExactCodes)
{
    EXPECT_EQ(switchText("E", false), "Evet");
    EXPECT_EQ(switchText("H", false), "Hayır");
    EXPECT_EQ(switchText("e", false), "Hayır") << "lower case is neither code";
    EXPECT_EQ(switchText("", false), "Hayır");
    EXPECT_EQ(switchText("D", true), "Dahil");
    EXPECT_EQ(switchText("E", true), "Hariç");
    EXPECT_EQ(switchCode("Evet", false), QString("E"));
    EXPECT_EQ(switchCode("Hariç", true), QString("H"));
    EXPECT_EQ(switchCode("Dahil", true), QString("D"));
    EXPECT_FALSE(switchCode("evet", false));
    EXPECT_FALSE(switchCode("Evet", true));

    // ProjectsEnabled: "E" on, "H" off, any other value leaves it.
    CompanyParameters p;
    bool enabled = false;
    p.ProjeVar = "E";
    p.applyProjects(enabled);
    EXPECT_TRUE(enabled);
    p.ProjeVar = "e";
    p.applyProjects(enabled);
    EXPECT_TRUE(enabled);
    p.ProjeVar = "H";
    p.applyProjects(enabled);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(CompanyParameters::yes("e"));
    EXPECT_FALSE(CompanyParameters::no(""));
}

TEST(CompanyParameters, NewCompanyShowsTheOpeningRowWithEmptyReceiptBoxes)
{
    test::TempCompany company;
    ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
    const ParameterForm form = formOf(company);
    EXPECT_EQ(form.switches[0], "Hayır");
    EXPECT_EQ(form.switches[2], "Hariç");
    const QStringList expected = {"3", "3", "18", "0", "0", "0", "0", "30", "1", "0", "0", "", "",
                                  "2", "B", "A", "", "", "", "", "", "", "", ""};
    for (int i = 0; i < kParameterBoxes; ++i)
        EXPECT_EQ(form.boxes[size_t(i)], expected[i]) << "Text1(" << i << ")";

    const CompanyParameters p = loadCompanyParameters(*company.db, ParameterWriter::DocumentWindow);
    EXPECT_EQ(p.kdv[0], 18);
    EXPECT_EQ(p.FatSat, 30);
    EXPECT_EQ(p.FatNo, "100500");
    EXPECT_TRUE(p.TahSGon.isEmpty());
}

TEST(CompanyParameters, SaveStoresTheFormOrRefusesWithoutWritingAnything)
{
    test::TempCompany company;
    ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
    LoadedParameterForm read = readParameterForm(*company.db);
    ParameterForm form = read.form;

    // A required box left empty: the window's message, nothing stored.
    ParameterForm incomplete = form;
    incomplete.boxes[5] = "";
    incomplete.boxes[2] = "20";
    ParameterSaveResult r = saveParameterForm(*company.db, incomplete, read.loaded);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, "Firma Parametrelerinde Boş Bırakmayınız.\nKayıt Geçersiz.");
    EXPECT_EQ(stored(company, "kdv1"), Value(18));
    incomplete = form;
    incomplete.switches[4] = "";
    EXPECT_FALSE(saveParameterForm(*company.db, incomplete, read.loaded).saved);

    // Pasted texts that are no number its box takes cannot go into the number fields.
    for (const char *bad : {"3a", "300", " 3"}) {
        ParameterForm pasted = form;
        pasted.boxes[7] = bad;
        r = saveParameterForm(*company.db, pasted, read.loaded);
        EXPECT_FALSE(r.saved) << bad;
        EXPECT_EQ(r.box, 7);
    }
    EXPECT_EQ(stored(company, "FatSat"), Value(30));

    // A full save: switches as codes, boxes as typed, empty optional boxes as empty texts;
    // a switch text that is neither item leaves its field; the document numbers stay.
    form.switches[0] = "Evet";
    form.switches[2] = "Dahil";
    form.switches[3] = "Belki";
    form.boxes[2] = "20";
    form.boxes[14] = "K";
    form.boxes[18] = "11";
    r = saveParameterForm(*company.db, form, read.loaded);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(stored(company, "AIsk"), Value("E"));
    EXPECT_EQ(stored(company, "Kdv"), Value("D"));
    EXPECT_EQ(stored(company, "KdvSor"), Value("H"));
    EXPECT_EQ(stored(company, "kdv1"), Value(20));
    EXPECT_EQ(stored(company, "HOkuTip"), Value("K"));
    EXPECT_EQ(stored(company, "TahSYuk"), Value("11"));
    EXPECT_EQ(stored(company, "KKasa"), Value(""));
    EXPECT_EQ(stored(company, "TedSGen"), Value("")) << "an empty receipt box now has a value";
    EXPECT_EQ(stored(company, "FatNo"), Value("100500"));
    EXPECT_EQ(company.table("fatpar")->recordCount(), 1);

    // A lower-case switch shows as "Hayır" and is stored as "H" at the next save.
    auto rs = company.table("fatpar");
    rs->moveFirst();
    rs->edit();
    rs->setValue("stok", Value("e"));
    rs->update();
    read = readParameterForm(*company.db);
    form = read.form;
    EXPECT_EQ(form.switches[5], "Hayır");
    ASSERT_TRUE(saveParameterForm(*company.db, form, read.loaded).saved);
    EXPECT_EQ(stored(company, "stok"), Value("H"));
}

// A parameter value the windows that read it cannot work with was stored ("Faturadaki Satır
// Sayısı" 0: every document without a line row). Each number box at its edges: the value past
// the edge refused naming the box, nothing stored; the edge itself stored.
TEST(CompanyParameters, AParameterValueThatLeftAWindowUnusableWasStored)
{
    test::TempCompany company;
    ensureParameterRow(*company.db, ParameterWriter::ParametersWindow);
    const LoadedParameterForm read = readParameterForm(*company.db);
    const struct
    {
        std::map<int, const char *> boxes; // box -> text
        int refusedAt;                     // -1: stored
        const char *message;
    } cases[] = {
        {{{7, "0"}}, 7, "Faturadaki Satır Sayısı 1 ile 99 Arasında Bir Sayı Olmalıdır."},
        {{{7, "1"}}, -1, nullptr},
        {{{7, "99"}}, -1, nullptr},
        {{{7, "100"}}, 7, "Faturadaki Satır Sayısı 1 ile 99 Arasında Bir Sayı Olmalıdır."},
        {{{8, "0"}}, -1, nullptr}, // no copy on the page printer, as the company may want
        {{{8, "99"}}, -1, nullptr},
        // A number box takes what its digits spell: two digits, 99 at most (the window showed
        // a stored 300 and refused it with "0 ile 255").
        {{{8, "300"}}, 8, "Faturanın Yazıcıya Gönderiliş Sayısı 0 ile 99 Arasında Bir Sayı Olmalıdır."},
        {{{8, "100"}}, 8, "Faturanın Yazıcıya Gönderiliş Sayısı 0 ile 99 Arasında Bir Sayı Olmalıdır."},
        {{{2, "0"}, {6, "99"}}, -1, nullptr},
        {{{3, "256"}}, 3, "Uygulanan Kdv Yüzdesi 2 0 ile 99 Arasında Bir Sayı Olmalıdır."},
        {{{0, "9"}, {1, "0"}}, -1, nullptr},
        {{{0, "10"}}, 0, "Fatura Altı İskonto Adedi 0 ile 9 Arasında Bir Sayı Olmalıdır."},
        {{{9, "0"}, {10, "0"}}, -1, nullptr}, // no company ratio, the default
        {{{9, "5"}, {10, "10"}}, -1, nullptr},
        {{{9, "10"}, {10, "10"}}, -1, nullptr},
        {{{9, "11"}, {10, "10"}}, 9, "Tevkifat Oranı Payı Paydasından Büyük Olamaz."},
        {{{9, "5"}, {10, "0"}}, 9, "Tevkifat Oranı Payı Paydasından Büyük Olamaz."},
        {{{10, "1a"}}, 10, "Tevkifat Oranı Paydası 0 ile 99 Arasında Bir Sayı Olmalıdır."},
        {{{9, "-3"}, {10, "10"}}, 9, "Tevkifat Oranı Payı 0 ile 99 Arasında Bir Sayı Olmalıdır."},
        {{{16, ""}, {20, "9"}}, -1, nullptr},
        {{{20, "x"}}, 20, "Tediye Makbuzu Yazıcıya Gönderme Sayısı 0 ile 9 Arasında Bir Sayı Olmalıdır."},
        // Legal paper: the sheet's height and width, in inches; empty keeps Legal's own.
        {{{17, "2"}, {18, "5.5"}, {19, "8.5"}}, -1, nullptr},
        {{{17, "2"}, {18, ""}, {19, ""}}, -1, nullptr},
        {{{17, "2"}, {18, "1"}, {19, "99"}}, -1, nullptr},
        {{{17, "2"}, {18, "0"}}, 18, "Tahsilat Makbuzu Kağıt Yüksekliği 1 ile 99 İnç Arasında Bir Sayı Olmalıdır (Örnek: 5.5)."},
        {{{21, "2"}, {23, "5,5"}}, 23, "Tediye Makbuzu Kağıt Genişliği 1 ile 99 İnç Arasında Bir Sayı Olmalıdır (Örnek: 5.5)."},
        {{{21, "2"}, {22, "100"}}, 22, "Tediye Makbuzu Kağıt Yüksekliği 1 ile 99 İnç Arasında Bir Sayı Olmalıdır (Örnek: 5.5)."},
        {{{17, "1"}, {18, "0"}}, -1, nullptr}, // Letter takes no size
    };
    for (const auto &c : cases) {
        ParameterForm form = read.form;
        std::string shown;
        for (const auto &[box, text] : c.boxes) {
            form.boxes[size_t(box)] = QString::fromUtf8(text);
            shown += std::to_string(box) + "=" + text + " ";
        }
        const ParameterSaveResult r = saveParameterForm(*company.db, form, readParameterForm(*company.db).loaded);
        if (c.refusedAt < 0) {
            EXPECT_TRUE(r.saved) << shown << r.message.toStdString();
            for (const auto &[box, text] : c.boxes)
                EXPECT_EQ(readParameterForm(*company.db).form.boxes[size_t(box)], QString::fromUtf8(text)) << shown;
            ASSERT_TRUE(saveParameterForm(*company.db, read.form, readParameterForm(*company.db).loaded).saved);
            continue;
        }
        EXPECT_FALSE(r.saved) << shown;
        EXPECT_EQ(r.box, c.refusedAt) << shown;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message) + "\nKayıt Geçersiz.") << shown;
        EXPECT_EQ(readParameterForm(*company.db).form.boxes, read.form.boxes) << shown << ": nothing stored";
    }
}

// A company that holds such a value from an earlier version still prints its receipts: a
// Legal receipt of no height or width prints on Legal's own sheet.
// The withholding ratio's one rule, which the parameters window, a document's own ratio boxes and
// the save of a document ask: whole parts of 0 or more, the numerator no larger than the
// denominator; the part at fault named.
TEST(CompanyParameters, TheWithholdingRatioRule)
{
    using F = WithholdingRatioFault;
    const struct
    {
        const char *numerator, *denominator;
        std::optional<F> fault;
        int part;
    } cases[] = {
        {"0", "0", std::nullopt, 0},  {"", "", std::nullopt, 0},     {"0", "10", std::nullopt, 0},
        {"5", "10", std::nullopt, 0}, {"10", "10", std::nullopt, 0}, {" 7 ", "10", std::nullopt, 0},
        {"9", "5", F::AboveOne, 0},   {"9", "1", F::AboveOne, 0},    {"5", "0", F::AboveOne, 0},
        {"-3", "10", F::Negative, 0}, {"3", "-10", F::Negative, 1},  {"-3", "-1", F::Negative, 0},
        {"2.5", "10", F::NotWhole, 0}, {"5", "1a", F::NotWhole, 1},  {"-", "10", F::NotWhole, 0},
        {"99999999999999999999", "1", F::NotWhole, 0},
    };
    for (const auto &c : cases) {
        const auto fault = withholdingRatioFault(QString::fromLatin1(c.numerator), QString::fromLatin1(c.denominator));
        ASSERT_EQ(fault.has_value(), c.fault.has_value()) << c.numerator << " / " << c.denominator;
        if (!fault)
            continue;
        EXPECT_EQ(fault->fault, *c.fault) << c.numerator << " / " << c.denominator;
        EXPECT_EQ(fault->part, c.part) << c.numerator << " / " << c.denominator;
    }
}

TEST(CompanyParameters, AStoredReceiptSizeOfNoLengthTakesLegalsOwn)
{
    const ReceiptSetup legal = receiptSetup("1", "2", "0", "-3");
    EXPECT_DOUBLE_EQ(legal.heightTwips, 14 * 1440.0);
    EXPECT_DOUBLE_EQ(legal.widthTwips, 8.5 * 1440);
}

// Counts and sizes stored by an earlier version outside the range the parameters window keeps
// were read as they stood, and a reader keeping them in a byte cut them (receipt copies 300 as
// 44, -1 as 255). Each is read as its nearest value in its box's range.
TEST(CompanyParameters, AStoredCountOutsideItsBoxIsReadAsItsNearestValue)
{
    const struct
    {
        const char *field;
        double stored;
        int read;
    } counts[] = {
        {"TahSGon", 300, 9}, {"TedSGon", -1, 0},  {"TahSGon", 4, 4},    {"FatSat", 300, 99},  {"FatSat", -1, 1},
        {"FatSat", 12, 12},  {"FatBas", 300, 99},  {"FatBas", -5, 0},   {"fatbas", 2, 2},     {"FatBas", std::nan(""), 0},
    };
    for (const auto &c : counts)
        EXPECT_EQ(parameterCount(c.field, c.stored), c.read) << c.field << " " << c.stored;
    EXPECT_EQ(receiptSetup("300", "1", "", "").copies, 9);
    EXPECT_EQ(receiptSetup("-1", "1", "", "").copies, 0);
    const ReceiptSetup legal = receiptSetup("1", "2", "500", "0.5");
    EXPECT_DOUBLE_EQ(legal.heightTwips, 99 * 1440.0);
    EXPECT_DOUBLE_EQ(legal.widthTwips, 1 * 1440.0);
}

TEST(CompanyParameters, DocumentNumbersFollowTheLastSavedNumber)
{
    EXPECT_EQ(nextDocumentNumber("100500"), "100501");
    EXPECT_EQ(nextDocumentNumber("0099"), "100");
    EXPECT_EQ(nextDocumentNumber(""), "1");

    test::TempCompany company;
    ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
    EXPECT_TRUE(storeDocumentNumber(*company.db, DocumentKind::SalesInvoice, " 200 "));
    EXPECT_EQ(stored(company, "FatNo"), Value("200")) << "a lower number moves the series back";
    EXPECT_EQ(nextDocumentNumber(readCompanyParameters(*company.db)->FatNo), "201");
    EXPECT_TRUE(storeDocumentNumber(*company.db, DocumentKind::Order, "300600"));
    EXPECT_EQ(stored(company, "SipNo"), Value("300600"));
    EXPECT_FALSE(storeDocumentNumber(*company.db, DocumentKind::PurchaseInvoice, "5"));
    EXPECT_EQ(stored(company, "IrsNo"), Value("200500"));
}

TEST(CompanyParameters, ReceiptPaperAndCopies)
{
    ReceiptSetup legal = receiptSetup("1", "2", "11", "8.5");
    EXPECT_EQ(legal.paper, ReceiptSetup::Paper::Legal);
    EXPECT_EQ(legal.systemPaperSize, 5);
    EXPECT_DOUBLE_EQ(legal.heightTwips, 11 * 1440.0);
    EXPECT_DOUBLE_EQ(legal.widthTwips, 8.5 * 1440);

    for (const auto &[code, size] : {std::pair{"1", 1}, std::pair{"3", 9}}) {
        const ReceiptSetup r = receiptSetup("2", code, "11", "8.5");
        EXPECT_EQ(r.systemPaperSize, size);
        EXPECT_EQ(r.heightTwips, 0) << "only Legal takes the sizes";
        EXPECT_EQ(r.copies, 2);
    }
    EXPECT_EQ(receiptSetup("0", "7", "", "").paper, ReceiptSetup::Paper::Unchanged);
    EXPECT_EQ(receiptSetup("0", "1", "", "").copies, 0);
    EXPECT_EQ(receiptSetup("", "", "", "").copies, 0) << "a receipt field without a value";
}
