/*
 * Seeds rows for the tests and reads them back, one table per call, through a recordset that the
 * call opens itself. The writers keep nothing in step between tables: a movement leaves its card's
 * totals alone and may name a card that does not exist. A test that needs both to agree must write
 * both. The readers hand back a recordset standing on the row found, so a test can check its
 * fields or edit it in place.
 */
#pragma once
// Tests of the stock movements, reports and recipes: one company per suite with stock cards,
// accounts, movements and recipes written straight into its database, and scripted message
// boxes.
#include "common/qtprint.h"
#include "common/tempcompany.h"
#include "core/state.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "platform/messages.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>


namespace melvork::test {

// Tests fill this by position, as in {"E1", "GS", "A1", 1, 0}, so reordering the fields would
// silently swap values such as brc and alc.
struct StockRow
{
    QString eno;
    QString tip;
    QString skod;
    double brc = 0;
    double alc = 0;
    QDate tar = QDate(2015, 1, 5);
    QString ckod = QString();
    double bfiy = 0;
    QString ack = QString();
};

class StockData
{
public:
    explicit StockData(Database &db) : db_(db) {}

    // An empty adi becomes "Stok " and the code. The balance is derived here, so brc 10 and alc 2
    // store bak 8.
    void addStock(const QString &kod, double brc = 0, double alc = 0, const QString &adi = QString())
    {
        auto rs = db_.openTable(QStringLiteral("stok"));
        rs->addNew();
        rs->setValue("kod", kod);
        rs->setValue("adi", adi.isEmpty() ? QStringLiteral("Stok ") + kod : adi);
        rs->setValue("brm", QStringLiteral("AD"));
        rs->setValue("kdv", 18);
        rs->setValue("brc", brc);
        rs->setValue("alc", alc);
        rs->setValue("bak", brc - alc);
        rs->update();
    }
    void addAccount(const QString &kod)
    {
        auto rs = db_.openTable(QStringLiteral("cari"));
        rs->addNew();
        rs->setValue("kod", kod);
        rs->setValue("adi", QStringLiteral("Hesap ") + kod);
        rs->setValue("drm", QStringLiteral("2"));
        rs->update();
    }
    void addRecipe(const QString &kod, const QString &ack)
    {
        auto rs = db_.openTable(QStringLiteral("recete"));
        rs->addNew();
        rs->setValue("kod", kod);
        rs->setValue("ack", ack);
        rs->update();
    }
    void addItem(const QString &rkod, const QString &skod, const QString &bcrp, const QString &drm)
    {
        auto rs = db_.openTable(QStringLiteral("reckal"));
        rs->addNew();
        rs->setValue("RKod", rkod);
        rs->setValue("SKod", skod);
        rs->setValue("BCrp", bcrp);
        rs->setValue("Drm", drm);
        rs->update();
    }
    // Writes the row with the next `ref` and returns it.
    qint64 add(const StockRow &r)
    {
        auto rs = db_.openTable(QStringLiteral("stokhar"));
        rs->setIndex("ref");
        rs->moveLast();
        // Relies on the "ref" index being set, so that the last row holds the highest ref: 1 in an
        // empty table, 8 after 7. Deleting the last row frees its number for the next one.
        const qint64 ref = rs->eof() || rs->bof() ? 1 : rs->value("ref").toInt() + 1;
        rs->addNew();
        rs->setValue("ref", ref);
        rs->setValue("eno", r.eno);
        rs->setValue("tip", r.tip);
        rs->setValue("skod", r.skod);
        rs->setValue("ckod", r.ckod);
        rs->setValue("tar", dateSerial(r.tar));
        rs->setValue("brc", r.brc);
        rs->setValue("alc", r.alc);
        rs->setValue("bfiy", r.bfiy);
        rs->setValue("ack", r.ack);
        rs->update();
        return ref;
    }
    // Returns null when no row has the key, so a test can assert a row's absence; check before
    // dereferencing where that is possible.
    std::shared_ptr<Recordset> find(const QString &table, const QString &index, const Value &key)
    {
        auto rs = db_.openTable(table);
        rs->setIndex(index);
        rs->seek("=", key);
        return rs->noMatch() ? nullptr : rs;
    }
    std::shared_ptr<Recordset> card(const QString &kod) { return find(QStringLiteral("stok"), "kod", kod); }
    std::shared_ptr<Recordset> movement(qint64 ref) { return find(QStringLiteral("stokhar"), "ref", ref); }
    qint64 count(const QString &table) { return db_.openTable(table)->recordCount(); }

private:
    // Not owned: the database must outlive this object.
    Database &db_;
};

} // namespace melvork::test
