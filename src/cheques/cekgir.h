#pragma once
// The cheque-in bordro window `cekgir` ("Çek Bordrosu Girişi"): the number, date, project and
// customer of a bordro, then up to 50 cheques typed one per row through `cekkayit`; F3 saves,
// F5 prints, F6 cancels a loaded bordro, Esc abandons. Typing the number of a stored bordro
// loads it; one whose cheques have not all stayed in the portfolio is locked. Opened from the
// account movement list it shows one bordro read-only ("Çek Giriş Bordrosu İzleme").
#include "cheques/bordrowindow.h"
#include "cheques/chequein.h"

namespace melvork::cheques {

class Cekgir : public BordroWindow
{
    Q_OBJECT
public:
    // From the menu (OpenedFrom 0): a new bordro under the proposed number. With `viewNumber`
    // (OpenedFrom 1): that bordro, read-only; `onViewClosed` runs when the window closes.
    explicit Cekgir(QWidget *parent = nullptr);
    Cekgir(const QString &viewNumber, std::function<void()> onViewClosed, QWidget *parent = nullptr);
    ~Cekgir() override;

protected:
    bool gridKey(int key) override;

private:
    void setup();
    void save();
    void cancelBordro();
    void deleteRow();
    void openRow(bool adding);
};

// Shows the window from the menu (the menu item has tested the company and locked the menu).
void openChequeIn();
// Shows the bordro `number` read-only for the account movement list; `onClose` gives the list's
// grid the focus again when the window closes.
QWidget *openChequeInView(const QString &number, std::function<void()> onClose = {});

} // namespace melvork::cheques
