// quolm-cli remove-redundant and autonormals: the normals commands of the Section menu.

#include <memory>

#include "cli/Batch.h"
#include "normals/NormalsScheme.h"
#include "normals/OstmerNormals.h"
#include "normals/SurfaceAnalysis.h"
#include "platform/FileKind.h"

namespace quolm::cli {

// The command takes no options of its own, so both option lists are empty and the option check is
// null. What the action returns is its report on one section, and a count of 0 gets a sentence of
// its own.
int RunRemoveRedundant(const TWords& words) {
    TBatchCommand command{"remove-redundant",
                          {},
                          {},
                          nullptr,
                          [](TVoxelSection& section, const TArgs&) -> std::string {
                              const int removed = RemoveRedundantVoxels(section);
                              if (removed == 0) {
                                  return "There are no redundant voxels to remove in this "
                                         "section";
                              }
                              return std::to_string(removed) + " redundant voxels removed";
                          }};
    return RunBatch(command, words);
}

// The two lambdas share the scheme and the table through shared pointers: CheckOptions loads one
// of them and Act reads it for a section. The files are thus read once, and a copy of the command
// still refers to the same loaded data.
int RunAutonormals(const TWords& words) {
    auto scheme = std::make_shared<TNormalsScheme>();
    auto table = std::make_shared<TNormalsReport>();
    TBatchCommand command;
    command.Name = "autonormals";
    command.Valued = {{"--scheme", 1}, {"--ts-table", 1}};
    command.CheckOptions = [scheme, table](const TArgs& args) {
        // Has() gives equal answers when both options are given and when neither is, so this one
        // comparison refuses both cases.
        if (args.Has("--scheme") == args.Has("--ts-table")) {
            throw TUsageError("give either --scheme S.normals or --ts-table onormals.ini");
        }
        if (args.Has("--ts-table")) {
            // The loader answers with the reason for a refusal; an empty text means the table is
            // loaded.
            const std::string refused = table->LoadNormalsTable(args.Value("--ts-table", ""));
            if (!refused.empty()) {
                throw TFileFailure(refused);
            }
            return;
        }
        const std::string path = args.Value("--scheme", "");
        if (const std::string notAFile = NotAFileText(path); !notAFile.empty()) {
            throw TFileFailure(notAFile);
        }
        LoadNormalsScheme(path, *scheme);
        // A SchemeType of -1 after loading marks a failed load, and FailureText then holds the
        // reason.
        if (scheme->SchemeType == -1) {
            throw TFileFailure("'" + path + "' is not a normals scheme (" + scheme->FailureText +
                               ")");
        }
    };
    // Relies on CheckOptions having passed: exactly one option is present, and its object is
    // filled.
    command.Act = [scheme, table](TVoxelSection& section, const TArgs& args) -> std::string {
        if (args.Has("--ts-table")) {
            RunOstmerNormals(section, *table);
            return "Tiberian Sun normals applied from the table";
        }
        // The counts are new for each call, so the report covers this section alone.
        TSchemeApplyCounts counts;
        ApplyNormalsScheme(section, *scheme, counts);
        return std::to_string(counts.Applied) + " voxels applied, " +
               std::to_string(counts.Redundant) + " voxels are redundant (ignored) and " +
               std::to_string(counts.Confused) + " voxels are confused";
    };
    return RunBatch(command, words);
}

} // namespace quolm::cli
