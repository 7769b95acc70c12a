#pragma once
// The cash and bank entry window `kasagir` ("Kasa Giriş ve Çıkış İşlemleri" / "Banka Giriş
// ve Çıkış İşlemleri"), book by FormMode (1 cash, 2 bank). The header names the box, the
// project, the date (refused on or before the box's lock date), the side ("Gelir", "Gider")
// and the kind ("Cari", "Personel", "Fatura", "Çek", "Diğer"); Enter in the kind list opens the
// kind's panel below it, and F3 in the panel posts the entry (cash/cashposting.h), after which
// the panel empties and hides and the focus goes back to the box code. An account entry of the
// cash book then offers its receipt (cash/receipt.h).
#include "cash/cashposting.h"
#include "cheques/chequechoice.h"
#include "ui/workingwindow.h"

#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace melvork {
class BoxArray;
class Database;
} // namespace melvork

namespace melvork::cash {

// The panels, in the order of their kinds.
enum class Panel { None, Account, Cheque, Invoice, Other };

// Window heights in twips: the header alone and with each panel.
inline constexpr int kHeaderHeight = 1755;
int panelHeight(Panel panel);

class Kasagir : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Kasagir(QWidget *parent = nullptr);
    ~Kasagir() override;

    const CashBookInfo &book() const { return *book_; }
    QLineEdit *text1(int i) const;   // header boxes 0..4
    QLineEdit *kasaName() const { return kasaName_; }
    QLineEdit *kilit() const { return kilit_; }
    QComboBox *tip() const { return tip_; }
    QComboBox *tur() const { return tur_; }
    QLineEdit *cari1(int i) const;   // account panel 0..7
    QLineEdit *cek1(int i) const;    // cheque panel 0..9
    QLineEdit *fat1(int i) const;    // invoice panel 0..5
    QLineEdit *diger1(int i) const;  // other panel 0..2
    QLabel *cariLabel(int i) const;  // labels of the account panel
    Panel openPanel() const { return panel_; }
    int heightTwips() const { return heightTwips_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct PanelBoxes;
    // The header and the panels on shared columns.
    void alignColumns();
    void buildHeader();
    PanelBoxes &buildPanel(Panel which, const QList<std::pair<QString, int>> &boxes);
    void load();

    // Header.
    bool lookUpBox(bool leaving);
    bool acceptProject();
    bool acceptDate();
    bool headerKey(int index, int key);
    bool comboKey(QComboBox *combo, int key);
    void showCombo(QComboBox *combo, int box);
    void copyCombo(QComboBox *combo, int box);
    void openPanelOfKind();
    void kutukapat();
    void kutuac();

    // Panels.
    bool panelKey(Panel which, int index, int key);
    bool acceptPanelBox(Panel which, int index);
    bool lookUpAccount();
    bool lookUpCheque();
    void chequePicked(qint64 ref); // the picker handed over the cheque of `ref` with its number
    void splitVat();
    void leavePanel(Panel which, bool toKind);
    void emptyPanel(Panel which);
    void showPanel(Panel which);
    void post(Panel which);
    EntryHeader header() const;
    PanelBoxes &panel(Panel which) const;
    void setHeightTwips(int twips);

    const CashBookInfo *book_ = nullptr;
    BoxArray *head_ = nullptr;
    QGridLayout *headGrid_ = nullptr;
    bool aligned_ = false;
    QList<QLineEdit *> text1_;
    QLineEdit *kasaName_ = nullptr;
    QLineEdit *kilit_ = nullptr;
    QComboBox *tip_ = nullptr;
    QComboBox *tur_ = nullptr;
    std::unique_ptr<PanelBoxes> panels_[4];
    Panel panel_ = Panel::None;
    int heightTwips_ = kHeaderHeight;
    qint64 chequeRef_ = -1; // the cheque the look-up showed (its `ref`)
    cheques::ChosenCheque chosenCheque_; // what the number box names
    QString proposedNumber_; // the receipt number proposed when the account panel opened
};

// Opens the window for the book of FormMode (the menu item set it).
void openCashEntry();

} // namespace melvork::cash
