#pragma once
// Taking open waybills and orders of the document's customer over into the document on
// screen (F9 and F8 of the document window), and F8's removal of the taken-over waybills'
// stock movements.
//
// The take-overs only fill the document on screen: the accepted sources' lines go into the
// grid from GridRow on, their numbers into `Irsaliye` (and dates into
// `IrsaliyeTarih`) or `SprBox` and into TakenWaybills or TakenOrders. They write nothing to
// the database: the save closes the sources and takes a new invoice's waybills' stock
// movements back (posting.h); Esc leaves every file as it was. Each source's header row and
// lines are kept as the take-over read them (Document::TakenSources), before what it offers and
// copies of them: the save refuses when another workstation changed, deleted or closed the
// source since.
#include "documents/document.h"
#include "data/value.h"

namespace melvork {

class Database;
class MessageService;

// F9, kinds 50 and 60 (sales and purchase waybills) and 51 (orders): offers the open sources
// of the customer on screen whose VAT mode is the one on screen, one at a time in `ckod`
// order, passing over those already taken into this document. An accepted source whose lines
// do not fit from GridRow on, or an eleventh, ends the run with a message and gets nothing.
// With MergeSameStock a line is added to the row that holds its stock at its price, line
// discounts, project and VAT rate (quantity and amount summed, the net that of the summed
// amount; stock and project codes compared as the collation compares them, case ignored); a
// line at another price, discount or rate takes a row of its own. A summed quantity past the
// largest a box takes stays on screen; the save refuses it (posting.h). A waybill's line
// comes with the rate it was billed at (totals.h, billedRate); an order's takes its card's.
void irsaliyeaktar(Database &company, Document &doc, MessageService &messages);

// A take-over under footer discounts (a rate or amount standing) whose source's lines would
// bring a second VAT rate into the document is refused before any of its lines is taken, with a
// word naming the source and F4, which empties the rates; the run ends there, the sources taken
// before it keeping what they got.
//
// F8 on a sales invoice: the open orders of the customer, the same way, into `SprBox` and
// TakenOrders; never merged.
void siparisaktar(Database &company, Document &doc, MessageService &messages);

// Whether F8 has orders to offer: a sales invoice, and an order file that holds any order.
// Whether F9 has sources to offer: a kind that takes sources over (takeOverSources), and a
// source file that holds any. A file that cannot be read offers nothing.
bool ordersToTakeOver(Database &company, const Document &doc);

// ---- what the document bills of its sources ----
//
// What a save closes is what it bills. Each grid row keeps the waybill and order lines a
// take-over put into it with the stock code and quantity it holds with them (DocumentRow's
// RowSources); they move with the row. A source taken over in this window, or closed by the
// loaded document (Document::TakenSources), is billed whole when the rows hold all its lines as
// they were taken, not at all when they hold none (its lines deleted, or their rows given
// another stock), and in part otherwise (some lines deleted, or a quantity changed: a line
// merged into a row whose quantity was changed leaves the row changed).

// Marks the row, whose cells hold the line now, as holding one more line of the source `number`
// of `sourceKind`, of that quantity.
void holdTakenLine(DocumentRow &row, DocumentKind sourceKind, const QString &number, double quantity);

enum class SourceBilled { Whole, None, Part };
SourceBilled sourceBilled(const Document &doc, const TakenSource &source);

// Every taken source none of whose lines the rows hold leaves the document: its number (and
// date) leaves `Irsaliye` and `IrsaliyeTarih`, or `SprBox`, its entry TakenWaybills or
// TakenOrders, and it stays open with its stock movements; one the loaded document closed goes
// to Document::ReleasedSources, which its save opens again. Run when a line is deleted and by
// the save.
void dropSourcesWithoutLines(Document &doc);

// The save's refusal of a source billed only in part, naming it and what its lines are, and
// how to mend it: a waybill or order is closed whole or stays open. Empty when none is.
QString partlyBilledRefusal(const Document &doc);

// ---- what a stored document holds of its sources ----
//
// A saved line keeps the source lines its row holds as taken (the line files' own field
// `Kaynak`): one entry a line, "<kind> <lines> <number>" (the source's FormMode, how many of its
// lines the row holds, its number). Null for a line that holds none: a line of the document's
// own, one whose stock or quantity was changed from what it took, and every line an earlier
// version saved. The sources such lines came from (an earlier version's `IrsNo`, a number typed
// into `Irsaliye`) stay held by the document as a whole, as they were: closed until F6 deletes it.

// The field's value for a row; Null when it holds no line as taken.
Value storedSources(const DocumentRow &row);
// The load: the row, its cells filled, holds the source lines its field names, as taken.
void holdStoredSources(DocumentRow &row, const Value &stored);
// The load, after the rows: the sources the rows name are the loaded document's (stored), each
// with as many lines as its rows hold.
void holdStoredSources(Document &doc);
// After a save: the sources it closed are the document's own, as a load would find them.
void sourcesClosed(Document &doc);

bool sourcesToTakeOver(Database &company, const Document &doc);

// F8 on a loaded sales or purchase invoice (NewDocument False) in the window opened from the
// menu: after a confirmation, deletes the stock movements of every waybill listed in
// `Irsaliye` and takes their quantities back from the stock cards, in one transaction, and
// lists the waybills in TakenWaybills. Does nothing, asking nothing, on a new document, in the
// read-only view (`openedFrom` a movement list, not 0) or when `Irsaliye` is blank; refused,
// writing nothing, when the invoice was changed or deleted elsewhere since its load
// (loadedDocumentRefusal). Returns whether it ran.
bool irsaliyehareketsil(Database &company, Document &doc, MessageService &messages, int openedFrom);

} // namespace melvork
