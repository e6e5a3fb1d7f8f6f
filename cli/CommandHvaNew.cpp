// quolm-cli hva-new: a new animation for a model that keeps its pose, as the animation editor's
// File > New makes it: every frame places each section as the model itself does.

#include <cstdio>
#include <filesystem>

#include "animation/KeysFile.h"
#include "animation/RestPose.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "document/VoxelDocument.h"
#include "hva/HVA.h"

namespace quolm::cli {

int RunHvaNew(const TWords& words) {
    const TArgs args(words, {}, {{"--frames", 1}});
    args.ExpectPositional(2, "MODEL.vxl and OUT.hva");
    const int frames = ParseInt(args.Value("--frames", "1"), 1, 0x7FFFFFFF, "--frames");
    TVoxelDocument document;
    if (!LoadModelOrReport(args.Positional[0], document)) {
        return ExitFailed;
    }
    const TVoxel& model = *document.VoxelFile();
    const std::uint64_t sections = model.Sections.size();
    // This must come before the size check below, which divides by a product of the section count.
    if (sections == 0) {
        std::fprintf(stderr, "quolm-cli: '%s' has no sections: an animation of it holds nothing\n",
                     args.Positional[0].c_str());
        return ExitFailed;
    }
    // No larger than a reader takes (counted so that nothing overflows).
    const std::uint64_t names = HvaHeaderSize + HvaNameFieldSize * sections;
    // The names are measured first, because the unsigned subtraction would wrap if they alone
    // passed the limit. Dividing the room left replaces multiplying by the frame count: with 1000
    // bytes left and 300 to a frame, the quotient 3 lets 3 frames through and refuses 4.
    if (names > MaxHvaDataSize ||
        std::uint64_t(frames) > (MaxHvaDataSize - names) / (HvaMatrixSize * sections)) {
        throw TUsageError("--frames " + std::to_string(frames) + " of " + std::to_string(sections) +
                          " sections would make an animation larger "
                          "than the " +
                          std::to_string(MaxHvaDataSize) + " bytes an animation may have");
    }
    const VoxelAnimation animation = RestPoseAnimation(model, std::uint32_t(frames));
    const std::string& out = args.Positional[1];
    std::error_code error;
    // Asked before the save, as afterwards nothing would tell whether a keys file had been there.
    // The error argument makes a failed query count as no file instead of throwing.
    const bool oldKeys = std::filesystem::exists(KeysPathOf(out), error);
    // An empty set of keys goes with the new animation, since no key of an animation that stood at
    // this path belongs to it.
    const TAnimationSave save = SaveAnimationFiles(out, animation, TAnimationKeys());
    if (!save.Result) {
        std::fprintf(stderr, "quolm-cli: %s\n", save.Result.Message.c_str());
        return ExitFailed;
    }
    std::printf("%s: %d frame(s) of %zu section(s), each where the model places it\n", out.c_str(),
                frames, model.Sections.size());
    // Tells of the removal only when a keys file was there before the save and is gone after it.
    if (oldKeys && !std::filesystem::exists(KeysPathOf(out), error)) {
        std::printf("%s: the key frames of the animation it replaced were removed\n",
                    KeysPathOf(out).c_str());
    }
    return ExitOk;
}

} // namespace quolm::cli
