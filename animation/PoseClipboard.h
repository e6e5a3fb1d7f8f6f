#pragma once
// Poses on the clipboard: the matrices of some sections in a run of frames, to be pasted into
// other frames of the same animation or of another animation of the same model. The bytes are
// the program's own format (the clipboard's type application/x-quolm-hva-pose); they come from
// outside the program, so reading them checks every count before it uses it. Qt-free.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "animation/FrameRanges.h"
#include "hva/VoxelAnimation.h"

namespace quolm {

inline constexpr const char* PoseMimeType = "application/x-quolm-hva-pose";
// The most matrices poses may hold: far more than any animation copies, far less than memory.
constexpr std::uint64_t MaxPoseMatrices = 1u << 20;

struct TPoses {
    std::uint32_t ModelSections = 0;     // the section count of the model they were copied from
    std::uint32_t Frames = 0;            // the frames copied, in order
    std::vector<std::uint32_t> Sections; // the sections copied, ascending
    std::vector<TMatrix> Matrices;       // Frames x Sections.size(), frame by frame

    const TMatrix& At(std::uint32_t frame, std::size_t k) const {
        return Matrices[std::size_t(frame) * Sections.size() + k];
    }
    friend bool operator==(const TPoses&, const TPoses&) = default;
};

// The matrices of the sections flagged in `sections` in the frames of `range`; nothing when no
// section is flagged or the range is not in the animation.
std::optional<TPoses> CopyPoses(const VoxelAnimation& animation, const std::vector<bool>& sections,
                                TFrameRange range);

// "QHVAPOSE", version 1, the model's section count, the frame count, the section count, the
// section numbers and the matrices, little-endian.
std::vector<std::uint8_t> SerialisePoses(const TPoses& poses);
// Poses from bytes; nothing unless the bytes are exactly poses of this format whose section
// numbers ascend below the model's section count.
std::optional<TPoses> ParsePoses(const std::uint8_t* data, std::size_t size);
// The poses as text, for programs that paste only text: one line a section and frame.
std::string PosesAsText(const TPoses& poses, const VoxelAnimation& animation,
                        TFrameRange copiedFrom);

struct TPasteResult {
    bool Changed = false;
    std::string Error;  // why nothing was pasted; empty when pasted (changed or not)
    TFrameRange Pasted; // the frames pasted into, when pasted
};

// Pastes the poses into `target` frame by frame from its first frame, their sections into the
// same sections: poses of one frame fill every frame of `target`, longer poses stop at the
// animation's end. Poses of a model with another section count are refused.
TPasteResult PastePoses(VoxelAnimation& animation, const TPoses& poses, TFrameRange target);

} // namespace quolm
