#pragma once
// The cash box and bank account card `kasatan` ("Kasa Tanımlama ve Kilitleme" / "Banka
// İşlemleri"): a new box, or the name and the lock date of the list's current box. The totals
// of money in and out only show. An edited box's lock date is locked: three presses of F6
// without Enter, Down, Up or F3 between them unlock it, as a line under the lock date says;
// when the login asks for a password, the card first asks for it in its password box and
// checks it through the hook the shell installs (setPasswordCheck, cash/cashwiring.h).
#include "accounts/cardcodewindow.h"

class QLabel;
class QLineEdit;

namespace melvork::cash {

// The unlock key of the lock date (F6) and how many presses it takes.
inline constexpr int kUnlockPresses = 3;
// What an edited card shows under its locked lock date.
inline const QString kLockHint = QStringLiteral("Kilidi Açmak İçin F6 Tuşuna 3 Kez Basınız");

class Kasatan : public CardCodeWindow
{
    Q_OBJECT
public:
    // Reads FormMode and AddingNew; for an edit, the list's current code.
    explicit Kasatan(ListWindow *list, QWidget *parent = nullptr);

    QLineEdit *text1(int i) const; // Text1(0) to Text1(4)
    QLineEdit *passwordBox() const { return sifre_; }
    QLabel *lockHint() const { return lockHint_; }
    bool lockDateOpen() const;
    int unlockPresses() const { return presses_; }

protected:
    void showCard(qint64 row) override;
    void proposeCode() override {} // no code proposal on this card
    CardSaveResult writeCard(Database &company, const std::optional<LoadedRow> &edited) override; // `kasakaydet`
    bool cardKey(int index, int key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void unlock();
    QLineEdit *sifre_ = nullptr;
    QWidget *sifreLabel_ = nullptr;
    QLabel *lockHint_ = nullptr;
    QList<QLineEdit *> text1_;
    int presses_ = 0;
};

} // namespace melvork::cash
