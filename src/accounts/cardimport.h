#pragma once
// Importing cards from a sheet of the import workbook (Aktar.xls), without windows: the
// account import and the stock import share it and differ only in their CardImportConfig.
//
// Listing reads the sheet's rows below the heading row; saving adds a card for every listed
// line whose code is not in the card file yet and whose values the card file takes, and
// reports every other line with its sheet row. The cards of one saving are written together in
// one transaction. Listing and saving take time in proportion to the rows and report how far
// they have come.
#include "data/value.h"
#include "platform/workbook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace melvork {

class Database;

// What a sheet column holds. Every cell is read as its text; a cell that holds no value of its
// column's kind refuses its line (importCellProblem).
enum class ImportKind {
    Text,   // any text, "#YOK" typed too; a cell holding an error (an error cell, NaN, an infinity) is none
    Rate,   // a whole number of 0 to 255; empty reads 0
    Amount, // a number with "." as decimal, no larger than the largest amount; empty reads 0
};

struct ImportColumn
{
    QString heading;
    int twips; // the grid column's width
    ImportKind kind = ImportKind::Text;
};

// One value of a new card: its field, the value as the line gives it (the field's own
// conversion and rules apply when it is written) and the sheet column it comes from, counted
// from 0 (A); -1 for a value the import fixes.
struct CardValue
{
    QString field;
    Value value;
    int column = -1;
};

// How far a long run has come: `done` of `total` steps, `total` last when it ends well. A `total` of
// 0 means the run is working on a step whose length is not known (the workbook being parsed).
using ImportProgress = std::function<void(qsizetype done, qsizetype total)>;

struct CardImportConfig
{
    QString window;  // "ExCariAl"
    QString caption; // "Excellden Cari Kart Aktar"
    int sheet = 1;   // the sheet's position in the workbook, from 1
    QList<ImportColumn> columns; // workbook columns A, B, ... in order; A is the code
    QString table;   // the card file ("cari")
    int keyWidth = 10; // the characters of column A that make the code
    QString confirmQuestion; // before saving (style 276)
    QString existsSuffix;    // after the code of a card that is already there
    QString addedSuffix;     // the letter-spaced words after the number of cards written
    // The code a new card is stored under, from its key. Unset: the key itself.
    std::function<QString(const QString &key)> storedKey;
    // The values of a new card (its code included), in writing order, from a line's cell texts
    // and the card's code. Called only for a line whose cells all hold their column's kind.
    std::function<QList<CardValue>(const QStringList &line, const QString &code)> values;
};

// The cells of a line that hold an error (an error cell, NaN, an infinity), bit c for column c
// (A is bit 0), in the first kImportErrorColumns columns.
using ImportErrorCells = quint64;
inline constexpr int kImportErrorColumns = 64;

// The listed lines: the sheet rows with a code. Lines listed from a sheet are read from the
// workbook when asked for, so a listing of any length holds no copy of its cells.
class ImportLines
{
public:
    ImportLines() = default;
    // Lines given as texts, with their sheet rows (none: rows 2, 3, ... in order).
    explicit ImportLines(QList<QStringList> lines, QList<int> rows = {});
    // The rows `rows` of a sheet, `columns` columns from A.
    ImportLines(WorkbookSheet sheet, QList<int> rows, int columns);

    qsizetype size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int row(qsizetype line) const { return rows_.value(line); } // the sheet row, from 1
    // The cells of a line from column A (0) onward, untrimmed; "" past its end.
    QString cell(qsizetype line, int column) const;
    // With `errorCells`, which of them hold an error; a line given as texts holds none.
    QStringList line(qsizetype line, ImportErrorCells *errorCells = nullptr) const;

private:
    QList<QStringList> given_;
    WorkbookSheet sheet_;
    QList<int> rows_;
    int columns_ = 0;
};

struct ImportListing
{
    ImportLines lines; // one per sheet row with a code, in sheet order
    QString error;     // why nothing could be listed; empty on success
};

// Reads sheet `config.sheet` of the workbook: every row from row 2 to the last row of the used
// range whose column A is not blank, columns A onward as text. A workbook that is missing,
// not a file, not an .xls workbook, damaged, without that sheet, or whose sheet has no heading
// in A1 (the used range must begin with the heading row) lists nothing and gives the reason.
// The progress says "not known" while the workbook is parsed, then counts the sheet's rows.
ImportListing listImportSheet(const CardImportConfig &config, const QString &path, const ImportProgress &progress = {});

// The key of a line: the first keyWidth characters of its code cell, trimmed.
QString importKey(const CardImportConfig &config, const QStringList &line);
// A line's cell in `column`; empty past the line's end.
QString importCell(const QStringList &line, int column);
// The code the card of a line is stored under.
QString importCode(const CardImportConfig &config, const QString &key);

// A cell of an Amount column as a number: empty gives 0; otherwise plain digits with at most one
// "." and a sign, as the workbook shows numbers. A comma is refused rather than guessed at:
// "12,5" may mean 12.5 or 125. Nothing for a text that is no such number.
std::optional<double> importNumber(const QString &text);
// A cell of a Rate column as a whole number of 0 to 255 (empty gives 0); nothing otherwise.
std::optional<int> importRate(const QString &text);
// Why a cell of the line holds no value of its column's kind, naming the first such column
// ("F sütunu (Satış Fiyatı): \"#SAYI/0!\" bir sayı değil, ..."); empty when every cell does.
// Every column refuses a cell holding an error (`errorCells`, as ImportLines::line tells them);
// a Rate or Amount column a text that is no such number, and an amount past the largest
// amount. A text column takes every text, one typed as an error reads ("#YOK") too.
QString importCellProblem(const CardImportConfig &config, const QStringList &line, ImportErrorCells errorCells = 0);

// A sheet column as the messages name it: "D sütunu (Satış Kdv)".
QString importColumnName(const CardImportConfig &config, int column);
// A cell's text as the messages quote it: trimmed, in double quotes, a long one cut after 40
// characters with "…".
QString importQuoted(const QString &text);

struct ImportDecision
{
    enum class Kind { Add, Exists, Refused };
    Kind kind = Kind::Add;
    int line = 0;     // its position in the listed lines
    QString key;
    QString problem;  // Refused: why, naming the sheet column
};

struct ImportSaving
{
    QList<ImportDecision> decisions; // every line with a key, in line (so sheet-row) order
    int added = 0;                   // the cards written
};

// Decides every line and writes the cards of the lines that add one, all in one transaction,
// so no other program's card can come between the test of a code and the writing of its card.
// An empty key is passed over; a code already in the file, or added by an earlier line (codes
// compared as the file compares them), is refused; so is a line with a cell of the wrong kind
// (importCellProblem) and a line with a value the card file would refuse (too long once in capitals,
// a number out of range or not finite ...); every other line adds a card. Throws DbError when
// the file fails all the same; then nothing is written. The progress counts the lines.
ImportSaving saveImport(Database &company, const CardImportConfig &config, const ImportLines &lines,
                        const ImportProgress &progress = {});

// The messages: a refused code (style 16), the cards written (style 0), a listing or a
// saving that failed (style 16).
QString importExistsMessage(const CardImportConfig &config, const QString &key);
// A line refused for its problem (style 16): its sheet row, its code and the problem.
QString importRefusedMessage(int row, const QString &key, const QString &problem);
// The message of a decision that refuses its line (Exists or Refused); `row` is its sheet row.
QString importDecisionMessage(const CardImportConfig &config, const ImportDecision &decision, int row);
QString importAddedMessage(const CardImportConfig &config, int count);
QString importListingFailedMessage(const QString &reason);
QString importSavingFailedMessage(const QString &reason);

} // namespace melvork
