#pragma once
// What quolm-cli lint prints for each file, as text or as JSON, and the summary of a run.

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "checks/Finding.h"
#include "checks/Mend.h"

namespace quolm::cli {

struct TLintFile {
    std::string File;
    std::vector<TFinding> Findings;
    std::vector<char> Mended; // per finding: --fix put it right
    std::vector<TMend> Mends;
    std::string MendRefused; // why --fix left the file as it was
    // --fix found the file changed by another program since it was read: the run fails.
    bool ChangedSince = false;
    std::vector<std::string> Notices; // what was done to the file first (a rewrite finished)
};

// Marks the findings the mends put right.
void MarkMended(TLintFile& file);

class TLintSummary {
public:
    // Findings at or above `failLevel` count as failures; none with `never`.
    TLintSummary(bool never, TSeverity failLevel) : Never(never), FailLevel(failLevel) {}

    void Add(const TLintFile& file);
    bool Failed() const { return Failures > 0 || ChangedFiles > 0; }

    void PrintText(std::FILE* out) const;
    std::string Json() const;

private:
    bool Never;
    TSeverity FailLevel;
    std::size_t Files = 0, Failures = 0, MendedCount = 0, FilesMended = 0, FilesRefused = 0,
                ChangedFiles = 0;
    std::array<std::size_t, 3> BySeverity{};
    std::map<std::pair<std::string, TSeverity>, std::size_t> ByCheck;
};

// "tank.vxl: notice: ..." for what was done to the file first, "tank.vxl: error: section 1
// (Turret): ... [normal-past-table]", one line per finding, then one per mend ("tank.vxl:
// mended: ...") or the reason the file was left as it was.
void PrintLintText(const TLintFile& file, std::FILE* out);
// {"file": ..., "notices": [...], "findings": [...], "mends": [...], "mendRefused": ...}
std::string LintJson(const TLintFile& file);

} // namespace quolm::cli
