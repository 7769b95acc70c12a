/*
 * Turns the rows of a workbook sheet into new cards in two passes. listImportSheet notes which
 * sheet rows have something in column A, and saveImport reads those lines back one at a time, cuts
 * the key, looks for an existing card, checks the cells against their column kinds and the
 * converted values against the field rules, and writes what passes. Each line with a key ends as
 * one ImportDecision, which the message functions at the end put into words. The problem checks
 * return an empty string for "nothing wrong", and saveImport steers by that.
 */
#include "accounts/cardimport.h"

#include "core/genel.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "platform/workbook.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace melvork {

// Lines given as texts may be shorter than the column list; the missing cells read as empty, which
// a number column takes as 0.
QString importCell(const QStringList &line, int column)
{
    return column >= 0 && column < line.size() ? line[column] : QString();
}

namespace {

// Why the card file would refuse the value, in the words of the import: the sheet column and
// what is wrong with the cell.
QString valueProblem(const CardImportConfig &config, const QStringList &line, const CardValue &v, const FieldDecl &field,
                     const Value &stored, const DbError &e)
{
    // A value the import fixes has no cell to point at, so the error's own words are used.
    if (v.column < 0)
        return e.message();
    const QString where = importColumnName(config, v.column) + QStringLiteral(": ");
    const QString text = importCell(line, v.column);
    switch (e.code()) {
    case DbError::Code::TooLong:
        // Quotes and measures the value as converted for the field, not the cell's text, since
        // that is the length the rule was applied to.
        return where + QStringLiteral("yazılacak değer %1 %2 karakter; en çok %3 karakter olabilir.")
                           .arg(importQuoted(stored.toString()), QString::number(stored.toString().size()),
                                QString::number(field.size));
    case DbError::Code::EmptyText:
        return where + QStringLiteral("boş bırakılamaz.");
    case DbError::Code::OutOfRange:
        return where + QStringLiteral("%1 yazılabilecek sayıların sınırları dışında.").arg(importQuoted(text));
    case DbError::Code::TypeMismatch:
        if (field.type == FieldType::Text)
            return where + QStringLiteral("%1 içinde geçersiz (yarım kalmış) bir karakter var.").arg(importQuoted(text));
        return where + QStringLiteral("%1 bir sayı değil.").arg(importQuoted(text));
    default:
        return where + e.message();
    }
}

void report(const ImportProgress &progress, qsizetype done, qsizetype total)
{
    // Calling an empty std::function throws, so a run without a progress callback has to be caught
    // here.
    if (progress)
        progress(done, total);
}

} // namespace

std::optional<double> importNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

std::optional<int> importRate(const QString &text)
{
    const std::optional<double> v = importNumber(text);
    // The range is tested before the cast, so int() only sees 0 to 255. "18.0" gives 18, while
    // "18.5" fails the floor test and "256" the range.
    if (!v || *v < 0 || *v > 255 || std::floor(*v) != *v)
        return std::nullopt;
    return int(*v);
}

QString importCellProblem(const CardImportConfig &config, const QStringList &line, ImportErrorCells errorCells)
{
    for (int c = 0; c < config.columns.size(); ++c) {
        const ImportKind kind = config.columns[c].kind;
        // The column limit must be tested first: shifting a 64-bit value by 64 or more is
        // undefined. With errorCells 5 (binary 101), columns A and C hold errors.
        const bool error = c < kImportErrorColumns && (errorCells >> c & 1) != 0;
        // A text column takes any text, a typed "#YOK" too: only its error cells are refused.
        if (kind == ImportKind::Text && !error)
            continue;
        const QString text = importCell(line, c);
        // The refusal's words are put together only for the cell refused.
        const auto refused = [&](const QString &why) {
            return importColumnName(config, c) + QStringLiteral(": ") + importQuoted(text) + why;
        };
        // A cell that holds no value (an error cell, NaN, an infinity) reads as its error,
        // "#SAYI!": named as such rather than taken for a value typed wrong, or stored as a text.
        if (error)
            return refused(kind == ImportKind::Text ? QStringLiteral(" bir değer değil, hücrede değer yerine hata değeri var.")
                                                    : QStringLiteral(" bir sayı değil, hücrede sayı yerine hata değeri var."));
        if (kind == ImportKind::Rate && !importRate(text))
            return refused(QStringLiteral(" 0 ile 255 arasında bir tam sayı değil."));
        if (kind == ImportKind::Amount) {
            const std::optional<double> amount = importNumber(text);
            if (!amount)
                return refused(QStringLiteral(" bir sayı değil (ondalık ayıracı nokta olmalıdır)."));
            // An amount past what an amount box takes would be proposed on every line and
            // refused there.
            if (!withinLargestAmount(*amount))
                return refused(QStringLiteral(" çok büyük (en büyük tutar %1 olabilir).").arg(sayibicim(kLargestAmount)));
        }
    }
    return QString();
}

ImportLines::ImportLines(QList<QStringList> lines, QList<int> rows) : given_(std::move(lines)), rows_(std::move(rows))
{
    // Only lines without a given row are numbered, by their own position: three lines with rows
    // {5} become rows 5, 3 and 4.
    for (qsizetype i = rows_.size(); i < given_.size(); ++i)
        rows_.append(int(i) + 2);
    // Surplus rows are dropped, so rows_ and given_ have equal length. size() counts rows_, and
    // cell() checks against rows_ before it indexes given_.
    rows_.resize(given_.size());
}

// given_ stays empty here; cell() and line() tell the two sources apart by whether sheet_ is
// valid.
ImportLines::ImportLines(WorkbookSheet sheet, QList<int> rows, int columns)
    : sheet_(std::move(sheet)), rows_(std::move(rows)), columns_(columns)
{
}

QString ImportLines::cell(qsizetype line, int column) const
{
    if (line < 0 || line >= rows_.size() || column < 0)
        return QString();
    // Columns count from 0 here but from 1 in the sheet, hence the + 1; rows_ already holds sheet
    // rows counted from 1.
    if (sheet_.isValid())
        return column < columns_ ? sheet_.text(rows_[line], column + 1) : QString();
    return given_[line].value(column);
}

QStringList ImportLines::line(qsizetype line, ImportErrorCells *errorCells) const
{
    // Cleared before any return, so a caller that reuses the variable never sees the bits of an
    // earlier line.
    if (errorCells)
        *errorCells = 0;
    if (!sheet_.isValid())
        return given_.value(line);
    QStringList cells;
    cells.reserve(columns_);
    // A position outside the listing gives a full row of default cells for a sheet, but an empty
    // list for lines given as texts.
    const bool listed = line >= 0 && line < rows_.size();
    for (int c = 0; c < columns_; ++c) {
        WorkbookCell cell = listed ? sheet_.cell(rows_[line], c + 1) : WorkbookCell();
        // The 1 is widened before the shift, because an int could not be shifted as far as column
        // 63.
        if (errorCells && cell.kind == WorkbookCellKind::Error && c < kImportErrorColumns)
            *errorCells |= ImportErrorCells(1) << c;
        cells.append(std::move(cell.text));
    }
    return cells;
}

ImportListing listImportSheet(const CardImportConfig &config, const QString &path, const ImportProgress &progress)
{
    ImportListing out;
    Workbook book;
    // The total of 0 tells the receiver that the length is unknown; real counts start once the
    // sheet is open.
    const auto parsing = [&progress] { report(progress, 0, 0); };
    if (!book.open(path, &out.error, progress ? std::function<void()>(parsing) : std::function<void()>()))
        return out;
    const WorkbookSheet sheet = book.sheet(config.sheet, &out.error);
    if (!sheet.isValid())
        return out;
    // Checked before the used range is counted, since the loop below takes row 1 for the heading
    // and starts at row 2.
    if (sheet.text(1, 1).trimmed().isEmpty()) {
        out.error = QStringLiteral("Çalışma kitabının %1. sayfasının düzeni yanlış: A1 hücresinde başlık yok. "
                                   "Başlıklar 1. satırda, kartlar 2. satırdan başlayarak yazılmalıdır: %2")
                        .arg(config.sheet)
                        .arg(path);
        return out;
    }
    const int rows = sheet.usedRowCount();
    QList<int> listed;
    report(progress, 0, rows);
    for (int r = 2; r <= rows; ++r) {
        report(progress, r - 1, rows);
        if (!sheet.text(r, 1).trimmed().isEmpty())
            listed.append(r);
    }
    out.lines = ImportLines(sheet, std::move(listed), int(config.columns.size()));
    report(progress, rows, rows);
    return out;
}

QString importKey(const CardImportConfig &config, const QStringList &line)
{
    // The cut comes before the trim, so leading blanks use up width: with keyWidth 10, eight
    // blanks followed by "ABCD" give "AB".
    return line.isEmpty() ? QString() : cutToWidth(line.first(), config.keyWidth).trimmed();
}

QString importCode(const CardImportConfig &config, const QString &key)
{
    return config.storedKey ? config.storedKey(key) : key;
}

QString importQuoted(const QString &text)
{
    constexpr int kShown = 40;
    const QString t = text.trimmed();
    // A text of up to 45 characters is quoted whole, as cutting it would save next to nothing; one
    // of 46 is cut to 40 and gets the "…".
    if (t.size() <= kShown + 5)
        return QLatin1Char('"') + t + QLatin1Char('"');
    return QLatin1Char('"') + cutToWidth(t, kShown) + QStringLiteral("…\"");
}

QString importColumnName(const CardImportConfig &config, int column)
{
    const QString heading = column >= 0 && column < config.columns.size() ? config.columns[column].heading : QString();
    // The letter is counted up from A, so column 3 is "D"; this holds for columns 0 to 25. A
    // column outside the configuration gets an empty heading.
    return QStringLiteral("%1 sütunu (%2)").arg(QChar(u'A' + column), heading);
}

ImportSaving saveImport(Database &company, const CardImportConfig &config, const ImportLines &lines,
                        const ImportProgress &progress)
{
    ImportSaving out;
    const qsizetype total = lines.size();
    if (total == 0)
        return out; // nothing to decide: the file is not even locked
    report(progress, 0, total);
    // A DbError that leaves this function passes by the commit at the end, so the cards written up
    // to then do not stay.
    Transaction tx(company);
    auto cards = company.openTable(config.table);
    cards->setIndex(QStringLiteral("kod"));
    // A file without cards (a new company taking its cards over) needs no look-ups: within the
    // transaction only this saving adds to it.
    const bool fileEmpty = cards->bof() && cards->eof();
    const TableDecl &decl = cards->decl();
    // The position of the first index's field, so that checkFieldValue can be told when it is
    // checking that one. Without indexes it is -1, which no field's position equals.
    const int primary = decl.indexes.isEmpty() ? -1 : decl.fieldIndex(decl.indexes.first());
    QHash<QString, int> fieldIndexes; // by the names the values give, looked up once
    auto fieldIndex = [&](const QString &name) {
        auto it = fieldIndexes.constFind(name);
        if (it == fieldIndexes.cend())
            it = fieldIndexes.insert(name, cards->fieldIndex(name));
        return *it;
    };
    // The codes of the cards that earlier lines add, as the card file compares them: a line
    // meets the lines before it in one look-up, not one comparison each.
    QSet<QByteArray> added;
    added.reserve(total);
    out.decisions.reserve(total);
    QList<Value> stored;
    for (int i = 0; i < total; ++i) {
        report(progress, i, total);
        ImportErrorCells errorCells = 0;
        const QStringList line = lines.line(i, &errorCells);
        const QString key = importKey(config, line);
        // A listed line can still come out without a key, for instance when its first keyWidth
        // characters are all blanks; it then gets no decision at all.
        if (key.isEmpty())
            continue;
        const QString code = importCode(config, key);
        // Two codes that are spelled differently but share a sort key count as the same card, so
        // the later line is answered with Exists.
        const QByteArray codeKey = trSortKey(code);
        bool there = added.contains(codeKey);
        if (!there && !fileEmpty) {
            there = seekKey(*cards, key);
        }
        // Decided before the cells are looked at: a line whose card exists is reported as Exists
        // even if its cells are faulty too.
        if (there) {
            out.decisions.append({ImportDecision::Kind::Exists, i, key, QString()});
            continue;
        }
        QString problem = importCellProblem(config, line, errorCells);
        // Every value held against the rules of its field, as the card file holds it when it is
        // written: the first one refused refuses the line.
        const QList<CardValue> values = problem.isEmpty() ? config.values(line, code) : QList<CardValue>();
        // For a line with a cell problem the list is empty, so this sets the size to 0 and the
        // check loop does nothing.
        stored.resize(values.size());
        for (qsizetype v = 0; v < values.size() && problem.isEmpty(); ++v) {
            const int index = fieldIndex(values[v].field);
            const FieldDecl &field = decl.fields[size_t(index)];
            // The list is reused from line to line. Without this reset, a conversion that throws
            // would leave an earlier line's value in place, and the message below would quote it.
            stored[v] = Value();
            try {
                stored[v] = coerceToField(field, values[v].value);
                checkFieldValue(field, stored[v], index == primary);
            } catch (const DbError &e) {
                // A value still null means that the conversion did not get through, so the raw
                // value is described; otherwise the converted one broke a rule and is the one to
                // show.
                problem = valueProblem(config, line, values[v], field, stored[v].isNull() ? values[v].value : stored[v], e);
            }
        }
        if (!problem.isEmpty()) {
            out.decisions.append({ImportDecision::Kind::Refused, i, key, problem});
            continue;
        }
        // The record is begun only after all values have passed, so a refused line leaves no
        // half-filled card behind. An error from here on is not caught per line: it ends the whole
        // saving.
        cards->addNew();
        for (qsizetype v = 0; v < values.size(); ++v)
            cards->setValue(fieldIndex(values[v].field), stored[v]);
        cards->update();
        // Noted only once update() has succeeded, so a refused line does not block a later line
        // with the same code.
        added.insert(codeKey);
        out.decisions.append({ImportDecision::Kind::Add, i, key, QString()});
        ++out.added;
    }
    tx.commit();
    // Reported after the commit, so a full count also means that the cards are in the file.
    report(progress, total, total);
    return out;
}

QString importExistsMessage(const CardImportConfig &config, const QString &key)
{
    return key + config.existsSuffix + QStringLiteral("\n\n") + QStringLiteral("K a y ı t   O n a y l a n m ı y o r.");
}

QString importRefusedMessage(int row, const QString &key, const QString &problem)
{
    return key + QStringLiteral("   N o l u   K a r t   K a y d e d i l m e d i.") + QStringLiteral("\n\n") +
           QStringLiteral("Çalışma kitabının %1. satırı: ").arg(row) + problem;
}

QString importDecisionMessage(const CardImportConfig &config, const ImportDecision &decision, int row)
{
    // Any kind but Exists gets the refusal wording, so an Add passed in would read as a card not
    // saved. The row is used only for a refused line.
    return decision.kind == ImportDecision::Kind::Exists ? importExistsMessage(config, decision.key)
                                                         : importRefusedMessage(row, decision.key, decision.problem);
}

QString importAddedMessage(const CardImportConfig &config, int count)
{
    // The count stands apart from the letter-spaced words after it by the blanks that part
    // those words, so that it never reads as one of their letters.
    return QStringLiteral(" ") + QString::number(count) + QStringLiteral("   ") + config.addedSuffix;
}

QString importListingFailedMessage(const QString &reason)
{
    return QStringLiteral("L i s t e   A l ı n a m a d ı.") + QStringLiteral("\n\n") + reason;
}

QString importSavingFailedMessage(const QString &reason)
{
    // The closing sentence says that no card was written; it holds because saveImport commits
    // once, after its last line.
    return QStringLiteral("K a r t l a r   K a y d e d i l e m e d i.") + QStringLiteral("\n\n") + reason +
           QStringLiteral("\n\n") + QStringLiteral("Hiçbir kart yazılmadı.");
}

} // namespace melvork
