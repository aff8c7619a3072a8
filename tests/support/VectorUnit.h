#pragma once
// The upper halves of the processor's AVX registers as the processor reports them in use (XINUSE),
// for tests of the code that clears them. Without AVX, or a processor that does not report it,
// canSeeUpperHalves is false and a test skips.
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace kvo::test {

inline bool canSeeUpperHalves()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_AVX) || !(c & bit_OSXSAVE))
        return false;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d))
        return false;
    return (a & (1u << 2)) != 0;   // XGETBV with ECX = 1 reports the state in use
#else
    return false;
#endif
}

inline bool upperHalvesInUse()
{
#if defined(__x86_64__) || defined(__i386__)
    uint32_t lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & (1u << 2)) != 0;
#else
    return false;
#endif
}

// Writes a value into ymm1 whole, as some libraries under the windows leave their registers.
inline void leaveUpperHalvesInUse()
{
#if defined(__x86_64__) || defined(__i386__)
    static const float one = 1.0f;
    asm volatile("vbroadcastss %0, %%ymm1" : : "m"(one) : "xmm1");
#endif
}

} // namespace kvo::test
