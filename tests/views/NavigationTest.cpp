// Zoom, fitting, centring, scroll boxes and the mapping of mouse pixels to cells.

#include <gtest/gtest.h>
#include <vector>

#include "model/SectionEditorState.h"
#include "views/ViewNavigation.h"

namespace quolm {
namespace {

TEST(ViewNavigation, ZoomStepsRunThroughTheirSequences) {
    std::vector<int> in{1};
    while (in.back() < MaxZoom) {
        in.push_back(ZoomedIn(in.back()));
    }
    EXPECT_EQ(in, (std::vector<int>{1, 2, 3, 4, 5, 7, 9, 11, 14, 17, 20, 23, 26, 29, 30}));
    std::vector<int> out{15};
    while (out.back() > 1) {
        out.push_back(ZoomedOut(out.back()));
    }
    EXPECT_EQ(out, (std::vector<int>{15, 12, 9, 7, 5, 3, 2, 1}));
    EXPECT_EQ(ZoomedIn(28), 30);
    EXPECT_EQ(ZoomedOut(10), 7);
    // From a size a fit gave above 30, zooming in goes on (it used to fall back to 30).
    EXPECT_EQ(ZoomedIn(30), 33);
    EXPECT_EQ(ZoomedIn(45), 48);
    EXPECT_EQ(ZoomedIn(MaxZoomIn - 1), MaxZoomIn);
    EXPECT_EQ(ZoomedIn(MaxZoomIn), MaxZoomIn);
    EXPECT_EQ(ZoomedIn(300), 300); // never smaller
}

TEST(ViewNavigation, ZoomAboutKeepsThePointUnderTheMouse) {
    struct Case {
        int Cell, OffsetX, OffsetY, NewCell, Px, Py, WantX, WantY;
    } cases[] = {
        {10, 0, 0, 20, 55, 35, -55, -35}, // cell (5.5, 3.5) stays under the mouse
        {10, 40, 20, 5, 40, 20, 40, 20},  // the grid's corner stays put
        {4, -100, 7, 7, 0, 0, -175, 12},  // off-screen parts scale about the mouse too
        {12, 3, 3, 12, 100, 100, 3, 3},   // the same size changes nothing
    };
    for (const Case& c : cases) {
        TViewInfo info;
        info.CellSize = c.Cell;
        info.OffsetX = c.OffsetX;
        info.OffsetY = c.OffsetY;
        ZoomAbout(info, c.NewCell, c.Px, c.Py);
        EXPECT_EQ(info.CellSize, c.NewCell);
        EXPECT_EQ(info.OffsetX, c.WantX) << c.Cell << "->" << c.NewCell;
        EXPECT_EQ(info.OffsetY, c.WantY) << c.Cell << "->" << c.NewCell;
    }
}

TEST(ViewNavigation, FitAndCentre) {
    TViewInfo info;
    ZoomToFit(info, 10, 20, 394, 425);
    EXPECT_EQ(info.CellSize, 21);
    CentreView(info, 10, 20, 394, 425);
    EXPECT_EQ(info.OffsetX, 92);
    EXPECT_EQ(info.OffsetY, 2);

    ZoomToFit(info, 255, 255, 100, 100); // too large for any whole cell size
    EXPECT_EQ(info.CellSize, 1);
    info.CellSize = 4; // 40 pixels in a box of 35: 5 cut off, the odd one on the right
    CentreView(info, 10, 10, 35, 36);
    EXPECT_EQ(info.OffsetX, -2);
    EXPECT_EQ(info.OffsetY, -2);
    ZoomToFit(info, 3, 3, 3000, 3000);
    EXPECT_EQ(info.CellSize, 1000);
}

TEST(ViewNavigation, MouseToCellClampsIntoTheView) {
    TVoxelSection s("S", 0, 4, 5, 6);
    TSectionEditorState shown(s);
    shown.CreateViews(); // view 2: along Z, column x, row 4 - y
    const TViewInfo info{10, 20, 5, true};
    struct Case {
        int Px, Py, X, Y;
    };
    for (const Case c : {Case{10, 20, 0, 4}, Case{14, 24, 0, 4}, Case{15, 25, 1, 3},
                         Case{-50, -50, 0, 4}, Case{500, 500, 3, 0}, Case{6, 44, 0, 0}}) {
        int x, y, z;
        MouseToCell(*shown.Views[2], info, c.Px, c.Py, x, y, z);
        EXPECT_EQ(x, c.X) << c.Px << "," << c.Py;
        EXPECT_EQ(y, c.Y) << c.Px << "," << c.Py;
        EXPECT_EQ(z, shown.Z);
    }
}

// A block dragged over a view moves by the cells the drag crosses, off the grid too, and in the
// section's terms: view 2 runs its rows against y.
TEST(ViewNavigation, DragsCrossWholeCellsAndMoveAlongTheViewsAxes) {
    TVoxelSection s("S", 0, 4, 5, 6);
    TSectionEditorState shown(s);
    shown.CreateViews();
    const TViewInfo info{10, 20, 5, true};
    struct Case {
        int X0, Y0, X1, Y1, Columns, Rows;
    };
    for (const Case c :
         {Case{12, 22, 14, 24, 0, 0}, Case{12, 22, 15, 22, 1, 0}, Case{10, 20, 9, 19, -1, -1},
          Case{-3, 0, 2, 0, 1, 0}, Case{100, 100, 70, 140, -6, 8}}) {
        int columns, rows;
        DragCells(info, c.X0, c.Y0, c.X1, c.Y1, columns, rows);
        EXPECT_EQ(columns, c.Columns) << c.X0 << "," << c.X1;
        EXPECT_EQ(rows, c.Rows) << c.Y0 << "," << c.Y1;
    }
    int dx, dy, dz;
    ViewMoveInSection(*shown.Views[2], 2, 3, dx, dy, dz);
    EXPECT_EQ(dx, 2);
    EXPECT_EQ(dy, -3);
    EXPECT_EQ(dz, 0);
}

TEST(ViewNavigation, ScrollBoxEdgesScrollToFirstColumnAndLastPage) {
    TVoxelSection s("S", 0, 100, 10, 10);
    TSectionEditorState shown(s);
    shown.CreateViews(); // view 1: 100 wide, 10 high
    const TVoxelView& v = *shown.Views[1];
    TViewInfo info{-400, 5, 10, true};
    // A 300 x 200 paint box shows 30 whole cells across; the view fits vertically.
    EXPECT_TRUE(ScrollTo(info, v, 0, 7, 150, 15, 300, 200));
    EXPECT_EQ(info.OffsetX, 0);
    EXPECT_EQ(info.OffsetY, 5);
    EXPECT_TRUE(ScrollTo(info, v, 149, 7, 150, 15, 300, 200));
    EXPECT_EQ(info.OffsetX, -(100 - 30) * 10);
    EXPECT_FALSE(ScrollTo(info, v, 149, 0, 150, 15, 300, 200));
    EXPECT_TRUE(ScrollTo(info, v, 75, 0, 150, 15, 300, 200));
    EXPECT_EQ(info.OffsetX, -(50 - 15) * 10);
}

TEST(ViewNavigation, ScrollBoxShowsTheMiniatureAndTheVisibleFrame) {
    TVoxelSection s("S", 0, 1, 10, 10);
    TSectionEditorState shown(s);
    s.SetVoxel(0, 0, 0, {30, 0, 0, 1});
    shown.CreateViews(); // view 0: along X from x = 0, column y, row 9 - z
    TColourTable colours;
    colours.LoadPalette();
    TCanvas canvas(50, 50);
    // The whole view inside its paint box: miniature only.
    PaintScrollBox(canvas, *shown.Views[0], TViewInfo{3, 3, 10, true}, 200, 200, colours);
    EXPECT_EQ(canvas.PixelAt(2, 47), colours[30]);
    EXPECT_EQ(canvas.PixelAt(20, 20), EmptyCellColour);
    // Zoomed so that only a quarter shows: the frame inverts the border of that part.
    PaintScrollBox(canvas, *shown.Views[0], TViewInfo{-50, 0, 20, true}, 100, 200, colours);
    EXPECT_NE(canvas.PixelAt(12, 0), EmptyCellColour); // the frame starts at 2.5 cells * 5
    EXPECT_EQ(canvas.PixelAt(30, 30), EmptyCellColour);
}

} // namespace
} // namespace quolm

namespace quolm {
namespace {

TEST(ViewNavigation, ReadoutOfTheCellUnderThePixel) {
    TVoxelSection s("s", 0, 4, 5, 6);
    TSectionEditorState shown(s);
    shown.CreateViews();
    shown.ViewInfo[0] = {10, 20, 10, true}; // offsets 10, 20; cells of 10 pixels
    int x, y, z;
    MouseToCell(*shown.Views[0], shown.ViewInfo[0], 35, 45, x, y, z);
    const std::string at =
        "x " + std::to_string(x) + ", y " + std::to_string(y) + ", z " + std::to_string(z) + ": ";
    const int axis = shown.Views[0]->GetAxis();
    const int depth = axis == 0 ? x : axis == 1 ? y : z;
    const std::string slice =
        std::string(" (slice ") + char('x' + axis) + " = " + std::to_string(depth) + ")";
    EXPECT_EQ(CellReadout(shown, 0, 35, 45), at + "empty" + slice);
    s.SetVoxel(x, y, z, {16, 2, 0, 1});
    EXPECT_EQ(CellReadout(shown, 0, 35, 45), at + "colour 16, normal 2" + slice);
    EXPECT_EQ(CellReadout(shown, 0, 9, 45), "");  // left of the grid
    EXPECT_EQ(CellReadout(shown, 0, 35, 19), ""); // above it
}

TEST(ViewNavigation, RectanglePreviewPaintsBorderOrAllCells) {
    TCanvas canvas(40, 40);
    canvas.FillRect(0, 0, 40, 40, RGB(0, 0, 0));
    const TViewInfo info{0, 0, 10, true};
    PaintCellRectangle(canvas, info, 2, 2, 0, 0, RGB(255, 0, 0), false);
    EXPECT_EQ(canvas.PixelAt(5, 5), RGB(255, 0, 0));   // a corner cell
    EXPECT_EQ(canvas.PixelAt(25, 15), RGB(255, 0, 0)); // the right edge
    EXPECT_EQ(canvas.PixelAt(15, 15), RGB(0, 0, 0));   // the inside stays
    EXPECT_EQ(canvas.PixelAt(10, 5), RGB(0, 0, 0));    // the inset between cells
    EXPECT_EQ(canvas.PixelAt(35, 35), RGB(0, 0, 0));   // outside
    PaintCellRectangle(canvas, info, 0, 0, 2, 2, RGB(0, 255, 0), true);
    EXPECT_EQ(canvas.PixelAt(15, 15), RGB(0, 255, 0));
}

} // namespace
} // namespace quolm
