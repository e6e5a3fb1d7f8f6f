// Projections of a section along each axis and direction.

#include <gtest/gtest.h>

#include "ModelTestUtil.h"
#include "model/SectionEditorState.h"

namespace quolm {
namespace {

using test::Voxel;

// The ray walk written as plainly as possible, cell by cell through GetVoxel.
TVoxelViewCell ReferenceRay(const TVoxelView& v, int column, int row) {
    const TVoxelSection& s = *v.Section;
    int x, y, z;
    // Fills in all three coordinates; the one along the view's axis is replaced at each step of
    // the walk.
    v.TranslateClick(column, row, x, y, z);
    int* depth = v.Axis == 0 ? &x : v.Axis == 1 ? &y : &z;
    const int n = s.Size(v.Axis);
    // The walk starts at the slice, not at the grid's edge, so voxels on the near side of the
    // slice are never met. Towards counts up and away counts down until d leaves the grid.
    for (int d = v.Slice; d >= 0 && d < n; d += v.Direction == dirAway ? -1 : 1) {
        *depth = d;
        const TVoxelUnpacked voxel = s.GetVoxel(x, y, z);
        if (voxel.Used) {
            return {std::uint16_t(v.State->Spectrum == ModeNormals ? voxel.Normal : voxel.Colour),
                    std::uint8_t(d)};
        }
    }
    // The depth of an empty ray is the d at which the walk ran out: n going up, or -1 going down,
    // which is 255 in a byte.
    return {EmptyCell, std::uint8_t(v.Direction == dirAway ? 255 : n)};
}

TEST(VoxelView, RefreshMatchesThePlainRayWalkInEveryOrientation) {
    // Three different sizes, so that a mix-up of axes gives a wrong width, height or depth instead
    // of passing unnoticed.
    TVoxelSection s("S", 0, 9, 6, 11);
    TSectionEditorState shown(s);
    test::FillRandom(s, 4, 8);
    shown.CreateViews();
    test::TTestRandom r{77};
    for (int round = 0; round < 6; ++round) {
        shown.SetX(r.Below(9));
        shown.SetY(r.Below(6));
        shown.SetZ(r.Below(11));
        shown.SetSpectrum(round % 2 ? ModeNormals : ModeColours);
        for (int axis = 0; axis < 3; ++axis) {
            for (TVoxelViewDir dir : {dirTowards, dirAway}) {
                TVoxelView& v = *shown.Views[axis];
                // No Refresh follows, so the cells compared below are the ones SetDirection
                // leaves. They must already reflect the spectrum chosen for this round, because
                // ReferenceRay reads it from the state.
                v.SetDirection(dir);
                for (int c = 0; c < v.Width; ++c) {
                    for (int row = 0; row < v.Height; ++row) {
                        const TVoxelViewCell want = ReferenceRay(v, c, row);
                        ASSERT_EQ(v.Cell(c, row).Colour, want.Colour)
                            << "orient " << int(v.GetOrient()) << " cell " << c << "," << row;
                        ASSERT_EQ(v.Cell(c, row).Depth, want.Depth)
                            << "orient " << int(v.GetOrient()) << " cell " << c << "," << row;
                    }
                }
            }
        }
    }
}

// A state of one view (a picture of that view) makes that view only, as the full state shows
// it in its spectrum from the start, with the cursor at the centre; the other places stay empty.
TEST(VoxelView, AStateOfOneViewMakesThatViewAsTheFullStateShowsIt) {
    TVoxelSection s("S", 0, 9, 6, 11);
    test::FillRandom(s, 5, 20);
    for (const TSpectrumMode spectrum : {ModeColours, ModeNormals}) {
        TSectionEditorState full(s);
        full.SetSpectrum(spectrum);
        for (int axis = 0; axis < 3; ++axis) {
            // The views of the full state were made before SetSpectrum, so this one is refreshed
            // to be certain of its spectrum. The single-view state gets the spectrum in its
            // constructor and is compared without a Refresh.
            full.Views[axis]->Refresh();
            const TSectionEditorState one(s, axis, spectrum);
            for (int other = 0; other < 3; ++other) {
                EXPECT_EQ(one.Views[other] != nullptr, other == axis) << axis << " " << other;
            }
            const TVoxelView& want = *full.Views[axis];
            const TVoxelView& got = *one.Views[axis];
            EXPECT_EQ(one.Cursor(0), full.Cursor(0));
            EXPECT_EQ(one.Cursor(2), full.Cursor(2));
            ASSERT_EQ(got.Width, want.Width);
            ASSERT_EQ(got.Height, want.Height);
            for (int c = 0; c < got.Width; ++c) {
                for (int row = 0; row < got.Height; ++row) {
                    ASSERT_EQ(got.Cell(c, row).Colour, want.Cell(c, row).Colour) << axis;
                    ASSERT_EQ(got.Cell(c, row).Depth, want.Cell(c, row).Depth) << axis;
                }
            }
        }
    }
}

TEST(VoxelView, OneRayRefreshEqualsAFullRefreshAfterOneCellChanged) {
    TVoxelSection s("S", 0, 7, 8, 9);
    TSectionEditorState shown(s);
    test::FillRandom(s, 11, 20);
    shown.CreateViews();
    test::TTestRandom r{5};
    for (int axis = 0; axis < 3; ++axis) {
        TVoxelView& fast = *shown.Views[axis];
        // Edits made for an earlier axis were passed on to that axis's view alone, so this view's
        // cells are out of date here. SetDirection must recompute them all, even when the
        // direction stays dirTowards, or the one-ray refreshes would start from old cells. Using
        // dirAway for one axis covers both directions.
        fast.SetDirection(axis == 1 ? dirAway : dirTowards);
        for (int edit = 0; edit < 200; ++edit) {
            const int x = r.Below(7), y = r.Below(8), z = r.Below(9);
            // About half of the edits clear the cell, so a ray must also find the next voxel
            // behind a removed one, or become empty.
            s.SetVoxel(x, y, z, r.Below(2) ? Voxel(r.Below(256), 1) : TVoxelUnpacked{});
            // One voxel lies on exactly one ray of a view, so recomputing that single cell is
            // enough.
            fast.RefreshRayThrough(x, y, z);
        }
        // Built from scratch over the same section and cursor, so its cells owe nothing to the
        // one-ray updates. Comparing after all 200 edits also catches a ray that some edit spoiled
        // and no later one repaired.
        TVoxelView full(s, shown, std::uint8_t(axis), fast.Direction);
        for (std::size_t i = 0; i < full.Cells.size(); ++i) {
            ASSERT_EQ(fast.Cells[i].Colour, full.Cells[i].Colour) << axis << " " << i;
            ASSERT_EQ(fast.Cells[i].Depth, full.Cells[i].Depth) << axis << " " << i;
        }
    }
}

TEST(VoxelView, EmptySectionShowsEmptyRaysWithTheirDepth) {
    TVoxelSection s("S", 0, 4, 5, 6);
    TSectionEditorState shown(s);
    shown.CreateViews();
    for (int axis = 0; axis < 3; ++axis) {
        TVoxelView& v = *shown.Views[axis];
        v.SetDirection(dirAway);
        EXPECT_EQ(v.Cell(0, 0).Colour, EmptyCell);
        EXPECT_EQ(v.Cell(0, 0).Depth, 255);
        v.SetDirection(dirTowards);
        // Here the depth differs per axis, 4, 5 and 6, and is one past the last valid index.
        EXPECT_EQ(v.Cell(v.Width - 1, v.Height - 1).Depth, s.Size(axis));
    }
}

TEST(VoxelView, TheSliceWinsAndVoxelsInFrontOfItAreHidden) {
    TVoxelSection s("S", 0, 5, 5, 5);
    TSectionEditorState shown(s);
    shown.CreateViews();               // cursor (2, 2, 2)
    s.SetVoxel(2, 1, 1, Voxel(10, 0)); // in the slice
    s.SetVoxel(4, 1, 1, Voxel(11, 0)); // behind it
    s.SetVoxel(0, 3, 3, Voxel(12, 0)); // in front of it
    TVoxelView& v = *shown.Views[0];   // along X, towards: column y, row 4 - z
    // The voxels were set after CreateViews, and SetVoxel does not update a view.
    v.Refresh();
    EXPECT_EQ(v.Cell(1, 3).Colour, 10);
    EXPECT_EQ(v.Cell(1, 3).Depth, v.Slice);
    // The voxel at (0, 3, 3) falls in column 3, row 4 - 3 = 1, but the walk starts at x = 2 and
    // goes up, so it is passed over.
    EXPECT_EQ(v.Cell(3, 1).Colour, EmptyCell);
    shown.SetX(4); // the cells keep the old slice until Refresh
    int x, y, z;
    // A click is resolved with the slice the cells were drawn from, not with the moved cursor, so
    // it names the voxel that is on screen.
    v.TranslateClick(1, 3, x, y, z);
    EXPECT_EQ(x, 2);
    v.Refresh();
    // With the slice at 4 the walk starts on the voxel of colour 11, and the one at x = 2 is now
    // in front and hidden.
    EXPECT_EQ(v.Cell(1, 3).Colour, 11);
}

TEST(VoxelView, NormalZeroIsNotEmpty) {
    TVoxelSection s("S", 0, 1, 1, 1);
    TSectionEditorState shown(s);
    s.SetVoxel(0, 0, 0, Voxel(40, 0));
    shown.SetSpectrum(ModeNormals);
    shown.CreateViews();
    // 0 is a valid normal, so an empty cell needs a marker outside the byte range, which the
    // 16-bit Colour has room for.
    EXPECT_EQ(shown.Views[2]->Cell(0, 0).Colour, 0);
    EXPECT_EQ(shown.Views[0]->Width, 1);
}

TEST(VoxelView, CursorCellInvertsTranslateClickInEveryOrientation) {
    TVoxelSection s("S", 0, 3, 4, 5);
    TSectionEditorState shown(s);
    shown.CreateViews();
    for (int orient = 0; orient < 6; ++orient) {
        // orient counts both directions of an axis in turn: 5 is axis 2 with direction value 1.
        TVoxelView& v = *shown.Views[orient / 2];
        v.SetDirection(TVoxelViewDir(orient % 2));
        for (int c = 0; c < v.Width; ++c) {
            for (int r = 0; r < v.Height; ++r) {
                int x, y, z;
                v.TranslateClick(c, r, x, y, z);
                // Moving the cursor to the clicked voxel must make GetCursorCell return the
                // clicked cell. This holds only if both methods mirror rows and columns in the
                // same way for the orientation.
                shown.SetX(x);
                shown.SetY(y);
                shown.SetZ(z);
                int column, row;
                v.GetCursorCell(column, row);
                EXPECT_EQ(column, c) << "orient " << orient;
                EXPECT_EQ(row, r) << "orient " << orient;
            }
        }
        EXPECT_EQ(std::string(OrientCaptions[v.GetOrient()]).front(), ' ');
    }
}

} // namespace
} // namespace quolm
