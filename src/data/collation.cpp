#include "data/collation.h"

#include "data/dberror.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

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

int collateUtf8(void *arg, int l1, const void *s1, int l2, const void *s2)
{
    // Two shortcuts that give what the collator gives, without it: the same bytes are equal,
    // and texts of digits alone (states, numbers kept as text) order digit by digit, a shorter
    // text before a longer one that begins with it.
    const char *a = static_cast<const char *>(s1);
    const char *b = static_cast<const char *>(s2);
    if (onlyDigits(a, l1) && onlyDigits(b, l2)) {
        const int c = std::memcmp(a, b, size_t(std::min(l1, l2)));
        return c != 0 ? (c < 0 ? -1 : 1) : l1 < l2 ? -1 : l1 > l2 ? 1 : 0;
    }
    if (l1 == l2 && std::memcmp(a, b, size_t(l1)) == 0)
        return 0;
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
