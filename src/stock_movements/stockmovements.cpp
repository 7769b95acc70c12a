/*
 * Saves, corrects and deletes manual stock movements, keeps the stock card's totals in step with
 * them and adds up the movements of one stock. An entry is checked as far as possible from its
 * texts alone; what depends on stored data is checked inside the transaction that also writes. Row
 * and card are changed in that same transaction, and a refusal there rolls it back, so neither
 * moves without the other. A correction takes the old quantity off the old card before it posts
 * the new one, and a deletion does only the taking off.
 */
#include "stock_movements/stockmovements.h"

#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/fieldrules.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <cmath>

namespace melvork {

// ---- Texts ---------------------------------------------------------------------------------

namespace stocktext {
QString incompleteEntry()
{
    return QStringLiteral("<İşlem Tipi>, <Tarih> ve <Miktar> Bilgi Kutularını Eksiksiz Doldurunuz.\n\nKayıt Geçersiz.");
}
QString unknownType()
{
    return QStringLiteral("İşlem Tipi Listede Yok.\n\nKayıt Geçersiz.");
}
QString numberTooLong()
{
    // The 9 in the text must agree with kStockNumberLength, the limit that hareketkaydet() checks.
    return QStringLiteral("Evrak No En Fazla 9 Karakter Olabilir.\n\nKayıt Geçersiz.");
}
// For a correction whose row can no longer be found; rowChanged() is for one that no longer
// matches what the dialog loaded.
QString rowGone()
{
    return QStringLiteral("Düzeltilecek Hareket Artık Yok.\n\nKayıt Geçersiz.");
}
QString rowChanged()
{
    return QStringLiteral("Düzeltilen Hareket Başka Bir İş İstasyonunda Değiştirilmiş veya Silinmiş.\n\n"
                          "Kayıt Yapılmadı; Hareketi Yeniden Getiriniz.");
}
QString deleteChanged()
{
    return QStringLiteral("Silinecek Hareket Başka Bir İş İstasyonunda Değiştirilmiş veya Silinmiş.\n\n"
                          "Kayıt Silinmedi; Liste Yeniden Getiriliyor.");
}
QString cardNotUpdated()
{
    return QStringLiteral("Stok Kartı Güncellenemiyor");
}
QString stockNotFound()
{
    return QStringLiteral("Aranan Stok Kaydı Bulunamadı.\n\nStok Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz.");
}
QString deleteQuestion()
{
    return QStringLiteral("Stok Hareket Kaydı Silinecek.\nOnaylıyor musunuz?");
}
QString deleteRefusal()
{
    return QStringLiteral("Sadece Evrak Numarası < E > İle Başlayan Kayıtları Silebilirsiniz.");
}
QString customerEmpty()
{
    return QStringLiteral("M ü ş t e r i   K o d u    B ö l ü m ü nü    B o ş   G e ç i y o r s u n u z.\n\n"
                          "M ü ş t e r i   K o d u n u n    B o ş   G e ç i l m e s i    D u r u m u n d a,\n"
                          "S t o k    B a z ı n d a    M ü ş t e r i    H a r e k e t l e r i    R a p o r u ' n u"
                          "    A l a m a z s ı n ı z.\n");
}
QString customerNotFound()
{
    return QStringLiteral("G i r i l e n    M ü ş t e r i   K o d u    B u l u n a m a d ı.\n\n"
                          "M ü ş t e r i    K o d u n u    B o ş   G e ç i y o r s u n u z.\n");
}
} // namespace stocktext

// ---- Shared texts --------------------------------------------------------------------------

QString quantityText(double value)
{
    return binlikayir(decimalText(value));
}

QString quantityTotalText(double total)
{
    return quantityText(cardTotal(total, kQuantityDecimals));
}

QString quantityTotalText(const CardSum &total)
{
    return groupedDecimalText(total, kQuantityDecimals);
}

// ---- The manual movement -------------------------------------------------------------------

namespace {

const StockMovementTypeInfo *manualType(const QString &code)
{
    const StockMovementTypeInfo *t = stockMovementType(code);
    // Unknown codes and known types that are not manual both give null, so callers treat them
    // alike.
    return t && t->manual ? t : nullptr;
}

// The quantity a row carries on the side of its manual type; 0 for any other type.
double manualQuantity(const StockMovement &m, Flow &flow)
{
    const StockMovementTypeInfo *t = manualType(m.tip);
    // Callers test the flow and not the returned 0, because a manual row may itself carry a
    // quantity of 0.
    flow = t ? t->flow : Flow::None;
    if (flow == Flow::In)
        return m.brc;
    if (flow == Flow::Out)
        return m.alc;
    return 0;
}

} // namespace

QStringList stockTypeEntries()
{
    QStringList out;
    for (const StockMovementTypeInfo &t : stockMovementTypes())
        if (t.manual)
            out << t.code.toString() + t.label.toString();
    return out;
}

QString stockTypeText(const QString &tip)
{
    const StockMovementTypeInfo *t = manualType(tip);
    return t ? t->code.toString() + t->label.toString() : QString();
}

StockSaveResult hareketkaydet(Database &company, const StockEntry &entry, MessageService &service)
{
    StockSaveResult r;
    const QDate date = dateFromText(entry.date.trimmed());
    const std::optional<double> quantity = readStrict(entry.quantity);
    if (entry.type.isEmpty() || entry.date.isEmpty() || !date.isValid() || entry.quantity.isEmpty() || !quantity) {
        r.refusal = stocktext::incompleteEntry();
        return r;
    }
    // What the quantity box refuses, however it came past the box (F3 from another box): never
    // a movement or a card total past the largest quantity. A correction that keeps the
    // quantity a row an earlier version stored past it (a carried balance) is saved: checked
    // on the row.
    const bool pastBox = !withinLargestAmount(*quantity);
    if (pastBox && !entry.ref) {
        r.refusal = quantityUnreadableMessage(entry.quantity);
        return r;
    }
    // The box holds code and label together; the first two characters, in upper case, are looked
    // up as the code.
    const StockMovementTypeInfo *type = manualType(trUpper(entry.type.left(2)));
    if (!type) {
        r.refusal = stocktext::unknownType();
        return r;
    }
    // The limit is for the number as typed; the manual prefix added further down is not counted.
    if (entry.number.size() > kStockNumberLength) {
        r.refusal = stocktext::numberTooLong();
        return r;
    }
    // What else the quantity box refuses (a fourth decimal, a "-"); a correction keeping a stored
    // quantity past the box is checked on the row.
    if (!pastBox)
        if (const std::optional<QString> refusal = figureRefusal(entry.quantity, FigureBox::Quantity)) {
            r.refusal = *refusal;
            return r;
        }
    // The unit price is one its box takes: kept to its thousandths, never rounded, and never
    // a text read as another price ("NaN" as 0, "1e20").
    if (const std::optional<QString> refusal = figureRefusal(entry.price, FigureBox::Price)) {
        r.refusal = *refusal;
        return r;
    }
    // A description longer than the movement keeps is refused, never cut.
    if (const std::optional<QString> past = textPastFieldRefusal(
            entry.description, textFieldWidth(tables::stokhar, QStringLiteral("ack")), descriptionBoxName())) {
        r.refusal = *past;
        return r;
    }
    r.priceText = priceBoxText(entry.price);

    StockMovement m;
    // The prefix is what marks the row as manual: the list lets only such rows be corrected or
    // deleted, and hareketsil() checks it again.
    m.eno = kManualEnoPrefix.toString() + entry.number;
    m.tar = dateSerial(date);
    // stoktoplam() searches with the same cardKey() form, so a code stored in another form could
    // be missing from the totals.
    m.skod = cardKey(entry.stock);
    m.ckod = cardKey(cutToWidth(entry.customer.trimmed(), 10));
    m.tip = type->code.toString();
    m.PrjK = cardKey(cutToWidth(entry.project.trimmed(), 15));
    m.ack = entry.description.trimmed();
    // The quantity stands on one side only: 5 of an incoming type gives brc 5 and alc 0, an
    // outgoing type the reverse.
    m.brc = type->flow == Flow::In ? *quantity : 0.0;
    m.alc = type->flow == Flow::Out ? *quantity : 0.0;
    // Read back from the box text and not from the raw entry, so that the stored price is the one
    // the dialog shows after saving.
    m.bfiy = readAmount(r.priceText);

    Transaction tx(company);
    // The movement is the stock card's: a code that is no stock card (deleted since the list
    // showed it) is refused before anything is written.
    if (!cardExists(company, CardFile::Stock, m.skod)) {
        r.refusal = cardMissingRefusal(CardFile::Stock, m.skod);
        tx.rollback();
        return r;
    }
    CardPosting posting(company, service, kProgramName);
    if (entry.ref) {
        const std::optional<StockMovement> old = posting.stockMovement(*entry.ref);
        if (!old) {
            r.refusal = stocktext::rowGone();
            tx.rollback();
            return r;
        }
        // Compared inside the transaction and before the first write, so that a change made at
        // another workstation is not overwritten.
        if (!entry.loaded.unchanged(company)) {
            r.refusal = stocktext::rowChanged();
            tx.rollback();
            return r;
        }
        Flow oldFlow = Flow::None;
        const double oldQuantity = manualQuantity(*old, oldFlow);
        // A quantity past the limit passes only if it equals the stored one at the quantity's
        // decimals; changing it to another such value is refused.
        if (pastBox && compareTotals(*quantity, oldQuantity, kQuantityDecimals) != 0) {
            r.refusal = quantityUnreadableMessage(entry.quantity);
            tx.rollback();
            return r;
        }
        // The corrected row keeps its ref, so it is rewritten in place and not added a second
        // time.
        m.ref = old->ref;
        posting.rewriteStockMovement(m);
        // Uses the old row's stock and side, which may differ from the new ones. Changing 10 in to
        // 12 in posts -10 and then 12, a net 2; changing 10 in to 4 out takes 10 off the in side
        // and adds 4 to the out side.
        if (oldFlow != Flow::None)
            posting.postStock(old->skod, oldFlow, -oldQuantity, stocktext::cardNotUpdated());
    } else {
        m.ref = posting.addStockMovement(m);
    }
    // Shared by both branches: a new movement posts only this, a correction posts it after the old
    // quantity has been taken back.
    posting.postStock(m.skod, type->flow, *quantity, stocktext::cardNotUpdated());
    tx.commit();
    // Set only after the commit; the refusals above return with a text in its place.
    r.saved = true;
    r.ref = m.ref;
    return r;
}

bool hareketsil(Database &company, qint64 ref, const LoadedRows &shown, MessageService &service)
{
    Transaction tx(company);
    // The rows the user saw are compared first, so that a confirmation given for one state of the
    // row does not delete another.
    if (!shown.unchanged(company)) {
        tx.rollback();
        refuse(service, stocktext::deleteChanged());
        return false;
    }
    CardPosting posting(company, service, kProgramName);
    const std::optional<StockMovement> found = posting.stockMovement(ref);
    // The prefix is checked on the stored row, independently of the caller's own check; a missing
    // or non-manual row ends without a message.
    if (!found || !found->eno.startsWith(kManualEnoPrefix)) {
        tx.rollback();
        return false;
    }
    const std::optional<StockMovement> row = posting.deleteStockMovement(ref);
    if (!row) {
        tx.rollback();
        return false;
    }
    Flow flow = Flow::None;
    // The quantity to take back is that of the row just deleted: removing 10 in posts -10 to the
    // in side of its card.
    const double quantity = manualQuantity(*row, flow);
    if (flow != Flow::None)
        posting.postStock(row->skod, flow, -quantity, stocktext::cardNotUpdated());
    else
        posting.postStock(row->skod, Flow::None, 0, stocktext::cardNotUpdated());
    tx.commit();
    return true;
}

// ---- The list's totals ---------------------------------------------------------------------

StockListTotals stoktoplam(Database &company, const QString &code)
{
    auto rs = company.openQuery(Query(tables::stokhar).where(F("skod") == cardKey(code)));
    // One slot for each term below, in the same order.
    std::vector<double> amounts(4);
    const std::vector<CardSum> s = rs->cardSums(
        std::vector<Recordset::SumTerm>{
            {QStringLiteral("brc"), QString(), true},
            {QStringLiteral("alc"), QString(), true},
            {QStringLiteral("brc"), QStringLiteral("bfiy"), true},
            {QStringLiteral("alc"), QStringLiteral("bfiy"), true},
        },
        &amounts);
    // The quantities are taken as card sums from the first two terms, the amounts (quantity times
    // unit price) from the last two slots.
    return StockListTotals{s[0], s[1], amounts[2], amounts[3]};
}

QStringList stockTotalTexts(const StockListTotals &t)
{
    // Six texts in pairs, in and out for each of the list's three total rows, so their order has
    // to match totalRows in shargirConfig().
    QStringList out;
    // The remainder in thousandths, as the quantities were typed: 0.700 - 0.200 is 0.500 and
    // rounds to 1, where the binary difference 0.49999999999999994 would round to nothing.
    const CardSum remaining = CardSum(t.in).subtract(t.out);
    QString whole = groupedDecimalText(remaining.absolute(), 0);
    // A remainder that rounds to 0, such as 0.300, leaves both of its places empty.
    if (whole == QLatin1String("0"))
        whole.clear();
    out << quantityTotalText(t.in) << quantityTotalText(t.out);
    // The sign picks the side and the text has none: 10 in and 4 out puts 6 under the in column, 4
    // in and 10 out puts 6 under the out column.
    out << (remaining.sign() > 0 ? whole : QString());
    out << (remaining.sign() < 0 ? whole : QString());
    out << formatAmount(t.inAmount) << formatAmount(t.outAmount);
    return out;
}

} // namespace melvork
