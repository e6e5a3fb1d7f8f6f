/*
 * Collects times while the benchmarks run and prints the ratios once they are done. ReportRuns
 * passes each batch to the console and files its times under the benchmark's name; Finalize looks
 * up both names of each comparison, so a misspelt name shows up only there, as "not measured".
 * Comparisons have to be added before Finalize, which also settles the result of AllWithinAim.
 */
#include "RatioReporter.h"

#include <cstdio>

namespace quolm::bench {

namespace {

// One millisecond is the border: 0.0123 gives "12.30 ms" and 0.0005 gives "500.0 us".
std::string FormatSeconds(double seconds) {
    char text[32];
    if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    }
    return text;
}

} // namespace

void TRatioReporter::Compare(std::string label, std::string name, std::string reference, double aim,
                             std::string referenceLabel) {
    Comparisons.push_back(
        {std::move(label), std::move(name), std::move(reference), std::move(referenceLabel), aim});
}

void TRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        // `function_name` leaves out suffixes such as "/real_time", so the key equals the name the
        // benchmark was registered with.
        TMeasured& m = Measured[run.run_name.function_name];
        // The adjusted time is per iteration in the run's own unit; dividing by units per second
        // gives seconds, so 12.5 ms becomes 12.5 / 1000 = 0.0125.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (run.run_type == Run::RT_Iteration) {
            m.Sum += seconds;
            ++m.Count;
        } else if (run.aggregate_name == "median") {
            // A reported median takes precedence over the mean: repetitions of 2, 4 and 9 ms count
            // as 4, not 5.
            m.Median = seconds;
        }
    }
}

void TRatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nRatios (reference: a plain read of the file plus one memcpy of the grid; durable"
                "\nwrite: the file's bytes written and flushed to disk the way a save does it):\n");
    for (const TComparison& c : Comparisons) {
        const auto op = Measured.find(c.Name);
        const auto ref = Measured.find(c.Reference);
        if (op == Measured.end() || ref == Measured.end() || ref->second.Seconds() <= 0) {
            std::printf("  %s: not measured\n", c.Label.c_str());
            // A missing measurement counts as a missed aim, so a run that filters out one side of
            // a comparison does not pass.
            WithinAim = false;
            continue;
        }
        const double seconds = op->second.Seconds();
        const double ratio = seconds / ref->second.Seconds();
        // An infinite aim is kept by any finite ratio, which makes such a line purely informative.
        const bool kept = ratio <= c.Aim;
        WithinAim = WithinAim && kept;
        std::printf("  %s: %.1fx %s (%s against %s)", c.Label.c_str(), ratio,
                    c.ReferenceLabel.c_str(), FormatSeconds(seconds).c_str(),
                    FormatSeconds(ref->second.Seconds()).c_str());
        if (!kept) {
            std::printf("  -- above the aim of %.0fx", c.Aim);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace quolm::bench
