#pragma once
// Runs the registered benchmarks and then sets each operation beside the reference measured in
// the same run, so that the figure that matters is a ratio that holds on a noisy machine:
//   "refresh view 0, empty: 1.4x reference (6.1 ms against 4.4 ms)"
// Figures a benchmark reports as counters (bytes per cell, say) can be held to an aim as well.

#include <string>
#include <vector>

namespace quolm::bench {

struct TRatio {
    std::string Label;     // what the summary line calls it
    std::string Name;      // the benchmark's name
    std::string Reference; // the reference benchmark's name
    double Aim;            // the ratio it should stay within
};

struct TCounterAim {
    std::string Label;
    std::string Name;    // the benchmark's name
    std::string Counter; // one of its counters
    double Aim;          // the most the counter should be
};

// Runs the benchmarks with the command line's options, then prints the summary. Returns 0.
int RunWithRatios(int argc, char** argv, const std::vector<TRatio>& ratios,
                  const std::vector<TCounterAim>& counters = {});

} // namespace quolm::bench
