#pragma once
// The cheque row dialogs: `cekkayit` (" Müşteri Çeki Giriş") for a customer cheque of the
// cheque-in bordro, and its twin `cekborc` ("Borç Çeki Kayıt") for an own cheque of the
// cheque-out bordro. Each shows the seven fields of one grid row in seven boxes, checks that
// the row is complete and writes it into the current row of the window's grid. Neither touches
// the cheque file.
#include "cheques/bordrogrid.h"

#include <QWidget>

class QLineEdit;

namespace melvork {
class BoxArray;
} // namespace melvork

namespace melvork::cheques {

class Cekkayit : public QWidget
{
    Q_OBJECT
public:
    // `adding`: a new cheque on the host's current (empty) row; otherwise the row's cheque.
    Cekkayit(ChequeRowHost *host, bool adding, QWidget *parent = nullptr);
    ~Cekkayit() override;

    // The own-cheque dialog: D fixed at "A", no endorser, the drawer the company's authorised
    // person.
    bool ownCheque() const { return own_; }

    QLineEdit *text1(int i) const;

    // Enter in the D box: the account name into the drawer ("A") or the endorser ("C").
    void cirokontrol();
    // F3: writes a complete row and closes; an incomplete one is refused with a message and the
    // dialog stays open with what was typed.
    bool satiryaz();

protected:
    Cekkayit(ChequeRowHost *host, bool adding, bool own, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool own_ = false;
    ChequeRowHost *host_;
    BoxArray *boxes_ = nullptr;
    QList<QLineEdit *> text1_;
};

// `cekborc`: a new own cheque on the host's current (empty) row of the cheque-out bordro.
class Cekborc : public Cekkayit
{
    Q_OBJECT
public:
    explicit Cekborc(ChequeRowHost *host, QWidget *parent = nullptr);
};

// The message of an incomplete row; `own`: the own-cheque dialog's.
QString incompleteRowMessage(bool own = false);

// The authorised person `yet` of the open company in the company list; empty when the list or
// the company is missing.
QString companyAuthorisedPerson();

} // namespace melvork::cheques
