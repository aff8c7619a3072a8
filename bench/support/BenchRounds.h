#pragma once
// The two sides of a ratio timed in alternating rounds, for work that takes seconds. On a shared
// machine the load drifts over seconds: a side timed a minute after the other meets another
// machine, so the ratio of separately repeated runs swings by a factor of two. Here every round
// brings the database to the same starting state before each side and times the two back to back
// (which goes first alternates); the ratio is the median of the rounds' ratios, so the round a load
// spike hit is left out.
#include "support/BenchRatio.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kvo::bench {

// CPU time of the calling thread: what the work costs, without the time other programs held the core.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of the whole process: for work that may hand some of itself to other threads.
inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class BenchRounds {
public:
    // `reset` (untimed) runs before each side; `clock` times each side (the calling thread's CPU
    // time unless told).
    BenchRounds(std::function<void()> reset, std::function<void()> layer, std::function<void()> raw,
                double (*clock)() = threadCpuSeconds)
        : BenchRounds(reset, std::move(layer), reset, std::move(raw), clock) {}

    // Each side brought to the start by its own reset: through its own connection, so that each
    // side meets its connection as the other meets its own (a connection whose database another
    // one wrote reads every page again into its cache).
    BenchRounds(std::function<void()> resetLayer, std::function<void()> layer, std::function<void()> resetRaw,
                std::function<void()> raw, double (*clock)() = threadCpuSeconds)
        : resetLayer_(std::move(resetLayer)), resetRaw_(std::move(resetRaw)), layer_(std::move(layer)),
          raw_(std::move(raw)), clock_(clock) {}

    // One round per iteration (its time is the whole round's); the medians so far go into counters.
    void run(benchmark::State& state)
    {
        for (auto _ : state) {
            const bool rawFirst = layerTimes_.size() % 2 == 0;
            double layer = 0, raw = 0;
            timed(rawFirst ? resetRaw_ : resetLayer_, rawFirst ? raw_ : layer_, rawFirst ? raw : layer);
            timed(rawFirst ? resetLayer_ : resetRaw_, rawFirst ? layer_ : raw_, rawFirst ? layer : raw);
            layerTimes_.push_back(layer);
            rawTimes_.push_back(raw);
        }
        state.counters["layer_ms"] = median(layerTimes_) * 1e3;
        state.counters["raw_ms"] = median(rawTimes_) * 1e3;
        state.counters["ratio"] = ratio();
    }

    // Median of the rounds' layer / raw; 0 before any round.
    double ratio() const { return median(roundRatios(layerTimes_, rawTimes_)); }

    // Each round's seconds and ratio (when asked), and the line "name: ratio (spread)".
    void print(const char* name, bool eachRound = true) const
    {
        std::fflush(stdout);
        std::printf("\n");
        for (size_t i = 0; eachRound && i < layerTimes_.size(); ++i)
            std::printf("round %zu: layer %.0f ms, raw %.0f ms, %s\n", i + 1, layerTimes_[i] * 1e3,
                        rawTimes_[i] * 1e3,
                        twoDecimals(rawTimes_[i] > 0 ? layerTimes_[i] / rawTimes_[i] : 0.0).c_str());
        printRatioLine(name, roundRatios(layerTimes_, rawTimes_));
    }

private:
    void timed(const std::function<void()>& reset, const std::function<void()>& side, double& seconds)
    {
        reset();
        const double start = clock_();
        side();
        seconds = clock_() - start;
    }

    std::function<void()> resetLayer_, resetRaw_, layer_, raw_;
    double (*clock_)();
    std::vector<double> layerTimes_, rawTimes_;
};

} // namespace kvo::bench
