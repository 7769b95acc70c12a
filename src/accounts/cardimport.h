#pragma once
// Importing cards from a sheet of the import workbook (Aktar.xls), without windows: the
// account import and the stock import share it and differ only in their CardImportConfig.
//
// Listing reads the sheet's rows below the heading row; saving adds a card for every listed
// line whose code is not in the card file yet and reports every code that is. The cards of
// one saving are written together in one transaction: all of them or, when the file refuses
// one, none.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace melvork {

class Database;
class Recordset;

struct ImportColumn
{
    QString heading;
    int twips; // the grid column's width
};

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
    QString addedSuffix;     // after the number of cards written
    // The code a new card is stored under, from its key.
    std::function<QString(const QString &key)> storedKey;
    // Sets the fields of a new card (its code included) from a line's cell texts.
    std::function<void(Recordset &card, const QStringList &line, const QString &code)> fill;
    // Why a line cannot become a card, naming the column at fault; empty when it can. Unset:
    // every line can.
    std::function<QString(const QStringList &line)> lineProblem;
};

struct ImportListing
{
    QList<QStringList> lines; // one per sheet row with a code, its cells untrimmed
    QList<int> rows;          // the sheet row of each line, from 1
    QString error;            // why nothing could be listed; empty on success
};

// Reads sheet `config.sheet` of the workbook: every row from row 2 to the last row of the used
// range whose column A is not blank, columns A onward as text. A workbook that is missing,
// not an .xls workbook, damaged, without that sheet, or whose sheet has no heading in A1 (the
// used range must begin with the heading row) lists nothing and gives the reason.
ImportListing listImportSheet(const CardImportConfig &config, const QString &path);

// The key of a line: the first keyWidth characters of its code cell, trimmed.
QString importKey(const CardImportConfig &config, const QStringList &line);

struct ImportPlan
{
    QList<int> added;        // lines whose cards will be written, in order
    QStringList existing;    // keys of the lines refused because the code is there, in order
    QList<int> refused;      // lines refused for a problem of their own (lineProblem), in order
    QStringList problems;    // the problem of each refused line
};

// Decides every line: an empty key is passed over; a code already in the file, or added by
// an earlier line of the same saving, is refused; so is a line with a problem of its own;
// every other line adds a card. Reads only.
ImportPlan planImport(Database &company, const CardImportConfig &config, const QList<QStringList> &lines);

// Writes the planned cards in one transaction and returns how many were written. Throws
// DbError when the file refuses a card; then nothing is written.
int writeImport(Database &company, const CardImportConfig &config, const QList<QStringList> &lines, const ImportPlan &plan);

// The messages: a refused code (style 16), the cards written (style 0), a listing or a
// saving that failed (style 16).
QString importExistsMessage(const CardImportConfig &config, const QString &key);
// A line refused for its problem (style 16): its sheet row, its code and the problem.
QString importRefusedMessage(int row, const QString &key, const QString &problem);
QString importAddedMessage(const CardImportConfig &config, int count);
QString importListingFailedMessage(const QString &reason);
QString importSavingFailedMessage(const QString &reason);

} // namespace melvork
