#pragma once
// Tests of the stock windows: the accounts' fixture (temporary company, scripted message boxes,
// menu unlock counter, keys to the focused widget, workbooks written with xlwt) with stock
// cards and stock movements written straight into the company database.
#include "accounts/accountsfixture.h"

#include <optional>

namespace melvork::test {

struct Stock
{
    QString kod;
    QString adi = QString();
    double brc = 0;
    double alc = 0;
    // Barcodes: nothing leaves the field without a value.
    std::optional<QString> barkod1 = std::nullopt;
    std::optional<QString> barkod2 = std::nullopt;
    std::optional<QString> barkod3 = std::nullopt;
};

class StockTest : public AccountsTest
{
protected:
    void addStock(const Stock &s)
    {
        auto rs = company.table(QStringLiteral("stok"));
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), s.kod);
        rs->setValue(QStringLiteral("adi"), s.adi.isNull() ? s.kod + QStringLiteral(" adı") : s.adi);
        rs->setValue(QStringLiteral("brc"), s.brc);
        rs->setValue(QStringLiteral("alc"), s.alc);
        rs->setValue(QStringLiteral("bak"), s.brc - s.alc);
        if (s.barkod1)
            rs->setValue(QStringLiteral("Barkod1"), *s.barkod1);
        if (s.barkod2)
            rs->setValue(QStringLiteral("Barkod2"), *s.barkod2);
        if (s.barkod3)
            rs->setValue(QStringLiteral("Barkod3"), *s.barkod3);
        rs->update();
    }
    void addStocks(std::initializer_list<Stock> list)
    {
        for (const Stock &s : list)
            addStock(s);
    }
    void addStockMovement(const QString &skod)
    {
        auto rs = company.table(QStringLiteral("stokhar"));
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), qint64(rs->recordCount() + 1));
        rs->setValue(QStringLiteral("skod"), skod);
        rs->setValue(QStringLiteral("tip"), QStringLiteral("SF"));
        rs->update();
    }
    // The stored card of a code, or nullptr.
    std::shared_ptr<Recordset> stock(const QString &kod)
    {
        auto rs = company.table(QStringLiteral("stok"));
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), kod);
        return rs->noMatch() ? nullptr : rs;
    }
    qint64 stockCount() { return company.table(QStringLiteral("stok"))->recordCount(); }
};

} // namespace melvork::test
