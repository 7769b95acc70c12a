#pragma once
// A small query builder: conditions on the fields of one table and an ordering by one field
// (or by several, each breaking the ties of the one before).
// Conditions compile to SQL with every value bound as a parameter; field names are checked
// against the table's declaration before they reach SQL.
//
//   Query q("carihar");
//   q.where((F("ckod") >= "120") && (F("ckod") <= "129") && F("tar").isNotNull()).orderBy("tar");
//   q.where(F("brc") > F("alc"));
//   q.where((F("dur") == "P") || (F("dur") == "X"));
#include "data/value.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace melvork {

struct TableDecl;

enum class CmpOp { Eq, Ne, Lt, Le, Gt, Ge };

class Cond
{
public:
    Cond() = default; // no condition: every row

    // With `decimals` of 0 or more, the field's value rounded to that many decimals as cardTotal
    // rounds it (data/decimalform.h) is compared: totals compare as the decimals they are kept
    // to, whatever binary remainder a sum left them (0.30000000000000004 equals 0.3).
    static Cond compare(const QString &field, CmpOp op, const Value &v, int decimals = -1);
    // The field's text equals `v` letter for letter, case counting (not through the field's
    // collation); a condition beside an equality through the collation, which an index serves.
    static Cond sameLetters(const QString &field, const Value &v);
    static Cond compareFields(const QString &a, CmpOp op, const QString &b, int decimalsA = -1, int decimalsB = -1);
    static Cond isNull(const QString &field, bool negate = false);

    Cond operator&&(const Cond &o) const;
    Cond operator||(const Cond &o) const;

    bool isEmpty() const { return !node_; }
    // Whether the condition only asks if one field equals one of some texts (F(f) == "a" ||
    // F(f) == "b" ...); then that field and the texts.
    bool anyOfTexts(QString *field, std::vector<Value> *values) const;

    // SQL text for a WHERE clause with "?" for each value, appended to `params` in order.
    // The comparisons of the fields in `unindexed` are written so that the engine does not
    // seek on their indexes. Throws DbError for a field the table does not have.
    QString toSql(const TableDecl &table, std::vector<Value> &params, const QStringList &unindexed = {}) const;

    struct Node;
    static Cond fromNode(std::shared_ptr<const Node> n) { Cond c; c.node_ = std::move(n); return c; }

private:
    std::shared_ptr<const Node> node_;
};

// A field of the table in a condition: F("tar") >= 45000.0, F("brc") > F("alc"),
// F("brc").rounded(2) == F("alc").rounded(2).
class F
{
public:
    explicit F(const char *name) : name_(QString::fromLatin1(name)) {}
    explicit F(const QString &name) : name_(name) {}

    // The field's value rounded to `decimals` in the comparisons it takes part in.
    F rounded(int decimals) const
    {
        F f(*this);
        f.decimals_ = decimals;
        return f;
    }

    Cond operator==(const Value &v) const { return Cond::compare(name_, CmpOp::Eq, v, decimals_); }
    Cond operator!=(const Value &v) const { return Cond::compare(name_, CmpOp::Ne, v, decimals_); }
    Cond operator<(const Value &v) const { return Cond::compare(name_, CmpOp::Lt, v, decimals_); }
    Cond operator<=(const Value &v) const { return Cond::compare(name_, CmpOp::Le, v, decimals_); }
    Cond operator>(const Value &v) const { return Cond::compare(name_, CmpOp::Gt, v, decimals_); }
    Cond operator>=(const Value &v) const { return Cond::compare(name_, CmpOp::Ge, v, decimals_); }

    Cond operator==(const F &o) const { return fields(CmpOp::Eq, o); }
    Cond operator!=(const F &o) const { return fields(CmpOp::Ne, o); }
    Cond operator<(const F &o) const { return fields(CmpOp::Lt, o); }
    Cond operator<=(const F &o) const { return fields(CmpOp::Le, o); }
    Cond operator>(const F &o) const { return fields(CmpOp::Gt, o); }
    Cond operator>=(const F &o) const { return fields(CmpOp::Ge, o); }

    Cond sameLetters(const Value &v) const { return Cond::sameLetters(name_, v); }
    Cond isNull() const { return Cond::isNull(name_); }
    Cond isNotNull() const { return Cond::isNull(name_, true); }

private:
    Cond fields(CmpOp op, const F &o) const { return Cond::compareFields(name_, op, o.name_, decimals_, o.decimals_); }

    QString name_;
    int decimals_ = -1; // not rounded
};

class Query
{
public:
    explicit Query(const QString &table) : table_(table) {}
    explicit Query(const char *table) : table_(QString::fromLatin1(table)) {}

    Query &where(const Cond &c) { where_ = c; return *this; }
    Query &orderBy(const QString &field) { orderBy_ = QStringList{field}; return *this; }
    Query &orderBy(const char *field) { orderBy_ = QStringList{QString::fromLatin1(field)}; return *this; }
    // Ordered by the first field, rows of equal value by the next, and so on (storage order
    // last): for a list served in that order by a program's own index (TableDecl::ownIndexes).
    Query &orderBy(const QStringList &fields) { orderBy_ = fields; return *this; }
    // Reads only these fields (and the order field); the others read as Null. For cursors that
    // go through many rows for a few of their fields. An edit through such a cursor writes
    // only the fields it sets.
    Query &select(const QStringList &fields) { fields_ = fields; return *this; }
    // Checks the conditions on `field` row by row instead of seeking them on its index. For a
    // range known to cover most of the table (everything before a date, say), where reading
    // the rows in storage order, or by the index of another condition, costs far less than a
    // look-up of each row from the index. Order and results are the same.
    Query &unindexed(const QString &field) { unindexed_ << field; return *this; }

    const QString &table() const { return table_; }
    const Cond &condition() const { return where_; }
    // The first ordering field (empty: storage order), and all of them.
    QString order() const { return orderBy_.value(0); }
    const QStringList &orderFields() const { return orderBy_; }
    const QStringList &fields() const { return fields_; }
    const QStringList &unindexedFields() const { return unindexed_; }

private:
    QString table_;
    Cond where_;
    QStringList orderBy_;
    QStringList fields_; // empty: every field
    QStringList unindexed_;
};

} // namespace melvork
