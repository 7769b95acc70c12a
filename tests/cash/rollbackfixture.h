#pragma once
// The base of the posting and monitoring tests of the cash book (one company for the suite,
// every test rolled back): the account and the cheque both write, and a look at card fields.
#include "common/rolledback.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "core/genel.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace melvork::test {

class CashRollbackTest : public RolledBackTest
{
protected:
    // Account "C1" with a debit of 1,000 and its portfolio cheque "A100" of 2,500 (ref 1), with
    // `chequeFields` besides.
    static void addAccountAndCheque(std::initializer_list<std::pair<const char *, Value>> chequeFields = {})
    {
        auto cari = company->table("cari");
        cari->addNew();
        cari->setValue("kod", "C1");
        cari->setValue("adi", QStringLiteral("Müşteri Bir"));
        cari->setValue("brc", 1000.0);
        cari->setValue("alc", 0.0);
        cari->setValue("bak", 1000.0);
        cari->update();
        auto cek = company->table("cekhar");
        cek->addNew();
        cek->setValue("ref", qint64(1));
        cek->setValue("cekn", "A100");
        cek->setValue("ckod", "C1");
        cek->setValue("dur", "P");
        cek->setValue("tip", "M");
        for (const auto &[f, v] : chequeFields)
            cek->setValue(QString::fromLatin1(f), v);
        cek->setValue("tut", 2500.0);
        cek->update();
    }

    // Field `name` of the card of `table` whose code is `key`; -1 when there is none.
    static double field(const char *table, const char *key, const char *name)
    {
        auto rs = company->table(QString::fromLatin1(table));
        rs->setIndex("kod");
        rs->seek("=", QString::fromLatin1(key));
        return rs->noMatch() ? -1 : rs->number(QString::fromLatin1(name));
    }
    static qint64 rows(const char *table) { return company->table(QString::fromLatin1(table))->recordCount(); }
};

} // namespace melvork::test
