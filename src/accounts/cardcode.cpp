/*
 * Implements what the card tables have in common: proposing and checking codes, reading a row into
 * box texts, and saving or deleting a card. Editing runs in a fixed order: loadCard() notes the
 * row and a digest of its fields, the window shows the boxes, and writeCardRow() compares the
 * digest again before it writes. Saving and deleting each do their checks and their change inside
 * one transaction. Fields kept by postings are named in one place, postingFieldsOf(), and are left
 * out of the digest. Outcomes the user must hear about come back as results or messages, while
 * other database errors pass on as DbError.
 */
#include "accounts/cardcode.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/genel.h"

namespace melvork {

namespace {

// Limits only a fresh number, prefix plus "0001", so the prefix may have up to 6 characters; a
// continued code keeps the length of the code it follows.
constexpr int kLongestFreshProposal = 10;

// The number a text begins with, plus 1, as decimal text filled with "0" to `width`
// characters or cut to its rightmost `width` characters.
QString nextNumber(const QString &text, int width)
{
    // Only the leading number survives: "009" gives "010", and "12B" gives "013" because the
    // letter is dropped and the width of 3 is filled up.
    QString n = decimalText(readLenient(text) + 1);
    if (n.size() < width)
        n = QString(width - n.size(), QLatin1Char('0')) + n;
    else if (n.size() > width)
        n = n.right(width);
    return n;
}

bool beginsWithDigit(const QString &code)
{
    // Compares with '0' to '9' directly, since QChar::isDigit() would accept the digits of other
    // scripts too.
    return !code.isEmpty() && code.at(0) >= QLatin1Char('0') && code.at(0) <= QLatin1Char('9');
}

} // namespace

QString proposeCardCode(Database &company, const QString &table, const QString &typed)
{
    const QString trimmed = typed.trimmed();
    const QString prefix = trUpper(trimmed);
    const int length = int(trimmed.size());
    QString proposal;
    try {
        auto rs = company.openTable(table);
        rs->setIndex(QStringLiteral("kod"));
        rs->moveLast();
        // Walks down from the end of the code index, so the first match is the highest one and the
        // loop can stop there.
        for (; !rs->bof(); rs->movePrevious()) {
            const QString code = rs->text(QStringLiteral("kod"));
            if (length == 0) {
                // With nothing typed, codes that begin with a letter are passed over; a code
                // "0099" then gives "0100".
                if (beginsWithDigit(code)) {
                    proposal = nextNumber(code, int(code.size()));
                    break;
                }
            } else if (code.left(length) == prefix) {
                const QString tail = code.mid(length);
                // A code equal to the prefix has no number to continue: if "A12" is the first
                // match, the proposal stays empty and becomes "A120001" below.
                if (!tail.isEmpty())
                    proposal = prefix + nextNumber(tail, int(tail.size()));
                break;
            }
        }
    } catch (const DbError &) {
        // A read error is not reported; the fresh number is proposed instead, and a code already
        // used is still refused on saving.
        proposal.clear();
    }
    if (proposal.isEmpty()) {
        proposal = prefix + QStringLiteral("0001");
        if (proposal.size() > kLongestFreshProposal)
            proposal.clear();
    }
    return proposal.trimmed();
}

CardMessages spacedCardMessages(const QString &spacedNoun)
{
    const QString &n = spacedNoun;
    const QString notDeleted = n + QStringLiteral("   K a r t ı    İ p t a l   E d i l e m e z.");
    // The designated initializers must stay in the order in which CardMessages declares its
    // members.
    return CardMessages{
        .codeUsed = QStringLiteral("G i r i l e n   ") + n + QStringLiteral("   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.\n")
                    + QStringLiteral("Y e n i   B i r   ") + n + QStringLiteral("   K o d u   G i r i n."),
        .codeEmpty = n + QStringLiteral("   K o d u   B o ş   G e ç i l e m e z."),
        .notSaved = QStringLiteral("K a r t   K a y d e d i l e m e d i."),
        .deleteQuestion = n + QStringLiteral("   K a r t ı   S i l i n e c  e k.\nO n a y l ı y o r   m u s u n u z?"),
        .notDeleted = notDeleted,
        .deleteRefusal = notDeleted + QStringLiteral("\nK a r t   İ ş l e m   G ö r m ü ş."),
    };
}

QString storedCardCode(const QString &typed)
{
    return trUpper(typed.trimmed());
}

std::optional<qint64> cardRow(Database &company, const QString &table, const QString &code)
{
    auto rs = findByKey(company, table, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    // The bookmark stays usable after this recordset is gone: cardAt() sets it on a newly opened
    // one.
    return rs->bookmark();
}

CardCodeCheck checkCardCode(Database &company, const QString &table, const QString &typed)
{
    const QString code = storedCardCode(typed);
    if (code.isEmpty())
        return CardCodeCheck::Empty;
    return cardRow(company, table, code) ? CardCodeCheck::Used : CardCodeCheck::Free;
}

std::shared_ptr<Recordset> cardAt(Database &company, const QString &table, qint64 row)
{
    // Outside the try block on purpose of the result: a table that cannot be opened throws, and
    // only a row that cannot be reached gives nullptr.
    auto rs = company.openTable(table);
    try {
        rs->setBookmark(row);
    } catch (const DbError &) {
        return nullptr;
    }
    return rs;
}

std::optional<QStringList> readCardBoxes(Database &company, const QString &table, qint64 row,
                                         const QStringList &fields, int firstAmount)
{
    auto rs = cardAt(company, table, row);
    if (!rs)
        return std::nullopt;
    QStringList boxes;
    for (int i = 0; i < fields.size(); ++i) {
        const Value v = rs->value(fields[i]);
        // `firstAmount` is a position in `fields`, not a field name; a value equal to the size of
        // the list would leave every box as plain text.
        if (i >= firstAmount)
            boxes.append(v.isNull() ? QString() : formatAmount(v.toDouble(), true));
        else
            boxes.append(v.toString());
    }
    return boxes;
}

QStringList postingFieldsOf(const QString &table)
{
    const QStringList totals = {QStringLiteral("brc"), QStringLiteral("alc"), QStringLiteral("bak")};
    // Stocks have the three totals and two prices, cash boxes and banks only `gir` and `cik`. Any
    // other table gets the totals, and writeCardRow() sets these on a new row, so a table without
    // them needs a branch of its own here.
    if (table.compare(tables::stok.view(), Qt::CaseInsensitive) == 0)
        return totals + QStringList{QStringLiteral("son"), QStringLiteral("Ason")};
    if (table.compare(tables::kasa.view(), Qt::CaseInsensitive) == 0 || table.compare(tables::banka.view(), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("gir"), QStringLiteral("cik")};
    return totals;
}

std::optional<LoadedRow> loadCard(Database &company, const QString &table, const QString &code)
{
    auto rs = findByKey(company, table, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    // The row by its stored code: the key cannot change while a window shows the card.
    const Query row = Query(table).where(F("kod") == rs->value(QStringLiteral("kod")));
    return LoadedRow{rs->bookmark(), LoadedRows::read(company, {{row, {}, postingFieldsOf(table)}})};
}

QString cardGoneRefusal(const QString &notSaved)
{
    return notSaved + QStringLiteral("\n\n") +
           QStringLiteral("Düzeltilen kart artık dosyada yok; başka bir yerden silinmiş olabilir.");
}

QString cardChangedRefusal(const QString &notSaved)
{
    return notSaved + QStringLiteral("\n\n") +
           QStringLiteral("Kart başka bir iş istasyonunda değiştirilmiş; kartı yeniden açınız.");
}

CardSaveResult writeCardRow(Database &company, const QString &table, const std::optional<LoadedRow> &edited,
                            const QString &notSaved, const QString &code, const std::function<void(Recordset &)> &fill)
{
    CardSaveResult result;
    // Opened before the comparison, so that the check and the write belong to one transaction;
    // both early returns leave before edit() and without a commit.
    Transaction tx(company);
    std::shared_ptr<Recordset> rs;
    if (edited) {
        // A missing row is sorted out first, so a deleted card gets its own message and not the
        // one for a changed card.
        rs = cardAt(company, table, edited->row);
        if (!rs) {
            result.message = cardGoneRefusal(notSaved);
            return result;
        }
        if (!edited->loaded.unchanged(company)) {
            result.message = cardChangedRefusal(notSaved);
            return result;
        }
        rs->edit();
    } else {
        rs = company.openTable(table);
        rs->addNew();
        // Set only on a new row; on the edited path the stored sums are left alone, so a posting
        // made since the card was opened survives.
        for (const QString &field : postingFieldsOf(table))
            rs->setValue(field, 0.0);
    }
    // `fill` must write the key itself: `code` is not stored here, it only goes into the result.
    fill(*rs);
    rs->update();
    tx.commit();
    result.saved = true;
    result.code = code;
    // Read after update(), since a new card has no row before it is stored.
    result.row = rs->lastModified();
    return result;
}

QString cardWriteRefusal(const CardMessages &messages, const DbError &e)
{
    return e.code() == DbError::Code::Duplicate ? messages.codeUsed
                                                : messages.notSaved + QStringLiteral("\n\n") + e.message();
}

CardDeleteOutcome deleteCard(Database &company, const QString &table, qint64 row, const QString &movements,
                             const QString &movementCode, const LoadedRows &shown, const QStringList &totals)
{
    Transaction tx(company);
    auto cards = company.openTable(table);
    try {
        cards->setBookmark(row);
    } catch (const DbError &) {
        return CardDeleteOutcome::Missing;
    }
    // Comes before the totals, so a card both changed and in use is reported as Changed.
    if (!shown.unchanged(company))
        return CardDeleteOutcome::Changed;
    // The stored totals decide, not their display form.
    for (const QString &field : totals) {
        // Debit and credit are tested one by one: 500 against 500 balances to 0 but still refuses
        // the deletion.
        if (cards->number(field) != 0.0)
            return CardDeleteOutcome::Refused;
    }
    // Catches a card whose totals are 0 although movements exist; a single row found is enough.
    auto moves = findByKey(company, movements, movementCode, cards->text(QStringLiteral("kod")).trimmed());
    if (moves)
        return CardDeleteOutcome::Refused;
    cards->deleteRow();
    tx.commit();
    return CardDeleteOutcome::Deleted;
}

QString cardChangedDeleteRefusal(const CardMessages &messages)
{
    // The text says that the list has been refreshed, so the window showing it has to reload its
    // list.
    return messages.notDeleted + QStringLiteral("\n\n") +
           QStringLiteral("Kart başka bir iş istasyonunda değiştirilmiş; liste yenilendi.");
}

} // namespace melvork
