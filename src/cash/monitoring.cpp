#include "cash/monitoring.h"

#include "cheques/bordro.h"
#include "cheques/chequechoice.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <cmath>

namespace melvork::cash {

namespace {

// Dates are whole days: a movement belongs to its day whatever time it carries.
Cond datedUpTo(const QDate &until)
{
    return F("tar") < dateSerial(until) + 1;
}

// A stored movement's date; invalid when it has none.
QDate movementDate(Recordset &rs)
{
    const Value d = rs.value(QStringLiteral("tar"));
    return d.isNull() ? QDate() : dateFromSerial(d.toDouble());
}

} // namespace

Query monitorQuery(const CashBookInfo &book, const QString &box, const QDate &until)
{
    Query q(book.movementTable.toString());
    q.where(F(book.codeField.toString()) == box.trimmed() && datedUpTo(until));
    // One date's movements by `ref`: the order the movement file's own index over the box, the
    // date and `ref` serves, so no listing sorts the box's movements.
    q.orderBy(QStringList{QStringLiteral("tar"), QStringLiteral("ref")});
    return q;
}

MonitorTotals monitorTotals(Database &company, const CashBookInfo &book, const QString &box, const QDate &until)
{
    MonitorTotals t;
    auto rs = company.openQuery(monitorQuery(book, box, until));
    for (const Recordset::GroupTotals &grp : rs->groupTotals(QStringLiteral("tip"), {QStringLiteral("tut")})) {
        t.count += grp.count;
        const Flow flow = grp.key.isNull() ? Flow::None : cashMovementFlow(grp.key.toString().trimmed());
        if (flow == Flow::In)
            t.in.add(grp.cards[0]);
        else if (flow == Flow::Out)
            t.out.add(grp.cards[0]);
    }
    return t;
}

DayBalance dayBalance(const CardSum &in, const CardSum &out)
{
    // Worked on the decimals money is kept to, so float noise never makes equal totals unequal.
    const CardSum balance = CardSum(in).subtract(out);
    if (balance.sign() > 0)
        return {sayibicim(balance), QStringLiteral("0.00")};
    if (balance.sign() < 0)
        return {QStringLiteral("0.00"), sayibicim(balance.absolute())};
    return {QStringLiteral(".00"), QStringLiteral(".00")};
}

DayBalance dayBalance(double in, double out)
{
    return dayBalance(cardSumOf(in), cardSumOf(out));
}

CardBalance cardBalance(const CashBookInfo &book, double in, double out, bool afterDeletion)
{
    const double balance = melvork::cardBalance(in, out, kMoneyDecimals);
    if (balance > 0)
        return {sayibicim(balance), QString()};
    if (balance == 0)
        return {QStringLiteral("0.00"), QString()};
    const QString word = isBankBook(book) ? QStringLiteral("Banka ") : QStringLiteral("Kasa ");
    return {afterDeletion ? QString() : sayibicim(balance),
            word + sayibicim(-balance) + QStringLiteral(" TL Eksi (-) Bakiye Veriyor")};
}

QString boxNotFoundMessage(const CashBookInfo &book)
{
    return u' ' + spacedBookWord(book) + QStringLiteral("   K a y d ı   B u l u n a m a d ı ");
}

QString lockLine(const CashBookInfo &book)
{
    return (isBankBook(book) ? QStringLiteral("Banka") : QStringLiteral("Kasa"))
        + QStringLiteral(" Kilitlenmiş. Sadece İzleme Yapabilirsiniz.");
}

QString listLockedMessage(const CashBookInfo &book)
{
    return u' ' + spacedBookWord(book)
        + QStringLiteral("   K i l i t l e n m i ş ! \n S a d e c e   İ z l e m e   Y a p a b i l i r s i n i z ");
}

QString deleteQuestion(const CashBookInfo &book)
{
    return u' ' + spacedBookWord(book)
        + QStringLiteral("   H a r e k e t i   S i l i n e c e k \n O n a y l ı y o r   m u s u n u z ? ");
}

QString changedMessage(const CashBookInfo &book)
{
    return (isBankBook(book) ? QStringLiteral("Banka") : QStringLiteral("Kasa"))
        + QStringLiteral(" Hareketi Başka Bir İş İstasyonunda Değiştirilmiş veya Silinmiş.\n"
                         "Hareket Silinemez; Liste Yeniden Getiriliyor.");
}

namespace {

// The movement as the deletion reads it.
struct DoomedMovement
{
    QString box, tip, account, eno, cheque;
    double amount = 0;
    QDate date;
};

// `carihareketsil`: the account movement this very movement wrote; the book's letter before
// the number, the account code and the type tell it from a twin of the other book.
void carihareketsil(CardPosting &posting, const CashBookInfo &book, qint64 ref, const DoomedMovement &m)
{
    MovementKey key;
    key.eno = book.accountEnoPrefix.toString() + m.eno;
    key.tip = m.tip;
    key.href = ref;
    key.ckod = m.account;
    posting.deleteAccountMovements(key);
}

// The cheque a "CT" movement cashed, back into the portfolio: the cheque of that number the
// movement collected, told by its account and amount in the collected state (and, among several
// such, by the day it was collected on, the movement's date). A number without any cheque is
// told and the deletion goes on; a cheque that cannot be told apart refuses it.
enum class ChequeBack { Done, NotCollected, NotToldApart };
ChequeBack chequeBackToPortfolio(Database &company, const DoomedMovement &m, MessageService &service)
{
    const QString collected = chequeStatusCode(ChequeStatus::Collected);
    const QString account = cardKey(m.account);
    auto collectedHere = [&](const cheques::NumberedCheque &c) {
        return c.dur == collected && c.ckod == account && cheques::sameAmount(c.amount, m.amount);
    };
    cheques::ChequeChoice choice = cheques::chooseCheque(company, m.cheque, std::nullopt, collectedHere);
    if (choice.kind == cheques::ChequeChoice::Kind::Several && m.date.isValid()) {
        const double day = dateSerial(m.date);
        choice = cheques::chooseCheque(company, m.cheque, std::nullopt, [&](const cheques::NumberedCheque &c) {
            return collectedHere(c) && !c.tar1.isNull() && std::floor(c.tar1.toDouble()) == std::floor(day);
        });
        if (choice.kind != cheques::ChequeChoice::Kind::One)
            return ChequeBack::NotToldApart;
    }
    switch (choice.kind) {
    case cheques::ChequeChoice::Kind::None:
        service.show(QStringLiteral("Çek Hareketi Güncellenemiyor"), mb::OkOnly, kProgramName);
        return ChequeBack::Done;
    case cheques::ChequeChoice::Kind::Refused:
        return ChequeBack::NotCollected;
    case cheques::ChequeChoice::Kind::Several:
        return ChequeBack::NotToldApart;
    case cheques::ChequeChoice::Kind::One:
        break;
    }
    auto rs = cheques::chequeByRef(company, choice.ref);
    rs->edit();
    rs->setValue("tar1", Value());
    rs->setValue("dur", chequeStatusCode(ChequeStatus::InPortfolio));
    rs->update();
    return ChequeBack::Done;
}

} // namespace

std::optional<QDate> movementLock(Database &company, const CashBookInfo &book, qint64 ref)
{
    auto rs = findByKey(company, book.movementTable.toString(), QStringLiteral("ref"), ref);
    if (!rs)
        return std::nullopt;
    return lockCovering(company, book, rs->text(book.codeField.toString()).trimmed(), movementDate(*rs));
}

DeleteOutcome hareketsil(Database &company, const CashBookInfo &book, qint64 ref, const LoadedRows &shown,
                         MessageService &service)
{
    try {
        Transaction tx(company);
        auto rs = findByKey(company, book.movementTable.toString(), QStringLiteral("ref"), ref);
        if (!rs) {
            tx.rollback();
            service.show((isBankBook(book) ? QStringLiteral("Banka") : QStringLiteral("Kasa"))
                             + QStringLiteral(" Hareket Kaydına Ulaşılamıyor. (KRİTİK HATA)"),
                         mb::OkOnly, kProgramName);
            return DeleteOutcome::NotFound;
        }
        if (!shown.unchanged(company)) {
            tx.rollback();
            refuse(service, changedMessage(book));
            return DeleteOutcome::Changed;
        }
        DoomedMovement m;
        m.box = rs->text(book.codeField.toString()).trimmed();
        m.tip = rs->text(QStringLiteral("tip"));
        m.account = rs->text(QStringLiteral("ckod"));
        m.eno = rs->text(QStringLiteral("eno"));
        m.cheque = rs->text(QStringLiteral("cekn")).trimmed();
        m.amount = rs->number(QStringLiteral("tut"));
        m.date = movementDate(*rs);

        // The movement's own box and date decide the lock, whatever box the window shows and
        // whatever date its list runs up to.
        if (const std::optional<QDate> lock = lockCovering(company, book, m.box, m.date)) {
            tx.rollback();
            refuse(service, lockMessage(book, *lock));
            return DeleteOutcome::Locked;
        }

        CardPosting posting(company, service, kProgramName);
        const CashMovementTypeInfo *type = cashMovementType(m.tip);
        if (type) {
            if (type->code == u"CT") {
                const ChequeBack back = chequeBackToPortfolio(company, m, service);
                if (back != ChequeBack::Done) {
                    tx.rollback();
                    refuse(service, back == ChequeBack::NotCollected
                                        ? cheques::chequeNotInStateMessage(m.cheque, QStringLiteral("Tahsil"))
                                        : cheques::chequesNotToldApartMessage(m.cheque));
                    return back == ChequeBack::NotCollected ? DeleteOutcome::ChequeMoved
                                                            : DeleteOutcome::ChequeNotToldApart;
                }
            }
            if (type->accountMovement) {
                const melvork::Side side = type->flow == Flow::In ? melvork::Side::Credit : melvork::Side::Debit;
                posting.postAccount(m.account, side, -m.amount, QStringLiteral("Cari Güncellenemiyor"));
                carihareketsil(posting, book, ref, m);
            }
            posting.postCashBox(book, m.box, type->flow, -m.amount, missingBoxMessage(book, false));
        }
        seekKey(*rs, ref);
        rs->deleteRow();
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        refuse(service, QStringLiteral("Silme yapılamadı, hiçbir değişiklik yazılmadı.\n\n") + e.message());
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}

} // namespace melvork::cash
