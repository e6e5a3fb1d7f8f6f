/*
 * Blends two key matrices into the frames between them. A matrix is split into translation,
 * rotation and scale, each part is blended by itself, and the result is joined again, so a turning
 * section keeps its size where blending the twelve elements directly would squash it. The ease
 * only bends the time handed to that blend. Its names go both ways through one table.
 */
#include "animation/Tween.h"

#include <algorithm>

#include "animation/TransformParts.h"

namespace quolm {

double EaseValue(TEase ease, double t) {
    // Times outside 0..1 give the end values. Within it, t = 0.25 gives 0.0625 for In, 0.4375 for
    // Out and 0.15625 for InOut.
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
    case TEase::In:
        return t * t;
    case TEase::Out:
        return 1 - (1 - t) * (1 - t);
    case TEase::InOut:
        return t * t * (3 - 2 * t);
    case TEase::Linear:
        break;
    }
    return t;
}

namespace {
const std::pair<const char*, TEase> EaseNames[] = {
    {"linear", TEase::Linear}, {"in", TEase::In}, {"out", TEase::Out}, {"inout", TEase::InOut}};
} // namespace

std::optional<TEase> EaseOfName(const std::string& name) {
    for (const auto& [text, ease] : EaseNames) {
        if (name == text) {
            return ease;
        }
    }
    return std::nullopt;
}

const char* EaseName(TEase ease) {
    for (const auto& [text, e] : EaseNames) {
        if (e == ease) {
            return text;
        }
    }
    return "linear";
}

TMatrix InterpolateMatrix(const TMatrix& a, const TMatrix& b, double t) {
    const TMatrixParts pa = SplitMatrix(a), pb = SplitMatrix(b);
    TMatrixParts mid;
    const float u = float(t);
    mid.Translation = pa.Translation + (pb.Translation - pa.Translation) * u;
    mid.Rotation = Slerp(pa.Rotation, pb.Rotation, t);
    for (int j = 0; j < 3; ++j) {
        mid.Scale[j] = pa.Scale[j] + (pb.Scale[j] - pa.Scale[j]) * t;
    }
    return JoinMatrix(mid);
}

bool TweenFrames(VoxelAnimation& animation, std::uint32_t from, std::uint32_t to,
                 const std::vector<std::size_t>& sections, TEase ease) {
    // Checked in full before the first write, so a bad section index can't leave the range half
    // filled.
    if (from >= to || to >= animation.FrameCount() ||
        std::any_of(sections.begin(), sections.end(),
                    [&](std::size_t s) { return s >= animation.SectionCount(); })) {
        return false;
    }
    bool changed = false;
    for (std::uint32_t f = from + 1; f < to; ++f) {
        // With from 2 and to 6, frame 3 is at 0.25 and frame 5 at 0.75. The divisor can't be 0,
        // since from < to.
        const double t = EaseValue(ease, double(f - from) / double(to - from));
        for (std::size_t s : sections) {
            const TMatrix m =
                InterpolateMatrix(animation.Transform(from, s), animation.Transform(to, s), t);
            // An exact comparison, so filling a range again with the same result reports no
            // change.
            if (m != animation.Transform(f, s)) {
                animation.SetTransform(f, s, m);
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace quolm
