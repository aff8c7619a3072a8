#pragma once
// Benchmarks whose two sides (the layer and the raw library) are Google Benchmark functions: they
// run as alternating rounds, each round the two back to back (which goes first alternates), and the
// ratio is the median of the rounds' ratios with their spread (BenchRatio.h). The console shows the
// usual table, one line per side and round.
#include "support/BenchRatio.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvo::bench {

class BenchReport : public benchmark::ConsoleReporter {
public:
    // CPU time where the machine may be shared; wall time where the work waits on painting.
    enum class Clock { Cpu, Real };
    using Side = void (*)(benchmark::State&);
    using Settings = std::function<void(benchmark::internal::Benchmark*)>;

    // No colour codes: the "name: ratio" lines after the table must start their lines.
    explicit BenchReport(Clock clock) : ConsoleReporter(OO_Tabular), clock_(clock) {}

    // Registers `rounds` rounds of the two sides, each run with `settings` (unit, minimum time or
    // iterations: what one round of one side does).
    // A first pair warms both up (the layer's first use prepares and learns what later ones reuse)
    // and is left out of the ratio.
    static void alternate(const char* layerName, Side layer, const char* rawName, Side raw, const Settings& settings,
                          int rounds = benchRounds(15))
    {
        for (int round = -1; round < rounds; ++round) {
            const bool rawFirst = round % 2 != 0;
            settings(benchmark::RegisterBenchmark(rawFirst ? rawName : layerName, rawFirst ? raw : layer));
            settings(benchmark::RegisterBenchmark(rawFirst ? layerName : rawName, rawFirst ? layer : raw));
        }
    }

    // Each run's time per iteration, in the order the runs came (a failed run counts as none).
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                seconds_[r.run_name.function_name].push_back(
                    r.error_occurred ? 0.0 : clock_ == Clock::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of the rounds' ratios; 0 when a side did not run.
    double ratio(const std::string& layer, const std::string& raw) const { return median(ratios(layer, raw)); }

    // The console table may leave a colour reset at the start of the line.
    static void endTable()
    {
        std::fflush(stdout);
        std::printf("\n");
    }

    void printRatio(const char* name, const std::string& layer, const std::string& raw) const
    {
        printRatioLine(name, ratios(layer, raw));
    }

private:
    std::vector<double> ratios(const std::string& layer, const std::string& raw) const
    {
        const auto l = seconds_.find(layer), r = seconds_.find(raw);
        if (l == seconds_.end() || r == seconds_.end())
            return {};
        if (l->second.empty() || r->second.empty())
            return {};
        return roundRatios({l->second.begin() + 1, l->second.end()}, {r->second.begin() + 1, r->second.end()});
    }

    Clock clock_;
    std::map<std::string, std::vector<double>> seconds_;
};

} // namespace kvo::bench
