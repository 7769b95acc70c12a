#include "instalments/instalmentposting.h"

#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/notepayment.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/numberkeys.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <algorithm>
#include <cmath>

namespace melvork::instalments {

namespace {

// The account movement types of a sale: the sale itself and its down payment; a note's
// collection. The letter is also the one before the number in `eno`.
const QString kSaleType = QStringLiteral("S");
const QString kDownPaymentType = QStringLiteral("P");
const QString kCollectionType = QStringLiteral("T");
// The stock movement type of a sale's line.
const QString kStockSaleType = QStringLiteral("S");

MovementKey accountKey(const QString &type, const QString &number)
{
    return {type + number, type, std::nullopt, std::nullopt};
}

// The stored sale's movements "S" and "P" deleted, their amounts taken back from their own
// account: what is stored now, whatever another workstation changed since the sale was loaded.
void takeBackSaleMovements(CardPosting &posting, const QString &number, const QString &missingText)
{
    posting.takeBackAccountMovements({accountKey(kSaleType, number), accountKey(kDownPaymentType, number)}, missingText);
}

double serialOf(const QString &date)
{
    return dateSerial(dateFromText(date.trimmed()));
}

struct NoteRow
{
    qint64 rowid;
    QString drm;
    QString senn;
    double odenen;
};

// The notes of a sale, `bno` compared exactly, in `ref` order.
std::vector<NoteRow> notesOf(Database &company, const QString &number)
{
    auto rs = company.openQuery(Query(tables::takhar).where(F("bno") == number).orderBy("ref"));
    std::vector<NoteRow> out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->text("bno") != number)
            continue;
        out.push_back({rs->bookmark(), rs->text("drm"), rs->text("senn").trimmed(), rs->number("odenen")});
    }
    return out;
}

void deleteRows(Database &company, const QString &table, const std::vector<qint64> &rowids)
{
    auto rs = company.openTable(table);
    for (qint64 id : rowids) {
        rs->setBookmark(id);
        rs->deleteRow();
    }
}

// The lines of a sale deleted, their quantities taken back from the stock cards.
void removeLines(Database &company, CardPosting &posting, const QString &number)
{
    auto rs = company.openQuery(Query(tables::taksathar).where(F("eno") == number).orderBy("ref"));
    struct Line { qint64 rowid; QString code; qint64 quantity; };
    std::vector<Line> lines;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->text("eno") == number)
            lines.push_back({rs->bookmark(), rs->text("Stkod"), rs->value("adet").toInt()});
    auto table = company.openTable(tables::taksathar);
    for (const Line &l : lines) {
        table->setBookmark(l.rowid);
        table->deleteRow();
        posting.postStock(l.code, Flow::Out, -double(l.quantity), stockMissingMessage());
    }
}

// What a save writes, read from the screen once its checks passed.
struct SaleValues
{
    QString number;
    double date = 0;
    QString customer;
    QString name;
    QString description;
    bool instalment = false;
    int count = 0;
    QString firstDue;
    double vbas = 0;
    double downPayment = 0;
    double discount = 0;
    double total = 0;
};

// `senetolustur`: the note set written or rewritten, the sale's old notes deleted (a stored
// sale), then one note a month.
void senetolustur(Database &company, const SaleValues &v, bool newSale)
{
    // The base as the decimal difference of the two amounts (100.00 - 99.97 is 0.03, not
    // 0.030000000000001137), so that the notes add up to the set's `tut` exactly.
    const double base = cardTotal(v.total - v.downPayment, kNoteDecimals);
    auto sets = company.openTable(tables::takbor);
    sets->setIndex(QStringLiteral("bno"));
    if (!seekKey(*sets, v.number))
        sets->addNew();
    else
        sets->edit();
    sets->setValue("bno", v.number);
    sets->setValue("tar", v.date);
    sets->setValue("ckod", v.customer);
    sets->setValue("ack", v.description);
    sets->setValue("tut", base);
    sets->setValue("tsay", v.count);
    sets->setValue("vbas", serialOf(v.firstDue));
    sets->setValue("tip", QStringLiteral("S"));
    sets->update();

    if (!newSale) {
        std::vector<qint64> old;
        for (const NoteRow &n : notesOf(company, v.number))
            old.push_back(n.rowid);
        deleteRows(company, tables::takhar, old);
    }
    // Numbers in numeric order: the text order of `senn` stops rising at five digits.
    const std::optional<qint64> highestNote = highestNumber(company, tables::takhar, QStringLiteral("senn"));
    const std::optional<QString> highest =
        highestNote ? std::optional<QString>(QString::number(*highestNote)) : std::nullopt;
    const qint64 lastRef = highestRef(company, tables::takhar);
    const std::vector<QString> dates = dueDates(v.firstDue, v.count);
    // The save refused a plan whose notes would be below a cent (notesBelowACent) beforehand.
    const std::vector<double> amounts = noteAmounts(base, v.count).value();
    auto notes = company.openTable(tables::takhar);
    for (int i = 1; i <= v.count; ++i) {
        notes->addNew();
        notes->setValue("ref", noteRef(lastRef, i));
        notes->setValue("bno", v.number);
        notes->setValue("ckod", v.customer);
        notes->setValue("drm", noteStateCode(NoteState::Open));
        notes->setValue("senn", noteNumber(highest, i));
        notes->setValue("vad", serialOf(dates[size_t(i - 1)]));
        notes->setValue("tut", amounts[size_t(i - 1)]);
        notes->setValue("odenen", 0.0);
        notes->update();
    }
}

// A loaded sale that another workstation changed, cancelled or collected on since the load;
// `notDone` says what was not done.
QString saleChangedMessage(const QString &number, const QString &notDone)
{
    return QStringLiteral("%1 numaralı satış başka bir iş istasyonunda değiştirilmiş veya silinmiş.\n\n"
                          "%2; satışı yeniden getiriniz.")
        .arg(number, notDone);
}

QString numberChangedMessage()
{
    return QStringLiteral("Satış numarası değiştirilmiş.\n\nSatışı getirmek için numarada ENTER tuşuna basınız.");
}

// The refusal of a line the editor would not have accepted; empty when every line is whole.
QString lineRefusal(const InstalmentSale &sale)
{
    for (int r = 0; r < kSaleRows; ++r) {
        const QString where = QStringLiteral("%1. Satır:\n\n").arg(r + 1);
        // A row without a stock code is no line the save stores, and nothing of it is charged.
        if (sale.lineWithoutStock(r))
            return where + lineWithoutStockMessage();
        if (!sale.lineFilled(r))
            continue;
        const SaleLine &line = sale.flex[size_t(r)];
        if (line[salecol::Code].trimmed().size() > 15)
            return where + QStringLiteral("Stok kodu en fazla 15 karakter olabilir.");
        // A quantity or price its cell would not take is refused with the cell's word, never
        // read as another figure: the price is billed to the cent ("12.3456" is no 12.35) and
        // the lines sell whole pieces ("2.5" is no 2).
        if (const std::optional<QString> refusal = figureRefusal(line[salecol::Quantity], FigureBox::Quantity))
            return where + *refusal;
        if (const std::optional<QString> refusal = figureRefusal(line[salecol::Price], FigureBox::Money))
            return where + *refusal;
        if (!wholeQuantity(line[salecol::Quantity]))
            return where + quantityEmptyMessage();
        if (!unitPrice(line[salecol::Price]))
            return where + priceEmptyMessage();
        if (const std::optional<double> q = readAmountBox(line[salecol::Quantity]); q && *q != std::floor(*q))
            return where + wholeNumberMessage(QStringLiteral("M i k t a r"));
        if (readAmount(line[salecol::Amount]) == 0)
            return where + QStringLiteral("U Y A R I -> Toplam Fiyat Boş. Satırı ENTER ile tamamlayınız.");
        if (const std::optional<QString> tooLarge = totalTooLarge(QStringLiteral("Toplam Fiyat"), readAmount(line[salecol::Amount])))
            return where + *tooLarge;
    }
    return {};
}

// The refusal of a total the sale would keep past the largest amount, naming it: the grand
// total and the subtotal summed from the lines. Nothing when both are within it.
std::optional<QString> saleTotalTooLarge(const InstalmentSale &sale)
{
    if (const std::optional<QString> tooLarge = totalTooLarge(QStringLiteral("Genel Toplam"), readAmount(sale.Text1[salebox::GrandTotal])))
        return tooLarge;
    return totalTooLarge(QStringLiteral("Ara Toplam"), readAmount(sale.Text1[salebox::Subtotal]));
}

// ---- the save's steps ----------------------------------------------------------------------

// The values of the sale on screen, read once.
SaleValues saleValues(const InstalmentSale &sale)
{
    const auto &t = sale.Text1;
    SaleValues v;
    v.number = t[salebox::Number].trimmed();
    v.date = serialOf(t[salebox::Date]);
    v.customer = cardKey(t[salebox::Customer]);
    v.name = sale.fadi.trimmed();
    v.description = t[salebox::Description].trimmed();
    v.firstDue = t[salebox::FirstDue].trimmed();
    const int count = instalmentCount(t[salebox::Count]);
    v.instalment = count != 0 && !v.firstDue.isEmpty();
    v.count = v.instalment ? count : 0;
    v.vbas = v.instalment || (!t[salebox::Count].trimmed().isEmpty() && !v.firstDue.isEmpty()) ? serialOf(v.firstDue)
                                                                                                 : v.date;
    v.downPayment = readAmount(t[salebox::DownPayment]);
    v.discount = readAmount(sale.iskonto);
    v.total = readAmount(t[salebox::GrandTotal]);
    return v;
}

// The refusal of a sale whose customer (named: cardMissingRefusal) or a line's stock code is no
// card (blanks, or a card deleted since it was typed): the sale posts to the customer's card and
// moves goods of the lines' stock cards. Asked before the questions and again inside the
// transaction, where another workstation may have deleted a card meanwhile. Throws DbError.
std::optional<QString> cardsRefusal(Database &company, const InstalmentSale &sale, const SaleValues &v)
{
    if (!cardExists(company, CardFile::Account, v.customer))
        return cardMissingRefusal(CardFile::Account, v.customer);
    for (int r = 0; r < kSaleRows; ++r)
        if (sale.lineFilled(r) && !cardExists(company, CardFile::Stock, sale.flex[size_t(r)][salecol::Code]))
            return lineStockNotFoundMessage(r, sale.flex[size_t(r)][salecol::Code]);
    return std::nullopt;
}

// An instalment plan of at most 50 notes whose base is less than a cent a note.
bool notesBelowACent(const SaleValues &v)
{
    return v.instalment && v.count <= kMaxInstalments && !noteAmounts(v.total - v.downPayment, v.count);
}

// The checks and questions before the transaction, in this order: a collected note, a required
// box empty, no lines, then what would not fit or is no value, then the two questions. Nothing
// when the save may go on.
std::optional<PostingOutcome> refuseBeforeSave(Database &company, const InstalmentSale &sale, const SaleValues &v,
                                               MessageService &service)
{
    const auto &t = sale.Text1;
    const QString &number = v.number;
    try {
        if (tahsilvarmi(company, number)) {
            say(service, QStringLiteral("Kayıtlı Senetlerden Tahsil Edilenler Var!\n\nKayıt İşlemi Onaylanmıyor!"));
            return PostingOutcome::Refused;
        }
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    if (number.isEmpty() || t[salebox::Date].trimmed().isEmpty() || t[salebox::Customer].trimmed().isEmpty()
        || sale.fadi.trimmed().isEmpty())
        return PostingOutcome::Incomplete;
    // A sale with no line stored is none, whatever its total box shows.
    if (t[salebox::GrandTotal].trimmed().isEmpty() || !anyLine(sale)) {
        say(service, QStringLiteral("U Y A R I -> Satış Hareketi Bulunamadı!\n\nKayıt İşlemi Onaylanmıyor!"));
        return PostingOutcome::Refused;
    }
    // The discount and the down payment are money: a text the money box would not take ("NaN",
    // "12.5.0", a third decimal) is refused with its word, never read as another amount; a down
    // payment below zero too (notes of 305.00 on a sale of 300.00), a discount below zero with
    // its own word (discountPastLines).
    if (const std::optional<QString> refusal = figureRefusal(sale.iskonto, FigureBox::Money, FigureSign::MayBeNegative))
        return refusePosting(service, *refusal);
    if (const std::optional<QString> refusal = figureRefusal(t[salebox::DownPayment], FigureBox::Money))
        return refusePosting(service, *refusal);
    // Nothing is charged below what the lines keep less a discount below them.
    if (discountPastLines(sale))
        return refusePosting(service, discountPastLinesMessage(sale));

    // What would not fit or is no value is refused before any question.
    if (!sale.lookedUp || number != sale.LookedUp)
        return refusePosting(service, numberChangedMessage());
    if (number.size() > kSaleNumberLength)
        return refusePosting(service, QStringLiteral("Satış numarası en fazla %1 haneli olabilir.").arg(kSaleNumberLength));
    // The next number follows the saved ones: letters, however they came into the box, are no
    // new sale number (a sale saved under one by an earlier build keeps it).
    if (newSaleNumberNotDigits(sale))
        return refusePosting(service, saleNumberNotDigitsMessage());
    if (!dateFromText(t[salebox::Date].trimmed()).isValid())
        return refusePosting(service, QStringLiteral("Satış tarihi geçerli bir tarih değil."));
    if (t[salebox::Customer].trimmed().size() > 10 || t[salebox::Description].trimmed().size() > 30)
        return refusePosting(service, QStringLiteral("Müşteri kodu en fazla 10, açıklama en fazla 30 karakter olabilir."));
    if (const QString refusal = lineRefusal(sale); !refusal.isEmpty())
        return refusePosting(service, refusal);
    try {
        if (const std::optional<QString> refusal = cardsRefusal(company, sale, v))
            return refusePosting(service, *refusal);
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    if (const std::optional<QString> tooLarge = saleTotalTooLarge(sale))
        return refusePosting(service, *tooLarge);
    if (!v.firstDue.isEmpty() && !dateFromText(v.firstDue).isValid())
        return refusePosting(service, QStringLiteral("Vade başlangıç tarihi geçerli bir tarih değil."));
    if (v.instalment && v.count > kMaxInstalments) {
        service.show(tooManyInstalmentsMessage(), mb::OkOnly, kProgramName);
        return PostingOutcome::Refused;
    }
    if (notesBelowACent(v))
        return refusePosting(service, notesBelowACentMessage(v.total - v.downPayment));

    if (t[salebox::DownPayment].trimmed().isEmpty()
        && !ask(service, QStringLiteral("U Y A R I -> Peşinat Alınmadı!\n\nİşleme Devam Edeyim mi?")))
        return PostingOutcome::Refused;
    const QString question =
        v.instalment ? QStringLiteral("U Y A R I -> Satış TAKSİTLİ Olduğu İçin Senet Düzenlenecek!\n\nİşleme Devam Edilecek mi?")
                     : QStringLiteral("U Y A R I -> Satış PEŞİN Olduğu İçin Senet Düzenlenmeyecek!\n\nİşleme Devam Edilecek mi?");
    if (!ask(service, question))
        return PostingOutcome::Refused;
    return std::nullopt;
}

// A refusal found inside the transaction: it rolls back and the text is shown.
struct SaleRefusal
{
    QString text;
};

// What the save works on.
struct SaleSave
{
    Database &db;
    const InstalmentSale &sale;
    const SaleValues &v;
    CardPosting posting;
    std::shared_ptr<Recordset> head; // the header file, on its number index

    SaleSave(Database &company, const InstalmentSale &s, const SaleValues &values, MessageService &service)
        : db(company), sale(s), v(values), posting(company, service, g().messageTitle.value())
    {
    }
};

// A new sale's number must still be free; a loaded sale must still be stored as the window
// loaded it: its header, notes and lines unchanged, none of its notes collected meanwhile; the
// customer and every line's stock still cards (cardsRefusal).
void checkStored(SaleSave &s)
{
    s.head = s.db.openTable(tables::taksat);
    s.head->setIndex(QStringLiteral("eno"));
    const bool stored = seekKey(*s.head, s.v.number);
    if (s.sale.NewSale && stored)
        throw SaleRefusal{QStringLiteral("%1 numaralı satış başka bir iş istasyonunda kaydedilmiş.\n\n"
                                         "Satış kaydedilmedi; numarayı değiştiriniz.").arg(s.v.number)};
    if (!s.sale.NewSale && (!stored || tahsilvarmi(s.db, s.v.number) || !s.sale.loaded.unchanged(s.db)))
        throw SaleRefusal{saleChangedMessage(s.v.number, QStringLiteral("Satış kaydedilmedi"))};
    if (const std::optional<QString> refusal = cardsRefusal(s.db, s.sale, s.v))
        throw SaleRefusal{*refusal};
}

// The notes: deleted for a cash sale, planned anew for an instalment sale.
void writeNotes(SaleSave &s)
{
    if (s.v.instalment)
        senetolustur(s.db, s.v, s.sale.NewSale);
    else
        senetsil(s.db, s.posting, s.v.number);
}

// `satisyaz`: the header, added or rewritten.
void satisyaz(SaleSave &s)
{
    Recordset &head = *s.head;
    if (!seekKey(head, s.v.number))
        head.addNew();
    else
        head.edit();
    head.setValue("eno", s.v.number);
    head.setValue("tar", s.v.date);
    head.setValue("ckod", s.v.customer);
    head.setValue("ack", s.v.description);
    head.setValue("tsay", s.v.count);
    head.setValue("vbas", s.v.vbas);
    head.setValue("pal", s.v.downPayment);
    head.setValue("isk", s.v.discount);
    head.setValue("top", s.v.total);
    head.update();
}

// `carigunle`: the stored sale's movements "S" and "P" go with their amounts, the new amounts
// go on the new customer.
void carigunle(SaleSave &s)
{
    if (!s.sale.OldSaleNumber.trimmed().isEmpty())
        takeBackSaleMovements(s.posting, s.sale.OldSaleNumber.trimmed(), QString());
    if (!s.posting.postAccount(s.v.customer, s.v.total, s.v.downPayment, QString()))
        throw SaleRefusal{cardMissingRefusal(CardFile::Account, s.v.customer)};
}

// `carihareket`: the sale's movement "S" and, with a down payment, its movement "P".
void carihareket(SaleSave &s)
{
    AccountMovement m;
    m.eno = kSaleType + s.v.number;
    m.tar = s.v.date;
    m.ckod = s.v.customer;
    m.tip = kSaleType;
    m.ack = QStringLiteral("ENo:") + s.v.number + QStringLiteral(" Satış İşlemi");
    m.brc = s.v.total;
    m.alc = 0.0;
    s.posting.addAccountMovement(m);
    if (s.v.downPayment != 0) {
        m.eno = kDownPaymentType + s.v.number;
        m.tip = kDownPaymentType;
        m.ack = QStringLiteral("ENo:") + s.v.number + QStringLiteral(" Peşin Alınan");
        m.brc = 0.0;
        m.alc = s.v.downPayment;
        s.posting.addAccountMovement(m);
    }
}

// `stokgeri`: a loaded sale's stored lines and their stock movements taken back.
void stokgeri(SaleSave &s)
{
    if (s.sale.NewSale)
        return;
    removeLines(s.db, s.posting, s.v.number);
    s.posting.deleteStockMovements({s.v.number, kStockSaleType, std::nullopt, std::nullopt});
}

// `stokyaz`: the lines, each with its stock card and stock movement.
void stokyaz(SaleSave &s)
{
    const qint64 lineBase = highestRef(s.db, tables::taksathar);
    auto lines = s.db.openTable(tables::taksathar);
    const QString ack = cutToWidth(s.v.customer + QStringLiteral("-") + s.v.name, 30);
    for (int r = 0; r < kSaleRows; ++r) {
        if (!s.sale.lineFilled(r))
            continue;
        const SaleLine &line = s.sale.flex[size_t(r)];
        // The code as its card stores it, on the line as on its stock movement.
        const QString code = s.posting.stockCode(line[salecol::Code]);
        const int quantity = *wholeQuantity(line[salecol::Quantity]);
        const double price = readAmount(line[salecol::Price]);
        if (!s.posting.postStock(code, Flow::Out, quantity, QString()))
            throw SaleRefusal{lineStockNotFoundMessage(r, line[salecol::Code])};
        StockMovement m;
        m.eno = s.v.number;
        m.tar = s.v.date;
        m.skod = code;
        m.ckod = s.v.customer;
        m.bfiy = price;
        m.tip = kStockSaleType;
        m.ack = ack;
        m.brc = 0;
        m.alc = quantity;
        s.posting.addStockMovement(m);
        lines->addNew();
        lines->setValue("ref", lineRef(lineBase, r));
        lines->setValue("eno", s.v.number);
        lines->setValue("ckod", s.v.customer);
        lines->setValue("Stkod", code);
        lines->setValue("tar", s.v.date);
        lines->setValue("adet", quantity);
        lines->setValue("fiy", price);
        lines->setValue("tut", readAmount(line[salecol::Amount]));
        lines->update();
    }
}

} // namespace

bool tahsilvarmi(Database &company, const QString &saleNumber)
{
    for (const NoteRow &n : notesOf(company, saleNumber.trimmed()))
        if (n.drm == noteStateCode(NoteState::Paid) || notePaidAnything(n.odenen))
            return true;
    return false;
}

void senetsil(Database &company, CardPosting &posting, const QString &saleNumber)
{
    const QString number = saleNumber.trimmed();
    std::vector<qint64> rows;
    std::vector<MovementKey> collections;
    for (const NoteRow &n : notesOf(company, number)) {
        // Every note takes back every collection it had, paid in full or in part alike: what
        // the customer paid on the sale goes with it.
        collections.push_back(accountKey(kCollectionType, n.senn));
        rows.push_back(n.rowid);
    }
    posting.takeBackAccountMovements(collections, QString());
    deleteRows(company, tables::takhar, rows);
    auto sets = findByKey(company, tables::takbor, QStringLiteral("bno"), number);
    if (sets)
        sets->deleteRow();
}

PostingOutcome satiskaydet(Database &company, InstalmentSale &sale, MessageService &service)
{
    // What is charged is summed again from the lines the save stores: a total shown for lines
    // no longer on the grid, or loaded from a sale saved so, is never posted.
    if (!sale.Text1[salebox::GrandTotal].trimmed().isEmpty())
        toplamhesapla(sale);
    const SaleValues v = saleValues(sale);
    if (const std::optional<PostingOutcome> refused = refuseBeforeSave(company, sale, v, service))
        return *refused;
    try {
        Transaction tx(company);
        SaleSave s(company, sale, v, service);
        checkStored(s);
        writeNotes(s);
        satisyaz(s);
        carigunle(s);
        carihareket(s);
        stokgeri(s);
        stokyaz(s);
        s.posting.finish();
        tx.commit();
    } catch (const SaleRefusal &r) {
        return refusePosting(service, r.text);
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    sale.StoredTotal = v.total;
    return PostingOutcome::Done;
}

PostingOutcome satisiptal(Database &company, const InstalmentSale &sale, MessageService &service)
{
    const auto &t = sale.Text1;
    const QString number = t[salebox::Number].trimmed();
    if (number.isEmpty() || t[salebox::Date].trimmed().isEmpty() || t[salebox::Customer].trimmed().isEmpty()
        || sale.fadi.trimmed().isEmpty())
        return PostingOutcome::Incomplete;
    // Only the stored sale that was loaded under the number on the screen.
    if (!sale.lookedUp || sale.NewSale || number != sale.LookedUp)
        return PostingOutcome::Incomplete;
    if (!ask(service, QStringLiteral("U Y A R I -> Satış İptal Edilecek\nOnaylıyormusunuz?")))
        return PostingOutcome::Refused;
    try {
        if (tahsilvarmi(company, number)
            && !ask(service, QStringLiteral("U Y A R I -> Kayıtlı Senetlerden Tahsil Edilenler Var!\n\n"
                                            "İşleme Devam Edilirse -->\n"
                                            "- Satış Kaydı İptal Edilecek.\n"
                                            "- Müşteriye Kayıtlı Tüm Senetler İptal Edilecek.\n"
                                            "- Müşteri Hesabı Güncellenecek.\n\n"
                                            "İşleme Devam Edilecek mi?")))
            return PostingOutcome::Refused;

        Transaction tx(company);
        auto head = findByKey(company, tables::taksat, QStringLiteral("eno"), number);
        if (!head) {
            tx.rollback();
            return refusePosting(service, QStringLiteral("%1 numaralı satış bulunamadı; başka bir iş istasyonunda silinmiş.").arg(number));
        }
        if (!sale.loaded.unchanged(company)) {
            tx.rollback();
            return refusePosting(service, saleChangedMessage(number, QStringLiteral("Satış iptal edilmedi")));
        }
        CardPosting posting(company, service, g().messageTitle.value());
        senetsil(company, posting, number);
        seekKey(*head, number);
        head->deleteRow();
        takeBackSaleMovements(posting, number, customerMissingMessage());
        posting.deleteStockMovements({number, kStockSaleType, std::nullopt, std::nullopt});
        removeLines(company, posting, number);
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

bool newSaleNumberNotDigits(const InstalmentSale &sale)
{
    return sale.NewSale && !allDigits(sale.Text1[salebox::Number].trimmed());
}

QString saleLinesFullMessage()
{
    return QStringLiteral("U Y A R I -> Satış Satırları Dolu!\nYeni Bir Satır Eklenemez.");
}

QString saleNumberNotDigitsMessage()
{
    return numberNotDigitsMessage(QStringLiteral("S a t ı ş   N o"));
}

QString stockMissingMessage()
{
    return QStringLiteral("U Y A R I -> Stok Kartı Güncellenemiyor\nKRİTİK HATA: PINDAREX'İ ARAYIN");
}

QString customerMissingMessage()
{
    return QStringLiteral("U Y A R I -> Cari Karta Güncelleme Yapılamıyor.\nKRİTİK HATA: PINDAREX'İ ARAYIN");
}

QString customerNotFoundMessage()
{
    return QStringLiteral("U Y A R I -> Aranan Cari Hesap Kaydı Bulunamadı!\n\nCari Kart Penceresi İçin F9 tuşunu kullanabilirsiniz.");
}

QString lineStockNotFoundMessage(int row, const QString &code)
{
    return QStringLiteral("%1. Satır:\n\nU Y A R I -> Aranan Stok Kaydı Bulunamadı!\nStok Kodu: \"%2\"\n\n"
                          "Kayıt İşlemi Onaylanmıyor!")
        .arg(row + 1)
        .arg(code);
}

QString quantityEmptyMessage()
{
    return QStringLiteral("U Y A R I -> Miktar Boş Geçilemez.");
}

QString lineWithoutStockMessage()
{
    return QStringLiteral("U Y A R I -> Stok Kodu Boş Geçilemez.\nSatıra Stok Kodu İle Başlayınız.");
}

QString priceEmptyMessage()
{
    return QStringLiteral("U Y A R I -> Birim Fiyat Boş Geçilemez.");
}

QString tooManyInstalmentsMessage()
{
    return QStringLiteral("Sadece 50 ay vade yapılabilir");
}

QString notesBelowACentMessage(double base)
{
    const qint64 cents = wholeUnits(base, kNoteDecimals);
    const QString most =
        cents > 0 ? QStringLiteral("B u   T u t a r   E n   F a z l a   %1   T a k s i t e   B ö l ü n e b i l i r.")
                        .arg(std::min<qint64>(cents, kMaxInstalments))
                  : QStringLiteral("T a k s i t l e n d i r i l e c e k   T u t a r   Y o k.");
    return QStringLiteral("T a k s i t   S a y ı s ı   F a z l a.   H e r   S e n e t   E n   A z   0.01   O l m a l ı d ı r.\n\n")
           + most;
}

bool notesBelowACent(const InstalmentSale &sale)
{
    return notesBelowACent(saleValues(sale));
}

} // namespace melvork::instalments
