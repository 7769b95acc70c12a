#include "data/collation.h"

#include "data/dberror.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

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

int collateUtf8(void *arg, int l1, const void *s1, int l2, const void *s2)
{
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
