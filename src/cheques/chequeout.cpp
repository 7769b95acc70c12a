#include "cheques/chequeout.h"

#include "cheques/chequein.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <map>

namespace melvork::cheques {

namespace {

const QString kCritical = QStringLiteral("\nKRİTİK HATA");

MovementKey movementOf(const ChequeBordroInfo &bordro, const QString &number)
{
    return {bordro.accountEnoPrefix.toString() + number, bordro.accountMovementType.toString(), std::nullopt,
            std::nullopt};
}

bool postsAccount(const ChequeBordroInfo &bordro)
{
    return !bordro.accountMovementType.isNull();
}

QString givenState(const ChequeBordroInfo &bordro)
{
    return chequeStatusCode(*bordro.statusGiven);
}

// The cheque rows of a saved bordro (its number in `bno1`, its account in `ckod1`) by `ref`,
// with their kind; `allInState` tells whether every one is still in the bordro's state.
std::map<qint64, QString> bordroCheques(Database &db, const ChequeBordroInfo &bordro, const QString &number,
                                        const QString &account, bool *allInState)
{
    std::map<qint64, QString> out;
    *allInState = true;
    auto rs = db.openQuery(Query(tables::cekhar).where(F("bno1") == number && F("ckod1") == account));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->text("bno1") != number || rs->text("ckod1") != account)
            continue;
        out[rs->value("ref").toInt()] = rs->text("tip");
        if (rs->text("dur") != givenState(bordro))
            *allInState = false;
    }
    return out;
}

// A picked row whose cheque is gone or no longer as the picker left it; empty when every one is.
QString pickedRowRefusal(Database &db, const ChequeBordroInfo &bordro, const BordroGrid &grid)
{
    auto rs = db.openTable(tables::cekhar);
    rs->setIndex(QStringLiteral("ref"));
    for (int r = 0; r < kGridRows; ++r) {
        const ChequeLine &line = grid[r];
        if (!line.filled() || line[ColRef].trimmed().isEmpty())
            continue;
        if (!seekKey(*rs, numberValue(line[ColRef])))
            return QStringLiteral("%1. Satırdaki %2 Numaralı Çek Kayıtlarda Bulunamadı.\n\nBordro Kaydedilmedi.")
                .arg(r + 1).arg(line[ColNumber].trimmed());
        if (rs->text("dur") != givenState(bordro) || !rs->text("bno1").isEmpty())
            return QStringLiteral("%1. Satırdaki %2 Numaralı Çek Başka Bir İşlem Görmüş.\n\nBordro Kaydedilmedi.")
                .arg(r + 1).arg(line[ColNumber].trimmed());
    }
    return {};
}

} // namespace

const ChequeBordroInfo *chequeOutBordro(const QString &mode)
{
    return mode.isEmpty() ? nullptr : chequeBordroForOutMode(mode);
}

bool accountKindFits(const QString &mode, const QString &drm)
{
    const AccountKindInfo *kind = accountKindByCode(drm.trimmed());
    if (!kind)
        return false;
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
    const QString number = form.number.trimmed();
    const QDate date = dateFromText(form.date.trimmed());
    if (!bordro || number.isEmpty() || form.date.trimmed().isEmpty() || form.customer.trimmed().isEmpty()
        || form.customerName.trimmed().isEmpty() || form.totals.count.trimmed().isEmpty()
        || form.totals.total.isEmpty() || !date.isValid())
        return PostingOutcome::Incomplete;
    if (number != lookup.number)
        return refusePosting(service, numberChangedMessage());
    if (!lookup.isNew)
        return refusePosting(service, chequeouttext::changeRefusal());
    if (lookup.locked)
        return refusePosting(service, chequeouttext::lockRefusal());
    if (const QString text = bordroTooLong(form); !text.isEmpty())
        return refusePosting(service, text);

    const QString account = cardKey(form.customer.left(10));
    const QString project = form.project.trimmed();
    const double total = readAmount(form.totals.total);
    const QDate due = dateFromText(form.totals.dueDate.trimmed());
    const double tar = dateSerial(date);

    try {
        Transaction tx(company);
        auto heads = company.openTable(bordro->table.toString());
        heads->setIndex(QStringLiteral("bno"));
        if (seekKey(*heads, number)) {
            tx.rollback();
            return refusePosting(service, numberTakenMessage(number));
        }
        // The kind rule once more: the account box may have been typed over after its lookup.
        auto cards = findByKey(company, tables::cari, QStringLiteral("kod"), account);
        if (cards && !accountKindFits(mode, cards->text("drm"))) {
            tx.rollback();
            return refusePosting(service, accountKindRefusal(mode));
        }
        if (const QString text = pickedRowRefusal(company, *bordro, form.grid); !text.isEmpty()) {
            tx.rollback();
            return refusePosting(service, text);
        }

        heads->addNew();
        heads->setValue("bno", number);
        heads->setValue("tar", tar);
        heads->setValue("ckod", account);
        heads->setValue("csay", numberValue(form.totals.count));
        heads->setValue("ogun", form.totals.days.right(3));
        heads->setValue("ovad", due.isValid() ? Value(dateSerial(due)) : Value());
        heads->setValue("tut", total);
        heads->setValue("PrjK", project);
        heads->update();

        // The notice of a missing card carries no title of its own.
        CardPosting posting(company, service, kProgramName);
        if (postsAccount(*bordro))
            posting.postAccount(account, Side::Debit, total, QStringLiteral("Cari Karta Güncelleme Yapılamıyor"));

        const QString state = givenState(*bordro);
        auto rows = company.openTable(tables::cekhar);
        rows->setIndex(QStringLiteral("ref"));
        rows->moveLast();
        qint64 highest = rows->eof() || rows->bof() ? 0 : rows->value("ref").toInt();
        for (int r = 0; r < kGridRows; ++r) {
            const ChequeLine &line = form.grid[r];
            if (!line.filled())
                continue;
            const bool picked = !line[ColRef].trimmed().isEmpty();
            if (picked) {
                seekKey(*rows, numberValue(line[ColRef]));
                rows->edit();
            } else {
                rows->addNew();
                highest = nextRef(highest);
                rows->setValue("ref", highest);
                rows->setValue("bno", QString());
                rows->setValue("ckod", QString());
                rows->setValue("tip", chequeKindCode(ChequeKind::Debt));
                rows->setValue("drm", trUpper(line[ColD].trimmed()));
                rows->setValue("asl", line[ColDrawer].trimmed());
                rows->setValue("cir", line[ColEndorser].trimmed());
                rows->setValue("bnk", line[ColBank].trimmed());
                rows->setValue("cekn", line[ColNumber].trimmed());
                rows->setValue("vad", dateSerial(dateFromText(line[ColDue].left(10))));
                rows->setValue("tut", readAmount(line[ColAmount]));
            }
            rows->setValue("bno1", number);
            rows->setValue("ckod1", account);
            rows->setValue("tar1", tar);
            rows->setValue("dur", state);
            rows->update();
        }

        if (postsAccount(*bordro)) {
            AccountMovement m;
            m.eno = bordro->accountEnoPrefix.toString() + number;
            m.tar = tar;
            m.ckod = account;
            m.tip = bordro->accountMovementType.toString();
            m.ack = QStringLiteral("Çek Çıkışı ->Cari");
            m.brc = total;
            m.alc = 0.0;
            m.PrjK = project;
            posting.addAccountMovement(m);
            if (posting.accountMovements(movementOf(*bordro, number)).size() != 1)
                throw DbError(DbError::Code::State,
                              QStringLiteral("Bordronun cari hareketi yazıldıktan sonra bulunamadı."));
        }
        posting.finish();
        tx.commit();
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
    if (lookup.locked)
        return refusePosting(service, chequeouttext::lockRefusal());
    try {
        Transaction tx(company);
        // Its cheques are found by the loaded account: a bordro deleted or made anew elsewhere
        // since the load is not the one on screen.
        const std::optional<BordroHeader> stored = storedBordroHeader(company, *bordro, lookup.number);
        if (!stored) {
            tx.rollback();
            return refusePosting(service, bordroGoneMessage(lookup.number));
        }
        if (stored->account != lookup.loadedAccount || stored->total != lookup.loadedTotal) {
            tx.rollback();
            return refusePosting(service, chequeouttext::changedElsewhereRefusal(lookup.number));
        }
        bool inState = true;
        const std::map<qint64, QString> cheques =
            bordroCheques(company, *bordro, lookup.number, lookup.loadedAccount, &inState);
        if (!inState) {
            tx.rollback();
            return refusePosting(service, chequeouttext::lockRefusal());
        }
        CardPosting posting(company, service, g().messageTitle.value());
        // What the stored movement carries comes off its account.
        if (postsAccount(*bordro)
            && posting.takeBackAccountMovements(movementOf(*bordro, lookup.number),
                                                QStringLiteral("Cari Kart Güncellenemiyor") + kCritical)
                   .empty())
            service.show(QStringLiteral("Cari Hareket Güncellenemiyor") + kCritical, mb::OkOnly, g().messageTitle.value());
        auto rows = company.openTable(tables::cekhar);
        rows->setIndex(QStringLiteral("ref"));
        for (const auto &[ref, tip] : cheques) {
            seekKey(*rows, ref);
            if (tip == chequeKindCode(ChequeKind::Debt)) {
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

QString changedElsewhereRefusal(const QString &number)
{
    return QStringLiteral("%1 Numaralı Çek Bordrosu Başka Bir Kayıtta Değiştirilmiş.\n\nBordro İptal Edilmedi; Bordroyu Yeniden Getiriniz.")
        .arg(number);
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
