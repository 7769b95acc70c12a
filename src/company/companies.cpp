/*
 * Keeps the company list in firma.db and the company folders beside it in step: creating, editing,
 * hiding, deleting and opening a company. Row and folder cannot share one transaction, so each
 * operation orders its steps so that a failure can be undone: a new company gets its files first
 * and its row last, a deleted one has its folder renamed first and emptied last. Edits and
 * deletions compare the stored row with what the user saw, inside the transaction that writes.
 * Opening and closing change the shared state in g(), the company mark, the current folder and the
 * caption line.
 */
#include "company/companies.h"

#include "company/companyhooks.h"
#include "company/fatpardefault.h"
#include "data/company.h"
#include "data/database.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/folders.h"
#include "core/state.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace melvork {

namespace {

const QString kKod = QStringLiteral("kod");

const QString kCodeUsed =
    QStringLiteral("G i r i l e n   F i r m a   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.") +
    QLatin1Char('\n') + QStringLiteral("Y e n i   B i r   F i r m a   K o d u   G i r i n.");
const QString kCodeEmpty = QStringLiteral("F i r m a   K o d u   B o ş   G e ç i l e m e z.");
const QString kInUse = QStringLiteral("F i r m a   B a ş k a   B i r   P r o g r a m d a   A ç ı k.") +
                       QLatin1Char('\n') +
                       QStringLiteral("O r a d a   K a p a t ı l m a d a n   S i l i n e m e z.");

// Looks only at the key and not at `kont`, so a hidden company still occupies its code.
bool listed(Database &firmaDb, const QString &code)
{
    return findByKey(firmaDb, tables::kart, kKod, code) != nullptr;
}

// Writes the boxes and `kont` = "V" into the row being added or edited.
void setCardFields(Recordset &rs, const QStringList &boxes)
{
    // Boxes and fields are matched by position. With fewer boxes than fields the remaining fields
    // are written as empty text, and surplus boxes are ignored.
    const QStringList &fields = companyCardFields();
    for (int i = 0; i < fields.size(); ++i)
        rs.setValue(fields[i], i < boxes.size() ? boxes[i] : QString());
    // Saving also lists the company: a row that was hidden with "Y" shows up in the list again.
    rs.setValue(QStringLiteral("kont"), QStringLiteral("V"));
}

// Removes a folder tree without following links: a link (to a folder or not) is removed
// itself, never what it points to.
bool removeTree(const QString &path)
{
    const QFileInfo fi(path);
    // The link test comes first because isDir() follows links and would be true for a link to a
    // folder.
    if (fi.isSymLink() || !fi.isDir())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

// Whether every entry below `dir` can be removed: each folder of the tree (links are not
// followed) must let its entries go.
QString removalProblem(const QString &dir)
{
    // A link or plain file at the top has no tree to check, because removeTree removes just that
    // entry.
    const QFileInfo top(dir);
    if (top.isSymLink() || !top.isDir())
        return QString();
    if (!top.isWritable())
        return QStringLiteral("Klasör Silinemez, Yazma İzni Yok -> %1").arg(dir);
    // Only folders are visited, since on Unix removing an entry needs write permission on the
    // folder holding it, not on the entry itself. Hidden folders are included because removeTree
    // will meet them too.
    QDirIterator it(dir, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        // The iterator still reports links to folders although it does not descend into them;
        // their targets stay, so their permissions do not matter.
        if (!fi.isSymLink() && fi.isDir() && !fi.isWritable())
            return QStringLiteral("Klasör Silinemez, Yazma İzni Yok -> %1").arg(fi.filePath());
    }
    return QString();
}

// A free hidden name in the data root to set a company folder aside under before removing it.
QString setAsideName(const QString &root, const QString &code)
{
    // Counts up past folders left by earlier deletions: for the code AB it tries .silinen-AB-0,
    // then .silinen-AB-1 if the first name is taken. exists() is false for a link whose target is
    // gone, hence the separate link test.
    for (int n = 0;; ++n) {
        const QString path = joinPath(root, QStringLiteral(".silinen-%1-%2").arg(code).arg(n));
        const QFileInfo fi(path);
        if (!fi.exists() && !fi.isSymLink())
            return path;
    }
}

} // namespace

// ---- The company list file -------------------------------------------------------------------

QString firmaDbPath(const QString &dataRoot)
{
    return joinPath(dataRoot.trimmed(), QStringLiteral("firma.db"));
}

// Database errors come back as text, so the caller needs no handler for DbError. If creating the
// table fails after the file was made, the next call finds the file, misses the table and adds it.
QString firmadosyaolustur(const QString &dataRoot)
{
    const QString path = firmaDbPath(dataRoot);
    try {
        if (QFileInfo::exists(path)) {
            auto db = Database::open(path);
            if (!db->hasTable(firmaTable().name))
                db->createTable(firmaTable());
            return QString();
        }
        auto db = Database::create(path);
        db->createTable(firmaTable());
    } catch (const DbError &e) {
        return e.message();
    }
    return QString();
}

std::shared_ptr<Database> openFirmaDb(const QString &dataRoot)
{
    return Database::open(firmaDbPath(dataRoot));
}

Query listedCompaniesQuery()
{
    return Query(tables::kart).where(F("kont") == "V").orderBy(kKod);
}

// The order is a contract: card texts and boxes are matched to it by index, and saveNewCompany
// takes the code from box 0, so `kod` must stay first.
const QStringList &companyCardFields()
{
    static const QStringList f = {
        QStringLiteral("kod"),  QStringLiteral("adi"),  QStringLiteral("unv"),  QStringLiteral("yil"),
        QStringLiteral("adr1"), QStringLiteral("adr2"), QStringLiteral("ilc"),  QStringLiteral("il"),
        QStringLiteral("ilkd"), QStringLiteral("pkd"),  QStringLiteral("vda"),  QStringLiteral("vno"),
        QStringLiteral("yet"),  QStringLiteral("tel"),  QStringLiteral("fax"),  QStringLiteral("cep"),
        QStringLiteral("mail"), QStringLiteral("site")};
    return f;
}

// firmasil compares just these fields, so a change elsewhere to, say, `tel` does not stop a
// deletion, while a change of `unv` or `kont` does.
LoadedPart listedCompanyPart(const Value &kod)
{
    return {Query(tables::kart).where(F(kKod) == kod),
            {kKod, QStringLiteral("adi"), QStringLiteral("unv"), QStringLiteral("yil"), QStringLiteral("kont")}};
}

// The digest is taken before the texts on purpose. If another program writes between the two
// reads, the texts are newer than the digest and the save is refused; in the opposite order, old
// texts could pass as current and overwrite the other change.
ListedCompany readListedCompany(Database &firmaDb, qint64 bookmark)
{
    auto rs = firmaDb.openTable(tables::kart);
    rs->setBookmark(bookmark);
    // The row by its stored code, which no card changes, in every field (the card writes them
    // all), read before the texts the card shows.
    ListedCompany listed;
    listed.row.row = bookmark;
    listed.row.loaded = LoadedRows::read(firmaDb, {{Query(tables::kart).where(F(kKod) == rs->value(kKod))}});
    rs->setBookmark(bookmark);
    for (const QString &field : companyCardFields())
        listed.texts << rs->text(field);
    return listed;
}

// An unreadable list and a missing row give the same empty result, so a caller cannot tell them
// apart.
std::optional<CompanyRow> companyListRow(const QString &dataRoot, const QString &code)
{
    try {
        auto rs = findByKey(*openFirmaDb(dataRoot), tables::kart, kKod, code);
        if (!rs)
            return std::nullopt;
        CompanyRow row;
        for (const QString &field : companyCardFields())
            row.insert(field, rs->text(field));
        return row;
    } catch (const DbError &) {
        return std::nullopt;
    }
}

// With `from` "V" and `to` "Y", a row with `vda` "yok" and `kont` "V" becomes "Y", while a row
// with another `vda` or already at "Y" is left alone. The comparison is exact, so "YOK" does not
// match.
bool changeCompanyListing(const QString &dataRoot, const QString &from, const QString &to)
{
    bool changed = false;
    try {
        auto db = openFirmaDb(dataRoot);
        auto rs = db->openTable(tables::kart);
        Transaction tx(db);
        rs->moveFirst();
        while (!rs->eof()) {
            if (rs->text(QStringLiteral("vda")) == u"yok" && rs->text(QStringLiteral("kont")) == from) {
                rs->edit();
                rs->setValue(QStringLiteral("kont"), to);
                rs->update();
                changed = true;
            }
            rs->moveNext();
        }
        tx.commit();
    } catch (const DbError &) {
        // Returns false even if some rows were already edited, because the commit was not reached.
        return false;
    }
    return changed;
}

// ---- A new company -------------------------------------------------------------------------------

QString companyCodeRefusal(Database &firmaDb, const QString &typedCode)
{
    // The code is sought first as typed, then without its white space, because either form may
    // already be stored in the list.
    if (listed(firmaDb, typedCode))
        return kCodeUsed;
    const QString code = companyFolderName(typedCode);
    if (code.isEmpty())
        return kCodeEmpty;
    // The folder is named without the white space, so " AB" would be the folder of "AB".
    if (code != typedCode && listed(firmaDb, code))
        return kCodeUsed;
    return companyCodeProblem(typedCode);
}

// Codes that differ only in what companyFolderName strips share one folder, which is why
// companyCodeRefusal checks the stripped form as well.
QString companyFolder(const QString &dataRoot, const QString &code)
{
    return joinPath(dataRoot.trimmed(), companyFolderName(code));
}

CreateResult firmaolustur(const QString &dataRoot, const QString &code)
{
    return firmaolustur(dataRoot, code, companyTables());
}

namespace {

// What a creation made, so a save whose row cannot be written removes exactly that.
struct Made
{
    bool folder = false;
    bool database = false;
    bool lockFile = false;
};

// Works from the outside in: data root, code, folder, database. Each thing it makes is noted in
// `made`, so that a caller whose later step fails can take back exactly that through undoCreation.
CreateResult createCompany(const QString &dataRoot, const QString &code, const std::vector<TableDecl> &tables,
                           Made &made)
{
    CreateResult r;
    const QString root = dataRoot.trimmed();
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        r.error = QStringLiteral("Veri Klasörü Bulunamadı -> %1").arg(root);
        return r;
    }
    r.error = companyCodeProblem(code);
    if (!r.error.isEmpty())
        return r;
    const QString folder = companyFolder(root, code);
    const QFileInfo fi(folder);
    if ((fi.exists() || fi.isSymLink()) && !fi.isDir()) { // a file, or a link to none
        r.error = QStringLiteral("Firma Klasörünün Yerinde Bir Dosya Var -> %1").arg(folder);
        return r;
    }
    if (!fi.exists()) {
        // mkdir makes a single level only, so a wrong data root is not quietly created along with
        // the company.
        if (!QDir(root).mkdir(companyFolderName(code))) {
            r.error = QStringLiteral("Firma Klasörü Oluşturulamadı -> %1").arg(folder);
            return r;
        }
        made.folder = true;
    }
    const QString kept = QStringLiteral("Firma Klasörü Zaten Var, İçindeki Dosyalara Dokunulmadı -> %1").arg(folder);
    const QFileInfo db(companyDbPath(folder));
    // A link counts as a database even when its target is missing, so nothing is created through
    // it.
    if (db.exists() || db.isSymLink()) {
        r.outcome = CreateResult::Outcome::Kept;
        r.error = kept;
        return r;
    }
    // Must be noted before the creation: afterwards a lock file that was already there could not
    // be told from a new one.
    made.lockFile = !QFileInfo::exists(companyLockPath(folder));
    try {
        createCompanyDatabase(folder, tables);
    } catch (const DbError &e) {
        made.lockFile = false; // the creation removed what it made
        if (e.code() == DbError::Code::Exists) {
            r.outcome = CreateResult::Outcome::Kept;
            r.error = kept;
            return r;
        }
        // Only a folder made by this call is removed; one that was there before stays with its
        // contents.
        if (made.folder)
            removeTree(folder);
        made.folder = false;
        r.error = e.message();
        return r;
    }
    made.database = true;
    r.outcome = CreateResult::Outcome::Made;
    r.error.clear();
    return r;
}

// A folder made by the creation goes as a whole, so the other two flags matter only when the
// folder was there before. Then just the new database and lock file are removed and everything
// else in it stays.
void undoCreation(const QString &folder, const Made &made)
{
    if (made.folder) {
        removeTree(folder);
        return;
    }
    if (made.database)
        QFile::remove(companyDbPath(folder));
    if (made.lockFile)
        QFile::remove(companyLockPath(folder));
}

} // namespace

// Drops the record in `made`, because no later step here could fail; createCompany cleans up after
// its own failures.
CreateResult firmaolustur(const QString &dataRoot, const QString &code, const std::vector<TableDecl> &tables)
{
    Made made;
    return createCompany(dataRoot, code, tables, made);
}

// The files come before the row, so a listed company does not appear without its database. If the
// row then fails, undoCreation takes back the files, and the notice about a kept folder is cleared
// because nothing was saved.
SaveResult saveNewCompany(Database &firmaDb, const QString &dataRoot, const QStringList &boxes)
{
    SaveResult r;
    // value(0) gives an empty code for an empty list instead of reading out of range.
    const QString code = boxes.value(0);
    Made made;
    const CreateResult c = createCompany(dataRoot, code, companyTables(), made);
    if (!c.ok()) {
        r.error = c.error;
        return r;
    }
    if (c.outcome == CreateResult::Outcome::Kept)
        r.notice = c.error;
    try {
        Transaction tx(firmaDb);
        auto rs = firmaDb.openTable(tables::kart);
        rs->addNew();
        setCardFields(*rs, boxes);
        rs->update();
        r.bookmark = rs->lastModified();
        tx.commit();
    } catch (const DbError &e) {
        // Without its row the company keeps nothing that was made for it.
        undoCreation(companyFolder(dataRoot, code), made);
        r.error = e.message();
        r.notice.clear();
        r.bookmark = -1;
        return r;
    }
    r.ok = true;
    return r;
}

QString companyChangedMessage()
{
    return QStringLiteral("Firma Kaydı Başka Bir İş İstasyonunda Değiştirilmiş; Kartı Yeniden Açınız.");
}

SaveResult saveCompanyEdit(Database &firmaDb, const LoadedRow &edited, const QStringList &boxes)
{
    SaveResult r;
    try {
        // The transaction starts before the comparison, so no other program can change the row
        // between the check and the write.
        Transaction tx(firmaDb);
        auto rs = firmaDb.openTable(tables::kart);
        // A handler of its own separates a row that is gone, which sets `refused`, from other
        // database errors, which reach the outer handler and leave `refused` false.
        try {
            rs->setBookmark(edited.row);
        } catch (const DbError &e) {
            r.error = e.message();
            r.refused = true;
            return r;
        }
        if (!edited.loaded.unchanged(firmaDb)) {
            r.error = companyChangedMessage();
            r.refused = true;
            return r;
        }
        rs->edit();
        setCardFields(*rs, boxes);
        rs->update();
        tx.commit();
        r.bookmark = edited.row;
        r.ok = true;
    } catch (const DbError &e) {
        r.error = e.message();
    }
    return r;
}

// ---- Deleting -------------------------------------------------------------------------------------

QString companyChangedDeleteMessage()
{
    return QStringLiteral("Firma Kaydı Başka Bir İş İstasyonunda Değiştirilmiş; Listeden Yeniden Seçiniz.");
}

// Runs in the order check, hold, rename, delete row, commit, remove files. Up to the commit each
// step can be undone by renaming the folder back; the files themselves are destroyed only once the
// row is gone for good.
DeleteResult firmasil(Database &firmaDb, const QString &dataRoot, const QString &code, const LoadedRows &shown)
{
    DeleteResult r;
    const QString root = dataRoot.trimmed();
    // The list's write lock from the check to the deletion of the row: what was compared is
    // what goes.
    std::optional<Transaction> tx;
    std::shared_ptr<Recordset> rs;
    try {
        // The optional lets the transaction start inside this try block and stay open through the
        // folder steps until the commit further down.
        tx.emplace(firmaDb);
        rs = findByKey(firmaDb, tables::kart, kKod, cutToWidth(code, 5));
        if (rs && !shown.unchanged(firmaDb)) {
            r.outcome = DeleteResult::Outcome::Changed;
            r.error = companyChangedDeleteMessage();
            return r;
        }
    } catch (const DbError &e) {
        r.error = e.message();
        return r;
    }
    // Without a row nothing is touched, not even a folder that bears the code.
    if (!rs) {
        r.outcome = DeleteResult::Outcome::NotFound;
        return r;
    }

    // A code that could not name a folder inside the data root has no folder of its own:
    // only its row goes.
    QString folder;
    if (companyCodeProblem(code).isEmpty())
        folder = companyFolder(root, code);

    QString aside;
    std::unique_ptr<CompanyHold> alone; // kept until the folder is gone or back in place
    if (!folder.isEmpty()) {
        const QFileInfo fi(folder);
        if (fi.exists() || fi.isSymLink()) {
            // Asked before anything moves, so a folder without write permission refuses the
            // deletion while the tree is still complete.
            r.error = removalProblem(folder);
            if (!r.error.isEmpty())
                return r;
            // Held alone while it goes, so no program opens it half-way. A folder that is a link
            // is only asked (a lock file is not made in the folder it points to, which stays).
            CompanyHold::Refusal refusal;
            if (fi.isSymLink()) {
                refusal.busy = companyOpenElsewhere(folder);
            } else {
                alone = CompanyHold::take(folder, CompanyHold::Mode::Exclusive, &refusal);
                // No hold and not busy means the lock itself failed, which is reported with its
                // reason instead of as a company in use.
                if (!alone && !refusal.busy) {
                    r.error = refusal.reason;
                    return r;
                }
            }
            if (refusal.busy) {
                r.outcome = DeleteResult::Outcome::InUse;
                r.error = kInUse;
                return r;
            }
            // The new name lies in the same data root, so setting aside is a plain rename and not
            // a copy, and the same rename in reverse restores the folder.
            aside = setAsideName(root, companyFolderName(code));
            if (!QDir().rename(folder, aside)) {
                r.error = QStringLiteral("Firma Klasörü Silinemiyor -> %1").arg(folder);
                return r;
            }
        }
    }

    try {
        rs->deleteRow();
        tx->commit();
    } catch (const DbError &e) {
        tx->rollback();
        // If the folder cannot be renamed back, the row still exists but its folder sits under the
        // hidden name; the error text then says where.
        if (!aside.isEmpty() && !QDir().rename(aside, folder))
            r.leftover = aside;
        r.error = e.message();
        if (!r.leftover.isEmpty())
            r.error += QStringLiteral(" (Firma Klasörü Şurada Kaldı -> %1)").arg(aside);
        return r;
    }

    // The row is already gone here, so files that cannot be removed do not turn the result into a
    // failure; the remaining folder is only reported.
    if (!aside.isEmpty() && !removeTree(aside))
        r.leftover = aside;
    r.outcome = DeleteResult::Outcome::Deleted;
    // Done whichever company was open, not just when it was the deleted one.
    closeCompany();
    QDir::setCurrent(root);
    return r;
}

// ---- Opening -------------------------------------------------------------------------------------

QString companyCaptionText(const QString &code, const QString &name, const QString &year)
{
    return QStringLiteral("Firma -> ") + code + QLatin1Char('-') + name + QString(10, u' ') +
           QStringLiteral("Dönem -> ") + year;
}

QString noCompanyCaptionText()
{
    return QStringLiteral("Lütfen Firma Seçimi Yapınız");
}

// The emptied dataFolder is what says that no company is open; companyCode and workingYear keep
// their last values and must not be used as that sign.
void closeCompany()
{
    g().dataFolder.clear();
    dropCompanyMark();
    setCaptionLine(noCompanyCaptionText());
}

// The state in g(), the current folder and the caption are set only after the database opened, the
// mark was placed and the parameter row was ensured. Each failure before that goes through
// closeCompany, so a company opened earlier does not stay open after a failed switch.
OpenResult firmaac(const QString &dataRoot, const QString &code, const QString &name, const QString &year)
{
    OpenResult r;
    // Tested ahead of companyCodeProblem so that a blank code ends as NoCode, without an error
    // text, and not as Failed.
    if (companyFolderName(code).isEmpty()) {
        closeCompany();
        r.outcome = OpenResult::Outcome::NoCode;
        return r;
    }
    r.error = companyCodeProblem(code);
    if (!r.error.isEmpty()) {
        closeCompany();
        return r;
    }
    const QString folder = companyFolder(dataRoot, code);
    try {
        auto db = openCompanyDatabase(folder);
        // Present from here on: another program's deletion or maintenance is refused until
        // the company is closed.
        r.error = markCompanyOpen(folder);
        if (!r.error.isEmpty()) {
            closeCompany();
            return r;
        }
        // Comes after the mark, so the company is already protected from another program's
        // deletion while this row is written.
        writeFatparRowIfEmpty(*db);
    } catch (const DbError &e) {
        closeCompany();
        r.error = e.message();
        return r;
    }
    g().workingYear = year.trimmed();
    g().companyCode = companyFolderName(code);
    g().dataFolder = withTrailingSeparator(folder);
    QDir::setCurrent(folder);
    setCaptionLine(companyCaptionText(code, name, year));
    r.outcome = OpenResult::Outcome::Opened;
    return r;
}

} // namespace melvork
