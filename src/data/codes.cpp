/*
 * Keeps the codes stored in the database in constant tables, looks rows up in them, and works out
 * the next document, line and note numbers. Lookups by code, mode or table name scan a table from
 * its start and give a pointer into it, null when no row matches; the side and flow functions turn
 * that null into None. Lookups by enumerator dereference the row at once, so they rely on each
 * enumerator having one. The numbering functions are plain arithmetic on values the caller has
 * read from the database, with stored texts going through numberValue first.
 */
#include "data/codes.h"

#include "data/tables.h"

namespace melvork {

namespace {

// Exact comparison of a stored code with a table's code (case and length count).
template <typename T, size_t N>
const T *findByCode(const T (&rows)[N], const QString &code)
{
    // The pointer returned leads into a constant table that lives for the whole run, so callers
    // may keep it and never free it.
    for (const T &row : rows)
        if (row.code == code)
            return &row;
    return nullptr;
}

// The general form of findByCode, for keys other than the code column. The predicate receives the
// row first and the key second, and the first matching row wins, so table order would decide
// between two rows with the same key.
template <typename T, size_t N, typename Key, typename Pred>
const T *findBy(const T (&rows)[N], const Key &key, Pred matches)
{
    for (const T &row : rows)
        if (matches(row, key))
            return &row;
    return nullptr;
}

bool sameName(QStringView a, const QString &b)
{
    // Table names are compared without regard to case. The check for an empty name keeps a row
    // that names no table from matching an empty key.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---- AccountKind ----
constexpr AccountKindInfo kAccountKinds[] = {
    {AccountKind::Supplier, u"1", u"Satıcı"},
    {AccountKind::Customer, u"2", u"Alıcı"},
    {AccountKind::Bank, u"3", u"Banka"},
    {AccountKind::Other, u"4", u"Diğer"},
};

// ---- AccountMovementType ----
constexpr AccountMovementTypeInfo kAccountMovementTypes[] = {
    {u"FT", Side::Debit, 1, u"FT-Fatura", u"-Fatura", false},
    {u"SF", Side::Debit, 2, u"SF-Satış Fatura", u"-Satış Fatura", false},
    {u"AF", Side::Credit, 3, u"AF-Alış Fatura", u"-Alış Fatura", false},
    {u"SI", Side::Credit, 4, u"SI-Satış İade Fatura", u"-Satış İade Fatura", false},
    {u"AI", Side::Debit, 5, u"AI-Alış İade Fatura", u"-Alış İade Fatura", false},
    {u"TH", Side::Credit, 6, u"TH-Tahsilat", u"-Tahsilat", false},
    {u"TD", Side::Debit, 7, u"TD-Tediye", u"-Tediye", false},
    {u"CG", Side::Credit, 8, u"CG-Çek Giriş", u"-Çek Giriş", false},
    {u"CC", Side::Debit, 9, u"CC-Çek Çıkış", u"-Çek Çıkış", false},
    {u"CT", Side::Debit, 0, {}, u"-Çek Tahsil", false},
    {u"KC", Side::Debit, 10, u"KC-Karşılıksız Çek", u"-Karş.Çek", false},
    {u"SG", Side::Credit, 11, u"SG-Senet Giriş", u"-Senet Giriş", false},
    {u"SC", Side::Debit, 12, u"SC-Senet Çıkış", u"-Senet Çıkış", false},
    {u"ST", Side::Debit, 0, {}, u"-Senet Tahsil", false},
    {u"OS", Side::Debit, 13, u"OS-Ödenmeyen Senet", u"-Prot.Senet", false},
    {u"DB", Side::Debit, 14, u"DB-Diğer Borç", u"-Diğer Brç", false},
    {u"DA", Side::Credit, 15, u"DA-Diğer Alacak", u"-Diğer Alc", false},
    {u"BD", Side::Debit, 16, u"BD-Borç Devir", u"-Borç Devir", false},
    {u"AD", Side::Credit, 17, u"AD-Alacak Devir", u"-Alacak Devir", false},
    // Instalment postings: sale total, down payment, note collection, interest.
    {u"S", Side::Debit, 0, {}, {}, true},
    {u"P", Side::Credit, 0, {}, {}, true},
    {u"T", Side::Credit, 0, {}, {}, true},
    {u"F", Side::Debit, 0, {}, {}, true},
};

// ---- StockMovementType ----
constexpr StockMovementTypeInfo kStockMovementTypes[] = {
    {u"GS", Flow::In, true, u"-Giren"},
    {u"CS", Flow::Out, true, u"-Çıkan"},
    {u"DG", Flow::In, true, u"-Diğer Giren"},
    {u"DC", Flow::Out, true, u"-Diğer Çıkan"},
    {u"GD", Flow::In, true, u"-Giren Devir"},
    {u"CD", Flow::Out, true, u"-Çıkan Devir"},
    {u"SF", Flow::Out, false, {}}, // sales invoice (50)
    {u"IS", Flow::Out, false, {}}, // sales waybill (51)
    {u"AI", Flow::Out, false, {}}, // purchase return (52)
    {u"AF", Flow::In, false, {}},  // purchase invoice (60)
    {u"IA", Flow::In, false, {}},  // purchase waybill (61)
    {u"SI", Flow::In, false, {}},  // sales return (62)
    {u"S", Flow::Out, false, {}},  // instalment or cash sale
    {u"U1", Flow::In, false, {}},  // production run, produced item
    {u"U2", Flow::Out, false, {}}, // production run, consumed item
};

// ---- CashMovementType ----
constexpr CashMovementTypeInfo kCashMovementTypes[] = {
    {u"TH", Flow::In, u"Cari", u"TH-Cari", true},
    {u"TD", Flow::Out, u"Cari", u"TD-Cari", true},
    {u"CT", Flow::In, u"Çek", u"CT-Çek", false},
    {u"FT", Flow::In, u"Fatura", u"FT-Fatura", false},
    {u"FO", Flow::Out, u"Fatura", u"FO-Fatura", false},
    {u"DT", Flow::In, u"Diğer", u"DT-Diğer", false},
    {u"DO", Flow::Out, u"Diğer", u"DO-Diğer", false},
};

// ---- PersonnelMovementType, in the order of the type combo ----
constexpr PersonnelMovementTypeInfo kPersonnelMovementTypes[] = {
    {u"M1", Side::Debit, u"M1-Maaş"},
    {u"M2", Side::Debit, u"M2-Mesai"},
    {u"M3", Side::Debit, u"M3-Yol"},
    {u"M4", Side::Debit, u"M4-Masraf"},
    {u"MO", Side::Credit, u"MO-Maaş Ödeme"},
    {u"AO", Side::Credit, u"AO-Avans Ödeme"},
};

// ---- Cheques ----
constexpr ChequeStatusInfo kChequeStatuses[] = {
    {ChequeStatus::InPortfolio, u"P", u"InPortfolio"},
    {ChequeStatus::Reserved, u"X", u"Reserved"},
    {ChequeStatus::Endorsed, u"C", u"Endorsed"},
    {ChequeStatus::AtBank, u"B", u"AtBank"},
    {ChequeStatus::Collected, u"T", u"Collected"},
    {ChequeStatus::Bounced, u"K", u"Bounced"},
};

// A code is unique only within its own table: B is a debt cheque here but a cheque at the bank in
// kChequeStatuses, so a code must be looked up in the table of the field it came from.
constexpr ChequeKindInfo kChequeKinds[] = {
    {ChequeKind::Customer, u"M", u"CustomerCheque"},
    {ChequeKind::Debt, u"B", u"DebtCheque"},
};

constexpr ChequeDrawerInfo kChequeDrawers[] = {
    {ChequeDrawer::Principal, u"A", u"Principal"},
    {ChequeDrawer::Endorsed, u"C", u"Endorsed"},
};

// Bordro numbers and postings:; account movements of bordros:.
constexpr ChequeBordroInfo kChequeBordros[] = {
    {tables::cekbor, u"50001", {}, u"M", u"CG", ChequeStatus::InPortfolio},
    {tables::cekcik, u"60001", u"1", u"C", u"CC", ChequeStatus::Endorsed},
    {tables::cekban, u"80001", u"2", {}, {}, ChequeStatus::AtBank},
};

// ---- NoteState ----
constexpr NoteStateInfo kNoteStates[] = {
    {NoteState::Open, u"1", u"Open"},
    {NoteState::Paid, u"2", u"Paid"},
};

// ---- DocumentKind ----
constexpr DocumentKindInfo kDocumentKinds[] = {
    {DocumentKind::SalesInvoice, 50, u"SalesInvoice", u"SATIŞ Faturası Girişi", tables::satis,
     tables::sathar, HeaderLayout::Invoice, LineLayout::Invoice, u"FatNo", u"S", u"SF", Side::Debit,
     u"S", u"SF", Flow::Out},
    {DocumentKind::SalesWaybill, 51, u"SalesWaybill", u"SATIŞ İrsaliyesi Girişi", tables::satirs,
     tables::satirshar, HeaderLayout::Waybill, LineLayout::Waybill, u"IrsNo", {}, {}, Side::None,
     u"IS", u"IS", Flow::Out},
    {DocumentKind::PurchaseReturn, 52, u"PurchaseReturn", u"Alış İADE Fatura", tables::alipt,
     tables::alipthar, HeaderLayout::Invoice, LineLayout::Invoice, {}, u"AI", u"AI", Side::Debit,
     u"AI", u"AI", Flow::Out},
    {DocumentKind::PurchaseInvoice, 60, u"PurchaseInvoice", u"ALIŞ Faturası Girişi", tables::alis,
     tables::alhar, HeaderLayout::Invoice, LineLayout::Invoice, {}, u"A", u"AF", Side::Credit, u"A",
     u"AF", Flow::In},
    {DocumentKind::PurchaseWaybill, 61, u"PurchaseWaybill", u"ALIŞ İrsaliyesi Girişi", tables::alirs,
     tables::alirshar, HeaderLayout::Waybill, LineLayout::Waybill, {}, {}, {}, Side::None, u"IA",
     u"IA", Flow::In},
    {DocumentKind::SalesReturn, 62, u"SalesReturn", u"SATIŞ İADE Fatura", tables::satipt,
     tables::satipthar, HeaderLayout::Invoice, LineLayout::Invoice, {}, u"SI", u"SI", Side::Credit,
     u"SI", u"SI", Flow::In},
    {DocumentKind::Order, 70, u"Order", u"SİPARİŞ İşlemleri", tables::siparis, tables::siphar,
     HeaderLayout::Order, LineLayout::Waybill, u"SipNo", {}, {}, Side::None, {}, {}, Flow::None},
};

// One permitted take-over: a document of kind target may be filled from one of kind source. A
// target with several sources has one row for each.
struct TakeOver
{
    DocumentKind target;
    DocumentKind source;
};

// Row order matters, because takeOverSources returns the sources in this order: for a sales
// invoice the waybill comes before the order.
constexpr TakeOver kTakeOvers[] = {
    {DocumentKind::SalesInvoice, DocumentKind::SalesWaybill},
    {DocumentKind::SalesInvoice, DocumentKind::Order},
    {DocumentKind::SalesWaybill, DocumentKind::Order},
    {DocumentKind::PurchaseInvoice, DocumentKind::PurchaseWaybill},
};

// ---- Print layouts ----
constexpr PrintLayoutInfo kPrintLayouts[] = {
    {u"FL", 1, u"Fatura Dizaynı (Laser)", false, DocumentKind::SalesInvoice},
    {u"FD", 2, u"Fatura Dizaynı (Dos)", true, DocumentKind::SalesInvoice},
    {u"IL", 3, u"Irsaliye Dizaynı (Laser)", false, DocumentKind::SalesWaybill},
    {u"ID", 4, u"Irsaliye Dizaynı (Dos)", true, DocumentKind::SalesWaybill},
    {u"HS", 5, u"Hızlı Satış Dizaynı", false, std::nullopt},
};

// ---- Recipe items ----
constexpr RecipeItemKindInfo kRecipeItemKinds[] = {
    {u"A", u"U1", Flow::In},
    {u"E", u"U2", Flow::Out},
};

// ---- Group tables ----
constexpr GroupTableInfo kGroupTables[] = {
    {1, tables::cgrp1, tables::cari, u"gr1"},
    {2, tables::cgrp2, tables::cari, u"gr2"},
    {3, tables::sgrp1, tables::stok, u"gr1"},
    {4, tables::sgrp2, tables::stok, u"gr2"},
};

// ---- Cash books ----
constexpr CashBookInfo kCashBooks[] = {
    {tables::kasa, tables::kasahar, u"kkod", u"K"},
    {tables::banka, tables::bankahar, u"bkod", u"B"},
};

// Plain decimal digits without padding, so leading zeros of a stored number are not carried over
// to its successor.
QString number(qint64 n)
{
    return QString::number(n);
}

} // namespace

// ---- AccountKind ----
std::span<const AccountKindInfo> accountKinds() { return kAccountKinds; }
const AccountKindInfo *accountKindByCode(const QString &code) { return findByCode(kAccountKinds, code); }
const AccountKindInfo &accountKindInfo(AccountKind kind)
{
    // The row is dereferenced without a null check, so a new AccountKind must be given its row in
    // kAccountKinds at the same time.
    return *findBy(kAccountKinds, kind, [](const AccountKindInfo &r, AccountKind k) { return r.kind == k; });
}

// ---- AccountMovementType ----
std::span<const AccountMovementTypeInfo> accountMovementTypes() { return kAccountMovementTypes; }
const AccountMovementTypeInfo *accountMovementType(const QString &code)
{
    return findByCode(kAccountMovementTypes, code);
}
Side accountMovementSide(const QString &code)
{
    const AccountMovementTypeInfo *t = accountMovementType(code);
    // An unknown or empty code gives Side::None instead of an error; TH gives Credit and TD gives
    // Debit.
    return t ? t->side : Side::None;
}

// ---- StockMovementType ----
std::span<const StockMovementTypeInfo> stockMovementTypes() { return kStockMovementTypes; }
// Codes are shared between movement tables with different meanings: SF is a Debit on an account
// but an Out flow of stock, so this lookup and accountMovementType cannot stand in for each other.
const StockMovementTypeInfo *stockMovementType(const QString &code)
{
    return findByCode(kStockMovementTypes, code);
}
Flow stockMovementFlow(const QString &code)
{
    const StockMovementTypeInfo *t = stockMovementType(code);
    // Flow::None means the code is not in the table, since each row there is either In or Out.
    return t ? t->flow : Flow::None;
}

// ---- CashMovementType ----
std::span<const CashMovementTypeInfo> cashMovementTypes() { return kCashMovementTypes; }
const CashMovementTypeInfo *cashMovementType(const QString &code)
{
    return findByCode(kCashMovementTypes, code);
}
Flow cashMovementFlow(const QString &code)
{
    const CashMovementTypeInfo *t = cashMovementType(code);
    // Seen from the cash book: a collection (TH) is In, while the same code on the account side is
    // a Credit.
    return t ? t->flow : Flow::None;
}

// ---- PersonnelMovementType ----
std::span<const PersonnelMovementTypeInfo> personnelMovementTypes() { return kPersonnelMovementTypes; }
const PersonnelMovementTypeInfo *personnelMovementType(const QString &code)
{
    return findByCode(kPersonnelMovementTypes, code);
}
Side personnelMovementSide(const QString &code)
{
    const PersonnelMovementTypeInfo *t = personnelMovementType(code);
    // M1 to M4 give Debit, the payments MO and AO give Credit, and an unknown code gives None.
    return t ? t->side : Side::None;
}

// ---- Cheques ----
std::span<const ChequeStatusInfo> chequeStatuses() { return kChequeStatuses; }
const ChequeStatusInfo *chequeStatusByCode(const QString &code) { return findByCode(kChequeStatuses, code); }
QString chequeStatusCode(ChequeStatus status)
{
    // Relies on kChequeStatuses holding a row for each ChequeStatus. The code is a view into the
    // table, and toString makes the QString that callers store or compare.
    return findBy(kChequeStatuses, status, [](const ChequeStatusInfo &r, ChequeStatus s) {
               return r.status == s;
           })->code.toString();
}

std::span<const ChequeKindInfo> chequeKinds() { return kChequeKinds; }
const ChequeKindInfo *chequeKindByCode(const QString &code) { return findByCode(kChequeKinds, code); }
QString chequeKindCode(ChequeKind kind)
{
    // As with chequeStatusCode, a new ChequeKind needs its row before this is called with it.
    return findBy(kChequeKinds, kind, [](const ChequeKindInfo &r, ChequeKind k) { return r.kind == k; })
        ->code.toString();
}

std::span<const ChequeDrawerInfo> chequeDrawers() { return kChequeDrawers; }
const ChequeDrawerInfo *chequeDrawerByCode(const QString &code)
{
    // Unlike the status and kind lookups, this one ignores case: both "c" and "C" find Endorsed.
    return findBy(kChequeDrawers, code, [](const ChequeDrawerInfo &r, const QString &c) {
        return r.code.compare(c, Qt::CaseInsensitive) == 0;
    });
}

std::span<const ChequeBordroInfo> chequeBordros() { return kChequeBordros; }
const ChequeBordroInfo *chequeBordro(const QString &table)
{
    // Finds the bordro by its table name in any case, for example cekcik, whose numbers start at
    // 60001.
    return findBy(kChequeBordros, table, [](const ChequeBordroInfo &r, const QString &t) {
        return sameName(r.table, t);
    });
}
const ChequeBordroInfo *chequeBordroForOutMode(const QString &chequeOutMode)
{
    return findBy(kChequeBordros, chequeOutMode, [](const ChequeBordroInfo &r, const QString &m) {
        // The cekbor row has no out mode, and a null view compares equal to an empty string.
        // Without the null check an empty mode would therefore find cekbor instead of nothing.
        return !r.chequeOutMode.isNull() && r.chequeOutMode == m;
    });
}

// ---- NoteState ----
std::span<const NoteStateInfo> noteStates() { return kNoteStates; }
const NoteStateInfo *noteStateByCode(const QString &code) { return findByCode(kNoteStates, code); }
QString noteStateCode(NoteState state)
{
    // Relies on a row for each NoteState; Open gives "1" and Paid gives "2".
    return findBy(kNoteStates, state, [](const NoteStateInfo &r, NoteState s) { return r.state == s; })
        ->code.toString();
}

// ---- DocumentKind ----
std::span<const DocumentKindInfo> documentKinds() { return kDocumentKinds; }
const DocumentKindInfo *documentKind(int formMode)
{
    // A mode outside the table, such as 53, gives null, so callers with an unchecked mode must
    // test the result.
    return findBy(kDocumentKinds, formMode, [](const DocumentKindInfo &r, int m) { return r.formMode == m; });
}
const DocumentKindInfo &documentKindInfo(DocumentKind kind)
{
    // The enumerator's own number is used as the form mode, so each DocumentKind value must equal
    // the formMode of its row. Changing one without the other makes this dereference null or
    // return another kind's row.
    return *documentKind(int(kind));
}
const DocumentKindInfo *documentKindByHeaderTable(const QString &table)
{
    // Only header tables are searched; the name of a line table such as sathar finds nothing.
    return findBy(kDocumentKinds, table, [](const DocumentKindInfo &r, const QString &t) {
        return sameName(r.headerTable, t);
    });
}
std::vector<DocumentKind> takeOverSources(DocumentKind kind)
{
    // Stays empty for a kind that takes nothing over, such as a purchase return. A sales invoice
    // gets SalesWaybill and then Order.
    std::vector<DocumentKind> sources;
    for (const TakeOver &t : kTakeOvers)
        if (t.target == kind)
            sources.push_back(t.source);
    return sources;
}

// ---- Print layouts ----
std::span<const PrintLayoutInfo> printLayouts() { return kPrintLayouts; }
const PrintLayoutInfo *printLayoutByCode(const QString &code) { return findByCode(kPrintLayouts, code); }
const PrintLayoutInfo *printLayoutByMode(int designerMode)
{
    // Modes 1 to 5 each have a row; other numbers give null.
    return findBy(kPrintLayouts, designerMode,
                  [](const PrintLayoutInfo &r, int m) { return r.designerMode == m; });
}
const PrintLayoutInfo *printLayoutFor(DocumentKind kind, bool textPrinter)
{
    // Both the document and the printer type must match: a sales waybill on a text printer gives
    // ID, otherwise IL. The HS layout has no document, and an empty optional never equals a kind,
    // so it is reached only by code or mode. Kinds without a layout, such as Order, give null.
    for (const PrintLayoutInfo &r : kPrintLayouts)
        if (r.document == kind && r.textPage == textPrinter)
            return &r;
    return nullptr;
}

// ---- Recipe items ----
std::span<const RecipeItemKindInfo> recipeItemKinds() { return kRecipeItemKinds; }
const RecipeItemKindInfo *recipeItemKind(const QString &code) { return findByCode(kRecipeItemKinds, code); }

// ---- Group tables ----
std::span<const GroupTableInfo> groupTables() { return kGroupTables; }
const GroupTableInfo *groupTableByMode(int formMode)
{
    // Modes 1 and 2 are the groups of cari, 3 and 4 those of stok. The column names gr1 and gr2
    // repeat across the two cards, so the mode is what tells them apart.
    return findBy(kGroupTables, formMode, [](const GroupTableInfo &r, int m) { return r.formMode == m; });
}

// ---- Cash books ----
std::span<const CashBookInfo> cashBooks() { return kCashBooks; }
const CashBookInfo *cashBook(const QString &cardOrMovementTable)
{
    // Either table of a pair finds the same row: kasa and kasahar both lead to the cash book with
    // code field kkod.
    return findBy(kCashBooks, cardOrMovementTable, [](const CashBookInfo &r, const QString &t) {
        return sameName(r.cardTable, t) || sameName(r.movementTable, t);
    });
}

// ---- Numbering ----
qint64 numberValue(const QString &text)
{
    // Reads the number at the start of a text and ignores what follows it: "  125/A" gives 125. A
    // text that is empty or starts with a letter gives 0 rather than an error.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    // At most one sign is taken; a second one ends the number before its first digit, so "--5"
    // gives 0.
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    int digits = 0;
    // Only the ASCII digits 0 to 9 count; digits of other scripts end the number, as any other
    // character does.
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        if (digits < 18) // beyond 18 digits the number no longer fits; keep the leading ones
            value = value * 10 + (text.at(i).unicode() - u'0');
        // Counted even after the value stops growing, so a digit past the 18th is skipped and not
        // taken up again.
        ++digits;
    }
    // With at most 18 digits the value stays below 10^18, so neither this negation nor the + 1 of
    // the numbering functions can overflow qint64.
    return negative ? -value : value;
}

// A highestRef of 0 gives 1 as the first ref.
qint64 nextRef(qint64 highestRef) { return highestRef + 1; }

// Grid rows count from 0: with a highestRef of 40, rows 0, 1 and 2 get 41, 42 and 43. The same
// highestRef must serve all lines of one document; reading it again after each written line would
// add the row offset twice and leave gaps.
qint64 lineRef(qint64 highestRef, int gridRow) { return highestRef + gridRow + 1; }

// Works like lineRef, with position 0 giving the first free ref, so highestRef must likewise stay
// fixed while a set of notes is numbered.
qint64 noteRef(qint64 highestRef, int position) { return highestRef + position + 1; }

QString nextDocumentNumber(const QString &storedNumber)
{
    // "41" becomes "42", "000123" becomes "124", and an empty or non-numeric text becomes "1".
    return number(numberValue(storedNumber) + 1);
}

QString nextBordroNumber(const ChequeBordroInfo &bordro, const std::optional<QString> &highest)
{
    // Without a stored bordro the series starts at the table's own first number, 50001 for cekbor;
    // a highest of "50017" gives "50018". Only a missing value starts the series: an empty but
    // present text counts as 0 and gives "1".
    return highest ? number(numberValue(*highest) + 1) : bordro.firstNumber.toString();
}

QString nextSaleNumber(const std::optional<QString> &lastInIndexOrder)
{
    // The first sale is 100001; after that the caller's last number is raised by one, so "100041"
    // gives "100042".
    return lastInIndexOrder ? number(numberValue(*lastInIndexOrder) + 1) : QStringLiteral("100001");
}

QString noteNumber(const std::optional<QString> &highest, int position)
{
    // There is no + 1 here, unlike in noteRef, so positions count from 1: without stored notes,
    // position 1 gives 999 + 1 = 1000, and with a highest of "1012", position 3 gives 1015.
    // Position 0 would return the highest number itself.
    return number((highest ? numberValue(*highest) : 999) + position);
}

QString productionNumber(qint64 existingRuns)
{
    // Padded with zeros to nine digits, so the texts sort in number order up to that width: 0
    // existing runs give 000000001, and 41 give 000000042.
    return QStringLiteral("%1").arg(existingRuns + 1, 9, 10, QLatin1Char('0'));
}

} // namespace melvork
