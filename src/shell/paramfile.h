#pragma once
// The program parameter file param.db (table "kart", one row: the data root `yol`, the
// password hash `sifre` and the password switch `sifrevar`), and the login password.
//
// The password is never stored or compared in clear: `sifre` holds a salted libsodium hash
// (crypto_pwhash_str). Nothing here shows or logs a password.
#include "data/dberror.h"

#include <QString>

#include <memory>
#include <optional>

namespace melvork {

class Database;

// <ParamFolder>/param.db; ParamFolder is g().paramFolder, or the program's data folder when
// paryolu has not run yet.
QString paramDbPath();

// Creates param.db with its table when the file does not exist. Returns the empty text on
// success (or when the file was there), else the reason in Turkish (the data layer's message).
QString createParamDb();

// Opens param.db; when its table holds no row, first adds the default row (`yol` =
// ParamFolder, `sifrevar` = "H", `sifre` = the hash of initialPassword()). Creates nothing:
// throws DbError when the file is missing or cannot be opened or written.
std::shared_ptr<Database> openParamDb();

// The first row of param.db, fields as stored (`sifre` is the hash). Missing file, a file that
// cannot be read and an empty table all give nothing; nothing is created or written.
struct ParamRecord
{
    QString yol;
    QString sifre;    // password hash
    QString sifrevar; // "E"/"e": ask the password at start; "H": do not
};
std::optional<ParamRecord> readParam();

// True when `sifrevar` asks for the password at start ("E" or "e", not trimmed).
bool passwordSwitchOn(const QString &sifrevar);

// Writes `yol` and `sifrevar` of the first row (the program parameters window). Never adds a
// row. Throws DbError (Turkish message) when the file is missing, has no row or refuses a
// value (an empty or over-long text).
void writeParamSettings(const QString &yol, const QString &sifrevar);

// Stores the hash of `newPassword` (trimmed) in `sifre` of the first row (the password
// change window). Never adds a row. Throws DbError as writeParamSettings; an empty password
// is refused with DbError(EmptyText).
void writeParamPassword(const QString &newPassword);

// The salted hash of `password`, trimmed. Empty only when hashing failed (out of memory).
QString hashPassword(const QString &password);
// True when `typed`, trimmed, is the password whose hash is `storedHash` (blanks around the
// stored text ignored). A stored text that is no hash of this kind never matches.
bool checkPassword(const QString &typed, const QString &storedHash);

} // namespace melvork
