#pragma once
// The movement list of one card (an account, a stock item, a person): a code box with its
// picker, the card's name, the card's movements in date order with their running balances,
// and the debit and credit totals with the balance on its side.
//
// What every such list shares lives here:
//   - two states: code entry (the code box enabled and focused, the list disabled) and
//     browsing (the list enabled and focused, the code box disabled);
//   - the code box: Enter looks the card up (the code trimmed and in capitals; the box keeps
//     what was typed) and lists it, F9 or a click on the picture beside it asks the card
//     picker, Esc closes the window;
//   - the listing (relist): the running balances are recomputed, the rows are read in date
//     and `ref` order through the movement file's own index on the card code, the date and
//     `ref` (TableDecl::ownIndexes) with every value bound, the totals are summed
//     over the same rows (never over the whole file) and shown by totalTexts (core/genel.h),
//     and the latest row is made current; a listing that fails is reported and leaves the
//     totals empty;
//   - the list's keys: Enter and a double click open the row's source, Insert the row dialog
//     for a new movement, Delete deletes the row as listed (another workstation's change since
//     refuses it), Home and End, F1 key help (the list stays enabled), Esc back to the code
//     box; other typed keys do nothing;
//   - the row dialog: the list is disabled while it is open and its grid gets the focus on
//     column 0 when it closes;
//   - source windows opened read-only from a row (sourceviews.h): the list stays enabled, an
//     open one is closed and opened again on the row just chosen, and closing the list closes
//     them;
//   - closing: the files are released, PickerMode is cleared, the menu is unlocked and
//     OpenedFrom is 0.
// A list of a subsystem gives its MovementListConfig and overrides the hooks.
#include "core/genel.h"
#include "core/loadedrows.h"
#include "core/state.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace melvork {

class BoxArray;
class ColumnsModel;

struct MovementListConfig
{
    QString name;           // window name
    QString caption;        // window caption
    QString picture;        // picture folder of the background
    QString codeCaption;    // the label before the code box
    int codeLength = 10;
    QString cardTable;      // "cari"
    QString movementTable;  // "carihar"
    QString codeField = QStringLiteral("ckod"); // the card code in the movements
    QString dateField = QStringLiteral("tar");  // the listing order, then refField
    QString refField = QStringLiteral("ref");   // the row's identity, in the last (hidden) column
    QList<ListColumn> columns;
    QList<int> columnTwips;
    int openedFrom = 1;     // what the list's source windows get in OpenedFrom; 0: it opens none
    // The rows of total boxes under the list, two boxes (debit and credit side) each; the
    // boxes are Text2(0), Text2(1) on the first row, Text2(2), Text2(3) on the second ...
    QStringList totalRows = {QStringLiteral("Genel Toplam "), QStringLiteral("Bakiye ")};
    int totalColumn = 5; // the debit side's column: the boxes stand under it and the next one
};

// The totals of the movements whose code field is exactly `code` (trimmed, in capitals),
// read through the index on that field. Throws DbError.
MovementTotals sumMovements(Database &company, const QString &table, const QString &codeField, const QString &code);

// The cells of a movement list: a stored date by storedDateText() (core/genel.h), an amount in
// display form ("1,234.50", ".00"); a Null field shows empty.
QString amountCellText(const Value &v);
// A column of amounts: right-aligned, its cells by amountCellText, and as wide from the start
// as the widest amount (kWidestAmount; a balance's column kWidestTotal, as large as a card
// holds), so that a list keeps its width when a ten- or eleven-digit amount or balance is listed.
ListColumn amountColumn(const QString &field, const QString &header, const QString &widest = kWidestAmount);

// The columns of a movement file of the `carihar` layout: "Tarih", "Evrak No", "İşlem",
// "Proje Kodu", "Açıklama", `brc` and `alc` under the list's own headers, "Bakiye", and the
// hidden `ref` last.
QList<ListColumn> movementColumns(const QString &debitHeader, const QString &creditHeader);
// Their widths in twips.
QList<int> movementColumnTwips();

class MovementListWindow : public QWidget, public GridRows
{
    Q_OBJECT
public:
    explicit MovementListWindow(MovementListConfig config, QWidget *parent = nullptr);
    ~MovementListWindow() override;

    const MovementListConfig &config() const { return config_; }
    std::shared_ptr<Database> database() const { return db_; }

    QLineEdit *codeBox() const { return code_; }  // Text1(0)
    QLineEdit *nameBox() const { return name_; }  // Text1(1)
    QLabel *pickerImage() const { return image_; } // Image1
    QLineEdit *totalBox(int i) const { return totals_[size_t(i)]; } // Text2(0..)
    bool browsing() const;

    // The code box's text trimmed and in capitals.
    QString code() const;
    // The last listing's totals.
    const MovementTotals &totals() const { return sums_; }

    // Enter in the code box: the card's lookup, then the listing and browsing; an unknown
    // code gets the list's message and keeps the focus.
    void lookup();
    // Lists the card in the code box again: balances, rows, totals; the latest row current.
    // False when the listing failed (reported).
    bool relist();
    // Esc in the list: back to code entry.
    void backToCode();

    // The shown text of a column of the current row; empty without rows.
    QString cellText(int column) const;
    // The current row's `ref` (the hidden last column).
    std::optional<qint64> currentRef() const;

    // The keys of the list (public for the tests and the row dialog).
    void enterKey();  // Enter and double click
    void insertKey();
    void deleteKeyPressed();

    // Shows a source window through its registered viewer after the hand-over variables are
    // set: an open one of the same name is closed first, so the row just chosen is loaded.
    QWidget *openSourceWindow(const QString &window);

    // The row dialog shown by openRowDialog() belongs to the list: the list is disabled until
    // it closes, then its grid gets the focus on column 0.
    void attachRowDialog(QWidget *dialog);
    // Shows the row dialog of `list` (this window, as its own class) and attaches it.
    template <class Dialog, class List>
    void showRowDialog(List *list)
    {
        Dialog *d = nullptr;
        {
            windows::OpenerScope owner(this);
            d = showWindow<Dialog>(list);
        }
        attachRowDialog(d);
    }

protected:
    // The card of the typed code: its name, or nothing when there is none.
    virtual std::optional<QString> findCard(const QString &code);
    // Rewrites the running balances of the card's movements before a listing; gives the totals
    // of the rows it read, so that the listing does not sum them again (nothing: it sums them).
    virtual std::optional<MovementTotals> recomputeBalances(const QString &code)
    {
        Q_UNUSED(code);
        return std::nullopt;
    }
    // The texts of the total boxes for the card just listed, read with the same condition as
    // the rows; nothing: the debit and credit totals with the balance on its side.
    virtual std::optional<QStringList> listTotals(const QString &code)
    {
        Q_UNUSED(code);
        return std::nullopt;
    }
    // The card picker (F9, the picture).
    virtual void openPicker() {}
    // Enter or double click on a row (AddingNew false opens the row dialog).
    virtual void openSource() {}
    // Insert: the row dialog for a new movement (AddingNew is already true).
    virtual void openRowDialog() {}
    // Delete on a row.
    virtual void deleteRow() {}
    // The message of an unknown code.
    virtual QString notFoundText() const = 0;
    // Runs `then` on the list's database, when it is open. A failure is shown.
    void onDatabase(const std::function<void(Database &)> &then);
    // Enter on a row that is corrected in the row dialog: opens it on the current row.
    void correctCurrentRow();
    // Delete, once the row may go: asks `question` (No the default) and on Yes runs `remove`
    // on the list's database with the current row as the grid shows it (shownRow), a failure
    // shown; the list is listed again whatever the answer. The deletion compares that row with
    // what is stored inside its transaction, so a row changed or deleted elsewhere since the
    // listing, or a new row under its freed `ref`, is never what goes.
    void deleteAfterQuestion(const QString &question,
                             const std::function<void(Database &, const LoadedRows &shown)> &remove);
    // The row `row` as the grid holds it, found again by its `ref` (core/movementrow.h). The
    // list's rows stay as listed until it lists again (CursorModel::setHoldsRows), so this is
    // what the user saw, never the row read again at the Delete.
    LoadedRows shownRow(int row) const;

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool gridKey(int key);
    void closeRoutine();
    void showTotals(const QStringList &texts);
    // The name, the rows and the totals of the code listed before emptied, the columns kept.
    void forgetListed();
    // The grid's columns over no rows, as wide as their fields.
    void showColumns();

    MovementListConfig config_;
    std::shared_ptr<Database> db_;
    QLineEdit *code_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLabel *image_ = nullptr;
    std::vector<QLineEdit *> totals_;
    BoxArray *codeBoxes_ = nullptr;
    MovementTotals sums_;
    ColumnsModel *columns_ = nullptr;       // the columns over no rows
    std::optional<QString> listed_;         // the code whose name and rows are shown
    std::vector<std::pair<QString, QPointer<QWidget>>> sources_;
    bool closed_ = false;
};

} // namespace melvork
