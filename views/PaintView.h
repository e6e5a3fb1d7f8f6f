#pragma once
// Painting one section view into a paint box's canvas: margins, cells in the chosen view mode
// and spectrum, the slice outline and the cursor lines.

#include <cstdint>

#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"
#include "model/VoxelView.h"
#include "platform/Canvas.h"
#include "views/ColourTable.h"

namespace quolm {

// How the views show the cursor's slice. The editor starts in ModeEmphasiseDepth.
enum TViewMode : std::uint8_t { ModeFull = 0, ModeEmphasiseDepth = 1, ModeCrossSection = 2 };

// The outline of slice cells in ModeEmphasiseDepth: none on cells smaller than
// MinOutlinedCell pixels (it would hide their colour), on the top and left sides only below
// MinFullOutlineCell (one line between two cells), all round from there on.
constexpr TColor SliceOutlineColour = RGB(255, 0, 0);
constexpr int MinOutlinedCell = 4;
constexpr int MinFullOutlineCell = 8;

struct TViewPaintOptions {
    TSpectrumMode Spectrum = ModeColours; // the window's spectrum: colour or normal indices
    TViewMode Mode = ModeEmphasiseDepth;
    bool MouseIsDown = false; // no cursor lines while the left button is held
    bool Enabled = true;      // a disabled paint box shows only the button-face colour
    bool Loaded = true;       // the model's Loaded: nothing is painted before a model is read
};

// Paints `view` (nullptr: no view) into `canvas`, which has the paint box's client size, placed
// and scaled by `info`. A disabled box is filled with ButtonFaceColour; with no model or no
// view the canvas is left as it is. Otherwise every pixel is painted: margins in the empty
// colour, then the cells, then (unless the mouse is down) the cursor lines as focus frames.
// Columns and rows wholly outside the canvas cost nothing. A CellSize below 1 counts as 1.
void PaintView(TCanvas& canvas, const TVoxelView* view, const TViewInfo& info,
               const TColourTable& colours, const TViewPaintOptions& options);

// Paints again only the view cells of `cells` (and the cursor lines' pixels over them) into a
// canvas PaintView painted with the same placement and options: after a change of those cells
// alone, such as a floating block moved, the canvas is as PaintView would leave it. Does
// nothing for a disabled paint box or before a model is read.
void PaintViewCells(TCanvas& canvas, const TVoxelView& view, const TViewInfo& info,
                    const TColourTable& colours, const TViewPaintOptions& options,
                    const TViewCellRect& cells);

// The whole view as an image of Width x cellSize by Height x cellSize pixels (cellSize at
// least 1), painted as PaintView paints it at offset (0, 0); cursor lines only on request.
TCanvas RenderViewImage(const TVoxelView& view, int cellSize, const TColourTable& colours,
                        TSpectrumMode spectrum, TViewMode mode, bool cursorLines);

} // namespace quolm
