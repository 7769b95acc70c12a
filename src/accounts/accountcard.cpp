/*
 * Carries an account card between its row in the account table and the texts of its boxes, and
 * looks up accounts by code or by the ends of the code index. A single field list ties box
 * positions to field names for reading and saving alike. Row access, the transaction and the check
 * for changes made elsewhere come from the shared card functions; this code decides which fields
 * are written and how each text is converted.
 */
#include "accounts/accountcard.h"
#include "accounts/cardcode.h"

#include "data/codes.h"
#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/genel.h"

namespace melvork {

const QStringList &accountBoxFields()
{
    // The position is the box number, so the order must agree with the accountbox constants: entry
    // 17 is `isk1` (Discount1), entry 24 is `risk` (Risk).
    static const QStringList f = {
        QStringLiteral("kod"),  QStringLiteral("adi"),  QStringLiteral("unv"),  QStringLiteral("adr1"),
        QStringLiteral("adr2"), QStringLiteral("ilc"),  QStringLiteral("il"),   QStringLiteral("ikod"),
        QStringLiteral("pkod"), QStringLiteral("vda"),  QStringLiteral("vno"),  QStringLiteral("yet"),
        QStringLiteral("tel"),  QStringLiteral("fax"),  QStringLiteral("cep"),  QStringLiteral("epos"),
        QStringLiteral("site"), QStringLiteral("isk1"), QStringLiteral("isk2"), QStringLiteral("isk3"),
        QStringLiteral("gun"),  QStringLiteral("gr1"),  QStringLiteral("gr2"),  QStringLiteral("fiyT"),
        QStringLiteral("risk"), QStringLiteral("brc"),  QStringLiteral("alc"),  QStringLiteral("bak"),
    };
    return f;
}

const CardMessages &accountMessages()
{
    static const CardMessages m = spacedCardMessages(QStringLiteral("M ü ş t e r i"));
    return m;
}

std::optional<AccountCardTexts> readAccountCard(Database &company, qint64 row)
{
    std::optional<QStringList> boxes = readCardBoxes(company, tables::cari, row, accountBoxFields(), accountbox::Risk);
    // The kind has no box, so the row is opened again for `drm`; it may have vanished between the
    // two reads, hence both results are tested.
    auto rs = cardAt(company, tables::cari, row);
    if (!boxes || !rs)
        return std::nullopt;
    return AccountCardTexts{*boxes, rs->text(QStringLiteral("drm"))};
}

CardSaveResult saveAccountCard(Database &company, const std::optional<LoadedRow> &edited, const AccountCardTexts &card)
{
    const QStringList &fields = accountBoxFields();
    // A list shorter than the field list yields empty texts instead of an access past its end.
    auto box = [&](int i) { return i < card.boxes.size() ? card.boxes[i] : QString(); };
    const QString code = storedCardCode(box(accountbox::Code));
    // The result then has neither `saved` nor a message, so the caller has to explain the empty
    // code itself.
    if (code.isEmpty())
        return {};
    try {
        return writeCardRow(company, tables::cari, edited, accountMessages().notSaved, code, [&](Recordset &rs) {
            rs.setValue(QStringLiteral("kod"), code);
            // Boxes 1 to 16 are `adi` to `site`, written without trimming.
            for (int i = 1; i <= 16; ++i)
                rs.setValue(fields[i], box(i));
            for (int i = accountbox::Discount1; i < accountbox::DueDays; ++i)
                rs.setValue(fields[i], readLenient(box(i)));
            // The due days are a text field holding the number the box begins with ("0" when empty).
            rs.setValue(fields[accountbox::DueDays], decimalText(readLenient(box(accountbox::DueDays))));
            // Group codes are kept in Turkish capitals, as every code.
            for (int i = accountbox::Group1; i <= accountbox::PriceType; ++i)
                rs.setValue(fields[i], i == accountbox::PriceType ? box(i) : trUpper(box(i)));
            // An opened card shows this box as a grouped amount, so it is read back as an amount
            // and not with readLenient as the discounts are.
            rs.setValue(QStringLiteral("risk"), readAmount(tutarduzen(box(accountbox::Risk))));
            const QString kind = card.kind;
            rs.setValue(QStringLiteral("drm"),
                        accountKindByCode(kind) ? kind : accountKindInfo(AccountKind::Customer).code.toString());
        });
    } catch (const DbError &e) {
        CardSaveResult result;
        result.message = cardWriteRefusal(accountMessages(), e);
        return result;
    }
}

std::optional<QString> accountName(Database &company, const QString &code)
{
    if (const std::optional<AccountNameAndKind> a = accountNameAndKind(company, code))
        return a->name;
    return std::nullopt;
}

std::optional<AccountNameAndKind> accountNameAndKind(Database &company, const QString &code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    auto rs = findByKey(company, tables::cari, QStringLiteral("kod"), code);
    if (!rs)
        return std::nullopt;
    // The code comes from the row, so a caller gets the stored spelling and not what was typed.
    return AccountNameAndKind{rs->text(QStringLiteral("kod")), rs->text(QStringLiteral("adi")), rs->text(QStringLiteral("drm"))};
}

std::optional<std::pair<AccountCard, AccountCard>> firstAndLastAccount(Database &company)
{
    auto rs = company.openTable(tables::cari);
    rs->setIndex(QStringLiteral("kod"));
    rs->moveFirst();
    if (rs->eof())
        return std::nullopt;
    // Copied before moveLast(), because the same recordset then stands on another row; with a
    // single card both ends are equal.
    AccountCard first{rs->text(QStringLiteral("kod")), rs->text(QStringLiteral("adi"))};
    rs->moveLast();
    return std::make_pair(first, AccountCard{rs->text(QStringLiteral("kod")), rs->text(QStringLiteral("adi"))});
}

} // namespace melvork
