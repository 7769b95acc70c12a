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

#include <QSet>

#include <vector>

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
        // The notes charged, read by one statement: a note on which nothing is owed any more
        // (paid up, its state not yet changed) is not charged.
        struct Charged
        {
            QString senn, ckod;
            double interest = 0;
        };
        std::vector<Charged> charged;
        notes->forEachRow([&](const std::vector<Value> &note) {
            const double owed = owedOnNote(note[fTut].toDouble(), note[fOdenen].toDouble());
            if (owed > 0)
                charged.push_back({note[fSenn].toString(), note[fCkod].toString(), noteInterest(owed, rate)});
        });
        // Every customer charged must be a card: a note whose customer has no card (deleted since
        // the sale) refuses the whole run naming the code, before anything is written.
        QSet<QString> cards;
        for (const Charged &c : charged)
            if (const QString code = cardKey(c.ckod); !cards.contains(code)) {
                if (!cardExists(company, CardFile::Account, code)) {
                    tx.rollback();
                    service.show(cardMissingRefusal(CardFile::Account, code), mb::Critical, kInterestTitle);
                    return {PostingOutcome::Refused, 0};
                }
                cards.insert(code);
            }
        for (const Charged &c : charged) {
            posting.postAccount(c.ckod, Side::Debit, c.interest, QString());
            AccountMovement m;
            m.eno = kInterestType + c.senn;
            m.tar = baseSerial;
            m.ckod = c.ckod;
            m.tip = kInterestType;
            m.ack = QStringLiteral("Senet No:") + c.senn + QStringLiteral(" Faiz % ") + rateText;
            m.brc = c.interest;
            posting.addAccountMovement(std::move(m));
            ++run.count;
        }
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
