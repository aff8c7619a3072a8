#pragma once
// A ratio from rounds: each round times the layer and the raw library back to back, so a load that
// comes and goes on a shared machine slows both sides of a round or misses the round; the median of
// the rounds' ratios leaves out the rounds it hit on one side only.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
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

// A figure with two decimals and a point whatever the regional settings (Qt puts the user's in
// place): scripts read these lines.
inline std::string twoDecimals(double v)
{
    char b[32];
    return std::string(b, std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2).ptr);
}

// The line "name: median (rounds low to high, n rounds)"; 0 when no round ran.
inline void printRatioLine(const char* name, const std::vector<double>& ratios)
{
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("%s: %s (rounds %s to %s, %zu rounds)\n", name, twoDecimals(median(ratios)).c_str(),
                twoDecimals(ratios.empty() ? 0.0 : *low).c_str(), twoDecimals(ratios.empty() ? 0.0 : *high).c_str(),
                ratios.size());
}

// CI runs each benchmark once at a small size (KVO_BENCH_SMALL=1), in the sanitizers' tree, to see
// that it still runs to its ratio line; the figures of such a run mean nothing.
inline bool benchSmall()
{
    const char* v = std::getenv("KVO_BENCH_SMALL");
    return v && *v && std::string_view(v) != "0";
}

// A size, a count of rounds or a time: `full` in a measuring run, `small` in CI's.
template <class T>
T benchSize(T full, T small)
{
    return benchSmall() ? small : full;
}

// Rounds of a benchmark: KVO_BENCH_ROUNDS, `full` without it; one in CI's small run.
inline int benchRounds(int full = 7)
{
    const char* v = std::getenv("KVO_BENCH_ROUNDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : benchSize(full, 1);
}

// The least time Google Benchmark gives one side of a round: next to none in CI's small run.
inline double benchMinTime(double seconds)
{
    return benchSize(seconds, 1e-4);
}

} // namespace kvo::bench
