/*
 * Turns conditions on table fields into SQL text with bound values. The static makers and the &&
 * and || operators build a tree of nodes that holds only names, operators and values; nothing is
 * checked until toSql walks it with a table's declaration. That walk writes the text and appends
 * the parameters in the same left-to-right order, which keeps each "?" paired with its value.
 * Nodes are not changed once a Cond holds them, so conditions share subtrees by pointer.
 */
#include "data/query.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/decimalform.h"
#include "data/fieldrules.h"
#include "data/schema.h"

namespace melvork {

struct Cond::Node
{
    enum class Kind { Compare, CompareFields, IsNull, And, Or } kind;
    QString field;
    QString other;
    CmpOp op = CmpOp::Eq;
    // Kept as given: the field's type is known only in build, which coerces it.
    Value value;
    bool negate = false;
    bool sameLetters = false; // Compare with Eq: letter for letter, not through the collation
    int decimals = -1;        // the field rounded to so many decimals; -1: as stored
    int otherDecimals = -1;   // the same for `other`
    std::vector<std::shared_ptr<const Node>> children;
};

namespace {

const char *opSql(CmpOp op)
{
    switch (op) {
    case CmpOp::Eq: return "=";
    case CmpOp::Ne: return "<>";
    case CmpOp::Lt: return "<";
    case CmpOp::Le: return "<=";
    case CmpOp::Gt: return ">";
    case CmpOp::Ge: return ">=";
    }
    return "=";
}

const FieldDecl &fieldOf(const TableDecl &t, const QString &name)
{
    const FieldDecl *f = t.field(name);
    if (!f)
        throw DbError(DbError::Code::NoField,
                      QStringLiteral("\"%1\" tablosunda \"%2\" alanı yok.").arg(t.name, name), name);
    return *f;
}

// A field as the left side of a comparison; "+" keeps the engine from seeking on the field's
// index while the field keeps its collation.
QString operand(const FieldDecl &f, const QStringList &unindexed)
{
    const QString q = quoteIdent(f.name);
    return unindexed.contains(f.name, Qt::CaseInsensitive) ? QLatin1Char('+') + q : q;
}

// An operand rounded to `decimals` when they are 0 or more, as cardTotal rounds (the total
// function), the decimals bound.
QString roundedOperand(const FieldDecl &f, const QStringList &unindexed, int decimals, std::vector<Value> &params)
{
    if (decimals < 0)
        return operand(f, unindexed);
    // This "?" stands inside the operand, so its value goes in before the compared one: a field
    // rounded to 2 decimals and compared with 5 binds 2, then 5.
    params.push_back(Value(qint64(decimals)));
    return QStringLiteral("%1(%2, ?)").arg(QLatin1StringView(kTotalFunction), operand(f, unindexed));
}

QString build(const Cond::Node &n, const TableDecl &t, std::vector<Value> &params, const QStringList &unindexed)
{
    using K = Cond::Node::Kind;
    switch (n.kind) {
    case K::Compare: {
        // Looked up outside the try: an unknown field must throw, not pass for a value that
        // matches nothing.
        const FieldDecl &f = fieldOf(t, n.field);
        Value v;
        // A refused value still follows SQL's rule for Null: a row whose field is Null satisfies
        // neither "=" nor "<>", hence IS NOT NULL for "<>".
        try {
            v = coerceToField(f, n.value);
        } catch (const DbError &) {
            // A value that the field cannot hold matches nothing (and "<>" everything).
            return n.op == CmpOp::Ne ? QStringLiteral("(%1 IS NOT NULL)").arg(operand(f, unindexed)) : QStringLiteral("(0)");
        }
        // The explicit COLLATE overrides the field's own collation, so an index ordered by that
        // collation cannot serve this test.
        if (n.sameLetters) {
            params.push_back(v);
            return QStringLiteral("(%1 = ? COLLATE BINARY)").arg(operand(f, unindexed));
        }
        const QString left = roundedOperand(f, unindexed, n.decimals, params);
        // A Null is bound like any other value, and then no row matches, even with "<>"; only an
        // IsNull node finds Nulls.
        params.push_back(v);
        return QStringLiteral("(%1 %2 ?)").arg(left, QLatin1String(opSql(n.op)));
    }
    case K::CompareFields: {
        // Two statements, not two arguments of one call: C++ leaves the order of argument
        // evaluation open, and the left decimals must reach params before the right ones.
        const QString left = roundedOperand(fieldOf(t, n.field), unindexed, n.decimals, params);
        const QString right = roundedOperand(fieldOf(t, n.other), unindexed, n.otherDecimals, params);
        return QStringLiteral("(%1 %2 %3)").arg(left, QLatin1String(opSql(n.op)), right);
    }
    case K::IsNull:
        return QStringLiteral("(%1 IS %2NULL)").arg(operand(fieldOf(t, n.field), unindexed), n.negate ? QStringLiteral("NOT ") : QString());
    case K::And:
    case K::Or: {
        QStringList parts;
        for (const auto &c : n.children)
            parts << build(*c, t, params, unindexed);
        // The parentheses keep an OR group whole inside an AND, which binds tighter in SQL.
        return QLatin1Char('(') + parts.join(n.kind == K::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    }
    return QStringLiteral("(1)");
}

} // namespace

namespace {
std::shared_ptr<Cond::Node> leaf(Cond::Node::Kind kind, const QString &field)
{
    auto n = std::make_shared<Cond::Node>();
    n->kind = kind;
    n->field = field;
    return n;
}
} // namespace

Cond Cond::compare(const QString &field, CmpOp op, const Value &v, int decimals)
{
    auto n = leaf(Node::Kind::Compare, field);
    n->op = op;
    n->value = v;
    n->decimals = decimals;
    return fromNode(n);
}

Cond Cond::sameLetters(const QString &field, const Value &v)
{
    auto n = leaf(Node::Kind::Compare, field);
    n->op = CmpOp::Eq;
    n->value = v;
    n->sameLetters = true;
    return fromNode(n);
}

Cond Cond::compareFields(const QString &a, CmpOp op, const QString &b, int decimalsA, int decimalsB)
{
    auto n = leaf(Node::Kind::CompareFields, a);
    n->op = op;
    n->other = b;
    n->decimals = decimalsA;
    n->otherDecimals = decimalsB;
    return fromNode(n);
}

Cond Cond::isNull(const QString &field, bool negate)
{
    auto n = leaf(Node::Kind::IsNull, field);
    n->negate = negate;
    return fromNode(n);
}

static Cond combine(const Cond &a, const Cond &b, Cond::Node::Kind kind,
                    const std::shared_ptr<const Cond::Node> &na, const std::shared_ptr<const Cond::Node> &nb)
{
    // An empty side is dropped, under || as well: Cond() || x is x, not every row, so a condition
    // can be gathered in a loop starting from Cond().
    if (!na)
        return b;
    if (!nb)
        return a;
    auto n = std::make_shared<Cond::Node>();
    n->kind = kind;
    for (const auto &x : {na, nb}) {
        // A side of the same kind gives its children instead of itself, so a || b || c is one Or
        // of three leaves. anyOfTexts relies on this, as it looks only one level down.
        if (x->kind == kind)
            n->children.insert(n->children.end(), x->children.begin(), x->children.end());
        else
            n->children.push_back(x);
    }
    return Cond::fromNode(n);
}

Cond Cond::operator&&(const Cond &o) const
{
    return combine(*this, o, Node::Kind::And, node_, o.node_);
}

Cond Cond::operator||(const Cond &o) const
{
    return combine(*this, o, Node::Kind::Or, node_, o.node_);
}

bool Cond::anyOfTexts(QString *field, std::vector<Value> *values) const
{
    if (!node_)
        return false;
    std::vector<std::shared_ptr<const Node>> leaves;
    // A lone comparison counts as a list of one; an And lands there too and is refused by the kind
    // test below.
    if (node_->kind == Node::Kind::Or)
        leaves = node_->children;
    else
        leaves.push_back(node_);
    QString name;
    std::vector<Value> out;
    for (const auto &n : leaves) {
        // One leaf of another sort refuses the whole condition, and the outputs stay untouched
        // because they are filled only after the loop.
        if (n->kind != Node::Kind::Compare || n->op != CmpOp::Eq || n->sameLetters || n->decimals >= 0 || !n->value.isText())
            return false;
        if (!name.isEmpty() && name.compare(n->field, Qt::CaseInsensitive) != 0)
            return false;
        name = n->field;
        out.push_back(n->value);
    }
    *field = name;
    *values = std::move(out);
    return true;
}

QString Cond::toSql(const TableDecl &table, std::vector<Value> &params, const QStringList &unindexed) const
{
    // No text at all, so the caller must leave out the WHERE keyword too.
    if (!node_)
        return QString();
    return build(*node_, table, params, unindexed);
}

} // namespace melvork
