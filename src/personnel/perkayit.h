#pragma once
// The personnel card `perkayit` ("Personel Kartı Kayıt ve Düzeltme"): enters a new personnel
// card or edits the list's current card. Only the personnel list opens it. Its 16 entry boxes
// take names, addresses and notes as typed (a typed "," stays a ","); the three totals only
// show, and the card never changes them.
#include "accounts/cardcodewindow.h"

class QLineEdit;

namespace melvork {

class Perkayit : public CardCodeWindow
{
    Q_OBJECT
public:
    // Reads AddingNew; for an edit, the list's current code.
    explicit Perkayit(ListWindow *list, QWidget *parent = nullptr);

    QLineEdit *text1(int i) const; // Text1(0) to Text1(18)

protected:
    void showCard(qint64 row) override;                                                // `personeloku`
    CardSaveResult writeCard(Database &company, const std::optional<LoadedRow> &edited) override; // `personelkaydet`

private:
    QList<QLineEdit *> text1_;
};

} // namespace melvork
