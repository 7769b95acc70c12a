#pragma once
// What the two bordro windows (`cekgir`, `cekcik`) share: the header boxes Text1(0..7) with
// MusName, their keys (number lookup, date, project, account, the pickers), the grid of 50
// cheque rows, the totals (AltToplam), the last lookup of a number (NewBordro, BordroLocked,
// the Loaded values), emptying for the next bordro, the read-only view from the account
// movement list and the close routine. Each window adds its grid keys, its save and cancel and
// what differs in the header (which accounts it accepts, when the project box counts).
#include "cheques/bordrogrid.h"
#include "platform/messages.h"
#include "ui/workingwindow.h"

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace melvork {
class BoxArray;
class Database;
class NumberMending;
} // namespace melvork

namespace melvork::cheques {

class BordroWindow : public WorkingWindow, public ChequeRowHost
{
    Q_OBJECT
public:
    ~BordroWindow() override;

    QLineEdit *text1(int i) const; // Text1(0) .. Text1(7)
    QLineEdit *musName() const { return musName_; }
    BordroGridView *flex() const { return flex_; }
    bool viewMode() const { return view_; }
    const BordroLookup &lookup() const { return lookup_; }
    bool lookedUp() const { return lookedUp_; }

    // AltToplam: the four total boxes from the date box and the grid.
    void altToplam();
    // bordrogetir: looks the number up and shows the bordro, or prepares a new one.
    void bordrogetir(const QString &number);

    // ChequeRowHost
    BordroGrid &rows() override { return grid_; }
    int currentRow() const override;
    QString accountName() const override;
    void rowWritten() override;
    void rowDialogClosed() override;

protected:
    enum Box { Number = 0, Date, Project, Customer, Count, Days, Due, Total, kBoxCount };

    struct Setup
    {
        QString objectName;
        QString caption;
        const ChequeBordroInfo *bordro = nullptr;
        int columns = kChequeColumns;
        int accountCaller = 0;
        int projectCaller = 0;
        QString typeCaption = {}; // the disabled "Çıkış Tipi " box above the header; none when empty
    };
    // `onViewClosed` set: the window shows one bordro read-only (OpenedFrom 1).
    BordroWindow(std::function<void()> onViewClosed, QWidget *parent);
    void build(const Setup &setup);
    // Menu mode: fatparvarsay, projeoku, the project box, the next number.
    void startEntry();
    // View mode: the caption, the bordro of `number`, the header locked, the grid focused.
    void startView(const QString &number, const QString &caption);

    // Whether the project box takes part in the header (walked, looked up, saved).
    virtual bool projectActive() const;
    // The refusal of an account code without a card.
    virtual QString accountNotFoundText() const;
    // Whether an account of kind `drm` is accepted; a refusal shows its own message.
    virtual bool acceptAccount(const QString &drm);
    // Before a number is looked up, and when the window closes: what leaves with the bordro on
    // screen (the cheque-out window returns its picked cheques).
    virtual void dropBordro() {}
    virtual bool gridKey(int key) = 0;

    // Looks the account box up as Enter does: MusName, the kind rule; false when refused.
    bool lookUpAccount();
    void emptyForNext();
    void clearHeader(); // baslikbosalt
    void showTotals(const BordroTotals &t);
    BordroTotals shownTotals() const;
    BordroForm form() const;
    // The number box still holds the number looked up last; otherwise refuses with a message.
    bool numberIsLookedUp();
    bool locked() const { return lookedUp_ && lookup_.locked; }
    // F6 on a loaded bordro: the number box still names it, its header boxes are filled and the
    // user confirmed the cancel. A No gives the grid the focus.
    bool cancelConfirmed();
    // Prints the bordro as it stands on screen, with the printout of the window's kind; a printer
    // failure is reported.
    void print();
    void focusGrid();
    void focusBox(int box);
    // After a save that wrote nothing: a new number with anything but digits is mended in its
    // box (opened with its text selected, the bordro kept as typed); else the grid gets the focus.
    void afterRefusedSave();
    // Arrow and paging keys of a read-only grid: the grid moves; true for every other key.
    static bool viewGridSwallows(int key);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // A bordro being entered is dropped when the window closes.
    void closing() override;

    BordroGrid grid_;
    BordroLookup lookup_;
    bool lookedUp_ = false;

private:
    bool headerKey(int box, int key);
    void headerEnter(int box);
    void applyDateRule();

    const ChequeBordroInfo *bordro_ = nullptr;
    int accountCaller_ = 0;
    int projectCaller_ = 0;
    bool view_ = false;
    // The number box opened to mend a new number the save refused: Enter takes a number of
    // digits as the new bordro's number and goes back to the grid, Esc goes back as it is;
    // nothing is loaded.
    std::unique_ptr<NumberMending> mending_;
    BoxArray *boxes_ = nullptr;
    QList<QLineEdit *> text1_;
    QLineEdit *musName_ = nullptr;
    BordroGridView *flex_ = nullptr;
};

inline constexpr int kYesNoCritical = mb::YesNo | mb::Critical;                        // 20
inline constexpr int kYesNoCriticalNo = mb::YesNo | mb::Critical | mb::DefaultButton2; // 276

} // namespace melvork::cheques
