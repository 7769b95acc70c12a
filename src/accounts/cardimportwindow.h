#pragma once
// The window of a card import from the workbook (`ExCariAl`, `ExStokAl`): "L İ S T E   G E T İ R"
// lists the rows of the workbook's sheet in a grid, "K A Y D E T" adds the listed cards whose
// codes are free and reports the others. Esc in the grid or the path box closes it. Tab in the
// grid goes on to "K A Y D E T", Shift+Tab back to the listing's button, and Enter presses the
// button with the focus, so that keys alone list and save. A new listing replaces the lines of
// the one before. A long listing or saving shows its progress in
// a bar below the grid.
#include "accounts/cardimport.h"
#include "ui/workingwindow.h"

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace melvork {

class Database;
class ImportLinesModel;

class CardImportWindow : public WorkingWindow
{
    Q_OBJECT
public:
    explicit CardImportWindow(const CardImportConfig &config, QWidget *parent = nullptr);
    ~CardImportWindow() override;

    const CardImportConfig &config() const { return config_; }
    QLineEdit *pathBox() const { return text1_; }
    QPushButton *listButton() const { return command1_; }
    QPushButton *saveButton() const { return command2_; }
    QTableView *grid() const { return liste_; }
    const ImportLines &lines() const { return lines_; }

    void listing(); // Command1
    void saving();  // Command2

protected:
    // A close asked for while a run paints its progress waits: the run still uses the file.
    bool mayClose() const override { return !busy_; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The progress of a run, shown under `label` when the run is long.
    ImportProgress progress(const QString &label);

    const CardImportConfig &config_;
    QLineEdit *text1_ = nullptr;
    QPushButton *command1_ = nullptr;
    QPushButton *command2_ = nullptr;
    QTableView *liste_ = nullptr;
    ImportLinesModel *model_ = nullptr;
    ImportLines lines_;
    QProgressBar *progress_ = nullptr; // below the grid, shown by long runs
    bool busy_ = false;                   // a listing or saving is running
};

} // namespace melvork
