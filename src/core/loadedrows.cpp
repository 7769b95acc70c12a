#include "core/loadedrows.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/recordset.h"

#include <QCryptographicHash>

#include <cstring>
#include <string>

namespace melvork {

namespace {

// The digest of rows: every value with its kind, so that Null, "" and 0 differ, and each row
// and part closed by a marker, so that values cannot slide from one row into the next.
class RowDigest
{
public:
    RowDigest() { bytes_.reserve(4096); }

    void beginPart(const QString &table)
    {
        mark('P');
        text(table);
    }
    void value(const Value &v)
    {
        if (v.isNull()) {
            mark('0');
        } else if (const QString *t = v.text()) {
            mark('T');
            text(*t);
        } else {
            // A whole number and the same real are one stored amount (2 equals 2.0).
            double d = v.toDouble();
            if (d == 0)
                d = 0; // -0.0 is 0
            quint64 bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            mark('N');
            add(bits);
        }
    }
    void endRow() { mark('R'); }
    void endPart(qint64 rows)
    {
        mark('E');
        add(quint64(rows));
    }
    // The values are gathered first and hashed at once: one pass of the hash over the whole.
    // BLAKE2b: as strong against two contents with one digest as SHA-256, and several times
    // faster over the many rows a take-over or a re-save reads again.
    QByteArray result() const
    {
        return QCryptographicHash::hash(QByteArrayView(bytes_.data(), qsizetype(bytes_.size())),
                                        QCryptographicHash::Blake2b_256);
    }

private:
    void mark(char c) { bytes_.push_back(c); }
    void add(quint64 n) { bytes_.append(reinterpret_cast<const char *>(&n), sizeof n); }
    void text(const QString &t)
    {
        add(quint64(t.size()));
        bytes_.append(reinterpret_cast<const char *>(t.constData()), size_t(t.size()) * sizeof(char16_t));
    }
    std::string bytes_;
};

// The fields of a part as compared: the named ones, or every field but the ignored ones.
QStringList comparedFields(const TableDecl &decl, const LoadedPart &part)
{
    if (!part.fields.isEmpty())
        return part.fields;
    QStringList fields;
    for (const FieldDecl &f : decl.fields) {
        if (!part.ignored.contains(f.name, Qt::CaseInsensitive))
            fields << f.name;
    }
    return fields;
}

} // namespace

LoadedRows LoadedRows::read(Database &db, std::vector<LoadedPart> parts)
{
    LoadedRows loaded;
    loaded.digest_ = digestOf(db, parts);
    loaded.parts_ = std::move(parts);
    return loaded;
}

LoadedRows LoadedRows::shown(LoadedPart part, const std::vector<std::vector<Value>> &rows)
{
    RowDigest digest;
    digest.beginPart(part.query.table());
    for (const auto &row : rows) {
        for (const Value &v : row)
            digest.value(v);
        digest.endRow();
    }
    digest.endPart(qint64(rows.size()));
    LoadedRows loaded;
    loaded.digest_ = digest.result();
    loaded.parts_.push_back(std::move(part));
    return loaded;
}

bool LoadedRows::unchanged(Database &db) const
{
    if (db.transactionDepth() == 0)
        throw DbError(DbError::Code::State,
                      QStringLiteral("Yüklenen kaydın denetimi bir işlem (transaction) içinde yapılmalı."));
    return parts_.empty() || digestOf(db, parts_) == digest_;
}

void LoadedRows::reread(Database &db)
{
    if (!parts_.empty())
        digest_ = digestOf(db, parts_);
}

void LoadedRows::clear()
{
    parts_.clear();
    digest_.clear();
}

QByteArray LoadedRows::digestOf(Database &db, const std::vector<LoadedPart> &parts)
{
    RowDigest digest;
    for (const LoadedPart &part : parts) {
        const TableInfo &table = db.table(part.query.table());
        const QStringList fields = comparedFields(table.decl, part);
        Query q = part.query;
        if (!part.fields.isEmpty())
            q.select(part.fields);
        auto rs = db.openQuery(q);
        std::vector<int> at;
        at.reserve(size_t(fields.size()));
        for (const QString &f : fields)
            at.push_back(rs->fieldIndex(f));
        qint64 rows = 0;
        digest.beginPart(part.query.table());
        rs->forEachRow([&](const std::vector<Value> &values) {
            for (int i : at)
                digest.value(values[size_t(i)]);
            digest.endRow();
            ++rows;
        });
        digest.endPart(rows);
    }
    return digest.result();
}

} // namespace melvork
