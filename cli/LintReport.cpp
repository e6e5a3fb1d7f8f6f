/*
 * Formats lint results as text or JSON, for one file at a time and for a whole run. A file's
 * findings and mends are matched first, which fills a list of flags parallel to the findings; the
 * JSON report and the summary then read those flags. Without that step every finding counts as not
 * mended. The summary gathers its counts file by file, and both of its output forms only read
 * them, so they belong after the last file has been added.
 */
#include "cli/LintReport.h"

#include "cli/Json.h"
#include "cli/TerminalPath.h"

namespace quolm::cli {

namespace {

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Gives the word without the number, so that callers can print the number in a column of their
// own.
const char* SeverityPlural(TSeverity s, std::size_t n) {
    switch (s) {
    case TSeverity::Note:
        return n == 1 ? "note" : "notes";
    case TSeverity::Warning:
        return n == 1 ? "warning" : "warnings";
    case TSeverity::Error:
        // Error leaves the switch for the return below, which gives every path a value.
        break;
    }
    return n == 1 ? "error" : "errors";
}

// The caller builds `json` before `present` is looked at, so the expression passed must be
// harmless for an absent value too, such as std::to_string of a negative section.
std::string OrNull(bool present, const std::string& json) {
    return present ? json : "null";
}

std::string FindingJson(const TFinding& f, bool mended) {
    // Section 0 is a real section; a negative index means the finding belongs to none, and both
    // section fields become null.
    const bool inSection = f.Section >= 0;
    std::string cell = "null";
    if (f.Cell) {
        cell = std::string("[").append(std::to_string(f.Cell->X)).append(", ");
        cell.append(std::to_string(f.Cell->Y)).append(", ").append(std::to_string(f.Cell->Z));
        cell += "]";
    }
    // The check id and section name go through the Latin-1 conversion, while the file name and
    // message are taken as UTF-8 with stray bytes escaped. Frame 0 is a real frame and is printed,
    // but a count of 0 becomes null.
    return std::string("{\"check\": ") + JsonString(f.Check) + ", \"severity\": \"" +
           SeverityName(f.Severity) + "\", \"file\": " + JsonPathString(f.File) +
           ", \"section\": " + OrNull(inSection, std::to_string(f.Section)) +
           ", \"sectionName\": " + OrNull(inSection, JsonString(f.SectionName)) +
           ", \"message\": " + JsonPathString(f.Message) + ", \"cell\": " + cell +
           ", \"frame\": " + OrNull(f.Frame >= 0, std::to_string(f.Frame)) +
           ", \"count\": " + OrNull(f.Count > 0, std::to_string(f.Count)) +
           ", \"fixable\": " + (f.Fixable ? "true" : "false") +
           ", \"mended\": " + (mended ? "true" : "false") + "}";
}

} // namespace

void MarkMended(TLintFile& file) {
    // Starting from all zeros keeps the flags the same length as the findings and drops marks from
    // an earlier call.
    file.Mended.assign(file.Findings.size(), 0);
    for (std::size_t i = 0; i < file.Findings.size(); ++i) {
        for (const TMend& m : file.Mends) {
            // A mend names a check and a section, not a single finding. One mend for section 1
            // therefore marks every finding of that check in section 1, and none in section 2.
            if (m.Check == file.Findings[i].Check && m.Section == file.Findings[i].Section) {
                file.Mended[i] = 1;
            }
        }
    }
}

void TLintSummary::Add(const TLintFile& file) {
    ++Files;
    // Counts files, not mends: a file with five mends adds one here.
    FilesMended += file.Mends.empty() ? 0 : 1;
    FilesRefused += file.MendRefused.empty() ? 0 : 1;
    ChangedFiles += file.ChangedSince ? 1 : 0;
    for (std::size_t i = 0; i < file.Findings.size(); ++i) {
        const TFinding& f = file.Findings[i];
        // The length test covers a file whose flags were never filled in by MarkMended.
        const bool mended = i < file.Mended.size() && file.Mended[i];
        // The severity serves as an index, so its values must stay within the three slots of
        // BySeverity.
        ++BySeverity[std::size_t(f.Severity)];
        ++ByCheck[{f.Check, f.Severity}];
        MendedCount += mended ? 1 : 0;
        // A mended finding stays in the severity and check counts but is no failure. With three
        // errors, two of them mended, and Error as the fail level, the run shows 3 errors, 2
        // mended and 1 failure. The comparison relies on the numeric order of the TSeverity
        // values.
        if (!Never && !mended && f.Severity >= FailLevel) {
            ++Failures;
        }
    }
}

void TLintSummary::PrintText(std::FILE* out) const {
    std::string line = Plural(Files, "file", "files") + " checked: ";
    for (TSeverity s : {TSeverity::Error, TSeverity::Warning, TSeverity::Note}) {
        const std::size_t n = BySeverity[std::size_t(s)];
        // Note comes last in the loop, so it alone gets no comma after it.
        line += std::to_string(n) + " " + SeverityPlural(s, n) + (s == TSeverity::Note ? "" : ", ");
    }
    // Left out when nothing was mended or refused. With it a line reads "3 files checked: 2
    // errors, 0 warnings, 1 note; 1 mended in 1 file, 0 files left as they were".
    if (MendedCount > 0 || FilesRefused > 0) {
        line += "; " + std::to_string(MendedCount) + " mended in " +
                Plural(FilesMended, "file", "files") + ", " +
                Plural(FilesRefused, "file", "files") + " left as they were";
    }
    std::fprintf(out, "%s\n", line.c_str());
    // Walking the catalogue rather than the map sets the order of the lines. An id that is not in
    // the catalogue would count in the totals but get no line here.
    for (const TCheckInfo& info : CheckCatalogue()) {
        for (TSeverity s : {TSeverity::Error, TSeverity::Warning, TSeverity::Note}) {
            // find() adds no entry for a missing pair, so checks without findings stay silent.
            const auto it = ByCheck.find({info.Id, s});
            if (it != ByCheck.end()) {
                std::fprintf(out, "  %-24s %6zu %s\n", info.Id, it->second,
                             SeverityPlural(s, it->second));
            }
        }
    }
}

std::string TLintSummary::Json() const {
    std::string checks;
    for (const TCheckInfo& info : CheckCatalogue()) {
        std::string counts;
        for (TSeverity s : {TSeverity::Error, TSeverity::Warning, TSeverity::Note}) {
            const auto it = ByCheck.find({info.Id, s});
            if (it != ByCheck.end()) {
                counts += std::string(counts.empty() ? "" : ", ") + "\"" + SeverityName(s) +
                          "\": " + std::to_string(it->second);
            }
        }
        // A check without findings is left out altogether, so "checks" is an empty object when
        // nothing was found.
        if (!counts.empty()) {
            checks += std::string(checks.empty() ? "" : ", ") + JsonString(info.Id) + ": {" +
                      counts + "}";
        }
    }
    // "failures" counts findings alone, whereas Failed() also looks at ChangedFiles.
    return "{\"files\": " + std::to_string(Files) +
           ", \"errors\": " + std::to_string(BySeverity[std::size_t(TSeverity::Error)]) +
           ", \"warnings\": " + std::to_string(BySeverity[std::size_t(TSeverity::Warning)]) +
           ", \"notes\": " + std::to_string(BySeverity[std::size_t(TSeverity::Note)]) +
           ", \"mended\": " + std::to_string(MendedCount) +
           ", \"failures\": " + std::to_string(Failures) + ", \"checks\": {" + checks + "}}";
}

void PrintLintText(const TLintFile& file, std::FILE* out) {
    // Used for notices and mends. Findings print their own File instead, which may differ from
    // this one.
    const std::string name = TerminalPath(file.File);
    for (const std::string& notice : file.Notices) {
        std::fprintf(out, "%s: notice: %s\n", name.c_str(), TerminalPath(notice).c_str());
    }
    for (const TFinding& f : file.Findings) {
        std::string where;
        // For a finding outside any section `where` stays empty, and the message follows the
        // severity directly.
        if (f.Section >= 0) {
            where =
                "section " + std::to_string(f.Section) + " (" + TerminalText(f.SectionName) + "): ";
        }
        std::fprintf(out, "%s: %s: %s%s [%s]\n", TerminalPath(f.File).c_str(),
                     SeverityName(f.Severity), where.c_str(), TerminalPath(f.Message).c_str(),
                     f.Check.c_str());
    }
    for (const TMend& m : file.Mends) {
        std::fprintf(out, "%s: mended: %s\n", name.c_str(), TerminalPath(m.Text).c_str());
    }
    if (!file.MendRefused.empty()) {
        std::fprintf(out, "%s: not mended: %s\n", name.c_str(),
                     TerminalPath(file.MendRefused).c_str());
    }
}

std::string LintJson(const TLintFile& file) {
    std::string findings, mends, notices;
    for (const std::string& notice : file.Notices) {
        notices += (notices.empty() ? "" : ", ") + JsonPathString(notice);
    }
    for (std::size_t i = 0; i < file.Findings.size(); ++i) {
        // The same length test as in Add, so the report and the summary agree on what was mended.
        const bool mended = i < file.Mended.size() && file.Mended[i];
        findings += (i == 0 ? "" : ", ") + FindingJson(file.Findings[i], mended);
    }
    for (const TMend& m : file.Mends) {
        mends += std::string(mends.empty() ? "" : ", ") + "{\"check\": " + JsonString(m.Check) +
                 ", \"section\": " + std::to_string(m.Section) +
                 ", \"change\": " + JsonPathString(m.Text) + "}";
    }
    // A file that was not refused has an empty reason, which is written as null rather than as an
    // empty string.
    return "{\"file\": " + JsonPathString(file.File) + ", \"notices\": [" + notices +
           "], \"findings\": [" + findings + "], \"mends\": [" + mends + "], \"mendRefused\": " +
           OrNull(!file.MendRefused.empty(), JsonPathString(file.MendRefused)) + "}";
}

} // namespace quolm::cli
