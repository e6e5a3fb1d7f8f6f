/*
 * Builds an animation in which every frame repeats the model's own placement: RestMatrix turns a
 * section's tailer into one matrix, and RestPoseAnimation writes it into all frames of that
 * section.
 */
#include "animation/RestPose.h"

#include <cmath>

namespace quolm {

TMatrix RestMatrix(const TVoxelSectionTailer& tailer) {
    TMatrix m;
    bool turned = false, finite = true;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float value = tailer.Transform[r][c];
            m[std::size_t(r * 4 + c)] = value;
            finite = finite && std::isfinite(value);
            // Column 3 is left out, so a matrix with only a translation still counts as unturned.
            turned = turned || (c < 3 && value != 0.0f);
        }
    }
    // One value that is not finite discards the whole matrix, its translation included. This comes
    // before the unturned case, which would keep a bad translation.
    if (!finite) {
        return IdentityMatrix();
    }
    if (!turned) { // placed by its translation alone, unturned
        m[0] = m[5] = m[10] = 1.0f;
    }
    return m;
}

VoxelAnimation RestPoseAnimation(const TVoxel& model, std::uint32_t frames) {
    const std::uint32_t sections = std::uint32_t(model.Sections.size());
    VoxelAnimation animation;
    animation.Resize(frames, sections);
    for (std::uint32_t s = 0; s < sections; ++s) {
        const TVoxelSection& section = *model.Sections[s];
        const std::string name = FixedFieldText(section.Header.Name, sizeof section.Header.Name);
        // A zero byte cannot be part of a name; the name ends there.
        animation.SetSectionName(s, name.substr(0, name.find('\0')));
        const TMatrix rest = RestMatrix(section.Tailer);
        for (std::uint32_t f = 0; f < frames; ++f) {
            animation.SetTransform(f, s, rest);
        }
    }
    return animation;
}

} // namespace quolm
