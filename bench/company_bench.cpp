// Creating a company (its folder and the database with all 43 tables and their indexes, the
// program's own included)
// against plain SQLite creating the same empty tables in one transaction with the same
// journal settings: the time is printed as a ratio.
//
//   build/bench/company_bench [companies]      (default 40)
#include "platform/numericlocale.h"
#include "company/companies.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/tables.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace melvork;

namespace {

// Wall time of one call in seconds. steady_clock does not jump when the system time is changed.
double seconds(const std::function<void()> &fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Quotes an SQL identifier; the index names below contain dots and would not parse bare. The name
// must not hold a double quote itself, since none is doubled here.
QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// The whole schema as one script: every table with its columns and indexes.
QByteArray plainScript()
{
    QString s = QStringLiteral("BEGIN;");
    for (const TableDecl &t : companyTables()) {
        // The first index plays the part of the primary key: its column becomes NOT NULL and its
        // index UNIQUE. For a table without indexes the name stays empty and matches no column.
        const QString primary = t.indexes.isEmpty() ? QString() : t.indexes.first();
        QStringList cols;
        for (const FieldDecl &f : t.fields) {
            QString c = quoted(f.name);
            switch (f.type) {
            // The collation `tr` is not built into SQLite, so the connection that runs this script
            // must have it registered first.
            case FieldType::Text: c += QStringLiteral(" TEXT COLLATE tr"); break;
            case FieldType::Double:
            case FieldType::Date: c += QStringLiteral(" REAL"); break;
            default: c += QStringLiteral(" INTEGER"); break;
            }
            if (f.name.compare(primary, Qt::CaseInsensitive) == 0)
                c += QStringLiteral(" NOT NULL");
            cols << c;
        }
        s += QStringLiteral("CREATE TABLE %1 (%2);").arg(quoted(t.name), cols.join(u','));
        for (int i = 0; i < t.indexes.size(); ++i)
            s += QStringLiteral("CREATE %1INDEX %2 ON %3 (%4);")
                     .arg(i == 0 ? QStringLiteral("UNIQUE ") : QString(),
                          quoted(t.name + u'.' + QString::number(i + 1) + u'.' + t.indexes[i]),
                          quoted(t.name), quoted(t.indexes[i]));
        // The program's own indexes.
        for (const OwnIndex &own : t.ownIndexes)
            s += ownIndexSql(t.name, own) + u';';
    }
    // Set inside the transaction, so the version number is stored together with the tables or not
    // at all.
    s += QStringLiteral("PRAGMA user_version=1;COMMIT;");
    return s.toUtf8();
}

// Creates one company with plain SQLite and returns false at the first step that fails. `code`
// must be new under `root`, as mkdir fails for a folder that already exists.
bool plainCompany(const QString &root, const QString &code, const QByteArray &script)
{
    if (!QDir(root).mkdir(code))
        return false;
    const QByteArray path = QFile::encodeName(joinPath(root, code, QStringLiteral("sirket.db")));
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    // Must come before the script, whose indexes on text columns need the collation when they are
    // created.
    registerTurkishCollation(db);
    const bool ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                                 nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    // At least one company is made: atoi gives 0 for text that is no number, and the medians below
    // need a non-empty list.
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    QTemporaryDir dir;
    const QString layerRoot = joinPath(dir.path(), QStringLiteral("layer"));
    const QString plainRoot = joinPath(dir.path(), QStringLiteral("plain"));
    QDir().mkpath(layerRoot);
    QDir().mkpath(plainRoot);
    // Built once, outside the timed calls, so the plain side is charged for running the SQL and
    // not for composing it.
    const QByteArray script = plainScript();

    std::vector<double> layer, plain;
    bool ok = true;
    // Alternating which side goes first, so neither profits from a warm cache alone.
    for (int i = 0; i < n; ++i) {
        const QString code = QStringLiteral("F%1").arg(i);
        auto runLayer = [&] {
            // The creation stands left of `&& ok` so that it still runs after an earlier failure;
            // the other way round it would be skipped. One failure keeps `ok` false to the end.
            layer.push_back(seconds([&] { ok = firmaolustur(layerRoot, code).outcome == CreateResult::Outcome::Made && ok; }));
        };
        auto runPlain = [&] {
            plain.push_back(seconds([&] { ok = plainCompany(plainRoot, code, script) && ok; }));
        };
        if (i % 2) {
            runLayer();
            runPlain();
        } else {
            runPlain();
            runLayer();
        }
    }
    if (!ok) {
        std::fprintf(stderr, "a company could not be created\n");
        return 1;
    }
    // Takes its list by value, so sorting leaves the caller's order alone. With an even count it
    // returns the upper of the two middle values: of 40 times, the 21st smallest.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    double lt = 0, pt = 0;
    for (double t : layer)
        lt += t;
    for (double t : plain)
        pt += t;
    // Medians keep a few slow runs, such as a busy disk, from deciding the ratio; the sums above
    // are just printed.
    const double ratio = median(layer) / median(plain);
    // Adds up the declared indexes over the tables of one company; ownIndexes are not part of this
    // number.
    std::printf("companies: %d (43 tables, %d indexes each)\n", n, [] {
        int k = 0;
        for (const TableDecl &t : companyTables())
            k += int(t.indexes.size());
        return k;
    }());
    std::printf("%-34s layer %8.4f s  sqlite %8.4f s  (median per company)\n", "create company", median(layer),
                median(plain));
    std::printf("%-34s layer %8.3f s  sqlite %8.3f s\n", "total", lt, pt);
    std::printf("%-34s ratio %5.2f  (goal <= 1.5)%s\n", "create company", ratio, ratio <= 1.5 ? "" : "  OVER");
    return 0;
}
