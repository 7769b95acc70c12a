#include "cheques/chequein.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "core/state.h"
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

QString enoOf(const QString &number)
{
    return chequeIn().accountEnoPrefix.toString() + number;
}

MovementKey movementOf(const QString &number)
{
    return {enoOf(number), chequeIn().accountMovementType.toString(), std::nullopt, std::nullopt};
}

// The cheque rows of a bordro number, compared exactly (the collation ignores case).
std::vector<qint64> chequeRowsOf(Database &db, const QString &number, bool *allInPortfolio = nullptr)
{
    auto rs = db.openQuery(Query(tables::cekhar).where(F("bno") == number).orderBy("ref"));
    std::vector<qint64> ids;
    if (allInPortfolio)
        *allInPortfolio = true;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->text("bno") != number)
            continue;
        ids.push_back(rs->bookmark());
        if (allInPortfolio && rs->text("dur") != chequeStatusCode(ChequeStatus::InPortfolio))
            *allInPortfolio = false;
    }
    return ids;
}

void deleteChequeRows(Database &db, const QString &number)
{
    auto rs = db.openTable(tables::cekhar);
    for (qint64 id : chequeRowsOf(db, number)) {
        rs->setBookmark(id);
        rs->deleteRow();
    }
}

} // namespace

PostingOutcome saveChequeInBordro(Database &company, const ChequeInForm &form, const BordroLookup &lookup,
                                  MessageService &service)
{
    const QString number = form.number.trimmed();
    const QDate date = dateFromText(form.date.trimmed());
    if (number.isEmpty() || form.date.trimmed().isEmpty() || form.customer.trimmed().isEmpty()
        || form.customerName.trimmed().isEmpty() || form.totals.count.trimmed().isEmpty()
        || form.totals.total.isEmpty() || !date.isValid())
        return PostingOutcome::Incomplete;
    if (number != lookup.number) {
        service.show(numberChangedMessage(), mb::Critical, g().messageTitle.value());
        return PostingOutcome::Refused;
    }
    if (lookup.locked) {
        service.show(lockedMessage(), mb::Critical, g().messageTitle.value());
        return PostingOutcome::Refused;
    }
    if (const QString refusal = bordroTooLong(form); !refusal.isEmpty()) {
        service.show(refusal, mb::Critical, g().messageTitle.value());
        return PostingOutcome::Refused;
    }

    const QString customer = cardKey(form.customer.left(10));
    const QString project = form.project.trimmed();
    const double total = readAmount(form.totals.total);
    const QString days = form.totals.days.right(3);
    const QDate due = dateFromText(form.totals.dueDate.trimmed());

    try {
        Transaction tx(company);
        auto heads = company.openTable(tables::cekbor);
        heads->setIndex(QStringLiteral("bno"));
        if (lookup.isNew) {
            if (seekKey(*heads, number)) {
                tx.rollback();
                service.show(numberTakenMessage(number), mb::Critical, g().messageTitle.value());
                return PostingOutcome::Refused;
            }
            heads->addNew();
        } else {
            bool inPortfolio = true;
            chequeRowsOf(company, lookup.number, &inPortfolio);
            const bool stored = seekKey(*heads, lookup.number);
            if (!inPortfolio || !stored) {
                tx.rollback();
                service.show(!stored ? bordroGoneMessage(lookup.number) : lockedMessage(),
                             mb::Critical, g().messageTitle.value());
                return PostingOutcome::Refused;
            }
            heads->edit();
        }
        heads->setValue("bno", number);
        heads->setValue("tar", dateSerial(date));
        heads->setValue("ckod", customer);
        heads->setValue("csay", qint64(numberValue(form.totals.count)));
        heads->setValue("ogun", days);
        heads->setValue("ovad", due.isValid() ? Value(dateSerial(due)) : Value());
        heads->setValue("tut", total);
        heads->setValue("tip", chequeKindCode(ChequeKind::Customer));
        heads->setValue("PrjK", project);
        heads->update();

        // The missing card of the save is reported in a box without a title of its own.
        CardPosting posting(company, service, kProgramName);
        // The stored bordro's movement goes with its amount, whatever changed it since the load.
        if (!lookup.isNew)
            posting.takeBackAccountMovements(movementOf(lookup.number), QString());
        posting.postAccount(customer, Side::Credit, total, QStringLiteral("Cari Karta Güncelleme Yapılamıyor"));

        if (!lookup.isNew)
            deleteChequeRows(company, lookup.number);
        auto rows = company.openTable(tables::cekhar);
        rows->setIndex(QStringLiteral("ref"));
        rows->moveLast();
        const qint64 lastRef = rows->eof() || rows->bof() ? 0 : rows->value("ref").toInt();
        for (int r = 0; r < kGridRows; ++r) {
            const ChequeLine &line = form.grid[r];
            if (!line.filled())
                continue;
            rows->addNew();
            rows->setValue("ref", lineRef(lastRef, r));
            rows->setValue("bno", number);
            rows->setValue("bno1", QString());
            rows->setValue("ckod", customer);
            rows->setValue("ckod1", QString());
            rows->setValue("tar", dateSerial(date));
            rows->setValue("tip", chequeKindCode(ChequeKind::Customer));
            rows->setValue("dur", chequeStatusCode(ChequeStatus::InPortfolio));
            rows->setValue("drm", trUpper(line[ColD].trimmed()));
            rows->setValue("asl", line[ColDrawer].trimmed());
            rows->setValue("cir", line[ColEndorser].trimmed());
            rows->setValue("bnk", line[ColBank].trimmed());
            rows->setValue("cekn", line[ColNumber].trimmed());
            rows->setValue("vad", dateSerial(dateFromText(line[ColDue].left(10))));
            rows->setValue("tut", readAmount(line[ColAmount]));
            rows->update();
        }

        AccountMovement m;
        m.eno = enoOf(number);
        m.tar = dateSerial(date);
        m.ckod = customer;
        m.tip = chequeIn().accountMovementType.toString();
        m.ack = QStringLiteral("Çek Girişi");
        m.brc = 0.0;
        m.alc = total;
        m.PrjK = project;
        posting.addAccountMovement(m);
        if (posting.accountMovements(movementOf(number)).size() != 1)
            throw DbError(DbError::Code::State,
                          QStringLiteral("Bordronun cari hareketi yazıldıktan sonra bulunamadı."));
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

PostingOutcome cancelChequeInBordro(Database &company, const BordroLookup &lookup, MessageService &service)
{
    if (lookup.isNew || lookup.number.isEmpty())
        return PostingOutcome::Incomplete;
    if (lookup.locked) {
        service.show(lockedMessage(), mb::Critical, g().messageTitle.value());
        return PostingOutcome::Refused;
    }
    try {
        Transaction tx(company);
        bool inPortfolio = true;
        chequeRowsOf(company, lookup.number, &inPortfolio);
        if (!inPortfolio) {
            tx.rollback();
            service.show(lockedMessage(), mb::Critical, g().messageTitle.value());
            return PostingOutcome::Refused;
        }
        if (!storedBordroHeader(company, chequeIn(), lookup.number)) {
            tx.rollback();
            service.show(bordroGoneMessage(lookup.number), mb::Critical, g().messageTitle.value());
            return PostingOutcome::Refused;
        }
        const QString critical = QStringLiteral("\nKRİTİK HATA");
        CardPosting posting(company, service, g().messageTitle.value());
        // What the stored movement carries comes off its account, whatever changed it since the load.
        if (posting.takeBackAccountMovements(movementOf(lookup.number), QStringLiteral("Cari Kart Güncellenemiyor") + critical)
                .empty())
            service.show(QStringLiteral("Cari Hareket Güncellenemiyor") + critical, mb::OkOnly, g().messageTitle.value());
        deleteChequeRows(company, lookup.number);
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

QString lockedMessage()
{
    return QStringLiteral("K a y ı t l ı   Ç e k   v e y a   Ç e k l e r   İ ş l e m   G ö r m ü ş.\nB o r d r o   Ü z e r i n d e   İ ş l e m   Y a p a m a z s ı n ı z.");
}

} // namespace melvork::cheques
