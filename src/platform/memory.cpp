/*
 * Tunes the C heap and Qt's pixmap cache through three independent, process-wide calls.
 */
#include "platform/memory.h"

#include <QPixmapCache>

#include <malloc.h>

namespace melvork {

void returnLargeBlocksToTheSystem()
{
    // Setting the threshold also stops glibc from raising it by itself.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void keepDrawnPicturesFew()
{
    QPixmapCache::setCacheLimit(1024); // KB
}

void giveFreeMemoryBack()
{
    malloc_trim(0);
}

} // namespace melvork
