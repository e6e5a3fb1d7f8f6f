/*
 * RunWithRatios lets Google Benchmark print its usual table while TCollectingReporter stores the
 * times and counters under each benchmark's name. Afterwards it looks up the requested pairs,
 * divides their times and prints one line for each, then does the same for single counters against
 * their aims. A missed aim changes only the text, not the return value.
 */
#include "RatioReport.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>

namespace quolm::bench {

namespace {

// 0.0044 becomes "4.40 ms" and 0.00025 becomes "250.0 us".
std::string FormatSeconds(double seconds) {
    char text[32];
    if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    }
    return text;
}

// The console report, remembering each benchmark's time per iteration (the median when
// repetitions were asked for) and its counters.
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    struct TMeasured {
        double Sum = 0;
        int Count = 0;
        double Median = -1;
        std::map<std::string, double> Counters;
        // The median wins once one was reported, otherwise the mean of the runs. -1 means nothing
        // was measured, which RunWithRatios rejects in a reference.
        double Seconds() const { return Median >= 0 ? Median : Count > 0 ? Sum / Count : -1; }
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A failed run adds no entry, so its summary line reads "not measured".
            if (run.error_occurred) {
                continue;
            }
            // function_name lacks the suffixes the library adds for options such as fixed
            // iterations or manual time, so it equals the registered name.
            TMeasured& m = Measured[run.run_name.function_name];
            // The adjusted time is per iteration in the run's own unit; the multiplier is units
            // per second, so 6 ms / 1000 gives 0.006.
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration) {
                // Repetitions add up: 4, 5 and 7 ms give a sum of 16 over 3 runs.
                m.Sum += seconds;
                ++m.Count;
                for (const auto& [name, counter] : run.counters) {
                    m.Counters[name] = counter.value;
                }
            } else if (run.aggregate_name == "median") {
                // Other aggregates, such as the mean and the deviation, are ignored.
                m.Median = seconds;
                for (const auto& [name, counter] : run.counters) {
                    m.Counters[name] = counter.value;
                }
            }
        }
    }

    std::map<std::string, TMeasured> Measured;
};

} // namespace

int RunWithRatios(int argc, char** argv, const std::vector<TRatio>& ratios,
                  const std::vector<TCounterAim>& counters) {
    // Must come before the run, as it reads the library's options from the command line.
    benchmark::Initialize(&argc, argv);
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios to the reference measured in this run:\n");
    for (const TRatio& r : ratios) {
        const auto op = reporter.Measured.find(r.Name);
        const auto ref = reporter.Measured.find(r.Reference);
        // A command-line filter can leave out either side. The test for zero or less also guards
        // the division.
        if (op == reporter.Measured.end() || ref == reporter.Measured.end() ||
            ref->second.Seconds() <= 0) {
            std::printf("  %s: not measured\n", r.Label.c_str());
            continue;
        }
        const double ratio = op->second.Seconds() / ref->second.Seconds();
        std::printf("  %s: %.2fx reference (%s against %s)", r.Label.c_str(), ratio,
                    FormatSeconds(op->second.Seconds()).c_str(),
                    FormatSeconds(ref->second.Seconds()).c_str());
        // An infinite aim sets no limit: the ratio is printed but never marked. 9 ms against 4 ms
        // is 2.25x, marked for an aim of 2.
        if (std::isfinite(r.Aim) && ratio > r.Aim) {
            std::printf("  -- above the aim of %.3gx", r.Aim);
        }
        std::printf("\n");
    }
    for (const TCounterAim& c : counters) {
        const auto op = reporter.Measured.find(c.Name);
        // Checked first because at() below throws for a missing counter.
        if (op == reporter.Measured.end() || !op->second.Counters.count(c.Counter)) {
            std::printf("  %s: not measured\n", c.Label.c_str());
            continue;
        }
        const double value = op->second.Counters.at(c.Counter);
        std::printf("  %s: %.3f %s (aim at most %.3g)%s\n", c.Label.c_str(), value,
                    c.Counter.c_str(), c.Aim, value <= c.Aim ? "" : "  -- above the aim");
    }
    std::fflush(stdout);
    return 0;
}

} // namespace quolm::bench
