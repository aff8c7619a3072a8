#pragma once
// Keeps each benchmark's time per iteration while the console shows the usual table, and gives
// the "name: ratio" lines (layer time / raw library time, from the same run).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kvo::bench {

class BenchReport : public benchmark::ConsoleReporter {
public:
    // CPU time where the machine may be shared; wall time where the work waits on painting.
    enum class Clock { Cpu, Real };

    // No colour codes: the "name: ratio" lines after the table must start their lines.
    explicit BenchReport(Clock clock) : ConsoleReporter(OO_Tabular), clock_(clock) {}

    std::map<std::string, double> seconds;

    // Of repeated runs the fastest is kept: what a shared machine adds to a run is noise, never the
    // work measured.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                const double t = clock_ == Clock::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
                auto [it, fresh] = seconds.try_emplace(r.run_name.function_name, t);
                if (!fresh && t < it->second)
                    it->second = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when the raw side did not run.
    double ratio(const std::string& layer, const std::string& raw) const
    {
        const double r = time(raw);
        return r > 0 ? time(layer) / r : 0.0;
    }

    // The console table may leave a colour reset at the start of the line.
    static void endTable()
    {
        std::fflush(stdout);
        std::printf("\n");
    }

    void printRatio(const char* name, const std::string& layer, const std::string& raw) const
    {
        std::printf("%s: %.2f\n", name, ratio(layer, raw));
    }

private:
    double time(const std::string& name) const
    {
        const auto it = seconds.find(name);
        return it == seconds.end() ? 0.0 : it->second;
    }

    Clock clock_;
};

} // namespace kvo::bench
