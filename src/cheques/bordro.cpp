/*
 * Computes the totals of cheque bordros, loads stored bordros for their window, checks a form
 * before it is saved, and posts or takes back the account movement behind a bordro. The
 * ChequeBordroInfo handed in decides the table, the fields that link the cheques and the side of
 * the account, so cheque-in and cheque-out bordros run through the same functions. Loading returns
 * the bordro together with a picture of its stored rows, and BordroLookup carries both facts on to
 * the save. There refuseBeforeSave judges the form against the lookup, while loadedBordroRefusal
 * goes back to the database to see whether the stored rows still match.
 */
#include "cheques/bordro.h"

#include "cheques/chequein.h"
#include "cheques/chequeout.h"
#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/numberkeys.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <QtNumeric>

#include <cmath>
#include <limits>

namespace melvork::cheques {

// Closes the gap by moving each later row up one place, so rows keep their order and their
// references travel with them.
void removeRow(BordroGrid &grid, int row)
{
    // An index outside the grid, such as -1 for no selection, changes nothing.
    if (row < 0 || row >= kGridRows)
        return;
    // Stops one row short because each step reads row r + 1; with 10 rows the last copy would be
    // row 9 into row 8, counted from 0.
    for (int r = row; r + 1 < kGridRows; ++r)
        grid[r] = grid[r + 1];
    // After the shift the last row still holds what was copied up from it; without clearing, that
    // cheque would stand in the grid twice.
    grid[kGridRows - 1].clear();
}

// Counts filled rows wherever they stand, so blank rows between cheques do not end the count.
int filledRows(const BordroGrid &grid)
{
    int n = 0;
    for (const ChequeLine &line : grid)
        n += line.filled() ? 1 : 0;
    return n;
}

namespace {

// Whole numbers wide enough for a sum of cents × days.
using WideInt = __int128;

// An amount in whole cents; nothing past 2^100 cents, far beyond any bordro.
std::optional<WideInt> wholeCents(double amount)
{
    // Rounds rather than truncates, because a binary fraction can fall just short: 0.29 * 100
    // gives 28.999999999999996, which must become 29 cents.
    const double cents = std::round(amount * 100);
    // Written as a negated "less than" so that NaN, for which every such comparison is false, is
    // turned away along with infinity; converting either to an integer is undefined.
    if (!(std::fabs(cents) < 0x1p100))
        return std::nullopt;
    return WideInt(cents);
}

// The weighted average days rounded down, Σ(cents × days) / Σ cents, in whole numbers so that
// no floating error moves a day (cheques due on one day give that day). Nothing when the cents
// add up to 0 or leave the range of the whole numbers.
std::optional<qint64> averageDays(const QDate &reference, const std::vector<WeightedCheque> &cheques)
{
    // Both sums stay exact integers until the one division at the end.
    WideInt total = 0, weighted = 0;
    for (const WeightedCheque &c : cheques) {
        const std::optional<WideInt> cents = wholeCents(c.amount);
        WideInt product = 0;
        // The operands run left to right, so the cents are known to exist before they are
        // multiplied. The built-ins report an overflow instead of wrapping, and a single one gives
        // up the whole average. A due date before the reference contributes negative days.
        if (!cents || __builtin_mul_overflow(*cents, WideInt(reference.daysTo(c.due)), &product) ||
            __builtin_add_overflow(total, *cents, &total) || __builtin_add_overflow(weighted, product, &weighted))
            return std::nullopt;
    }
    // Guards the division below; amounts of 100.00 and -100.00 would reach it with a total of 0.
    if (total == 0)
        return std::nullopt;
    // Integer division cuts toward zero, which is one too high for a negative average with a
    // remainder. With weighted -700 and total 200 it gives -3, the remainder is not 0 and the
    // signs differ, so the result becomes -4.
    WideInt days = weighted / total; // toward zero
    if (weighted % total != 0 && (weighted < 0) != (total < 0))
        --days;
    // The quotient may still be wider than the 64 bits returned.
    if (days < std::numeric_limits<qint64>::min() || days > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return qint64(days);
}

} // namespace

// Count and total are filled for any cheques at all, while the average also needs valid dates.
// Example: 100.00 due in 10 days and 300.00 due in 30 days give (10000 × 10 + 30000 × 30) / 40000
// = 25 days, and the due date is the reference plus 25.
BordroTotals weightedTotals(const QDate &reference, const std::vector<WeightedCheque> &cheques)
{
    BordroTotals t;
    // Without cheques the totals go back as they were constructed, not as zeros; refuseBeforeSave
    // treats an empty count or total as an incomplete form.
    if (cheques.empty())
        return t;
    CardSum total;
    // One invalid date, the reference or any due date, drops the average for the whole bordro,
    // since daysTo has no meaningful answer for it.
    bool datesValid = reference.isValid();
    for (const WeightedCheque &c : cheques) {
        total.add(c.amount);
        datesValid = datesValid && c.due.isValid();
    }
    t.count = QString::number(cheques.size());
    t.total = sayibicim(total);
    const std::optional<qint64> days = datesValid ? averageDays(reference, cheques) : std::nullopt;
    // No average to take: the days box must not stay empty (the header field refuses it).
    t.days = QString::number(days.value_or(0));
    // The due date is set only when there is an average and the Julian day sum fits; otherwise
    // days may read "0" while the due date stays unset.
    qint64 due = 0;
    if (days && !qAddOverflow(reference.toJulianDay(), *days, &due))
        t.dueDate = dateText(QDate::fromJulianDay(due));
    return t;
}

// Computes from the texts as the window holds them. Blank rows are left out, so they neither count
// nor bring in an invalid date.
BordroTotals bordroTotals(const QString &referenceDate, const BordroGrid &grid)
{
    std::vector<WeightedCheque> cheques;
    for (const ChequeLine &line : grid) {
        if (line.filled())
            cheques.push_back({dateFromText(line[ColDue].left(10)), readAmount(line[ColAmount])});
    }
    return weightedTotals(dateFromText(referenceDate.trimmed()), cheques);
}

// Keeps the last three characters, the form in which the header stores the days: "45" stays "45"
// and "1234" becomes "234". readBordro undoes the cut by computing the days again from the
// cheques.
QString storedDays(const QString &days)
{
    return days.right(3);
}

// Passes on no number when none is found in the table, leaving the first number to
// nextBordroNumber. Nothing is reserved here, so the number is only a proposal.
QString proposeBordroNumber(Database &company, const ChequeBordroInfo &bordro)
{
    // The text order of the index puts "99999" after "100000": take the greatest number.
    const std::optional<qint64> highest = highestNumber(company, bordro.table.toString(), QStringLiteral("bno"));
    return nextBordroNumber(bordro, highest ? std::optional<QString>(QString::number(*highest)) : std::nullopt);
}

// Turns stored values into grid texts, the date from its serial and the amount into display form.
// The reference column is not set; readBordro adds it for cheque-out bordros.
ChequeLine chequeLine(const QString &drm, const QString &asl, const QString &cir, const QString &bnk,
                      const QString &cekn, double vad, double tut)
{
    ChequeLine line;
    line[ColD] = drm;
    line[ColDrawer] = asl;
    line[ColEndorser] = cir;
    line[ColBank] = bnk;
    line[ColNumber] = cekn;
    line[ColDue] = dateText(dateFromSerial(vad));
    line[ColAmount] = sayibicim(tut);
    return line;
}

namespace {

// The kind is told by whether a cheque-out mode is given, not by the table.
bool isChequeOut(const ChequeBordroInfo &bordro)
{
    return !bordro.chequeOutMode.isNull();
}

// A cheque-in bordro links its cheques by `bno`, a cheque-out bordro by `bno1` and `ckod1`.
const char *chequeNumberField(const ChequeBordroInfo &bordro)
{
    return isChequeOut(bordro) ? "bno1" : "bno";
}

// For a cheque-in bordro the account is ignored, which is why loadBordro may pass an empty one. A
// cheque-out bordro needs it, as number and account together pick its cheques.
Cond bordroChequesOf(const ChequeBordroInfo &bordro, const QString &number, const QString &account)
{
    Cond which = F(chequeNumberField(bordro)) == number;
    if (isChequeOut(bordro))
        which = which && F("ckod1") == account;
    return which;
}

// What a bordro window shows of the file: the header of the number and its cheque rows, every
// field of each.
LoadedRows readBordroRows(Database &company, const ChequeBordroInfo &bordro, const QString &number,
                          const QString &account)
{
    // The header and the cheques are taken into one LoadedRows, so a later change to either is
    // noticed when loadedBordroRefusal asks whether they are unchanged.
    return LoadedRows::read(company, {{Query(bordro.table.toString()).where(F("bno") == number)},
                                      {Query(tables::cekhar).where(bordroChequesOf(bordro, number, account))}});
}

// The header of `number` and its cheques as they are stored now.
std::optional<StoredBordro> readBordro(Database &company, const ChequeBordroInfo &bordro, const QString &key)
{
    // The key must come trimmed, because it is also compared exactly with the number in each
    // cheque row.
    auto head = findByKey(company, bordro.table.toString(), QStringLiteral("bno"), key);
    if (!head)
        return std::nullopt;

    StoredBordro b;
    b.number = key;
    // Null dates and a null count are shown as empty texts; read as numbers they would turn into
    // the date of serial 0 or a count of 0.
    const Value tar = head->value("tar");
    b.date = tar.isNull() ? QString() : dateText(dateFromSerial(tar.toDouble()));
    b.project = head->text("PrjK");
    b.customer = head->text("ckod");
    const Value csay = head->value("csay");
    b.totals.count = csay.isNull() ? QString() : csay.toString();
    b.totals.days = head->text("ogun");
    const Value ovad = head->value("ovad");
    b.totals.dueDate = ovad.isNull() ? QString() : dateText(dateFromSerial(ovad.toDouble()));
    b.total = head->number("tut");
    b.totals.total = sayibicim(b.total);

    // A customer without a card leaves the name as it was constructed, and the bordro still loads.
    auto cards = findByKey(company, tables::cari, QStringLiteral("kod"), b.customer);
    if (cards)
        b.customerName = cards->text("adi");

    const bool out = isChequeOut(bordro);
    const char *numberField = chequeNumberField(bordro);
    // The status a cheque has while it stands where this bordro put it; a kind that gives none
    // leaves its cheques in the portfolio.
    const QString given = chequeStatusCode(bordro.statusGiven.value_or(ChequeStatus::InPortfolio));
    auto rows = company.openQuery(Query(tables::cekhar).where(bordroChequesOf(bordro, key, b.customer)).orderBy("bno"));
    std::vector<WeightedCheque> weighed; // every cheque of the bordro, those beyond the grid too
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        // The collation ignores case; numbers and codes compare exactly.
        if (rows->text(numberField) != key || (out && rows->text("ckod1") != b.customer))
            continue;
        weighed.push_back({dateFromSerial(rows->number("vad")), rows->number("tut")});
        // Cheques past the last grid row are not shown, but they are still weighed, counted and
        // checked for their status.
        if (b.chequeCount < kGridRows) {
            ChequeLine &line = b.grid[b.chequeCount];
            line = chequeLine(rows->text("drm"), rows->text("asl"), rows->text("cir"), rows->text("bnk"),
                              rows->text("cekn"), rows->number("vad"), rows->number("tut"));
            if (out)
                line[ColRef] = rows->value("ref").toString();
        }
        ++b.chequeCount;
        // One cheque with another status has moved on since the bordro was saved, and that locks
        // the whole bordro.
        if (rows->text("dur") != given)
            b.locked = true;
    }
    // The grid cannot show all of these cheques, so the bordro must not be saved from it.
    if (b.chequeCount > kGridRows)
        b.locked = true;
    // `ogun` keeps 3 characters: the days the bordro was saved with are those its cheques give
    // again, provided they are stored so.
    const QString again = weightedTotals(dateFromText(b.date), weighed).days;
    // If the cheques give 1234 days and the header holds "234", the cut forms agree and "1234" is
    // shown. If they disagree, the header's own text stays, as it was not derived from these
    // cheques.
    if (!again.isEmpty() && storedDays(again) == b.totals.days)
        b.totals.days = again;
    return b;
}

} // namespace

// The row picture is taken before the bordro is read. A change between the two then makes the
// picture older than what is shown, and the later check refuses the save; in the opposite order
// the change would pass unnoticed.
std::optional<StoredBordro> loadBordro(Database &company, const ChequeBordroInfo &bordro, const QString &number)
{
    const QString key = number.trimmed();
    if (!isChequeOut(bordro)) {
        LoadedRows loaded = readBordroRows(company, bordro, key, QString());
        std::optional<StoredBordro> b = readBordro(company, bordro, key);
        if (b)
            b->loaded = std::move(loaded);
        return b;
    }
    // A cheque-out bordro's cheques are found by its account, which only its header gives: the
    // digest is taken over the account the header has before it, and the bordro is read again
    // when the header shows another one after it (made anew elsewhere in between).
    for (int attempt = 0; attempt < 5; ++attempt) {
        QString account;
        if (auto head = findByKey(company, bordro.table.toString(), QStringLiteral("bno"), key))
            account = head->text("ckod");
        else
            return std::nullopt;
        LoadedRows loaded = readBordroRows(company, bordro, key, account);
        std::optional<StoredBordro> b = readBordro(company, bordro, key);
        // The picture was taken over the cheques of another account than the one now in the
        // header, so it cannot vouch for this bordro and both are read again.
        if (b && b->customer != account)
            continue;
        if (b)
            b->loaded = std::move(loaded);
        return b;
    }
    // Reached only when the header's account differed in all five attempts; a bordro that is gone
    // returns nothing instead.
    throw DbError(DbError::Code::State,
                  QStringLiteral("%1 Numaralı Çek Bordrosu Okunurken Başka Bir Kayıtta Değiştirildi; Bordroyu Yeniden Getiriniz.")
                      .arg(key));
}

// Relies on chequeBordro knowing the cekbor table, as its result is dereferenced directly.
std::optional<StoredBordro> loadChequeInBordro(Database &company, const QString &number)
{
    return loadBordro(company, *chequeBordro(tables::cekbor), number);
}

// Reads the account and amount as stored now, not as the window shows them. Nothing means the
// header is gone, which loadedBordroRefusal uses as its test.
std::optional<BordroHeader> storedBordroHeader(Database &company, const ChequeBordroInfo &bordro, const QString &number)
{
    auto head = findByKey(company, bordro.table.toString(), QStringLiteral("bno"), number);
    if (!head)
        return std::nullopt;
    return BordroHeader{head->text("ckod"), head->number("tut")};
}

QString bordroGoneMessage(const QString &number)
{
    return QStringLiteral("%1 Numaralı Çek Bordrosu Bulunamadı; Başka Bir Kayıtta Silinmiş.").arg(number);
}

QString bordroChangedSaveMessage(const QString &number)
{
    return QStringLiteral("%1 Numaralı Çek Bordrosu Başka Bir Kayıtta Değiştirilmiş.\n\nBordro Kaydedilmedi; Bordroyu Yeniden Getiriniz.")
        .arg(number);
}

QString bordroChangedCancelMessage(const QString &number)
{
    return QStringLiteral("%1 Numaralı Çek Bordrosu Başka Bir Kayıtta Değiştirilmiş.\n\nBordro İptal Edilmedi; Bordroyu Yeniden Getiriniz.")
        .arg(number);
}

// The number is trimmed because refuseBeforeSave compares it with the trimmed number of the form.
// When nothing was found, only the number and the new flag are set.
BordroLookup BordroLookup::of(const QString &number, const std::optional<StoredBordro> &found)
{
    BordroLookup l;
    l.number = number.trimmed();
    l.isNew = !found.has_value();
    if (found) {
        l.locked = found->locked;
        l.loadedAccount = found->customer;
        l.loaded = found->loaded;
    }
    return l;
}

// Returns the first refusal found, or an empty text when everything fits. Lengths are measured
// after trimming, as the values are also written trimmed.
QString bordroTooLong(const BordroForm &f)
{
    struct Limit { const QString *text; int max; const char *what; };
    const Limit header[] = {{&f.number, 9, "Bordro No"}, {&f.project, 15, "Proje Kodu"}};
    for (const Limit &l : header) {
        if (l.text->trimmed().size() > l.max)
            return QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(QString::fromUtf8(l.what)).arg(l.max);
    }
    const struct { int column; int max; const char *what; } cells[] = {
        {ColD, 1, "(C)iro / (A)sıl"}, {ColDrawer, 40, "Asıl Borçlu"}, {ColEndorser, 40, "Ciro Eden"},
        {ColBank, 15, "Çekin Bankası"}, {ColNumber, 10, "Çek No"}};
    for (int r = 0; r < kGridRows; ++r) {
        // A row with a reference stands for a cheque already on file, so its texts are not
        // checked; refuseBeforeSave skips the same rows when it checks amounts.
        if (!f.grid[r].filled() || !f.grid[r][ColRef].trimmed().isEmpty())
            continue;
        for (const auto &c : cells) {
            if (f.grid[r][c.column].trimmed().size() > c.max)
                return QStringLiteral("%1. satırın %2 bilgisi en fazla %3 karakter olabilir.")
                    .arg(r + 1).arg(QString::fromUtf8(c.what)).arg(c.max);
        }
        // writeChequeFields turns this same ten-character text into a serial without checking it,
        // so an invalid date has to be stopped here.
        if (!dateFromText(f.grid[r][ColDue].left(10)).isValid())
            return QStringLiteral("%1. satırın vade tarihi geçerli bir tarih değil.").arg(r + 1);
    }
    return {};
}

QString numberTakenMessage(const QString &number)
{
    return QStringLiteral("%1 Numaralı Çek Bordrosu Başka Bir Kayıtta Kullanılmış.\n\nBordro Kaydedilmedi; Numarayı Değiştiriniz.")
        .arg(number);
}

// A missing header is reported to the user and not thrown, so the caller carries on in both cases.
void deleteBordroHeader(Database &company, const ChequeBordroInfo &bordro, const QString &number,
                        MessageService &service, const QString &title)
{
    auto heads = findByKey(company, bordro.table.toString(), QStringLiteral("bno"), number);
    if (!heads)
        service.show(QStringLiteral("Çek Bordrosu Kartı Güncellenemiyor\nKRİTİK HATA"), mb::OkOnly, title);
    else
        heads->deleteRow();
}


// The result is null when no cheque has this reference.
std::shared_ptr<Recordset> chequeByRef(Database &db, qint64 ref)
{
    return findByKey(db, tables::cekhar, QStringLiteral("ref"), ref);
}

// ---- What the two bordro postings share -------------------------------------------------

BordroValues bordroValues(const BordroForm &form)
{
    // Expects a form that has passed refuseBeforeSave: the date becomes a serial and the total an
    // amount with no further check. Only the last three characters of the days are kept, while the
    // due date is carried as a full date.
    BordroValues v;
    v.number = form.number.trimmed();
    v.tar = dateSerial(dateFromText(form.date.trimmed()));
    v.account = cardKey(form.customer.left(10));
    v.project = form.project.trimmed();
    v.total = readAmount(form.totals.total);
    v.days = storedDays(form.totals.days);
    v.due = dateFromText(form.totals.dueDate.trimmed());
    return v;
}

// Runs from the cheapest test to the finest and stops at the first refusal. Missing fields return
// Incomplete without a message from here; the other refusals go through refusePosting. Nothing is
// written, and no value at all means the save may go on.
std::optional<PostingOutcome> refuseBeforeSave(const ChequeBordroInfo &bordro, const BordroForm &form,
                                               const BordroLookup &lookup, MessageService &service)
{
    const QString number = form.number.trimmed();
    if (number.isEmpty() || form.date.trimmed().isEmpty() || form.customer.trimmed().isEmpty()
        || form.customerName.trimmed().isEmpty() || form.totals.count.trimmed().isEmpty()
        || form.totals.total.isEmpty() || !dateFromText(form.date.trimmed()).isValid())
        return PostingOutcome::Incomplete;
    // Whether the bordro is new or locked was found out for the looked-up number; a number typed
    // over it since would be judged by another bordro's facts.
    if (number != lookup.number)
        return refusePosting(service, numberChangedMessage());
    // Bordros are numbered on from the saved numbers: letters, however they came into the box,
    // are no new bordro number (a bordro saved under one by an earlier build keeps it).
    if (lookup.isNew && !allDigits(number))
        return refusePosting(service, bordroNumberNotDigitsMessage());
    // A stored cheque-out bordro is refused whatever its lock says, so for this kind only new
    // bordros get past this point.
    if (isChequeOut(bordro) && !lookup.isNew)
        return refusePosting(service, chequeouttext::changeRefusal());
    if (lookup.locked)
        return refusePosting(service, lockedBordroMessage(bordro));
    if (const QString text = bordroTooLong(form); !text.isEmpty())
        return refusePosting(service, text);
    // The cheques' amounts the save writes and their total are money: a text the money box
    // would not take that came past it ("NaN", "12.5.0", a third decimal, a "-") is refused with
    // the box's word, naming the row, never stored as another amount (0.00 for "NaN").
    for (int r = 0; r < kGridRows; ++r)
        if (form.grid[r].filled() && form.grid[r][ColRef].trimmed().isEmpty())
            if (const std::optional<QString> refusal = figureRefusal(form.grid[r][ColAmount], FigureBox::Money))
                return refusePosting(service, QStringLiteral("%1. Satır:\n\n").arg(r + 1) + *refusal);
    // The cheques' total is kept and printed, figures and words: never past the largest amount.
    if (const std::optional<QString> tooLarge = totalTooLarge(QStringLiteral("Genel Toplam"), readAmount(form.totals.total)))
        return refusePosting(service, *tooLarge);
    // The size test comes first, so a total that is too large gets its own message before the
    // general check of the money text.
    if (const std::optional<QString> refusal = figureRefusal(form.totals.total, FigureBox::Money))
        return refusePosting(service, *refusal);
    return std::nullopt;
}

QString bordroNumberNotDigitsMessage()
{
    return numberNotDigitsMessage(QStringLiteral("B o r d r o   N o"));
}

// The wording follows the kind; both the form check and the database check take it from here, so
// the user reads the same text in either case.
QString lockedBordroMessage(const ChequeBordroInfo &bordro)
{
    return isChequeOut(bordro) ? chequeouttext::lockRefusal() : lockedMessage();
}

// Sets only what the grid row describes. The bordro number, the account and the status are left to
// the caller. Texts are trimmed to match the lengths bordroTooLong measured, and the kind letter
// is stored in upper case.
void writeChequeFields(Recordset &row, const ChequeLine &line)
{
    row.setValue("drm", trUpper(line[ColD].trimmed()));
    row.setValue("asl", line[ColDrawer].trimmed());
    row.setValue("cir", line[ColEndorser].trimmed());
    row.setValue("bnk", line[ColBank].trimmed());
    row.setValue("cekn", line[ColNumber].trimmed());
    row.setValue("vad", dateSerial(dateFromText(line[ColDue].left(10))));
    row.setValue("tut", readAmount(line[ColAmount]));
}

// Collects a bookmark, the reference and the type of each cheque, in order of reference, so that
// the caller can return to the rows. The flag drops at the first cheque whose status is not the
// one this bordro gives, but the collecting goes on to the end.
BordroCheques storedBordroCheques(Database &company, const ChequeBordroInfo &bordro, const QString &number,
                                  const QString &account)
{
    const bool out = isChequeOut(bordro);
    const char *numberField = chequeNumberField(bordro);
    const QString given = chequeStatusCode(bordro.statusGiven.value_or(ChequeStatus::InPortfolio));
    BordroCheques found;
    auto rs = company.openQuery(Query(tables::cekhar).where(bordroChequesOf(bordro, number, account)).orderBy("ref"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // The query may also match numbers or accounts that differ only in case; those belong to
        // another bordro.
        if (rs->text(numberField) != number || (out && rs->text("ckod1") != account))
            continue;
        found.rows.push_back({rs->bookmark(), rs->value("ref").toInt(), rs->text("tip")});
        if (rs->text("dur") != given)
            found.allInState = false;
    }
    return found;
}

// Gives the reason a loaded bordro may no longer be saved or cancelled, or nothing. The caller
// passes the wording for a changed bordro, as saving and cancelling have different texts.
std::optional<QString> loadedBordroRefusal(Database &company, const ChequeBordroInfo &bordro, const BordroLookup &lookup,
                                           const BordroCheques &stored, const QString &changed)
{
    if (!storedBordroHeader(company, bordro, lookup.number))
        return bordroGoneMessage(lookup.number);
    // A cheque that moved on also differs from the loaded rows, so this test stands first to give
    // the more exact message.
    if (!stored.allInState)
        return lockedBordroMessage(bordro);
    if (!lookup.loaded.unchanged(company))
        return changed;
    return std::nullopt;
}

// Prefix plus number and the movement type identify the movement. Posting and taking back both use
// this key, so it has to match what postBordroMovement writes.
MovementKey bordroMovementKey(const ChequeBordroInfo &bordro, const QString &number)
{
    return {bordro.accountEnoPrefix.toString() + number, bordro.accountMovementType.toString(), std::nullopt,
            std::nullopt};
}

// A cheque-out bordro of 1500.00 is written with brc 1500.00 and alc 0.00, a cheque-in bordro the
// other way round; one of the two sides is always zero.
void postBordroMovement(CardPosting &posting, const ChequeBordroInfo &bordro, const BordroValues &v, const QString &ack)
{
    const bool out = isChequeOut(bordro);
    AccountMovement m;
    m.eno = bordro.accountEnoPrefix.toString() + v.number;
    m.tar = v.tar;
    m.ckod = v.account;
    m.tip = bordro.accountMovementType.toString();
    m.ack = ack;
    m.brc = out ? v.total : 0.0;
    m.alc = out ? 0.0 : v.total;
    m.PrjK = v.project;
    posting.addAccountMovement(m);
    // Exactly one movement must answer to the key. None would mean the write was lost, and two
    // that an older one was not taken back first; either throws.
    if (posting.accountMovements(bordroMovementKey(bordro, v.number)).size() != 1)
        throw DbError(DbError::Code::State, QStringLiteral("Bordronun cari hareketi yazıldıktan sonra bulunamadı."));
}

// Nothing taken back means no movement was found under the key; the user is told and the function
// returns normally.
void takeBackBordroMovement(CardPosting &posting, const ChequeBordroInfo &bordro, const QString &number,
                            MessageService &service)
{
    const QString critical = QStringLiteral("\nKRİTİK HATA");
    if (posting.takeBackAccountMovements(bordroMovementKey(bordro, number), QStringLiteral("Cari Kart Güncellenemiyor") + critical)
            .empty())
        say(service, QStringLiteral("Cari Hareket Güncellenemiyor") + critical);
}

} // namespace melvork::cheques
