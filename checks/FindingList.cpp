/*
 * Appends findings to a vector the caller owns and formats numbers and cells for their messages.
 */
#include "checks/FindingList.h"

#include <cstdio>

namespace quolm {

// The reference is for filling in details at once; the next finding added may move the vector's
// storage and leave it dangling.
TFinding& TFindingList::Add(const char* check, TSeverity severity, std::string message) {
    TFinding& f = Findings.emplace_back();
    f.Check = check;
    f.Severity = severity;
    f.File = File;
    f.Message = std::move(message);
    return f;
}

TFinding& TFindingList::Add(const char* check, TSeverity severity, int index,
                            const std::string& name, std::string message) {
    TFinding& f = Add(check, severity, std::move(message));
    f.Section = index;
    f.SectionName = name;
    return f;
}

// Six significant digits keep even the longest double well within the buffer.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string CellText(const TCell& cell) {
    std::string text = "(";
    text.append(std::to_string(cell.X)).append(", ").append(std::to_string(cell.Y));
    return text.append(", ").append(std::to_string(cell.Z)).append(")");
}

} // namespace quolm
