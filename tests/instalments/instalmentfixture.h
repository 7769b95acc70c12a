#pragma once
// The suite's company for the instalment tests: customers A and B, stocks S1 and S2. Each test
// works inside a transaction that it rolls back, so every test starts from the same files.
#include "instalments/instalmentposting.h"
#include "instalments/instalmentsale.h"
#include "instalments/notecorrection.h"

#include "core/genel.h"
#include "core/notepayment.h"
#include "core/state.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "common/postingrows.h"
#include "common/suitecompany.h"

#include <gtest/gtest.h>

#include <memory>

namespace melvork::test {

struct SaleLineSpec
{
    QString code;
    QString quantity;
    QString price;
};

inline const QStringList &instalmentTables()
{
    static const QStringList t = {"taksat", "taksathar", "takbor", "takhar", "cari", "carihar", "stok", "stokhar"};
    return t;
}

class InstalmentTest : public SuiteCompanyTest
{
protected:
    static void SetUpTestSuite()
    {
        SuiteCompanyTest::SetUpTestSuite();
        Database &db = *company->db;
        addCard(db, "cari", "A", "Müşteri A", 0, 0);
        addCard(db, "cari", "B", "Müşteri B", 0, 0);
        auto cari = db.openTable("cari");
        cari->setIndex("kod");
        cari->seek("=", "A");
        cari->edit();
        cari->setValue("unv", "Ünvan A");
        cari->update();
        addCard(db, "stok", "S1", "Vida", 100, 0);
        addCard(db, "stok", "S2", "Somun", 100, 0);
        auto stok = db.openTable("stok");
        stok->setIndex("kod");
        stok->seek("=", "S1");
        stok->edit();
        stok->setValue("fiy", 10.0);
        stok->update();
    }
    void SetUp() override
    {
        SuiteCompanyTest::SetUp();
        stage = std::make_unique<Transaction>(db());
    }
    // The windows close before the rollback.
    void TearDown() override
    {
        SuiteCompanyTest::TearDown();
        stage->rollback();
        stage.reset();
    }

    // A sale as the window would hold it after Enter on `number` and the boxes and lines typed.
    instalments::InstalmentSale sale(const QString &number, const QString &customer, const QList<SaleLineSpec> &lines,
                                     const QString &count, const QString &firstDue, const QString &down,
                                     const QString &discount = {})
    {
        using namespace instalments;
        InstalmentSale s;
        satisgetir(db(), s, number);
        s.Text1[salebox::Number] = number;
        s.Text1[salebox::Date] = QStringLiteral("15.01.2025");
        s.Text1[salebox::Customer] = customer;
        s.fadi = instalments::findCustomer(db(), customer).value_or(instalments::CustomerCard{}).name;
        s.Text1[salebox::Description] = QStringLiteral("Açıklama");
        s.Text1[salebox::Count] = count;
        s.Text1[salebox::FirstDue] = firstDue;
        s.Text1[salebox::DownPayment] = down;
        gridbosalt(s);
        for (int r = 0; r < lines.size(); ++r)
            setLine(s, r, lines[r]);
        s.iskonto = discount;
        toplamhesapla(s);
        return s;
    }
    static void setLine(instalments::InstalmentSale &s, int row, const SaleLineSpec &l)
    {
        using namespace instalments;
        SaleLine &line = s.flex[size_t(row)];
        line[salecol::Code] = l.code;
        line[salecol::Quantity] = l.quantity;
        line[salecol::Price] = l.price;
        line[salecol::Amount] = lineTotalText(*wholeQuantity(l.quantity), readAmount(l.price));
    }
    PostingOutcome save(instalments::InstalmentSale &s)
    {
        msgs.setDefaultAnswer(mbr::Yes);
        return instalments::satiskaydet(db(), s, msgs);
    }
    // The stored sale loaded as Enter on its number loads it.
    instalments::InstalmentSale load(const QString &number)
    {
        instalments::InstalmentSale s;
        s.Text1[instalments::salebox::Number] = number;
        instalments::satisgetir(db(), s, number);
        return s;
    }

    static double card(const QString &table, const QString &code, const char *field)
    {
        auto rs = db().openTable(table);
        rs->setIndex("kod");
        rs->seek("=", code);
        return rs->noMatch() ? -1 : rs->number(field);
    }
    // The rows of a table whose `field` equals `value`, in `ref` order, each as "f1|f2|...".
    static QStringList rows(const QString &table, const QString &field, const QString &value, const QStringList &fields)
    {
        const bool headers = table == "taksat" || table == "takbor"; // one row a sale, no `ref`
        auto rs = db().openQuery(Query(table).where(F(field) == value).orderBy(headers ? field : QStringLiteral("ref")));
        QStringList out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList parts;
            for (const QString &f : fields) {
                const Value v = rs->value(f);
                parts << (v.isNull() ? QStringLiteral("~") : f == "vad" || f == "vbas" || f == "tar"
                                                                    ? dateText(dateFromSerial(v.toDouble()))
                                                                    : v.toString());
            }
            out << parts.join(u'|');
        }
        return out;
    }
    // A collection on a note by hand, as the collection window writes it: `odenen`, the state,
    // a "T" movement and the credit on the customer's card.
    static void collect(const QString &senn, double amount, bool paidInFull)
    {
        auto notes = db().openTable("takhar");
        notes->setIndex("senn");
        notes->seek("=", senn);
        ASSERT_FALSE(notes->noMatch());
        const QString customer = notes->text("ckod");
        notes->edit();
        notes->setValue("odenen", notePaidAfter(notes->number("odenen"), amount));
        notes->setValue("drm", paidInFull ? "2" : "1");
        notes->update();
        auto moves = db().openTable("carihar");
        moves->setIndex("ref");
        moves->moveLast();
        const qint64 ref = moves->hasCurrent() ? moves->value("ref").toInt() + 1 : 1;
        moves->addNew();
        moves->setValue("ref", ref);
        moves->setValue("eno", "T" + senn);
        moves->setValue("tar", dateSerial(QDate(2025, 2, 1)));
        moves->setValue("ckod", customer);
        moves->setValue("tip", "T");
        moves->setValue("ack", "Tahsilat");
        moves->setValue("brc", 0.0);
        moves->setValue("alc", amount);
        moves->update();
        auto cari = db().openTable("cari");
        cari->setIndex("kod");
        cari->seek("=", customer);
        cari->edit();
        cari->setValue("alc", cari->number("alc") + amount);
        cari->setValue("bak", cari->number("brc") - cari->number("alc"));
        cari->update();
    }

    // A note written as the plan writes it, with what was paid on it and its state.
    static void addNote(const QString &senn, const QString &bno, const QString &ckod, const QDate &due, double tut,
                        double odenen = 0, const QString &drm = QStringLiteral("1"))
    {
        auto rs = db().openTable("takhar");
        rs->setIndex("ref");
        rs->moveLast();
        const qint64 ref = rs->hasCurrent() ? rs->value("ref").toInt() + 1 : 1;
        rs->addNew();
        rs->setValue("ref", ref);
        rs->setValue("bno", bno);
        rs->setValue("ckod", ckod);
        rs->setValue("senn", senn);
        if (due.isValid())
            rs->setValue("vad", dateSerial(due));
        rs->setValue("tut", tut);
        rs->setValue("odenen", odenen);
        rs->setValue("drm", drm);
        rs->update();
    }

    // A stored sale's header total (and discount) rewritten, as an earlier version stored it.
    static void storeHeaderTotal(const QString &eno, double top, std::optional<double> isk = std::nullopt)
    {
        auto head = db().openTable("taksat");
        head->setIndex("eno");
        head->seek("=", eno);
        ASSERT_FALSE(head->noMatch());
        head->edit();
        head->setValue("top", top);
        if (isk)
            head->setValue("isk", *isk);
        head->update();
    }
    // A sale header as the sale window stores it.
    static void addSale(const QString &eno, const QString &ckod, const QDate &date, int tsay, double top,
                        const QString &ack = QString())
    {
        auto rs = db().openTable("taksat");
        rs->addNew();
        rs->setValue("eno", eno);
        rs->setValue("ckod", ckod);
        rs->setValue("tar", dateSerial(date));
        rs->setValue("tsay", tsay);
        rs->setValue("top", top);
        rs->setValue("ack", ack);
        rs->update();
    }

    std::unique_ptr<Transaction> stage;
};

} // namespace melvork::test
