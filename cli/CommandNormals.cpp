// quolm-cli remove-redundant and autonormals: the normals commands of the Section menu.

#include <filesystem>
#include <memory>

#include "cli/Batch.h"
#include "normals/NormalsScheme.h"
#include "normals/OstmerNormals.h"
#include "normals/SurfaceAnalysis.h"

namespace quolm::cli {

namespace {

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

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

int RunAutonormals(const TWords& words) {
    auto scheme = std::make_shared<TNormalsScheme>();
    TBatchCommand command;
    command.Name = "autonormals";
    command.Valued = {{"--scheme", 1}, {"--ts-table", 1}};
    command.CheckOptions = [scheme](const TArgs& args) {
        if (args.Has("--scheme") == args.Has("--ts-table")) {
            throw TUsageError("give either --scheme S.normals or --ts-table onormals.ini");
        }
        const std::string path = args.Value(args.Has("--scheme") ? "--scheme" : "--ts-table", "");
        if (!IsRegularFile(path)) {
            throw TUsageError("no such file: '" + path + "'");
        }
        if (args.Has("--scheme")) {
            LoadNormalsScheme(path, *scheme);
            if (scheme->SchemeType == -1) {
                throw TUsageError("'" + path + "' is not a normals scheme (" + scheme->FailureText +
                                  ")");
            }
        }
    };
    command.Act = [scheme](TVoxelSection& section, const TArgs& args) -> std::string {
        if (args.Has("--ts-table")) {
            RunOstmerNormals(section, args.Value("--ts-table", ""));
            return "Tiberian Sun normals applied from the table";
        }
        TSchemeApplyCounts counts;
        ApplyNormalsScheme(section, *scheme, counts);
        return std::to_string(counts.Applied) + " voxels applied, " +
               std::to_string(counts.Redundant) + " voxels are redundant (ignored) and " +
               std::to_string(counts.Confused) + " voxels are confused";
    };
    return RunBatch(command, words);
}

} // namespace quolm::cli
