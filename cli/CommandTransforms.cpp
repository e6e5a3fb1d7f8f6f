// quolm-cli flip, scale and resize: whole-section changes of the Section menu.

#include "cli/Batch.h"

#include "cli/Json.h"
#include "editing/SectionTransforms.h"
#include "model/VoxelSection.h"
#include "normals/NormalTurns.h"

namespace quolm::cli {

namespace {

std::string SizeText(const TVoxelSection& s) {
    return std::to_string(s.XSize()) + " x " + std::to_string(s.YSize()) + " x " +
           std::to_string(s.ZSize());
}

} // namespace

// Only describes the command; RunBatch gets the words and calls the two lambdas. They capture
// nothing, so neither depends on this function's locals.
int RunResize(const TWords& words) {
    TBatchCommand command;
    command.Name = "resize";
    command.Valued = {{"--size", 3}};
    command.CheckOptions = [](const TArgs& args) {
        for (const std::string& size : args.Values("--size")) {
            ParseInt(size, 1, 255, "each --size");
        }
    };
    command.Act = [](TVoxelSection& section, const TArgs& args) -> std::string {
        const auto& size = args.Values("--size");
        // The three values that Valued declares for --size make these indexes valid. std::stoi has
        // no range check of its own, so the 1 to 255 bound rests on CheckOptions.
        ResizeSection(section, std::stoi(size[0]), std::stoi(size[1]), std::stoi(size[2]));
        return "resized to " + SizeText(section);
    };
    return RunBatch(command, words);
}

int RunFlip(const TWords& words) {
    TBatchCommand command;
    command.Name = "flip";
    command.Valued = {{"--axis", 1}};
    command.CheckOptions = [](const TArgs& args) {
        const std::string axis = args.Values("--axis").front();
        // The whole word is compared, so "X" and "xy" are refused. Act looks at the first
        // character alone and would take "xy" for x.
        if (axis != "x" && axis != "y" && axis != "z") {
            throw TUsageError("--axis must be x, y or z, not '" + axis + "'");
        }
    };
    command.Act = [](TVoxelSection& section, const TArgs& args) -> std::string {
        const char axis = args.Value("--axis", "x").front();
        // The letters are consecutive: x gives axis 0, y gives 1 and z gives 2.
        FlipSectionAxis(section, axis - 'x', &TurnedNormals);
        // For y this is 'y' - 'x' + 'X', which is 'Y'. The sum is an int, hence the cast back to
        // char.
        return std::string("flipped along ") + char(axis - 'x' + 'X');
    };
    return RunBatch(command, words);
}

int RunScale(const TWords& words) {
    TBatchCommand command;
    command.Name = "scale";
    command.Valued = {{"--factor", 1}};
    command.CheckOptions = [](const TArgs& args) {
        ParseInt(args.Values("--factor").front(), 1, 255, "--factor");
    };
    command.Act = [](TVoxelSection& section, const TArgs& args) -> std::string {
        const int factor = std::stoi(args.Value("--factor", "1"));
        // All three axes are tested before the section is touched, so a refused factor leaves it
        // unscaled. With 100 cells on an axis, factor 2 gives 200 and passes, while factor 3 gives
        // 300 and throws.
        for (int axis = 0; axis < 3; ++axis) {
            if (section.Size(axis) * factor > 255) {
                // A factor the model cannot take is a wrong call, as is one above 255.
                throw TUsageError("section '" + TerminalText(section.GetName()) + "' of " +
                                  SizeText(section) + " scaled by " + std::to_string(factor) +
                                  " would be larger than 255 cells on an axis");
            }
        }
        ScaleSectionContent(section, factor);
        return "scaled by " + std::to_string(factor) + " to " + SizeText(section);
    };
    return RunBatch(command, words);
}

} // namespace quolm::cli
