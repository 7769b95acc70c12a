#include "data/recordset.h"

#include "data/decimalform.h"

#include "data/collation.h"
#include "data/fieldrules.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace melvork {

namespace {

constexpr int kFirstBatch = 16;
constexpr int kMaxBatch = 1024;
constexpr size_t kMaxWindow = 4096;

// The texts of ASCII alone (codes, numbers, types) bound to one statement, as the file's UTF-8
// in a buffer of the bind site: the engine takes them in place, neither copying nor turning
// them. Declared before the statement's StmtUse, so the buffer outlives the binding; only for a
// statement stepped to its end before another statement binds.
class NarrowTexts
{
public:
    // Binds `s` from the buffer; false (nothing bound) for a text with other letters or one the
    // buffer has no room left for.
    bool bind(sqlite3_stmt *st, int i, const QString &s, int &rc)
    {
        const qsizetype size = s.size();
        if (size > qsizetype(sizeof buffer_) - used_)
            return false;
        char *out = buffer_ + used_;
        const QChar *in = s.constData();
        for (qsizetype k = 0; k < size; ++k) {
            const char16_t c = in[k].unicode();
            if (c >= 0x80)
                return false;
            out[k] = char(c);
        }
        used_ += size;
        rc = sqlite3_bind_text(st, i, out, int(size), SQLITE_STATIC);
        return true;
    }

private:
    char buffer_[1024];
    qsizetype used_ = 0;
};

void bindValue(Database &db, sqlite3_stmt *st, int i, const Value &v, NarrowTexts *narrow = nullptr)
{
    int rc = SQLITE_OK;
    switch (v.kind()) {
    case Value::Kind::Null: rc = sqlite3_bind_null(st, i); break;
    case Value::Kind::Integer: rc = sqlite3_bind_int64(st, i, v.toInt()); break;
    case Value::Kind::Real: rc = sqlite3_bind_double(st, i, v.toDouble()); break;
    case Value::Kind::Text: {
        if (narrow && narrow->bind(st, i, *v.text(), rc))
            break;
        // The value's own characters, read in place: every value bound lives until the
        // statement is reset, and the engine turns them into the file's UTF-8 as it binds.
        const QString &s = *v.text();
        const void *chars = s.isEmpty() ? static_cast<const void *>(u"") : static_cast<const void *>(s.constData());
        rc = sqlite3_bind_text16(st, i, chars, int(s.size() * qsizetype(sizeof(char16_t))), SQLITE_STATIC);
        break;
    }
    }
    if (rc != SQLITE_OK)
        db.fail(QStringLiteral("değer bağlama"), rc);
}

// Resets a cached statement whatever way the scope is left. Its parameters are not cleared:
// every use binds each of them afresh before it steps.
struct StmtUse
{
    sqlite3_stmt *st;
    ~StmtUse() { sqlite3_reset(st); }
};

// Numbers appended to a statement's key, their count first.
void appendInts(std::string &key, const std::vector<int> &numbers)
{
    const int count = int(numbers.size());
    key.append(reinterpret_cast<const char *>(&count), sizeof count);
    key.append(reinterpret_cast<const char *>(numbers.data()), numbers.size() * sizeof(int));
}

} // namespace

Recordset::Recordset(std::shared_ptr<Database> db, const TableInfo &table, const Cond &where,
                     const QStringList &orderFields, bool tableCursor, const QStringList &fields,
                     const QStringList &unindexed)
    : db_(std::move(db)), t_(&table), where_(where), tableCursor_(tableCursor)
{
    whereSql_ = where_.toSql(t_->decl, whereParams_, unindexed);
    for (const QString &f : orderFields)
        if (!f.isEmpty())
            order_.push_back(fieldIndex(f));
    orderField_ = order_.empty() ? -1 : order_.front();
    if (fields.isEmpty()) {
        for (int i = 0; i < int(t_->decl.fields.size()); ++i)
            readFields_.push_back(i);
        selectList_ = t_->selectList;
    } else {
        // The order fields are always read: the cursor moves by their values.
        std::vector<bool> read(t_->decl.fields.size(), false);
        for (const QString &f : fields)
            read[size_t(fieldIndex(f))] = true;
        for (const int f : order_)
            read[size_t(f)] = true;
        selectList_ = QStringLiteral("rowid");
        for (int i = 0; i < int(read.size()); ++i)
            if (read[size_t(i)]) {
                readFields_.push_back(i);
                selectList_ += QStringLiteral(", ") + t_->quotedFields[i];
            }
    }
    stamp_ = db_->stamp(*t_);
}

int Recordset::fieldIndex(const QString &field) const
{
    const int i = t_->decl.fieldIndex(field);
    if (i < 0)
        throw DbError(DbError::Code::NoField,
                      QStringLiteral("\"%1\" tablosunda \"%2\" alanı yok.").arg(t_->decl.name, field), field);
    return i;
}

int Recordset::fieldIndex(QLatin1StringView field) const
{
    // A posting names the same fields row after row, each by the same literal: the field found
    // last time for that address is taken once its name is seen to be the one asked for.
    // Literals lie a few bytes apart: the address is spread over the slots by a multiplication.
    static_assert(std::tuple_size_v<decltype(t_->namedFields)> == 64);
    TableInfo::NamedField &known = t_->namedFields[size_t((quint64(quintptr(field.data())) * 0x9E3779B97F4A7C15ULL) >> 58)];
    if (known.name == field.data() && known.size == field.size()) {
        const QString &name = t_->decl.fields[size_t(known.field)].name;
        const QChar *have = name.constData();
        const char *asked = field.data();
        qsizetype k = 0;
        while (k < known.size && have[k].unicode() == uchar(asked[k]))
            ++k;
        if (k == known.size && name.size() == known.size)
            return known.field;
    }
    const int i = t_->decl.fieldIndex(field);
    if (i < 0)
        return fieldIndex(QString(field)); // throws with the name
    known = {field.data(), field.size(), i};
    return i;
}

std::string Recordset::shapeKey(char kind, std::initializer_list<int> parts) const
{
    std::string key(1, kind);
    appendInts(key, std::vector<int>(parts));
    const TableInfo *table = t_;
    key.append(reinterpret_cast<const char *>(&table), sizeof table);
    if (readFields_.size() == t_->decl.fields.size())
        key.push_back('*'); // every field, in field order
    else
        appendInts(key, readFields_);
    const int where = int(whereSql_.size());
    key.append(reinterpret_cast<const char *>(&where), sizeof where);
    key.append(reinterpret_cast<const char *>(whereSql_.constData()), size_t(where) * sizeof(QChar));
    return key;
}

// ---- reading rows ----

Recordset::Row Recordset::readRow(sqlite3_stmt *st) const
{
    Row r;
    r.vals.resize(t_->decl.fields.size());
    readRowInto(st, r);
    return r;
}

void Recordset::readRowInto(sqlite3_stmt *st, Row &r) const
{
    r.rowid = sqlite3_column_int64(st, 0);
    const auto &fields = t_->decl.fields;
    // Each value is read by its field's type; only a number that reads 0 is asked whether it is
    // Null (a text that is Null reads as no text at all), so most values cost one call.
    for (size_t n = 0; n < readFields_.size(); ++n) {
        const size_t i = size_t(readFields_[n]);
        const int c = int(n) + 1;
        Value &v = r.vals[i];
        switch (fields[i].type) {
        case FieldType::Text:
            if (const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c)))
                v = Value(QString::fromUtf8(text, sqlite3_column_bytes(st, c)));
            else
                v = Value();
            break;
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            if (const qint64 x = sqlite3_column_int64(st, c); x != 0 || sqlite3_column_type(st, c) != SQLITE_NULL)
                v = Value(x);
            else
                v = Value();
            break;
        case FieldType::Double:
        case FieldType::Date:
            if (const double x = sqlite3_column_double(st, c); x != 0 || sqlite3_column_type(st, c) != SQLITE_NULL)
                v = Value(x);
            else
                v = Value();
            break;
        }
    }
}

QString Recordset::fetchSql(const QString &extra, const QString &order, bool offset) const
{
    return selectSql(extra, order) + (offset ? QStringLiteral(" LIMIT ? OFFSET ?") : QStringLiteral(" LIMIT ?"));
}

QString Recordset::selectSql(const QString &extra, const QString &order) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList_, t_->quotedName);
    // The cursor's own condition (the position to read from) comes first: of two lower bounds
    // on the order field the engine seeks on the first, so a batch starts at the position
    // rather than at the start of the query's range.
    QStringList conds;
    if (!extra.isEmpty())
        conds << extra;
    if (!whereSql_.isEmpty())
        conds << whereSql_;
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

std::vector<Recordset::Row> Recordset::runFetch(const QString &extra, const std::vector<Value> &extraParams,
                                                const QString &order, int limit, qint64 offset)
{
    return runStatement(db_->prepare(fetchSql(extra, order, offset > 0)), extraParams, limit, offset);
}

std::vector<Recordset::Row> Recordset::runStatement(sqlite3_stmt *st, const std::vector<Value> &extraParams, int limit,
                                                    qint64 offset)
{
    NarrowTexts narrow;
    StmtUse use{st};
    int n = 1;
    for (const Value &v : extraParams)
        bindValue(*db_, st, n++, v, &narrow);
    for (const Value &v : whereParams_)
        bindValue(*db_, st, n++, v, &narrow);
    sqlite3_bind_int(st, n, limit);
    if (offset > 0)
        sqlite3_bind_int64(st, n + 1, offset);
    std::vector<Row> out;
    // A batch is read to its limit; a look-up of every match (no real limit) mostly finds a
    // few rows and grows as it goes, sparing a large allocation per key.
    if (limit < std::numeric_limits<int>::max())
        out.reserve(size_t(std::min(limit, 256)));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.push_back(readRow(st));
    if (rc != SQLITE_DONE)
        db_->fail(QStringLiteral("okuma"), rc);
    return out;
}

// The row with this id, whether or not it meets the query's condition.
std::vector<Recordset::Row> Recordset::fetchAnyRow(qint64 rowid)
{
    struct Restore
    {
        Recordset &rs;
        QString sql;
        std::vector<Value> params;
        ~Restore()
        {
            rs.whereSql_ = std::move(sql);
            rs.whereParams_ = std::move(params);
        }
    } restore{*this, std::exchange(whereSql_, QString()), std::exchange(whereParams_, {})};
    return runFetch(QStringLiteral("rowid = ?"), {Value(rowid)}, QString(), 1);
}

QString Recordset::orderSql(size_t from, bool desc) const
{
    QString sql;
    for (size_t i = from; i < order_.size(); ++i) {
        sql += t_->quotedFields[order_[i]] + (desc ? QStringLiteral(" DESC") : QString());
        // The primary key is unique and never Null: nothing after it orders the rows further,
        // and an index that carries fields after it serves the order only without them.
        if (order_[i] == t_->primaryField)
            return sql;
        sql += QStringLiteral(", ");
    }
    return sql + (desc ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
}

// "f0 = ? AND f1 = ? ..." over the first `count` order fields with the values of `r` (IS NULL
// for a Null), the values appended to `params`; ends with " AND " unless empty.
QString Recordset::sameKeys(size_t count, const Row &r, std::vector<Value> &params) const
{
    QString sql;
    for (size_t i = 0; i < count; ++i) {
        const Value &v = r.vals[size_t(order_[i])];
        const QString &k = t_->quotedFields[order_[i]];
        if (v.isNull()) {
            sql += k + QStringLiteral(" IS NULL AND ");
        } else {
            sql += k + QStringLiteral(" = ? AND ");
            params.push_back(v);
        }
    }
    return sql;
}

// The statements that read the rows after `b` (with `including`, from b on) in cursor order.
// In the order of the fields f0..fn (Null first in each, then storage order): the rows with all
// of b's values and a later row id, then those with b's f0..fn-1 and a later fn, and so on up to
// a later f0, each one statement that an index over the fields serves in order.
std::vector<Recordset::Step> Recordset::stepsAfter(const Row &b, bool including) const
{
    std::vector<Step> steps;
    Step all;
    all.cond = sameKeys(order_.size(), b, all.params) + (including ? QStringLiteral("rowid >= ?") : QStringLiteral("rowid > ?"));
    all.params.emplace_back(b.rowid);
    all.order = QStringLiteral("rowid");
    steps.push_back(std::move(all));
    for (size_t i = order_.size(); i-- > 0;) {
        Step later;
        later.cond = sameKeys(i, b, later.params);
        const Value &v = b.vals[size_t(order_[i])];
        const QString &k = t_->quotedFields[order_[i]];
        if (v.isNull()) {
            later.cond += k + QStringLiteral(" IS NOT NULL");
        } else {
            later.cond += k + QStringLiteral(" > ?");
            later.params.push_back(v);
        }
        later.order = orderSql(i, false);
        steps.push_back(std::move(later));
    }
    return steps;
}

// The rows after `b` in cursor order (from the first row when b is null).
void Recordset::fetchForward(int limit)
{
    limit = takeAhead(limit);
    const Row *b = !rows_.empty() ? &rows_.back() : (haveAnchor_ ? &anchor_ : nullptr);
    std::vector<Row> got;
    if (!b) {
        std::string key = shapeKey('F', {0});
        appendInts(key, order_);
        got = runStatement(db_->shapedStatement(key, [this] { return fetchSql(QString(), orderSql(0, false), false); }), {},
                           limit);
    } else {
        for (const Step &step : stepsAfter(*b, false)) {
            if (int(got.size()) >= limit)
                break;
            auto more = runFetch(step.cond, step.params, step.order, limit - int(got.size()));
            got.insert(got.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
    }
    for (Row &r : got)
        rows_.push_back(std::move(r));
    while (rows_.size() > kMaxWindow && cur_ > 0) {
        rows_.pop_front();
        --cur_;
    }
}

// The rows before the window's first row (or the anchor; from the last row when neither), the
// steps of fetchForward the other way: an earlier value of a field comes before its Nulls.
void Recordset::fetchBackward(int limit)
{
    limit = takeAhead(limit);
    const Row *b = !rows_.empty() ? &rows_.front() : (haveAnchor_ ? &anchor_ : nullptr);
    std::vector<Row> got;
    const auto add = [&](const QString &cond, const std::vector<Value> &params, const QString &order) {
        auto more = runFetch(cond, params, order, limit - int(got.size()));
        got.insert(got.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    if (!b) {
        std::string key = shapeKey('F', {1});
        appendInts(key, order_);
        got = runStatement(db_->shapedStatement(key, [this] { return fetchSql(QString(), orderSql(0, true), false); }), {},
                           limit);
    } else {
        std::vector<Value> params;
        QString cond = sameKeys(order_.size(), *b, params) + QStringLiteral("rowid < ?");
        params.emplace_back(b->rowid);
        add(cond, params, QStringLiteral("rowid DESC"));
        for (size_t i = order_.size(); i-- > 0 && int(got.size()) < limit;) {
            const Value &v = b->vals[size_t(order_[i])];
            if (v.isNull())
                continue; // nothing of the same f0..fi-1 comes before a Null fi
            const QString &k = t_->quotedFields[order_[i]];
            params.clear();
            cond = sameKeys(i, *b, params) + k + QStringLiteral(" < ?");
            params.push_back(v);
            add(cond, params, orderSql(i, true));
            if (int(got.size()) >= limit)
                break;
            params.clear();
            cond = sameKeys(i, *b, params) + k + QStringLiteral(" IS NULL");
            add(cond, params, orderSql(i + 1, true));
        }
    }
    for (Row &r : got) {
        rows_.push_front(std::move(r));
        ++cur_;
    }
    while (rows_.size() > kMaxWindow && cur_ < int(rows_.size()) - 1)
        rows_.pop_back();
}

void Recordset::readAhead(int rows)
{
    ahead_ = std::clamp(rows, 0, kMaxBatch);
}

// A read's batch: the rows the caller said it will move over when it said so (however large
// the batches have grown), else `limit`; the batches after it grow from there.
int Recordset::takeAhead(int limit)
{
    if (ahead_ > 0) {
        limit = ahead_;
        batch_ = limit;
    }
    ahead_ = 0;
    return limit;
}

int Recordset::nextBatch()
{
    batch_ = std::min(batch_ * 2, kMaxBatch);
    return batch_;
}

void Recordset::setWindow(std::vector<Row> rows, int cur)
{
    rows_.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    cur_ = cur;
    haveAnchor_ = false;
}

// ---- freshness ----

void Recordset::ensureFresh()
{
    const Database::Stamp s = db_->stamp(*t_);
    if (s == stamp_)
        return;
    stamp_ = s;
    if (pos_ == Pos::Row) {
        const Row was = rows_[size_t(cur_)];
        rows_.clear();
        cur_ = -1;
        // Until the row is read again the position is taken from it, also when the read fails.
        anchor_ = was;
        haveAnchor_ = true;
        pos_ = Pos::Deleted;
        // The current row stays current even when it no longer meets the query's condition.
        auto got = fetchAnyRow(was.rowid);
        if (!got.empty()) {
            setWindow(std::move(got), 0);
            pos_ = Pos::Row;
        }
    } else {
        rows_.clear();
        cur_ = -1;
        if (pos_ == Pos::Empty)
            pos_ = Pos::Unfetched;
    }
}

// Before a read that replaces the whole window: notices other programs' commits and drops
// the rows held, which the read replaces anyway. Until it succeeds the cursor stands before
// its first read.
void Recordset::startAfresh()
{
    db_->noticeOtherCommits();
    stamp_ = db_->stamp(*t_);
    cancelUpdate();
    rows_.clear();
    cur_ = -1;
    haveAnchor_ = false;
    pos_ = Pos::Unfetched;
}

void Recordset::resolve()
{
    ensureFresh();
    if (pos_ == Pos::Unfetched)
        moveFirst();
}

Recordset::Row *Recordset::current()
{
    resolve();
    return pos_ == Pos::Row ? &rows_[size_t(cur_)] : nullptr;
}

// ---- index and seek ----

void Recordset::setIndex(const QString &name)
{
    if (name.isEmpty()) {
        orderField_ = -1;
        order_.clear();
    } else {
        int field = -1;
        for (qsizetype i = 0; i < t_->decl.indexes.size(); ++i)
            if (t_->decl.indexes[i].compare(name, Qt::CaseInsensitive) == 0)
                field = t_->indexFields[size_t(i)];
        if (field < 0)
            throw DbError(DbError::Code::NoIndex,
                          QStringLiteral("\"%1\" tablosunda \"%2\" dizini yok.").arg(t_->decl.name, name), name);
        orderField_ = field;
        order_.assign(1, field);
    }
    cancelUpdate();
    rows_.clear();
    cur_ = -1;
    haveAnchor_ = false;
    pos_ = Pos::Unfetched;
}

QString Recordset::index() const
{
    for (size_t i = 0; i < t_->indexFields.size(); ++i)
        if (t_->indexFields[i] == orderField_)
            return t_->decl.indexes[int(i)];
    return QString();
}

void Recordset::seek(const QString &op, const Value &key)
{
    if (orderField_ < 0)
        throw DbError(DbError::Code::NoIndex,
                      QStringLiteral("\"%1\" tablosunda arama için dizin seçilmemiş.").arg(t_->decl.name));
    startAfresh();
    std::vector<Row> got;
    Value v;
    bool usable = !key.isNull();
    if (usable) {
        try {
            v = coerceToField(t_->decl.fields[size_t(orderField_)], key);
        } catch (const DbError &) {
            usable = false;
        }
    }
    if (usable) {
        const QString o = op.trimmed();
        static const QLatin1String kOps[] = {QLatin1String("="), QLatin1String(">="), QLatin1String(">"),
                                             QLatin1String("<="), QLatin1String("<")};
        size_t which = std::size(kOps);
        for (size_t i = 0; i < std::size(kOps); ++i)
            if (o == kOps[i])
                which = i;
        if (which == std::size(kOps))
            throw DbError(DbError::Code::State, QStringLiteral("Geçersiz arama işleci: %1").arg(op));
        // Each operator's statement is made once per index, not once per seek.
        if (seekField_ != orderField_) {
            seekStmts_.fill(nullptr);
            seekField_ = orderField_;
        }
        sqlite3_stmt *&st = seekStmts_[which];
        if (!st)
            st = db_->shapedStatement(shapeKey('S', {int(which), orderField_}), [&] {
                const QString k = t_->quotedFields[orderField_];
                const QString asc = k + QStringLiteral(", rowid");
                const QString desc = k + QStringLiteral(" DESC, rowid DESC");
                const QString cond = k + QLatin1Char(' ') + kOps[which] + QStringLiteral(" ?");
                const QString order = which == 0 ? QStringLiteral("rowid") : which <= 2 ? asc : desc;
                return fetchSql(cond, order, false);
            });
        got = runStatement(st, {v}, 1);
    }
    batch_ = kFirstBatch / 2;
    if (got.empty()) {
        noMatch_ = true;
        pos_ = Pos::Eof;
    } else {
        noMatch_ = false;
        setWindow(std::move(got), 0);
        pos_ = Pos::Row;
    }
}

std::vector<std::vector<Value>> Recordset::matches(const Value &key, std::vector<qint64> *rowids)
{
    if (orderField_ < 0)
        throw DbError(DbError::Code::NoIndex,
                      QStringLiteral("\"%1\" tablosunda arama için dizin seçilmemiş.").arg(t_->decl.name));
    std::vector<std::vector<Value>> out;
    if (key.isNull())
        return out;
    Value v;
    try {
        v = coerceToField(t_->decl.fields[size_t(orderField_)], key);
    } catch (const DbError &) {
        return out;
    }
    // Made once per index: a report looks up thousands of keys.
    if (matchField_ != orderField_) {
        matchStmt_ = db_->prepare(fetchSql(t_->quotedFields[orderField_] + QStringLiteral(" = ?"), QStringLiteral("rowid"), false));
        matchField_ = orderField_;
    }
    std::vector<Row> got = runStatement(matchStmt_, {v}, std::numeric_limits<int>::max());
    out.reserve(got.size());
    for (Row &r : got) {
        if (rowids)
            rowids->push_back(r.rowid);
        out.push_back(std::move(r.vals));
    }
    return out;
}

std::vector<std::vector<Value>> Recordset::matchesOfAny(const std::vector<Value> &keys)
{
    if (orderField_ < 0)
        throw DbError(DbError::Code::NoIndex,
                      QStringLiteral("\"%1\" tablosunda arama için dizin seçilmemiş.").arg(t_->decl.name));
    std::vector<Value> usable;
    for (const Value &key : keys) {
        if (key.isNull())
            continue;
        try {
            usable.push_back(coerceToField(t_->decl.fields[size_t(orderField_)], key));
        } catch (const DbError &) {
        }
    }
    std::vector<std::vector<Value>> out;
    if (usable.empty())
        return out;
    // A statement takes up to a hundred keys; fewer go to one of fewer places (10, 25 or 50),
    // each place left over a Null the engine still sorts into its list.
    int places = 100;
    for (int fewer : {10, 25, 50})
        if (usable.size() <= size_t(fewer)) {
            places = fewer;
            break;
        }
    if (anyField_ != orderField_ || anyPlaces_ != places) {
        const QString k = t_->quotedFields[orderField_];
        QStringList marks;
        for (int i = 0; i < places; ++i)
            marks << QStringLiteral("?");
        anyStmt_ = db_->prepare(fetchSql(k + QStringLiteral(" IN (") + marks.join(u',') + u')',
                                         k + QStringLiteral(", rowid"), false));
        anyField_ = orderField_;
        anyPlaces_ = places;
    }
    // Keys equal through the collation in different statements find the same rows.
    QSet<qint64> seen;
    std::vector<Value> batch;
    for (size_t at = 0; at < usable.size(); at += size_t(places)) {
        batch.assign(size_t(places), Value()); // a Null in the list matches nothing
        for (size_t i = 0; i < size_t(places) && at + i < usable.size(); ++i)
            batch[i] = usable[at + i];
        for (Row &r : runStatement(anyStmt_, batch, std::numeric_limits<int>::max())) {
            if (seen.contains(r.rowid))
                continue;
            seen.insert(r.rowid);
            out.push_back(std::move(r.vals));
        }
    }
    return out;
}

// ---- moving ----

void Recordset::moveFirst()
{
    startAfresh();
    batch_ = kFirstBatch;
    fetchForward(batch_);
    if (rows_.empty()) {
        pos_ = Pos::Empty;
    } else {
        cur_ = 0;
        pos_ = Pos::Row;
    }
}

void Recordset::moveLast()
{
    startAfresh();
    batch_ = kFirstBatch;
    fetchBackward(batch_);
    if (rows_.empty()) {
        pos_ = Pos::Empty;
    } else {
        cur_ = int(rows_.size()) - 1;
        pos_ = Pos::Row;
    }
}

void Recordset::moveNext()
{
    ensureFresh();
    cancelUpdate();
    switch (pos_) {
    case Pos::Unfetched:
    case Pos::Bof: moveFirst(); return;
    case Pos::Eof:
    case Pos::Empty: return;
    case Pos::Row:
        if (cur_ + 1 >= int(rows_.size()))
            fetchForward(nextBatch());
        if (cur_ + 1 < int(rows_.size())) {
            ++cur_;
        } else {
            pos_ = Pos::Eof;
        }
        return;
    case Pos::Deleted:
        rows_.clear();
        cur_ = -1;
        fetchForward(nextBatch());
        haveAnchor_ = false;
        if (rows_.empty()) {
            pos_ = Pos::Eof;
        } else {
            cur_ = 0;
            pos_ = Pos::Row;
        }
        return;
    }
}

void Recordset::movePrevious()
{
    ensureFresh();
    cancelUpdate();
    switch (pos_) {
    case Pos::Unfetched:
    case Pos::Eof: moveLast(); return;
    case Pos::Bof:
    case Pos::Empty: return;
    case Pos::Row:
        if (cur_ == 0)
            fetchBackward(nextBatch());
        if (cur_ > 0) {
            --cur_;
        } else {
            pos_ = Pos::Bof;
        }
        return;
    case Pos::Deleted:
        rows_.clear();
        cur_ = -1;
        fetchBackward(nextBatch());
        haveAnchor_ = false;
        if (rows_.empty()) {
            pos_ = Pos::Bof;
        } else {
            cur_ = int(rows_.size()) - 1;
            pos_ = Pos::Row;
        }
        return;
    }
}

bool Recordset::bof()
{
    resolve();
    return pos_ == Pos::Bof || pos_ == Pos::Empty;
}

bool Recordset::eof()
{
    resolve();
    return pos_ == Pos::Eof || pos_ == Pos::Empty;
}

bool Recordset::hasCurrent()
{
    return current() != nullptr;
}

qint64 Recordset::recordCount()
{
    const Database::Stamp s = db_->stamp(*t_);
    if (count_ >= 0 && s == countStamp_)
        return count_;
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(t_->quotedName);
    if (!whereSql_.isEmpty())
        sql += QStringLiteral(" WHERE ") + whereSql_;
    sqlite3_stmt *st = db_->prepare(sql);
    StmtUse use{st};
    int n = 1;
    for (const Value &v : whereParams_)
        bindValue(*db_, st, n++, v);
    if (sqlite3_step(st) != SQLITE_ROW)
        db_->fail(QStringLiteral("sayma"));
    count_ = sqlite3_column_int64(st, 0);
    countStamp_ = s;
    return count_;
}

qint64 Recordset::countUpTo(qint64 limit)
{
    db_->noticeOtherCommits();
    QString sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1").arg(t_->quotedName);
    if (!whereSql_.isEmpty())
        sql += QStringLiteral(" WHERE ") + whereSql_;
    sql += QStringLiteral(" LIMIT ?)");
    sqlite3_stmt *st = db_->prepare(sql);
    StmtUse use{st};
    int n = 1;
    for (const Value &v : whereParams_)
        bindValue(*db_, st, n++, v);
    sqlite3_bind_int64(st, n, limit);
    if (sqlite3_step(st) != SQLITE_ROW)
        db_->fail(QStringLiteral("sayma"));
    return sqlite3_column_int64(st, 0);
}

QStringList Recordset::termValues(const std::vector<SumTerm> &terms, std::vector<Value> &params) const
{
    QStringList out;
    for (const SumTerm &t : terms) {
        QString value = QStringLiteral("1");
        if (!t.field.isEmpty()) {
            const QString f = t_->quotedFields.at(fieldIndex(t.field));
            value = f;
            if (!t.times.isEmpty())
                value += QStringLiteral("*") + t_->quotedFields.at(fieldIndex(t.times));
            if (t.positiveOnly)
                value = QStringLiteral("CASE WHEN %1>0 THEN %2 END").arg(f, value);
        }
        if (!t.when.isEmpty())
            value = QStringLiteral("CASE WHEN %1 THEN %2 END").arg(t.when.toSql(t_->decl, params), value);
        out << value;
        // A computed term's further fields, each a column after its first.
        if (t.value)
            for (const QString &w : t.with)
                out << t_->quotedFields.at(fieldIndex(w));
    }
    return out;
}

QString Recordset::totalsList(const std::vector<SumTerm> &terms, std::vector<Value> &params) const
{
    for (const SumTerm &t : terms)
        if (t.value)
            throw DbError(DbError::Code::State,
                          QStringLiteral("Hesaplanan bir toplam yalnız gruplu toplamada kullanılabilir."), t.field);
    // A field (or a count) is summed as card totals are, on whole units; a product of two
    // fields, which has decimals of its own, as the engine sums it.
    QStringList parts;
    const QStringList values = termValues(terms, params);
    for (qsizetype i = 0; i < values.size(); ++i)
        parts << (terms[size_t(i)].times.isEmpty() ? QStringLiteral("%1(%2)").arg(QLatin1String(kSumFunction), values[i])
                                                   : QStringLiteral("total(%1)").arg(values[i]));
    return parts.join(QLatin1Char(','));
}

static std::vector<Recordset::SumTerm> plainTerms(const QStringList &fields)
{
    std::vector<Recordset::SumTerm> terms;
    for (const QString &f : fields)
        terms.push_back({f, QString(), false, Cond()});
    return terms;
}

void Recordset::aggregate(const QString &columns, const QString &tail, const QString &step,
                          const std::function<void(sqlite3_stmt *)> &row, const std::vector<Value> &columnParams,
                          bool withWhere)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns, t_->quotedName);
    if (withWhere && !whereSql_.isEmpty())
        sql += QStringLiteral(" WHERE ") + whereSql_;
    if (!tail.isEmpty())
        sql += QLatin1Char(' ') + tail;
    aggregate(db_->prepare(sql), step, row, columnParams, withWhere);
}

void Recordset::aggregate(sqlite3_stmt *st, const QString &step, const std::function<void(sqlite3_stmt *)> &row,
                          const std::vector<Value> &columnParams, bool withWhere)
{
    db_->noticeOtherCommits();
    StmtUse use{st};
    int n = 1;
    for (const Value &v : columnParams)
        bindValue(*db_, st, n++, v);
    if (withWhere)
        for (const Value &v : whereParams_)
            bindValue(*db_, st, n++, v);
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            db_->fail(step);
        row(st);
    }
}

// ---- streams ----

std::unique_ptr<Recordset::Stream> Recordset::stream(qint64 fromRowid)
{
    db_->noticeOtherCommits();
    auto out = std::unique_ptr<Stream>(new Stream(*this));
    if (fromRowid < 0) {
        out->steps_.push_back({QString(), {}, orderSql(0, false)});
    } else {
        const std::vector<Row> got = fetchAnyRow(fromRowid);
        if (got.empty())
            throw DbError(DbError::Code::NoCurrentRow, QStringLiteral("Kayıt artık yok."));
        out->steps_ = stepsAfter(got.front(), true);
    }
    return out;
}

Recordset::Stream::~Stream()
{
    if (st_)
        sqlite3_finalize(st_);
}

bool Recordset::Stream::next()
{
    for (;;) {
        if (!st_) {
            if (step_ >= steps_.size())
                return false;
            const Step &s = steps_[step_++];
            // A statement of its own, not one of the connection's cached ones: it stays open
            // between the calls while other statements run.
            const QByteArray sql = rs_.selectSql(s.cond, s.order).toUtf8();
            if (const int rc = sqlite3_prepare_v3(rs_.db_->handle(), sql.constData(), int(sql.size()), 0, &st_, nullptr);
                rc != SQLITE_OK) {
                st_ = nullptr;
                rs_.db_->fail(QStringLiteral("hazırlama"), rc);
            }
            int n = 1;
            for (const Value &v : s.params)
                bindValue(*rs_.db_, st_, n++, v);
            for (const Value &v : rs_.whereParams_)
                bindValue(*rs_.db_, st_, n++, v);
        }
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            Row r = rs_.readRow(st_);
            rowid_ = r.rowid;
            vals_ = std::move(r.vals);
            return true;
        }
        sqlite3_finalize(st_);
        st_ = nullptr;
        if (rc != SQLITE_DONE) {
            step_ = steps_.size();
            rs_.db_->fail(QStringLiteral("okuma"), rc);
        }
    }
}

void Recordset::forEachRow(const std::function<void(const std::vector<Value> &)> &row)
{
    forEachRow([&row](qint64, const std::vector<Value> &values) { row(values); });
}

void Recordset::forEachRow(const std::function<void(qint64 rowid, const std::vector<Value> &values)> &row)
{
    // One row's place, filled afresh for each row read.
    Row r;
    r.vals.resize(t_->decl.fields.size());
    std::string key = shapeKey('E', {});
    appendInts(key, order_);
    sqlite3_stmt *st = db_->shapedStatement(key, [this] {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList_, t_->quotedName);
        if (!whereSql_.isEmpty())
            sql += QStringLiteral(" WHERE ") + whereSql_;
        return sql + QStringLiteral(" ORDER BY ") + orderSql(0, false);
    });
    aggregate(st, QStringLiteral("okuma"), [&](sqlite3_stmt *step) {
        readRowInto(step, r);
        row(r.rowid, r.vals);
    });
}

QString Recordset::longestText(const QString &field)
{
    const int f = fieldIndex(field);
    QString out;
    sqlite3_stmt *st = db_->shapedStatement(shapeKey('L', {f}), [&] {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(t_->quotedFields[f], t_->quotedName);
        if (!whereSql_.isEmpty())
            sql += QStringLiteral(" WHERE ") + whereSql_;
        return sql + QStringLiteral(" ORDER BY length(%1) DESC LIMIT 1").arg(t_->quotedFields[f]);
    });
    aggregate(st, QStringLiteral("okuma"), [&](sqlite3_stmt *st) {
        if (sqlite3_column_type(st, 0) != SQLITE_NULL)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    });
    return out;
}

Value Recordset::highest(const QString &field)
{
    const int f = fieldIndex(field);
    Value out;
    sqlite3_stmt *st = db_->shapedStatement(shapeKey('H', {f}), [&] {
        QString sql = QStringLiteral("SELECT max(%1) FROM %2").arg(t_->quotedFields[f], t_->quotedName);
        if (!whereSql_.isEmpty())
            sql += QStringLiteral(" WHERE ") + whereSql_;
        return sql;
    });
    aggregate(st, QStringLiteral("okuma"),
              [&](sqlite3_stmt *st) {
                  if (sqlite3_column_type(st, 0) == SQLITE_NULL)
                      return;
                  switch (t_->decl.fields[size_t(f)].type) {
                  case FieldType::Text:
                      out = Value(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                                    sqlite3_column_bytes(st, 0)));
                      break;
                  case FieldType::Byte:
                  case FieldType::Integer:
                  case FieldType::Long: out = Value(qint64(sqlite3_column_int64(st, 0))); break;
                  case FieldType::Double:
                  case FieldType::Date: out = Value(sqlite3_column_double(st, 0)); break;
                  }
              });
    return out;
}

std::vector<double> Recordset::sums(const QStringList &fields)
{
    return totals(fields).sums;
}

std::vector<double> Recordset::sums(const std::vector<SumTerm> &terms)
{
    std::vector<double> out(terms.size(), 0.0);
    cardSums(terms, &out);
    return out;
}

std::vector<CardSum> Recordset::cardSums(const std::vector<SumTerm> &terms, std::vector<double> *doubles)
{
    std::vector<CardSum> out(terms.size());
    if (terms.empty())
        return out;
    std::vector<Value> params;
    const QString list = totalsList(terms, params);
    aggregate(
        list, QString(), QStringLiteral("toplama"),
        [&](sqlite3_stmt *st) {
            for (int i = 0; i < int(terms.size()); ++i) {
                // A product's sum is the engine's double; the others are exact.
                const bool product = !terms[size_t(i)].times.isEmpty();
                const double d = product ? sqlite3_column_double(st, i) : 0.0;
                out[size_t(i)] = product ? CardSum().add(d) : summedColumn(st, i);
                if (doubles)
                    (*doubles)[size_t(i)] = product ? d : out[size_t(i)].value();
            }
        },
        params);
    return out;
}

Recordset::Totals Recordset::totals(const QStringList &fields)
{
    Totals out;
    std::vector<Value> params;
    const QString list = totalsList(plainTerms(fields), params);
    aggregate(list.isEmpty() ? QStringLiteral("count(*)") : QStringLiteral("count(*),") + list, QString(),
              QStringLiteral("toplama"), [&](sqlite3_stmt *st) {
                  out.count = sqlite3_column_int64(st, 0);
                  for (int i = 0; i < int(fields.size()); ++i) {
                      out.cards.push_back(summedColumn(st, i + 1));
                      out.sums.push_back(out.cards.back().value());
                  }
              });
    return out;
}

std::vector<Recordset::GroupTotals> Recordset::groupTotals(const QString &groupField, const QStringList &fields)
{
    return groupTotals(groupField, plainTerms(fields));
}

std::optional<Recordset::TextTest> Recordset::textTest(const Cond &c) const
{
    QString name;
    std::vector<Value> values;
    if (!c.anyOfTexts(&name, &values))
        return std::nullopt;
    const int f = t_->decl.fieldIndex(name);
    if (f < 0 || t_->decl.fields[size_t(f)].type != FieldType::Text)
        return std::nullopt;
    TextTest test;
    test.field = f;
    for (const Value &v : values) {
        try {
            test.texts.push_back(coerceToField(t_->decl.fields[size_t(f)], v).toString().toUtf8());
        } catch (const DbError &) {
            // A text the field cannot hold equals no stored one.
        }
    }
    return test;
}

std::vector<Recordset::GroupTotals> Recordset::groupTotals(const QString &groupField, const std::vector<SumTerm> &terms,
                                                            GroupKey groupKey)
{
    // One pass over the rows as the engine reads them (in storage order when no index serves
    // the condition), each term's value per row, summed here: a GROUP BY in the order of the
    // group field would read every row through that field's index, one look-up each. A stored
    // value seen for the first time is given its group through the collation, so the rows of
    // one group are added in the order they were read, as the engine's own sum adds them.
    const int g = fieldIndex(groupField);
    const FieldType type = t_->decl.fields[size_t(g)].type;
    const int n = int(terms.size());

    // Conditions that only ask whether one text field (a movement's type, say) equals one of
    // some texts are decided once for each text stored in it, not on every row: the cursor's
    // own condition when no index begins with that field, and the terms' conditions.
    std::optional<TextTest> rowTest = textTest(where_);
    int testField = -1;
    if (rowTest) {
        testField = rowTest->field;
        if (std::find(t_->indexFields.begin(), t_->indexFields.end(), testField) != t_->indexFields.end()) {
            rowTest.reset();
            testField = -1;
        }
    }
    std::vector<std::optional<TextTest>> termTests(terms.size());
    bool byText = terms.size() < 31;
    for (size_t i = 0; i < terms.size() && byText; ++i) {
        if (terms[i].when.isEmpty())
            continue;
        termTests[i] = textTest(terms[i].when);
        byText = termTests[i] && (testField < 0 || testField == termTests[i]->field);
        if (byText)
            testField = termTests[i]->field;
    }
    if (!byText) {
        rowTest.reset();
        testField = -1;
    }
    std::vector<Value> params;
    QString columns = t_->quotedFields.at(g);
    if (testField >= 0) {
        columns += QLatin1Char(',') + t_->quotedFields.at(testField);
        std::vector<SumTerm> plain = terms;
        for (SumTerm &t : plain)
            t.when = Cond();
        for (const QString &v : termValues(plain, params))
            columns += QLatin1Char(',') + v;
    } else {
        for (const QString &v : termValues(terms, params))
            columns += QLatin1Char(',') + v;
    }
    // The column of each term's value (a computed term's fields follow its first).
    std::vector<int> termColumn(terms.size());
    size_t widest = 0;
    for (int i = 0, column = testField >= 0 ? 2 : 1; i < n; ++i) {
        termColumn[size_t(i)] = column;
        const qsizetype with = terms[size_t(i)].value ? terms[size_t(i)].with.size() : 0;
        column += 1 + int(with);
        widest = std::max(widest, size_t(with) + 1);
    }
    std::vector<double> numbers(widest);
    // For each text of the test field as stored: bit 0 the row counts at all, bit i + 1 term i
    // adds it.
    std::unordered_map<std::string, quint32> testOf;
    const auto decide = [&](const char *text, int bytes) {
        const QByteArray stored = text ? QByteArray(text, bytes) : QByteArray();
        const auto equalsAny = [&](const TextTest &t) {
            if (!text)
                return false; // Null equals nothing
            for (const QByteArray &v : t.texts)
                if (trCompareUtf8(stored, v) == 0)
                    return true;
            return false;
        };
        quint32 bits = !rowTest || equalsAny(*rowTest) ? 1u : 0u;
        for (size_t i = 0; i < terms.size(); ++i)
            if (!termTests[i] || equalsAny(*termTests[i]))
                bits |= 2u << i;
        return bits;
    };
    quint32 nullTest = 0;
    if (testField >= 0)
        nullTest = decide(nullptr, 0);

    struct Group
    {
        GroupTotals totals;
        QByteArray sortKey;
    };
    std::vector<Group> groups;
    int nullGroup = -1;
    std::unordered_map<std::string, int> byStored; // a text as stored -> its group
    QHash<QByteArray, int> byCollation;             // a text's sort key -> its group
    std::map<double, int> byNumber;
    std::string stored, tested;
    // Each term adds as card totals are added, on whole units of its rule (a field or a count
    // on thousandths), but for a figure computed from several fields or a product of two,
    // which have decimals of their own and add as doubles.
    std::vector<CardSum> cardSums;
    std::vector<char> exact;
    for (const SumTerm &t : terms) {
        cardSums.emplace_back(t.card.value_or(kMoneyTotals));
        exact.push_back(t.card.has_value() || (!t.value && t.times.isEmpty()));
    }
    const auto newGroup = [&](Value key, QByteArray sortKey) {
        groups.push_back({GroupTotals{std::move(key), 0, std::vector<double>(size_t(n), 0.0), cardSums},
                          std::move(sortKey)});
        return int(groups.size()) - 1;
    };
    const auto row = [&](sqlite3_stmt *st) {
        quint32 bits = ~0u;
        if (testField >= 0) {
            if (sqlite3_column_type(st, 1) == SQLITE_NULL) {
                bits = nullTest;
            } else {
                tested.assign(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), size_t(sqlite3_column_bytes(st, 1)));
                auto it = testOf.find(tested);
                if (it == testOf.end())
                    it = testOf.emplace(tested, decide(tested.data(), int(tested.size()))).first;
                bits = it->second;
            }
            if (!(bits & 1u))
                return;
        }
        int at;
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            if (nullGroup < 0)
                nullGroup = newGroup(Value(), QByteArray());
            at = nullGroup;
        } else if (type == FieldType::Text) {
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            stored.assign(text, size_t(sqlite3_column_bytes(st, 0)));
            if (auto it = byStored.find(stored); it != byStored.end()) {
                at = it->second;
            } else {
                QString key = QString::fromUtf8(stored.data(), qsizetype(stored.size()));
                if (groupKey == GroupKey::Trimmed)
                    key = std::move(key).trimmed();
                QByteArray sortKey = trSortKey(key);
                at = byCollation.value(sortKey, -1);
                if (at < 0) {
                    at = newGroup(key, sortKey);
                    byCollation.insert(sortKey, at);
                }
                byStored.emplace(stored, at);
            }
        } else {
            const double v = sqlite3_column_double(st, 0);
            auto it = byNumber.find(v);
            if (it == byNumber.end()) {
                const Value key = type == FieldType::Double || type == FieldType::Date
                                      ? Value(v)
                                      : Value(qint64(sqlite3_column_int64(st, 0)));
                it = byNumber.emplace(v, newGroup(key, QByteArray())).first;
            }
            at = it->second;
        }
        GroupTotals &t = groups[size_t(at)].totals;
        ++t.count;
        for (int i = 0; i < n; ++i) {
            const int column = termColumn[size_t(i)];
            if (!(bits & (2u << i)) || sqlite3_column_type(st, column) == SQLITE_NULL)
                continue;
            const SumTerm &term = terms[size_t(i)];
            double number = 0;
            if (!term.value) {
                number = sqlite3_column_double(st, column);
            } else {
                // The row's numbers of the term's fields; a Null reads as 0.
                for (size_t k = 0; k <= size_t(term.with.size()); ++k)
                    numbers[k] = sqlite3_column_double(st, column + int(k));
                number = term.value(numbers.data());
            }
            if (exact[size_t(i)])
                t.cards[size_t(i)].add(number);
            else
                t.sums[size_t(i)] += number;
        }
    };
    aggregate(columns, QString(), QStringLiteral("toplama"), row, params, !rowTest);
    // In the order of the groups' values through the collation (sort keys compare as the
    // collation does), the Null group first.
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Group &x = groups[a], &y = groups[b];
        if (x.totals.key.isNull() || y.totals.key.isNull())
            return x.totals.key.isNull() && !y.totals.key.isNull();
        if (type == FieldType::Text)
            return x.sortKey < y.sortKey;
        return x.totals.key.toDouble() < y.totals.key.toDouble();
    });
    std::vector<GroupTotals> out;
    out.reserve(groups.size());
    for (const size_t i : order) {
        out.push_back(std::move(groups[i].totals));
        for (int k = 0; k < n; ++k) {
            if (exact[size_t(k)])
                out.back().sums[size_t(k)] = out.back().cards[size_t(k)].value();
            else
                out.back().cards[size_t(k)] = CardSum().add(out.back().sums[size_t(k)]);
        }
    }
    return out;
}

void Recordset::setAbsolutePosition(qint64 i)
{
    startAfresh();
    batch_ = kFirstBatch / 2;
    const int ahead = std::exchange(ahead_, 0);
    const qint64 n = recordCount();
    if (n == 0) {
        pos_ = Pos::Empty;
        return;
    }
    if (i < 0) {
        pos_ = Pos::Bof;
        return;
    }
    if (i >= n) {
        pos_ = Pos::Eof;
        return;
    }
    const QString asc = orderSql(0, false), desc = orderSql(0, true);
    // Row i and the rows readAhead asked for after it, by one skip from the nearer end.
    const int k = int(std::clamp<qint64>(ahead, 1, n - i));
    batch_ = std::max(batch_, k);
    std::vector<Row> got;
    if (i > n / 2) {
        got = runFetch(QString(), {}, desc, k, n - i - k);
        std::reverse(got.begin(), got.end());
    } else {
        got = runFetch(QString(), {}, asc, k, i);
    }
    if (got.empty()) { // the table changed between the count and the read
        pos_ = Pos::Eof;
        return;
    }
    setWindow(std::move(got), 0);
    pos_ = Pos::Row;
}

void Recordset::requery()
{
    startAfresh();
    ahead_ = 0;
    noMatch_ = false;
    count_ = -1;
}

// ---- values ----

Value Recordset::value(int field)
{
    if (field < 0 || field >= fieldCount())
        throw DbError(DbError::Code::NoField, QStringLiteral("Alan numarası geçersiz: %1").arg(field));
    if (mode_ != Mode::None)
        return pending_.vals[size_t(field)];
    const Row *r = current();
    return r ? r->vals[size_t(field)] : Value();
}

Value Recordset::value(const QString &field)
{
    return value(fieldIndex(field));
}

// ---- writing ----

void Recordset::addNew()
{
    // No ensureFresh(): the pending row needs no position, and the next read refreshes the
    // window (a posting adding row after row would otherwise read its current row again each time).
    mode_ = Mode::Adding;
    pending_ = Row();
    pending_.vals.assign(t_->decl.fields.size(), Value());
    dirty_.assign(t_->decl.fields.size(), false);
}

void Recordset::edit()
{
    const Row *r = current();
    if (!r)
        throw DbError(DbError::Code::NoCurrentRow, QStringLiteral("Düzeltilecek kayıt yok."));
    mode_ = Mode::Editing;
    pending_ = *r;
    dirty_.assign(t_->decl.fields.size(), false);
}

void Recordset::setValue(int field, const Value &v)
{
    if (mode_ == Mode::None)
        throw DbError(DbError::Code::State, QStringLiteral("Kayıt eklenmeden ya da düzeltmeye açılmadan alan yazılamaz."));
    if (field < 0 || field >= fieldCount())
        throw DbError(DbError::Code::NoField, QStringLiteral("Alan numarası geçersiz: %1").arg(field));
    pending_.vals[size_t(field)] = coerceToField(t_->decl.fields[size_t(field)], v);
    dirty_[size_t(field)] = true;
}

void Recordset::setValue(const QString &field, const Value &v)
{
    setValue(fieldIndex(field), v);
}

void Recordset::update()
{
    if (mode_ == Mode::None)
        throw DbError(DbError::Code::State, QStringLiteral("Kaydedilecek bir değişiklik yok."));
    const auto &fields = t_->decl.fields;
    cols_.clear();
    // A new row is checked whole but written with the fields set: the others are Null either way.
    for (size_t i = 0; i < fields.size(); ++i)
        if (mode_ == Mode::Adding || dirty_[i]) {
            checkFieldValue(fields[i], pending_.vals[i], int(i) == t_->primaryField);
            if (dirty_[i])
                cols_.push_back(int(i));
        }
    if (cols_.empty() && mode_ == Mode::Adding)
        for (size_t i = 0; i < fields.size(); ++i)
            cols_.push_back(int(i));
    if (cols_.empty()) {
        mode_ = Mode::None;
        return;
    }
    db_->beforeRowWrite();
    sqlite3_stmt *st = db_->writeStatement(*t_, mode_ == Mode::Adding, cols_);
    {
        NarrowTexts narrow;
        StmtUse use{st};
        int n = 1;
        for (const int c : cols_)
            bindValue(*db_, st, n++, pending_.vals[size_t(c)], &narrow);
        if (mode_ == Mode::Editing)
            sqlite3_bind_int64(st, n, pending_.rowid);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
            const QString key = t_->primaryField >= 0 ? fields[size_t(t_->primaryField)].name : QString();
            throw DbError(DbError::Code::Duplicate,
                          QStringLiteral("\"%1\" alanında aynı değerde bir kayıt zaten var.").arg(key), key);
        }
        if (rc == SQLITE_CONSTRAINT_NOTNULL) {
            const QString key = t_->primaryField >= 0 ? fields[size_t(t_->primaryField)].name : QString();
            throw DbError(DbError::Code::NullKey,
                          QStringLiteral("\"%1\" alanı boş bırakılamaz: kaydın anahtarıdır.").arg(key), key);
        }
        if (rc != SQLITE_DONE)
            db_->fail(QStringLiteral("yazma"), rc);
    }
    lastModified_ = mode_ == Mode::Adding ? sqlite3_last_insert_rowid(db_->handle()) : pending_.rowid;
    mode_ = Mode::None;
    db_->touch(*t_);
}

void Recordset::cancelUpdate()
{
    mode_ = Mode::None;
}

void Recordset::deleteRow()
{
    const Row *r = current();
    if (!r)
        throw DbError(DbError::Code::NoCurrentRow, QStringLiteral("Silinecek kayıt yok."));
    mode_ = Mode::None;
    const Row was = *r;
    db_->beforeRowWrite();
    sqlite3_stmt *st = deleteStatement();
    {
        StmtUse use{st};
        sqlite3_bind_int64(st, 1, was.rowid);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE)
            db_->fail(QStringLiteral("silme"), rc);
    }
    db_->touch(*t_);
    stamp_ = db_->stamp(*t_);
    rows_.clear();
    cur_ = -1;
    anchor_ = was;
    haveAnchor_ = true;
    pos_ = Pos::Deleted;
}

sqlite3_stmt *Recordset::deleteStatement()
{
    std::string key(1, 'D');
    const TableInfo *table = t_;
    key.append(reinterpret_cast<const char *>(&table), sizeof table);
    return db_->shapedStatement(key, [this] { return QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(t_->quotedName); });
}

void Recordset::deleteRows(const std::vector<qint64> &rowids)
{
    if (rowids.empty())
        return;
    cancelUpdate();
    // Every cursor of the table notices the change, also when a later row fails.
    struct Touch
    {
        Database &db;
        const TableInfo &t;
        ~Touch() { db.touch(t); }
    } touch{*db_, *t_};
    sqlite3_stmt *st = deleteStatement();
    for (const qint64 id : rowids) {
        db_->beforeRowWrite();
        StmtUse use{st};
        sqlite3_bind_int64(st, 1, id);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE)
            db_->fail(QStringLiteral("silme"), rc);
    }
}

qint64 Recordset::bookmark()
{
    const Row *r = current();
    if (!r)
        throw DbError(DbError::Code::NoCurrentRow, QStringLiteral("Geçerli kayıt yok."));
    return r->rowid;
}

void Recordset::setBookmark(qint64 rowid)
{
    ensureFresh();
    cancelUpdate();
    auto got = fetchAnyRow(rowid);
    if (got.empty())
        throw DbError(DbError::Code::NoCurrentRow, QStringLiteral("Kayıt artık yok."));
    setWindow(std::move(got), 0);
    pos_ = Pos::Row;
}

} // namespace melvork

namespace melvork {

namespace {

// Steps a bulk UPDATE or DELETE once; the constraint failures get the texts of a row write.
qint64 stepBulkStatement(Database &db, sqlite3_stmt *st, const TableInfo &t)
{
    const int rc = sqlite3_step(st);
    const QString key = t.primaryField >= 0 ? t.decl.fields[size_t(t.primaryField)].name : QString();
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw DbError(DbError::Code::Duplicate,
                      QStringLiteral("\"%1\" alanında aynı değerde bir kayıt zaten var.").arg(key), key);
    if (rc == SQLITE_CONSTRAINT_NOTNULL)
        throw DbError(DbError::Code::NullKey,
                      QStringLiteral("\"%1\" alanı boş bırakılamaz: kaydın anahtarıdır.").arg(key), key);
    if (rc != SQLITE_DONE)
        db.fail(QStringLiteral("toplu yazma"), rc);
    return sqlite3_changes64(db.handle());
}

} // namespace

qint64 Recordset::updateAll(const QStringList &fields, const std::vector<Value> &values)
{
    if (fields.isEmpty() || fields.size() != qsizetype(values.size()))
        throw DbError(DbError::Code::State, QStringLiteral("Toplu yazmada alan ve değer sayısı tutmuyor."));
    QStringList sets;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int f = fieldIndex(fields[i]);
        checkFieldValue(t_->decl.fields[size_t(f)], values[size_t(i)], f == t_->primaryField);
        sets << t_->quotedFields[f] + QStringLiteral("=?");
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(t_->quotedName, sets.join(QLatin1Char(',')));
    if (!whereSql_.isEmpty())
        sql += QStringLiteral(" WHERE ") + whereSql_;
    db_->beforeRowWrite();
    sqlite3_stmt *st = db_->prepare(sql);
    qint64 changed = 0;
    {
        StmtUse use{st};
        int n = 1;
        for (const Value &v : values)
            bindValue(*db_, st, n++, v);
        for (const Value &v : whereParams_)
            bindValue(*db_, st, n++, v);
        changed = stepBulkStatement(*db_, st, *t_);
    }
    db_->touch(*t_);
    return changed;
}

qint64 Recordset::updateByKey(const QString &keyField, const QStringList &fields, const std::vector<KeyedValues> &rows)
{
    if (fields.isEmpty())
        throw DbError(DbError::Code::State, QStringLiteral("Toplu yazmada alan yok."));
    std::vector<int> cols;
    for (const QString &name : fields)
        cols.push_back(fieldIndex(name));
    for (const KeyedValues &r : rows) {
        if (r.values.size() != cols.size())
            throw DbError(DbError::Code::State, QStringLiteral("Toplu yazmada alan ve değer sayısı tutmuyor."));
        for (size_t i = 0; i < cols.size(); ++i)
            checkFieldValue(t_->decl.fields[size_t(cols[i])], r.values[i], cols[i] == t_->primaryField);
    }
    const int keyAt = keyField.isEmpty() ? -1 : fieldIndex(keyField);
    db_->beforeRowWrite();
    qint64 changed = 0;
    if (!rows.empty()) {
        std::string shape = shapeKey('K', {keyAt});
        appendInts(shape, cols);
        sqlite3_stmt *st = db_->shapedStatement(shape, [&] {
            QStringList sets;
            for (const int c : cols)
                sets << t_->quotedFields[c] + QStringLiteral("=?");
            const QString key = keyAt < 0 ? QStringLiteral("rowid") : t_->quotedFields[keyAt];
            QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(t_->quotedName, sets.join(QLatin1Char(',')), key);
            if (!whereSql_.isEmpty())
                sql += QStringLiteral(" AND (") + whereSql_ + QLatin1Char(')');
            return sql;
        });
        for (const KeyedValues &r : rows) {
            StmtUse use{st};
            int n = 1;
            for (const Value &v : r.values)
                bindValue(*db_, st, n++, v);
            bindValue(*db_, st, n++, r.key);
            for (const Value &v : whereParams_)
                bindValue(*db_, st, n++, v);
            changed += stepBulkStatement(*db_, st, *t_);
        }
    }
    db_->touch(*t_);
    return changed;
}

qint64 Recordset::deleteByKey(const QString &keyField, const std::vector<Value> &keys)
{
    const QString key = keyField.isEmpty() ? QStringLiteral("rowid") : t_->quotedFields[fieldIndex(keyField)];
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(t_->quotedName, key);
    if (!whereSql_.isEmpty())
        sql += QStringLiteral(" AND (") + whereSql_ + QLatin1Char(')');
    db_->beforeRowWrite();
    qint64 changed = 0;
    if (!keys.empty()) {
        sqlite3_stmt *st = db_->prepare(sql);
        for (const Value &k : keys) {
            StmtUse use{st};
            bindValue(*db_, st, 1, k);
            int n = 2;
            for (const Value &v : whereParams_)
                bindValue(*db_, st, n++, v);
            changed += stepBulkStatement(*db_, st, *t_);
        }
    }
    db_->touch(*t_);
    return changed;
}

qint64 Recordset::addByKey(int keyField, const Value &key, std::initializer_list<int> add,
                          std::initializer_list<double> amounts, int difference, std::initializer_list<int> set,
                          std::initializer_list<Value> values)
{
    if (keyField < 0 || keyField >= fieldCount())
        throw DbError(DbError::Code::NoField, QStringLiteral("Alan numarası geçersiz: %1").arg(keyField));
    return addTo(keyField, key, add, amounts, difference, set, values);
}

qint64 Recordset::addByRowid(qint64 rowid, std::initializer_list<int> add, std::initializer_list<double> amounts,
                            int difference, std::initializer_list<int> set, std::initializer_list<Value> values)
{
    return addTo(kRowidKey, Value(rowid), add, amounts, difference, set, values);
}

// The UPDATE of addTo: the fields `add` each added to by a parameter, `difference` (unless -1)
// the first of them less the second, the fields `set` set, the row found by `keyField` (-1: the
// row id).
QString Recordset::addSql(std::initializer_list<int> addList, int difference, std::initializer_list<int> setList,
                          int keyField) const
{
    const int *add = addList.begin(), *set = setList.begin();
    const size_t addCount = addList.size(), setCount = setList.size();
    QStringList sets;
    // A rounded sum goes through the balance function (decimalform.h), worked on whole units
    // and held to the card limit against the total before the statement (CardSum::passedFrom:
    // an added field as a side's running sum, the difference as the balance); the decimals and
    // the rule's figures are part of the statement's shape, never a value typed by anyone.
    const auto stored = [&](size_t i) { return QStringLiteral("coalesce(%1,0)").arg(t_->quotedFields[add[i]]); };
    const auto balance = [&](const QString &debit, const QString &credit, const QString &beforeDebit,
                             const QString &beforeCredit, CardTotalKind kind) {
        return sumDecimals_ < 0 ? QStringLiteral("(%1-%2)").arg(debit, credit)
                                : QStringLiteral("%1(%2,%3,%4,%5,%6,%7,%8,%9)")
                                      .arg(QLatin1StringView(kBalanceFunction), debit, credit)
                                      .arg(sumDecimals_)
                                      .arg(sumLargest_)
                                      .arg(sumShown_)
                                      .arg(beforeDebit, beforeCredit)
                                      .arg(kind == CardTotalKind::Side ? 0 : 1);
    };
    const auto sum = [&](size_t i) {
        return balance(stored(i), QStringLiteral("(-?%1)").arg(i + 1), stored(i), QStringLiteral("0"),
                       CardTotalKind::Side);
    };
    for (size_t i = 0; i < addCount; ++i)
        sets << t_->quotedFields[add[i]] + QLatin1Char('=') + sum(i);
    if (difference >= 0)
        sets << t_->quotedFields[difference] + QLatin1Char('=') +
                    balance(sum(0), sum(1), stored(0), stored(1), CardTotalKind::Balance);
    for (size_t i = 0; i < setCount; ++i)
        sets << t_->quotedFields[set[i]] + QStringLiteral("=?%1").arg(addCount + i + 1);
    if (sets.isEmpty())
        throw DbError(DbError::Code::State, QStringLiteral("Toplu yazmada alan yok."));
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=?%4")
                      .arg(t_->quotedName, sets.join(QLatin1Char(',')),
                           keyField < 0 ? QStringLiteral("rowid") : t_->quotedFields[keyField])
                      .arg(addCount + setCount + 1);
    if (!whereSql_.isEmpty())
        sql += QStringLiteral(" AND (") + whereSql_ + QLatin1Char(')');
    return sql;
}

qint64 Recordset::addTo(int keyField, const Value &key, std::initializer_list<int> addList,
                       std::initializer_list<double> amountList, int difference, std::initializer_list<int> setList,
                       std::initializer_list<Value> valueList)
{
    const int *add = addList.begin(), *set = setList.begin();
    const double *amounts = amountList.begin();
    const Value *values = valueList.begin();
    const size_t addCount = addList.size(), setCount = setList.size();
    const auto known = [this](int f) {
        if (f < 0 || f >= fieldCount())
            throw DbError(DbError::Code::NoField, QStringLiteral("Alan numarası geçersiz: %1").arg(f));
        return f;
    };
    if (addCount != amountList.size() || setCount != valueList.size() || (difference >= 0 && addCount < 2))
        throw DbError(DbError::Code::State, QStringLiteral("Toplu yazmada alan ve değer sayısı tutmuyor."));
    const bool byRowid = keyField == kRowidKey;
    for (size_t i = 0; i < addCount; ++i)
        checkFieldValue(t_->decl.fields[size_t(known(add[i]))], Value(amounts[i]), false);
    std::vector<Value> coerced;
    coerced.reserve(setCount);
    for (size_t i = 0; i < setCount; ++i) {
        const FieldDecl &f = t_->decl.fields[size_t(known(set[i]))];
        coerced.push_back(coerceToField(f, values[i]));
        checkFieldValue(f, coerced.back(), set[i] == t_->primaryField);
    }
    // The shape names the statement: the key, the balance field, the added and the set fields.
    addShape_.clear();
    addShape_.push_back(keyField);
    addShape_.push_back(difference < 0 ? -1 : known(difference));
    addShape_.push_back(int(addCount));
    addShape_.push_back(sumDecimals_);
    addShape_.push_back(int(sumLargest_ >> 32));
    addShape_.push_back(int(sumLargest_ & 0xFFFFFFFF));
    addShape_.push_back(sumShown_);
    addShape_.insert(addShape_.end(), addList.begin(), addList.end());
    addShape_.insert(addShape_.end(), setList.begin(), setList.end());
    sqlite3_stmt *st = nullptr;
    for (const auto &[shape, stmt] : addStmts_)
        if (shape == addShape_)
            st = stmt;
    if (!st) {
        std::string key = shapeKey('A', {});
        appendInts(key, addShape_);
        st = db_->shapedStatement(key, [&] { return addSql(addList, difference, setList, byRowid ? -1 : keyField); });
        addStmts_.emplace_back(addShape_, st);
    }
    db_->beforeRowWrite();
    qint64 changed = 0;
    // The key as the field holds it, alive until the statement is reset.
    const Value keyValue = byRowid ? key : coerceToField(t_->decl.fields[size_t(keyField)], key);
    {
        NarrowTexts narrow;
        StmtUse use{st};
        int n = 1;
        for (const double a : amountList)
            sqlite3_bind_double(st, n++, a);
        for (const Value &v : coerced)
            bindValue(*db_, st, n++, v, &narrow);
        if (byRowid)
            sqlite3_bind_int64(st, n++, keyValue.toInt());
        else
            bindValue(*db_, st, n++, keyValue, &narrow);
        for (const Value &v : whereParams_)
            bindValue(*db_, st, n++, v, &narrow);
        changed = stepBulkStatement(*db_, st, *t_);
    }
    if (changed > 0)
        db_->touch(*t_);
    return changed;
}

} // namespace melvork
