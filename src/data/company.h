#pragma once
// A company's database: one SQLite file in the company folder holding its 43 tables; and the
// presence of running programs in a company folder.
#include "data/database.h"

#include <memory>

namespace melvork {

// 2: `fno` of the waybill headers `satirs` and `alirs` widened from 9 to 100 characters.
// 3: the trade document line files get the program's own field `kdv`, the rate a line was
//    billed at (Null on the lines saved before).
// 4: and `Kaynak`, the waybill and order lines a line took over (Null on the lines saved before).
inline constexpr int kCompanySchemaVersion = 4;

// <folder>/sirket.db
QString companyDbPath(const QString &companyFolder);
// <folder>/sirket.yeni: the database while it is being built (see createCompanyDatabase).
QString companyDbBuildPath(const QString &companyFolder);

// Creates the company database with every table and index in their fixed order, in one
// transaction, in an existing company folder. The database is built under a temporary name
// and renamed into place only when it is complete and on disk, so an interrupted creation
// never leaves a file that looks like a company database; a stale temporary file of such a
// creation is replaced. The company is held alone meanwhile (see CompanyHold). Throws
// DbError: Exists when the folder holds a company database already (it is not touched), Open
// when another program holds the company or its lock file cannot be made; on failure nothing
// it made is left behind.
void createCompanyDatabase(const QString &companyFolder);
void createCompanyDatabase(const QString &companyFolder, const std::vector<TableDecl> &tables);

// Opens the company database. Throws DbError(Open) when it is missing, damaged or lacks one
// of its tables. A database of an earlier schema version is brought up to this one first, in
// one transaction (upgradeCompanyDatabase); the program's own indexes it lacks are added
// (Database::addOwnIndexes), its rows untouched.
std::shared_ptr<Database> openCompanyDatabase(const QString &companyFolder);
// Brings the company database up to kCompanySchemaVersion; nothing when it is there already.
void upgradeCompanyDatabase(Database &db);

// ---- Presence of running programs -------------------------------------------------------------
//
// A program that has a company open holds a shared lock on the lock file <folder>/kullanim.kilit
// for as long as the company stays open; a run that must be alone in the company (creating it,
// deleting it, bulk maintenance) holds it exclusively. The locks are open-file-description
// locks of the operating system, so the system drops them when their program ends in any way,
// a crash or a kill included: a lock file left behind means nothing, only a held lock counts.
// One program uses one open description per lock file, so its own holds never conflict with
// each other and a shared hold of its own turns exclusive in one step.

// <folder>/kullanim.kilit
QString companyLockPath(const QString &companyFolder);

class CompanyHold
{
public:
    enum class Mode { Shared, Exclusive };

    struct Refusal
    {
        bool busy = false; // another program holds the company in a way that conflicts
        QString reason;    // Turkish, for the user
    };

    // Takes a hold on the company without waiting; makes the lock file when it is missing.
    // Null, with the refusal filled in, when another program holds the company (an exclusive
    // hold conflicts with any hold of another program, a shared one with an exclusive one) or
    // the lock file cannot be made or locked.
    static std::unique_ptr<CompanyHold> take(const QString &companyFolder, Mode mode, Refusal *refusal = nullptr);

    ~CompanyHold();
    CompanyHold(const CompanyHold &) = delete;
    CompanyHold &operator=(const CompanyHold &) = delete;

    Mode mode() const { return mode_; }
    // Whether the lock file was made for this program's holds (a creation that fails removes
    // what it made, the lock file included).
    bool madeLockFile() const;
    // Removes the lock file while it is held, when this is the program's only hold on it (the
    // company folder goes back to how it was found); programs that opened the file before are
    // turned away by the check that their lock is on the file the path names.
    void removeLockFile();

    struct LockFile;

private:
    CompanyHold(std::shared_ptr<LockFile> file, Mode mode) : file_(std::move(file)), mode_(mode) {}
    std::shared_ptr<LockFile> file_;
    Mode mode_;
};

// Marks this program present in the company: a shared hold kept until dropCompanyMark() or
// the program's end. A mark in another company is dropped; the same company keeps its mark.
// Returns the empty text, else the Turkish reason (the company is held alone by another
// program, or its folder cannot take the lock file).
QString markCompanyOpen(const QString &companyFolder);
// Drops this program's mark (no company open).
void dropCompanyMark();
// The folder of this program's mark; empty when none.
QString markedCompanyFolder();

// Whether another running program has the company open or holds it for a run of its own.
// This program's own holds are not counted. A folder without a lock file is open nowhere.
bool companyOpenElsewhere(const QString &companyFolder);

} // namespace melvork
