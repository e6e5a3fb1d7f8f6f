/*
 * Keeps one time per benchmark while the runs come in and, at the end, prints each operation as a
 * multiple of its reference. ReportRuns fills the map that Finalize reads, and both call the base
 * class first, so the usual console table comes before the summary. Aims affect the printed text
 * only.
 */
#include "RatioReporter.h"

#include <cmath>
#include <cstdio>

namespace quolm::bench {

void TRatioReporter::Compare(std::string label, std::string name, std::string reference,
                             double aim) {
    Comparisons.push_back({std::move(label), std::move(name), std::move(reference), aim});
}

void TRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
            // Stored in seconds per iteration, whatever unit the benchmark reports in. Repetitions
            // overwrite each other, so the last one counts; aggregates such as the mean are left
            // out by the test above.
            Seconds[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
}

void TRatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nRatios to the reference (%s):\n", ReferenceText.c_str());
    for (const TComparison& c : Comparisons) {
        const auto op = Seconds.find(c.Name);
        const auto ref = Seconds.find(c.Reference);
        // Covers benchmarks that were filtered out or failed, and keeps a zero time from becoming
        // the divisor.
        if (op == Seconds.end() || ref == Seconds.end() || ref->second <= 0) {
            std::printf("  %s: not measured\n", c.Label.c_str());
            continue;
        }
        const double ratio = op->second / ref->second;
        std::printf("  %s: %.1fx reference (%.2f ms against %.2f ms)", c.Label.c_str(), ratio,
                    op->second * 1e3, ref->second * 1e3);
        // An infinite aim prints the bare ratio. With an aim of 10, 30 ms against 10 ms is 3.0x
        // and within it.
        if (std::isfinite(c.Aim)) {
            std::printf(ratio <= c.Aim ? "  within the aim of %.0fx" : "  -- above the aim of %.0fx",
                        c.Aim);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace quolm::bench
