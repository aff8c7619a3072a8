#include "platform/VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kvo {

#if defined(__x86_64__) || defined(__i386__)
namespace {

// A call of its own: every vector register is the caller's to save, so none holds a live value
// across it whatever the calling code was compiled for.
__attribute__((target("avx"), noinline)) void zeroUpper()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

} // namespace

void clearUpperVectorState()
{
    static const bool avx = hasAvx();
    if (avx)
        zeroUpper();
}
#else
void clearUpperVectorState() {}
#endif

} // namespace kvo
