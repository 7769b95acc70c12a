#pragma once
// Rows the cheque tests write straight into a company: accounts of a kind, customers, and
// customer cheques of account "C" received on bordro 50001.
#include "core/genel.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/recordset.h"

#include <initializer_list>
#include <optional>

namespace melvork::test {

struct AccountSeed
{
    const char *code;
    const char *kind; // `cari.drm`
};

// Cards named "Hesap <code>", each with `debit` on `brc` and `bak`.
inline void addAccounts(Database &db, std::initializer_list<AccountSeed> seeds, double debit = 0)
{
    auto cari = db.openTable(QStringLiteral("cari"));
    for (const AccountSeed &s : seeds) {
        cari->addNew();
        cari->setValue("kod", s.code);
        cari->setValue("adi", QStringLiteral("Hesap %1").arg(QString::fromLatin1(s.code)));
        cari->setValue("drm", s.kind);
        cari->setValue("brc", debit);
        cari->setValue("alc", 0.0);
        cari->setValue("bak", debit);
        cari->update();
    }
}

// Customer cards named "Müşteri <code>", with `debit` on `brc` and `bak` when it is given.
inline void addCustomers(Database &db, std::initializer_list<const char *> codes,
                         std::optional<double> debit = std::nullopt)
{
    auto cari = db.openTable(QStringLiteral("cari"));
    for (const char *code : codes) {
        cari->addNew();
        cari->setValue("kod", code);
        cari->setValue("adi", QStringLiteral("Müşteri %1").arg(QString::fromLatin1(code)));
        if (debit) {
            cari->setValue("brc", *debit);
            cari->setValue("alc", 0.0);
            cari->setValue("bak", *debit);
        }
        cari->update();
    }
}

struct ChequeSeed
{
    const char *number;
    const char *dur;
    double amount;
    const char *due = "31.03.2017";
    const char *ckod1 = "";
};

// A customer cheque with the next `ref`; returns that `ref`.
inline qint64 addCheque(Database &db, const ChequeSeed &c)
{
    auto rs = db.openTable(QStringLiteral("cekhar"));
    rs->setIndex(QStringLiteral("ref"));
    rs->moveLast();
    const qint64 ref = rs->eof() ? 1 : rs->value("ref").toInt() + 1;
    rs->addNew();
    rs->setValue("ref", ref);
    rs->setValue("bno", "50001");
    rs->setValue("ckod", "C");
    rs->setValue("ckod1", c.ckod1);
    rs->setValue("tar", dateSerial(QDate(2017, 2, 1)));
    rs->setValue("dur", c.dur);
    rs->setValue("tip", "M");
    rs->setValue("drm", "A");
    rs->setValue("asl", "Asıl");
    rs->setValue("bnk", "Banka");
    rs->setValue("cekn", c.number);
    rs->setValue("vad", dateSerial(dateFromText(QString::fromLatin1(c.due))));
    rs->setValue("tut", c.amount);
    rs->update();
    return ref;
}

// The cheque of `ref`, current in a cursor on index `ref` (noMatch() when it is gone).
inline std::shared_ptr<Recordset> chequeRow(Database &db, qint64 ref)
{
    auto rs = db.openTable(QStringLiteral("cekhar"));
    rs->setIndex(QStringLiteral("ref"));
    rs->seek(QStringLiteral("="), ref);
    return rs;
}

} // namespace melvork::test
