#pragma once
// The console report, followed by a summary that sets each operation beside the reference
// measured in the same run: "MarkExteriorAir, random third: 3.1x reference".

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace quolm::bench {

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // `reference` says in the summary's heading what the reference does.
    explicit TRatioReporter(std::string reference) : ReferenceText(std::move(reference)) {}

    // Adds the summary line `label` for the benchmark `name` against the benchmark
    // `reference`; a ratio above `aim` is flagged.
    void Compare(std::string label, std::string name, std::string reference, double aim);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct TComparison {
        std::string Label, Name, Reference;
        double Aim;
    };

    std::string ReferenceText;
    std::vector<TComparison> Comparisons;
    std::map<std::string, double> Seconds; // per iteration, by benchmark name
};

} // namespace quolm::bench
