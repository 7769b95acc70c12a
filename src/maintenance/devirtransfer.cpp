/*
 * Copies cards or open notes from one company database into another. Both transfers put their
 * writing in a body handed to runTransferAlone, which tells a refused start from a failed run and
 * otherwise passes on the body's own outcome. The body first checks that the target file is empty,
 * then walks the source in index order and adds one record at a time. For cards, a CardPosting on
 * the target then posts the net balance and adds the opening rows, and must be finished after the
 * last card.
 */
#include "maintenance/devirtransfer.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "core/notepayment.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/dberror.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "maintenance/bulkguard.h"

#include <QDate>
#include <QStringList>

#include <functional>

namespace melvork::maintenance {

namespace {

bool transferTableEmpty(Database &db, const QString &table)
{
    auto rs = db.openTable(table);
    rs->moveFirst();
    return rs->eof();
}

TransferResult transferOutcome(TransferResult::Outcome outcome, int copied = 0, const QString &error = {})
{
    TransferResult r;
    r.outcome = outcome;
    r.copied = copied;
    r.error = error;
    return r;
}

} // namespace

// The fields a transfer copies from the source card as they stand: every field but the totals
// (and, for stock, the barcodes).
const QStringList &transferCopiedFields(TransferKind kind)
{
    // A card field missing from this list, from the emptied fields and from the three totals is
    // left unset on the new card, so a field added to the card file needs a place in one of them.
    static const QStringList accounts = {
        "kod", "adi", "unv", "adr1", "adr2", "ilc", "il", "ikod", "pkod", "vda", "vno", "yet", "tel",
        "fax", "cep", "epos", "site", "isk1", "isk2", "isk3", "gun", "gr1", "gr2", "fiyT", "risk", "drm"};
    static const QStringList stock = {
        "kod", "adi", "brm", "brm2", "brm3", "brm2crp", "brm3crp", "kdv", "fiy", "fiy2", "fiy3", "son",
        "Akdv", "Afiy", "Afiy2", "Afiy3", "Ason", "gr1", "gr2", "min", "max", "isk1", "isk2", "isk3"};
    return kind == TransferKind::Accounts ? accounts : stock;
}

const QStringList &transferEmptiedFields(TransferKind kind)
{
    // An empty list lets callers loop over the result without asking for the kind.
    static const QStringList none;
    static const QStringList stock = {"Barkod1", "Barkod2", "Barkod3"};
    return kind == TransferKind::Accounts ? none : stock;
}

// Runs `body` alone on the target (bulkguard.h): refused as InUse while another program has
// the target company open, rolled back and Failed on an engine error.
TransferResult runTransferAlone(Database &target, const std::function<TransferResult()> &body)
{
    // runAlone gives back a text both when it refuses to start and when the run fails; this flag
    // tells the two apart. Still false means that the body never began, hence InUse.
    bool ran = false;
    TransferResult result;
    const QString failure = runAlone(target, [&] {
        ran = true;
        result = body();
    });
    if (!ran)
        return transferOutcome(TransferResult::Outcome::InUse, 0, failure);
    // A failure outweighs what the body returned: if it came back with Done and 12 copied but
    // runAlone still reports an error, the answer is Failed with 0.
    if (!failure.isEmpty())
        return transferOutcome(TransferResult::Outcome::Failed, 0, failure);
    return result;
}

TransferResult transferCards(Database &target, Database &source, TransferKind kind,
                             const TransferOptions &options)
{
    const bool accounts = kind == TransferKind::Accounts;
    const QString cards = accounts ? tables::cari : tables::stok;
    try {
        auto from = source.openTable(cards);
        from->setIndex(QStringLiteral("kod"));
        from->moveFirst();
        // Checked before the run on the target begins, so an empty source never touches the
        // target.
        if (from->eof())
            return transferOutcome(TransferResult::Outcome::SourceEmpty);
        return runTransferAlone(target, [&] {
            // Checked inside the run, where no other program has the company open, so the file
            // cannot be filled between this test and the copying.
            if (!transferTableEmpty(target, cards))
                return transferOutcome(TransferResult::Outcome::TargetNotEmpty);
            const double openingDate = dateSerial(QDate(options.openingYear, 1, 1));
            const QStringList &fields = transferCopiedFields(kind);
            CardPosting post(target);
            auto to = target.openTable(cards);
            int copied = 0;
            // Totals are judged as the decimals they are kept to (kMoneyDecimals,
            // kQuantityDecimals): a stored remainder of binary additions (5.55e-17) is zero.
            const int decimals = accounts ? kMoneyDecimals : kQuantityDecimals;
            for (; !from->eof(); from->moveNext()) {
                // An empty total reads as 0.
                const double bak = from->number(QStringLiteral("bak"));
                // A card left out here is not counted in `copied` and gets no opening row.
                if (compareTotals(bak, 0, decimals) == 0 && !options.includeZero)
                    continue;
                const QString code = from->text(QStringLiteral("kod"));
                to->addNew();
                for (const QString &f : fields)
                    to->setValue(f, from->value(f));
                for (const QString &f : transferEmptiedFields(kind))
                    to->setValue(f, QString());
                // The totals start at zero because the net is posted onto them below. With a
                // source `brc` of 500 and `alc` of 200 the net is 300; posted onto a copied 500 it
                // would give 800.
                for (const char *total : {"brc", "alc", "bak"})
                    to->setValue(QString::fromLatin1(total), 0.0);
                // The card must be stored before the posting below, which refers to it by its
                // code.
                to->update();
                ++copied;
                if (!options.carryBalances)
                    continue;
                // Worked out from the two sides and not from `bak`, which only decided whether the
                // card is copied.
                const double balance = cardBalance(from->number(QStringLiteral("brc")),
                                                   from->number(QStringLiteral("alc")), decimals);
                if (balance == 0)
                    continue;
                // The sign picks the side and the amount is then positive: `brc` 200 and `alc` 500
                // give -300, so 300 goes to the credit side with an "AD" row, or for stock to
                // Flow::Out with a "CD" row.
                const bool debit = balance > 0;
                const double net = debit ? balance : -balance;
                if (accounts)
                    post.postAccount(code, debit ? net : 0.0, debit ? 0.0 : net, QString());
                else
                    post.postStock(code, debit ? Flow::In : Flow::Out, net, QString());
                // The balance in rows its movement box takes, numbered on.
                for (const double amount : openingRowAmounts(cardSumOf(net, cardTotalRule(cards)))) {
                    // The card was posted once above with the whole net; these rows only divide
                    // that sum, all with the same date, code and side.
                    if (accounts) {
                        AccountMovement m;
                        m.eno = QStringLiteral("E");
                        m.tar = openingDate;
                        m.ckod = code;
                        m.tip = debit ? QStringLiteral("BD") : QStringLiteral("AD");
                        m.ack = debit ? QStringLiteral("Devreden Borç Bakiye") : QStringLiteral("Devreden Alacak Bakiye");
                        m.brc = debit ? amount : 0.0;
                        m.alc = debit ? 0.0 : amount;
                        post.addAccountMovement(m);
                    } else {
                        StockMovement m;
                        m.eno = QStringLiteral("E");
                        m.tar = openingDate;
                        m.skod = code;
                        m.tip = debit ? QStringLiteral("GD") : QStringLiteral("CD");
                        m.ack = QStringLiteral("Devreden Stok");
                        m.brc = debit ? amount : 0.0;
                        m.alc = debit ? 0.0 : amount;
                        post.addStockMovement(m);
                    }
                }
            }
            // Runs once after the last row and still inside the body, so an error raised here also
            // rolls back the cards.
            post.finish();
            return transferOutcome(TransferResult::Outcome::Done, copied);
        });
    } catch (const DbError &e) {
        return transferOutcome(TransferResult::Outcome::Failed, 0, e.message());
    }
}

// Has no SourceEmpty outcome: a source without open notes gives Done with 0 copied.
TransferResult transferNotes(Database &target, Database &source)
{
    // `ref` is left out because each copied note gets a new number.
    static const QStringList noteFields = {"bno", "ckod", "senn", "vad", "tut", "odenen", "drm"};
    try {
        return runTransferAlone(target, [&] {
            // Any note in the target refuses the transfer, open or not, which leaves the numbers
            // from 1 free.
            if (!transferTableEmpty(target, tables::takhar))
                return transferOutcome(TransferResult::Outcome::TargetNotEmpty);
            auto from = source.openTable(tables::takhar);
            from->setIndex(QStringLiteral("ref"));
            auto to = target.openTable(tables::takhar);
            int copied = 0;
            for (from->moveFirst(); !from->eof(); from->moveNext()) {
                if (from->text(QStringLiteral("drm")) != QLatin1String("1"))
                    continue;
                to->addNew();
                // One counter serves as the new number and as the count, and skipped notes do not
                // advance it: open notes 3 and 7 with a closed 5 between them become 1 and 2, and
                // `copied` ends at 2.
                to->setValue(QStringLiteral("ref"), ++copied);
                for (const QString &f : noteFields)
                    to->setValue(f, from->value(f));
                // The paid amount in cents, so that a remainder an earlier version left (an
                // open note paid -3.47e-18) is carried as the 0 it stands for.
                const Value paid = from->value(QStringLiteral("odenen"));
                // Overwrites the value the loop has just copied. A note without a paid amount
                // keeps no value instead of becoming 0.
                if (!paid.isNull())
                    to->setValue(QStringLiteral("odenen"), notePaid(paid.toDouble()));
                to->update();
            }
            return transferOutcome(TransferResult::Outcome::Done, copied);
        });
    } catch (const DbError &e) {
        return transferOutcome(TransferResult::Outcome::Failed, 0, e.message());
    }
}

} // namespace melvork::maintenance
