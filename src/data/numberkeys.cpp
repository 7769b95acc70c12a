#include "data/numberkeys.h"

#include "data/database.h"
#include "data/tables.h"

#include <sqlite3.h>

#include <algorithm>

namespace melvork {

namespace {

// An aggregate that gathers the numbers of its argument into the vector given as the
// function's user data: the engine hands it every value without returning to the caller per
// row, which would cost several times the reading itself.
void collectStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *out = static_cast<std::vector<qint64> *>(sqlite3_user_data(ctx));
    if (!out || sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return;
    const unsigned char *p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!p || n < 1 || n > 18 || (p[0] == '0' && n > 1))
        return;
    qint64 v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return;
        v = v * 10 + (p[i] - '0');
    }
    out->push_back(v);
}

void collectFinal(sqlite3_context *ctx)
{
    sqlite3_result_null(ctx);
}

constexpr const char *kCollect = "melvork_numbers";

void registerCollector(Database &db, std::vector<qint64> *out)
{
    const int rc = sqlite3_create_function_v2(db.handle(), kCollect, 1, SQLITE_UTF8, out, nullptr, collectStep,
                                              collectFinal, nullptr);
    if (rc != SQLITE_OK)
        db.fail(QStringLiteral("işlev"), rc);
}

} // namespace

namespace {

constexpr qint64 kLimit = 1000000000000000000LL;

// Whether `field` of `table` has a number index of the program's own.
bool hasNumberIndex(const QString &table, const QString &field)
{
    if (const TableDecl *t = companyTable(table))
        for (const OwnIndex &own : t->ownIndexes)
            if (own.number && field.compare(own.fields.value(0), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// The first row of a cached statement as integers; false when the first column is Null.
bool firstRow(Database &db, sqlite3_stmt *st, qint64 *a, qint64 *b = nullptr)
{
    const int rc = sqlite3_step(st);
    const bool got = rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL;
    if (got) {
        *a = sqlite3_column_int64(st, 0);
        if (b)
            *b = sqlite3_column_int64(st, 1);
    }
    sqlite3_clear_bindings(st);
    sqlite3_reset(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        db.fail(QStringLiteral("okuma"), rc);
    return got;
}

} // namespace

QString holdsNumberSql(const QString &quotedField)
{
    return QStringLiteral("%1 GLOB '[0-9]*' AND %1 NOT GLOB '*[^0-9]*' AND %1 NOT GLOB '0?*' AND length(%1) <= 18")
        .arg(quotedField);
}

QString numberKeySql(const QString &quotedField)
{
    return QStringLiteral("CAST(%1 AS INTEGER) COLLATE BINARY").arg(quotedField);
}

bool numberStored(Database &db, const QString &table, const QString &field, qint64 number)
{
    if (number < 0 || number >= kLimit)
        return false;
    const TableInfo &t = db.table(table);
    sqlite3_stmt *st = db.prepare(QStringLiteral("SELECT 1 FROM %2 WHERE %1 = ? LIMIT 1").arg(quoteIdent(field), t.quotedName));
    const QByteArray text = QByteArray::number(number);
    sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    qint64 one = 0;
    return firstRow(db, st, &one);
}

std::optional<qint64> highestNumber(Database &db, const QString &table, const QString &field)
{
    const TableInfo &t = db.table(table);
    db.noticeOtherCommits();
    if (hasNumberIndex(table, field)) {
        // The last entry of the number index (the same rows, read in full, without it).
        const QString f = quoteIdent(field);
        qint64 highest = 0;
        sqlite3_stmt *st = db.prepare(
            QStringLiteral("SELECT max(%1) FROM %2 WHERE %3").arg(numberKeySql(f), t.quotedName, holdsNumberSql(f)));
        if (!firstRow(db, st, &highest))
            return std::nullopt;
        return highest;
    }
    // Every text read as the engine reads a leading integer, with no test per row: the highest
    // reading is the highest number when it is stored as written; otherwise a text that is no
    // number gave it, and the numbers are gathered one by one.
    qint64 highest = 0;
    sqlite3_stmt *st = db.prepare(QStringLiteral("SELECT max(CAST(%1 AS INTEGER)) FROM %2").arg(quoteIdent(field), t.quotedName));
    if (!firstRow(db, st, &highest))
        return std::nullopt;
    if (numberStored(db, table, field, highest))
        return highest;
    const std::vector<qint64> numbers = storedNumbers(db, table, field);
    if (numbers.empty())
        return std::nullopt;
    return *std::max_element(numbers.begin(), numbers.end());
}

std::optional<NumberRange> numberRange(Database &db, const QString &table, const QString &field)
{
    const TableInfo &t = db.table(table);
    const QString f = quoteIdent(field);
    db.noticeOtherCommits();
    qint64 highest = 0, lowest = 0, rows = 0;
    sqlite3_stmt *st = db.prepare(QStringLiteral("SELECT max(CAST(%1 AS INTEGER)), min(CAST(%1 AS INTEGER)) FROM %2").arg(f, t.quotedName));
    if (!firstRow(db, st, &highest, &lowest))
        return std::nullopt;
    firstRow(db, db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(t.quotedName)), &rows);
    if (numberStored(db, table, field, highest))
        return NumberRange{highest, lowest >= 1 && highest - lowest + 1 == rows};
    const std::optional<qint64> h = highestNumber(db, table, field);
    if (!h)
        return std::nullopt;
    return NumberRange{*h, false};
}

std::vector<qint64> storedNumbers(Database &db, const QString &table, const QString &field)
{
    const TableInfo &t = db.table(table);
    db.noticeOtherCommits();
    std::vector<qint64> out;
    registerCollector(db, &out);
    int rc = SQLITE_OK;
    {
        sqlite3_stmt *st = db.prepare(QStringLiteral("SELECT %1(%2) FROM %3")
                                          .arg(QLatin1String(kCollect), quoteIdent(field), t.quotedName));
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    }
    registerCollector(db, nullptr);
    if (rc != SQLITE_DONE)
        db.fail(QStringLiteral("okuma"), rc);
    return out;
}

} // namespace melvork
