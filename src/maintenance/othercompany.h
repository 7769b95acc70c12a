#pragma once
// Another company of the same data root, read only: the transfers and carry-overs take cards,
// balances and notes from it. It is named by the code the user typed, looked up in the company
// list as the list's index compares (letter case ignored), and opened by the code stored there,
// so a code typed in small letters opens the listed company's own folder.
#include "data/snapshot.h"

#include <QString>

#include <memory>
#include <optional>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

struct ListedCompany
{
    QString code; // `kod` as stored, trimmed
    QString name; // `adi`
    QString year; // `yil`
};

// The company of the typed code (trimmed), sought on the index `kod` of the company list;
// nothing when the list has none or the typed text is blank.
std::optional<ListedCompany> findListedCompany(Database &firmaDb, const QString &typedCode);

// The name and year as the transfer window shows them: `adi`, "-", `yil`, nothing between.
QString listedCompanyText(const ListedCompany &company);

// Whether two codes name the same company: trimmed, compared as the list's index compares.
bool sameCompanyCode(const QString &a, const QString &b);

// The database of another company, opened for reading through its stored code and read in one
// read transaction for as long as this object lives: every read sees one state of it, and any
// attempt to write it fails. Throws DbError (a missing or damaged database, a code that cannot
// name a folder) with the reason; then nothing was opened.
class OtherCompany
{
public:
    OtherCompany(const QString &dataRoot, const QString &storedCode);
    ~OtherCompany();
    OtherCompany(const OtherCompany &) = delete;
    OtherCompany &operator=(const OtherCompany &) = delete;

    Database &db() { return *db_; }
    const QString &folder() const { return folder_; }

private:
    QString folder_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<ReadTransaction> read_;
};

} // namespace melvork::maintenance
