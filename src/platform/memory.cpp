#include "platform/memory.h"

#include <malloc.h>

namespace melvork {

void returnLargeBlocksToTheSystem()
{
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void giveFreeMemoryBack()
{
    malloc_trim(0);
}

} // namespace melvork
