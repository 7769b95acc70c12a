#include "data/collation.h"

#include "data/dberror.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace melvork {

namespace {

UCollator *openTurkish()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *c = ucol_open("tr", &status);
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING) {
        if (c)
            ucol_close(c);
        throw DbError(DbError::Code::Open,
                      QStringLiteral("Türkçe sıralama kuralları bulunamadı (ICU \"tr\")."));
    }
    ucol_setStrength(c, UCOL_SECONDARY);
    return c;
}

bool onlyDigits(const char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// Where an ASCII letter or digit stands in the Turkish order, case left aside: the digits, then
// the letters a to z, with ı (whose capital is I) between h and i (whose capital is İ); 0 for
// every other byte.
struct AsciiOrder
{
    unsigned char rank[256] = {};
    AsciiOrder()
    {
        int r = 1;
        for (char c = '0'; c <= '9'; ++c)
            rank[uchar(c)] = uchar(r++);
        for (char c = 'a'; c <= 'z'; ++c) {
            if (c == 'i')
                rank[uchar('I')] = uchar(r++); // dotless ı
            rank[uchar(c)] = uchar(r++);
            if (c != 'i')
                rank[uchar(c - 'a' + 'A')] = rank[uchar(c)];
        }
    }
};

const AsciiOrder kAsciiOrder;

// The collator's result for two texts of ASCII letters and digits alone, which differ only in
// their letters' order and in length at this strength (no accents, case ignored); nothing for
// other texts.
std::optional<int> compareAsciiWords(const unsigned char *a, int l1, const unsigned char *b, int l2)
{
    const int n = std::min(l1, l2);
    int first = 0; // the first difference, once one is met
    for (int i = 0; i < n; ++i) {
        const int x = kAsciiOrder.rank[a[i]], y = kAsciiOrder.rank[b[i]];
        if (x == 0 || y == 0)
            return std::nullopt;
        if (first == 0 && x != y)
            first = x < y ? -1 : 1;
    }
    for (int i = n; i < l1; ++i)
        if (kAsciiOrder.rank[a[i]] == 0)
            return std::nullopt;
    for (int i = n; i < l2; ++i)
        if (kAsciiOrder.rank[b[i]] == 0)
            return std::nullopt;
    if (first != 0)
        return first;
    return l1 < l2 ? -1 : l1 > l2 ? 1 : 0;
}

int collateUtf8(void *arg, int l1, const void *s1, int l2, const void *s2)
{
    // Shortcuts that give what the collator gives, without it: the same bytes are equal, texts
    // of digits alone (states, numbers kept as text) order digit by digit, a shorter text before
    // a longer one that begins with it, and so do texts of ASCII letters and digits alone, by
    // the letters' Turkish order.
    const char *a = static_cast<const char *>(s1);
    const char *b = static_cast<const char *>(s2);
    if (onlyDigits(a, l1) && onlyDigits(b, l2)) {
        const int c = std::memcmp(a, b, size_t(std::min(l1, l2)));
        return c != 0 ? (c < 0 ? -1 : 1) : l1 < l2 ? -1 : l1 > l2 ? 1 : 0;
    }
    if (l1 == l2 && std::memcmp(a, b, size_t(l1)) == 0)
        return 0;
    // Codes and types are mostly letters and digits: compared here, not by the collator.
    if (const std::optional<int> c = compareAsciiWords(reinterpret_cast<const unsigned char *>(a), l1,
                                                       reinterpret_cast<const unsigned char *>(b), l2))
        return *c;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(static_cast<UCollator *>(arg),
                                                static_cast<const char *>(s1), l1,
                                                static_cast<const char *>(s2), l2, &status);
    return int(r);
}

void closeCollator(void *arg)
{
    ucol_close(static_cast<UCollator *>(arg));
}

// The collator for text held in memory, one per thread.
UCollator *memoryCollator()
{
    static thread_local UCollator *c = openTurkish();
    return c;
}

} // namespace

void registerTurkishCollation(sqlite3 *db)
{
    UCollator *c = openTurkish();
    if (sqlite3_create_collation_v2(db, "tr", SQLITE_UTF8, c, collateUtf8, closeCollator) != SQLITE_OK) {
        ucol_close(c);
        throw DbError(DbError::Code::Open, QStringLiteral("Türkçe sıralama veritabanına tanıtılamadı."));
    }
}

int trCompareUtf8(const QByteArray &a, const QByteArray &b)
{
    return collateUtf8(memoryCollator(), int(a.size()), a.constData(), int(b.size()), b.constData());
}

int trCompare(const QString &a, const QString &b)
{
    UCollator *c = memoryCollator();
    return int(ucol_strcoll(c, reinterpret_cast<const UChar *>(a.utf16()), int(a.size()),
                            reinterpret_cast<const UChar *>(b.utf16()), int(b.size())));
}

QByteArray trSortKey(const QString &text)
{
    UCollator *c = memoryCollator();
    const auto *s = reinterpret_cast<const UChar *>(text.utf16());
    QByteArray key(64, Qt::Uninitialized);
    int n = ucol_getSortKey(c, s, int(text.size()), reinterpret_cast<uint8_t *>(key.data()), int(key.size()));
    if (n > key.size()) {
        key.resize(n);
        n = ucol_getSortKey(c, s, int(text.size()), reinterpret_cast<uint8_t *>(key.data()), int(key.size()));
    }
    key.resize(n);
    return key;
}

} // namespace melvork
