/*
 * Supplies the texts of the cash box and bank account cards, and checks and writes such a card.
 * saveBoxCard first tests the typed code, name and lock date and names the first box at fault; a
 * card that passes goes to writeCardRow, which calls back to have the fields filled in. The book
 * chooses the table and the wording.
 */
#include "cash/boxcard.h"

#include "cash/cashposting.h"
#include "core/genel.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/recordset.h"

namespace melvork::cash {

namespace {

const QString kNotSaved = QStringLiteral("Kasa Tanımlaması Yapılamadı.");

CardMessages messagesOf(bool bank)
{
    const QString word = bank ? QStringLiteral("B a n k a") : QStringLiteral("K a s a");
    CardMessages m;
    m.codeUsed = QStringLiteral("G i r i l e n   K a s a   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.\n"
                                "Y e n i   B i r   K a s a   K o d u   G i r i n.");
    m.codeEmpty = QStringLiteral("K a s a   K o d u   B o ş   G e ç i l e m e z.");
    m.notSaved = kNotSaved;
    m.deleteQuestion = u' ' + word + QStringLiteral("   S i l i n e c  e k \n O n a y l ı y o r   m u s u n u z ? ");
    m.notDeleted = u' ' + word + QStringLiteral("    İ p t a l   E d i l e m e z ");
    // Builds on notDeleted, so it has to be set after it.
    m.deleteRefusal = m.notDeleted + QStringLiteral("\n ") + word + QStringLiteral("   İ ş l e m   G ö r m ü ş ");
    return m;
}

} // namespace

const CardMessages &boxCardMessages(const CashBookInfo &book)
{
    // Both sets are built once and live until the program ends, so the returned reference stays
    // valid.
    static const CardMessages cash = messagesOf(false);
    static const CardMessages bank = messagesOf(true);
    return isBankBook(book) ? bank : cash;
}

int boxNameSize(Database &company, const CashBookInfo &book)
{
    const FieldDecl *f = company.table(book.cardTable.toString()).decl.field(QStringLiteral("adi"));
    return f ? f->size : 15;
}

CardSaveResult saveBoxCard(Database &company, const CashBookInfo &book, const std::optional<LoadedRow> &edited,
                           const QString &code, const QString &name, const QString &lockDate)
{
    CardSaveResult result;
    const QDate lock = dateFromText(lockDate.trimmed());
    if (code.trimmed().isEmpty() || name.trimmed().isEmpty() || !lock.isValid()) {
        // The refusal names the box to fill, by its caption in the book's window.
        const bool bank = isBankBook(book);
        // The first box at fault counts, in the order code, name, date: with a blank name and a
        // blank date the box is 1.
        result.box = code.trimmed().isEmpty() ? 0 : name.trimmed().isEmpty() ? 1 : 2;
        const QString caption = result.box == 0 ? (bank ? QStringLiteral("Banka Kodu") : QStringLiteral("Kasa Kodu"))
                                : result.box == 1 ? (bank ? QStringLiteral("Banka Açıklama") : QStringLiteral("Kasa Adı"))
                                                  : QStringLiteral("Kilit Tarihi");
        // Only the lock date can be refused while filled: an unreadable date gets the second text,
        // a blank one the first.
        const bool empty = result.box != 2 || lockDate.trimmed().isEmpty();
        result.message = kNotSaved + QStringLiteral("\n\n") + caption
                         + (empty ? QStringLiteral(" Boş Geçilemez.") : QStringLiteral(" Geçerli Bir Tarih Değil."));
        return result;
    }
    const QString stored = storedCardCode(code);
    try {
        // The callback sets no totals. `stored` serves both as the key handed over and as the
        // field's value, so the two cannot differ.
        return writeCardRow(company, book.cardTable.toString(), edited, kNotSaved, stored, [&](Recordset &rs) {
            rs.setValue("kod", stored);
            rs.setValue("adi", name.trimmed());
            rs.setValue("kil", dateSerial(lock));
        });
    } catch (const DbError &e) {
        result.message = kNotSaved + QStringLiteral("\n\n") + e.message();
    }
    return result;
}

} // namespace melvork::cash
