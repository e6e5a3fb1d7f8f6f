#include "animation/PoseCommands.h"

namespace quolm {
namespace {

bool Changed(CHVADoc& doc, bool changed) {
    if (changed) {
        THvaCommandAccess::Tell(doc, HintMatrices);
    }
    return changed;
}

VoxelAnimation& AnimationOf(CHVADoc& doc) {
    return THvaCommandAccess::State(doc).Animation;
}

bool SetNumber(CHVADoc& doc, TTransformNumber number, double value);

} // namespace

bool SetTransformNumber(CHVADoc& doc, TTransformNumber number, double value) {
    return doc.Record("Set transform number", [&] { return SetNumber(doc, number, value); });
}

namespace {

bool SetNumber(CHVADoc& doc, TTransformNumber number, double value) {
    const auto [first, last] = doc.AppliedFrames();
    bool changed = false;
    for (std::size_t s = 0; s < doc.SectionCount() && s < doc.Selected().size(); ++s) {
        if (!doc.Selected()[s]) {
            continue;
        }
        for (std::uint32_t f = first; f < last; ++f) {
            const TMatrix& old = doc.Animation().Transform(f, s);
            const TMatrix set = WithNumber(old, number, value);
            if (set != old) {
                AnimationOf(doc).SetTransform(f, s, set);
                changed = true;
            }
        }
    }
    return Changed(doc, changed);
}

} // namespace

std::vector<std::size_t> TweenSections(const CHVADoc& doc) {
    std::vector<std::size_t> sections;
    for (std::size_t s = 0; s < doc.SectionCount(); ++s) {
        if (doc.SelectedCount() == 0 || (s < doc.Selected().size() && doc.Selected()[s])) {
            sections.push_back(s);
        }
    }
    return sections;
}

bool TweenEnabled(const CHVADoc& doc) {
    return doc.HasSections() && doc.FrameCount() >= 3;
}

bool TweenRange(CHVADoc& doc, std::uint32_t from, std::uint32_t to,
                const std::vector<std::size_t>& sections, TEase ease) {
    return doc.Record("Tween", [&] {
        return Changed(doc, TweenFrames(AnimationOf(doc), from, to, sections, ease));
    });
}

std::optional<TPoses> CopySelectedPoses(const CHVADoc& doc) {
    return CopyPoses(doc.Animation(), doc.Selected(), doc.SelectedFrames());
}

TPasteResult PasteIntoSelectedFrames(CHVADoc& doc, const TPoses& poses) {
    TPasteResult result;
    doc.Record("Paste pose", [&] {
        result = PastePoses(AnimationOf(doc), poses, doc.SelectedFrames());
        return Changed(doc, result.Changed);
    });
    return result;
}

} // namespace quolm
