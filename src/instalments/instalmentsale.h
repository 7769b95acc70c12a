#pragma once
// The instalment sale on screen as a plain model: the texts of the window's boxes, the cells of
// its line grid and the values it keeps of the sale it loaded. The window `taksat` binds its
// widgets to it; the load, the totals, the line editor's rules, the plan of notes, the save and
// the cancel work on it without widgets.
#include "core/loadedrows.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::instalments {

inline constexpr int kSaleRows = 50;
inline constexpr int kMaxInstalments = 50;
inline constexpr int kSaleNumberLength = 9; // "S" or "P" before it fits `eno` of `carihar`

// The boxes `Text1(0)` .. `Text1(8)`.
namespace salebox {
inline constexpr int Number = 0;
inline constexpr int Date = 1;
inline constexpr int Customer = 2;
inline constexpr int Description = 3;
inline constexpr int Count = 4;
inline constexpr int FirstDue = 5;
inline constexpr int DownPayment = 6;
inline constexpr int Subtotal = 7;
inline constexpr int GrandTotal = 8;
inline constexpr int Boxes = 9;
} // namespace salebox

// The columns of the grid `flex`.
namespace salecol {
inline constexpr int Code = 0;
inline constexpr int Name = 1;
inline constexpr int Quantity = 2;
inline constexpr int Price = 3;
inline constexpr int Amount = 4;
inline constexpr int Columns = 5;
} // namespace salecol

using SaleLine = std::array<QString, salecol::Columns>;

struct InstalmentSale
{
    std::array<QString, salebox::Boxes> Text1;
    QString fadi;    // the customer's name
    QString iskonto; // the discount
    std::array<SaleLine, kSaleRows> flex;

    // What the last Enter on a number found.
    bool NewSale = true;
    QString OldSaleNumber;
    QString OldCustomer;
    double OldTotal = 0;
    double OldDownPayment = 0;
    double StoredTotal = 0;
    bool LoadFailed = false;
    // The number the last Enter looked up, trimmed; the save and the cancel act only on it.
    QString LookedUp;
    bool lookedUp = false;
    // The stored sale's header, notes and lines as the load read them; the save and the cancel
    // refuse when another workstation changed them since. Nothing for a new sale.
    LoadedRows loaded;

    bool lineFilled(int row) const { return !flex[size_t(row)][salecol::Code].isEmpty(); }
    bool rowEmpty(int row) const;
    // A row holding something but no stock code: no line the save could store.
    bool lineWithoutStock(int row) const { return !lineFilled(row) && !rowEmpty(row); }
};

// ---- a new sale -------------------------------------------------------------------------

// The proposed number: the numerically highest stored sale number + 1, "100001" on an empty
// file. Throws DbError.
QString yenino(Database &company);
// Empties boxes 1 to 8, the name and the discount, and puts today's date into the date box.
void baslikbosalt(InstalmentSale &sale);
void gridbosalt(InstalmentSale &sale);
// The sale emptied for the next one under the proposed number; what was loaded is forgotten.
void newSale(Database &company, InstalmentSale &sale);

// ---- loading (`satisgetir`) -------------------------------------------------------------

// The rows of the sale `number` (trimmed) that the windows show and its postings rewrite: the
// header (`taksat`), the notes (`takhar`, in `ref` order) and the lines (`taksathar`, in `ref`
// order), and the note set (`takbor`).
LoadedPart saleHeaderRows(const QString &number);
LoadedPart saleNoteRows(const QString &number);
LoadedPart saleLineRows(const QString &number);
LoadedPart noteSetRows(const QString &number);

// Loads the stored sale of `number` (trimmed) or prepares a new one: header, name, lines and
// the totals summed from those lines less the stored discount, as the save charges them (a
// `top` an earlier version stored past its lines is not shown), the stored sale's rows kept in
// `loaded` before they are read. Throws DbError;
// LoadFailed is then set and what was filled stays.
void satisgetir(Database &company, InstalmentSale &sale, const QString &number);

// The customer lookup: the card's name and title, nothing when there is no card.
struct CustomerCard
{
    QString code;  // `kod`, as the card stores it
    QString name;  // `adi`
    QString title; // `unv`
};
std::optional<CustomerCard> findCustomer(Database &company, const QString &code);

// A stock card as the line editor uses it.
struct SaleStock
{
    QString code; // `kod`, as the card stores it
    QString name;
    double price = 0; // sales price 1
};
// Sought by the code trimmed.
std::optional<SaleStock> findStock(Database &company, const QString &code);

// ---- lines and totals -------------------------------------------------------------------

// `toplamhesapla`: the subtotal from the totals of the lines with a stock code (the lines the
// save stores) and the grand total after the discount.
void toplamhesapla(InstalmentSale &sale);
// The quantity a cell's text stands for: its value rounded to the nearest whole number (a half
// to the even one); nothing for 0 and for a whole number outside -32768 .. 32767.
std::optional<int> wholeQuantity(const QString &text);
// The unit price a cell's text stands for; nothing for 0 or no number.
std::optional<double> unitPrice(const QString &text);
// A line's total: quantity x price rounded to 2 decimals, in display form.
QString lineTotalText(int quantity, double price);
// Delete in the grid: the row emptied and every row below it moved up one.
void deleteLine(InstalmentSale &sale, int row);
// Insert in the grid: the rows from `row` on moved down one, `row` left empty. Refused (false,
// nothing moved) while row 49 holds anything.
bool insertLine(InstalmentSale &sale, int row);
// The discount box left by Enter or Esc: the totals recomputed; false when the discount is
// below zero or not below the subtotal of the lines (discountPastLines), the box then kept as
// typed for mending.
bool applyDiscount(InstalmentSale &sale);
// A discount past the lines either way: below zero (more than the lines charged), or not below
// the subtotal the lines with a stock code add up to (typed so, or left so by a line deleted or
// changed after it; nothing or less charged).
bool discountPastLines(const InstalmentSale &sale);
// The refusal of such a discount, naming it (and the subtotal, when not below it).
QString discountPastLinesMessage(const InstalmentSale &sale);
// Whether a row of the grid holds a line the save stores.
bool anyLine(const InstalmentSale &sale);

// ---- the plan of notes ------------------------------------------------------------------

// The count box read as the whole number of instalments (a half to the even number).
int instalmentCount(const QString &text);
// The due dates of `count` notes from the first due date (day.month.year): one a month, the
// day kept but moved back to the month's last day where the month is shorter (31 made 30 in
// April, June, September and November; 29, 30, 31 made 29 in a leap February, 28 in another).
std::vector<QString> dueDates(const QString &firstDue, int count);
// The notes' amounts: the base in whole cents shared out, every note at least 0.01, the cents
// left over one each on the last notes (100.00 in 6: 16.66, 16.66, 16.67 x 4), adding up to the
// base. Nothing when the base is less than a cent a note (or the count is not above 0).
std::optional<std::vector<double>> noteAmounts(double base, int count);

} // namespace melvork::instalments
