#pragma once
// The cheque-in bordro window `cekgir` ("Çek Bordrosu Girişi"): the number, date, project and
// customer of a bordro, then up to 50 cheques typed one per row through `cekkayit`; F3 saves,
// F5 prints, F6 cancels a loaded bordro, Esc abandons. Typing the number of a stored bordro
// loads it; one whose cheques have not all stayed in the portfolio is locked. Opened from the
// account movement list it shows one bordro read-only ("Çek Giriş Bordrosu İzleme").
#include "cheques/bordrogrid.h"
#include "cheques/chequein.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;

namespace melvork {

class BoxArray;
class Database;

namespace cheques {

class Cekgir : public QWidget, public ChequeRowHost
{
    Q_OBJECT
public:
    // From the menu (OpenedFrom 0): a new bordro under the proposed number. With `viewNumber`
    // (OpenedFrom 1): that bordro, read-only; `onViewClosed` runs when the window closes.
    explicit Cekgir(QWidget *parent = nullptr);
    Cekgir(const QString &viewNumber, std::function<void()> onViewClosed, QWidget *parent = nullptr);
    ~Cekgir() override;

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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void build();
    bool headerKey(int box, int key);
    void headerEnter(int box);
    void applyDateRule();
    bool gridKey(int key);
    void emptyForNext();
    void clearHeader(); // baslikbosalt
    void showTotals(const BordroTotals &t);
    ChequeInForm form() const;
    bool numberIsLookedUp();
    void save();
    void cancelBordro();
    void deleteRow();
    void openRow(bool adding);
    void print();
    void focusGrid();

    bool view_ = false;
    std::function<void()> onViewClosed_;
    std::shared_ptr<Database> db_;
    BoxArray *boxes_ = nullptr;
    QList<QLineEdit *> text1_;
    QLineEdit *musName_ = nullptr;
    BordroGridView *flex_ = nullptr;
    BordroGrid grid_;
    BordroLookup lookup_;
    bool lookedUp_ = false;
    bool closed_ = false;
};

// Shows the window from the menu (the menu item has tested the company and locked the menu).
void openChequeIn();
// Shows the bordro `number` read-only for the account movement list; `onClose` gives the list's
// grid the focus again when the window closes.
QWidget *openChequeInView(const QString &number, std::function<void()> onClose = {});

} // namespace cheques
} // namespace melvork
