#pragma once
// The company list `firmalar` ("Firma Giriş Düzeltme ve İptal"): the listed companies of
// firma.db in code order, inside the main window's work area. In company-choice mode
// (CompanySelectMode) Enter or a double click opens the company of the row and closes the
// list; in maintenance mode they open the company card on the row. In both modes Insert or
// the right mouse button opens the card for a new company, Delete deletes the company of the
// row after a confirmation, Home and End go to the first and last row, F1 shows the key help
// and Esc closes the list, which unlocks the main menu.
#include "data/database.h"
#include "ui/listgrid.h"

#include <QWidget>

namespace melvork {

// grid() and model() (nullptr when firma.db could not be opened) come from GridRows.
class Firmalar : public QWidget, public GridRows
{
    Q_OBJECT
public:
    explicit Firmalar(QWidget *parent = nullptr);
    ~Firmalar() override;

    std::shared_ptr<Database> database() const { return db_; }

    // The grid row remembered when the card was opened or before a deletion.
    int sira() const { return sira_; }

    // The code, name and year cells of the current row (empty without a row).
    QString cell(const QString &field) const;
    qint64 currentBookmark() const;

    // The card has closed: the grid takes keys again (column 0, focus); after a save the list
    // is read again and its cursor put on the saved company's row.
    void cardClosed(bool saved, qint64 bookmark);

    // The keys' actions.
    void choose();              // Enter or double click
    void openCard(bool adding); // the card, for a new company or the current row
    void deleteCurrent();       // Delete
    void firmalarkapat();       // closes the list and unlocks the menu

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setCurrentRow(int row);
    void release();

    std::shared_ptr<Database> db_;
    int sira_ = 0;
    bool released_ = false;
};

// Shows the company list (one instance) in the main window's work area, or as a window of
// its own when there is none. The mode is read from CompanySelectMode when a key comes.
Firmalar *showCompanyList();

} // namespace melvork
