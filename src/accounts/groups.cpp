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
        codes.clear();
    }
    return codes;
}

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

GroupSaveResult saveGroupRow(Database &company, const QString &table, std::optional<qint64> editRow,
                             const QString &code, const QString &description)
{
    GroupSaveResult result;
    if (code.trimmed().isEmpty() || description.trimmed().isEmpty())
        return result;
    result.outcome = GroupSaveResult::Outcome::Refused;
    try {
        auto rs = company.openTable(table);
        if (editRow) {
            try {
                rs->setBookmark(*editRow);
            } catch (const DbError &) {
                result.message = QStringLiteral("Düzeltilen grup artık dosyada yok; başka bir yerden silinmiş olabilir.");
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
            rs->setValue(QStringLiteral("kod"), code);
        }
        rs->setValue(QStringLiteral("ack"), description);
        rs->update();
        result.outcome = GroupSaveResult::Outcome::Saved;
        result.row = rs->lastModified();
    } catch (const DbError &e) {
        result.message = e.code() == DbError::Code::Duplicate ? groupCodeUsedMessage() : e.message();
    }
    return result;
}

GroupDeleteOutcome deleteGroupRow(Database &company, const GroupTableInfo &group, qint64 row)
{
    Transaction tx(company);
    auto groups = company.openTable(group.table.toString());
    try {
        groups->setBookmark(row);
    } catch (const DbError &) {
        return GroupDeleteOutcome::Missing;
    }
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
