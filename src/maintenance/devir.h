#pragma once
// The window `devir`: one frame for the transfers from another company (FormMode 1 accounts,
// 2 stock, 10 notes), the printer alignment template (3) and the company backup (4). Modes 3
// and 4 show only the caption and picture: their procedure runs as soon as the window is shown
// and closes it when it ends.
#include "maintenance/othercompany.h"
#include "ui/workingwindow.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace melvork::maintenance {

// The warning panel of the transfer and carry-over windows: white lines on red, asking for a
// backup and for the program to be closed on the other workstations.
QWidget *transferWarningPanel(QWidget *parent);

// The source company of the code typed in `code` (trimmed), looked up in the company list. A
// blank code is refused with `blankText`, a code the list lacks with `unknownText` (both boxes
// emptied), a list that cannot be read with the engine's reason; then the focus goes back to
// `code` and nothing comes back.
std::optional<ListedCompany> typedSourceCompany(QLineEdit *code, QLineEdit *name,
                                                            const QString &blankText, const QString &unknownText);

class Devir : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Devir(quint8 formMode, QWidget *parent = nullptr);

    quint8 formMode() const { return formMode_; }
    QLineEdit *text1() const { return text1_; }
    QLineEdit *text2() const { return text2_; }
    QCheckBox *bosmu() const { return bosmu_; }
    QCheckBox *aktarsor() const { return aktarsor_; }
    QLabel *heading() const { return heading_; } // Label3(1)

    // Enter in `Text1` (modes 1, 2, 10): the source company's look-up, the confirmation and,
    // on Yes, the transfer of the mode, its message and `kapat`.
    void sourceEntered();

    // The procedures of modes 4 and 3: ask, run, report, then `kapat`.
    void yedekle();
    void sablonbas();
    // The close routine: unlocks the menu and closes the window (once, whatever closes it).
    void kapat();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void becomeActive();
    void runTransfer(const QString &sourceCode);

    quint8 formMode_;
    QWidget *warning_ = nullptr;
    QLabel *heading_ = nullptr;
    QLabel *codeLabel_ = nullptr;
    QLabel *nameLabel_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QCheckBox *bosmu_ = nullptr;
    QCheckBox *aktarsor_ = nullptr;
    bool activated_ = false;
};

} // namespace melvork::maintenance
