#pragma once
// The cheque-out bordro window `cekcik`: in ChequeOutMode "1" cheques endorsed to an account
// ("Cari Hesaba Çek Çıkışı", `cekcik`), in "2" cheques given to a bank for clearing ("Takasa
// Çek Çıkışı", `cekban`). Customer cheques come from the portfolio through the picker (F9 on
// an empty row), own cheques are typed in `cekborc` (Insert on an empty row). Delete and Esc
// return picked cheques to the portfolio at once, and so do loading another number and
// closing the window while a new bordro holds them. F3 saves a new bordro, F5 prints, F6
// cancels a loaded one. Opened from the account movement list it shows one bordro of mode "1"
// read-only ("Çek Çıkış Bordrosu İnceleme").
#include "cheques/bordrowindow.h"
#include "cheques/chequepicker.h"

namespace melvork::cheques {

class Cekcik : public BordroWindow, public ChequeOutGrid
{
    Q_OBJECT
public:
    // From the menu (OpenedFrom 0) in ChequeOutMode `mode`: a new bordro under the proposed number.
    explicit Cekcik(const QString &mode, QWidget *parent = nullptr);
    // From the account movement list (OpenedFrom 1): bordro `viewNumber` of mode "1", read-only.
    Cekcik(const QString &viewNumber, std::function<void()> onViewClosed, QWidget *parent = nullptr);
    ~Cekcik() override;

    const QString &mode() const { return mode_; }

    // ChequeOutGrid: what the picker reads and writes.
    int currentRow() const override { return BordroWindow::currentRow(); }
    BordroGrid &rows() override { return grid_; }
    const BordroGrid &rows() const override { return grid_; }
    void setRow(int row, const ChequeLine &line) override;
    QString bordroDate() const override;
    void altToplam() override { BordroWindow::altToplam(); }

protected:
    bool projectActive() const override;
    QString accountNotFoundText() const override;
    bool acceptAccount(const QString &drm) override;
    void dropBordro() override;
    bool gridKey(int key) override;

private:
    void setup(const QString &caption);
    bool refuseInGrid(const QString &text);
    void openPicker();
    void openOwnCheque();
    void deleteRow();
    void save();
    void cancelBordro();

    QString mode_;
};

// Shows the window from the menu in ChequeOutMode `mode` ("1" or "2"; the menu item has tested
// the company and locked the menu).
void openChequeOut(const QString &mode);
// Shows the cheque-out bordro `number` (mode "1") read-only for the account movement list;
// `onClose` gives the list's grid the focus again when the window closes.
QWidget *openChequeOutView(const QString &number, std::function<void()> onClose = {});

} // namespace melvork::cheques
