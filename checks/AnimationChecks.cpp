// The checks of the animation beside a model: that it fits the model, and that its matrices
// are sound rotations with translations near the model.

#include <algorithm>
#include <cmath>

#include "checks/AnimationBeside.h"
#include "checks/CheckIds.h"
#include "checks/CheckParts.h"
#include "model/Voxel.h"
#include "platform/CountText.h"
#include "platform/FileNames.h"
#include "platform/SameText.h"

namespace quolm {

namespace {

// How far a matrix's rotation part may be from a rotation: float rounding, nothing more.
constexpr double RotationTolerance = 0.01;
// A section moved more than this many times the model's largest extent is far away.
constexpr double FarFactor = 10;

// Must be asked before RotationFault. Every comparison with NaN is false, so a matrix of NaNs
// would pass each test there and count as a sound rotation.
bool AllFinite(const TMatrix& m) {
    return std::all_of(m.begin(), m.end(), [](float v) { return std::isfinite(v); });
}

// Three rows of four values, row by row. Columns 0 to 2 hold the rotation part and column 3 the
// translation, which is why the translation is read at 3, 7 and 11 elsewhere.
double At(const TMatrix& m, int row, int column) {
    return m[std::size_t(row * 4 + column)];
}

// What keeps the rotation part from being a rotation, or "" when it is one.
std::string RotationFault(const TMatrix& m) {
    double norm[3];
    for (int c = 0; c < 3; ++c) {
        // The length of column c, which is how long the matrix makes a unit step along that axis;
        // a rotation keeps it at 1.
        norm[c] = std::sqrt(At(m, 0, c) * At(m, 0, c) + At(m, 1, c) * At(m, 1, c) +
                            At(m, 2, c) * At(m, 2, c));
        // Also protects the division by these lengths in the shear test.
        if (norm[c] < 1e-6) {
            return "collapses an axis to nothing (scale 0)";
        }
    }
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            const double dot =
                At(m, 0, a) * At(m, 0, b) + At(m, 1, a) * At(m, 1, b) + At(m, 2, a) * At(m, 2, b);
            // Dividing by both lengths leaves the cosine of the angle between the columns, so pure
            // scaling is not taken for shear. A limit of 0.01 allows about 0.57 degrees away from
            // a right angle.
            if (std::abs(dot) / (norm[a] * norm[b]) > RotationTolerance) {
                return "shears";
            }
        }
    }
    for (double n : norm) {
        // One axis out of tolerance is enough, and then all three lengths are reported. A length
        // of 1.005 passes, 1.02 does not.
        if (std::abs(n - 1) > RotationTolerance) {
            return "scales by " + NumberText(norm[0]) + ", " + NumberText(norm[1]) + " and " +
                   NumberText(norm[2]);
        }
    }
    // By now the columns are close to unit length and at right angles, so the determinant is near
    // 1 or -1 and its sign is all that matters. The diagonal 1, 1, -1 gives -1: a mirror image.
    const double det = At(m, 0, 0) * (At(m, 1, 1) * At(m, 2, 2) - At(m, 1, 2) * At(m, 2, 1)) -
                       At(m, 0, 1) * (At(m, 1, 0) * At(m, 2, 2) - At(m, 1, 2) * At(m, 2, 0)) +
                       At(m, 0, 2) * (At(m, 1, 0) * At(m, 2, 1) - At(m, 1, 1) * At(m, 2, 0));
    return det < 0 ? "mirrors" : "";
}

// Shows the values as the animation stores them, before the section's scale is applied, so they
// can differ from the distances that were compared with the reach.
std::string TranslationText(const TMatrix& m) {
    std::string text = "(";
    text.append(NumberText(m[3])).append(", ").append(NumberText(m[7])).append(", ");
    return text.append(NumberText(m[11])).append(")");
}

// The largest extent of any section's bounds; 0 when none has sound bounds.
double LargestExtent(const TVoxel& model) {
    double largest = 0;
    for (const auto& s : model.Sections) {
        for (int a = 0; a < 3; ++a) {
            const double extent = double(s->Tailer.MaxBounds[a]) - s->Tailer.MinBounds[a];
            // An infinite or NaN extent is skipped, and inverted bounds give a negative one that
            // never beats the starting 0.
            if (std::isfinite(extent)) {
                largest = std::max(largest, extent);
            }
        }
    }
    return largest;
}

// Frames of one section that a fault of one kind concerns.
struct TFrames {
    std::uint64_t Count = 0;
    std::uint32_t First = 0;
    std::string What; // the first frame's fault

    // Frames are added in rising order, so First is the lowest one at fault. Later frames only
    // raise the count; their own faults, which may differ from What, are not kept.
    void Add(std::uint32_t frame, const std::string& what) {
        if (Count++ == 0) {
            First = frame;
            What = what;
        }
    }
};

// Gives "frame 7" for a single frame and "3 frames, the first 7" for several.
std::string FramesText(const TFrames& f) {
    return f.Count == 1 ? "frame " + std::to_string(f.First)
                        : std::to_string(f.Count) + " frames, the first " + std::to_string(f.First);
}

struct TSectionPlace {
    int Index;        // in the model, or -1 for an animation section the model lacks
    std::string Name; // the animation's name for it
};

// Turns all frames with one kind of fault into a single finding, so a long animation does not
// flood the list. Callers build the message even when there are no frames; it is dropped here.
void AddFrames(TFindingList& list, const char* check, TSeverity severity,
               const TSectionPlace& place, const TFrames& frames, const std::string& message) {
    if (frames.Count == 0) {
        return;
    }
    TFinding& f = list.Add(check, severity, place.Index, place.Name, message);
    f.Frame = int(frames.First);
    f.Count = frames.Count;
}

void CheckMatrices(const TVoxel& model, const VoxelAnimation& animation, std::uint32_t s,
                   double reach, TFindingList& list) {
    const bool inModel = s < model.Sections.size();
    const TSectionPlace place{inModel ? int(s) : -1,
                              inModel ? model.Sections[s]->GetName() : animation.SectionName(s)};
    const float scale = inModel ? model.Sections[s]->Tailer.Scale : 0.0f;
    const bool placeable = inModel && std::isfinite(scale) && scale > 0 && reach > 0;
    TFrames notFinite, notRotation, far;
    for (std::uint32_t f = 0; f < animation.FrameCount(); ++f) {
        const TMatrix& m = animation.Transform(f, s);
        if (!AllFinite(m)) {
            notFinite.Add(f, "");
            continue;
        }
        if (const std::string fault = RotationFault(m); !fault.empty()) {
            notRotation.Add(f, fault);
        }
        // The games move a section by its translation times the section's scale.
        const double offset[3] = {m[3] * double(scale), m[7] * double(scale),
                                  m[11] * double(scale)};
        if (placeable && std::any_of(std::begin(offset), std::end(offset),
                                     [&](double v) { return std::abs(v) > reach; })) {
            far.Add(f, TranslationText(m));
        }
    }
    const std::string prefix = inModel ? "" : "animation section " + std::to_string(s) + ": ";
    AddFrames(list, CheckId::HvaNotFinite, TSeverity::Error, place, notFinite,
              prefix + "the matrix of " + FramesText(notFinite) +
                  " holds values that are not finite");
    // The games and the editors draw such a matrix alike, scale and all (a scale of 0 is the
    // animators' way to hide a section): only worth a note.
    AddFrames(list, CheckId::HvaNotRotation, TSeverity::Note, place, notRotation,
              prefix + "the rotation part of " + FramesText(notRotation) + " " + notRotation.What +
                  " instead of only turning");
    AddFrames(list, CheckId::HvaTranslationFar, TSeverity::Warning, place, far,
              "the translation " + far.What + " of " + FramesText(far) +
                  " moves the section more than " + NumberText(reach) +
                  " units away, ten times the model's largest extent");
}

} // namespace

void CheckAnimation(const TVoxel& model, const TAnimationBeside& beside,
                    const std::string& modelFile, std::vector<TFinding>& findings) {
    TFindingList list(findings, beside.File);
    switch (beside.State) {
    case TAnimationBeside::TState::Missing:
        TFindingList(findings, modelFile)
            .Add(CheckId::HvaMissing, TSeverity::Note,
                 "no animation beside the model (" + ExtractFileName(beside.File) +
                     "); the games need one to place its sections");
        return;
    case TAnimationBeside::TState::Unreadable:
        list.Add(CheckId::HvaUnreadable, TSeverity::Error, beside.Result.Message);
        return;
    case TAnimationBeside::TState::Read:
        break;
    }
    const VoxelAnimation& animation = beside.Animation;
    if (beside.Result.TrailingBytes > 0) {
        list.Add(CheckId::HvaTrailingBytes, TSeverity::Note,
                 std::to_string(beside.Result.TrailingBytes) +
                     " bytes follow the last matrix; they are ignored")
            .Count = beside.Result.TrailingBytes;
    }
    const std::size_t sections = model.Sections.size();
    // The games refuse an animation of another section count; they match sections by their
    // place, not by their names.
    if (animation.SectionCount() != sections) {
        list.Add(CheckId::HvaSectionCount, TSeverity::Error,
                 "the animation has " + CountText(animation.SectionCount(), "section") +
                     ", the model " + std::to_string(sections));
    }
    for (std::size_t s = 0; s < std::min<std::size_t>(sections, animation.SectionCount()); ++s) {
        const std::string name = model.Sections[s]->GetName();
        if (!SameText(animation.SectionName(s), name)) {
            list.Add(CheckId::HvaSectionName, TSeverity::Note, int(s), name,
                     "the animation calls this section '" + animation.SectionName(s) + "'");
        }
    }
    if (animation.FrameCount() == 0) {
        list.Add(CheckId::HvaNoFrames, TSeverity::Error, "the animation has no frames");
        return;
    }
    const double reach = FarFactor * LargestExtent(model);
    for (std::uint32_t s = 0; s < animation.SectionCount(); ++s) {
        CheckMatrices(model, animation, s, reach, list);
    }
}

} // namespace quolm
