// quolm-cli flip, scale and resize: whole-section changes of the Section menu.

#include "cli/Batch.h"
#include "model/VoxelSection.h"

namespace quolm::cli {

namespace {

std::string SizeText(const TVoxelSection& s) {
    return std::to_string(s.XSize()) + " x " + std::to_string(s.YSize()) + " x " +
           std::to_string(s.ZSize());
}

} // namespace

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
        section.Resize(std::stoi(size[0]), std::stoi(size[1]), std::stoi(size[2]));
        return "resized to " + SizeText(section);
    };
    return RunBatch(command, words);
}

} // namespace quolm::cli
