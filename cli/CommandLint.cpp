// quolm-cli lint: every check over files and folders of models, on every core, with a summary.

#include <cstdio>

#include "checks/CheckIds.h"
#include "checks/FileCheck.h"
#include "checks/FindingList.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/JobPool.h"
#include "cli/LintReport.h"
#include "cli/MemoryBudget.h"
#include "cli/MemoryLimit.h"
#include "cli/ModelFiles.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "normals/NormalTables.h"
#include "platform/ProgramFiles.h"

namespace quolm::cli {

namespace {

// Checks a batch of model files on several jobs and prints each result as it becomes due, then a
// summary that decides the exit code. RunLint gives RunInOrder three callbacks: the first collects
// the targets and sizes results, the second fills results[i] through LintOne, the third adds that
// result to the summary, prints it and empties it. The jobs share the call's settings, read only,
// and one TMemoryBudget. The printing callback counts on indices that start at 0 and rise by one,
// for its commas and its progress count.
struct TLintCall {
    std::vector<std::string> Paths;
    // These have no default value, and neither has Jobs: ParseLint assigns them before it returns,
    // and other code that makes a TLintCall must do the same.
    bool Recursive, Json, Fix, Never;
    TSeverity FailLevel = TSeverity::Error;
    TCheckOptions Options;
    unsigned Jobs;
};

TLintCall ParseLint(const TWords& words) {
    const TArgs args(words, {"--recursive", "--json", "--fix"},
                     {{"--game", 1}, {"--jobs", 1}, {"--fail-on", 1}});
    if (args.Positional.empty()) {
        throw TUsageError("missing PATH");
    }
    TLintCall call;
    call.Paths = args.Positional;
    call.Recursive = args.Has("--recursive");
    call.Json = args.Has("--json");
    call.Fix = args.Has("--fix");
    // Without --game none of the branches is taken and Options.Game keeps its default; a value
    // that is given but unknown reaches the throw.
    const std::string game = args.Value("--game", "");
    if (game == "ts") {
        call.Options.Game = NormalsModeTiberianSun;
    } else if (game == "ra2") {
        call.Options.Game = NormalsModeRedAlert2;
    } else if (args.Has("--game")) {
        throw TUsageError("--game must be ts or ra2, not '" + game + "'");
    }
    const std::string failOn = args.Value("--fail-on", "error");
    if (failOn != "error" && failOn != "warning" && failOn != "never") {
        throw TUsageError("--fail-on must be error, warning or never, not '" + failOn + "'");
    }
    // For "never" the level still becomes Error, so Never has to travel with it; the summary is
    // given both.
    call.Never = failOn == "never";
    call.FailLevel = failOn == "warning" ? TSeverity::Warning : TSeverity::Error;
    call.Jobs = args.Has("--jobs") ? unsigned(ParseInt(args.Value("--jobs", ""), 1, 1024, "--jobs"))
                                   : DefaultJobs();
    return call;
}

// A target that cannot be read comes back as a result with one VxlUnreadable error, so it is
// printed and counted like the others and the batch goes on.
TLintFile LintOne(const TModelPath& target, const TLintCall& call, TMemoryBudget& memory) {
    TLintFile file;
    file.File = target.Path;
    if (!target.Problem.empty()) {
        TFindingList(file.Findings, target.Path)
            .Add(CheckId::VxlUnreadable, TSeverity::Error, target.Problem);
        return file;
    }
    // As every command, lint reads no model beyond the memory allowed; and the jobs share it.
    const std::uint64_t needed = VxlFileGridBytes(target.Path);
    if (const std::string refusal = MemoryRefusal(target.Path, needed); !refusal.empty()) {
        TFindingList(file.Findings, target.Path)
            .Add(CheckId::VxlUnreadable, TSeverity::Error, refusal);
        return file;
    }
    // Taken after the refusal test, so a file over the limit claims no share. The share is
    // declared before check and therefore destroyed after it: the memory counts as taken until the
    // loaded check is gone.
    const TMemoryBudget::TShare share(memory, needed);
    TModelFileCheck check = CheckModelFile(target.Path, call.Options, target.Folder.get(),
                                           MemoryLimitGiven() ? MemoryLimit() : 0);
    if (call.Fix) {
        TFileMend mend = MendModelFile(check);
        file.Mends = std::move(mend.Mends);
        file.MendRefused = std::move(mend.Refused);
        file.ChangedSince = mend.ChangedSince;
    }
    // Moved out only now, because MendModelFile above is given the whole check. MarkMended sees
    // nothing but file, so it must follow once both the mends and the findings are in it.
    file.Notices = std::move(check.Notices);
    file.Findings = std::move(check.Findings);
    MarkMended(file);
    return file;
}

// "checked 12 of 250 files", kept on one line of the terminal.
class TProgressLine {
public:
    explicit TProgressLine(bool shown) : Shown(shown) {}
    void Clear() const {
        if (Shown) {
            std::fputs("\r\033[K", stdout);
        }
    }
    void Show(std::size_t done, std::size_t total) const {
        if (Shown) {
            std::printf("\rchecked %zu of %zu files", done, total);
            // The line has no line break at its end, so a line-buffered terminal would hold it
            // back without the flush.
            std::fflush(stdout);
        }
    }

private:
    bool Shown;
};

} // namespace

int RunLint(const TWords& words) {
    const TLintCall call = ParseLint(words);
    std::vector<TModelPath> targets;
    std::vector<TLintFile> results;
    TMemoryBudget memory;
    TLintSummary summary(call.Never, call.FailLevel);
    const TProgressLine progress(!call.Json && OutputIsTerminal());
    if (call.Json) {
        std::printf("{\"files\": [");
    }
    RunInOrder(
        call.Jobs,
        [&] {
            // The walk runs while the jobs start.
            targets = CollectModelFiles(call.Paths, call.Recursive);
            // Sized once, before the jobs write to it: each then assigns its own element and the
            // vector never moves under them.
            results.resize(targets.size());
            return targets.size();
        },
        [&](std::size_t i) { results[i] = LintOne(targets[i], call, memory); },
        [&](std::size_t i) {
            summary.Add(results[i]);
            if (call.Json) {
                std::printf("%s\n  %s", i == 0 ? "" : ",", LintJson(results[i]).c_str());
            } else {
                // The progress line is wiped first, or its remains would run into the result's
                // text.
                progress.Clear();
                PrintLintText(results[i], stdout);
                progress.Show(i + 1, targets.size());
            }
            results[i] = TLintFile{}; // printed: its memory goes
        });
    if (call.Json) {
        std::printf("\n], \"summary\": %s}\n", summary.Json().c_str());
    } else {
        progress.Clear();
        summary.PrintText(stdout);
    }
    return summary.Failed() ? ExitFailed : ExitOk;
}

} // namespace quolm::cli
