#pragma once
// The trade document on screen: what the document window `satis` shows, as the texts of its
// boxes and grid cells, together with the window's members. The window binds its widgets to
// it; the totals, the posting (save, load, delete, take-over) and the printing read and write
// it, so each of them runs without widgets.
//
// Member names are those the rest of the program uses for the window's state (RowCount,
// GridRow, NewDocument ...). Arrays that the window numbers from 1 (VatRates(1..5),
// TakenWaybills(1..10)) are held 0-based here: VatRates[k - 1] is rate k.
#include "core/loadedrows.h"
#include "data/codes.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace melvork {

// Columns of the line grid `flex`.
namespace doccol {
enum : int {
    Code = 0,     // stock code
    Name = 1,     // stock name
    Quantity = 2, // digits and "." grouped by thousands
    Price = 3,    // unit price, amount format
    Amount = 4,   // quantity x price (net of VAT), amount format
    Disc1 = 5,    // line discount rates in %
    Disc2 = 6,
    Disc3 = 7,
    Net = 8,      // amount after the line discounts, amount format
    Project = 9,  // project code of the line
    Count = 10,   // the grid's columns
    // Not shown: the VAT rate the line was billed at (digits) and the stock code it was billed
    // for (trimmed, in capitals), as its last save stored them. While the line holds that
    // stock the totals take that rate; a line not saved yet, saved before lines kept their
    // rate, or given another stock takes its stock card's rate (totals.h, billedRate).
    BilledCode = 10,
    BilledRate = 11,
    Cells = 12,
};
} // namespace doccol

// The boxes of `Text1`.
namespace docbox {
enum : int {
    Number = 0,
    Date = 1,
    Customer = 2,
    Term = 3,
    LinesTotal = 4,         // "Toplam "
    LineDiscounts = 5,      // "Satır İskonto Toplam  "
    NetLinesTotal = 6,      // "Ara Toplam "
    FooterDiscounts = 7,    // "Alt İskonto Toplam "
    SubTotal = 8,           // "Ara Toplam "
    DeclaredVat = 9,        // "Beyan Edilen KDV Toplam "
    GrandTotal = 10,        // "GENEL TOPLAM "
    CardDebit = 11,         // "TOPLAM BORÇ"
    CardCredit = 12,        // "TOPLAM ALACAK"
    CardBalance = 13,       // "BAKİYE"
    CardDiscount1 = 14,     // the card's three discount rates
    CardDiscount2 = 15,
    CardDiscount3 = 16,
    CardTerm = 17,
    CardRisk = 18,
    Count = 19,
};
} // namespace docbox

// The lines of one waybill or order a grid row holds as a take-over put them there.
struct TakenPart
{
    DocumentKind kind = DocumentKind::SalesWaybill;
    QString number;
    int lines = 0;
    bool operator==(const TakenPart &) const = default;
};

// What a row holds of the sources taken over (takeover.h): the source lines put into it, one
// part per source, and the stock code (trimmed, in capitals) and quantity in thousandths the row
// holds with them: its own quantity before a line merged into it and the taken lines'. The parts
// count while the row holds that stock and that quantity.
struct RowSources
{
    std::vector<TakenPart> parts;
    QString code;
    qint64 quantity = 0;
    bool operator==(const RowSources &) const = default;
};

// A grid row: the texts of its cells, and what it holds of the sources taken over, which moves
// with the row.
struct DocumentRow : std::array<QString, doccol::Cells>
{
    RowSources taken{};
    bool operator==(const DocumentRow &) const = default;
};

// A VAT row of the document besides the five rates: a rate its lines were billed at that the
// company's rates no longer list, with its base and its VAT.
struct VatRow
{
    int rate = 0;
    double base = 0;
    double amount = 0;
};

// A waybill or order taken over by F8 or F9, its header row and lines as the take-over read
// them: the save that closes it refuses when another workstation changed, deleted or closed it
// since. `lines` is the number of its lines the take-over copied into the grid. A source the
// loaded document closed when it was saved (`stored`) was read by no take-over: its lines are
// those the stored lines name.
struct TakenSource
{
    DocumentKind kind = DocumentKind::SalesWaybill;
    QString number;
    LoadedRows rows;
    int lines = 0;
    bool stored = false;
};

struct Document
{
    DocumentKind kind = DocumentKind::SalesInvoice;

    // ---- boxes (texts as shown) ----
    std::array<QString, docbox::Count> Text1;
    QString fadi;                  // the customer's name
    QString FtTipi = QStringLiteral("Açık");   // "Açık" / "Kapalı"
    QString KdvSor = QStringLiteral("Hariç");  // "Hariç" / "Dahil"
    QString PrjText;               // project code of the document
    bool TevCheck = false;         // "Tevkifat Uygula"
    QString TevTipi = QStringLiteral("Yok");   // "Yok" / "Tek"
    // The withholding ratio, numerator and denominator: "0" and "0" until withholding applies.
    std::array<QString, 2> TevText{QStringLiteral("0"), QStringLiteral("0")};
    std::array<QString, 2> TevTut;  // "Toplam KDV ", "Tevkif Edilen KDV "
    QString Irsaliye;              // numbers taken over, "-" separated (order: note line 1)
    QString IrsaliyeTarih;         // their dates (order: note line 2)
    QString SprBox;                // orders taken over into a sales invoice
    QString Text7;                 // description
    std::array<QString, 9> Text4;  // the miscellaneous customer's frame `fatbil`
    std::array<QString, 6> alt;    // footer discounts: rates 0..2, amounts 3..5
    std::array<QString, 10> KdvBox; // the five VAT rates 0..4 and their VAT amounts 5..9

    // ---- the grid: RowCount rows; the lines stand from row 0 to the first empty code ----
    std::vector<DocumentRow> flex;

    // ---- members ----
    int RowCount = 0;
    int PrintCopies = 0;
    std::array<int, 5> VatRates{};
    std::array<double, 5> VatBase{};
    std::array<double, 5> VatAmount{};
    // The rates the lines were billed at that VatRates no longer lists (a rate taken out of the
    // parameters since the save), each a row of its own after the five, in the order of their
    // rates; 0 carries no VAT and has none. The save refuses the document while it has any.
    std::vector<VatRow> UnlistedVat;
    bool LineDiscountsEnabled = false;
    bool FooterDiscountsEnabled = false;
    bool VatModeSelectable = false;
    bool StockCheckEnabled = false;
    bool RiskCheckEnabled = false;
    bool MultiWithholding = false;
    bool TextPrinting = false;
    bool MergeSameStock = false;
    QString WithholdingNumerator, WithholdingDenominator;
    QString LastInvoiceNo, LastWaybillNo, LastOrderNo;
    int GridRow = 0, GridCol = 0;
    bool NewDocument = true;
    bool DocumentLocked = false;
    bool MiscFrameOpen = false;
    bool SourcesTakenOver = false;
    bool LinesTakenOver = false;
    bool WaybillsTakenOver = false;
    std::array<QString, 10> TakenWaybills;
    std::array<QString, 10> TakenOrders;
    // What the take-overs read of the sources named in TakenWaybills and TakenOrders, and the
    // sources a loaded document closed (stored); emptied with them and once the save closed the
    // sources.
    std::vector<TakenSource> TakenSources;
    // The sources a loaded document closed none of whose lines it holds any longer: its save
    // opens them again, with their stock movements.
    std::vector<TakenSource> ReleasedSources;
    QString CustomerPriceType;
    QString StockName;
    double ProposedPrice = 0, LastPurchasePrice = 0, LastSalePrice = 0, StockOnHand = 0;
    int LineVatRate = 0;
    double EditQuantity = 0, EditPrice = 0;
    double LinesTotal = 0, NetLinesTotal = 0, FooterDiscountTotal = 0, SubTotal = 0;
    double VatTotal = 0, WithheldVat = 0, DeclaredVat = 0, GrandTotal = 0;
    double ClosedTotal = 0, LoadedGrandTotal = 0, LoadedClosedTotal = 0;
    QString LoadedNumber, LoadedCustomer, PostedCustomer;
    // The header row and lines of the loaded document as evrakgetir read them, before it read
    // what the window shows: a re-save, a delete and F8's take-back refuse when another
    // workstation changed or deleted them since. Nothing loaded for a new document.
    LoadedRows Loaded;
    // The totals the stored document holds, as the load read them from its header or the save
    // wrote them ("Toplam", "Satır İskonto", "Alt İskonto", "Toplam KDV", "Tevkif Edilen KDV",
    // "KDV", "Genel Toplam"), in cents: what its paper may print. Nothing for a new document.
    std::optional<std::array<qint64, 7>> StoredTotals;
    // The loaded document has lines an earlier build stored without their VAT rate whose rates
    // its stored totals do not tell (billedrates.h): they show their cards' rates of today.
    bool BilledRatesUnread = false;
    bool SavedOk = false;
    // The last save refused the number on screen: another workstation saved a document under it
    // since it was proposed. The window opens the number box to mend it, the lines kept.
    bool NumberRefused = false;
    // The last save refused the customer code: no account card has it (deleted since its
    // look-up). The window reaches the customer box to mend it, the lines kept.
    bool CustomerRefused = false;
    // The last save refused a line, naming its row (from 0): the window puts the cursor on the
    // cell at fault, RefusedColumn (the code, the quantity or the price; -1 the row alone, on
    // its first cell), the lines kept. -1 when the refusal named no line.
    int RefusedRow = -1;
    int RefusedColumn = -1;
    bool LayoutInvalid = false;
    double DiscountScratch = 0;    // the net of the line last discounted
    // The two ± buttons beside each VAT amount KdvBox(5..9): shown while the amount is not
    // "0.00", hidden for a new document.
    std::array<bool, 5> VatNudgeShown{};

    // The grid with RowCount empty rows.
    void clearGrid() { flex.assign(static_cast<size_t>(RowCount), DocumentRow{}); }
    // The last row the document holds: RowCount's, or a loaded document's last line where it
    // has more lines than RowCount rows.
    int lastRow() const { return static_cast<int>(flex.size()) - 1; }
    // The number of lines: rows from 0 up to the first whose code cell is empty.
    int lineCount() const
    {
        int n = 0;
        while (n < static_cast<int>(flex.size()) && !flex[static_cast<size_t>(n)][doccol::Code].isEmpty())
            ++n;
        return n;
    }
    const DocumentKindInfo &kindInfo() const { return documentKindInfo(kind); }
};

} // namespace melvork
