#pragma once
// The stock card `stokkayit` ("Stok Kartı Kayıt ve Düzeltme"): enters a new stock card or edits
// the list's current card. Only the stock list opens it.
#include "accounts/cardcodewindow.h"
#include "stock/stockcard.h"

#include <QSet>

class QComboBox;
class QLineEdit;

namespace melvork {

class Stokkayit : public CardCodeWindow
{
    Q_OBJECT
public:
    // Reads AddingNew; for an edit, the list's current code.
    explicit Stokkayit(ListWindow *list, QWidget *parent = nullptr);

    QLineEdit *text1(int i) const; // Text1(0) to Text1(29)
    QLineEdit *text2(int i) const; // Text2(0), Text2(1): the first unit repeated in the unit rows
    QComboBox *grup1() const { return grup1_; }
    QComboBox *grup2() const { return grup2_; }

protected:
    void showCard(qint64 row) override;
    void codeLookedUp(CardCodeCheck check) override;
    CardSaveResult writeCard(Database &company, const std::optional<LoadedRow> &edited) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void putDefaultVat();

    QList<QLineEdit *> text1_;
    QList<QLineEdit *> text2_;
    QComboBox *grup1_ = nullptr;
    QComboBox *grup2_ = nullptr;
    QSet<int> changed_;        // boxes whose text the user changed
    bool enterCheck_ = false;  // the code check runs for Enter or Down in the code box
};

} // namespace melvork
