#include "account_movements/accountmovements.h"

#include "cheques/bordro.h"
#include "cheques/chequechoice.h"
#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/notepayment.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork {

// ---- Texts ---------------------------------------------------------------------------------

namespace movementtext {
QString incompleteEntry()
{
    return QStringLiteral("<İşlem Tipi>, <Tarih> ve <Tutar> B i l g i    K u t u l a r ı n ı    E k s i k s i z    "
                          "D o l d u r u n u z.\n\nK a y ı t   G e ç e r s i z.");
}
QString unknownType()
{
    return QStringLiteral("İ ş l e m   T i p i   L i s t e d e   Y o k.\n\nK a y ı t   G e ç e r s i z.");
}
QString numberTooLong()
{
    return QStringLiteral("E v r a k   N o   E n   F a z l a   9   K a r a k t e r   O l a b i l i r.\n\n"
                          "K a y ı t   G e ç e r s i z.");
}
QString rowGone()
{
    return QStringLiteral("D ü z e l t i l e c e k   H a r e k e t   A r t ı k   Y o k.\n\n"
                          "K a y ı t   G e ç e r s i z.");
}
QString rowChanged()
{
    return QStringLiteral("D ü z e l t i l e n   H a r e k e t   B a ş k a   B i r   İ ş   İ s t a s y o n u n d a   "
                          "D e ğ i ş t i r i l m i ş   v e y a   S i l i n m i ş.\n\n"
                          "K a y ı t   Y a p ı l m a d ı;   H a r e k e t i   Y e n i d e n   G e t i r i n i z.");
}
QString deleteChanged()
{
    return QStringLiteral("S i l i n e c e k   H a r e k e t   B a ş k a   B i r   İ ş   İ s t a s y o n u n d a   "
                          "D e ğ i ş t i r i l m i ş   v e y a   S i l i n m i ş.\n\n"
                          "K a y ı t   S i l i n m e d i;   L i s t e   Y e n i d e n   G e t i r i l i y o r.");
}
QString cardNotUpdatedOnSave()
{
    return QStringLiteral("Cari Hesap Kartı Güncellenemiyor");
}
QString cardNotUpdated()
{
    return QStringLiteral("Cari Hesap Kartı Güncellenemiyor.");
}
QString noteNotUpdated()
{
    return QStringLiteral("Senet Güncellemiyor");
}
QString chequeNotUpdated()
{
    return QStringLiteral("Çek Güncellenemiyor");
}
QString deleteQuestion()
{
    return QStringLiteral("C a r i   H a r e k e t   S i l i n e c e k.\nO n a y l ı y o r   m u s u n u z?");
}
QString deleteRefusal()
{
    return QStringLiteral("E v r a k   N u m a r a s ı   < E >  İ l e   B a ş l a y a n,\n"
                          "E v r a k    N u m a r a s ı   < F >   İ l e    B a ş l a y a n,\n"
                          "E v r a k    N u m a r a s ı   < Karş.Çek >   O l a n ,\n"
                          "E v r a k    N u m a r a s ı    < Tahsil Çek >   O l a n,\n"
                          "K a y ı t l a  r ı    S i l e b i l i r s i n i z.!");
}
QString accountNotFound()
{
    return QStringLiteral("A r a n  a n    C a r i    H e s a p    K a y d ı   B u l u n a m a d ı.\n\n"
                          "C a r i    K a r t    P e n c e r e s i   İ ç i n   F9   T u ş u n u    "
                          "K u l l a n a b i l i r s i n i z.");
}
} // namespace movementtext

// ---- The manual movement -------------------------------------------------------------------

namespace {

// One of the nineteen two-letter codes (the instalment codes are written by their own
// windows only).
const AccountMovementTypeInfo *manualType(const QString &code)
{
    const AccountMovementTypeInfo *t = accountMovementType(code);
    return t && !t->instalment ? t : nullptr;
}

double sideAmount(const AccountMovement &m, Side side)
{
    if (side == Side::Debit)
        return m.brc.value_or(0);
    if (side == Side::Credit)
        return m.alc.value_or(0);
    return 0;
}

} // namespace

QString storedTypeText(const QString &tip)
{
    const AccountMovementTypeInfo *t = manualType(tip);
    return t ? t->code.toString() + t->storedSuffix.toString() : QString();
}

AccountSaveResult harkaydet(Database &company, const ManualEntry &entry, MessageService &service)
{
    AccountSaveResult r;
    const QString tip = entry.type.left(2);
    const QDate date = dateFromText(entry.date.trimmed());
    const std::optional<double> typed = readStrict(entry.amount);
    if (entry.date.trimmed().isEmpty() || !date.isValid() || entry.type.trimmed().isEmpty() || !typed ||
        yuvarla(*typed) == 0) {
        r.refusal = movementtext::incompleteEntry();
        return r;
    }
    // A third decimal is refused as the money box refuses it, never stored rounded.
    if (const std::optional<QString> pastCents = pastCentsRefusal(entry.amount)) {
        r.refusal = *pastCents;
        return r;
    }
    // What the amount box refuses, however it came past the box (F3 from another box): never a
    // movement or a card total past the largest amount. A correction that keeps the amount a
    // row an earlier version stored past it (a carried balance) is saved: checked on the row.
    const bool pastBox = !withinLargestAmount(*typed);
    if (pastBox && !entry.ref) {
        r.refusal = amountUnreadableMessage(entry.amount);
        return r;
    }
    // What else the amount box refuses: a "-" (the box takes none; its display form would drop
    // it), a second point. A correction keeping a stored figure past the box is checked on the row.
    if (!pastBox)
        if (const std::optional<QString> refusal = figureRefusal(entry.amount, FigureBox::Money)) {
            r.refusal = *refusal;
            return r;
        }
    const AccountMovementTypeInfo *type = manualType(tip);
    if (!type) {
        r.refusal = movementtext::unknownType();
        return r;
    }
    if (entry.number.size() > kManualNumberLength) {
        r.refusal = movementtext::numberTooLong();
        return r;
    }
    // A description longer than the movement keeps is refused, never cut.
    if (const std::optional<QString> past = textPastFieldRefusal(
            entry.description, textFieldWidth(tables::carihar, QStringLiteral("ack")), descriptionBoxName())) {
        r.refusal = *past;
        return r;
    }
    r.amountText = tutarduzen(entry.amount);
    const double amount = readAmount(r.amountText);

    AccountMovement m;
    m.eno = kManualEnoPrefix.toString() + entry.number;
    m.tar = dateSerial(date);
    m.ckod = cardKey(entry.account);
    m.tip = tip;
    m.ack = entry.description.trimmed();
    m.PrjK = cardKey(entry.project);
    m.brc = type->side == Side::Debit ? amount : 0.0;
    m.alc = type->side == Side::Credit ? amount : 0.0;

    Transaction tx(company);
    // The movement is the account's: a code that is no account card (deleted since the list
    // showed it) is refused before anything is written.
    if (!cardExists(company, CardFile::Account, m.ckod)) {
        r.refusal = cardMissingRefusal(CardFile::Account, m.ckod);
        tx.rollback();
        return r;
    }
    CardPosting posting(company, service, kProgramName);
    if (entry.ref) {
        const std::optional<AccountMovement> old = posting.accountMovement(*entry.ref);
        if (!old) {
            r.refusal = movementtext::rowGone();
            tx.rollback();
            return r;
        }
        if (!entry.loaded.unchanged(company)) {
            r.refusal = movementtext::rowChanged();
            tx.rollback();
            return r;
        }
        const Side oldSide = accountMovementSide(old->tip);
        if (pastBox && compareTotals(amount, sideAmount(*old, oldSide), 2) != 0) {
            r.refusal = amountUnreadableMessage(entry.amount);
            tx.rollback();
            return r;
        }
        m.ref = old->ref;
        posting.rewriteAccountMovement(m);
        posting.postAccount(old->ckod, oldSide, -sideAmount(*old, oldSide), movementtext::cardNotUpdatedOnSave());
    } else {
        m.ref = posting.addAccountMovement(m);
    }
    posting.postAccount(m.ckod, type->side, amount, movementtext::cardNotUpdatedOnSave());
    posting.finish();
    tx.commit();
    r.saved = true;
    r.ref = m.ref;
    return r;
}

// ---- Deletion ------------------------------------------------------------------------------

DeletionKind deletionKind(const QString &eno)
{
    const QString t = eno.trimmed();
    if (t == kChequeBouncedEno)
        return DeletionKind::BouncedCheque;
    if (eno.startsWith(u'F') || eno.startsWith(kManualEnoPrefix) || eno.startsWith(u'T') ||
        t == kChequeCollectedEno)
        return DeletionKind::Row;
    return DeletionKind::Refused;
}

Side reversalSide(const QString &tip)
{
    if (tip == QStringLiteral("S") || tip == QStringLiteral("P"))
        return Side::None;
    return accountMovementSide(tip);
}

QString chequeNumberOf(const QString &ack)
{
    const qsizetype blank = ack.indexOf(u' ');
    return (blank < 0 ? ack : ack.left(blank)).left(30);
}

namespace {

// Whether the row the list showed is still what is stored; when not, told and rolled back.
bool stillAsShown(Database &company, Transaction &tx, const LoadedRows &shown, MessageService &service)
{
    if (shown.unchanged(company))
        return true;
    tx.rollback();
    refuse(service, movementtext::deleteChanged());
    return false;
}

// The cheque a clearing or bounced-cheque row changed, told apart from the other cheques of its
// number by `fits` (what the row knows of it). A number no cheque carries is told and yields
// nothing (the deletion decides whether it goes on); a cheque that cannot be told apart is
// refused with its word and the transaction rolled back.
struct RowCheque
{
    bool refused = false;
    std::shared_ptr<Recordset> cheque; // nullptr when no cheque carries the number
};
RowCheque rowCheque(Database &company, Transaction &tx, const QString &number, const QString &state,
                    const cheques::ChequeChoice &choice, MessageService &service)
{
    RowCheque r;
    switch (choice.kind) {
    case cheques::ChequeChoice::Kind::None:
        service.show(movementtext::chequeNotUpdated(), mb::OkOnly, kProgramName);
        return r;
    case cheques::ChequeChoice::Kind::Refused:
    case cheques::ChequeChoice::Kind::Several:
        tx.rollback();
        refuse(service, choice.kind == cheques::ChequeChoice::Kind::Refused
                            ? cheques::chequeNotInStateMessage(number, state)
                            : cheques::chequesNotToldApartMessage(number));
        r.refused = true;
        return r;
    case cheques::ChequeChoice::Kind::One:
        break;
    }
    r.cheque = cheques::chequeByRef(company, choice.ref);
    return r;
}

double onSide(const AccountMovement &m, Side side)
{
    return (side == Side::Debit ? m.brc : m.alc).value_or(0);
}

// A "KC" row of the bounced-cheque posting of `row`'s description on `account`, with `amount`
// on `side` and nothing on the other.
bool bouncedRowOf(const AccountMovement &m, const AccountMovement &row, const QString &account, Side side,
                  double amount)
{
    const Side other = side == Side::Debit ? Side::Credit : Side::Debit;
    return m.ref != row.ref && m.tip == QStringLiteral("KC") && m.ack == row.ack && cardKey(m.ckod) == account &&
           cheques::sameAmount(onSide(m, side), amount) && cheques::sameAmount(onSide(m, other), 0);
}

// The other row of a bounced-cheque posting: written right after the giver's row (the target's
// row) or right before the target's (the giver's), by one posting; else the one row of that
// account, description and amount (of the same day, among several). `ambiguous` when several
// are left.
struct PartnerRow
{
    std::optional<AccountMovement> row;
    bool ambiguous = false;
};
PartnerRow partnerRow(Database &company, CardPosting &posting, const AccountMovement &row, bool fromGiver,
                      const QString &account, double amount)
{
    const Side side = fromGiver ? Side::Credit : Side::Debit;
    PartnerRow p;
    if (const std::optional<AccountMovement> next = posting.accountMovement(row.ref + (fromGiver ? 1 : -1));
        next && bouncedRowOf(*next, row, account, side, amount)) {
        p.row = next;
        return p;
    }
    if (account.isEmpty())
        return p;
    auto rs = company.openQuery(
        Query(tables::carihar).where(F("ckod") == account && F("tip") == "KC" && F("ack") == row.ack).orderBy("ref"));
    std::vector<AccountMovement> found, sameDay;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const AccountMovement m = readAccountMovement(*rs);
        if (!bouncedRowOf(m, row, account, side, amount))
            continue;
        found.push_back(m);
        if (m.tar == row.tar)
            sameDay.push_back(m);
    }
    if (found.size() == 1)
        p.row = found.front();
    else if (sameDay.size() == 1)
        p.row = sameDay.front();
    else
        p.ambiguous = found.size() > 1;
    return p;
}

} // namespace

bool harsil(Database &company, qint64 ref, const LoadedRows &shown, MessageService &service)
{
    Transaction tx(company);
    if (!stillAsShown(company, tx, shown, service))
        return false;
    CardPosting posting(company, service, kProgramName);
    const std::optional<AccountMovement> row = posting.accountMovement(ref);
    if (!row) {
        tx.rollback();
        return false;
    }
    // A cheque collected from clearing goes back to the bank. Only that posting's own row does
    // this (a manual row of the same type names no cheque), and only to its own cheque: the one
    // of its number collected into its bank for its amount.
    std::shared_ptr<Recordset> cheque;
    if (row->tip == QStringLiteral("CT") && row->eno.trimmed() == kChequeCollectedEno) {
        const QString number = chequeNumberOf(row->ack);
        const QString bank = cardKey(row->ckod);
        const double amount = onSide(*row, Side::Debit);
        const QString collected = chequeStatusCode(ChequeStatus::Collected);
        const cheques::ChequeChoice choice =
            cheques::chooseCheque(company, number, std::nullopt, [&](const cheques::NumberedCheque &c) {
                return c.dur == collected && c.ckod1 == bank && cheques::sameAmount(c.amount, amount);
            });
        RowCheque found = rowCheque(company, tx, number, QStringLiteral("Tahsil"), choice, service);
        if (found.refused)
            return false;
        cheque = std::move(found.cheque);
    }

    const Side side = reversalSide(row->tip);
    if (side != Side::None)
        posting.postAccount(row->ckod, side, -sideAmount(*row, side), movementtext::cardNotUpdated());
    else
        posting.postAccount(row->ckod, 0.0, 0.0, movementtext::cardNotUpdated());

    // A note collection gives the note back what it had paid.
    if (row->tip == QStringLiteral("T")) {
        auto rs = findByKey(company, tables::takhar, QStringLiteral("senn"), row->eno.mid(1));
        if (!rs) {
            service.show(movementtext::noteNotUpdated(), mb::OkOnly, kProgramName);
        } else {
            const double paid = notePaidAfter(rs->number("odenen"), -row->alc.value_or(0));
            rs->edit();
            rs->setValue("drm", noteStateCode(NoteState::Open));
            rs->setValue("odenen", paid);
            rs->update();
        }
    }
    if (cheque) {
        cheque->edit();
        cheque->setValue("dur", chequeStatusCode(ChequeStatus::AtBank));
        cheque->update();
    }
    posting.deleteAccountMovement(ref);
    posting.finish();
    tx.commit();
    return true;
}

bool cekharsil(Database &company, qint64 ref, const LoadedRows &shown, MessageService &service)
{
    Transaction tx(company);
    if (!stillAsShown(company, tx, shown, service))
        return false;
    CardPosting posting(company, service, kProgramName);
    const std::optional<AccountMovement> row = posting.accountMovement(ref);
    if (!row || row->tip != QStringLiteral("KC")) {
        tx.rollback();
        return false;
    }
    // The row is the giver's (the amount on its debit side) or the account's the cheque had
    // been passed to (on its credit side). Its cheque is the bounced cheque of its number with
    // that account and amount; among several, the other row of the posting names the other
    // account.
    const QString number = chequeNumberOf(row->ack);
    const QString account = cardKey(row->ckod);
    const bool fromGiver = !cheques::sameAmount(onSide(*row, Side::Debit), 0) ||
                           cheques::sameAmount(onSide(*row, Side::Credit), 0);
    const double rowAmount = onSide(*row, fromGiver ? Side::Debit : Side::Credit);
    const QString bounced = chequeStatusCode(ChequeStatus::Bounced);
    auto ofRow = [&](const cheques::NumberedCheque &c) {
        return c.dur == bounced && cheques::sameAmount(c.amount, rowAmount) &&
               (fromGiver ? c.ckod : c.ckod1) == account;
    };
    cheques::ChequeChoice choice = cheques::chooseCheque(company, number, std::nullopt, ofRow);
    if (choice.kind == cheques::ChequeChoice::Kind::Several) {
        if (const std::optional<AccountMovement> other = posting.accountMovement(row->ref + (fromGiver ? 1 : -1))) {
            const QString otherAccount = cardKey(other->ckod);
            if (bouncedRowOf(*other, *row, otherAccount, fromGiver ? Side::Credit : Side::Debit, rowAmount))
                choice = cheques::chooseCheque(company, number, std::nullopt, [&](const cheques::NumberedCheque &c) {
                    return ofRow(c) && (fromGiver ? c.ckod1 : c.ckod) == otherAccount;
                });
        }
    }
    if (choice.kind == cheques::ChequeChoice::Kind::None) {
        service.show(movementtext::chequeNotUpdated(), mb::OkOnly, kProgramName);
        tx.rollback();
        return false;
    }
    const RowCheque found = rowCheque(company, tx, number, QStringLiteral("Karşılıksız"), choice, service);
    if (found.refused)
        return false;
    const std::shared_ptr<Recordset> &cheque = found.cheque;
    const QString giver = cardKey(cheque->text("ckod"));
    const QString target = cardKey(cheque->text("ckod1"));
    const double amount = cheque->number("tut");

    // Where the cheque had gone decides where it goes back to.
    ChequeStatus back = ChequeStatus::InPortfolio;
    if (!target.isEmpty()) {
        auto card = findByKey(company, tables::cari, QStringLiteral("kod"), target);
        if (!card) {
            service.show(movementtext::cardNotUpdated(), mb::OkOnly, kProgramName);
            tx.rollback();
            return false;
        }
        back = card->text("drm") == accountKindInfo(AccountKind::Bank).code ? ChequeStatus::AtBank
                                                                             : ChequeStatus::Endorsed;
    }

    // The posting's rows: this one, and the giver's or, for a cheque that had been passed on,
    // the row of the account it had been passed to. Never the rows of another cheque of the
    // number.
    std::vector<AccountMovement> rows{*row};
    if (!fromGiver || !target.isEmpty()) {
        const PartnerRow other = partnerRow(company, posting, *row, fromGiver, fromGiver ? target : giver, amount);
        if (other.ambiguous) {
            tx.rollback();
            refuse(service, cheques::chequesNotToldApartMessage(number));
            return false;
        }
        if (other.row)
            rows.push_back(*other.row);
    }
    cheque->edit();
    cheque->setValue("dur", chequeStatusCode(back));
    cheque->update();

    // A row whose card is missing stays.
    bool deleted = false;
    for (const AccountMovement &m : rows) {
        const Side side = cheques::sameAmount(onSide(m, Side::Debit), 0) && !cheques::sameAmount(onSide(m, Side::Credit), 0)
                              ? Side::Credit
                              : Side::Debit;
        if (!posting.postAccount(cardKey(m.ckod), side, -onSide(m, side), movementtext::cardNotUpdated()))
            continue;
        posting.deleteAccountMovement(m.ref);
        deleted = true;
    }
    posting.finish();
    tx.commit();
    return deleted;
}

} // namespace melvork
