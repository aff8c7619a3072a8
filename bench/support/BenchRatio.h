#pragma once
// A ratio from rounds: each round times the layer and the raw library back to back, so a load that
// comes and goes on a shared machine slows both sides of a round or misses the round; the median of
// the rounds' ratios leaves out the rounds it hit on one side only.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kvo::bench {

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The rounds' ratios (layer / raw); a round where a side failed (no time) has none.
inline std::vector<double> roundRatios(const std::vector<double>& layer, const std::vector<double>& raw)
{
    std::vector<double> r;
    for (size_t i = 0; i < layer.size() && i < raw.size(); ++i)
        if (raw[i] > 0 && layer[i] > 0)
            r.push_back(layer[i] / raw[i]);
    return r;
}

// The line "name: median (rounds low to high, n rounds)"; 0 when no round ran.
inline void printRatioLine(const char* name, const std::vector<double>& ratios)
{
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%s: %.2f (rounds %.2f to %.2f, %zu rounds)\n", name, median(ratios),
                ratios.empty() ? 0.0 : *low, ratios.empty() ? 0.0 : *high, ratios.size());
}

// Rounds of the benchmarks that leave their count to this: KVO_BENCH_ROUNDS, 7 without it.
inline int benchRounds()
{
    const char* v = std::getenv("KVO_BENCH_ROUNDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 7;
}

} // namespace kvo::bench
