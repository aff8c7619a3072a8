#include "platform/ProcessMemory.h"
#include <cstdlib>   // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kvo {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Every block comes from the reused heap, large ones too: one mapped apart (the default from
    // 32 MiB on, which a list of 100,000 rows outgrows) is given back when freed and faulted in
    // afresh on the next fill. A fixed threshold also stops the allocator from moving it by what it
    // has seen, which made one fill's cost differ from the next one's.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);   // free memory kept at the heap's top
#endif
}

} // namespace kvo
