/*
 * Turns a filled grid into a stored outgoing bordro, undoes a stored one, and gives back picked
 * cheques that were never saved. The mode text is first resolved to a ChequeBordroInfo, which
 * decides the header table, the state the cheques get and whether an account is posted. A save
 * fills an OutSave inside the transaction and passes it through checking, header, posting and
 * cheque rows, with the commit last. A cancel compares the stored bordro with the loaded one, then
 * reverses the posting, the cheques and the header in one transaction. Both rely on `ref` to tell
 * stored cheque rows apart.
 */
#include "cheques/chequeout.h"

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

// A null movement type marks a bordro that leaves the account's card alone. Save and cancel both
// ask here, so a bordro saved without a posting is also cancelled without one.
bool postsAccount(const ChequeBordroInfo &bordro)
{
    return !bordro.accountMovementType.isNull();
}

// Dereferences `statusGiven` without a test, so it may be called only for a bordro that has one.
QString givenState(const ChequeBordroInfo &bordro)
{
    return chequeStatusCode(*bordro.statusGiven);
}

// A picked row whose cheque is gone or no longer as the picker left it; empty when every one is.
QString pickedRowRefusal(Database &db, const ChequeBordroInfo &bordro, const BordroGrid &grid)
{
    auto rs = db.openTable(tables::cekhar);
    // The seeks below look a cheque up by `ref`, so this index must be set before the loop.
    rs->setIndex(QStringLiteral("ref"));
    for (int r = 0; r < kGridRows; ++r) {
        const ChequeLine &line = grid[r];
        // A filled row without a `ref` is an own cheque that has no stored row yet, so there is
        // nothing to compare.
        if (!line.filled() || line[ColRef].trimmed().isEmpty())
            continue;
        // A successful seek also makes the cheque the current row, which the reads of `dur` and
        // `bno1` below depend on. The message counts from one: grid index 0 is reported as row 1.
        if (!seekKey(*rs, numberValue(line[ColRef])))
            return QStringLiteral("%1. Satırdaki %2 Numaralı Çek Kayıtlarda Bulunamadı.\n\nBordro Kaydedilmedi.")
                .arg(r + 1).arg(line[ColNumber].trimmed());
        // Both tests are needed: another bordro of the same mode gives its cheques the same `dur`,
        // and only a filled `bno1` shows that one has already been saved with this cheque.
        if (rs->text("dur") != givenState(bordro) || !rs->text("bno1").isEmpty())
            return QStringLiteral("%1. Satırdaki %2 Numaralı Çek Başka Bir İşlem Görmüş.\n\nBordro Kaydedilmedi.")
                .arg(r + 1).arg(line[ColNumber].trimmed());
    }
    return {};
}

// ---- the save's steps ----------------------------------------------------------------------

// What the save works on.
struct OutSave
{
    // The reference members borrow the caller's arguments, so an OutSave must not outlive the call
    // that made it.
    Database &db;
    const QString &mode;
    const ChequeBordroInfo &bordro;
    const BordroForm &form;
    // Worked out once from the form, so that header, cheque rows and posting all carry the same
    // number, account, date and total.
    BordroValues v;
    CardPosting posting;
    // Empty until checkOutStored opens it; writeOutHeader dereferences it and therefore has to run
    // afterwards.
    std::shared_ptr<Recordset> heads; // the bordro file, on its number index

    OutSave(Database &company, const QString &m, const ChequeBordroInfo &b, const BordroForm &f, MessageService &service)
        // The notice of a missing card carries no title of its own.
        : db(company), mode(m), bordro(b), form(f), v(bordroValues(f)), posting(company, service, kProgramName)
    {
    }
};

// What may have changed since the checks: the number saved meanwhile, the account box typed
// over after its lookup (no account card, or the kind rule once more), a picked cheque gone or
// moved on.
void checkOutStored(OutSave &s)
{
    s.heads = s.db.openTable(s.bordro.table.toString());
    s.heads->setIndex(QStringLiteral("bno"));
    // Looked up inside the save's transaction, immediately before the header is added, because the
    // free number found at lookup time may have been used since.
    if (seekKey(*s.heads, s.v.number))
        throw BordroRefusal{numberTakenMessage(s.v.number)};
    if (!cardExists(s.db, CardFile::Account, s.v.account))
        throw BordroRefusal{cardMissingRefusal(CardFile::Account, s.v.account)};
    // The result is read without a null test because the cardExists check above has already
    // refused a code without a card.
    auto cards = findByKey(s.db, tables::cari, QStringLiteral("kod"), s.v.account);
    if (!accountKindFits(s.mode, cards->text("drm")))
        throw BordroRefusal{accountKindRefusal(s.mode)};
    // An empty text means no row was refused. Passing this check is also what lets writeOutCheques
    // seek the picked rows without testing the result.
    if (const QString text = pickedRowRefusal(s.db, s.bordro, s.form.grid); !text.isEmpty())
        throw BordroRefusal{text};
}

// The new header.
void writeOutHeader(OutSave &s)
{
    Recordset &heads = *s.heads;
    // Adds without looking for an existing row, since checkOutStored has just found the number
    // free in this same recordset.
    heads.addNew();
    heads.setValue("bno", s.v.number);
    heads.setValue("tar", s.v.tar);
    heads.setValue("ckod", s.v.account);
    heads.setValue("csay", numberValue(s.form.totals.count));
    heads.setValue("ogun", s.v.days);
    // Without a valid due date the field gets an empty Value, not a serial number made from an
    // invalid date.
    heads.setValue("ovad", s.v.due.isValid() ? Value(dateSerial(s.v.due)) : Value());
    heads.setValue("tut", s.v.total);
    heads.setValue("PrjK", s.v.project);
    heads.update();
}

// The cheques: a picked one is edited, an own one typed into the grid is added (kind "B",
// numbered after the highest `ref`); each takes the bordro's number, account, date and state.
void writeOutCheques(OutSave &s)
{
    const QString state = givenState(s.bordro);
    auto rows = s.db.openTable(tables::cekhar);
    rows->setIndex(QStringLiteral("ref"));
    // Read once before any row is added, then carried along in the loop. Picked rows keep their
    // own `ref` and do not advance it, so only own cheques use up new numbers.
    qint64 highest = highestRefOf(*rows);
    for (int r = 0; r < kGridRows; ++r) {
        const ChequeLine &line = s.form.grid[r];
        if (!line.filled())
            continue;
        // The `ref` cell alone separates the two kinds of row: filled means a stored cheque to
        // edit, blank means an own cheque to add.
        const bool picked = !line[ColRef].trimmed().isEmpty();
        if (picked) {
            // The result is not tested because pickedRowRefusal found this `ref` earlier in the
            // same transaction. The seek is still needed to make the row current before the edit.
            seekKey(*rows, numberValue(line[ColRef]));
            rows->edit();
        } else {
            rows->addNew();
            highest = nextRef(highest);
            rows->setValue("ref", highest);
            // `bno` and `ckod` are what the cheque-in save fills with its bordro and customer. An
            // own cheque came in from nobody, so both stay empty.
            rows->setValue("bno", QString());
            rows->setValue("ckod", QString());
            rows->setValue("tip", chequeKindCode(ChequeKind::Debt));
            writeChequeFields(*rows, line);
        }
        // From here both kinds are treated alike. On a picked cheque `dur` already holds this
        // state, while `bno1` changes from empty to the number and so ties it to the saved bordro.
        rows->setValue("bno1", s.v.number);
        rows->setValue("ckod1", s.v.account);
        rows->setValue("tar1", s.v.tar);
        rows->setValue("dur", state);
        rows->update();
    }
}

} // namespace

const ChequeBordroInfo *chequeOutBordro(const QString &mode)
{
    return mode.isEmpty() ? nullptr : chequeBordroForOutMode(mode);
}

bool accountKindFits(const QString &mode, const QString &drm)
{
    // A code that matches no known kind fits neither mode, so the account is refused.
    const AccountKindInfo *kind = accountKindByCode(drm.trimmed());
    if (!kind)
        return false;
    // Mode "2" accepts only a bank; every other mode text accepts any known kind except a bank.
    // With `drm` "3", the bank, the answer is true for "2" and false for "1".
    return mode == QLatin1String("2") ? kind->kind == AccountKind::Bank : kind->kind != AccountKind::Bank;
}

QString accountKindRefusal(const QString &mode)
{
    if (mode == QLatin1String("2"))
        return QStringLiteral("B u l u n a n   C a r i   H e s a p   K a y d ı   B a n k a   D e ğ i l.\n\nC a r i   K a r t   P e n c e r e s i   İ ç i n   F9   T u ş u n u   K u l l a n a b i l i r s i n i z.");
    return QStringLiteral("B u l u n a n   C a r i   H e s a p   K a y d ı   C i r o   Y a p m a k   İ ç i n   U y g u n   D e ğ i l.\n\nCari Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz.");
}

QString accountNotFoundMessage()
{
    return QStringLiteral("A r a n a n   C a r i   H e s a p   K a y d ı   B u l u n a m a d ı.\n\nC a r i    K a r t   P e n c e r e s i    İ ç i n   F9   T u ş u n u    K u l l a n a b i l i r s i n i z.");
}

PostingOutcome saveChequeOutBordro(Database &company, const QString &mode, const BordroForm &form,
                                   const BordroLookup &lookup, MessageService &service)
{
    const ChequeBordroInfo *bordro = chequeOutBordro(mode);
    if (!bordro)
        return PostingOutcome::Incomplete;
    if (const std::optional<PostingOutcome> refused = refuseBeforeSave(*bordro, form, lookup, service))
        return *refused;
    try {
        Transaction tx(company);
        OutSave s(company, mode, *bordro, form, service);
        // Must come before the first write: it sets up `heads` and throws its refusals while
        // nothing has been changed.
        checkOutStored(s);
        writeOutHeader(s);
        if (postsAccount(*bordro))
            s.posting.postAccount(s.v.account, Side::Debit, s.v.total, QStringLiteral("Cari Karta Güncelleme Yapılamıyor"));
        writeOutCheques(s);
        if (postsAccount(*bordro))
            postBordroMovement(s.posting, *bordro, s.v, QStringLiteral("Çek Çıkışı ->Cari"));
        // Has to precede the commit, so that anything the posting still does belongs to the same
        // transaction.
        s.posting.finish();
        tx.commit();
    } catch (const BordroRefusal &r) {
        // The exception has already destroyed `tx` on its way out of the try block, so the message
        // does not appear while the transaction is open.
        return refusePosting(service, r.text);
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

PostingOutcome cancelChequeOutBordro(Database &company, const QString &mode, const BordroLookup &lookup,
                                     MessageService &service)
{
    const ChequeBordroInfo *bordro = chequeOutBordro(mode);
    if (!bordro || lookup.isNew || lookup.number.isEmpty())
        return PostingOutcome::Incomplete;
    // This is the lock as the lookup saw it. The stored cheques are compared again inside the
    // transaction, which catches changes made after the lookup.
    if (lookup.locked)
        return refusePosting(service, lockedBordroMessage(*bordro));
    try {
        Transaction tx(company);
        // Its cheques are found by the loaded account; a bordro deleted, cancelled and made anew,
        // or changed otherwise elsewhere since the load is not the one on screen.
        const BordroCheques cheques = storedBordroCheques(company, *bordro, lookup.number, lookup.loadedAccount);
        if (const std::optional<QString> refusal =
                loadedBordroRefusal(company, *bordro, lookup, cheques, bordroChangedCancelMessage(lookup.number))) {
            // Ended explicitly because the message is shown while `tx` is still in scope;
            // otherwise the transaction would stay open until the user answered.
            tx.rollback();
            return refusePosting(service, *refusal);
        }
        CardPosting posting(company, service, g().messageTitle.value());
        // What the stored movement carries comes off its account.
        if (postsAccount(*bordro))
            takeBackBordroMovement(posting, *bordro, lookup.number, service);
        auto rows = company.openTable(tables::cekhar);
        rows->setIndex(QStringLiteral("ref"));
        for (const BordroCheque &c : cheques.rows) {
            seekKey(*rows, c.ref);
            // An own cheque's row was created by the bordro's save, so it disappears with the
            // bordro. A customer cheque existed before and is only detached below, keeping its
            // `bno` and `ckod`.
            if (c.tip == chequeKindCode(ChequeKind::Debt)) {
                rows->deleteRow();
                continue;
            }
            rows->edit();
            rows->setValue("bno1", QString());
            rows->setValue("ckod1", QString());
            rows->setValue("tar1", Value());
            rows->setValue("dur", chequeStatusCode(ChequeStatus::InPortfolio));
            rows->update();
        }
        deleteBordroHeader(company, *bordro, lookup.number, service, g().messageTitle.value());
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

void returnToPortfolio(Database &company, const QString &mode, const std::vector<qint64> &refs)
{
    const ChequeBordroInfo *bordro = chequeOutBordro(mode);
    if (!bordro || refs.empty())
        return;
    Transaction tx(company);
    for (qint64 ref : refs) {
        auto rs = chequeByRef(company, ref);
        // Skips a cheque that is gone, has left the given state, or carries a `bno1` and so
        // belongs to a saved bordro. The remaining refs are still handled.
        if (!rs || rs->text("dur") != givenState(*bordro) || !rs->text("bno1").isEmpty())
            continue;
        if (rs->text("tip") == chequeKindCode(ChequeKind::Debt)) {
            rs->deleteRow();
            continue;
        }
        rs->edit();
        rs->setValue("bno1", QString());
        rs->setValue("ckod1", QString());
        rs->setValue("tar1", Value());
        rs->setValue("dur", chequeStatusCode(ChequeStatus::InPortfolio));
        rs->update();
    }
    tx.commit();
}

namespace chequeouttext {

QString changeRefusal()
{
    return QStringLiteral("B o r d r o   Ü z e r i n d e   D e ğ i ş i k l i k   Y a p a m a z s ı n ı z.");
}

QString lockRefusal()
{
    return QStringLiteral("K a y ı t l ı   Ç e k   v e y a   Ç e k l e r   İ ş l e m   G ö r m ü ş.\nB o r d r o   Ü z e r i n d e   İ ş l e m    Y a p a m a z s ı n ı z.");
}

QString pickerRefusal()
{
    return QStringLiteral("P o r t f ö y d e   B e k l e y e n   Ç e k l e r e   U l a ş m a k   İ ç i n   B o ş   B i r   S a t ı r d a   F9   T u ş u n a   B a s ı n ı z.");
}

QString insertRefusal()
{
    return QStringLiteral("Y e n i   B i r   B o r ç   Ç e k i   K a y d ı   Y a p m a k   İ ç i n   B o ş   B i r   S a t ı r d a   INSERT   T u ş u n a   B a s ı n ı z.");
}

QString ownChequeQuestion()
{
    return QStringLiteral("B o r ç   Ç e k i   K a y d ı   Y a p ı y o r s u n u z.");
}

// One question serves both outcomes of returnToPortfolio: a customer cheque goes back to the
// portfolio, an own cheque's row is deleted.
QString deleteQuestion()
{
    return QStringLiteral("M ü ş t e r i   Ç e k i   P o r t f ö y e   G e r i   G ö n d e r i l e c e k.\nB o r ç   Ç e k i   K a y d ı   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?");
}

QString printQuestion()
{
    return QStringLiteral("Ç e k   B o r d r o s u   Y a z ı c ı y a   G ö n d e r i l e c e k.\n\nO n a y l ı y o r   m u s u n u z?");
}

QString saveDoneQuestion()
{
    return QStringLiteral("K a y ı t   Y a p ı l d ı.\n\nÇ e k   B o r d r o s u   Y a z ı c ı y a   G ö n d e r i l e c e k.\n\nO n a y l ı y o r  m u s u n u z?");
}

} // namespace chequeouttext

} // namespace melvork::cheques
