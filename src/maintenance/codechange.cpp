/*
 * Replaces one account or stock code by another, or pads the digits of many codes with zeros to
 * one width, on the cards and in the columns registered for that kind. Both jobs do their checks
 * and writes inside runAlone, where a broken rule throws BulkRunRefusal; the caller gets back a
 * text, empty when the run succeeded. A single change updates each column by a query on the old
 * code, then the card. A widening first plans every new code in memory, then writes the cards,
 * then walks each column once with a map from old key to new code. The remaining functions build
 * the window's messages.
 */
#include "maintenance/codechange.h"

#include "core/genel.h"
#include "data/collation.h"
#include "data/database.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "maintenance/bulkguard.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace melvork::maintenance {

namespace {

TableName codeCardTable(CodeKind kind)
{
    return kind == CodeKind::Account ? tables::cari : tables::stok;
}

const std::vector<CodeColumn> &codeColumnsOf(CodeKind kind)
{
    return kind == CodeKind::Account ? accountCodeColumns() : stockCodeColumns();
}

// The code is compared as passed, so callers trim it first.
bool codeOnCard(Database &company, CodeKind kind, const QString &code)
{
    auto rs = company.openQuery(Query(codeCardTable(kind)).where(F("kod") == code).select({QStringLiteral("kod")}));
    rs->moveFirst();
    return !rs->eof();
}

QString codeChangeRun(Database &company, CodeKind kind, const QString &typedOld, const QString &typedNew,
                      const CodeProgress &progress)
{
    const QString oldCode = typedOld.trimmed();
    // Only the new code is upper-cased, by Turkish rules, because it is the one that gets stored:
    // " ab12 " becomes "AB12".
    const QString newCode = trUpper(typedNew.trimmed());
    // An empty entry is answered before the run starts, with the same texts as a missing old code
    // or a taken new one; when both are empty the old code is named.
    if (oldCode.isEmpty() || newCode.isEmpty())
        return oldCode.isEmpty() ? oldCodeMissingText(kind) : newCodeTakenText(kind);
    return runAlone(company, [&] {
        if (!codeOnCard(company, kind, oldCode))
            throw BulkRunRefusal{oldCodeMissingText(kind)};
        // A new code equal to the old one is refused here too, since the card being changed
        // already holds it.
        if (codeOnCard(company, kind, newCode))
            throw BulkRunRefusal{newCodeTakenText(kind)};
        // These columns still hold the old code, so they are found by it whether or not the card
        // has been renamed; the card itself comes last.
        for (const CodeColumn &c : codeColumnsOf(kind)) {
            if (progress)
                progress(QString::fromUtf8(c.label));
            const QString field = QString::fromLatin1(c.field);
            company.openQuery(Query(c.table).where(F(field) == oldCode))->updateAll({field}, {newCode});
        }
        const qint64 cards = company.openQuery(Query(codeCardTable(kind)).where(F("kod") == oldCode))
                                 ->updateAll({QStringLiteral("kod")}, {newCode});
        // The columns are already rewritten at this point, so the throw is what keeps a run that
        // renamed no card from ending as a success.
        if (cards == 0)
            throw BulkRunRefusal{oldCodeMissingText(kind)};
        if (progress)
            progress(codeCardLabel(kind));
    });
}

// The code as the collation sees it.
QByteArray codeKey(const QString &code)
{
    // Both the map of renamed codes and the lookups go through this key, so a code stored with
    // other blanks around it still finds its new code.
    return trSortKey(code.trimmed());
}

// Rewrites every registered column of `kind` by `renamed` (old code's key to its new code):
// one walk a column, the changed rows written by their row ids.
void codeRewriteColumns(Database &company, CodeKind kind, const QHash<QByteArray, QString> &renamed,
                        const CodeProgress &progress)
{
    for (const CodeColumn &c : codeColumnsOf(kind)) {
        if (progress)
            progress(QString::fromUtf8(c.label));
        const QString field = QString::fromLatin1(c.field);
        // The changed rows are collected during the walk and written after it. Each row is looked
        // up once by the value it held, so a new code is never itself looked up and renamed again.
        auto rs = company.openQuery(Query(c.table).select({field}));
        std::vector<Recordset::KeyedValues> rows;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const Value v = rs->value(field);
            if (v.isNull())
                continue;
            const auto it = renamed.constFind(codeKey(v.toString()));
            if (it != renamed.constEnd())
                rows.push_back({Value(rs->bookmark()), {*it}});
        }
        // The empty key name selects the row ids, matching the bookmarks collected above.
        rs->updateByKey(QString(), {field}, rows);
    }
}

// The file rewrites of a widening for accounts and for stock.
void carharkodgenislet(Database &company, const QHash<QByteArray, QString> &renamed, const CodeProgress &progress)
{
    codeRewriteColumns(company, CodeKind::Account, renamed, progress);
}

void stokharkodgenislet(Database &company, const QHash<QByteArray, QString> &renamed, const CodeProgress &progress)
{
    codeRewriteColumns(company, CodeKind::Stock, renamed, progress);
}

// Works on letters followed by digits. One code can raise several counters, and it is renamed only
// if it raises none of the three that refuse it.
WidenResult widenRun(Database &company, CodeKind kind, int width, const QString &accountKind,
                     const CodeProgress &progress)
{
    WidenResult out;
    if (width < 1 || width > 9) {
        out.error = widenWidthRefusalText();
        return out;
    }
    out.error = runAlone(company, [&] {
        WidenCounts counts;
        // Every code of the file, to find a widened code that another card holds already.
        QSet<QByteArray> held;
        std::vector<QString> looked;
        QStringList read{QStringLiteral("kod")};
        if (kind == CodeKind::Account)
            read << QStringLiteral("drm");
        auto all = company.openQuery(Query(codeCardTable(kind)).orderBy("kod").select(read));
        for (all->moveFirst(); !all->eof(); all->moveNext()) {
            const QString code = all->text(QStringLiteral("kod")).trimmed();
            // Codes of every account kind go in here, before the filter on `drm`, so a widened
            // code also collides with a card the run does not widen.
            held.insert(codeKey(code));
            if (kind == CodeKind::Stock || all->text(QStringLiteral("drm")) == accountKind)
                looked.push_back(code);
        }
        QHash<QByteArray, QString> renamed;
        QSet<QByteArray> taken;
        std::vector<Recordset::KeyedValues> cards;
        for (const QString &oldCode : looked) {
            int letters = 0, digits = 0;
            bool ok = true;
            for (const QChar ch : oldCode) {
                if (ch >= u'0' && ch <= u'9') {
                    ++digits;
                } else {
                    ++letters;
                    // Counted for each letter that follows a digit, not once per code: "A1BC" adds
                    // 2.
                    if (digits > 0) {
                        ++counts.codingErrors;
                        ok = false;
                    }
                }
            }
            // A widened code may have at most 10 characters: 2 letters fit with width 8, but not
            // with width 9.
            if (letters + width > 10) {
                ++counts.notChanged;
                ok = false;
            }
            // Digits are never cut off: "A12345" at width 3 is left as it is.
            if (digits > width) {
                ++counts.tooWide;
                ok = false;
            }
            if (!ok)
                continue;
            ++counts.changed;
            // Zeros go between the letters and the digits: "AB12" at width 4 has 2 letters and 2
            // digits and becomes "AB" + "00" + "12", "AB0012". A code without digits gets zeros
            // only, "AB0000".
            const QString newCode =
                oldCode.left(letters) + QString(width - digits, u'0') + oldCode.right(digits);
            const QByteArray oldKey = codeKey(oldCode), newKey = codeKey(newCode);
            // A code already at the width counts as changed but needs no write; without this skip
            // it would find itself in `held` and refuse the run.
            if (newKey == oldKey)
                continue;
            // `held` catches a clash with a code on file, `taken` one between two widened codes:
            // at width 3, "A1" and "A01" both become "A001". One clash refuses the whole widening,
            // before anything is written.
            if (held.contains(newKey) || taken.contains(newKey))
                throw BulkRunRefusal{newCode + QStringLiteral(" Kodu Başka Bir Kartta Kayıtlı. İşlem Yapılmadı.")};
            taken.insert(newKey);
            renamed.insert(oldKey, newCode);
            cards.push_back({Value(oldCode), {Value(newCode)}});
        }
        if (!cards.empty()) {
            company.openQuery(Query(codeCardTable(kind)))->updateByKey(QStringLiteral("kod"), {QStringLiteral("kod")}, cards);
            if (kind == CodeKind::Account)
                carharkodgenislet(company, renamed, progress);
            else
                stokharkodgenislet(company, renamed, progress);
        }
        out.counts = counts;
    });
    // Counts go out only with a run that succeeded; beside an error they are all reset.
    if (!out.error.isEmpty())
        out.counts = WidenCounts();
    return out;
}

} // namespace

// No value means there is no such card, which differs from a card whose name is empty.
std::optional<QString> codeCardName(Database &company, CodeKind kind, const QString &code)
{
    auto rs = company.openQuery(Query(codeCardTable(kind)).where(F("kod") == code.trimmed()));
    rs->moveFirst();
    if (rs->eof())
        return std::nullopt;
    return rs->text(QStringLiteral("adi"));
}

QString oldCodeMissingText(CodeKind kind)
{
    return (kind == CodeKind::Account ? QStringLiteral("A r a n a n   M ü ş t e r i   K a y d ı   B u l u n a m a d ı.")
                                      : QStringLiteral("A r a n a n   S t o k   K a y d ı   B u l u n a m a d ı.")) +
           QStringLiteral("\n\nL ü t f e n   Y e n i   B i r   K o d   G i r i n i z.");
}

QString newCodeTakenText(CodeKind kind)
{
    return (kind == CodeKind::Account
                ? QStringLiteral("D e ğ i ş t i r i l m e k   İ s t e n e n   M ü ş t e r i   K o d u   K a y ı t l ı.")
                : QStringLiteral("D e ğ i ş t i r i l m e k   İ s t e n e n   S t o k   K o d u   K a y ı t l ı.")) +
           QStringLiteral("\n\nL ü t f e n   Y e n i   B i r   K o d   G i r i n i z.");
}

// Shows the codes as passed. Trimming and upper-casing happen later, in codeChangeRun, so typed
// text can look different here from what is stored.
QString codeChangeConfirmText(CodeKind kind, const QString &oldCode, const QString &newCode)
{
    return oldCode +
           (kind == CodeKind::Account ? QStringLiteral(" N u m a r a l ı   M ü ş t e r i   K o d u -> ")
                                      : QStringLiteral(" N u m a r a l ı   S t o k   K o d u -> ")) +
           newCode + QStringLiteral(" O l a r a k   D e ğ i ş t i r i l e c e k.");
}

QString codeChangeDoneText(CodeKind kind)
{
    return kind == CodeKind::Account ? QStringLiteral("İ ş l e m    B a ş a r ı   İ l e   T a m a m l a n d ı.")
                                     : QStringLiteral("İ ş l e m   B a ş a r ı   İ l e   T a m a m l a n d ı.");
}

QString codeCardLabel(CodeKind kind)
{
    return kind == CodeKind::Account ? QStringLiteral("Müşteri Kodu Güncelleniyor.  Lütfen Bekleyiniz......")
                                     : QStringLiteral("Stok Kodu Güncelleniyor.  Lütfen Bekleyiniz......");
}

QString carikoddegis(Database &company, const QString &oldCode, const QString &newCode, const CodeProgress &progress)
{
    return codeChangeRun(company, CodeKind::Account, oldCode, newCode, progress);
}

QString stokkoddegis(Database &company, const QString &oldCode, const QString &newCode, const CodeProgress &progress)
{
    return codeChangeRun(company, CodeKind::Stock, oldCode, newCode, progress);
}

// The width is text here and is not checked; widenRun tests the range 1 to 9.
QString widenConfirmText(CodeKind kind, const QString &width)
{
    return (kind == CodeKind::Account ? QStringLiteral("Cari Kod Genişliği ") : QStringLiteral("Stok Kod Genişliği ")) +
           width + QStringLiteral(" karekter artırılacak. Onaylıyormusunuz?");
}

QString widenWidthRefusalText()
{
    return QStringLiteral("Eksik yada hatalı bilgi girişi yaptınız.");
}

// The four figures need not add up to the number of cards, since one code can count under several
// of them.
QString widenSummaryText(const WidenCounts &c)
{
    const auto line = [](int n, const char *text) { return u' ' + QString::number(n) + QString::fromUtf8(text); };
    return line(c.changed, " Adet Kod Değiştirildi.") + QStringLiteral("\n\n") +
           line(c.notChanged, " Adet Kod Değiştirilemedi.") + QStringLiteral("\n\n") +
           line(c.codingErrors, " Adet Kodlama Hatası Bulundu.") + QStringLiteral("\n\n") +
           line(c.tooWide, " Adet Kod Genişiliği İstenilenden Daha Büyük.");
}

WidenResult carikodgenislet(Database &company, int width, const QString &accountKind, const CodeProgress &progress)
{
    return widenRun(company, CodeKind::Account, width, accountKind, progress);
}

WidenResult stokkodgenislet(Database &company, int width, const CodeProgress &progress)
{
    // The empty account kind is not looked at: for stock, widenRun takes every card.
    return widenRun(company, CodeKind::Stock, width, QString(), progress);
}

} // namespace melvork::maintenance
