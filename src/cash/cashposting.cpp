/*
 * Posts the entries of the cash and bank books and holds the look-ups, proposals and texts that go
 * with them. The four post functions share one path: the typed texts are checked, readHeader turns
 * the header into a Common, and inside a Transaction postBox tests the box and adds to its total
 * before the movement row is written; finish and commit end it. Account entries also update the
 * account card, cheque entries the cheque. A refusal shows its message through the MessageService
 * where it is found, so callers only pass the outcome on.
 */
#include "cash/cashposting.h"

#include "cheques/bordro.h"
#include "cheques/chequechoice.h"
#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"
#include "data/decimalform.h"
#include "data/fieldrules.h"
#include "data/dates.h"
#include "data/lookup.h"
#include "data/numberkeys.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <tuple>

namespace melvork::cash {

namespace {

// Gives nothing for a null field and for a number that is no valid date, so a box without a usable
// lock date counts as not locked.
std::optional<QDate> dateOf(const Value &v)
{
    if (v.isNull())
        return std::nullopt;
    const QDate d = dateFromSerial(v.toDouble());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The three texts differ only in their blanks. Account and cheque entries have one each; invoice
// and other entries share the last.
const QString kIncompleteAccount =
    QStringLiteral(" B i l g i   K u t u l a r ı n ı    E k s i k s i z   D o l d u r u n u z ");
const QString kIncompleteCheque =
    QStringLiteral(" B i l g i    K u t u l a r ı n ı    E k s i k s i z   D o l d u r u n u z ");
const QString kIncompleteOther =
    QStringLiteral(" B i l g i   K u t u l a r ı n ı   E k s i k s i z   D o l d u r u n u z ");

// The parts of a posting that every kind shares: the header's checks, then, inside the
// transaction, the box (missing or locked refuse), its total and the movement row.
struct Common
{
    // Held by reference, not copied: isBankBook tells the books apart by address, so a copy of the
    // cash book would pass for a bank book.
    const CashBookInfo &book;
    Flow flow = Flow::None;
    QDate date;
    QString box;
    QString project;
};

// A text longer than its field, named for the user; empty when everything fits.
QString tooLong(std::initializer_list<std::tuple<QString, int, const char *>> limits)
{
    // The limit itself still fits: a box code of 3 characters passes, one of 4 is refused. The
    // first text over its limit ends the search.
    for (const auto &[text, max, what] : limits) {
        if (text.trimmed().size() > max)
            return QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(QString::fromUtf8(what)).arg(max);
    }
    return {};
}

PostingResult refused(MessageService &service, const QString &text, PostingOutcome outcome = PostingOutcome::Refused)
{
    refuse(service, text);
    return {outcome, 0, {}, {}};
}

PostingResult failed(MessageService &service, const DbError &e)
{
    return {postingFailed(service, e), 0, {}, {}};
}

// An entry's amount box that cannot be posted: empty or 0.00 is refused as an empty box is,
// with the panel's `incomplete` message; a text that does not read as one amount with the
// amount box's refusal, and so is one with a third decimal. Nothing when the amount may be
// posted.
std::optional<PostingResult> refuseAmount(const QString &text, const QString &incomplete, MessageService &service)
{
    if (text.trimmed().isEmpty())
        return refused(service, incomplete, PostingOutcome::Incomplete);
    // Comes before the zero test, so a text that is no amount gets its own message and not that of
    // an empty box.
    if (!readAmountBox(text))
        return refused(service, amountUnreadableMessage(text));
    if (readAmount(tutarduzen(text)) == 0)
        return refused(service, incomplete, PostingOutcome::Incomplete);
    // A third decimal or a "-" is refused as the money box refuses it, never posted rounded or
    // with its sign dropped.
    if (const std::optional<QString> refusal = figureRefusal(text, FigureBox::Money))
        return refused(service, *refusal);
    return std::nullopt;
}

// The refusal of an entry's description longer than the movement's field keeps: never cut.
std::optional<PostingResult> refuseDescription(const QString &description, MessageService &service)
{
    // The width is read from the declaration of the movement table, so the check follows the field
    // when its size changes.
    if (const std::optional<QString> past =
            textPastFieldRefusal(description, textFieldWidth(tables::kasahar, QStringLiteral("ack")), descriptionBoxName()))
        return refused(service, *past);
    return std::nullopt;
}

// The header as a posting reads it; a message and nothing when it cannot be posted.
std::optional<Common> readHeader(const EntryHeader &h, bool chequeKind, const QString &incomplete,
                                 MessageService &service)
{
    // Every way out of here with nothing has shown its message, so the callers return Incomplete
    // without a second one.
    if (!h.book || h.box.trimmed().isEmpty() || h.date.trimmed().isEmpty()) {
        refuse(service, incomplete);
        return std::nullopt;
    }
    Common c{*h.book, Flow::None, QDate(), QString(), QString()};
    const QString side = h.side.trimmed();
    // A cheque entry is income whatever the side box holds. Otherwise the side must be one of the
    // two known words; any other text leaves None and is refused below.
    c.flow = chequeKind || side == kIncome ? Flow::In : side == kExpense ? Flow::Out : Flow::None;
    c.date = dateFromText(h.date.trimmed());
    if (c.flow == Flow::None || !c.date.isValid()) {
        refuse(service, incomplete);
        return std::nullopt;
    }
    c.box = h.box.trimmed();
    c.project = h.project.trimmed();
    if (const QString t = tooLong({{c.box, 3, "Kasa Kodu"}, {c.project, 15, "Proje Kodu"}}); !t.isEmpty()) {
        refuse(service, t);
        return std::nullopt;
    }
    return c;
}

// Inside the transaction: the box must be there and open on the entry's date; then its total
// takes the amount. False (after the message) refuses the posting. A missing box is told as the
// other missing cards are: a plain notice under the program's name.
bool postBox(CardPosting &posting, Database &company, const Common &c, double amount, bool accountKind,
             MessageService &service)
{
    // The box is read inside the transaction, so a lock date set or a box deleted since the panel
    // opened still stops the posting.
    const std::optional<BoxCard> box = findBox(company, c.book, c.box);
    if (!box) {
        service.show(missingBoxMessage(c.book, accountKind), mb::OkOnly, kProgramName);
        return false;
    }
    if (lockedOn(*box, c.date)) {
        refuse(service, lockMessage(c.book, *box->lock));
        return false;
    }
    return posting.postCashBox(c.book, c.box, c.flow, amount, QString());
}

CashMovement movementOf(const Common &c, const QString &tip, double amount)
{
    // Fills what the kinds have in common; number, description and the fields of one kind are
    // added by the caller, and the rest keep the defaults of CashMovement.
    CashMovement m;
    m.box = c.box;
    m.tar = dateSerial(c.date);
    m.tip = tip;
    m.tut = amount;
    m.PrjK = c.project;
    return m;
}

QString typeOf(const QString &kind, Flow flow)
{
    // The type code depends on kind and direction together; the first match wins, and an unknown
    // pair gives an empty code.
    for (const CashMovementTypeInfo &t : cashMovementTypes()) {
        if (t.entryKind == kind && t.flow == flow)
            return t.code.toString();
    }
    return {};
}

} // namespace

// ---- Books -------------------------------------------------------------------------------

const CashBookInfo *bookOf(int formMode)
{
    const auto books = cashBooks();
    // FormMode counts from 1 and the books from 0: mode 1 gives books[0], while 0 or a mode past
    // the last book gives null.
    if (formMode < 1 || formMode > int(books.size()))
        return nullptr;
    return &books[formMode - 1];
}

const CashBookInfo &currentBook()
{
    const CashBookInfo *b = bookOf(g().formMode);
    // A mode that belongs to no book falls back to the first one, so the caller gets a book in
    // either case.
    return b ? *b : cashBooks()[0];
}

bool isBankBook(const CashBookInfo &book)
{
    // Compares addresses, not contents: the argument must be a reference into cashBooks().
    return &book != &cashBooks()[0];
}

QString spacedBookWord(const CashBookInfo &book)
{
    return isBankBook(book) ? QStringLiteral("B a n k a") : QStringLiteral("K a s a");
}

QString missingBoxMessage(const CashBookInfo &book, bool accountKind)
{
    if (accountKind)
        return isBankBook(book) ? QStringLiteral(" B a n k a   Y o k (Kritik Hata)")
                                : QStringLiteral(" K a s a   Y o k (Kritik Hata)");
    return isBankBook(book) ? QStringLiteral("Banka Kaydı Güncellenemiyor! KRİTİK HATA")
                            : QStringLiteral("Kasa Kaydı Güncellenemiyor! KRİTİK HATA");
}

QString chequeNotInPortfolioMessage()
{
    return QStringLiteral(" G i r i l e n   Ç e k   P o r t f ö y d e   D e ğ i l ");
}

QString chequeNotFoundMessage()
{
    return QStringLiteral(" A r a n a n   Ç e k   K a y d ı   B u l u n a m a d ı \n"
                          " P o r t f ö y d e   B e k l e y e n   Ç e k l e r i   G ö r m e k   İ ç i n   F9  "
                          "T u ş u n u    K u l l a n a b i l i r s i n i z ");
}

// ---- Look-ups ----------------------------------------------------------------------------

std::optional<BoxCard> findBox(Database &company, const CashBookInfo &book, const QString &code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    auto rs = findByKey(company, book.cardTable.toString(), QStringLiteral("kod"), key);
    if (!rs)
        return std::nullopt;
    BoxCard b;
    b.code = rs->text("kod");
    b.name = rs->text("adi");
    b.lock = dateOf(rs->value("kil"));
    b.in = rs->number("gir");
    b.out = rs->number("cik");
    return b;
}

QString firstBoxCode(Database &company, const CashBookInfo &book)
{
    auto rs = company.openTable(book.cardTable.toString());
    rs->setIndex(QStringLiteral("kod"));
    rs->moveFirst();
    return rs->eof() ? QString() : rs->text("kod");
}

bool lockedOn(const std::optional<QDate> &lock, const QDate &date)
{
    // The lock date itself is closed too: an entry of that day is refused, one of the next day is
    // not. Without a valid lock or date nothing is locked.
    return lock && lock->isValid() && date.isValid() && date <= *lock;
}

std::optional<QDate> lockCovering(Database &company, const CashBookInfo &book, const QString &code,
                                  const QDate &date)
{
    // The result is empty for an open box and for a missing one alike; a caller that must tell
    // them apart needs findBox.
    const std::optional<BoxCard> box = findBox(company, book, code);
    if (box && lockedOn(*box, date))
        return box->lock;
    return std::nullopt;
}

QString lockMessage(const CashBookInfo &book, const QDate &lock)
{
    return dateText(lock) + QStringLiteral("  T a r i h i n d e   ") + spacedBookWord(book)
        + QStringLiteral("   K i l i t l e n m i ş \n İ ş l e m   Y a p a m a z s ı n ı z ");
}

std::optional<AccountCard> findAccount(Database &company, const QString &code)
{
    auto rs = findByKey(company, tables::cari, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    AccountCard a;
    a.code = rs->text("kod");
    a.name = rs->text("adi");
    a.debit = rs->number("brc");
    a.credit = rs->number("alc");
    a.balance = rs->number("bak");
    return a;
}

ChequeLookUp findCheque(Database &company, const QString &number, std::optional<qint64> picked)
{
    ChequeLookUp found;
    const QString inPortfolio = chequeStatusCode(ChequeStatus::InPortfolio);
    const cheques::ChequeChoice choice = cheques::chooseCheque(
        company, number, picked, [&](const cheques::NumberedCheque &c) { return c.dur == inPortfolio; });
    // The result has three forms: `several` when the choice stays open, nothing at all when no
    // cheque fits, otherwise one cheque.
    if (choice.kind == cheques::ChequeChoice::Kind::Several) {
        found.several = true;
        return found;
    }
    if (choice.kind == cheques::ChequeChoice::Kind::None)
        return found;
    // Refused: the first of the number, which the panel refuses.
    const qint64 ref = choice.kind == cheques::ChequeChoice::Kind::One ? choice.ref : choice.cheques.front().ref;
    auto rs = cheques::chequeByRef(company, ref);
    // The row is read anew by its reference; when it has gone since the choice, the look-up ends
    // as not found.
    if (!rs)
        return found;
    PortfolioCheque c;
    c.ref = rs->value("ref").toInt();
    c.number = rs->text("cekn");
    // The status goes along because the cheque may be one outside the portfolio, given back so
    // that the panel can refuse it.
    c.status = rs->text("dur");
    c.drawer = rs->text("asl");
    c.endorser = rs->text("cir");
    c.bank = rs->text("bnk");
    c.account = rs->text("ckod");
    c.due = dateOf(rs->value("vad"));
    c.amount = rs->number("tut");
    found.cheque = c;
    return found;
}

// ---- Proposals ---------------------------------------------------------------------------

QString proposeReceiptNumber(Database &company, const CashBookInfo &book)
{
    const QString table = book.movementTable.toString();
    // Continues the highest number in the file: 100041 gives 100042. Gaps below it are not filled.
    if (const std::optional<qint64> highest = highestNumber(company, table, QStringLiteral("eno")))
        return QString::number(*highest + 1);
    // No row holds a number: an empty file starts the numbers, any other proposes none.
    return company.openTable(table)->eof() ? QStringLiteral("100000") : QString();
}

QString defaultDescription(const CashBookInfo &book, const QString &code, const QString &name, const QString &side)
{
    const bool bank = isBankBook(book);
    // A bank name is cut to 16 characters, and the whole text is then limited to the field's
    // width, so that the default does not run into refuseDescription. Code 01 and name Merkez with
    // income give 01/Merkez/Kasa Gir in the cash book.
    const QString shownName = (bank ? name.left(16) : name).trimmed();
    const bool in = side == kIncome;
    const QString suffix = bank ? (in ? QStringLiteral("/Banka Gir") : QStringLiteral("/Banka Cik"))
                                : (in ? QStringLiteral("/Kasa Gir") : QStringLiteral("/Kasa Cik"));
    return cutToWidth(code.trimmed() + u'/' + shownName + suffix, textFieldWidth(tables::kasahar, QStringLiteral("ack")));
}

VatSplit vatSplit(double amount, int rate)
{
    // The base worked on the decimals of the amount and the rate, the VAT the rest, each kept
    // as the cents the box shows.
    VatSplit s;
    // The amount includes its VAT. 100.00 at 20 gives 100 * 100 / 120 = 83.33 as the base and the
    // rest, 16.67, as VAT; taking the rest instead of a second ratio keeps the two adding up to
    // the amount.
    s.base = roundAsShown(decimalRatio(amount, 100, 100.0 + rate, 2), 2);
    s.vat = roundAsShown(yuvarla(amount - s.base), 2);
    return s;
}

// ---- Postings ----------------------------------------------------------------------------

PostingResult postAccountEntry(Database &company, const EntryHeader &header, const AccountEntry &entry,
                               MessageService &service)
{
    // The checks of the typed text come before the Transaction, so an entry refused for them never
    // opens one.
    if (entry.account.trimmed().isEmpty())
        return refused(service, kIncompleteAccount, PostingOutcome::Incomplete);
    if (const auto r = refuseAmount(entry.amount, kIncompleteAccount, service))
        return *r;
    const auto c = readHeader(header, false, kIncompleteAccount, service);
    if (!c)
        return {PostingOutcome::Incomplete, 0, {}, {}};
    // One form of the code is used for the length check, the card check and both movements, so
    // they speak of the same card.
    const QString account = cardKey(entry.account);
    const QString number = entry.number.trimmed();
    if (const QString t = tooLong({{account, 10, "Cari Kodu"}, {number, 9, "Evrak No"}}); !t.isEmpty())
        return refused(service, t);
    if (const auto r = refuseDescription(entry.description, service))
        return *r;
    // The stored amount is read from the same formatted text that goes back in the result, so what
    // is returned and what is posted agree.
    const QString amountText = tutarduzen(entry.amount);
    const double amount = readAmount(amountText);
    const QString description = entry.description.trimmed();
    const QString tip = typeOf(QStringLiteral("Cari"), c->flow);

    PostingResult result{PostingOutcome::Done, 0, amountText, {}};
    try {
        Transaction tx(company);
        // The entry moves money to or from the account: a code that is no account card (deleted
        // since its look-up, or typed past it) is refused before anything is written.
        if (!cardExists(company, CardFile::Account, account)) {
            tx.rollback();
            return refused(service, cardMissingRefusal(CardFile::Account, account));
        }
        CardPosting posting(company, service, kProgramName);
        if (!postBox(posting, company, *c, amount, true, service)) {
            tx.rollback();
            return {PostingOutcome::Refused, 0, {}, {}};
        }
        // A kept proposal is proposed again under the write lock: another workstation may have
        // written the number shown since the panel opened.
        result.number = number;
        // Only an untouched proposal is renewed: if 100042 was shown and is now the highest number
        // in the file, the entry gets 100043, and result.number tells the caller. A number typed
        // by the user stays as typed.
        if (const QString proposed = entry.proposed.trimmed(); !proposed.isEmpty() && number == proposed) {
            if (const QString next = proposeReceiptNumber(company, c->book); !next.isEmpty())
                result.number = next;
        }
        CashMovement m = movementOf(*c, tip, amount);
        m.ckod = account;
        m.eno = result.number;
        m.ack = description;
        result.ref = posting.addCashMovement(c->book, m);

        // Money coming in is credited to the account, money going out is debited: an income of
        // 250.00 is stored with alc 250.00 and brc 0.
        const Side side = c->flow == Flow::In ? Side::Credit : Side::Debit;
        posting.postAccount(account, side, amount, QStringLiteral("Cari Hesap Kartı Güncellenemiyor"));
        AccountMovement a;
        // The account movement carries the number with the book's prefix, the cash movement
        // without it. href ties the two rows together, so the cash movement has to be added first.
        a.eno = c->book.accountEnoPrefix.toString() + result.number;
        a.tar = dateSerial(c->date);
        a.ckod = account;
        a.href = result.ref;
        a.tip = tip;
        a.ack = description;
        a.brc = side == Side::Debit ? amount : 0.0;
        a.alc = side == Side::Credit ? amount : 0.0;
        a.PrjK = c->project;
        posting.addAccountMovement(a);
        // Called after the last write and still inside the transaction, so a DbError from it
        // undoes the whole posting.
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        // tx has gone out of scope uncommitted by now; the emptied result keeps the caller from
        // showing a number that was not stored.
        return failed(service, e);
    }
    return result;
}

PostingResult postChequeEntry(Database &company, const EntryHeader &header, const ChequeEntry &entry,
                              MessageService &service)
{
    // The amount box only has to be filled; what is posted is the amount stored on the cheque, so
    // its text is not read.
    if (entry.cheque.trimmed().isEmpty() || entry.number.trimmed().isEmpty() || entry.description.trimmed().isEmpty()
        || entry.amount.trimmed().isEmpty())
        return refused(service, kIncompleteCheque, PostingOutcome::Incomplete);
    const auto c = readHeader(header, true, kIncompleteCheque, service);
    if (!c)
        return {PostingOutcome::Incomplete, 0, {}, {}};
    const QString cheque = entry.cheque.trimmed();
    const QString number = entry.number.trimmed();
    // Used for the length check alone: the movement below takes the account from the cheque.
    const QString account = cardKey(entry.account);
    if (const QString t = tooLong({{cheque, 10, "Çek Numarası"}, {number, 9, "Evrak No"}, {account, 10, "Cari Kodu"}});
        !t.isEmpty())
        return refused(service, t);
    if (const auto r = refuseDescription(entry.description, service))
        return *r;

    PostingResult result{PostingOutcome::Done, 0, {}, {}};
    try {
        Transaction tx(company);
        // The cheque the look-up showed (by its row), still of that number and still in the
        // portfolio.
        auto row = entry.ref >= 0 ? cheques::chequeByRef(company, entry.ref) : nullptr;
        // A negative ref leaves row null, which ends in the same refusal as a row that has gone or
        // now bears another number.
        if (!row || row->text("cekn").trimmed() != cheque) {
            tx.rollback();
            return refused(service, QStringLiteral("Çek Hareketi Güncellenemedi"));
        }
        if (row->text("dur") != chequeStatusCode(ChequeStatus::InPortfolio)) {
            tx.rollback();
            return refused(service, chequeNotInPortfolioMessage());
        }
        // The amount is the cheque's own.
        const double amount = row->number("tut");
        result.amountText = sayibicim(amount);

        CardPosting posting(company, service, kProgramName);
        if (!postBox(posting, company, *c, amount, false, service)) {
            tx.rollback();
            return {PostingOutcome::Refused, 0, {}, {}};
        }
        CashMovement m = movementOf(*c, typeOf(QStringLiteral("Çek"), Flow::In), amount);
        // The cheque's own account, as its amount: the deletion finds the cheque by them.
        m.ckod = cardKey(row->text("ckod"));
        m.eno = number;
        m.ack = entry.description.trimmed();
        m.cekn = cheque;
        result.ref = posting.addCashMovement(c->book, m);

        // Marking the cheque collected inside the same transaction keeps it from being posted
        // twice: a second entry for it fails the portfolio check above. tar1 takes the entry's
        // date. The account card is not touched here.
        row->edit();
        row->setValue("tar1", dateSerial(c->date));
        row->setValue("dur", chequeStatusCode(ChequeStatus::Collected));
        row->update();
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        return failed(service, e);
    }
    return result;
}

namespace {

// Invoice and other entries: box card and movement row only.
PostingResult postPlain(Database &company, const Common &c, const CashMovement &m, const QString &amountText,
                        MessageService &service)
{
    PostingResult result{PostingOutcome::Done, 0, amountText, {}};
    try {
        Transaction tx(company);
        CardPosting posting(company, service, kProgramName);
        // The box's total takes m.tut, the amount of the row added next, so the total and its
        // movements change together.
        if (!postBox(posting, company, c, m.tut, false, service)) {
            tx.rollback();
            return {PostingOutcome::Refused, 0, {}, {}};
        }
        result.ref = posting.addCashMovement(c.book, m);
        posting.finish();
        tx.commit();
    } catch (const DbError &e) {
        return failed(service, e);
    }
    return result;
}

} // namespace

PostingResult postInvoiceEntry(Database &company, const EntryHeader &header, const InvoiceEntry &entry,
                               MessageService &service)
{
    if (const auto r = refuseAmount(entry.amount, kIncompleteOther, service))
        return *r;
    const auto c = readHeader(header, false, kIncompleteOther, service);
    if (!c)
        return {PostingOutcome::Incomplete, 0, {}, {}};
    const QString number = entry.number.trimmed();
    // Two characters keep the rate at 99 or less.
    if (const QString t = tooLong({{number, 9, "Evrak No"}, {entry.rate, 2, "Kdv %"}}); !t.isEmpty())
        return refused(service, t);
    if (const auto r = refuseDescription(entry.description, service))
        return *r;
    const QString amountText = tutarduzen(entry.amount);
    const double amount = readAmount(amountText);
    // Base and VAT follow the amount and the rate that are stored, whatever the boxes showed.
    const int rate = int(numberValue(entry.rate));
    // The rate has been cut to a whole number by now, and the same value is stored in kdvO, so the
    // split can be worked out again from the row.
    const VatSplit split = vatSplit(amount, rate);
    CashMovement m = movementOf(*c, typeOf(QStringLiteral("Fatura"), c->flow), amount);
    m.eno = number;
    m.ack = entry.description.trimmed();
    m.kdvO = rate;
    m.mat = split.base;
    m.kdvT = split.vat;
    return postPlain(company, *c, m, amountText, service);
}

PostingResult postOtherEntry(Database &company, const EntryHeader &header, const OtherEntry &entry,
                             MessageService &service)
{
    if (const auto r = refuseAmount(entry.amount, kIncompleteOther, service))
        return *r;
    const auto c = readHeader(header, false, kIncompleteOther, service);
    if (!c)
        return {PostingOutcome::Incomplete, 0, {}, {}};
    const QString number = entry.number.trimmed();
    if (const QString t = tooLong({{number, 9, "Evrak No"}}); !t.isEmpty())
        return refused(service, t);
    if (const auto r = refuseDescription(entry.description, service))
        return *r;
    const QString amountText = tutarduzen(entry.amount);
    // Stores no account, rate or VAT: this kind fills only the common fields, the number and the
    // description.
    CashMovement m = movementOf(*c, typeOf(QStringLiteral("Diğer"), c->flow), readAmount(amountText));
    m.eno = number;
    m.ack = entry.description.trimmed();
    return postPlain(company, *c, m, amountText, service);
}

} // namespace melvork::cash
