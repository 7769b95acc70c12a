// A saved document keeps the VAT rate each line was billed at: loaded and saved again after its
// stock's card rate changed, with or without changes to other lines, its lines stay at their
// rates; a new line, or a line given another stock, takes the card's rate. A company file made
// before the lines kept their rate opens, and its lines keep the rate its stored totals say they
// were billed at.
#include "postingfixture.h"

#include "data/tables.h"
#include "documents/printrules.h"
#include "documents/takeover.h"
#include "documents/totals.h"

namespace melvork::test {
namespace {

const std::array<int, 5> kMarchRates = {18, 8, 0, 0, 0};
const std::array<int, 5> kRatesWith20 = {18, 8, 20, 0, 0};
const std::array<int, 5> kRatesWithout18 = {8, 20, 0, 0, 0};

void putBilledLine(Document &d, int r, const QString &code, const QString &quantity, const QString &price)
{
    DocumentRow &row = d.flex[size_t(r)];
    row[doccol::Code] = code;
    row[doccol::Name] = "ad";
    row[doccol::Quantity] = quantity;
    row[doccol::Price] = price;
    row[doccol::Amount] = row[doccol::Net] = sayibicim(readAmount(quantity) * readAmount(price));
}

class BilledRateTest : public PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        addCard(db(), "cari", "M1", "Mart Müşterisi", 0, 0);
        for (const auto &[code, rate] : {std::pair{"R1", 18}, std::pair{"R2", 8}}) {
            addCard(db(), "stok", code, code, 0, 0);
            setStockRates(db(), code, rate);
        }
    }

    // The March invoice: R1 1,000.00 at 18 %, R2 500.00 at 8 % for the customer M1, saved.
    void saveMarch(DocumentKind kind, const QString &number)
    {
        Document d = document(kind, number, "M1", {{"R1", "1", "1,000.00"}, {"R2", "1", "500.00"}});
        d.fadi = "Mart Müşterisi";
        d.Text1[docbox::Date] = "10.03.2026";
        d.VatRates = kMarchRates;
        belgetoplam(db(), d);
        ASSERT_EQ(d.Text1[docbox::GrandTotal], "1,720.00");
        save(d);
    }
    // The customer's card back at 0, so its balance is the one document's.
    void resetCustomer()
    {
        auto cards = db().openTable("cari");
        cards->setIndex("kod");
        cards->seek("=", "M1");
        cards->edit();
        cards->setValue("brc", 0.0);
        cards->setValue("alc", 0.0);
        cards->setValue("bak", 0.0);
        cards->update();
    }
    Document loadAt(DocumentKind kind, const QString &number, const std::array<int, 5> &rates)
    {
        Document d = document(kind, number, "M1", {});
        d.VatRates = rates;
        evrakgetir(db(), d, number);
        return d;
    }
    // The save of `d` after its totals ran again: stored with this VAT and grand total in its
    // header, the customer's movement and card at the grand total, its lines at these rates.
    void expectSaved(Document &d, double vat, double total, const std::vector<Value> &rates, const std::string &what)
    {
        belgetoplam(db(), d);
        boxes.clear();
        boxes.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), d, boxes);
        ASSERT_TRUE(d.SavedOk) << what << (boxes.count() ? ": " + boxes.last().text.toStdString() : std::string());
        const QString number = d.Text1[docbox::Number].trimmed();
        const DocumentKindInfo &k = d.kindInfo();
        const auto header = rows(k.headerTable.toString(), number);
        ASSERT_EQ(header.size(), 1u) << what;
        EXPECT_DOUBLE_EQ(header[0].at("IlkKdv").toDouble(), vat) << what;
        EXPECT_DOUBLE_EQ(header[0].at("gtop").toDouble(), total) << what;
        if (!k.accountEnoPrefix.isEmpty()) {
            EXPECT_DOUBLE_EQ(std::abs(field("cari", "M1", "bak")), total) << what;
        }
        std::vector<Value> stored;
        for (const auto &line : rows(k.lineTable.toString(), number))
            stored.push_back(line.at("kdv"));
        EXPECT_EQ(stored, rates) << what;
    }
};

// The March invoice of every kind: after R1's card went to 20 % and 20 was added to the rates,
// the invoice loaded shows and prints R1 at 18 %; saved again unchanged, with R2 corrected to
// 2, with a new line of R1, or with R2's line given the stock R1, only the new or changed line
// takes 20 %. With 18 taken out of the rates the save is refused and changes nothing.
TEST_F(BilledRateTest, AnOldInvoiceKeepsItsBilledRateWhenTheCardRateChanges)
{
    enum class Change { None, CorrectSecond, AddLine, SecondGivenAnotherStock, RateRemoved };
    const struct
    {
        Change change;
        double vat, total;
        std::vector<Value> rates;
    } cases[] = {
        {Change::None, 220, 1720, {18, 8}},
        {Change::CorrectSecond, 260, 2260, {18, 8}},
        {Change::AddLine, 240, 1840, {18, 8, 20}},
        {Change::SecondGivenAnotherStock, 280, 1780, {18, 20}},
        {Change::RateRemoved, 0, 0, {}},
    };
    int number = 8100;
    for (DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::PurchaseInvoice, DocumentKind::SalesReturn,
                              DocumentKind::PurchaseReturn, DocumentKind::SalesWaybill, DocumentKind::PurchaseWaybill})
        for (const auto &c : cases) {
            const QString no = QString::number(++number);
            const std::string what = std::to_string(int(kind)) + " case " + std::to_string(int(c.change));
            setStockRates(db(), "R1", 18);
            resetCustomer();
            saveMarch(kind, no);
            if (HasFatalFailure())
                return;
            // The invoice was stored, and its customer debited or credited, at 1,720.00.
            setStockRates(db(), "R1", 20);
            Document d = loadAt(kind, no, c.change == Change::RateRemoved ? kRatesWithout18 : kRatesWith20);
            ASSERT_EQ(d.lineCount(), 2) << what;
            if (c.change != Change::RateRemoved) {
                EXPECT_EQ(d.KdvBox[5], "180.00") << what << ": viewed";
                EXPECT_EQ(d.KdvBox[6], "40.00") << what;
                EXPECT_EQ(d.KdvBox[7], "0.00") << what;
            }
            EXPECT_EQ(printLines(db(), d).at(0).stock.vatRate, 18) << what << ": printed";
            switch (c.change) {
            case Change::None: break;
            case Change::CorrectSecond: putBilledLine(d, 1, "R2", "2", "500.00"); break;
            case Change::AddLine: putBilledLine(d, 2, "R1", "1", "100.00"); break;
            case Change::SecondGivenAnotherStock: putBilledLine(d, 1, "R1", "1", "500.00"); break;
            case Change::RateRemoved: {
                belgetoplam(db(), d);
                const QString before = dumpAll(db());
                boxes.clear();
                evrakkaydet(db(), d, boxes);
                EXPECT_FALSE(d.SavedOk) << what;
                ASSERT_EQ(boxes.count(), 1) << what;
                EXPECT_EQ(boxes.last().text,
                          "1. Satırdaki R1 Kodlu Stokun Faturalandığı Kdv Oranı (%18) Firma Parametrelerinde Tanımlı "
                          "Değil.\n\nKayıt Yapılmadı; Oranı Firma Parametrelerine Ekleyiniz veya Satırı Silip Yeniden "
                          "Giriniz.")
                    << what;
                EXPECT_EQ(dumpAll(db()), before) << what;
                continue;
            }
            }
            expectSaved(d, c.vat, c.total, c.rates, what);
            // Loaded and saved again unchanged: the same.
            Document again = loadAt(kind, no, kRatesWith20);
            expectSaved(again, c.vat, c.total, c.rates, what + " again");
        }
}

// Two waybills of R1 at one price, one billed at 18 % before R1's card went to 20 %, one after:
// the invoice that takes them over, merging lines of one stock, keeps them apart, each at the
// rate its waybill billed; a line typed beside them takes the card's 20 %.
TEST_F(BilledRateTest, AWaybillTakenOverKeepsItsBilledRateWhenTheCardRateChanges)
{
    for (const char *number : {"200601", "200602"}) {
        Document waybill = document(DocumentKind::SalesWaybill, number, "M1", {{"R1", "1", "1,000.00"}});
        waybill.fadi = "Mart Müşterisi";
        waybill.VatRates = kRatesWith20;
        belgetoplam(db(), waybill);
        save(waybill);
        setStockRates(db(), "R1", 20);
    }

    Document d = document(DocumentKind::SalesInvoice, "100601", "M1", {});
    d.fadi = "Mart Müşterisi";
    d.VatRates = kRatesWith20;
    d.MergeSameStock = true;
    boxes.clear();
    boxes.answer({mbr::Yes, mbr::Yes, mbr::Yes});
    irsaliyeaktar(db(), d, boxes);
    ASSERT_EQ(d.lineCount(), 2) << "not merged: the two lines were billed at two rates";
    putBilledLine(d, 2, "R1", "1", "100.00");
    expectSaved(d, 400, 2500, {18, 20, 20}, "take-over");
}

// A company file made before the lines kept their rate: it opens with the field added, its
// lines without a rate; loaded after the card's rate went from 18 % to 20 %, they took the
// card's 20 % and the save billed the invoice anew (1,180.00 -> 1,200.00). They keep the 18 %
// the stored totals say, and the save stores it.
TEST(BilledRate, ACompanyFileOfAnEarlierVersionOpensAndItsLinesKeepTheRateTheyWereBilledAt)
{
    TempCompany company;
    const QString folder = g().dataFolder;
    ScriptedMessages boxes;
    setMessageService(&boxes);
    boxes.setDefaultAnswer(mbr::No);
    {
        Database &db = *company.db;
        ensureParameterRow(db, ParameterWriter::DocumentWindow);
        ensureLayoutRows(db);
        addCard(db, "cari", "M1", "Mart Müşterisi", 0, 0);
        addCard(db, "stok", "R1", "R1", 0, 0);
        setStockRates(db, "R1", 18);
        Document d;
        d.kind = DocumentKind::SalesInvoice;
        d.RowCount = 5;
        d.clearGrid();
        d.VatRates = kRatesWith20;
        d.Text1[docbox::Number] = "1";
        d.Text1[docbox::Date] = "10.03.2026";
        d.Text1[docbox::Customer] = "M1";
        d.fadi = "Mart Müşterisi";
        putBilledLine(d, 0, "R1", "1", "1,000.00");
        belgetoplam(db, d);
        evrakkaydet(db, d, boxes);
        ASSERT_TRUE(d.SavedOk);
        // The line files as an earlier version made them, without the field.
        for (const TableDecl &t : companyTables())
            if (!t.ownFields.empty()) {
                TableDecl old = t;
                old.ownFields.clear();
                db.rebuildTable(old);
            }
        db.setUserVersion(2);
        ASSERT_LT(db.table("sathar").decl.fieldIndex("kdv"), 0);
    }
    company.db.reset();
    company.db = openCompanyDatabase(folder);
    Database &db = *company.db;
    EXPECT_EQ(db.userVersion(), kCompanySchemaVersion);
    for (const TableDecl &t : companyTables())
        for (const FieldDecl &f : t.ownFields)
            EXPECT_GE(db.table(t.name).decl.fieldIndex(f.name), 0) << t.name.toStdString();
    auto lines = db.openQuery(Query("sathar").where(F("eno") == "1"));
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_TRUE(lines->value("kdv").isNull());
    EXPECT_DOUBLE_EQ(lines->number("tut"), 1000);

    setStockRates(db, "R1", 20);
    Document d;
    d.kind = DocumentKind::SalesInvoice;
    d.RowCount = 5;
    d.VatRates = kRatesWith20;
    evrakgetir(db, d, "1");
    d.Text1[docbox::Number] = "1";
    belgetoplam(db, d);
    EXPECT_EQ(d.Text1[docbox::GrandTotal], "1,180.00");
    evrakkaydet(db, d, boxes);
    ASSERT_TRUE(d.SavedOk) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    auto saved = db.openQuery(Query("sathar").where(F("eno") == "1"));
    ASSERT_EQ(saved->recordCount(), 1);
    EXPECT_EQ(saved->value("kdv"), Value(18));
    auto header = db.openQuery(Query("satis").where(F("eno") == "1"));
    EXPECT_DOUBLE_EQ(header->number("gtop"), 1180);
    EXPECT_EQ(db.integrityCheck(), "ok");
    setMessageService(nullptr);
}

} // namespace
} // namespace melvork::test
