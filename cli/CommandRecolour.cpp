// quolm-cli recolour: one palette index replaced by another, as Edit > Replace Colour does.

#include "cli/Batch.h"
#include "editing/ColourReplace.h"

namespace quolm::cli {

int RunRecolour(const TWords& words) {
    TBatchCommand command;
    command.Name = "recolour";
    command.Valued = {{"--from", 1}, {"--to", 1}};
    // Both values are checked here for presence and for the range 0 to 255. The parsed numbers are
    // dropped, as Act reads the texts again.
    command.CheckOptions = [](const TArgs& args) {
        if (!args.Has("--from") || !args.Has("--to")) {
            throw TUsageError("--from A and --to B are both needed");
        }
        ParseInt(args.Value("--from", ""), 0, 255, "--from");
        ParseInt(args.Value("--to", ""), 0, 255, "--to");
    };
    command.Act = [](TVoxelSection& section, const TArgs& args) -> std::string {
        // After CheckOptions the conversion cannot fail, and the casts to eight bits below keep
        // the value.
        const int from = std::stoi(args.Value("--from", "0"));
        const int to = std::stoi(args.Value("--to", "0"));
        const std::size_t changed = ReplaceColour(section, std::uint8_t(from), std::uint8_t(to));
        // Only a count of 1 takes the singular: "1 voxel of colour 5 now 9", but "0 voxels".
        return std::to_string(changed) + " voxel" + (changed == 1 ? "" : "s") + " of colour " +
               std::to_string(from) + " now " + std::to_string(to);
    };
    return RunBatch(command, words);
}

} // namespace quolm::cli
