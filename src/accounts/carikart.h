#pragma once
// The account list `carikart` ("Müşteri Bilgileri Giriş ve Düzeltme"): every account card of
// the open company. From the menu it maintains the cards (the card window `carikayit` for a
// new card or the current row, deleting a card that carries no totals and no movements); as
// the account picker of the whole program it hands the chosen code to the box that asked.
#include "ui/listwindow.h"

#include <span>

class QLineEdit;

namespace melvork {

// The caller numbers of the account picker: the asking window and the box each stands for.
// A window registers its boxes under these numbers when it is built (registerAccountTarget).
namespace accountcaller {
inline constexpr int Satis = 1;          // `satis` Text1(2)
inline constexpr int Taksat = 2;         // `taksat` Text1(2)
inline constexpr int Cekgir = 3;         // `cekgir` Text1(3)
inline constexpr int ListtsatLast = 4;   // `listtsat` Text1(2)
inline constexpr int CarharFirst = 5;    // `carhar` Text1(0)
inline constexpr int CarharLast = 6;     // `carhar` Text1(1)
inline constexpr int Senett = 7;         // `senett` Text1(1)
inline constexpr int ListfatFirst = 9;   // `listfat` Text2(0)
inline constexpr int ListfatLast = 10;   // `listfat` Text2(2)
inline constexpr int ListnakFirst = 11;  // `listnak` Text2(0)
inline constexpr int ListnakLast = 12;   // `listnak` Text2(2)
inline constexpr int ListcekFirst = 13;  // `listcek` Text2(0)
inline constexpr int ListcekLast = 14;   // `listcek` Text2(2)
inline constexpr int StokharFirst = 15;  // `stokhar` Text3(4)
inline constexpr int StokharLast = 16;   // `stokhar` Text3(5)
inline constexpr int Hargir = 18;        // `hargir` Text1(0), enabled before it gets the focus
inline constexpr int Kasagir = 19;       // `kasagir` cari1(0)
inline constexpr int Cekcik = 20;        // `cekcik` Text1(3)
inline constexpr int ListtakFirst = 21;  // `listtak` Text1(0)
inline constexpr int ListtakLast = 22;   // `listtak` Text1(2)
inline constexpr int ListtsatFirst = 23;  // `listtsat` Text1(0)
inline constexpr int CariDetayFirst = 25; // `CariDetay` Text1(0)
inline constexpr int CariDetayLast = 26;  // `CariDetay` Text1(1)
} // namespace accountcaller

struct PickerCallerInfo
{
    int caller;
    const char *window; // the asking window
    const char *box;    // the box that receives the code and the focus
    bool enableBox;     // the box is enabled before it gets the focus
};

// The 23 callers of the account list, in number order.
std::span<const PickerCallerInfo> accountPickerCallers();

// Registers the box a caller number stands for (the registration lives as long as the box).
// False, registering nothing, for a number that is not an account-list caller.
bool registerAccountTarget(int caller, QLineEdit *box);

// F9 in an account box: PickerMode on, PickerCaller = caller, PickerCode = the typed text,
// trimmed; shows the list, with `opener` (when given) disabled until it closes. PickerMode
// stays on for the asking window to clear when it closes.
class Carikart;
Carikart *openAccountPicker(QWidget *opener, int caller, const QString &typed);

class Carikart : public ListWindow
{
    Q_OBJECT
public:
    explicit Carikart(QWidget *parent = nullptr);

protected:
    QWidget *showCard() override;
    QString deleteQuestion() const override;
    bool deleteCurrent() override;
};

const ListConfig &carikartConfig();

// The layout of a list of cards with their totals (accounts, personnel): the code, the name
// under `nameHeader`, the phone, then the debit and credit totals under their headers and the
// balance "Bakiye", grouped with two or three decimals (".00" for zero).
ListConfig cardTotalsList(const QString &name, const QString &caption, const QString &table,
                          const QString &nameHeader, const QString &debitHeader, const QString &creditHeader);

} // namespace melvork
