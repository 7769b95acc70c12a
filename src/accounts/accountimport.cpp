#include "accounts/accountimport.h"

#include "accounts/accountcard.h"
#include "data/codes.h"
#include "data/fieldrules.h"
#include "data/recordset.h"
#include "core/genel.h"

namespace melvork {

namespace {

// Columns A to N: the field each fills, the characters taken of its text before trimming and
// whether it is put in capitals.
struct Take
{
    const char *field;
    int width;
    bool upper;
};
constexpr Take kTakes[] = {
    {"kod", 10, true}, {"adi", 40, true}, {"unv", 40, true}, {"adr1", 30, true}, {"adr2", 30, true},
    {"ilc", 20, true}, {"il", 20, true},  {"vda", 20, true}, {"vno", 11, false}, {"yet", 30, true},
    {"tel", 25, false}, {"fax", 15, false}, {"cep", 15, false},
};
constexpr int kKindColumn = 13; // N

QString cell(const QStringList &line, int column)
{
    return column < line.size() ? line[column] : QString();
}

void fillAccount(Recordset &card, const QStringList &line, const QString &code)
{
    auto take = [&](int column) {
        const Take &t = kTakes[column];
        const QString text = cutToWidth(cell(line, column), t.width).trimmed();
        return t.upper ? trUpper(text) : text;
    };
    card.setValue(QStringLiteral("kod"), code);
    for (int c = 1; c < kKindColumn; ++c)
        card.setValue(QString::fromLatin1(kTakes[c].field), take(c));
    for (const char *f : {"ikod", "pkod", "epos", "site", "gr1", "gr2"})
        card.setValue(QString::fromLatin1(f), QString());
    for (const char *f : {"isk1", "isk2", "isk3", "risk", "brc", "alc", "bak"})
        card.setValue(QString::fromLatin1(f), 0);
    card.setValue(QStringLiteral("gun"), QStringLiteral("0"));
    card.setValue(QStringLiteral("fiyT"), QStringLiteral("1"));
    // The kind: blank is a customer; "1" to "4" as given; anything else leaves no kind.
    const QString kind = cell(line, kKindColumn).trimmed();
    if (kind.isEmpty())
        card.setValue(QStringLiteral("drm"), accountKindInfo(AccountKind::Customer).code.toString());
    else if (accountKindByCode(kind))
        card.setValue(QStringLiteral("drm"), kind);
}

CardImportConfig makeConfig()
{
    CardImportConfig s;
    s.window = QStringLiteral("ExCariAl");
    s.caption = QStringLiteral("Excellden Cari Kart Aktar");
    s.sheet = 2;
    s.columns = {
        {QStringLiteral("Müşteri Kodu"), 1500},   {QStringLiteral("Müşteri Adı"), 4000},
        {QStringLiteral("Müşteri Ünvanı"), 4000}, {QStringLiteral("Adres Satırı1"), 2000},
        {QStringLiteral("Adres satırı2"), 2000},  {QStringLiteral("İlçe"), 1500},
        {QStringLiteral("İl"), 1500},             {QStringLiteral("Vergi Dairesi"), 1500},
        {QStringLiteral("Vergi No"), 1500},       {QStringLiteral("Yetkili"), 2000},
        {QStringLiteral("Telefon"), 2000},        {QStringLiteral("Faks"), 2000},
        {QStringLiteral("Cep"), 2000},            {QStringLiteral("Tip"), 1000},
    };
    s.table = kAccountTable;
    s.keyWidth = 10;
    s.confirmQuestion = QStringLiteral("M ü ş t e r i   K a r t l a r ı   K a y d e d i l e c e k") +
                        QStringLiteral("\n\n") + QStringLiteral("O n a y l ı y o r   m u s u n u z ?");
    s.existsSuffix = QStringLiteral(" N o l u   M ü ş t e r i   K o d u   K a y ı t l ı.");
    s.addedSuffix = QStringLiteral(" A d e t   M ü ş t e r i   K a r t ı   K a y d e d i l d i.");
    s.storedKey = [](const QString &key) { return trUpper(key); };
    s.fill = fillAccount;
    return s;
}

} // namespace

const CardImportConfig &accountImportConfig()
{
    static const CardImportConfig s = makeConfig();
    return s;
}

} // namespace melvork
