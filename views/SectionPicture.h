#pragma once
// A picture of a whole section seen from one side, every voxel shown whatever the cursor: what
// goes on the clipboard beside a copied block (as a section of its own), for programs that
// cannot read the block itself.

#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"
#include "model/VoxelView.h"
#include "platform/Canvas.h"
#include "views/ColourTable.h"

namespace quolm {

// The front view: seen from the front (the high x end), looking back.
constexpr TVoxelViewOrient FrontViewOrient = OrientFrontToBack;

// The section as a view of orientation `orient` shows it from its near end, `cellSize` pixels a
// cell (at least 1), in full colour without outlines or cursor lines, through `colours` in
// `spectrum`; empty rays take the empty-cell colour. Throws std::length_error for a picture too
// large for a canvas.
TCanvas RenderSectionPicture(TVoxelSection& section, TVoxelViewOrient orient, int cellSize,
                             const TColourTable& colours, TSpectrumMode spectrum = ModeColours);

} // namespace quolm
