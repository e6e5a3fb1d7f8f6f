// quolm-cli convert and builtin: models written exactly as the editor saves them.

#include "cli/Args.h"
#include "cli/Commands.h"
#include "document/VoxelDocument.h"
#include "model/Voxel.h"
#include "resources/Resources.h"

namespace quolm::cli {

int RunConvert(const TWords& words) {
    const TArgs args(words, {}, {});
    args.ExpectPositional(2, "IN and OUT");
    TVoxelDocument document;
    if (!LoadModelOrReport(args.Positional[0], document)) {
        return ExitFailed;
    }
    return SaveModelOrReport(document, args.Positional[1]);
}

int RunBuiltin(const TWords& words) {
    const TArgs args(words, {}, {});
    args.ExpectPositional(1, "OUT");
    auto model = std::make_unique<TVoxel>();
    const std::vector<std::uint8_t>& bytes = BuiltinModel();
    model->LoadFromBytes(bytes.data(), bytes.size());
    return SaveModelOrReport(std::move(model), args.Positional[0]);
}

} // namespace quolm::cli
