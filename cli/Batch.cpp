/*
 * Runs a batch command from its words to the written file: it parses the options, loads the model,
 * lets the command's Act change one section or all, and saves once at the end. Changes stay in
 * memory until that save, so a failure in any section leaves the files as they were.
 */
#include "cli/Batch.h"

#include <cstdio>
#include <new>
#include <vector>

#include "cli/Json.h"
#include "cli/ManyFiles.h"
#include "document/VoxelDocument.h"
#include "model/Voxel.h"
#include "platform/CountText.h"

namespace quolm::cli {

int RunBatch(const TBatchCommand& command, const TWords& words) {
    std::set<std::string> flags = command.Flags;
    flags.insert("--in-place");
    std::map<std::string, int> valued = command.Valued;
    valued["--section"] = 1;
    // A status here means the call was handled as a run over many files; otherwise the single-file
    // path goes on.
    if (const auto status =
            RunIfManyFiles({command.Name, flags, valued, false, command.CheckOptions}, words)) {
        return *status;
    }
    const TArgs args(words, flags, valued);
    const bool inPlace = args.Has("--in-place");
    args.ExpectFilesAndOut({"FILE"}, inPlace);
    if (command.CheckOptions) {
        command.CheckOptions(args);
    }
    const std::string which = args.Value("--section", "all");
    // -1 stands for all sections. ParseInt starts at 0, so a user can't enter it.
    const int only = which == "all" ? -1 : ParseInt(which, 0, 0x7FFFFFFF, "--section");

    TVoxelDocument document;
    if (!LoadModelOrReport(args.Positional[0], document)) {
        return ExitFailed;
    }
    TVoxel& model = *document.VoxelFile();
    // Sections count from 0: with three of them, 2 passes and 3 is refused. The -1 for all always
    // passes, even for a model without sections.
    if (only >= int(model.Sections.size())) {
        std::fprintf(stderr, "quolm-cli %s: the model has %s; --section %d is not one\n",
                     command.Name, CountText(model.Sections.size(), "section").c_str(), only);
        return ExitUsage;
    }
    // Lines are held back until the save succeeds, so no change is reported that was not written.
    std::vector<std::string> report;
    try {
        for (std::size_t k = 0; k < model.Sections.size(); ++k) {
            if (only >= 0 && std::size_t(only) != k) {
                continue;
            }
            TVoxelSection& section = *model.Sections[k];
            report.push_back("Section " + std::to_string(k) + " (" +
                             TerminalText(section.GetName()) + "): " + command.Act(section, args));
        }
    } catch (const TBatchError& e) {
        std::fprintf(stderr, "quolm-cli %s: %s; nothing was written\n", command.Name, e.what());
        return ExitFailed;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "quolm-cli %s: not enough memory; nothing was written\n",
                     command.Name);
        return ExitFailed;
    }
    const int status =
        SaveModelOrReport(document, inPlace ? args.Positional[0] : args.Positional[1]);
    if (status == ExitOk) {
        for (const std::string& line : report) {
            std::printf("%s\n", line.c_str());
        }
    }
    return status;
}

} // namespace quolm::cli
