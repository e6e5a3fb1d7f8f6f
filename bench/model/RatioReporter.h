#pragma once
// The console report, followed by a summary that sets each operation beside the reference
// measured in the same run: "load full section: 3.1x reference".

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace quolm::bench {

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Adds the summary line "`label`: N.Nx `referenceLabel`" for the benchmark `name` against
    // the benchmark `reference`; a ratio above `aim` is flagged.
    void Compare(std::string label, std::string name, std::string reference, double aim,
                 std::string referenceLabel = "reference");

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Whether every comparison was measured and kept its aim (known after Finalize).
    bool AllWithinAim() const { return WithinAim; }

private:
    struct TComparison {
        std::string Label, Name, Reference, ReferenceLabel;
        double Aim;
    };
    struct TMeasured {
        double Sum = 0; // seconds per iteration, summed over the repetitions
        int Count = 0;
        double Median = -1; // seconds, when the repetitions' median was reported
        double Seconds() const { return Median >= 0 ? Median : Count > 0 ? Sum / Count : -1; }
    };

    std::vector<TComparison> Comparisons;
    std::map<std::string, TMeasured> Measured;
    bool WithinAim = true;
};

} // namespace quolm::bench
