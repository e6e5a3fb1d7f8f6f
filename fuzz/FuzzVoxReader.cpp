// libFuzzer target: the .vox reader on arbitrary bytes. A scene that reads is written, the
// written bytes must read to the same scene, and writing that gives the same bytes; the
// import into a model must either succeed or say why. Any difference aborts.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "resources/Palettes.h"
#include "vox/VoxFile.h"
#include "vox/VoxImport.h"

using quolm::fuzz::Check;

namespace {

constexpr std::uint64_t FuzzGridByteLimit = 32ull << 20;

bool SameModels(const quolm::TVoxScene& a, const quolm::TVoxScene& b) {
    if (a.Models.size() != b.Models.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.Models.size(); ++k) {
        const quolm::TVoxModel &x = a.Models[k], &y = b.Models[k];
        if (x.SizeX != y.SizeX || x.SizeY != y.SizeY || x.SizeZ != y.SizeZ ||
            x.Voxels != y.Voxels || x.Name != y.Name || x.Translation != y.Translation) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quolm;
    TVoxScene scene;
    const TFileResult read = ReadVox(data, size, scene);
    if (!read) {
        Check(!read.Message.empty() && read.Kind == TResultKind::NotAModel);
        return 0;
    }
    const std::vector<std::uint8_t> first = WriteVox(scene);
    TVoxScene again;
    Check(ReadVox(first.data(), first.size(), again).Ok());
    Check(SameModels(scene, again));
    Check(again.Palette == scene.Palette);
    Check(again.DroppedVoxels == 0);
    Check(WriteVox(again) == first);

    TVoxImportOptions options;
    options.Palette = BuiltinPalette();
    options.GridByteLimit = FuzzGridByteLimit;
    TVoxel model;
    const TVoxImportReport report = ImportVox(scene, options, model);
    Check(report.Ok() == model.Loaded);
    Check(report.Ok() || !report.Message.empty());
    return 0;
}
