#include "cheques/chequein.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork::cheques {

namespace {

const ChequeBordroInfo &chequeIn()
{
    return *chequeBordro(tables::cekbor);
}

void deleteChequeRows(Database &db, const BordroCheques &cheques)
{
    auto rs = db.openTable(tables::cekhar);
    for (const BordroCheque &c : cheques.rows) {
        rs->setBookmark(c.row);
        rs->deleteRow();
    }
}

// ---- the save's steps ----------------------------------------------------------------------

// What the save works on.
struct InSave
{
    Database &db;
    const ChequeInForm &form;
    const BordroLookup &lookup;
    BordroValues v;
    CardPosting posting;
    BordroCheques stored; // a loaded bordro's cheques as they are stored now

    InSave(Database &company, const ChequeInForm &f, const BordroLookup &l, MessageService &service)
        // The missing card of the save is reported in a box without a title of its own.
        : db(company), form(f), lookup(l), v(bordroValues(f)), posting(company, service, kProgramName)
    {
    }
};

// The header: the customer must be an account card; a new bordro's number must still be free;
// a loaded bordro must still be stored as it was loaded, every cheque in the portfolio. Then the
// header row is added or rewritten.
void writeInHeader(InSave &s)
{
    // The bordro credits the customer: a code that is no account card (deleted since its look-up,
    // or typed past it) is refused naming it, nothing written.
    if (!cardExists(s.db, CardFile::Account, s.v.account))
        throw BordroRefusal{cardMissingRefusal(CardFile::Account, s.v.account)};
    auto heads = s.db.openTable(tables::cekbor);
    heads->setIndex(QStringLiteral("bno"));
    if (s.lookup.isNew) {
        if (seekKey(*heads, s.v.number))
            throw BordroRefusal{numberTakenMessage(s.v.number)};
        heads->addNew();
    } else {
        s.stored = storedBordroCheques(s.db, chequeIn(), s.lookup.number);
        if (const std::optional<QString> refusal = loadedBordroRefusal(s.db, chequeIn(), s.lookup, s.stored,
                                                                        bordroChangedSaveMessage(s.lookup.number)))
            throw BordroRefusal{*refusal};
        if (!seekKey(*heads, s.lookup.number))
            throw BordroRefusal{bordroGoneMessage(s.lookup.number)};
        heads->edit();
    }
    heads->setValue("bno", s.v.number);
    heads->setValue("tar", s.v.tar);
    heads->setValue("ckod", s.v.account);
    heads->setValue("csay", qint64(numberValue(s.form.totals.count)));
    heads->setValue("ogun", s.v.days);
    heads->setValue("ovad", s.v.due.isValid() ? Value(dateSerial(s.v.due)) : Value());
    heads->setValue("tut", s.v.total);
    heads->setValue("tip", chequeKindCode(ChequeKind::Customer));
    heads->setValue("PrjK", s.v.project);
    heads->update();
}

// The customer's card: the stored bordro's movement goes with what it carries; the bordro's
// total goes to the customer's credit.
void postCustomer(InSave &s)
{
    if (!s.lookup.isNew)
        s.posting.takeBackAccountMovements(bordroMovementKey(chequeIn(), s.lookup.number), QString());
    s.posting.postAccount(s.v.account, Side::Credit, s.v.total, QStringLiteral("Cari Karta Güncelleme Yapılamıyor"));
}

// The cheques: a loaded bordro's stored rows go, then every filled grid row is written anew,
// in the portfolio, numbered after the highest `ref`.
void writeInCheques(InSave &s)
{
    if (!s.lookup.isNew)
        deleteChequeRows(s.db, s.stored);
    auto rows = s.db.openTable(tables::cekhar);
    rows->setIndex(QStringLiteral("ref"));
    const qint64 lastRef = highestRefOf(*rows);
    for (int r = 0; r < kGridRows; ++r) {
        const ChequeLine &line = s.form.grid[r];
        if (!line.filled())
            continue;
        rows->addNew();
        rows->setValue("ref", lineRef(lastRef, r));
        rows->setValue("bno", s.v.number);
        rows->setValue("bno1", QString());
        rows->setValue("ckod", s.v.account);
        rows->setValue("ckod1", QString());
        rows->setValue("tar", s.v.tar);
        rows->setValue("tip", chequeKindCode(ChequeKind::Customer));
        rows->setValue("dur", chequeStatusCode(ChequeStatus::InPortfolio));
        writeChequeFields(*rows, line);
        rows->update();
    }
}

} // namespace

PostingOutcome saveChequeInBordro(Database &company, const ChequeInForm &form, const BordroLookup &lookup,
                                  MessageService &service)
{
    if (const std::optional<PostingOutcome> refused = refuseBeforeSave(chequeIn(), form, lookup, service))
        return *refused;
    try {
        Transaction tx(company);
        InSave s(company, form, lookup, service);
        writeInHeader(s);
        postCustomer(s);
        writeInCheques(s);
        postBordroMovement(s.posting, chequeIn(), s.v, QStringLiteral("Çek Girişi"));
        s.posting.finish();
        tx.commit();
    } catch (const BordroRefusal &r) {
        return refusePosting(service, r.text);
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

PostingOutcome cancelChequeInBordro(Database &company, const BordroLookup &lookup, MessageService &service)
{
    if (lookup.isNew || lookup.number.isEmpty())
        return PostingOutcome::Incomplete;
    if (lookup.locked)
        return refusePosting(service, lockedBordroMessage(chequeIn()));
    try {
        Transaction tx(company);
        const BordroCheques stored = storedBordroCheques(company, chequeIn(), lookup.number);
        if (const std::optional<QString> refusal =
                loadedBordroRefusal(company, chequeIn(), lookup, stored, bordroChangedCancelMessage(lookup.number))) {
            tx.rollback();
            return refusePosting(service, *refusal);
        }
        CardPosting posting(company, service, g().messageTitle.value());
        takeBackBordroMovement(posting, chequeIn(), lookup.number, service);
        deleteChequeRows(company, stored);
        deleteBordroHeader(company, chequeIn(), lookup.number, service, g().messageTitle.value());
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

QString saveDoneQuestion()
{
    return QStringLiteral("K a y ı t   Y a p ı l d ı.\n\nÇ e k   B o r d r o s u   Y a z ı c ı y a    G ö n d e r i l e c e k.\n\nO n a y l ı y o r    m u s u n u z?");
}

QString cancelQuestion()
{
    return QStringLiteral("Ç e k   B o r d r o s u   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?");
}

QString numberChangedMessage()
{
    return QStringLiteral("B o r d r o   N u m a r a s ı   D e ğ i ş t i r i l m i ş.\n\nBordroyu Getirmek İçin Numarada ENTER Tuşuna Basınız.");
}

QString customerNotFoundMessage()
{
    return QStringLiteral("A r a n a n   C a r i   H e s a p   K a y d ı   B u l u n a m a d ı.\n\nC a r i   K a r t   P e n c e r e s i   İ ç i n   F9  T u ş u n u   K u l l a n a b i l i r s i n i z.");
}

QString lockedMessage()
{
    return QStringLiteral("K a y ı t l ı   Ç e k   v e y a   Ç e k l e r   İ ş l e m   G ö r m ü ş.\nB o r d r o   Ü z e r i n d e   İ ş l e m   Y a p a m a z s ı n ı z.");
}

} // namespace melvork::cheques
