/*
 * Reads, saves and deletes rows of a group code table and supplies the texts that go with it. An
 * edit or a delete travels as a LoadedRow: groupRowShown packs the row's bookmark with the two
 * values on screen, and saveGroupRow or deleteGroupRow goes to that bookmark and compares the
 * values with the stored ones before writing. Both work inside a Transaction, so the checks and
 * the write belong together. Results come back as an outcome; showing the messages is left to the
 * caller.
 */
#include "accounts/groups.h"

#include "data/codes.h"
#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"

namespace melvork {

QStringList groupCodes(Database &company, const QString &table)
{
    QStringList codes;
    try {
        auto rs = company.openTable(table);
        rs->setIndex(QStringLiteral("kod"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            codes.append(rs->text(QStringLiteral("kod")));
    } catch (const DbError &) {
        // A failure halfway through would leave the codes read so far; the list is emptied so that
        // the caller gets all codes or none.
        codes.clear();
    }
    return codes;
}

// A DbError passes through to the caller: saveGroupRow turns it into its refusal message, while an
// empty result means only that no row has the code.
std::optional<qint64> groupRow(Database &company, const QString &table, const QString &code)
{
    auto rs = findByKey(company, table, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    return rs->bookmark();
}

QString groupCaption(int formMode)
{
    switch (formMode) {
    case 1: return QStringLiteral("Müşteri Grup Kayıtları ->Grup1");
    case 2: return QStringLiteral("Müşteri Grup Kayıtları ->Grup2");
    case 3: return QStringLiteral("Stok Grup Kayıtları ->Grup1");
    case 4: return QStringLiteral("Stok Grup Kayıtları ->Grup2");
    default: return QString();
    }
}

QString groupInUseRefusal(int formMode)
{
    return (formMode <= 2 ? QStringLiteral("Bu Gruba Bağlı Müşteriler Var.") : QStringLiteral("Bu Gruba Bağlı Stoklar Var.")) +
           QStringLiteral("\n\n") + QStringLiteral("Grup İptal Edilemez.");
}

QString groupCodeUsedMessage()
{
    return QStringLiteral("Grup Kodu Daha Önce Kullanılmış.") + QStringLiteral("\n\n") +
           QStringLiteral("Lütfen Yeni Bir Kod Giriniz.");
}

QString groupDeleteQuestion()
{
    return QStringLiteral("Grup İptal Edilecek.") + QStringLiteral("\n\n") + QStringLiteral("Onaylıyor musunuz?");
}

QString groupChangedMessage()
{
    return QStringLiteral("Düzeltilen grup başka bir iş istasyonunda değiştirilmiş; grubu yeniden açınız.");
}

QString groupChangedDeleteRefusal()
{
    return QStringLiteral("Grup Başka Bir İş İstasyonunda Değiştirilmiş.") + QStringLiteral("\n\n") +
           QStringLiteral("Grup İptal Edilemez.");
}

LoadedRow groupRowShown(const QString &table, qint64 row, const Value &code, const Value &description)
{
    // The field names here and the values in the next statement pair up by position, kod with code
    // and ack with description. The query finds the row by its code, not by its bookmark.
    const LoadedPart part{Query(table).where(F("kod") == code), {QStringLiteral("kod"), QStringLiteral("ack")}};
    return LoadedRow{row, LoadedRows::shown(part, {{code, description}})};
}

GroupSaveResult saveGroupRow(Database &company, const QString &table, const std::optional<LoadedRow> &edited,
                             const QString &code, const QString &description)
{
    GroupSaveResult result;
    if (code.trimmed().isEmpty() || description.trimmed().isEmpty())
        return result;
    // Refused is set ahead so that the early returns and the catch below carry it; only a finished
    // commit turns it into Saved.
    result.outcome = GroupSaveResult::Outcome::Refused;
    try {
        Transaction tx(company);
        auto rs = company.openTable(table);
        if (edited) {
            try {
                rs->setBookmark(edited->row);
            } catch (const DbError &) {
                result.message = QStringLiteral("Düzeltilen grup artık dosyada yok; başka bir yerden silinmiş olabilir.");
                return result;
            }
            if (!edited->loaded.unchanged(company)) {
                result.message = groupChangedMessage();
                return result;
            }
            rs->edit();
        } else {
            // The code check of the code box, run again here: a code changed after the check
            // must not reach the file's index.
            if (groupRow(company, table, code)) {
                result.message = groupCodeUsedMessage();
                return result;
            }
            rs->addNew();
            // Only a new row takes the code. For an edited row the argument counts just in the
            // empty check at the top, and the stored code stays.
            rs->setValue(QStringLiteral("kod"), code);
        }
        rs->setValue(QStringLiteral("ack"), description);
        rs->update();
        tx.commit();
        result.outcome = GroupSaveResult::Outcome::Saved;
        result.row = rs->lastModified();
    } catch (const DbError &e) {
        // A duplicate key reported by the file gets the same text as the check above; other errors
        // show their own.
        result.message = e.code() == DbError::Code::Duplicate ? groupCodeUsedMessage() : e.message();
    }
    return result;
}

GroupDeleteOutcome deleteGroupRow(Database &company, const GroupTableInfo &group, const LoadedRow &shown)
{
    Transaction tx(company);
    auto groups = company.openTable(group.table.toString());
    try {
        groups->setBookmark(shown.row);
    } catch (const DbError &) {
        return GroupDeleteOutcome::Missing;
    }
    if (!shown.loaded.unchanged(company))
        return GroupDeleteOutcome::Changed;
    // The code is taken from the stored row, which has just been found equal to the one shown, and
    // the cards are searched inside the same transaction as the delete.
    const QString code = groups->text(QStringLiteral("kod"));
    // Any card whose group field holds the code (compared as the files compare codes) keeps
    // the group.
    auto users = company.openQuery(Query(group.cardTable.toString()).where(F(group.cardField.toString()) == code));
    if (users->hasCurrent())
        return GroupDeleteOutcome::InUse;
    groups->deleteRow();
    tx.commit();
    return GroupDeleteOutcome::Deleted;
}

} // namespace melvork
