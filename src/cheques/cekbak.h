#pragma once
// The cheque picker `cekbak`: the cheques of one ChequeOutMode in due-date order. In modes
// "1" and "2" the user marks portfolio cheques (numpad + or a double click), sees their totals
// and Enter hands them to the cheque-out window's grid; in modes "3" to "5" Enter hands the
// current cheque's number, with its row (`ref`: other cheques may carry the number), to the box
// registered for list "cekbak" under the mode's number. Opened with a number, it lists only
// the cheques carrying it.
// Space shows the search frame (by due date, giving account or cheque number). It holds no
// menu lock of its own: its close releases its marks and hands back to its opener.
#include "cheques/chequepicker.h"
#include "ui/workingwindow.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace melvork {
class CursorModel;
} // namespace melvork

namespace melvork::cheques {

class Cekbak : public WorkingWindow
{
    Q_OBJECT
public:
    // `grid`: the cheque-out window, for modes "1" and "2". `number`: only the cheques carrying it.
    Cekbak(const QString &mode, ChequeOutGrid *grid, const QString &number = QString(), QWidget *parent = nullptr);
    ~Cekbak() override;

    QTableView *grid() const { return grid_; }
    CursorModel *model() const { return model_; }
    ChequePicker *picker() const { return picker_.get(); }
    QLabel *al(int i) const { return al_[i]; }
    QLineEdit *text2(int i) const { return text2_[i]; }
    QGroupBox *searchFrame() const { return ara_; }
    QLineEdit *searchBox() const { return aragir_; }
    int searchKind() const { return searchKind_; }

    int currentRow() const;
    void selectRow(int row);
    void toggleMark();     // numpad + / double click
    void isaretlitoplam(); // the totals of the marks
    void cekdetay();       // the detail panel of the current cheque
    void handOver();       // Enter
    void search();         // Enter in the search box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // This picker's marks left in "X" go back to the portfolio; other pickers' stay.
    void closing() override;

private:
    const PickerMode *mode_ = nullptr;
    ChequeOutGrid *target_ = nullptr;
    std::unique_ptr<ChequePicker> picker_;
    QTableView *grid_ = nullptr;
    CursorModel *model_ = nullptr;
    QLabel *al_[4] = {};
    QLineEdit *text2_[3] = {};
    QGroupBox *ara_ = nullptr;
    QLineEdit *aragir_ = nullptr;
    QLabel *kindLabel_ = nullptr;
    int searchKind_ = 1;
    bool pickMade_ = false;
};

// Opens the picker for `opener` (disabled until it closes) in ChequeOutMode `mode`; `grid` is the
// cheque-out window in modes "1" and "2". With `number`, the list holds only the cheques of
// that number (modes "3" to "5": the user chooses among the cheques of a typed number).
Cekbak *openChequePicker(QWidget *opener, const QString &mode, ChequeOutGrid *grid = nullptr,
                         const QString &number = QString());

// The name of the hand-over list of modes "3" to "5" (picker::registerTarget("cekbak", mode, box)).
inline const QString kChequePickerList = QStringLiteral("cekbak");

} // namespace melvork::cheques
