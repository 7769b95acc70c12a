#pragma once
// The trade document window `satis`: one window for the seven document kinds (FormMode). Its
// widgets and the document they show are the form (documentform.h), the walk through the line
// grid is the line walker (linewalker.h); the window gives the header's and the footer's keys
// their meaning and runs the grid's commands: F3 saves, F4 opens the footer discounts, F5
// prints, F6 deletes, F8 and F9 take orders and waybills over, each through the plain posting,
// printing and take-over functions.
//
// Entry (OpenedFrom 0): only the control being edited is enabled; the walk goes number,
// invoice type, date, customer, term, VAT mode, project, then the line grid `flex` with its
// floating editor `Text2`. View (OpenedFrom 1 or 2): the document read-only, Esc closes.
// The close is the working windows' (workingwindow.h): the entry unlocks the menu, the view
// gives the focus back to its list instead.
#include "documents/documentform.h"
#include "documents/linewalker.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace melvork {

class Database;
class NumberMending;

// How the window opens: for entry from the menu (OpenedFrom 0), or read-only on one posted
// document from a movement list (OpenedFrom 1 accounts, 2 stock).
struct DocumentOpening
{
    int formMode = 0;
    int openedFrom = 0;
    QString number;            // the view's document number
    QString stockCode;         // the view from the stock list: the grid lands on this stock's last line
    QPointer<QWidget> returnTo; // the view's list, which gets the focus back when it closes
};

class Satis : public DocumentForm, private LineWalkerHost
{
    Q_OBJECT
public:
    // From the menu: FormMode and OpenedFrom as the menu item handed them over.
    explicit Satis(QWidget *parent = nullptr);
    explicit Satis(const DocumentOpening &opening, QWidget *parent = nullptr);
    ~Satis() override;

    Document &document() override { return doc_; }
    const Document &document() const { return doc_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // LineWalkerHost
    Database *company() override { return db_.get(); }
    void pull() override;
    void push() override;
    void totals() override;
    // Footer discounts a change of the lines left past them: a word, the rate boxes open.
    void refuseFooterPastLines();
    void message(const QString &text, int style) override;
    int ask(const QString &text, int style) override;

    void connectKeys();
    void load();
    void showView();
    bool entry() const;
    void moveFocus(QWidget *from, QWidget *to);
    void toGrid(bool resetCell);
    // Enter in the number box and the view: the document of that number, or a new one under it.
    void tellStoredTotalsDiffer();
    void reachCustomer();
    void belgeoku(const QString &number, const QString &landOn = {});

    // header
    bool headerKey(int index, int key);
    // The number box opened again after the save refused its number, and its keys meanwhile.
    void mendNumber();
    void leaveTerm();
    bool comboKey(QComboBox *combo, int key);
    bool projectKey(int key);
    bool miscKey(int index, int key);
    void setTevCheck(bool on);
    void withholdingToggled(bool on);
    void labelClicked(QLabel *label);
    void pickCustomer() override;
    bool frameKey(QLineEdit *box, int key);
    bool footerKey(int index, int key);
    bool withholdingKey(int index, int key, Qt::KeyboardModifiers modifiers);
    bool withholdingRatioLeft();
    void withholdingRatioClickedAway(QLineEdit *left);

    // The grid's keys, and its commands.
    bool gridKey(int key);
    bool viewKey(int key);
    void save();            // F3
    void footerDiscounts(); // F4
    void print();           // F5
    void footerToRates();
    bool remove();          // F6: true when the document was deleted
    void takeOrders();      // F8
    void takeOver();        // F9
    // A take-over step on the open company; an engine error shows its message.
    void runTakeOver(const std::function<void()> &step);
    // After a take-over: totals and grid again, the cursor on the last row it wrote, column 0.
    void showTakenOver();

    Document doc_;
    LineWalker walker_;
    DocumentOpening opening_;
    quint8 openedFrom_ = 0;
    std::unique_ptr<NumberMending> mending_;
    bool footerCheckPending_ = false;
};

} // namespace melvork
