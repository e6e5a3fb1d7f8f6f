#pragma once
// The palette panel: 8 columns of 32 cells filling the paint box, column by column.

#include "model/VoxelTypes.h"
#include "platform/Canvas.h"
#include "views/ColourTable.h"

namespace quolm {

struct TCellRect {
    int Left, Top, Right, Bottom; // right and bottom exclusive
};

// The rectangle of the cell for index column * 32 + row in a box of the given size; neighbours
// may overlap by a pixel so the grid always fills the box.
TCellRect PaletteCellRect(int column, int row, int boxWidth, int boxHeight);

// The index under a release position, truncated toward zero and not clamped: positions outside
// the box may give indices outside 0..255.
int PaletteIndexAt(int x, int y, int boxWidth, int boxHeight);

// The pen of the active colour's marker, derived from the colour itself.
TColor MarkerPen(TColor colour);

// Paints the panel: in the Colours spectrum the 256 palette colours with the marker on
// `activeColour`; in the Normals spectrum the colours of normals 0..NormalsCount on the
// button face.
void PaintPalette(TCanvas& canvas, const TColourTable& colours, TSpectrumMode spectrum,
                  int activeColour);

} // namespace quolm
