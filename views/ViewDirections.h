#pragma once
// Directions as a section view shows them: which section axes run to the screen's right, up
// and towards the viewer, so that a normal vector (in the section's x, y, z) can be drawn as the
// view sees it, and a direction on the screen turned back into the section's axes.

#include <array>

#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"
#include "model/VoxelView.h"
#include "platform/Canvas.h"

namespace quolm {

using TAxisVector = std::array<int, 3>; // a unit vector along one section axis, + or -

struct TScreenAxes {
    TAxisVector Right, Up, Towards;
};

// What the view shows: columns grow to the right, rows downwards, and the voxels it shows are
// the first its rays meet, so the viewer looks from the side the rays start from.
TScreenAxes ScreenAxesOf(const TVoxelView& view);

// A vector on the screen: X to the right, Y up, Depth towards the viewer.
struct TScreenVector {
    double X = 0, Y = 0, Depth = 0;
};
TScreenVector ToScreen(const TScreenAxes& axes, const std::array<double, 3>& v);
std::array<double, 3> FromScreen(const TScreenAxes& axes, const TScreenVector& v);

// An arrow from (x0, y0) to (x1, y1) in `pen`, its head two strokes of `head` pixels, its
// shaft dashed if asked (a direction behind what is seen). A
// direction straight at or away from the viewer shows no length: `towards` then draws a dot in
// a ring (at the viewer) and otherwise a cross in a ring (away), both `head` pixels across.
void PaintArrow(TCanvas& canvas, double x0, double y0, double x1, double y1, double head,
                TColor pen, bool dashed = false);
void PaintEndOnArrow(TCanvas& canvas, double x, double y, double head, bool towards, TColor pen);

// The small arrow of a normal over cell (column, row) of a view painted with `info`: from the
// cell's centre along `normal` (section axes) as the view sees it, CellArrowLength pixels long
// for a normal side-on to the view, shorter as it turns towards the viewer or away, end-on at
// the last. Black over a white rim, so it shows on any colour.
double CellArrowLength(int cellSize); // one and a half cells, 16 to 40 pixels
void PaintCellNormalArrow(TCanvas& canvas, const TScreenAxes& axes, const TViewInfo& info,
                          int column, int row, const std::array<double, 3>& normal);

} // namespace quolm
