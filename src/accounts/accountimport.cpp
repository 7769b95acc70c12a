/*
 * Describes the account card import to the shared card import code: the sheet, its headings, the
 * messages and a function that turns one sheet line into field values. That function joins three
 * sources: the text columns taken by the kTakes table, values that are the same for every new
 * card, and the kind from the last column. The description is built once and handed out by
 * reference.
 */
#include "accounts/accountimport.h"

#include "accounts/accountcard.h"
#include "data/codes.h"
#include "data/fieldrules.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/genel.h"

namespace melvork {

namespace {

// Columns A to N: the field each fills, the characters taken of its text before trimming and
// whether it is put in capitals.
struct Take
{
    QString field;
    // The cut comes first, so leading blanks use up width: at width 10, three blanks and ten
    // letters leave seven letters.
    int width;
    bool upper;
};
// The index is the sheet column, 0 for A to 12 for M; accountValues() relies on it, so an entry
// can move only together with its column.
const Take kTakes[] = {
    {QStringLiteral("kod"), 10, true},  {QStringLiteral("adi"), 40, true},  {QStringLiteral("unv"), 40, true},
    {QStringLiteral("adr1"), 30, true}, {QStringLiteral("adr2"), 30, true}, {QStringLiteral("ilc"), 20, true},
    {QStringLiteral("il"), 20, true},   {QStringLiteral("vda"), 20, true},  {QStringLiteral("vno"), 11, false},
    {QStringLiteral("yet"), 30, true},  {QStringLiteral("tel"), 25, false}, {QStringLiteral("fax"), 15, false},
    {QStringLiteral("cep"), 15, false},
};
constexpr int kKindColumn = 13; // N

QList<CardValue> accountValues(const QStringList &line, const QString &code)
{
    auto take = [&](int column) {
        const Take &t = kTakes[column];
        const QString text = cutToWidth(importCell(line, column), t.width).trimmed();
        return t.upper ? trUpper(text) : text;
    };
    // The fields every new card gets the same value in.
    static const QList<CardValue> fixed = [] {
        // Built on the first call and appended to every line; -1 stands where the other values
        // carry their column number, as these come from no column.
        QList<CardValue> v;
        for (const char *f : {"ikod", "pkod", "epos", "site", "gr1", "gr2"})
            v.append({QString::fromLatin1(f), QString(), -1});
        for (const char *f : {"isk1", "isk2", "isk3", "risk", "brc", "alc", "bak"})
            v.append({QString::fromLatin1(f), 0, -1});
        // A text and not the number 0, because the due days are a text field; saveAccountCard()
        // stores the same "0" for an empty box.
        v.append({QStringLiteral("gun"), QStringLiteral("0"), -1});
        v.append({QStringLiteral("fiyT"), QStringLiteral("1"), -1});
        return v;
    }();
    QList<CardValue> values;
    // 13 columns, 15 fixed values and the kind make 29, which is the 28 box fields of the card
    // plus `drm`.
    values.reserve(kKindColumn + fixed.size() + 1);
    values.append({kTakes[0].field, code, 0});
    // Starts at 1 because column 0 is the code, which arrives as a parameter and is neither cut
    // nor put in capitals here.
    for (int c = 1; c < kKindColumn; ++c)
        values.append({kTakes[c].field, take(c), c});
    values.append(fixed);
    // The kind: blank is a customer; "1" to "4" as given; any other text leaves no kind. A cell
    // holding an error ("#YOK") has refused its line before (importCellProblem), as it has in
    // every other column.
    const QString kind = importCell(line, kKindColumn).trimmed();
    // With a text such as "7" neither branch runs and the list has no `drm` entry, whereas
    // saveAccountCard() would fall back to customer.
    if (kind.isEmpty())
        values.append({QStringLiteral("drm"), accountKindInfo(AccountKind::Customer).code.toString(), kKindColumn});
    else if (accountKindByCode(kind))
        values.append({QStringLiteral("drm"), kind, kKindColumn});
    return values;
}

CardImportConfig makeAccountImportConfig()
{
    CardImportConfig s;
    s.window = QStringLiteral("ExCariAl");
    s.caption = QStringLiteral("Excellden Cari Kart Aktar");
    s.sheet = 2;
    // The headings follow the column order of kTakes, with the kind as the fourteenth.
    s.columns = {
        {QStringLiteral("Müşteri Kodu"), 1500},   {QStringLiteral("Müşteri Adı"), 4000},
        {QStringLiteral("Müşteri Ünvanı"), 4000}, {QStringLiteral("Adres Satırı1"), 2000},
        {QStringLiteral("Adres satırı2"), 2000},  {QStringLiteral("İlçe"), 1500},
        {QStringLiteral("İl"), 1500},             {QStringLiteral("Vergi Dairesi"), 1500},
        {QStringLiteral("Vergi No"), 1500},       {QStringLiteral("Yetkili"), 2000},
        {QStringLiteral("Telefon"), 2000},        {QStringLiteral("Faks"), 2000},
        {QStringLiteral("Cep"), 2000},            {QStringLiteral("Tip"), 1000},
    };
    s.table = tables::cari;
    // The same width as the `kod` entry of kTakes, which accountValues() does not apply.
    s.keyWidth = 10;
    s.confirmQuestion = QStringLiteral("M ü ş t e r i   K a r t l a r ı   K a y d e d i l e c e k") +
                        QStringLiteral("\n\n") + QStringLiteral("O n a y l ı y o r   m u s u n u z ?");
    s.existsSuffix = QStringLiteral("   N o l u   M ü ş t e r i   K o d u   K a y ı t l ı.");
    s.addedSuffix = QStringLiteral("A d e t   M ü ş t e r i   K a r t ı   K a y d e d i l d i.");
    // Gives the capitals of storedCardCode() but does not trim.
    s.storedKey = [](const QString &key) { return trUpper(key); };
    s.values = accountValues;
    return s;
}

} // namespace

const CardImportConfig &accountImportConfig()
{
    static const CardImportConfig s = makeAccountImportConfig();
    return s;
}

} // namespace melvork
