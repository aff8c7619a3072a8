#include "platform/ProcessMemory.h"
#include <cstdlib>   // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kvo {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Fixed thresholds also stop the allocator from moving them by what it has seen, which made
    // one fill's cost differ from the next one's.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);    // blocks below this come from the reused heap
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);   // free memory kept at the heap's top
#endif
}

} // namespace kvo
