#pragma once
// A company for the posting tests: the parameter row, the print layouts, two customers and
// three stocks. Each test of a PostingTest suite works inside a transaction that it rolls back,
// so every test starts from the same files.
#include "documents/document.h"
#include "documents/documententry.h"
#include "documents/posting.h"
#include "documents/printdocument.h"

#include "data/dates.h"
#include "data/recordset.h"
#include "core/genel.h"
#include "core/state.h"
#include "parameters/companyparams.h"
#include "parameters/printlayout.h"
#include "platform/messages.h"
#include "common/qtprint.h"
#include "common/postingrows.h"
#include "common/rolledback.h"
#include "common/tempcompany.h"

#include <gtest/gtest.h>

#include <map>

namespace melvork::test {

struct LineSpec
{
    QString code;
    QString quantity;
    QString price;
    QString net = {}; // empty: quantity x price
    QString project = {};
    QString disc1 = {};
    QString disc2 = {};
};

inline const QStringList &postedTables()
{
    static const QStringList t = {"satis", "sathar", "satirs", "satirshar", "siparis", "siphar", "alis", "alhar",
                                  "alipt", "alipthar", "satipt", "satipthar", "alirs", "alirshar", "cari",
                                  "carihar", "stok", "stokhar", "fatpar"};
    return t;
}

// The totals of the account and stock cards (`kod`, `brc`, `alc`, `bak`).
inline QString cardTotals(Database &db)
{
    QString out;
    for (const char *table : {"cari", "stok"}) {
        auto rs = db.openTable(table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out += QStringLiteral("%1 %2 %3 %4\n")
                       .arg(rs->text("kod"), decimalText(rs->number("brc")), decimalText(rs->number("alc")),
                            decimalText(rs->number("bak")));
    }
    return out;
}

// The stock card `code` sold and bought at `rate` (`kdv` and `Akdv`).
inline void setStockRates(Database &db, const QString &code, int rate)
{
    auto rs = db.openTable("stok");
    rs->setIndex("kod");
    rs->seek("=", code);
    rs->edit();
    rs->setValue("kdv", rate);
    rs->setValue("Akdv", rate);
    rs->update();
}

inline QString dumpAll(Database &db)
{
    return dumpTables(db, postedTables());
}

class PostingTest : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new TempCompany();
        Database &db = *company->db;
        ensureParameterRow(db, ParameterWriter::DocumentWindow);
        ensureLayoutRows(db);
        {
            // The page-printer layout of the sales invoice is usable; the others keep their
            // default positions of 0.
            auto layout = db.openTable("fatdiz");
            layout->setIndex("FatSec");
            layout->seek("=", "FL");
            layout->edit();
            layout->setValue("TarSat", 5.0);
            layout->setValue("HSat", 12.0);
            layout->update();
        }
        storeDocumentNumber(db, DocumentKind::SalesInvoice, "100500");
        storeDocumentNumber(db, DocumentKind::SalesWaybill, "200500");
        storeDocumentNumber(db, DocumentKind::Order, "300500");
        addCard(db, "cari", "C1", "Birinci Müşteri", 500, 200);
        addCard(db, "cari", "C2", "İkinci Müşteri", 0, 0);
        addCard(db, "stok", "S1", "Vida", 100, 10);
        addCard(db, "stok", "S2", "Somun", 50, 0);
        addCard(db, "stok", "S3", "Pul", 0, 0);
        g().messageTitle = QStringLiteral("M E L V O R K");
    }
    void SetUp() override
    {
        setMessageService(&boxes);
        g().openedFrom = 0;
        RolledBackTest::SetUp();
    }
    void TearDown() override
    {
        RolledBackTest::TearDown();
        setMessageService(nullptr);
    }


    // A document as the window hands it over: header, lines and the totals boxes.
    static Document document(DocumentKind kind, const QString &number, const QString &customer,
                             const std::vector<LineSpec> &lines, bool closed = false)
    {
        Document d;
        d.kind = kind;
        d.PrintCopies = 1;
        d.RowCount = std::max(5, int(lines.size()));
        d.clearGrid();
        d.LastInvoiceNo = "100500";
        d.LastWaybillNo = "200500";
        d.LastOrderNo = "300500";
        d.Text1[docbox::Number] = number;
        d.Text1[docbox::Date] = "05.01.2015";
        d.Text1[docbox::Customer] = customer;
        d.fadi = customer == u"C2" ? "İkinci Müşteri" : "Birinci Müşteri";
        d.Text1[docbox::Term] = "30";
        d.FtTipi = closed ? "Kapalı" : "Açık";
        double total = 0;
        for (size_t r = 0; r < lines.size(); ++r) {
            const LineSpec &l = lines[r];
            DocumentRow &row = d.flex[r];
            row[doccol::Code] = l.code;
            row[doccol::Name] = "ad";
            row[doccol::Quantity] = l.quantity;
            row[doccol::Price] = l.price;
            const double amount = readAmount(l.quantity) * readAmount(l.price);
            row[doccol::Amount] = sayibicim(amount);
            row[doccol::Disc1] = l.disc1;
            row[doccol::Net] = l.net.isEmpty() ? sayibicim(amount) : l.net;
            row[doccol::Project] = l.project;
            total += readAmount(row[doccol::Net]);
        }
        d.Text1[docbox::LinesTotal] = sayibicim(total);
        d.Text1[docbox::LineDiscounts] = "0.00";
        d.Text1[docbox::FooterDiscounts] = "0.00";
        d.Text1[docbox::DeclaredVat] = "0.00";
        d.Text1[docbox::GrandTotal] = sayibicim(total);
        return d;
    }

    // F3 of the window: the save, then after a save the print question of the kind (printing to
    // `targets`) and the next document.
    void saveAsF3(Document &d, const PrintTargets &targets = {})
    {
        evrakkaydet(db(), d, boxes);
        if (!d.SavedOk)
            return;
        printDocument(db(), d, PrintAsker::AfterSave, targets);
        newDocumentAfterPosting(d, QDate::currentDate());
    }
    // Saves as F3 does and expects the save to go through, answering No to a print question.
    void save(Document &d)
    {
        boxes.setDefaultAnswer(mbr::No);
        saveAsF3(d);
        ASSERT_TRUE(d.SavedOk) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    }
    // The document of that number loaded into a fresh model of its kind.
    Document load(DocumentKind kind, const QString &number)
    {
        Document d = document(kind, number, "C1", {});
        evrakgetir(db(), d, number);
        return d;
    }

    double field(const QString &table, const QString &code, const QString &name)
    {
        auto rs = db().openTable(table);
        rs->setIndex("kod");
        rs->seek("=", code);
        return rs->number(name);
    }
    // The rows of a table whose `eno` is that text, in `ref` (or storage) order.
    std::vector<std::map<QString, Value>> rows(const QString &table, const QString &eno)
    {
        const bool hasRef = db().table(table).decl.fieldIndex("ref") >= 0;
        Query q(table);
        q.where(F("eno") == eno);
        if (hasRef)
            q.orderBy("ref");
        auto rs = db().openQuery(q);
        std::vector<std::map<QString, Value>> out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            std::map<QString, Value> row;
            for (const FieldDecl &f : rs->decl().fields)
                row[f.name] = rs->value(f.name);
            out.push_back(row);
        }
        return out;
    }
    // The running balances of an account's movements by `eno`.
    std::map<QString, double> balances(const QString &code)
    {
        auto rs = db().openQuery(Query("carihar").where(F("ckod") == code));
        std::map<QString, double> out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out[rs->text("eno")] = rs->number("bak");
        return out;
    }
    void addMovement(const QString &eno, const QString &tip, const QString &ckod, QDate d, double brc, double alc)
    {
        auto rs = db().openTable("carihar");
        rs->setIndex("ref");
        rs->moveLast();
        const qint64 ref = rs->eof() || rs->bof() ? 1 : rs->value("ref").toInt() + 1;
        rs->addNew();
        rs->setValue("ref", ref);
        rs->setValue("eno", eno);
        rs->setValue("tip", tip);
        rs->setValue("ckod", ckod);
        rs->setValue("tar", dateSerial(d));
        rs->setValue("brc", brc);
        rs->setValue("alc", alc);
        rs->update();
    }
};

} // namespace melvork::test
