#include "accounts/cardimport.h"

#include "data/collation.h"
#include "data/database.h"
#include "data/recordset.h"
#include "platform/workbook.h"

namespace melvork {

ImportListing listImportSheet(const CardImportSpec &spec, const QString &path)
{
    ImportListing out;
    Workbook book;
    if (!book.open(path, &out.error))
        return out;
    const WorkbookSheet sheet = book.sheet(spec.sheet, &out.error);
    if (!sheet.isValid())
        return out;
    if (sheet.text(1, 1).trimmed().isEmpty()) {
        out.error = QStringLiteral("Çalışma kitabının %1. sayfasının düzeni yanlış: A1 hücresinde başlık yok. "
                                   "Başlıklar 1. satırda, kartlar 2. satırdan başlayarak yazılmalıdır: %2")
                        .arg(spec.sheet)
                        .arg(path);
        return out;
    }
    const int rows = sheet.usedRowCount();
    const int columns = int(spec.columns.size());
    for (int r = 2; r <= rows; ++r) {
        if (sheet.text(r, 1).trimmed().isEmpty())
            continue;
        QStringList line;
        for (int c = 1; c <= columns; ++c)
            line.append(sheet.text(r, c));
        out.lines.append(line);
    }
    return out;
}

QString importKey(const CardImportSpec &spec, const QStringList &line)
{
    return line.isEmpty() ? QString() : line.first().left(spec.keyWidth).trimmed();
}

ImportPlan planImport(Database &company, const CardImportSpec &spec, const QList<QStringList> &lines)
{
    ImportPlan plan;
    QStringList planned; // codes added by earlier lines
    auto cards = company.openTable(spec.table);
    cards->setIndex(QStringLiteral("kod"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString key = importKey(spec, lines[i]);
        if (key.isEmpty())
            continue;
        cards->seek(QStringLiteral("="), key);
        bool there = !cards->noMatch();
        const QString code = spec.storedKey ? spec.storedKey(key) : key;
        for (const QString &p : planned)
            there = there || trCompare(p, code) == 0;
        if (there) {
            plan.existing.append(key);
            continue;
        }
        planned.append(code);
        plan.added.append(i);
    }
    return plan;
}

int writeImport(Database &company, const CardImportSpec &spec, const QList<QStringList> &lines, const ImportPlan &plan)
{
    if (plan.added.isEmpty())
        return 0;
    Transaction tx(company);
    auto cards = company.openTable(spec.table);
    for (int i : plan.added) {
        const QString key = importKey(spec, lines[i]);
        cards->addNew();
        spec.fill(*cards, lines[i], spec.storedKey ? spec.storedKey(key) : key);
        cards->update();
    }
    tx.commit();
    return int(plan.added.size());
}

QString importExistsMessage(const CardImportSpec &spec, const QString &key)
{
    return key + spec.existsSuffix + QStringLiteral("\n\n") + QStringLiteral("K a y ı t   O n a y l a n m ı y o r.");
}

QString importAddedMessage(const CardImportSpec &spec, int count)
{
    return QStringLiteral(" ") + QString::number(count) + spec.addedSuffix;
}

QString importListingFailedMessage(const QString &reason)
{
    return QStringLiteral("L i s t e   A l ı n a m a d ı.") + QStringLiteral("\n\n") + reason;
}

QString importSavingFailedMessage(const QString &reason)
{
    return QStringLiteral("K a r t l a r   K a y d e d i l e m e d i.") + QStringLiteral("\n\n") + reason +
           QStringLiteral("\n\n") + QStringLiteral("Hiçbir kart yazılmadı.");
}

} // namespace melvork
