#pragma once
// The window of a card list (accounts, stock, personnel ...): a read-only grid over one table
// of the open company, which is also the picker of that table for the whole program.
//
// What every such list shares lives here:
//   - the grid on a CursorModel, in the order of the list's current index (the code or the
//     name field, or none: storage order), standing on a current row;
//   - the start: from the menu in code order on the last row; as a picker in name order on
//     the first name at or after PickerCode (storage order, first row, when none is); a list
//     that asks for it always starts in storage order on its first row;
//   - the keys: Enter or a double click picks (picker mode) or opens the card of the row;
//     Insert and the right button open a new card; Delete asks and deletes; Space shows and
//     hides the search frame "Ara"; Home and End; F1 key help (the list stays enabled); F5 the
//     list's print hook; Esc closes;
//   - the search frame: Enter seeks ">=" by name or code (Up: by name, Down: by code), Esc
//     hides it; the index a search sets stays the list's order;
//   - the pick: the code goes to the box registered for (list name, PickerCaller) and the list
//     closes; the close routine gives that box the focus again, or unlocks the main menu when
//     the list was opened from the menu;
//   - the card protocol: the list disables itself while its card window is open, the card
//     reads currentCode() and calls showSaved() after a save, and the list's grid gets the
//     focus on column 0 when the card closes.
// A list window of a subsystem gives its ListConfig and overrides the hooks it needs.
#include "core/state.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/windows.h"

#include <QWidget>

#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace melvork {

class Database;

struct ListConfig
{
    QString name;      // the window's name; also its list name for picker targets ("carikart")
    QString caption;   // window caption
    QString picture;   // picture folder of the background (image/<picture>/image1.jpg)
    QString table;     // company table ("cari")
    QString codeField = QStringLiteral("kod");
    QString nameField = QStringLiteral("adi");
    QList<ListColumn> columns; // column 0 is the code
    QList<int> columnTwips;    // widths; none for the default width
    bool headers = true;       // the grid's column headers
    QStringList titles;        // labels above the columns when the grid has no headers
    int gridTwipsWidth = 0;    // the grid's size; 0 for the layout's choice
    int gridTwipsHeight = 0;
    QString searchCaption = QStringLiteral("Cari Hesap Arama");
    // Insert, the right button and Delete are handled, and Enter outside picker mode opens
    // the card of the row. Off for a list that only picks.
    bool maintenance = true;
    // Space shows the search frame. Off for a list without one.
    bool searchFrame = true;
    // Opens in storage order on its first row, as a picker too (no seek by PickerCode).
    bool storageOrder = false;
};

class ListWindow : public QWidget, public GridRows
{
    Q_OBJECT
public:
    // Builds the list over the company database of DataFolder and positions it by the mode
    // (PickerMode). A database that cannot be opened leaves the list empty.
    explicit ListWindow(ListConfig config, QWidget *parent = nullptr);
    ~ListWindow() override;

    const ListConfig &config() const { return config_; }
    std::shared_ptr<Database> database() const { return db_; }
    QGroupBox *searchFrame() const { return ara_; }
    QLineEdit *searchBox() const { return text1_; }
    QLabel *searchLabel() const { return label2_; }
    int searchOrder() const { return searchOrder_; } // 1 by name, 2 by code

    // The order of the rows: the field of the current index, empty for storage order.
    QString order() const { return order_; }
    // The current row's code and row identity; empty / -1 without a current row.
    QString currentCode() const;
    qint64 currentBookmark() const;
    // Orders the list by the index over `field` (empty: storage order); no row is current
    // until one is selected.
    void setOrder(const QString &field);
    // Seek ">=" key in the order of `field`: true when a row is found; otherwise the list is
    // refreshed in storage order on its first row.
    bool seekAtLeast(const QString &field, const QString &key);
    // After a card's save: code order, on the card of that code.
    void showSaved(const QString &code);
    // After a deletion: storage order, on the last row.
    void refreshToLast();

    // The keys, as the grid and the search box take them (public for the windows' tests and
    // for the card protocol).
    void pickOrEdit();
    void openCard(bool adding);
    void deleteKey();
    void toggleSearch();
    void search();

protected:
    // The card window for a new card (AddingNew True) or for the current row; the list
    // disables itself until it closes. nullptr: the list has no card window.
    virtual QWidget *showCard() { return nullptr; }
    // The question before a deletion (style 276); empty: Delete does nothing.
    virtual QString deleteQuestion() const { return QString(); }
    // Deletes the current row after Yes, or refuses with the list's own message. True when
    // the row is gone (the list then shows its last row in storage order).
    virtual bool deleteCurrent() { return false; }
    // F5 in the grid.
    virtual void print() {}
    // Keeps the picked code where the program keeps it (PickedCode, PickedStockCode ...).
    virtual void keepPicked(const QString &code);
    // The text the asking box receives.
    virtual QString handedCode(const QString &code) const { return code.trimmed(); }
    // The text a search seeks.
    virtual QString searchKey(const QString &typed) const { return typed.trimmed(); }
    // The files the list keeps open for its card window: released by the close routine.
    virtual void releaseFiles() {}

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startCard(bool adding);
    bool gridKey(int key);
    bool searchBoxKey(int key);
    void closeRoutine();

    ListConfig config_;
    std::shared_ptr<Database> db_;
    std::shared_ptr<Recordset> finder_; // seeks for positioning
    QGroupBox *ara_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QLabel *label2_ = nullptr;
    QString order_;
    int searchOrder_ = 1;
    bool closed_ = false;
};

// F9 in a box that asks list W for a code: PickerMode on, PickerCaller = caller, PickerCode =
// `code` (the asking box's text as the list should seek it); shows the list, with `opener`
// (when given) disabled until it closes. PickerMode stays on for the asking window to clear
// when it closes.
template <class W>
W *openListAsPicker(QWidget *opener, int caller, const QString &code)
{
    g().pickerMode = true;
    g().pickerCaller = quint8(caller);
    g().pickerCode = code;
    return opener ? showDependent<W>(opener) : showWindow<W>();
}

// A column of a list: the field, its header, its alignment and display form.
inline ListColumn listColumn(const QString &field, const QString &header,
                             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                             std::function<QString(const Value &)> format = {})
{
    return ListColumn{field, header, align, std::move(format)};
}

// Twips (1440 per inch) of the window layouts as pixels of a 96-dpi screen.
inline int twipsToPixels(int twips)
{
    return twips / 15;
}

} // namespace melvork
