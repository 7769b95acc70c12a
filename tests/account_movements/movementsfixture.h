/*
 * Writes rows into the `cari`, `carihar`, `cekhar` and `takhar` tables through recordsets and
 * finds them again by index, without going through the posting code. The database reference is the
 * only state the methods share, and each call opens its own recordset. Nothing here keeps the
 * tables in step, so a test has to supply figures that agree with each other.
 */
#pragma once
// Tests of the account movements: one company per suite with three accounts (a customer, a
// supplier and a bank), movements, cheques and notes written straight into its database, and
// scripted message boxes.
#include "common/qtprint.h"
#include "common/tempcompany.h"
#include "core/cardposting.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "platform/messages.h"
#include "core/state.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>


namespace melvork::test {

// An aggregate: a braced initialiser fills the members in this order, so moving one shifts the
// values in such lists.
struct Row
{
    QString eno;
    QString tip;
    QString ckod;
    double brc = 0;
    double alc = 0;
    QString ack = QString();
    QDate tar = QDate(2015, 1, 5);
};

class MovementsData
{
public:
    explicit MovementsData(Database &db) : db_(db) {}

    // The totals are stored as passed. add() leaves the card alone, so an account with movements
    // needs matching `brc` and `alc` here.
    void addAccount(const QString &kod, const QString &drm, double brc = 0, double alc = 0)
    {
        auto rs = db_.openTable(QStringLiteral("cari"));
        rs->addNew();
        rs->setValue("kod", kod);
        rs->setValue("adi", QStringLiteral("Hesap ") + kod);
        rs->setValue("drm", drm);
        rs->setValue("brc", brc);
        rs->setValue("alc", alc);
        // Debit less credit: 100 and 40 give 60, 40 and 100 give -60.
        rs->setValue("bak", brc - alc);
        rs->update();
    }
    // Writes the row with the next `ref` and returns it.
    qint64 add(const Row &r)
    {
        auto last = db_.openTable(QStringLiteral("carihar"));
        // In `ref` order the last row holds the highest `ref`, which the next number is built on.
        last->setIndex("ref");
        last->moveLast();
        // An empty table starts at 1; with 1, 2 and 5 present the new row gets 6, so gaps are not
        // filled.
        const qint64 ref = last->eof() || last->bof() ? 1 : last->value("ref").toInt() + 1;
        auto rs = db_.openTable(QStringLiteral("carihar"));
        rs->addNew();
        rs->setValue("ref", ref);
        rs->setValue("eno", r.eno);
        rs->setValue("tip", r.tip);
        rs->setValue("ckod", r.ckod);
        rs->setValue("tar", dateSerial(r.tar));
        rs->setValue("brc", r.brc);
        rs->setValue("alc", r.alc);
        rs->setValue("ack", r.ack);
        rs->update();
        return ref;
    }
    void addCheque(const QString &cekn, const QString &ckod, const QString &ckod1, double tut, const QString &dur)
    {
        auto rs = db_.openTable(QStringLiteral("cekhar"));
        rs->addNew();
        // Numbered from the row count, not from the highest `ref` as in add().
        rs->setValue("ref", rs->recordCount() + 1);
        rs->setValue("cekn", cekn);
        rs->setValue("ckod", ckod);
        rs->setValue("ckod1", ckod1);
        rs->setValue("tut", tut);
        rs->setValue("dur", dur);
        rs->setValue("tip", QStringLiteral("M"));
        rs->update();
    }
    // `drm` is not worked out from the amounts: a note with `tut` 100 and `odenen` 100 keeps
    // whatever state the caller gives.
    void addNote(const QString &senn, double tut, double odenen, const QString &drm)
    {
        auto rs = db_.openTable(QStringLiteral("takhar"));
        rs->addNew();
        rs->setValue("ref", rs->recordCount() + 1);
        rs->setValue("senn", senn);
        rs->setValue("tut", tut);
        rs->setValue("odenen", odenen);
        rs->setValue("drm", drm);
        rs->update();
    }
    // The recordset comes back standing on the row found, or null when no row has the key, so test
    // the pointer before reading fields.
    std::shared_ptr<Recordset> find(const QString &table, const QString &index, const Value &key)
    {
        auto rs = db_.openTable(table);
        rs->setIndex(index);
        rs->seek("=", key);
        return rs->noMatch() ? nullptr : rs;
    }
    std::shared_ptr<Recordset> card(const QString &kod) { return find(QStringLiteral("cari"), "kod", kod); }
    std::shared_ptr<Recordset> movement(qint64 ref) { return find(QStringLiteral("carihar"), "ref", ref); }
    std::shared_ptr<Recordset> cheque(const QString &cekn) { return find(QStringLiteral("cekhar"), "cekn", cekn); }
    std::shared_ptr<Recordset> note(const QString &senn) { return find(QStringLiteral("takhar"), "senn", senn); }
    qint64 movementCount() { return db_.openTable(QStringLiteral("carihar"))->recordCount(); }

private:
    // Not owned: the database must outlive this object.
    Database &db_;
};

} // namespace melvork::test
