#include "data/database.h"

#include "data/collation.h"
#include "data/fieldrules.h"
#include "data/decimalform.h"
#include "data/numberkeys.h"
#include "data/recordset.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <exception>
#include <functional>
#include <map>

namespace melvork {

QString quoteIdent(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

namespace {

// One connection per file: the open databases by their canonical path.
std::map<QString, std::weak_ptr<Database>> &registry()
{
    static std::map<QString, std::weak_ptr<Database>> r;
    return r;
}

QString canonical(const QString &path)
{
    const QFileInfo fi(path);
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return QDir(dir.isEmpty() ? fi.absolutePath() : dir).filePath(fi.fileName());
}

// WAL needs shared memory that network file systems do not give; there the rollback
// journal is used.
bool onNetworkFileSystem(const QString &dir)
{
    struct statfs s;
    if (statfs(QFile::encodeName(dir).constData(), &s) != 0)
        return false;
    switch (static_cast<unsigned long>(s.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and the like)
        return true;
    default:
        return false;
    }
}

// The file's identity, so a connection is not reused for another file at the same path (a
// company deleted and made again under the same code).
quint64 fileIdentity(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return (quint64(st.st_dev) << 40) ^ quint64(st.st_ino);
}

// A field's column as a table is made or grown with it: its type, and texts compared by the
// Turkish collation.
QString columnDefinition(const FieldDecl &f, bool notNull = false)
{
    QString c = quoteIdent(f.name) + QLatin1Char(' ') + declaredType(f);
    if (notNull)
        c += QStringLiteral(" NOT NULL");
    if (f.type == FieldType::Text)
        c += QStringLiteral(" COLLATE tr");
    return c;
}

} // namespace

Database::Database(const QString &path) : path_(path) {}

Database::~Database()
{
    for (sqlite3_stmt *st : std::as_const(stmts_))
        sqlite3_finalize(st);
    if (db_)
        sqlite3_close_v2(db_);
    auto &r = registry();
    auto it = r.find(path_);
    if (it != r.end() && it->second.expired())
        r.erase(it);
}

std::shared_ptr<Database> Database::open(const QString &path)
{
    const QString key = canonical(path);
    auto &r = registry();
    const quint64 identity = fileIdentity(key);
    if (auto it = r.find(key); it != r.end())
        if (auto db = it->second.lock(); db && db->identity_ == identity)
            return db;
    if (!QFileInfo(key).isFile())
        throw DbError(DbError::Code::Open, QStringLiteral("Veritabanı bulunamadı: %1").arg(path));
    std::shared_ptr<Database> db(new Database(key));
    db->connect(false);
    db->identity_ = identity;
    r[key] = db;
    return db;
}

std::shared_ptr<Database> Database::create(const QString &path)
{
    const QString key = canonical(path);
    if (QFileInfo::exists(key))
        throw DbError(DbError::Code::Exists, QStringLiteral("Veritabanı zaten var: %1").arg(path));
    std::shared_ptr<Database> db(new Database(key));
    db->connect(true);
    db->identity_ = fileIdentity(key);
    registry()[key] = db;
    return db;
}

void Database::connect(bool create)
{
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        if (db_) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
        throw DbError(DbError::Code::Open, QStringLiteral("Veritabanı açılamadı: %1 (%2)").arg(path_, why));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 10000);
    registerTurkishCollation(db_);
    registerTotalFunction(db_);
    try {
        // Reading the schema proves the file is a database and not damaged at its start.
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        const bool network = onNetworkFileSystem(QFileInfo(path_).absolutePath());
        exec(network ? QStringLiteral("PRAGMA journal_mode=DELETE") : QStringLiteral("PRAGMA journal_mode=WAL"));
        // Every file keeps a larger part of itself in memory than the engine's 2 MB. A local
        // file is later read through a memory map (mapWhenReadingMuch).
        mapLocal_ = !network;
        exec(QStringLiteral("PRAGMA cache_size=-16384"));
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        readDataVersion();
    } catch (const DbError &e) {
        for (sqlite3_stmt *st : std::as_const(stmts_))
            sqlite3_finalize(st);
        stmts_.clear();
        writeStmts_.clear();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (e.code() == DbError::Code::Busy)
            throw;
        throw DbError(DbError::Code::Open, QStringLiteral("Veritabanı açılamadı: %1 (%2)").arg(path_, e.message()));
    }
}

std::shared_ptr<Database> Database::readSnapshot()
{
    if (!mapLocal_)
        return shared_from_this();
    std::shared_ptr<Database> db(new Database(path_));
    db->connect(false);
    db->identity_ = identity_;
    // What it reads it reads in bulk and through the map: a page cache of its own would only
    // hold a copy of what the map gives.
    db->exec(QStringLiteral("PRAGMA cache_size=-1024"));
    db->exec(QStringLiteral("PRAGMA query_only=1"));
    db->exec(QStringLiteral("BEGIN DEFERRED"));
    // A deferred begin takes its snapshot at the first read; reading the schema takes it now.
    db->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    db->readThroughMap();
    return db;
}

void Database::fail(const QString &what, int rc) const
{
    if (rc == 0)
        rc = sqlite3_extended_errcode(db_);
    // A refusal of the program's own functions (a card total past its largest) is the
    // program's message as it stands, never an engine failure.
    if (rc == kCardLimitError)
        throw DbError(DbError::Code::Refused, QString::fromUtf8(sqlite3_errmsg(db_)));
    // The errors a user can act on get a Turkish text of their own, without the engine's.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
        throw DbError(DbError::Code::Busy,
                      QStringLiteral("Başka bir iş istasyonu veritabanına yazıyor. Lütfen biraz sonra yeniden deneyin."));
    case SQLITE_FULL:
        throw DbError(DbError::Code::Sql,
                      QStringLiteral("Diskte yer kalmadı; kayıt yazılamadı. Diskte yer açıp yeniden deneyin."));
    case SQLITE_READONLY:
    case SQLITE_PERM:
        throw DbError(DbError::Code::Sql,
                      QStringLiteral("Veritabanına yazma izni yok: %1").arg(QDir::toNativeSeparators(path_)));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw DbError(DbError::Code::Sql,
                      QStringLiteral("Veritabanı dosyası bozuk: %1").arg(QDir::toNativeSeparators(path_)));
    default: break;
    }
    const QString detail = QString::fromUtf8(sqlite3_errmsg(db_));
    throw DbError(DbError::Code::Sql, QStringLiteral("Veritabanı hatası (%1): %2").arg(what, detail));
}

void Database::setBusyTimeout(int ms)
{
    sqlite3_busy_timeout(db_, ms);
}

void Database::mapWhenReadingMuch()
{
    // Reports read a large part of a big file in index order, one page here and one there:
    // once a connection has read more pages than its page cache holds, it reads through a
    // memory map (no copy per page read). A fresh connection reads its first pages by plain
    // reads: a list opening on a few rows spread over a big file would otherwise fault each
    // of them into a new map, at many times the cost of reading it.
    int misses = 0, highest = 0;
    if (sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0) != SQLITE_OK ||
        misses < kMapAfterPages)
        return;
    mapped_ = true;
    sqlite3_exec(db_, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
}

void Database::readThroughMap()
{
    if (!mapLocal_ || mapped_)
        return;
    mapped_ = true;
    sqlite3_exec(db_, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
}

void Database::unmapAfterOtherCommit()
{
    // The engine drops its map when another connection has written, and each page is then
    // faulted in again: a connection that posts between another's commits would pay that on
    // every posting. It reads plainly again until it has once more read more than its cache.
    if (!mapped_)
        return;
    mapped_ = false;
    sqlite3_exec(db_, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
    int misses = 0, highest = 0;
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
}

sqlite3_stmt *Database::prepare(const QString &sql)
{
    if (mapLocal_ && !mapped_)
        mapWhenReadingMuch();
    if (sqlite3_stmt *st = stmts_.value(sql))
        return st;
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("hazırlama"), rc);
    stmts_.insert(sql, st);
    return st;
}

sqlite3_stmt *Database::writeStatement(const TableInfo &t, bool insert, const std::vector<int> &cols)
{
    // A table's description lives as long as the connection, so its address names it.
    writeKey_.clear();
    writeKey_.push_back(insert ? 'I' : 'U');
    const TableInfo *table = &t;
    writeKey_.append(reinterpret_cast<const char *>(&table), sizeof table);
    for (const int c : cols)
        writeKey_.append(reinterpret_cast<const char *>(&c), sizeof c);
    if (auto it = writeStmts_.find(writeKey_); it != writeStmts_.end())
        return it->second;
    QString sql;
    if (insert) {
        QStringList names, marks;
        for (const int c : cols) {
            names << t.quotedFields[c];
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(t.quotedName, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (const int c : cols)
            sets << t.quotedFields[c] + QStringLiteral("=?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(t.quotedName, sets.join(QLatin1Char(',')));
    }
    sqlite3_stmt *st = prepare(sql);
    writeStmts_.emplace(writeKey_, st);
    return st;
}

sqlite3_stmt *Database::shapedStatement(const std::string &key, const std::function<QString()> &sql)
{
    // As prepare does for every statement about to run: a connection that has read much turns
    // to the memory map.
    if (mapLocal_ && !mapped_)
        mapWhenReadingMuch();
    if (auto it = writeStmts_.find(key); it != writeStmts_.end())
        return it->second;
    sqlite3_stmt *st = prepare(sql());
    writeStmts_.emplace(key, st);
    return st;
}

void Database::beforeRowWrite()
{
    if (++rowWrites_ == failAt_) {
        failAt_ = 0;
        throw DbError(DbError::Code::Sql, QStringLiteral("Yazma bilerek engellendi (deneme)."));
    }
}

void Database::exec(const QString &sql)
{
    sqlite3_stmt *st = prepare(sql);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("çalıştırma"), rc);
}

// ---- tables ----

bool Database::hasTable(const QString &name)
{
    return tableNames().contains(name, Qt::CaseInsensitive);
}

QStringList Database::schemaNames(bool indexes)
{
    sqlite3_stmt *st = prepare(indexes ? QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' ORDER BY rowid")
                                       : QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"));
    QStringList names;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        fail(indexes ? QStringLiteral("dizin listesi") : QStringLiteral("tablo listesi"), rc);
    return names;
}

QStringList Database::tableNames()
{
    return schemaNames(false);
}

TableInfo Database::readTable(const QString &name)
{
    // The name is matched against the schema's own list, so only a real table name reaches SQL.
    QString real;
    for (const QString &n : tableNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            real = n;
    if (real.isEmpty())
        throw DbError(DbError::Code::NoTable, QStringLiteral("\"%1\" adlı tablo yok.").arg(name));

    TableInfo t;
    t.decl.name = real;
    t.quotedName = quoteIdent(real);
    {
        sqlite3_stmt *st = prepare(QStringLiteral("PRAGMA table_info(%1)").arg(t.quotedName));
        while (sqlite3_step(st) == SQLITE_ROW) {
            FieldDecl f;
            f.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
            if (!parseDeclaredType(type, f)) {
                sqlite3_reset(st);
                throw DbError(DbError::Code::NoTable,
                              QStringLiteral("\"%1\" tablosunun \"%2\" alanının türü tanınmıyor.").arg(real, f.name));
            }
            t.decl.fields.push_back(f);
        }
        sqlite3_reset(st);
    }
    QMap<int, QString> byOrder;
    {
        sqlite3_stmt *st = prepare(QStringLiteral("PRAGMA index_list(%1)").arg(t.quotedName));
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString iname = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            // The layout's indexes, numbered in creation order; the program's own are not
            // part of the declaration read back.
            if (const int n = layoutIndexOrder(real, iname))
                byOrder.insert(n, iname.section(QLatin1Char('.'), 2));
        }
        sqlite3_reset(st);
    }
    for (const QString &i : byOrder) {
        const int fi = t.decl.fieldIndex(i);
        if (fi < 0)
            continue;
        t.decl.indexes << i;
        t.indexFields.push_back(fi);
    }
    t.primaryField = t.indexFields.empty() ? -1 : t.indexFields.front();
    t.selectList = QStringLiteral("rowid");
    for (const FieldDecl &f : t.decl.fields) {
        t.quotedFields << quoteIdent(f.name);
        t.selectList += QStringLiteral(", ") + quoteIdent(f.name);
    }
    return t;
}

const TableInfo &Database::table(const QString &name)
{
    const QString key = name.toLower();
    if (auto it = tables_.constFind(key); it != tables_.constEnd())
        return **it;
    auto info = std::make_shared<TableInfo>(readTable(name));
    tables_.insert(key, info);
    return *info;
}

void Database::appendTable(const TableDef &def)
{
    if (def.fields.empty())
        throw DbError(DbError::Code::Sql, QStringLiteral("\"%1\" tablosunun alanı yok.").arg(def.name));
    if (hasTable(def.name))
        throw DbError(DbError::Code::Exists, QStringLiteral("\"%1\" tablosu zaten var.").arg(def.name));
    const QString table = quoteIdent(def.name);
    QString primary;
    for (const NewIndex &i : def.indexes)
        if (i.primary || i.required) {
            primary = i.fields;
            break;
        }
    QStringList cols;
    for (const NewField &f : def.fields)
        cols << columnDefinition(f.decl, !primary.isEmpty() && f.decl.name.compare(primary, Qt::CaseInsensitive) == 0);
    Transaction tx(*this);
    exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, cols.join(QStringLiteral(", "))));
    int n = 0;
    for (const NewIndex &i : def.indexes) {
        ++n;
        QString field;
        for (const NewField &f : def.fields)
            if (f.decl.name.compare(i.fields, Qt::CaseInsensitive) == 0)
                field = f.decl.name;
        const QString iname = quoteIdent(def.name + QLatin1Char('.') + QString::number(n) + QLatin1Char('.') + i.name);
        exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                 .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), iname, table, quoteIdent(field)));
    }
    for (const OwnIndex &own : def.ownIndexes)
        createOwnIndex(def.name, own, [&](const QString &name) {
            for (const NewField &f : def.fields)
                if (f.decl.name.compare(name, Qt::CaseInsensitive) == 0)
                    return f.decl.name;
            return QString();
        });
    tx.commit();
    // A description dropped here may be made again at the same address: forget the write
    // statements found by address.
    if (tables_.remove(def.name.toLower()))
        writeStmts_.clear();
}

QString ownIndexSql(const QString &table, const OwnIndex &index)
{
    QStringList cols;
    for (const QString &f : index.fields)
        cols << quoteIdent(f);
    QString sql = QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(quoteIdent(ownIndexName(table, index)), quoteIdent(table),
                           index.number ? numberKeySql(cols.value(0)) : cols.join(QLatin1Char(',')));
    if (index.number)
        sql += QStringLiteral(" WHERE ") + holdsNumberSql(cols.value(0));
    return sql;
}

void Database::createOwnIndex(const QString &table, const OwnIndex &index,
                              const std::function<QString(const QString &)> &fieldName)
{
    OwnIndex stored = index;
    for (QString &f : stored.fields) {
        const QString real = fieldName(f);
        if (real.isEmpty())
            throw DbError(DbError::Code::NoField, QStringLiteral("\"%1\" tablosunda \"%2\" alanı yok.").arg(table, f), f);
        f = real;
    }
    exec(ownIndexSql(table, stored));
}

QStringList Database::indexNames()
{
    return schemaNames(true);
}

int Database::addOwnIndexes(const std::vector<TableDecl> &tables)
{
    const auto missing = [&](const QStringList &have) {
        std::vector<std::pair<const TableDecl *, const OwnIndex *>> out;
        for (const TableDecl &t : tables)
            for (const OwnIndex &own : t.ownIndexes)
                if (!have.contains(ownIndexName(t.name, own), Qt::CaseInsensitive))
                    out.emplace_back(&t, &own);
        return out;
    };
    // The program's own indexes of the file that no declaration names any more (an index of an
    // earlier version, over other fields or by another name): they would only slow every write
    // down.
    const auto stale = [&](const QStringList &have) {
        QStringList out;
        for (const QString &name : have)
            for (const TableDecl &t : tables)
                if (isOwnIndexName(t.name, name)) {
                    bool declared = false;
                    for (const OwnIndex &own : t.ownIndexes)
                        declared |= name.compare(ownIndexName(t.name, own), Qt::CaseInsensitive) == 0;
                    if (!declared)
                        out << name;
                }
        return out;
    };
    if (const QStringList have = indexNames(); missing(have).empty() && stale(have).isEmpty())
        return 0;
    // Looked at again under the write lock: another program may be adding them meanwhile.
    Transaction tx(*this);
    const QStringList have = indexNames();
    for (const QString &name : stale(have))
        exec(QStringLiteral("DROP INDEX %1").arg(quoteIdent(name)));
    const auto add = missing(have);
    for (const auto &[t, own] : add) {
        const TableInfo &have = table(t->name);
        createOwnIndex(have.decl.name, *own, [&](const QString &name) {
            const FieldDecl *f = have.decl.field(name);
            return f ? f->name : QString();
        });
    }
    tx.commit();
    return int(add.size());
}

int Database::addOwnFields(const std::vector<TableDecl> &tables)
{
    Transaction tx(*this);
    int added = 0;
    for (const TableDecl &t : tables) {
        if (t.ownFields.empty() || !hasTable(t.name))
            continue;
        const TableInfo &have = table(t.name);
        const QString real = have.decl.name;
        bool changed = false;
        for (const FieldDecl &f : t.ownFields) {
            if (have.decl.fieldIndex(f.name) >= 0)
                continue;
            exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(have.quotedName, columnDefinition(f)));
            changed = true;
            ++added;
        }
        // The description keeps its address (cursors name a table by it); its content and the
        // write statements made from it are renewed.
        if (changed)
            if (auto it = tables_.find(real.toLower()); it != tables_.end()) {
                **it = readTable(real);
                touch(**it);
            }
    }
    tx.commit();
    if (added)
        writeStmts_.clear();
    return added;
}

void Database::createTable(const TableDecl &decl)
{
    appendTable(tableDefFrom(decl));
}

void Database::rebuildTable(const TableDecl &decl)
{
    Transaction tx(*this);
    const TableInfo old = readTable(decl.name);
    const QString real = old.decl.name;
    QString aside = real + QStringLiteral("_eski");
    while (hasTable(aside))
        aside += QLatin1Char('_');
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(old.quotedName, quoteIdent(aside)));
    // The indexes went with the renamed table under their old names, which the new table's
    // indexes take.
    QStringList indexes;
    {
        sqlite3_stmt *st = prepare(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdent(aside)));
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString iname = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            if (iname.startsWith(real + QLatin1Char('.')))
                indexes << iname;
        }
        sqlite3_reset(st);
    }
    for (const QString &i : std::as_const(indexes))
        exec(QStringLiteral("DROP INDEX %1").arg(quoteIdent(i)));
    TableDecl fresh = decl;
    fresh.name = real;
    createTable(fresh);
    QStringList common;
    for (const FieldDecl &f : fresh.fields)
        if (old.decl.fieldIndex(f.name) >= 0)
            common << quoteIdent(f.name);
    const QString cols = common.join(QStringLiteral(", "));
    exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3 ORDER BY rowid")
             .arg(quoteIdent(real), cols, quoteIdent(aside)));
    exec(QStringLiteral("DROP TABLE %1").arg(quoteIdent(aside)));
    tx.commit();
    // The description keeps its address (cursors and the write statements name a table by
    // it); its content and the write statements made from it are renewed.
    if (auto it = tables_.find(real.toLower()); it != tables_.end()) {
        **it = readTable(real);
        touch(**it);
    }
    writeStmts_.clear();
}

std::shared_ptr<Recordset> Database::openTable(const QString &name)
{
    const TableInfo &t = table(name);
    return std::make_shared<Recordset>(shared_from_this(), t, Cond(), QStringList(), true);
}

std::shared_ptr<Recordset> Database::openQuery(const Query &q)
{
    const TableInfo &t = table(q.table());
    return std::make_shared<Recordset>(shared_from_this(), t, q.condition(), q.orderFields(), false, q.fields(), q.unindexedFields());
}

int Database::userVersion()
{
    sqlite3_stmt *st = prepare(QStringLiteral("PRAGMA user_version"));
    int v = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_reset(st);
    return v;
}

void Database::setUserVersion(int v)
{
    // A pragma takes no bound parameter; the value is a number formatted here, never text.
    exec(QStringLiteral("PRAGMA user_version=%1").arg(v));
}

QString Database::integrityCheck()
{
    sqlite3_stmt *st = prepare(QStringLiteral("PRAGMA integrity_check"));
    QStringList out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errmsg(db_));
    return out.join(QLatin1Char('\n'));
}

QString Database::journalMode()
{
    sqlite3_stmt *st = prepare(QStringLiteral("PRAGMA journal_mode"));
    QString m;
    if (sqlite3_step(st) == SQLITE_ROW)
        m = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    return m;
}

// ---- transactions ----

void Database::begin()
{
    if (depth_ == 0) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            readDataVersion();
        } catch (...) {
            exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
}

void Database::commit()
{
    if (depth_ <= 0)
        throw DbError(DbError::Code::State, QStringLiteral("Onaylanacak bir işlem yok."));
    if (depth_ == 1) {
        exec(QStringLiteral("COMMIT"));
    } else {
        exec(QStringLiteral("RELEASE sp%1").arg(depth_ - 1));
    }
    --depth_;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    ++epoch_;
    if (depth_ == 1) {
        if (!sqlite3_get_autocommit(db_))
            exec(QStringLiteral("ROLLBACK"));
    } else {
        exec(QStringLiteral("ROLLBACK TO sp%1").arg(depth_ - 1));
        exec(QStringLiteral("RELEASE sp%1").arg(depth_ - 1));
    }
    --depth_;
}

void Database::touch(const TableInfo &t)
{
    t.lastWrite = ++writes_;
}

void Database::readDataVersion()
{
    sqlite3_stmt *st = prepare(QStringLiteral("PRAGMA data_version"));
    const int rc = sqlite3_step(st);
    const qint64 v = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_reset(st);
    if (rc != SQLITE_ROW)
        fail(QStringLiteral("değişiklik denetimi"), rc);
    if (v != dataVersion_) {
        if (dataVersion_ >= 0) {
            ++epoch_;
            unmapAfterOtherCommit();
        }
        dataVersion_ = v;
    }
}

void Database::noticeOtherCommits()
{
    if (depth_ == 0)
        readDataVersion();
}

Transaction::Transaction(Database &db) : db_(db), exceptions_(std::uncaught_exceptions())
{
    db_.begin();
}

Transaction::~Transaction()
{
    if (done_)
        return;
    if (std::uncaught_exceptions() > exceptions_) {
        try {
            db_.rollback();
        } catch (...) {
        }
        return;
    }
    try {
        db_.commit();
    } catch (...) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (done_)
        return;
    done_ = true;
    try {
        db_.commit();
    } catch (...) {
        db_.rollback();
        throw;
    }
}

void Transaction::rollback()
{
    if (done_)
        return;
    done_ = true;
    db_.rollback();
}

} // namespace melvork
