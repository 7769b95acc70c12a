/*
 * Keeps the program's single settings row in param.db and turns passwords into hashes that can be
 * checked later. The path is worked out afresh on each call from the current folder, and the
 * functions here hold no open database between calls. createParamDb makes the file and its table,
 * openParamDb adds the default row, and the two write functions then need that row to exist.
 * Reading reports trouble as an empty result, while writing throws DbError, so callers handle the
 * two differently.
 */
#include "shell/paramfile.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "core/state.h"

#include <QFileInfo>

#include <sodium.h>

namespace melvork {

namespace {

bool sodiumReady()
{
    // sodium_init gives 0 the first time, 1 when the library was already set up and -1 on failure,
    // hence the test for >= 0. The static runs it once and keeps the answer, so a failure lasts
    // until the program ends.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Used for the file path and for the default `yol`, so a new row names the folder its own file
// lies in.
QString currentParamFolder()
{
    return g().paramFolder.isEmpty() ? paramFolder() : g().paramFolder;
}

// The table of an open param.db, standing on its first row; throws when it has none.
std::shared_ptr<Recordset> firstRow(const std::shared_ptr<Database> &db)
{
    auto rs = db->openTable(tables::kart);
    rs->moveFirst();
    if (rs->eof())
        throw DbError(DbError::Code::NoCurrentRow,
                      QStringLiteral("Genel parametre kaydı bulunamadı."));
    return rs;
}

} // namespace

QString paramDbPath()
{
    return joinPath(currentParamFolder(), QStringLiteral("param.db"));
}

QString createParamDb()
{
    const QString path = paramDbPath();
    if (QFileInfo::exists(path)) {
        // A file left without its table (creation cut short) gets the table now; any other
        // problem of an existing file is left to the reading, which ignores it.
        try {
            auto db = Database::open(path);
            if (!db->hasTable(paramTable().name))
                db->createTable(paramTable());
        } catch (const DbError &) {
        }
        return QString();
    }
    // Unlike the repair above, a failure here is reported, because there is no earlier file for
    // the reading to fall back on.
    try {
        auto db = Database::create(path);
        db->createTable(paramTable());
    } catch (const DbError &e) {
        return e.message();
    }
    return QString();
}

std::shared_ptr<Database> openParamDb()
{
    auto db = Database::open(paramDbPath());
    auto rs = db->openTable(tables::kart);
    rs->moveFirst();
    if (rs->eof()) {
        // Hashed before addNew, so a failed hash throws with no half-filled row pending.
        const QString hash = hashPassword(initialPassword());
        if (hash.isEmpty())
            throw DbError(DbError::Code::State, QStringLiteral("Şifre saklanamadı."));
        rs->addNew();
        rs->setValue(QStringLiteral("yol"), currentParamFolder());
        rs->setValue(QStringLiteral("sifrevar"), QStringLiteral("H"));
        rs->setValue(QStringLiteral("sifre"), hash);
        rs->update();
    }
    return db;
}

std::optional<ParamRecord> readParam()
{
    const QString path = paramDbPath();
    if (!QFileInfo::exists(path))
        return std::nullopt;
    try {
        auto rs = Database::open(path)->openTable(tables::kart);
        rs->moveFirst();
        if (rs->eof())
            return std::nullopt;
        ParamRecord r;
        r.yol = rs->text(QStringLiteral("yol"));
        r.sifre = rs->text(QStringLiteral("sifre"));
        r.sifrevar = rs->text(QStringLiteral("sifrevar"));
        return r;
    } catch (const DbError &) {
        return std::nullopt;
    }
}

bool passwordSwitchOn(const QString &sifrevar)
{
    // Compared exactly: "E " or "e " with a blank counts as off, which is why writeParamSettings
    // trims before storing.
    return sifrevar == u"E" || sifrevar == u"e";
}

void writeParamSettings(const QString &yol, const QString &sifrevar)
{
    auto rs = firstRow(Database::open(paramDbPath()));
    rs->edit();
    try {
        rs->setValue(QStringLiteral("yol"), yol.trimmed());
        rs->setValue(QStringLiteral("sifrevar"), sifrevar.trimmed());
        rs->update();
    } catch (...) {
        // Drops the open edit before the error goes on to the caller, so neither field is left
        // half changed.
        rs->cancelUpdate();
        throw;
    }
}

void writeParamPassword(const QString &newPassword)
{
    // Tested here because hashPassword accepts an empty text and would return a normal-looking
    // hash for it.
    if (newPassword.trimmed().isEmpty())
        throw DbError(DbError::Code::EmptyText, QStringLiteral("Şifre boş olamaz."),
                      QStringLiteral("sifre"));
    const QString hash = hashPassword(newPassword);
    if (hash.isEmpty())
        throw DbError(DbError::Code::State, QStringLiteral("Şifre saklanamadı."));
    auto rs = firstRow(Database::open(paramDbPath()));
    rs->edit();
    try {
        rs->setValue(QStringLiteral("sifre"), hash);
        rs->update();
    } catch (...) {
        rs->cancelUpdate();
        throw;
    }
}

QString hashPassword(const QString &password)
{
    if (!sodiumReady())
        return QString();
    QByteArray clear = password.trimmed().toUtf8();
    // The size includes the closing zero, at which fromLatin1 stops reading.
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, clear.constData(),
                                     static_cast<unsigned long long>(clear.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wipes the UTF-8 copy before the result is looked at, so a failed hash clears it too.
    sodium_memzero(clear.data(), size_t(clear.size()));
    if (rc != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool checkPassword(const QString &typed, const QString &storedHash)
{
    if (!sodiumReady())
        return false;
    const QByteArray hash = storedHash.trimmed().toLatin1();
    // A text of crypto_pwhash_STRBYTES characters has no room left for the closing zero, so it
    // cannot be a hash made here.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    QByteArray clear = typed.trimmed().toUtf8();
    // Salt and cost limits are read from the stored hash itself, so hashes made with other limits
    // still match.
    const bool ok = crypto_pwhash_str_verify(hash.constData(), clear.constData(),
                                             static_cast<unsigned long long>(clear.size())) == 0;
    sodium_memzero(clear.data(), size_t(clear.size()));
    return ok;
}

} // namespace melvork
