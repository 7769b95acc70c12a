#pragma once
// A fresh company for each maintenance test, rows added by field and value, and a look at one
// row's fields.
#include "data/database.h"
#include "data/decimalform.h"
#include "data/query.h"
#include "data/recordset.h"
#include "common/postingrows.h"
#include "common/tempcompany.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace melvork::test {

using FieldValues = std::initializer_list<std::pair<const char *, Value>>;

inline void addRow(Database &db, const char *table, FieldValues values)
{
    auto rs = db.openTable(QString::fromLatin1(table));
    rs->addNew();
    for (const auto &[field, value] : values)
        rs->setValue(QString::fromLatin1(field), value);
    rs->update();
}

// The fields of the first row of `table` whose `keyField` is `key` (exactly as stored), as
// "a|b|c"; "-" when there is none.
inline QString rowText(Database &db, const char *table, const char *keyField, const QString &key,
                       const QStringList &fields)
{
    auto rs = db.openTable(QString::fromLatin1(table));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->text(QString::fromLatin1(keyField)) != key)
            continue;
        QStringList out;
        for (const QString &f : fields)
            out << rs->value(f).toString();
        return out.join(u'|');
    }
    return QStringLiteral("-");
}

// A figure as the decimal a card keeps it to, every thousandth shown: 69999999999999.300.
inline QString thousandths(double value)
{
    const qint64 units = wholeUnits(value, kQuantityDecimals);
    const QString digits = QString::number(units < 0 ? -units : units).rightJustified(4, u'0');
    return (units < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 3) + u'.' + digits.right(3);
}

// The opening rows of the card `code` in the movement file `table`, in `ref` order, each as
// "<ref> <tip> <brc> <alc>" to the thousandth.
inline QStringList openingRows(Database &db, const QString &table, const QString &code)
{
    QStringList out;
    auto rows = db.openTable(table);
    rows->setIndex(QStringLiteral("ref"));
    const QString codeField = table == QLatin1String("stokhar") ? QStringLiteral("skod") : QStringLiteral("ckod");
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        if (rows->text(codeField) == code)
            out << QStringLiteral("%1 %2 %3 %4").arg(rows->text("ref"), rows->text("tip"), thousandths(rows->number("brc")),
                                                      thousandths(rows->number("alc")));
    return out;
}

// The rows of `tables`, each under its name, every figure as its shortest exact double (a dump
// that tells 69,999,999,999,999.30 from .34, which 15 digits do not).
inline QString exactDump(Database &db, const QStringList &tables)
{
    QString out;
    for (const QString &t : tables) {
        out += t + u'\n';
        auto rs = db.openTable(t);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            for (int f = 0; f < rs->fieldCount(); ++f) {
                const Value v = rs->value(f);
                out += v.isNull() ? QStringLiteral("~")
                                  : v.kind() == Value::Kind::Real ? QString::number(v.toDouble(), 'g', 17)
                                                                  : v.toString();
                out += u'|';
            }
            out += u'\n';
        }
    }
    return out;
}

// The i-th pair of a fixed table of typed figures a + b in whole units (cents, or thousandths
// of a quantity): 0.10 + 0.20, then 527.65 + 587.19, then pairs spread over 0.01 to 1,000.00;
// in floating point about one sum in five differs from the figure of a + b.
inline std::pair<qint64, qint64> typedPair(int i)
{
    if (i == 0)
        return {10, 20};
    if (i == 1)
        return {52765, 58719};
    return {qint64(i) * 7919 % 100000 + 1, qint64(i) * 104729 % 100000 + 1};
}

class MaintenanceFixture : public ::testing::Test
{
protected:
    void SetUp() override { company = std::make_unique<TempCompany>(); }
    void TearDown() override { company.reset(); }
    Database &db() { return *company->db; }
    QString card(const char *table, const QString &code)
    {
        return rowText(db(), table, "kod", code, {QStringLiteral("brc"), QStringLiteral("alc"), QStringLiteral("bak")});
    }
    // The card's `brc`, `alc` and `bak` to the thousandth, as "brc|alc|bak"; "-" when none.
    QString exactCard(const char *table, const QString &code)
    {
        auto rs = db().openTable(QString::fromLatin1(table));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->text(QStringLiteral("kod")) == code)
                return thousandths(rs->number(QStringLiteral("brc"))) + u'|' + thousandths(rs->number(QStringLiteral("alc"))) +
                       u'|' + thousandths(rs->number(QStringLiteral("bak")));
        return QStringLiteral("-");
    }

    std::unique_ptr<TempCompany> company;
};

} // namespace melvork::test
