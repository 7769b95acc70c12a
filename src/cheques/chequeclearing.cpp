/*
 * Takes a cheque to its final state, either collected or bounced, in two separate steps. The
 * lookup finds the cheque, tests its state against the mode and returns its values with a digest
 * of its row; the posting later takes that same structure, reads the row again inside a
 * transaction and goes on only if the digest still matches. Both steps use one table of refusals,
 * so what the lookup accepts and what the posting accepts cannot drift apart. The functions
 * between them supply the texts and the question style of the window.
 */
#include "cheques/chequeclearing.h"

#include "cheques/chequechoice.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork::cheques {

namespace {

// Used by the lookup and again by the posting. The digest in `loaded` is not filled here; the
// lookup adds it afterwards.
ShownCheque shownCheque(Recordset &rs)
{
    ShownCheque c;
    c.ref = rs.value("ref").toInt();
    c.number = rs.text("cekn");
    c.dur = rs.text("dur");
    c.asl = rs.text("asl");
    c.cir = rs.text("cir");
    c.bnk = rs.text("bnk");
    c.due = storedDateText(rs.value("vad"));
    c.amount = rs.number("tut");
    c.ckod = rs.text("ckod");
    c.ckod1 = rs.text("ckod1");
    c.tar = storedDateText(rs.value("tar"));
    c.tar1 = storedDateText(rs.value("tar1"));
    c.bno = rs.text("bno");
    c.bno1 = rs.text("bno1");
    return c;
}

bool is(const QString &dur, ChequeStatus s)
{
    return dur == chequeStatusCode(s);
}

// The refusal of a state the mode does not accept; nothing for an accepted state, an empty
// text for a state refused silently.
std::optional<QString> refusalOf(ClearingMode mode, const QString &dur)
{
    if (mode == ClearingMode::Collection) {
        if (is(dur, ChequeStatus::AtBank))
            return std::nullopt;
        if (is(dur, ChequeStatus::Bounced))
            return QStringLiteral("Ç e k  <Karşılıksız>   K a y d ı   Y a p ı l m ı ş.\nB u   Ç e k e   İ ş l e m   Y a p a m a z s ı n ı z.");
        if (is(dur, ChequeStatus::Collected))
            return QStringLiteral("B u   Ç e k   D a h a   Ö n c e   <Tahsil>  E d i l m i ş.");
        if (is(dur, ChequeStatus::Endorsed))
            return QStringLiteral("Ç e k  <Ciro Edilmiş>  K a y d ı   Y a p ı l m ı ş.\nB u   Ç e k e   İ ş l e m   Y a p a m a z s ı n ı z.");
        if (is(dur, ChequeStatus::InPortfolio))
            return QStringLiteral("B u   Ç e k  <Portföyde>  O l d u ğ u   İ ç i n   KASA İŞLEMLERİNDEN   T a h s i l   E d i l e b i l i r.");
        // Codes not named above end here. An empty text is still a value, so has_value() reports a
        // refusal; only std::nullopt means accepted.
        return QString();
    }
    // A bounce may be recorded from three states, while collection takes a cheque only from the
    // bank.
    if (is(dur, ChequeStatus::InPortfolio) || is(dur, ChequeStatus::Endorsed) || is(dur, ChequeStatus::AtBank))
        return std::nullopt;
    if (is(dur, ChequeStatus::Bounced))
        return QStringLiteral("B u   Ç e k e   <KARŞILIKSIZ>  K a y d ı   Y a p ı l m ı ş.");
    if (is(dur, ChequeStatus::Collected))
        return QStringLiteral("B u   Ç e k e  <Tahsil Edilmiş>  K a y d ı   Y a p ı l m ı ş.\nB u   Ç e k e    İ ş l e m    Y a p a m a z s ı n ı z.");
    return QString();
}

} // namespace

ChequeLookup lookupClearingCheque(Database &company, ClearingMode mode, const QString &number,
                                  std::optional<qint64> picked)
{
    ChequeLookup l;
    // The test asks for has_value() and not for a text, so a state refused silently does not count
    // as acceptable.
    const ChequeChoice choice = chooseCheque(company, number, picked, [mode](const NumberedCheque &c) {
        return !refusalOf(mode, c.dur).has_value();
    });
    qint64 ref = choice.ref;
    switch (choice.kind) {
    case ChequeChoice::Kind::None:
        return l;
    case ChequeChoice::Kind::Several:
        // The cheque stays unset and accepted stays false; only this flag tells the result from a
        // number nobody carries.
        l.several = true;
        return l;
    case ChequeChoice::Kind::Refused:
        // None the mode takes: the refusal of the first whose state has one.
        ref = choice.cheques.front().ref;
        // If the first cheque is in a silently refused state and the second is already collected,
        // the second is taken, so the user gets a reason. When every state is silent, the first
        // cheque stays and the refusal is empty.
        for (const NumberedCheque &c : choice.cheques)
            if (!refusalOf(mode, c.dur).value_or(QString()).isEmpty()) {
                ref = c.ref;
                break;
            }
        break;
    case ChequeChoice::Kind::One:
        break;
    }
    // The cheque's row digested before it is read for the window.
    LoadedRows loaded = LoadedRows::read(company, {{Query(tables::cekhar).where(F("ref") == ref)}});
    // A change that slips in between the two reads leaves the digest older than the values shown,
    // and the posting refuses the cheque. With the reads swapped, the digest would already hold
    // the change and outdated values would pass.
    auto rs = chequeByRef(company, ref);
    if (!rs)
        return l; // deleted meanwhile
    l.cheque = shownCheque(*rs);
    l.cheque->loaded = std::move(loaded);
    // The state is tested on the row just read: a picked cheque comes back from chooseCheque
    // untested, and a typed one may have changed since.
    const std::optional<QString> refusal = refusalOf(mode, l.cheque->dur);
    l.accepted = !refusal.has_value();
    l.refusal = refusal.value_or(QString());
    return l;
}

QString chequeNotFoundMessage(ClearingMode mode)
{
    return QStringLiteral("G i r i l e n   Ç e k   B u l u n a m a d ı.\nÇ e k   N u m a r a s ı n ı   K o n t r o l   E d i p   T e k r a r   G i r i n i z.\n\n")
        + (mode == ClearingMode::Collection
               ? QStringLiteral("Ç e k l e r i   g ö r m e k   i ç i n   F9   t u ş u n u    k u l l a n a b i l i r s i n i z.")
               : QStringLiteral("Ç e k l e r i   g ö r m e k   i ç i n   F9   t u ş u n u   k u l l a n a b i l i r s i n i z."));
}

QString chequeStateText(const QString &dur)
{
    // A code outside this table falls through to an empty text.
    static const struct { ChequeStatus status; const char *text; } texts[] = {
        {ChequeStatus::InPortfolio, "Portföyde"}, {ChequeStatus::AtBank, "Takasa Verilmiş"},
        {ChequeStatus::Endorsed, "Ciro Edilmiş"}, {ChequeStatus::Collected, "Tahsil Edilmiş"},
        {ChequeStatus::Bounced, "Karşılıksız"}};
    for (const auto &t : texts)
        if (is(dur, t.status))
            return QString::fromUtf8(t.text);
    return {};
}

QString clearingAmountText(double amount)
{
    return binlikayir(decimalText(amount));
}

QString clearingDescription(ClearingMode mode, const QString &number)
{
    // The number " 123 " gives "123 Nolu Çek Tahsil" for a collection. The posting builds its
    // movement text here too, from the stored number.
    return number.trimmed()
        + (mode == ClearingMode::Collection ? QStringLiteral(" Nolu Çek Tahsil") : QStringLiteral(" Nolu Karş.Çek"));
}

QString clearingIncompleteMessage()
{
    return QStringLiteral("L ü t f e n   B i l g i l e r i   E k s i k s i z   D o l d u r u n u z.");
}

QString clearingQuestion(ClearingMode mode, const QString &number)
{
    if (mode == ClearingMode::Collection)
        return number.trimmed()
            + QStringLiteral(" N u m a r a l ı   Ç e k   B a n k a    T a r a f ı n d a n   T a h s i l   E d i l e c e k.\nÇ e k   T a h s i l   E d i l d i   B i l g i s i   İ ş l e n e c e k,\nB a n k a y a   B o r ç   K a y  d ı   Y a p ı l a c a k.\n\nO n a y l ı y o r   m u s u n u z?");
    return number.trimmed()
        + QStringLiteral(" N u m a r a l ı   Ç e k e   K a r ş ı l ı k s ı z   K a y d ı   Y a p ı l a c a k.\nA l ı n a n   v e   C i r o   E d i l e n   C a r i   H e s a p l a r d a   G e r e k l i   D e ğ i ş i k l i k l e r   Y a p ı l a c a k.\n\nO n a y l ı y o r   m u s u n u z?");
}

int clearingQuestionStyle(ClearingMode mode)
{
    // For a bounced cheque the second button, No, is preset, so pressing Enter at once does not
    // post; a collection presets Yes.
    return mode == ClearingMode::Collection ? mb::YesNo | mb::Critical
                                            : mb::YesNo | mb::Critical | mb::DefaultButton2;
}

QString clearingCardMissingMessage()
{
    return QStringLiteral("Cari Hesap Güncellenemiyor");
}

QString clearingChequeChangedMessage(const QString &number)
{
    return QStringLiteral("%1 Numaralı Çek Başka Bir İşlem Görmüş veya Silinmiş.\n\nÇeki Yeniden Arayınız.").arg(number.trimmed());
}

PostingOutcome postClearing(Database &company, ClearingMode mode, const ShownCheque &accepted, const QString &date,
                            MessageService &service)
{
    // Tested before the transaction opens, so a bad date leaves nothing to undo.
    const QDate day = dateFromText(date.trimmed());
    if (!day.isValid())
        return refusePosting(service, QStringLiteral("İşlem tarihi geçerli bir tarih değil."));
    try {
        Transaction tx(company);
        // The order of the tests matters: the state can be read only when the row was found.
        auto rs = chequeByRef(company, accepted.ref);
        // The state is tested again for a cheque handed over without a digest of its row.
        if (!rs || !accepted.loaded.unchanged(company) || refusalOf(mode, rs->text("dur"))) {
            tx.rollback();
            return refusePosting(service, clearingChequeChangedMessage(accepted.number));
        }
        // A copy of the values before the change. The state in it stays the old one, which decides
        // below whether the receiver is moved too.
        const ShownCheque now = shownCheque(*rs);
        // Every account the posting moves must be a card: one deleted since the cheque was looked
        // up is refused naming it, nothing written. An own cheque names no giver (its code is
        // empty): that side keeps its notice and the posting goes on, as it always did.
        const QString receiver = cardKey(now.ckod1); // the bank, or the account the cheque was passed to
        const QString giver = cardKey(now.ckod);
        // An endorsed cheque with giver A and receiver B moves both accounts. A cheque at the bank
        // also has a receiver, the bank, but its bounce moves only the giver, as does that of a
        // portfolio cheque with no receiver.
        const bool toTarget = mode == ClearingMode::Bounced && !receiver.isEmpty() && !is(now.dur, ChequeStatus::AtBank);
        // Only the accounts this posting will move are checked, all of them before the first
        // write; a collection does not touch the giver, so a missing giver card does not stop it.
        for (const QString &code : mode == ClearingMode::Collection ? QStringList{receiver}
                                   : toTarget                       ? QStringList{giver, receiver}
                                                                    : QStringList{giver})
            if (!code.isEmpty() && !cardExists(company, CardFile::Account, code)) {
                tx.rollback();
                return refusePosting(service, cardMissingRefusal(CardFile::Account, code));
            }

        CardPosting posting(company, service, kProgramName);
        const QString ack = clearingDescription(mode, now.number);
        AccountMovement m;
        m.tar = dateSerial(day);
        m.ack = ack;
        if (mode == ClearingMode::Collection) {
            // Collecting a cheque of 1,500 debits the receiver by 1,500 and adds one row with brc
            // 1,500 and alc 0.
            posting.postAccount(receiver, Side::Debit, now.amount, clearingCardMissingMessage());
            m.eno = kChequeCollectedEno.toString();
            m.ckod = receiver;
            m.tip = QStringLiteral("CT");
            m.brc = now.amount;
            m.alc = 0.0;
            posting.addAccountMovement(m);
        } else {
            // The giver is charged back on its debit side; a cheque passed to an account (not
            // one at the bank) is taken off that account's credit side.
            m.eno = kChequeBouncedEno.toString();
            m.tip = QStringLiteral("KC");
            // For a bounced cheque of 1,000 passed on to an account, the giver gets a row with brc
            // 1,000 and alc 0, then the receiver one with brc 0 and alc 1,000.
            posting.postAccount(giver, Side::Debit, now.amount, clearingCardMissingMessage());
            m.ckod = giver;
            m.brc = now.amount;
            m.alc = 0.0;
            posting.addAccountMovement(m);
            if (toTarget) {
                posting.postAccount(receiver, Side::Credit, now.amount, clearingCardMissingMessage());
                // The same record serves for the second row: date, text, eno and tip carry over,
                // but both amounts must be set again or the row would keep the giver's debit.
                m.ckod = receiver;
                m.brc = 0.0;
                m.alc = now.amount;
                posting.addAccountMovement(m);
            }
        }
        // The new state is written in the same transaction as the movements, so neither is
        // committed without the other. Both modes refuse either new state, which keeps the cheque
        // from being posted twice.
        rs->edit();
        rs->setValue("dur", chequeStatusCode(mode == ClearingMode::Collection ? ChequeStatus::Collected
                                                                                : ChequeStatus::Bounced));
        rs->update();
        // Finishing comes before the commit, so a DbError thrown here still keeps the commit from
        // being reached.
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        // By now the transaction object has gone out of scope, so the failure is reported after it
        // has ended.
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

} // namespace melvork::cheques
