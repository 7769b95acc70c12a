/*
 * Loads a sale's notes as texts and later replaces the stored notes with the corrected ones.
 * bordrogetir has to run first: besides the texts it keeps the rows as read in the form, and
 * duzeltmekaydet compares them with the database before it writes. In between, the form is edited,
 * with senetkar renewing the total and deleteNote closing gaps. The store goes ahead only when the
 * total equals the base and no note is collected, and it deletes and rewrites the notes in one
 * transaction.
 */
#include "instalments/notecorrection.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/numberkeys.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <set>

namespace melvork::instalments {

namespace {

const QString kVuka = QStringLiteral("V U K A");

// A note row that cannot be stored, named for the user; empty when every row can.
QString noteRefusal(Database &company, const NoteCorrection &form, const QString &saleNumber)
{
    // Holds the numbers of the rows already checked, to find repeats within the grid; the walk
    // through the table below finds those in other sales.
    std::set<QString> seen;
    auto bySenn = company.openTable(tables::takhar);
    bySenn->setIndex(QStringLiteral("senn"));
    for (int r = 0; r < kNoteRows; ++r) {
        if (!form.noteFilled(r))
            continue;
        const NoteLine &line = form.flex[size_t(r)];
        const QString where = QStringLiteral("%1. satırdaki senedin ").arg(r + 1);
        const QString number = line[notecol::Number].trimmed();
        if (!allDigits(number) || number.size() > 10)
            return where + QStringLiteral("numarası boş veya geçersiz.");
        if (!dateFromText(line[notecol::Due].trimmed()).isValid())
            return where + QStringLiteral("vadesi boş veya geçerli bir tarih değil.");
        if (line[notecol::Amount].trimmed().isEmpty() || !readStrict(virgulsil(line[notecol::Amount])))
            return where + QStringLiteral("tutarı boş veya geçersiz.");
        // Numbers are compared trimmed. With "12" in rows 1 and 4, the insert fails at the second
        // one and the message names row 4.
        if (!seen.insert(number).second)
            return where + QStringLiteral("numarası başka bir satırda da var.");
        // Several notes may share a number, so the walk goes on through the index while the number
        // stays the same. Hits in this sale are allowed, since its notes are about to be replaced:
        // 5001 held by sale 100001 passes when 100001 is corrected and is refused for 100002.
        for (bool at = seekKey(*bySenn, number); at && bySenn->hasCurrent() && bySenn->text("senn").trimmed() == number; bySenn->moveNext())
            if (bySenn->text("bno") != saleNumber)
                return where + QStringLiteral("numarası %1 numaralı satışın bir senedinde kullanılıyor.")
                                   .arg(bySenn->text("bno"));
    }
    return {};
}

} // namespace

QString sonnumara(Database &company)
{
    const std::optional<qint64> highest = highestNumber(company, tables::takbor, QStringLiteral("bno"));
    return highest ? QString::number(*highest) : QStringLiteral("100001");
}

void emptyNoteHeader(NoteCorrection &form)
{
    // Starts after box 0, as the sale number has to outlive the clearing.
    for (int i = notebox::Date; i < notebox::Boxes; ++i)
        form.Text1[size_t(i)].clear();
}

void emptyNoteGrid(NoteCorrection &form)
{
    for (NoteLine &line : form.flex)
        line.fill(QString());
}

void bordrogetir(Database &company, NoteCorrection &form)
{
    const QString number = form.Text1[notebox::Number].trimmed();
    emptyNoteHeader(form);
    emptyNoteGrid(form);
    // Dropped before the new read, so that a read that throws leaves no rows of the previous sale
    // to compare with.
    form.loaded.clear();
    // Read before what the window shows: a change committed in between refuses the store.
    form.loaded = LoadedRows::read(company, {noteSetRows(number), saleNoteRows(number), saleHeaderRows(number)});
    auto sets = findByKey(company, tables::takbor, QStringLiteral("bno"), number);
    if (!sets) {
        form.Text1[notebox::FirstDue] = dateText(QDate::currentDate());
    } else {
        form.Text1[notebox::Date] = storedDateText(sets->value("tar"));
        form.Text1[notebox::Customer] = sets->text("ckod");
        const std::optional<CustomerCard> card = findCustomer(company, form.Text1[notebox::Customer]);
        form.Text1[notebox::Name] = card ? card->name : QString();
        form.Text1[notebox::Description] = sets->text("ack");
        form.Text1[notebox::Base] = sayibicim(sets->number("tut"));
        // A null count is shown as empty, not as 0; the store then answers Incomplete, because it
        // requires this box.
        form.Text1[notebox::Count] = sets->value("tsay").isNull() ? QString() : QString::number(sets->value("tsay").toInt());
        form.Text1[notebox::FirstDue] = storedDateText(sets->value("vbas"));
    }
    auto notes = company.openQuery(Query(tables::takhar).where(F("bno") == number).orderBy("ref"));
    int row = 0;
    for (notes->moveFirst(); !notes->eof() && row < kNoteRows; notes->moveNext()) {
        // The text is compared again, so only notes with exactly this number are taken; row moves
        // on only for those, which keeps the grid free of gaps.
        if (notes->text("bno") != number)
            continue;
        NoteLine &line = form.flex[size_t(row++)];
        line[notecol::Number] = notes->text("senn");
        line[notecol::Due] = storedDateText(notes->value("vad"));
        line[notecol::Amount] = sayibicim(notes->number("tut"));
    }
}

// Notes of 100, 100 and 50 put 250 into box 8 and return 2. The result is the last note's row as
// long as the filled rows stand together from the top.
int senetkar(NoteCorrection &form)
{
    int count = 0;
    double total = 0;
    for (int r = 0; r < kNoteRows; ++r) {
        if (!form.noteFilled(r))
            continue;
        ++count;
        total += readAmount(form.flex[size_t(r)][notecol::Amount]);
    }
    form.Text1[notebox::Corrected] = sayibicim(yuvarla(total));
    return count == 0 ? kNoteRows - 1 : count - 1;
}

void deleteNote(NoteCorrection &form, int row)
{
    if (row < 0 || row >= kNoteRows)
        return;
    for (int r = row; r + 1 < kNoteRows; ++r)
        form.flex[size_t(r)] = form.flex[size_t(r + 1)];
    // The last row has just been copied into the one above it and would otherwise appear twice.
    // For row 49 the loop does not run and this line alone empties it.
    form.flex[kNoteRows - 1].fill(QString());
}

PostingOutcome duzeltmekaydet(Database &company, const NoteCorrection &shown, MessageService &service)
{
    // Works on a copy, because the total has to be renewed and the caller's form is const.
    NoteCorrection form = shown;
    senetkar(form); // the total as the grid now stands
    const auto &t = form.Text1;
    // Both texts go through the same reading and rounding, so tiny differences from adding doubles
    // do not make equal amounts look unequal.
    if (yuvarla(readAmount(t[notebox::Corrected])) != yuvarla(readAmount(t[notebox::Base]))) {
        service.show(QStringLiteral("Yapılan Senetli Satış Tutarı: ") + t[notebox::Base] + QStringLiteral("\n")
                         + QStringLiteral("Düzeltilen Senetler Toplamı: ") + t[notebox::Corrected]
                         + QStringLiteral("\n\nTutarlar Birbirine Eşit Değil.\n\nİşlem Onaylanmıyor."),
                     mb::Critical, kVuka);
        return PostingOutcome::Refused;
    }
    const QString number = t[notebox::Number].trimmed();
    auto collected = [&] {
        service.show(QStringLiteral("Kayıtlı Senetlerden Tahsil Edilenler Var.\n\nİşleme Devam Edilemez."), mb::Critical, kVuka);
        return PostingOutcome::Refused;
    };
    try {
        // Tested here to refuse early, and again inside the transaction, because another
        // workstation may collect a note in between.
        if (tahsilvarmi(company, number))
            return collected();
        if (readAmount(t[notebox::Count]) > kMaxInstalments)
            return PostingOutcome::Incomplete;
        // The description may stay empty, and the corrected total is not listed because senetkar
        // has just filled it.
        for (int i : {notebox::Number, notebox::Date, notebox::Customer, notebox::Name, notebox::Base, notebox::Count,
                      notebox::FirstDue})
            if (t[size_t(i)].trimmed().isEmpty())
                return PostingOutcome::Incomplete;
        if (const QString refusal = noteRefusal(company, form, number); !refusal.isEmpty()) {
            refuse(service, refusal);
            return PostingOutcome::Refused;
        }

        Transaction tx(company);
        auto sets = findByKey(company, tables::takbor, QStringLiteral("bno"), number);
        if (!sets) {
            // Rolled back before the message, so the transaction is not kept open while the user
            // reads it. The refusals below do the same.
            tx.rollback();
            refuse(service, QStringLiteral("%1 numaralı senet bordrosu bulunamadı; satış başka bir iş istasyonunda iptal edilmiş.").arg(number));
            return PostingOutcome::Refused;
        }
        if (tahsilvarmi(company, number)) {
            tx.rollback();
            return collected();
        }
        if (!form.loaded.unchanged(company)) {
            tx.rollback();
            refuse(service, QStringLiteral("%1 numaralı satışın senetleri başka bir iş istasyonunda değiştirilmiş veya silinmiş.\n\n"
                                           "Düzeltmeler kaydedilmedi; satışı yeniden getiriniz.").arg(number));
            return PostingOutcome::Refused;
        }
        auto notes = company.openQuery(Query(tables::takhar).where(F("bno") == number).orderBy("ref"));
        // The bookmarks are gathered first and the rows deleted through a second recordset, so
        // that deleting does not disturb the walk through the query.
        std::vector<qint64> old;
        for (notes->moveFirst(); !notes->eof(); notes->moveNext())
            if (notes->text("bno") == number)
                old.push_back(notes->bookmark());
        auto table = company.openTable(tables::takhar);
        for (qint64 id : old) {
            table->setBookmark(id);
            table->deleteRow();
        }
        table->setIndex(QStringLiteral("ref"));
        table->moveLast();
        // Read after the deletion: if this sale held refs 41 to 43 and 40 is the highest left,
        // numbering goes on from 40. An empty table gives 0.
        const qint64 lastRef = table->hasCurrent() ? table->value("ref").toInt() : 0;
        const QString customer = t[notebox::Customer].trimmed();
        for (int r = 0; r < kNoteRows; ++r) {
            if (!form.noteFilled(r))
                continue;
            const NoteLine &line = form.flex[size_t(r)];
            table->addNew();
            // The grid row goes into the ref, and ref is the order in which bordrogetir reads the
            // notes.
            table->setValue("ref", lineRef(lastRef, r));
            table->setValue("bno", number);
            table->setValue("ckod", customer);
            // Each new note starts as open with nothing paid, which fits because a sale with
            // collected notes was refused above.
            table->setValue("drm", noteStateCode(NoteState::Open));
            table->setValue("senn", line[notecol::Number].trimmed());
            table->setValue("vad", dateSerial(dateFromText(line[notecol::Due].trimmed())));
            table->setValue("tut", readAmount(line[notecol::Amount]));
            table->setValue("odenen", 0.0);
            table->update();
        }
        tx.commit();
    } catch (const DbError &e) {
        return postingFailed(service, e);
    }
    return PostingOutcome::Done;
}

} // namespace melvork::instalments
