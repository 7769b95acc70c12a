#pragma once
// The cheque row dialog `cekkayit` (" Müşteri Çeki Giriş"): shows the seven fields of one grid
// row of the cheque-in bordro in seven boxes, checks that the row is complete and writes it into
// the current row of the window's grid. It never touches the cheque file.
#include "cheques/bordrogrid.h"

#include <QWidget>

class QLineEdit;

namespace melvork {

class BoxArray;

namespace cheques {

class Cekkayit : public QWidget
{
    Q_OBJECT
public:
    // `adding`: a new cheque on the host's current (empty) row; otherwise the row's cheque.
    Cekkayit(ChequeRowHost *host, bool adding, QWidget *parent = nullptr);
    ~Cekkayit() override;

    QLineEdit *text1(int i) const;

    // Enter in the D box: the account name into the drawer ("A") or the endorser ("C").
    void cirokontrol();
    // F3: writes a complete row and closes; an incomplete one is refused with a message and the
    // dialog stays open with what was typed.
    bool satiryaz();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    ChequeRowHost *host_;
    BoxArray *boxes_ = nullptr;
    QList<QLineEdit *> text1_;
};

// The message of an incomplete row.
QString incompleteRowMessage();

} // namespace cheques
} // namespace melvork
