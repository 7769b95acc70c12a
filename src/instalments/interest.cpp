#include "instalments/interest.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "core/notepayment.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork::instalments {

namespace {

const QString kInterestTitle = QStringLiteral("V U K A");
// The account movement of late-payment interest; its letter also stands before the note number.
const QString kInterestType = QStringLiteral("F");

} // namespace

std::optional<int> interestRate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2 || !allDigits(t))
        return std::nullopt;
    return t.toInt();
}

QString interestQuestion(int rate)
{
    return QStringLiteral("Vadesinde Ödenmeyen Senetlere\n % %1 Oranında Gecikme Faizi Hesaplanacak.\nOnaylıyor musunuz?")
        .arg(rate);
}

double noteInterest(double owed, int rate)
{
    return roundAsShown(decimalRatio(owed, rate, 100, 2), 2);
}

InterestRun faizuygula(Database &company, int rate, const QDate &base, MessageService &service)
{
    InterestRun run;
    try {
        Transaction tx(company);
        CardPosting posting(company, service, kInterestTitle);
        const double baseSerial = dateSerial(base);
        // Open notes due strictly before the base date (a note without a due date is not due).
        auto notes = company.openQuery(Query(tables::takhar)
                                           .where(F("drm") == noteStateCode(NoteState::Open) && F("vad") < baseSerial)
                                           .orderBy("vad")
                                           .select({QStringLiteral("tut"), QStringLiteral("odenen"), QStringLiteral("ckod"),
                                                    QStringLiteral("senn")}));
        const size_t fTut = size_t(notes->fieldIndex("tut")), fOdenen = size_t(notes->fieldIndex("odenen")),
                     fCkod = size_t(notes->fieldIndex("ckod")), fSenn = size_t(notes->fieldIndex("senn"));
        const QString rateText = QString::number(rate);
        // The notes are read by one statement while their postings are written.
        notes->forEachRow([&](const std::vector<Value> &note) {
            // A note on which nothing is owed any more (paid up, its state not yet changed) is
            // not charged.
            const double owed = owedOnNote(note[fTut].toDouble(), note[fOdenen].toDouble());
            if (owed <= 0)
                return;
            const QString senn = note[fSenn].toString();
            const QString ckod = note[fCkod].toString();
            const double interest = noteInterest(owed, rate);
            // A customer without a card is still charged on its movements, silently.
            posting.postAccount(ckod, Side::Debit, interest, QString());
            AccountMovement m;
            m.eno = kInterestType + senn;
            m.tar = baseSerial;
            m.ckod = ckod;
            m.tip = kInterestType;
            m.ack = QStringLiteral("Senet No:") + senn + QStringLiteral(" Faiz % ") + rateText;
            m.brc = interest;
            posting.addAccountMovement(std::move(m));
            ++run.count;
        });
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        run.outcome = postingFailed(service, e);
        run.count = 0;
        return run;
    }
    if (run.count == 0)
        service.show(QStringLiteral("Gecikme Faizi Uygulanacak Senet Bulunamadı."), mb::OkOnly, kInterestTitle);
    else
        service.show(QStringLiteral(" %1 Adet Senete Gecikme Faizi Uygulandı.").arg(run.count), mb::OkOnly,
                     kInterestTitle);
    return run;
}

} // namespace melvork::instalments
