#pragma once
// The posting of the trade document window, on the plain model of the document
// (documents/document.h): saving the document on screen with every posting it makes, loading
// a saved document back and deleting one. What the screen shows after a save or a delete (the
// print question, the new document) is the window's to decide.
//
// A save and a delete are each one transaction over the header and line files, the parameter
// row, the taken-over sources, the account and stock cards and their movements (through the
// card postings of core/cardposting.h); the running balances of every account whose movement
// they wrote or deleted are recomputed inside it. Field limits are checked before it opens; a
// refusal or an engine error leaves every file and the document on screen as they were.
//
// Another workstation may save, delete or take over the same documents meanwhile. The load
// keeps the document's header row and lines as it read them, the take-overs keep each source's
// (document.h); the re-save, the delete and F8's take-back compare the loaded document, the
// save the sources it closes, inside their transactions, and write nothing when they differ.
#include "documents/document.h"
#include "documents/documentchecks.h"

#include <QString>
#include <QStringList>

namespace melvork {

class CardPosting;
class Database;
class MessageService;

// The numbers of a merged-number text (`Irsaliye`, `SprBox`): every number followed by "-", each
// cut to the nine characters of a document number and trimmed; the text after the last "-" is
// no number.
QStringList mergedNumbers(const QString &text);

// Deletes the stock movements of the waybills of these numbers (`eno` and `tip` of their kind,
// empty numbers passed over), found by one query, and takes their quantities back from the
// stock cards, waybill by waybill, inside the caller's posting.
void takeBackWaybillStock(CardPosting &cards, DocumentKind waybillKind, const QStringList &numbers);

// ---- what a window read --------------------------------------------------------------------

// The header row and the lines of the document `number` of `kind` as stored now: what the
// window keeps of a document it loads or a source it takes over, to be compared inside a later
// posting's transaction. Read before what the window shows of them. Throws DbError.
LoadedRows readDocumentRows(Database &company, DocumentKind kind, const QString &number);

// The postings of the loaded document, each with the words of its refusal.
enum class LoadedDocumentPosting { Save, Delete, WaybillStockTakeBack };

// Inside a posting's transaction on the loaded document (NewDocument False): the refusal when
// another workstation deleted it ("B e l g e   B a ş k a   B i r   Y e r d e   S i l i n m i ş.")
// or changed its header or lines ("%1 Numaralı Belge Başka Bir İş İstasyonunda
// Değiştirilmiş.") since evrakgetir read them; empty while it is stored as loaded.
QString loadedDocumentRefusal(Database &company, const Document &doc, LoadedDocumentPosting posting);

// ---- the save --------------------------------------------------------------------------------

// F3: saves the document on screen. Sets doc.SavedOk (false after a refusal or an engine
// error, which leave the document on screen as it was); a saved document keeps its values on
// screen, with the own number it took (LastInvoiceNo ...), its posted totals and customer.
// Each line stores the VAT rate it is billed at (`kdv` of the line files): the rate it was
// billed at before (a loaded line that kept its stock, a waybill's line taken over), else its
// stock card's; the rows on screen are marked billed at it. Inside the transaction, before any
// write, a line whose stock code is no stock card (blanks, a card deleted since) is refused
// naming its row, an invoice or return whose customer code is no account card (deleted since
// its look-up) naming the box ("Cari  Karta Güncelleme Yapılamıyor."; the miscellaneous customer
// "MUHTELİF" is posted without one, its missing card told), and a line whose rate falls into none of the VAT buckets of doc.VatRates (its
// VAT would be in no total; a billed rate since taken out of the parameters too) and footer
// discounts over lines of more than one rate are refused (totals.h); a footer rate with a
// fraction or over 100, a footer discount total other than what its rates take of the lines
// (footerDiscountsOffRates) are refused before, and so is a line whose quantity passes the
// largest a box takes (a take-over's merged line), naming its stock and the quantity.
// What it closes is what it bills: a waybill or order taken over none of whose lines it stores
// stays open with its stock movements and leaves `Irsaliye` (`SprBox`); one billed in part is
// refused naming it (takeover.h). A new number saved meanwhile elsewhere is refused with
// doc.NumberRefused set.
// A loaded document changed or deleted elsewhere since its load, and a taken-over source
// changed, deleted or closed elsewhere since its take-over ("%1 Numaralı İrsaliye (Sipariş)
// Başka Bir İş İstasyonunda Değiştirilmiş."), refuse the save. After a re-save doc.Loaded
// holds what it wrote, so saving it again goes through; the sources it closed are its own
// from then on and no longer compared.
void evrakkaydet(Database &company, Document &doc, MessageService &messages);

// ---- the load --------------------------------------------------------------------------------

// Enter in the number box and the read-only view: loads the document of that number (trimmed)
// of doc.kind, or turns the document into an empty new one under that number. Fills the
// header and footer boxes, the grid (grown to hold every stored line, each with the rate it
// was billed at where its line keeps one), the totals as its lines and footer rates give them
// (totalsOnLines), which its save then stores, the stored VAT kept where the header stores the
// lines' amounts and adds up (a ± nudge, shown by rate as the save left it: loadedVatBoxes; a
// new document's VAT boxes through kdvgrupla), and the loaded members, doc.Loaded read before
// anything it shows (nothing for a new one). GridRow is the row of the last line of stock `landOn` (the view from the stock
// movement list), row 0 when none is. Throws DbError.
void evrakgetir(Database &company, Document &doc, const QString &number, const QString &landOn = {});

// ---- the delete ------------------------------------------------------------------------------

// F6: deletes the loaded document after the confirmation, re-opening the waybills and orders it
// took over and taking back its account and stock postings. Does nothing, asking nothing,
// unless the number, date, customer and name are given and the document on screen is the
// loaded one; one deleted elsewhere since is refused before the question, one changed
// elsewhere inside the delete (loadedDocumentRefusal). Returns whether it deleted.
bool evraksil(Database &company, Document &doc, MessageService &messages);

} // namespace melvork
