/*
 * Keeps the cursor and up to three views over a section it merely points to, so the section must
 * outlive this state. CreateViews records the dimensions it built for. After a resize FitsSection
 * turns false, and stays so until CreateViews runs again or the old dimensions return.
 */
#include "model/SectionEditorState.h"

#include <algorithm>
#include <cmath>

namespace quolm {

TSectionEditorState::TSectionEditorState(TVoxelSection& section) : Owner(&section) {
    CreateViews();
}

// Only is clamped before CreateViews reads it, so 5 gives the view at place 2 and one view is made
// whatever the argument.
TSectionEditorState::TSectionEditorState(TVoxelSection& section, int only, TSpectrumMode spectrum)
    : Spectrum(spectrum), Owner(&section), Only(std::clamp(only, 0, 2)) {
    CreateViews();
}

TSectionEditorState::~TSectionEditorState() = default;

void TSectionEditorState::CreateViews() {
    for (auto& view : Views) {
        view.reset();
    }
    const TVoxelSection& s = *Owner;
    SizeX = s.XSize();
    SizeY = s.YSize();
    SizeZ = s.ZSize();
    X = s.XSize() / 2;
    Y = s.YSize() / 2;
    Z = s.ZSize() / 2;
    for (int i = 0; i < 3; ++i) {
        if (Only < 0 || Only == i) {
            Views[std::size_t(i)] =
                std::make_unique<TVoxelView>(*Owner, *this, std::uint8_t(i), dirTowards);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        ViewInfo[i] = TViewInfo{};
        ScrollBoxVisible[i] = false;
        ScrollBoxSize[i] =
            Views[i] ? ScrollBoxSizeFor(Views[i]->Width, Views[i]->Height) : TScrollBoxSize{};
    }
}

bool TSectionEditorState::FitsSection() const {
    return SizeX == Owner->XSize() && SizeY == Owner->YSize() && SizeZ == Owner->ZSize();
}

// The upper bound is applied first and 0 last, so a section of size 0 gives 0, not -1.
void TSectionEditorState::SetX(int value) {
    X = std::max(std::min(value, Owner->XSize() - 1), 0);
}
void TSectionEditorState::SetY(int value) {
    Y = std::max(std::min(value, Owner->YSize() - 1), 0);
}
void TSectionEditorState::SetZ(int value) {
    Z = std::max(std::min(value, Owner->ZSize() - 1), 0);
}

TScrollBoxSize ScrollBoxSizeFor(int width, int height) {
    int w = std::clamp(width, 50, 150);
    int h = std::clamp(height, 50, 150);
    if (width <= 0 || height <= 0) {
        return {w, h}; // no proportions to keep
    }
    // A 200 x 100 view is first clamped to 150 x 100; the height then becomes 100 / 200 * 150 =
    // 75.
    if (w > h) {
        h = int(std::ceil(double(height) / double(width) * w));
    } else {
        w = int(std::ceil(double(width) / double(height) * h));
    }
    return {w, h};
}

} // namespace quolm
