#include "instalments/collection.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "core/notepayment.h"
#include "core/state.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork::instalments {

namespace {

const QString kCollectTitle = QStringLiteral("V U K A");
// The account movement of a note's collection; its letter also stands before the note number.
const QString kCollectType = QStringLiteral("T");

// A listed note that is gone or changed since it was listed: the collection stops and
// everything it wrote is rolled back.
struct NoteNotAsListed
{
    QString senn;
};

// The fields of a note that the list shows or selects it by, in the order its row holds them.
const QStringList kListedFields = {QStringLiteral("senn"), QStringLiteral("ckod"), QStringLiteral("drm"),
                                   QStringLiteral("vad"),  QStringLiteral("tut"),  QStringLiteral("odenen")};

} // namespace

QStringList collectionRow(const OpenNote &note)
{
    return {note.senn, note.vad == 0 ? QString() : dateText(dateFromSerial(note.vad)), sayibicim(note.tut),
            sayibicim(note.odenen), sayibicim(owedOnNote(note.tut, note.odenen))};
}

QString CollectionList::totalText() const
{
    return sayibicim(total);
}

QString CollectionList::paidText() const
{
    return sayibicim(paid);
}

QString CollectionList::remainingText() const
{
    return sayibicim(owedOnNote(total, paid));
}

CollectionList senetlistele(Database &company, const QString &customer)
{
    CollectionList list;
    list.customer = cardKey(customer);
    const Cond open = F("ckod") == list.customer && F("drm") == noteStateCode(NoteState::Open);
    auto rs = company.openQuery(Query(tables::takhar).where(open).orderBy("vad").select(kListedFields));
    // The totals in cents, as the notes are kept.
    qint64 total = 0, paid = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        OpenNote n;
        std::vector<Value> shown;
        for (const QString &f : kListedFields)
            shown.push_back(rs->value(f));
        n.senn = shown[0].toString();
        n.vad = shown[3].toDouble();
        n.tut = shown[4].toDouble();
        n.odenen = shown[5].toDouble();
        n.listed = LoadedRows::shown({Query(tables::takhar).where(F("senn") == n.senn), kListedFields}, {shown});
        total += wholeUnits(n.tut, kNoteDecimals);
        paid += wholeUnits(n.odenen, kNoteDecimals);
        list.notes.push_back(n);
    }
    list.total = fromUnits(total, kNoteDecimals);
    list.paid = fromUnits(paid, kNoteDecimals);
    return list;
}

QString noteChangedMessage(const QString &senn)
{
    return QStringLiteral("%1 numaralı senet başka bir iş istasyonunda değiştirilmiş veya silinmiş.\n\n"
                          "Tahsilat yapılmadı; senet listesi yeniden okunuyor.")
        .arg(senn.trimmed());
}

PostingOutcome tahsilatyaz(Database &company, const CollectionList &list, const QString &dateText,
                           const QString &amountText, MessageService &service)
{
    const QDate date = dateFromText(dateText.trimmed());
    if (!date.isValid() || list.customer.isEmpty() || amountText.trimmed().isEmpty())
        return PostingOutcome::Incomplete;
    // An amount the program cannot keep to the cent (one past the largest, or with a third
    // decimal) is refused as the money box refuses it, never posted as another.
    if (!readAmountBox(amountText) || pastCentsRefusal(amountText)) {
        service.show(amountUnreadableMessage(amountText), mb::Critical, kCollectTitle);
        return PostingOutcome::Refused;
    }
    // Worked in cents, as the notes are kept.
    const qint64 amount = wholeUnits(readAmount(amountText), kNoteDecimals);
    if (amount > wholeUnits(list.total, kNoteDecimals) - wholeUnits(list.paid, kNoteDecimals)) {
        service.show(QStringLiteral("Tahsil Edilmeye Çalışılan Tutar\nMüşterinin Borcundan Fazla!"), mb::Critical,
                     kCollectTitle);
        return PostingOutcome::Refused;
    }
    if (amount <= 0) {
        service.show(QStringLiteral("Tahsil Edilecek Tutarı Giriniz."), mb::Critical, kCollectTitle);
        return PostingOutcome::Refused;
    }

    try {
        Transaction tx(company);
        // The collection credits the customer's card: a card deleted since the notes were listed
        // is refused naming its code, before anything is written.
        if (!cardExists(company, CardFile::Account, list.customer)) {
            tx.rollback();
            service.show(cardMissingRefusal(CardFile::Account, list.customer), mb::Critical, kCollectTitle);
            return PostingOutcome::Failed;
        }
        CardPosting posting(company, service, kProgramName);
        auto notes = company.openTable(tables::takhar);
        notes->setIndex(QStringLiteral("senn"));
        const QString open = noteStateCode(NoteState::Open);
        qint64 left = amount;
        for (const OpenNote &n : list.notes) {
            if (left <= 0)
                break;
            // The note must still be the open note the grid shows: its amount, due date and what
            // was paid on it.
            if (!n.listed.unchanged(company) || !seekKey(*notes, n.senn) || notes->text(QStringLiteral("drm")) != open
                || cardKey(notes->text(QStringLiteral("ckod"))) != list.customer
                || notes->number(QStringLiteral("odenen")) != n.odenen)
                throw NoteNotAsListed{n.senn};
            const qint64 remaining = wholeUnits(n.tut, kNoteDecimals) - wholeUnits(n.odenen, kNoteDecimals);
            const bool settled = remaining <= left;
            const qint64 taken = settled ? remaining : left;
            left -= taken;
            const double collected = fromUnits(taken, kNoteDecimals);
            notes->edit();
            notes->setValue(QStringLiteral("odenen"), notePaidAfter(n.odenen, collected));
            notes->setValue(QStringLiteral("drm"), noteStateCode(settled ? NoteState::Paid : NoteState::Open));
            notes->update();

            const QString due = n.vad == 0 ? QString() : melvork::dateText(dateFromSerial(n.vad));
            AccountMovement m;
            m.eno = kCollectType + n.senn.trimmed();
            m.tar = dateSerial(date);
            m.ckod = list.customer;
            m.tip = kCollectType;
            m.ack = cutToWidth(QStringLiteral("Tahsilat ->") + n.senn + QStringLiteral("->") + due, 30);
            m.brc = 0.0;
            m.alc = collected;
            posting.addAccountMovement(m);
            posting.postAccount(list.customer, Side::Credit, collected,
                                QStringLiteral("U Y A R I -> Cari Hesap Kartı Güncellenemiyor"));
        }
        posting.finish();
        tx.commit();
    } catch (const NoteNotAsListed &e) {
        service.show(noteChangedMessage(e.senn), mb::OkOnly, kProgramName);
        return PostingOutcome::Failed;
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

} // namespace melvork::instalments
