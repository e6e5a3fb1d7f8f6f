#pragma once
// Documents for the animation editor's tests: a model of S small sections and an animation of
// F frames whose every matrix tells where it came from.

#include <memory>

#include "animation/HVADoc.h"
#include "tests/model/ModelTestUtil.h"

namespace quolm::test {

// The matrix of frame f, section s carries the tag f + 10 s: element k is tag + k / 100.
inline TMatrix TaggedMatrix(float tag) {
    TMatrix m;
    for (std::size_t k = 0; k < m.size(); ++k) {
        m[k] = tag + float(k) / 100.0f;
    }
    return m;
}

inline std::unique_ptr<TVoxel> ModelOfSections(std::uint32_t sections) {
    return MakeModel(std::vector<std::vector<int>>(sections, std::vector<int>{2, 3, 4}));
}

// A document of S sections and F frames, tagged matrices, nothing selected, on frame 0.
inline VoxelAnimation TaggedAnimation(std::uint32_t frames, std::uint32_t sections) {
    VoxelAnimation animation;
    animation.Resize(frames, sections);
    for (std::uint32_t f = 0; f < frames; ++f) {
        for (std::uint32_t s = 0; s < sections; ++s) {
            animation.SetTransform(f, s, TaggedMatrix(float(f) + 10.0f * float(s)));
        }
    }
    return animation;
}

// The sections take the model's names, as a new animation does.
inline void MakeTaggedDocument(CHVADoc& doc, std::uint32_t frames, std::uint32_t sections) {
    std::unique_ptr<TVoxel> model = ModelOfSections(sections);
    VoxelAnimation animation = TaggedAnimation(frames, sections);
    for (std::uint32_t s = 0; s < sections; ++s) {
        animation.SetSectionName(s, model->Sections[s]->GetName());
    }
    doc.TakeAnimation(std::move(model), std::move(animation));
}

// An observer that keeps the hints of every change but the history's own notices (what Undo
// and Redo can do, Modified going on or off).
inline CHVADoc::Observer KeepHints(std::vector<int>& hints) {
    return [&hints](const THvaChange& change) {
        const int kinds = change.Kinds & ~(HintHistory | HintModified);
        if (change.Kinds == HintAll || kinds != 0) {
            hints.push_back(kinds);
        }
    };
}

} // namespace quolm::test
