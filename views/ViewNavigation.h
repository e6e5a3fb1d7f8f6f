#pragma once
// Zoom and placement of a view inside its paint box: whole pixels per cell, centred offsets.

#include <span>
#include <string>

#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"
#include "platform/Canvas.h"
#include "views/ColourTable.h"

namespace quolm {

constexpr int MaxZoom = 30;
// Zooming in goes on past MaxZoom from a larger size that "fit" gave, up to this one.
constexpr int MaxZoomIn = 240;

// The largest whole cell size at which a W x H view fits a BW x BH box (at least 1), at
// offset (0, 0).
void ZoomToFit(TViewInfo& info, int width, int height, int boxWidth, int boxHeight);
// Offsets that centre the view; a view larger than its box is cut equally on both sides, the
// odd pixel on the right or bottom.
void CentreView(TViewInfo& info, int width, int height, int boxWidth, int boxHeight);

// The zoom step taken from the size before the change: 1 below 5, 2 below 10, else 3.
int ZoomStep(int cellSize);
// One step in: up to MaxZoom, and from MaxZoom or more one step further (at most MaxZoomIn).
int ZoomedIn(int cellSize);
int ZoomedOut(int cellSize);
// Sets the cell size to `cellSize`, keeping the point under pixel (px, py) where it is.
void ZoomAbout(TViewInfo& info, int cellSize, int px, int py);

// Whether pixel (px, py) of a view lies on its grid of cells (MouseToCell clamps to the edge).
bool PixelOnGrid(const TVoxelView& view, const TViewInfo& info, int px, int py);
// The cell under pixel (px, py) of a view's paint box, clamped into the view, as section
// coordinates (the coordinate on the view's axis is its slice).
void MouseToCell(const TVoxelView& view, const TViewInfo& info, int px, int py, int& x, int& y,
                 int& z);
// How many whole cells a drag from pixel (x0, y0) to (x1, y1) crosses along the view's columns
// and rows, wherever it runs (on the grid or off it).
void DragCells(const TViewInfo& info, int x0, int y0, int x1, int y1, int& columns, int& rows);
// The move of section cells that `columns` to the right and `rows` down in the view stands for
// (its reversals applied; nothing along its axis).
void ViewMoveInSection(const TVoxelView& view, int columns, int rows, int& dx, int& dy, int& dz);
// The view cell (column, row) that shows section cell (x, y, z): MouseToCell the other way.
void CellOf(const TVoxelView& view, int x, int y, int z, int& column, int& row);
// "x 3, y 4, z 5: colour 16, normal 2 (slice x = 3)", or "…: empty (…)", for the cell under
// pixel (px, py) of view position v; empty off the grid. Given the section's normals table (x,
// y, z per normal), the normal's vector follows its index, "normal 2 (-0.04, 0.10, -0.99)", or
// "normal 40 (past the table)".
std::string CellReadout(const TSectionEditorState& state, int v, int px, int py,
                        std::span<const float> normalsXYZ = {});
// Paints the cells (c0, r0)..(c1, r1) of a view, corners in any order, in `colour`: every
// cell, or only the border ones; each cell inset by a pixel when cells are 3 pixels or more.
void PaintCellRectangle(TCanvas& canvas, const TViewInfo& info, int c0, int r0, int c1, int r1,
                        TColor colour, bool filled);

// The scroll box of a view: a miniature of its cells in a box of the canvas's size, and the
// frame of the part the view's paint box (boxWidth x boxHeight) shows. Colours are looked up
// without the normals offset.
void PaintScrollBox(TCanvas& canvas, const TVoxelView& view, const TViewInfo& info, int boxWidth,
                    int boxHeight, const TColourTable& colours);

// Scrolls the view so that the cell clicked at (x, y) in its scroll box (scrollWidth x
// scrollHeight) comes to the middle of its paint box. Only an axis along which the view does
// not fit moves. Returns whether the offsets changed.
bool ScrollTo(TViewInfo& info, const TVoxelView& view, int x, int y, int scrollWidth,
              int scrollHeight, int boxWidth, int boxHeight);

} // namespace quolm
