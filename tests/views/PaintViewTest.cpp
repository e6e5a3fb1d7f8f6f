// Painting a section view: margins, cells in each view mode and spectrum, the slice outline,
// the cursor lines.

#include <gtest/gtest.h>
#include <set>
#include <utility>

#include "model/SectionEditorState.h"
#include "tests/model/ModelTestUtil.h"
#include "views/PaintView.h"

namespace quolm {
namespace {

using test::Voxel;

// The painting as a paint box's canvas would do it, one primitive per cell.
void ReferencePaint(TCanvas& c, const TVoxelView& v, const TViewInfo& info, const TColourTable& t,
                    const TViewPaintOptions& o) {
    const int bw = c.Width(), bh = c.Height(), s = info.CellSize;
    const int ox = info.OffsetX, oy = info.OffsetY;
    // A disabled box is plain button face: returning here skips the margins, the cells and the
    // cursor lines.
    if (!o.Enabled) {
        c.FillRect(0, 0, bw, bh, ButtonFaceColour);
        return;
    }
    const TColor empty = t[ColourEmpty];
    // Each margin is filled only where the view leaves room on that side. With offset 2, four
    // columns and 4 pixels a cell, the left margin is x 0 and 1 and the right one starts at 2 + 4
    // * 4 = 18. Right and bottom bounds are exclusive, and the corners are simply filled twice in
    // the same colour.
    if (ox > 0) {
        c.FillRect(0, 0, ox, bh, empty);
    }
    if (ox + v.Width * s < bw) {
        c.FillRect(ox + v.Width * s, 0, bw, bh, empty);
    }
    if (oy > 0) {
        c.FillRect(0, 0, bw, oy, empty);
    }
    if (oy + v.Height * s < bh) {
        c.FillRect(0, oy + v.Height * s, bw, bh, empty);
    }
    // Normal indices have their own range of the colour table, so normal 3 is looked up at
    // ColourNormalsBase + 3, while colours are used as they are.
    const int offset = o.Spectrum == ModeNormals ? ColourNormalsBase : 0;
    for (int i = 0; i < v.Width; ++i) {
        const int left = ox + i * s, right = left + s;
        for (int j = 0; j < v.Height; ++j) {
            const int top = oy + j * s, bottom = top + s;
            const TVoxelViewCell& cell = v.Cell(i, j);
            const bool inSlice = cell.Depth == v.Slice;
            // EmptyCell is a marker and not a table index, so it is replaced by ColourEmpty before
            // any offset is added.
            int index = cell.Colour == EmptyCell ? ColourEmpty : cell.Colour + offset;
            if (o.Mode == ModeCrossSection) {
                // A cross section keeps only what lies exactly at the slice's depth; voxels found
                // behind it are drawn as empty.
                index = inSlice ? cell.Colour + offset : ColourEmpty;
            }
            // The larger size limit is tested first, because a cell big enough for the full
            // outline also passes the test for the two-sided one.
            if (o.Mode == ModeEmphasiseDepth && inSlice && s >= MinFullOutlineCell) {
                c.Rectangle(left, top, right, bottom, SliceOutlineColour, t[index]);
            } else if (o.Mode == ModeEmphasiseDepth && inSlice && s >= MinOutlinedCell) {
                // The fill comes first so that the two one-pixel lines stay on top of it. The
                // right and bottom sides keep the cell's own colour.
                c.FillRect(left, top, right, bottom, t[index]);
                c.FillRect(left, top, right, top + 1, SliceOutlineColour);
                c.FillRect(left, top, left + 1, bottom, SliceOutlineColour);
            } else {
                c.FillRect(left, top, right, bottom, t[index]);
            }
        }
    }
    // Cursor lines are left out while the mouse button is held.
    if (o.MouseIsDown) {
        return;
    }
    int cc, cr;
    v.GetCursorCell(cc, cr);
    // The row line is two pixels high, around the middle of the cursor's row, and is cut to the
    // part of the view inside the box. At one pixel a cell, s / 2 is 0, so with offset 0 and
    // cursor row 2 it covers pixel rows 1 and 2, the cursor's own row and the one above.
    c.FocusRect(std::max(ox, 0), oy + cr * s + s / 2 - 1, std::min(ox + v.Width * s, bw),
                oy + cr * s + s / 2 + 1);
    // The column line is built the same way with the axes swapped. It must come after all cells,
    // since inverting needs the finished picture beneath it.
    c.FocusRect(ox + cc * s + s / 2 - 1, std::max(oy, 0), ox + cc * s + s / 2 + 1,
                std::min(oy + v.Height * s, bh));
}

// Copies the raw canvas pixels in one run so that whole pictures compare with a single ==. These
// are stored pixel values and not TColor, so an expected colour has to go through PixelFromColor
// first.
std::vector<std::uint32_t> PixelsOf(const TCanvas& c) {
    return std::vector<std::uint32_t>(c.Pixels(), c.Pixels() + c.Width() * c.Height());
}

// A 3 x 4 x 5 section, cursor (1, 2, 2). View 0 looks along X: column y, row 4 - z.
class PaintViewTest : public ::testing::Test {
protected:
    // Four columns of 4 pixels and five rows of 4 pixels at this offset leave a margin on all four
    // sides of the default 30 x 30 box.
    static constexpr int S = 4, Ox = 2, Oy = 3; // the view covers x 2..17, y 3..22

    // All three voxels have z = 4 and so fall in row 4 - 4 = 0; their y of 0, 1 and 2 gives the
    // columns. Only x differs in relation to the slice at x = 1. They are set before CreateViews
    // so that the views are built from the filled section.
    void SetUp() override {
        Colours.LoadPalette();
        Section.SetVoxel(1, 0, 4, Voxel(10, 3)); // in the slice: cell (0, 0)
        Section.SetVoxel(2, 1, 4, Voxel(20, 5)); // behind it: cell (1, 0)
        Section.SetVoxel(0, 2, 4, Voxel(30, 7)); // in front of it, hidden: cell (2, 0)
        Shown.CreateViews();
    }

    TCanvas Paint(const TViewPaintOptions& o, int s = S, int ox = Ox, int oy = Oy, int bw = 30,
                  int bh = 30) {
        TCanvas c(bw, bh);
        // The canvas starts in a colour the tests do not expect from painting, so a pixel that
        // PaintView leaves alone can be told from one it painted.
        c.FillRect(0, 0, bw, bh, Sentinel);
        TViewInfo info;
        info.CellSize = s;
        info.OffsetX = ox;
        info.OffsetY = oy;
        PaintView(c, Shown.Views[0].get(), info, Colours, o);
        return c;
    }
    // The mouse counts as held by default, which keeps the cursor lines out of tests that look at
    // cell colours.
    static TViewPaintOptions Options(TViewMode mode, bool mouseDown = true) {
        TViewPaintOptions o;
        o.Mode = mode;
        o.MouseIsDown = mouseDown;
        return o;
    }
    // A pixel inside cell (i, j), and its top-left border pixel.
    static std::pair<int, int> Inside(int i, int j) { return {Ox + i * S + 1, Oy + j * S + 2}; }
    static std::pair<int, int> Corner(int i, int j) { return {Ox + i * S, Oy + j * S}; }
    static TColor At(const TCanvas& c, std::pair<int, int> p) {
        return c.PixelAt(p.first, p.second);
    }

    static constexpr TColor Sentinel = RGB(1, 2, 3);
    TColourTable Colours;
    TVoxelSection Section{"S", 0, 3, 4, 5};
    // Shown is built from Section, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    TSectionEditorState Shown{Section};
};

TEST_F(PaintViewTest, EachModeShowsTheRaysItShould) {
    struct TCase {
        TViewMode Mode;
        // SliceInside and SliceCorner describe cell (0, 0), whose voxel lies in the slice; Behind
        // describes cell (1, 0), whose voxel lies one step further along X.
        int SliceInside, SliceCorner, Behind; // colour table indices; -1: the outline's red
    };
    const TCase cases[] = {
        {ModeFull, 10, 10, 20},
        {ModeEmphasiseDepth, 10, -1, 20},
        {ModeCrossSection, 10, 10, ColourEmpty}, // the voxel behind the slice is not drawn
    };
    for (const TCase& c : cases) {
        const TCanvas canvas = Paint(Options(c.Mode));
        auto colour = [&](int index) { return index < 0 ? SliceOutlineColour : Colours[index]; };
        EXPECT_EQ(At(canvas, Inside(0, 0)), colour(c.SliceInside)) << int(c.Mode);
        EXPECT_EQ(At(canvas, Corner(0, 0)), colour(c.SliceCorner)) << int(c.Mode);
        // At four pixels a cell the outline runs along the top and the left side only.
        EXPECT_EQ(At(canvas, {Ox + S - 1, Oy}), colour(c.SliceCorner)) << int(c.Mode);
        // The bottom right pixel of cell (0, 0) is (5, 6), off both outline lines, so it shows the
        // fill in every mode.
        EXPECT_EQ(At(canvas, {Ox + S - 1, Oy + S - 1}), colour(c.SliceInside)) << int(c.Mode);
        EXPECT_EQ(At(canvas, Inside(1, 0)), colour(c.Behind)) << int(c.Mode);
        EXPECT_EQ(At(canvas, Corner(1, 0)), colour(c.Behind)) << int(c.Mode);
        EXPECT_EQ(At(canvas, Inside(2, 0)), EmptyCellColour) << "in front of the slice";
        EXPECT_EQ(At(canvas, Inside(3, 4)), EmptyCellColour) << "an empty ray";
    }
}

TEST_F(PaintViewTest, NormalsSpectrumDrawsNormalIndicesFromTheSpectrum) {
    // The spectrum is set in two places that must agree: the editor state decides whether the
    // view's cells hold colours or normals, and the paint options decide which part of the colour
    // table they are looked up in. Refresh brings the existing view's cells up to date.
    Shown.SetSpectrum(ModeNormals);
    Shown.Views[0]->Refresh();
    TViewPaintOptions o = Options(ModeFull);
    o.Spectrum = ModeNormals;
    const TCanvas canvas = Paint(o);
    EXPECT_EQ(At(canvas, Inside(0, 0)), Colours[ColourNormalsBase + 3]);
    EXPECT_EQ(At(canvas, Inside(1, 0)), Colours[ColourNormalsBase + 5]);
    EXPECT_EQ(At(canvas, Inside(3, 4)), EmptyCellColour);
    EXPECT_EQ(At(canvas, {0, 0}), EmptyCellColour);
}

TEST_F(PaintViewTest, MarginsFrameAViewSmallerThanTheBox) {
    const TCanvas canvas = Paint(Options(ModeFull));
    // Two opposite corners of the box, and on each side the first pixel beyond the view, which
    // covers x 2..17 and y 3..22. An edge wrong by one pixel outwards would show here.
    const std::pair<int, int> margins[] = {{0, 0}, {1, 10}, {10, 2}, {18, 10}, {29, 29}, {10, 23}};
    for (const auto& p : margins) {
        EXPECT_EQ(At(canvas, p), EmptyCellColour) << p.first << "," << p.second;
    }
    EXPECT_EQ(At(canvas, {2, 3}), Colours[10]);
    EXPECT_EQ(At(canvas, {17, 22}), EmptyCellColour); // the last cell: an empty ray
    for (std::uint32_t p : PixelsOf(canvas)) {
        ASSERT_NE(p, PixelFromColor(Sentinel)) << "every pixel is painted";
    }
}

TEST_F(PaintViewTest, OverflowingSidesHaveNoMargin) {
    // 10 pixels a cell at (-5, -5): pixel (0, 0) lies inside cell (0, 0).
    const TCanvas canvas = Paint(Options(ModeFull), 10, -5, -5, 20, 20);
    EXPECT_EQ(canvas.PixelAt(0, 0), Colours[10]);
    // Cell (0, 0) spans x -5..4, so x = 5 is the first pixel of cell (1, 0).
    EXPECT_EQ(canvas.PixelAt(5, 0), Colours[20]);
    // Far off and hugely zoomed: cell (1, 0) covers the whole box.
    const TCanvas far = Paint(Options(ModeFull), 100000, -150000, -50000, 20, 20);
    // Column 1 starts at -150000 + 100000 = -50000 and ends before 50000, and row 0 spans the same
    // range, so the 20 x 20 box lies wholly inside that one cell.
    for (std::uint32_t p : PixelsOf(far)) {
        ASSERT_EQ(p, PixelFromColor(Colours[20]));
    }
}

TEST_F(PaintViewTest, SliceCellsTooSmallForAnOutlineShowTheirColour) {
    // Below four pixels a cell an outline would leave little of the colour: the colour shows.
    for (const int s : {1, 2, 3}) {
        // The canvas is exactly as large as the view, 4 columns by 5 rows, so there are no margins
        // and pixel (s, 0) already belongs to cell (1, 0).
        const TCanvas emphasised = Paint(Options(ModeEmphasiseDepth), s, 0, 0, 4 * s, 5 * s);
        for (int x = 0; x < s; ++x) {
            EXPECT_EQ(emphasised.PixelAt(x, 0), Colours[10]) << s;
        }
        EXPECT_EQ(emphasised.PixelAt(s, 0), Colours[20]) << s;
    }
    // From four pixels on a line on the top and left sides, from eight an outline all round.
    const TCanvas four = Paint(Options(ModeEmphasiseDepth), 4, 0, 0, 16, 20);
    EXPECT_EQ(four.PixelAt(0, 3), SliceOutlineColour);
    EXPECT_EQ(four.PixelAt(3, 0), SliceOutlineColour);
    EXPECT_EQ(four.PixelAt(3, 3), Colours[10]);
    const TCanvas eight = Paint(Options(ModeEmphasiseDepth), 8, 0, 0, 32, 40);
    // At eight pixels the last pixel of the cell, (7, 7), is outline as well, and (6, 6) is the
    // last one of the fill.
    EXPECT_EQ(eight.PixelAt(7, 7), SliceOutlineColour);
    EXPECT_EQ(eight.PixelAt(6, 6), Colours[10]);
}

TEST_F(PaintViewTest, CursorLinesAreDottedFramesThatStopAtTheViewsEdges) {
    // The same picture without and with the cursor lines, so that any difference between the two
    // comes from the lines alone.
    const TCanvas plain = Paint(Options(ModeFull, true));
    const TCanvas lined = Paint(Options(ModeFull, false));
    // Cursor cell (2, 2): rows 3 + 8 + 1 = 12 and 13 across x 2..17; columns 11 and 12 down
    // y 3..22. Each frame inverts its pixels with x + y even; where they cross, twice.
    std::set<std::pair<int, int>> inverted;
    // Models inverting twice as no change: a pixel already in the set is erased instead of
    // inserted. Where the lines cross, (12, 12) and (11, 13) have an even sum and are toggled by
    // both loops, so they end up outside the set and keep their colour.
    auto toggle = [&](int x, int y) {
        if ((x + y) % 2 == 0 && !inverted.erase({x, y})) {
            inverted.insert({x, y});
        }
    };
    for (int x = 2; x < 18; ++x) {
        toggle(x, 12);
        toggle(x, 13);
    }
    for (int y = 3; y < 23; ++y) {
        toggle(11, y);
        toggle(12, y);
    }
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const TColor was = plain.PixelAt(x, y);
            // The exclusive or flips all 24 colour bits, so a second one would restore the old
            // colour.
            const TColor want = inverted.count({x, y}) ? was ^ 0xFFFFFFu : was;
            ASSERT_EQ(lined.PixelAt(x, y), want) << x << "," << y;
        }
    }
}

TEST_F(PaintViewTest, DisabledBoxIsButtonFaceAndNothingIsPaintedWithoutAModelOrView) {
    // The mouse is up, which would normally bring cursor lines; a box of pure button face shows
    // that being disabled overrides them.
    TViewPaintOptions o = Options(ModeFull, false);
    o.Enabled = false;
    for (std::uint32_t p : PixelsOf(Paint(o))) {
        ASSERT_EQ(p, PixelFromColor(ButtonFaceColour));
    }
    o.Enabled = true;
    // Without a loaded model the canvas is left untouched, so the fill made by Paint is still
    // there everywhere.
    o.Loaded = false;
    for (std::uint32_t p : PixelsOf(Paint(o))) {
        ASSERT_EQ(p, PixelFromColor(Sentinel));
    }
    TCanvas c(10, 10);
    // With no view nothing is drawn either, and the new canvas stays black.
    PaintView(c, nullptr, TViewInfo{}, Colours, Options(ModeFull, false));
    for (std::uint32_t p : PixelsOf(c)) {
        ASSERT_EQ(p, PixelFromColor(RGB(0, 0, 0)));
    }
}

// Every orientation, placement, mode, spectrum and mouse state against the painting done one
// primitive per cell.
TEST(PaintView, MatchesPaintingCellByCell) {
    TColourTable colours;
    colours.LoadPalette();
    TVoxelSection section("S", 0, 5, 6, 7);
    TSectionEditorState shown(section);
    test::FillRandom(section, 11, 30);
    shown.CreateViews();
    // A cursor with a different position on each axis, so that a mixed-up axis or a mirrored row
    // shows in the slice and the lines.
    shown.SetX(1);
    shown.SetY(4);
    shown.SetZ(3);
    struct TPlace {
        int S, Ox, Oy, Bw, Bh;
    };
    // Cell size, offset and box size. Among them are views that fit exactly (1 pixel a cell in 6 x
    // 7 for view 0, 3 in 15 x 18 for view 2), one wholly left of the box (from -100), one starting
    // beyond its far corner (30, 40 in 25 x 25) and a box of a single pixel.
    const TPlace places[] = {
        {4, 3, 2, 40, 45},     {1, 0, 0, 6, 7},     {1, 2, 3, 10, 10},   {2, -3, -1, 9, 9},
        {3, -100, 5, 20, 30},  {7, 30, 40, 25, 25}, {5, -7, -9, 12, 13}, {6, 1, 1, 43, 49},
        {15, -20, 10, 60, 50}, {3, 0, 0, 15, 18},   {2, -1, 4, 5, 40},   {8, 4, -4, 1, 1},
    };
    int cases = 0;
    for (int orient = 0; orient < 6; ++orient) {
        for (TSpectrumMode spectrum : {ModeColours, ModeNormals}) {
            shown.SetSpectrum(spectrum);
            // Six orientations are three axes with two directions each: orient 5 is view 2 in
            // direction 1.
            TVoxelView& view = *shown.Views[orient / 2];
            view.SetDirection(TVoxelViewDir(orient % 2));
            for (const TPlace& p : places) {
                for (TViewMode mode : {ModeFull, ModeEmphasiseDepth, ModeCrossSection}) {
                    for (bool mouseDown : {false, true}) {
                        TViewInfo info;
                        info.CellSize = p.S;
                        info.OffsetX = p.Ox;
                        info.OffsetY = p.Oy;
                        TViewPaintOptions o;
                        o.Spectrum = spectrum;
                        o.Mode = mode;
                        o.MouseIsDown = mouseDown;
                        TCanvas want(p.Bw, p.Bh), got(p.Bw, p.Bh);
                        ReferencePaint(want, view, info, colours, o);
                        PaintView(got, &view, info, colours, o);
                        ASSERT_EQ(PixelsOf(got), PixelsOf(want))
                            << "orient " << orient << " spectrum " << int(spectrum) << " size "
                            << p.S << " at " << p.Ox << "," << p.Oy << " mode " << int(mode)
                            << " mouse " << mouseDown;
                        ++cases;
                    }
                }
            }
        }
    }
    // 864 combinations. A failed ASSERT leaves the test at once, so getting here with the full
    // count means each of them was compared.
    EXPECT_EQ(cases, 6 * 2 * 12 * 3 * 2);
}

TEST_F(PaintViewTest, RenderedImageIsTheWholeViewAtOffsetZero) {
    const TCanvas image =
        RenderViewImage(*Shown.Views[0], 3, Colours, ModeColours, ModeEmphasiseDepth, false);
    // The image is sized from the view, columns and rows times the cell size, so it has no margins
    // and pixel (x, y) belongs to cell (x / 3, y / 3).
    ASSERT_EQ(image.Width(), 4 * 3);
    ASSERT_EQ(image.Height(), 5 * 3);
    EXPECT_EQ(image.PixelAt(0, 0), Colours[10]); // three pixels: too small for an outline
    EXPECT_EQ(image.PixelAt(1, 1), Colours[10]);
    EXPECT_EQ(image.PixelAt(4, 1), Colours[20]);
    EXPECT_EQ(image.PixelAt(11, 14), EmptyCellColour);
    const TCanvas large =
        RenderViewImage(*Shown.Views[0], 8, Colours, ModeColours, ModeEmphasiseDepth, false);
    EXPECT_EQ(large.PixelAt(0, 0), SliceOutlineColour);
    EXPECT_EQ(large.PixelAt(1, 1), Colours[10]);
    const TCanvas lined =
        RenderViewImage(*Shown.Views[0], 3, Colours, ModeColours, ModeEmphasiseDepth, true);
    // Cursor cell (2, 2): the dotted row crosses y 3 * 2 + 1 - 1 = 6.
    EXPECT_NE(PixelsOf(lined), PixelsOf(image));
    // Pixel (0, 6) has an even x + y, so it is one of the inverted dots, and it lies clear of the
    // column line at x 6 and 7.
    EXPECT_EQ(lined.PixelAt(0, 6), image.PixelAt(0, 6) ^ 0xFFFFFFu);
    EXPECT_EQ(lined.PixelAt(0, 5), image.PixelAt(0, 5));
}

} // namespace
} // namespace quolm
