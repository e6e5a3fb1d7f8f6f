/*
 * Runs pose edits on the document. The typed number and the paste work inside a function handed to
 * CHVADoc::Record: they write matrices through THvaCommandAccess, then have the document key the
 * frames set by hand, then tell it which hints apply, and return whether anything changed.
 * Tweening and copying hand over directly to the document and to CopyPoses.
 */
#include "animation/PoseCommands.h"

namespace quolm {
namespace {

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
    const std::vector<std::size_t> sections = doc.SelectedSections();
    for (std::size_t s : sections) {
        for (std::uint32_t f = first; f < last; ++f) {
            const TMatrix& old = doc.Animation().Transform(f, s);
            const TMatrix set = WithNumber(old, number, value);
            if (set != old) {
                AnimationOf(doc).SetTransform(f, s, set);
                changed = true;
            }
        }
    }
    // Leaving here also covers an empty frame range. Past this point at least one frame was
    // written, so last is above first and last - 1 below cannot wrap.
    if (!changed) {
        return false;
    }
    THvaCommandAccess::Tell(
        doc, HintMatrices | doc.KeyPosesSetByHand(sections, {first, last - 1},
                                                  {doc.CurrentFrame(), doc.CurrentFrame()}));
    return true;
}

} // namespace

std::vector<std::size_t> TweenSections(const CHVADoc& doc) {
    std::vector<std::size_t> sections;
    for (std::size_t s = 0; s < doc.SectionCount(); ++s) {
        // With nothing selected every section counts. A section beyond the end of the flag vector
        // counts as unselected.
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
    return doc.TweenSpan(from, to, sections, ease);
}

std::optional<TPoses> CopySelectedPoses(const CHVADoc& doc) {
    return CopyPoses(doc.Animation(), doc.Selected(), doc.SelectedFrames());
}

TPasteResult PasteIntoSelectedFrames(CHVADoc& doc, const TPoses& poses) {
    TPasteResult result;
    doc.Record("Paste pose", [&] {
        result = PastePoses(AnimationOf(doc), poses, doc.SelectedFrames());
        // The error stays in result for the caller, and no keys are set, since Pasted holds no
        // pasted frames in this case.
        if (!result.Error.empty()) {
            return false;
        }
        // Every pasted frame was set by hand: each is a key of the pasted sections.
        const std::vector<std::size_t> sections(poses.Sections.begin(), poses.Sections.end());
        // Keys are set even when no matrix differed, because a paste of identical poses can still
        // turn frames into keys; that alone counts as a change.
        const int keys = doc.KeyPosesSetByHand(sections, result.Pasted, result.Pasted);
        result.Changed = result.Changed || keys != 0;
        if (result.Changed) {
            THvaCommandAccess::Tell(doc, HintMatrices | keys);
        }
        return result.Changed;
    });
    return result;
}

} // namespace quolm
