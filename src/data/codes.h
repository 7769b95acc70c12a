#pragma once
// The code tables of the stored files, as data: one table of structs per code with lookup
// functions. Codes are compared exactly (case and length count), as the program compares
// them; an unknown code finds nothing and has no side.
#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

namespace melvork {

// On which side of an account (or personnel) card a movement carries its amount:
// Debit = `brc`, Credit = `alc`.
enum class Side { None, Debit, Credit };

// Which way a stock or cash movement goes: stock In = `brc`, Out = `alc`; cash box
// In = `gir` (money in), Out = `cik` (money out).
enum class Flow { None, In, Out };

// ---- Switches ------------------------------------------------------------------------------
// One-letter switches of the parameter record and other yes/no fields.
inline constexpr QStringView kYes = u"E";
inline constexpr QStringView kNo = u"H";
inline constexpr QStringView kVatIncluded = u"D"; // `fatpar.Kdv`, header `FKdv`: "Dahil"
inline constexpr QStringView kVatExcluded = u"H"; // "Hariç"
inline constexpr QStringView kCompanyListed = u"V"; // `firma.kont`
inline constexpr QStringView kCompanyHidden = u"Y";

// ---- AccountKind, `cari.drm` -------------------------------
enum class AccountKind { Supplier = 1, Customer = 2, Bank = 3, Other = 4 };

struct AccountKindInfo
{
    AccountKind kind;
    QStringView code;  // "1" .. "4"
    QStringView label; // the caption of its check box on the account card
};

std::span<const AccountKindInfo> accountKinds();
const AccountKindInfo *accountKindByCode(const QString &code);
const AccountKindInfo &accountKindInfo(AccountKind kind);

// ---- AccountMovementType, `carihar.tip` ---------------------------------
struct AccountMovementTypeInfo
{
    QStringView code;
    Side side;
    int listPosition;         // 1-based place in the manual dialog's type list; 0 = not offered
    QStringView listEntry;    // the list entry ("FT-Fatura"); null when not offered
    QStringView storedSuffix; // shown after the code for a stored row ("-Fatura"); null for the
                              // one-letter instalment codes
    bool instalment;          // one of the one-letter codes "S", "P", "T", "F"
};

// The nineteen two-letter codes in the order the dialog and the save test them, then the four
// one-letter instalment codes.
std::span<const AccountMovementTypeInfo> accountMovementTypes();
const AccountMovementTypeInfo *accountMovementType(const QString &code);
Side accountMovementSide(const QString &code); // Side::None for an unknown code

// ---- StockMovementType, `stokhar.tip` ---------------------------------
struct StockMovementTypeInfo
{
    QStringView code;
    Flow flow;
    bool manual;        // offered by the manual movement dialog (and taken back by its delete)
    QStringView label;  // manual types: the label after the code ("-Giren"); null otherwise
};

std::span<const StockMovementTypeInfo> stockMovementTypes();
const StockMovementTypeInfo *stockMovementType(const QString &code);
Flow stockMovementFlow(const QString &code); // Flow::None for an unknown code

// ---- CashMovementType, `kasahar.tip` and `bankahar.tip` ---------------
struct CashMovementTypeInfo
{
    QStringView code;
    Flow flow;                // In: `gir` of the box card ("Gelir"); Out: `cik` ("Gider")
    QStringView entryKind;    // the kind of entry: "Cari", "Çek", "Fatura", "Diğer"
    QStringView monitorLabel; // label in the monitoring list ("TH-Cari")
    bool accountMovement;     // written together with an account movement (twin by `href`)
};

std::span<const CashMovementTypeInfo> cashMovementTypes();
const CashMovementTypeInfo *cashMovementType(const QString &code);
Flow cashMovementFlow(const QString &code);

// ---- PersonnelMovementType, `perhar.tip` -------------------------------
// Accruals ("M1".."M4") are Debit (`brc`), payments ("MO", "AO") Credit (`alc`). The carry-over
// also writes "BD" and "AD" into `perhar`; those are AccountMovementType codes, not listed here.
struct PersonnelMovementTypeInfo
{
    QStringView code;
    Side side;
    QStringView text; // the combo text ("M1-Maaş")
};

std::span<const PersonnelMovementTypeInfo> personnelMovementTypes();
const PersonnelMovementTypeInfo *personnelMovementType(const QString &code);
Side personnelMovementSide(const QString &code);

// ---- Cheques, `cekhar` ---------------------------------------------------------
enum class ChequeStatus { InPortfolio, Reserved, Endorsed, AtBank, Collected, Bounced };

struct ChequeStatusInfo
{
    ChequeStatus status;
    QStringView code; // `dur`: "P", "X", "C", "B", "T", "K"
    QStringView name; // "InPortfolio" ...
};

std::span<const ChequeStatusInfo> chequeStatuses();
const ChequeStatusInfo *chequeStatusByCode(const QString &code);
QString chequeStatusCode(ChequeStatus status);

enum class ChequeKind { Customer, Debt };

struct ChequeKindInfo
{
    ChequeKind kind;
    QStringView code; // `tip`: "M" customer cheque, "B" the company's own (debt) cheque
    QStringView name;
};

std::span<const ChequeKindInfo> chequeKinds();
const ChequeKindInfo *chequeKindByCode(const QString &code);
QString chequeKindCode(ChequeKind kind);

// `cekhar.drm`: "A" principal (asıl), "C" endorsed (ciro). The dialogs store the letter as
// typed, so "a" and "c" occur too: this lookup alone ignores case.
enum class ChequeDrawer { Principal, Endorsed };

struct ChequeDrawerInfo
{
    ChequeDrawer drawer;
    QStringView code;
    QStringView name;
};

std::span<const ChequeDrawerInfo> chequeDrawers();
const ChequeDrawerInfo *chequeDrawerByCode(const QString &code);

// The three bordro files. Received bordros give cheques `bno`, out-bordros `bno1`.
struct ChequeBordroInfo
{
    QStringView table;          // "cekbor", "cekcik", "cekban"
    QStringView firstNumber;    // proposed number on an empty file
    QStringView chequeOutMode;  // ChequeOutMode that selects it ("1", "2"); null for cekbor
    QStringView accountEnoPrefix; // `eno` prefix of its account movement ("M", "C"); null if none
    QStringView accountMovementType; // type of that movement ("CG", "CC"); null if none
    std::optional<ChequeStatus> statusGiven; // status its cheques take when it is saved
};

std::span<const ChequeBordroInfo> chequeBordros();
const ChequeBordroInfo *chequeBordro(const QString &table);
const ChequeBordroInfo *chequeBordroForOutMode(const QString &chequeOutMode);

// ---- NoteState, `takhar.drm` --------------------------------------------------
enum class NoteState { Open, Paid };

struct NoteStateInfo
{
    NoteState state;
    QStringView code; // "1" open (also partly paid), "2" paid in full
    QStringView name;
};

std::span<const NoteStateInfo> noteStates();
const NoteStateInfo *noteStateByCode(const QString &code);
QString noteStateCode(NoteState state);

// ---- DocumentKind = FormMode of the document window -----
enum class DocumentKind {
    SalesInvoice = 50,
    SalesWaybill = 51,
    PurchaseReturn = 52,
    PurchaseInvoice = 60,
    PurchaseWaybill = 61,
    SalesReturn = 62,
    Order = 70,
};

enum class HeaderLayout { Invoice, Waybill, Order };
enum class LineLayout { Invoice, Waybill };

struct DocumentKindInfo
{
    DocumentKind kind;
    int formMode;
    QStringView name;        // "SalesInvoice" ...
    QStringView caption;     // window caption
    QStringView headerTable; // company table of the headers
    QStringView lineTable;   // company table of the lines
    HeaderLayout headerLayout;
    LineLayout lineLayout;
    // Numbering: the CompanyParameters field whose number + 1 a new document is proposed and
    // into which a saved new document's number goes; null: the number is typed.
    QStringView numberParameter;
    // Account posting: `eno` prefix, movement type and the card side of the grand
    // total; null / Side::None for the kinds that post no account movement.
    QStringView accountEnoPrefix;
    QStringView accountMovementType;
    Side grandTotalSide;
    // Stock posting: `eno` prefix, movement type and direction; null / Flow::None
    // for orders.
    QStringView stockEnoPrefix;
    QStringView stockMovementType;
    Flow stockFlow;
};

std::span<const DocumentKindInfo> documentKinds(); // 50, 51, 52, 60, 61, 62, 70
const DocumentKindInfo *documentKind(int formMode);
const DocumentKindInfo &documentKindInfo(DocumentKind kind);
const DocumentKindInfo *documentKindByHeaderTable(const QString &table); // case-insensitive
// The kinds whose documents a document of this kind can take over (50: 51 and 70; 51: 70;
// 60: 61; none for the others), in that order.
std::vector<DocumentKind> takeOverSources(DocumentKind kind);

// ---- Print layouts, `fatdiz.FatSec` --------------------------------------------
struct PrintLayoutInfo
{
    QStringView code;  // "FL", "FD", "IL", "ID", "HS"
    int designerMode;  // LayoutKind: FormMode of the designer, 1 .. 5
    QStringView title; // designer title
    bool textPage;     // a text-page layout ("FD", "ID"); else a page-printer layout
    std::optional<DocumentKind> document; // the kind printed with it; none for "HS"
};

std::span<const PrintLayoutInfo> printLayouts();
const PrintLayoutInfo *printLayoutByCode(const QString &code);
const PrintLayoutInfo *printLayoutByMode(int designerMode);
// The layout the document window selects: `yazne` "E" (text printer) picks the text-page
// layout, "H" the page-printer one; only sales invoices and sales waybills have one.
const PrintLayoutInfo *printLayoutFor(DocumentKind kind, bool textPrinter);

// ---- Recipe items, `reckal.Drm` -----------------------------------------------
struct RecipeItemKindInfo
{
    QStringView code;              // "A" produced, "E" consumed
    QStringView stockMovementType; // "U1", "U2" of a production run
    Flow flow;
};

std::span<const RecipeItemKindInfo> recipeItemKinds();
const RecipeItemKindInfo *recipeItemKind(const QString &code);

// ---- Group code tables ---------------------------------------------------
struct GroupTableInfo
{
    int formMode;           // FormMode of the group table window, 1 .. 4
    QStringView table;      // "cgrp1", "cgrp2", "sgrp1", "sgrp2"
    QStringView cardTable;  // the card file that refers to it ("cari", "stok")
    QStringView cardField;  // the referring field ("gr1", "gr2")
};

std::span<const GroupTableInfo> groupTables();
const GroupTableInfo *groupTableByMode(int formMode);

// ---- Cash books ----------------------------------------------------------------
struct CashBookInfo
{
    QStringView cardTable;        // "kasa", "banka"
    QStringView movementTable;    // "kasahar", "bankahar"
    QStringView codeField;        // box code field of the movements: "kkod", "bkod"
    QStringView accountEnoPrefix; // "K", "B": before the receipt number in the account movement
};

std::span<const CashBookInfo> cashBooks();
const CashBookInfo *cashBook(const QString &cardOrMovementTable); // case-insensitive

// ---- Document numbers `eno` of movements ---------
inline constexpr QStringView kManualEnoPrefix = u"E";     // manual rows; "E" alone: carry-over
inline constexpr QStringView kProductionEnoPrefix = u"U"; // "U" & production number
inline constexpr QStringView kChequeCollectedEno = u"Tahsil Çek";
inline constexpr QStringView kChequeBouncedEno = u"Karş.Çek";

// ---- Numbering rules -------------------------------------------------------------------------

// The number a text stands for, read as the program reads it: leading blanks skipped, an
// optional sign, then the leading digits; 0 when there are none ("100500" -> 100500,
// "12-" -> 12, "" -> 0).
qint64 numberValue(const QString &text);

// A new row's `ref`: the `ref` of the last row in `ref` order plus 1; pass 0 for an empty
// file, which gives 1 (carihar, perhar, stokhar, kasahar, bankahar, cekhar own cheques).
qint64 nextRef(qint64 highestRef);

// `ref` of the lines written in one save: the highest `ref` left in the file plus the line's
// grid row counted from 0, plus 1 (document lines, cheques of a received bordro, instalment
// sale lines).
qint64 lineRef(qint64 highestRef, int gridRow);

// `ref` of note i (from 1) of a plan: the highest `ref` plus i plus 1, so the first note gets
// the highest plus two.
qint64 noteRef(qint64 highestRef, int position);

// Number proposed for a new sales invoice, sales waybill or order: the stored number
// (`FatNo`, `IrsNo`, `SipNo`) read as a number, plus one, as decimal text.
QString nextDocumentNumber(const QString &storedNumber);

// Number proposed for a new bordro: the highest number in index `bno` order read as a number,
// plus one; the bordro file's first number ("50001", "60001", "80001") when it is empty.
QString nextBordroNumber(const ChequeBordroInfo &bordro, const std::optional<QString> &highest);

// Number proposed for a new instalment sale: the last `eno` in index order read as a number,
// plus one; "100001" when the file is empty.
QString nextSaleNumber(const std::optional<QString> &lastInIndexOrder);

// Note number of note i (from 1) of a plan: the highest `senn` (999 on an empty file, so the
// first note of a company is 1000) plus i.
QString noteNumber(const std::optional<QString> &highest, int position);

// Production number `UNo`: the number of runs already in the file plus 1, as nine digits with
// leading zeros.
QString productionNumber(qint64 existingRuns);

} // namespace melvork
