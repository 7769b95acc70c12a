#include "accounts/cardimport.h"

#include "data/collation.h"
#include "data/database.h"
#include "data/fieldrules.h"
#include "data/recordset.h"
#include "platform/workbook.h"

namespace melvork {

ImportListing listImportSheet(const CardImportConfig &config, const QString &path)
{
    ImportListing out;
    Workbook book;
    if (!book.open(path, &out.error))
        return out;
    const WorkbookSheet sheet = book.sheet(config.sheet, &out.error);
    if (!sheet.isValid())
        return out;
    if (sheet.text(1, 1).trimmed().isEmpty()) {
        out.error = QStringLiteral("Çalışma kitabının %1. sayfasının düzeni yanlış: A1 hücresinde başlık yok. "
                                   "Başlıklar 1. satırda, kartlar 2. satırdan başlayarak yazılmalıdır: %2")
                        .arg(config.sheet)
                        .arg(path);
        return out;
    }
    const int rows = sheet.usedRowCount();
    const int columns = int(config.columns.size());
    for (int r = 2; r <= rows; ++r) {
        if (sheet.text(r, 1).trimmed().isEmpty())
            continue;
        QStringList line;
        for (int c = 1; c <= columns; ++c)
            line.append(sheet.text(r, c));
        out.lines.append(line);
        out.rows.append(r);
    }
    return out;
}

QString importKey(const CardImportConfig &config, const QStringList &line)
{
    return line.isEmpty() ? QString() : cutToWidth(line.first(), config.keyWidth).trimmed();
}

ImportPlan planImport(Database &company, const CardImportConfig &config, const QList<QStringList> &lines)
{
    ImportPlan plan;
    QStringList planned; // codes added by earlier lines
    auto cards = company.openTable(config.table);
    cards->setIndex(QStringLiteral("kod"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString key = importKey(config, lines[i]);
        if (key.isEmpty())
            continue;
        cards->seek(QStringLiteral("="), key);
        bool there = !cards->noMatch();
        const QString code = config.storedKey ? config.storedKey(key) : key;
        for (const QString &p : planned)
            there = there || trCompare(p, code) == 0;
        if (there) {
            plan.existing.append(key);
            continue;
        }
        const QString problem = config.lineProblem ? config.lineProblem(lines[i]) : QString();
        if (!problem.isEmpty()) {
            plan.refused.append(i);
            plan.problems.append(problem);
            continue;
        }
        planned.append(code);
        plan.added.append(i);
    }
    return plan;
}

int writeImport(Database &company, const CardImportConfig &config, const QList<QStringList> &lines, const ImportPlan &plan)
{
    if (plan.added.isEmpty())
        return 0;
    Transaction tx(company);
    auto cards = company.openTable(config.table);
    for (int i : plan.added) {
        const QString key = importKey(config, lines[i]);
        cards->addNew();
        config.fill(*cards, lines[i], config.storedKey ? config.storedKey(key) : key);
        cards->update();
    }
    tx.commit();
    return int(plan.added.size());
}

QString importExistsMessage(const CardImportConfig &config, const QString &key)
{
    return key + config.existsSuffix + QStringLiteral("\n\n") + QStringLiteral("K a y ı t   O n a y l a n m ı y o r.");
}

QString importRefusedMessage(int row, const QString &key, const QString &problem)
{
    return key + QStringLiteral(" N o l u   K a r t   K a y d e d i l m e d i.") + QStringLiteral("\n\n") +
           QStringLiteral("Çalışma kitabının %1. satırı: ").arg(row) + problem;
}

QString importAddedMessage(const CardImportConfig &config, int count)
{
    return QStringLiteral(" ") + QString::number(count) + config.addedSuffix;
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
