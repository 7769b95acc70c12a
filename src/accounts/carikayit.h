#pragma once
// The account card `carikayit` ("Müşteri Kartı Kayıt ve Düzeltme"): enters a new account card
// or edits the list's current card. Only the account list opens it.
#include "accounts/cardcodewindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace melvork {

class Carikayit : public CardCodeWindow
{
    Q_OBJECT
public:
    // Reads AddingNew; for an edit, the list's current code.
    explicit Carikayit(ListWindow *list, QWidget *parent = nullptr);

    QLineEdit *text1(int i) const; // Text1(0) to Text1(27)
    QCheckBox *kindBox(const QString &code) const; // "1" sat, "2" al, "3" ban, "4" dig
    QComboBox *grup1() const { return grup1_; }
    QComboBox *grup2() const { return grup2_; }
    QComboBox *fiyat() const { return fiyat_; }
    QString kind() const; // the code of the ticked kind, empty when none

protected:
    void showCard(qint64 row) override;
    void startNewCard() override;
    CardSaveResult writeCard(Database &company, const std::optional<LoadedRow> &edited) override;

private:
    void tick(QCheckBox *box);

    QList<QLineEdit *> text1_;
    QList<QCheckBox *> kinds_; // sat, al, ban, dig
    QComboBox *grup1_ = nullptr;
    QComboBox *grup2_ = nullptr;
    QComboBox *fiyat_ = nullptr;
};

} // namespace melvork
