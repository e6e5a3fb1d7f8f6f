#pragma once
// How the checks add their findings: the file and the section are named once, the message and
// the details per finding.

#include <string>
#include <vector>

#include "checks/Finding.h"

namespace quolm {

class TFindingList {
public:
    TFindingList(std::vector<TFinding>& findings, std::string file)
        : Findings(findings), File(std::move(file)) {}

    // A finding about the whole file.
    TFinding& Add(const char* check, TSeverity severity, std::string message);
    // A finding about section `index` of that name.
    TFinding& Add(const char* check, TSeverity severity, int index, const std::string& name,
                  std::string message);

private:
    std::vector<TFinding>& Findings;
    std::string File;
};

// "12.5", "0.833333", "1e+06": short, and the same text on every run.
std::string NumberText(double value);
// "(3, 4, 5)"
std::string CellText(const TCell& cell);

} // namespace quolm
