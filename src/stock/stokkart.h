#pragma once
// The stock list `stokkart` ("Stok Kartları Kayıt ve Düzeltme"): every stock card of the open
// company. From the menu it maintains the cards (the card window `stokkayit` for a new card or
// the current row, deleting a card that carries no quantities and no movements) and prints
// barcode labels of the current card (F5); as the stock picker of the whole program it hands
// the chosen code to the box that asked.
#include "accounts/carikart.h"
#include "stock/labels.h"
#include "ui/listwindow.h"

#include <span>

class QLineEdit;

namespace melvork {

// The caller numbers of the stock picker: the asking window and the box each stands for. A
// window registers its boxes under these numbers when it is built (registerStockTarget).
namespace stockcaller {
inline constexpr int Satis = 1;          // `satis` Text2, the line grid's editor on the stock column
inline constexpr int Shargir = 3;        // `shargir` Text1(0), enabled before it gets the focus
inline constexpr int StokharFirst = 4;   // `stokhar` Text1(0)
inline constexpr int StokharLast = 5;    // `stokhar` Text1(1)
inline constexpr int StokharCustomerFirst = 6; // `stokhar` Text3(0)
inline constexpr int StokharCustomerLast = 7;  // `stokhar` Text3(1)
inline constexpr int Taksat = 8;         // `taksat` Text2
inline constexpr int RecipeProduced = 9; // `recetekal` Text2(0)
inline constexpr int RecipeConsumed = 10; // `recetekal` Text3(0)
} // namespace stockcaller

// The 9 callers of the stock list, in number order.
std::span<const PickerCallerInfo> stockPickerCallers();

// Registers the box a caller number stands for (the registration lives as long as the box).
// False, registering nothing, for a number that is not a stock-list caller.
bool registerStockTarget(int caller, QLineEdit *box);

// F9 in a stock box: PickerMode on, PickerCaller = caller, PickerCode = the typed text,
// trimmed; shows the list, with `opener` (when given) disabled until it closes. PickerMode
// stays on for the asking window to clear when it closes.
class Stokkart;
Stokkart *openStockPicker(QWidget *opener, int caller, const QString &typed);

class Stokkart : public ListWindow
{
    Q_OBJECT
public:
    explicit Stokkart(QWidget *parent = nullptr);

    // The label settings the last F5 read; they stay in force for items a later F5 cannot read.
    const LabelLayout &labelLayout() const { return labels_; }

protected:
    QWidget *showCard() override;
    QString deleteQuestion() const override;
    bool deleteCurrent() override;
    void print() override;
    void keepPicked(const QString &code) override;
    QString searchKey(const QString &typed) const override;

private:
    LabelLayout labels_;
};

const ListConfig &stokkartConfig();

} // namespace melvork
