// Selections: each operation as a table of cases on one small drawn section, the projections
// for the views' outlines against a walk of every ray, and columns longer than one word.

#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "editing/Selection.h"
#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"

namespace quolm {
namespace {

// Puts the normal in the low byte and the colour in the byte above it, so both must lie in 0 to
// 255. Voxel(10, 2) is UsedMask | 0x0A02. UsedMask is what makes the word a voxel; a colour alone
// does not.
constexpr TVoxelPacked Voxel(int colour, int normal = 0) {
    return UsedMask | TVoxelPacked(colour << 8) | TVoxelPacked(normal);
}

// A 5 x 5 x 3 section:
//   colour 10: an L in the slice z = 0, (0,0,0) (1,0,0) (2,0,0) (2,1,0), rising at (2,1,1)
//              and (2,1,2); apart from it (4,4,0), (3,2,0) (only a corner touches), and (4,0,0)
//              behind an empty cell that has colour 10 in its word at (3,0,0);
//   colour 20: (1,1,0), beside the L.
std::unique_ptr<TVoxelSection> Drawn() {
    auto s = std::make_unique<TVoxelSection>("S", 0, 5, 5, 3);
    for (TCell c : {TCell{0, 0, 0},
                    {1, 0, 0},
                    {2, 0, 0},
                    {2, 1, 0},
                    {2, 1, 1},
                    {2, 1, 2},
                    {4, 4, 0},
                    {3, 2, 0},
                    {4, 0, 0}}) {
        // The x coordinate serves as the normal, so neighbours along the L differ in their words
        // (normals 0, 1, 2) while sharing colour 10. A region fill that compared whole words
        // instead of colours would stop after the first cell.
        s->Word(c.X, c.Y, c.Z) = Voxel(10, c.X);
    }
    s->Word(1, 1, 0) = Voxel(20);
    // Without UsedMask this cell lies between (2,0,0) and (4,0,0). A fill that looked at the
    // colour bits alone would cross it and reach (4,0,0), giving more than the six cells of
    // SectionRegion.
    s->Word(3, 0, 0) = TVoxelPacked(10 << 8); // no voxel, whatever its colour
    return s;
}

using TCellSet = std::function<bool(int x, int y, int z)>;

bool InList(const std::vector<TCell>& cells, int x, int y, int z) {
    for (const TCell& c : cells) {
        if (c == TCell{x, y, z}) {
            return true;
        }
    }
    return false;
}

// Both corners belong to the box: {1,1,0} to {2,3,1} holds 2 * 3 * 2 = 12 cells.
bool InBox(const TCellBox& box, int x, int y, int z) {
    return box.Contains({x, y, z});
}

// The cells reached from (0,0,0) through shared faces within colour 10. The slice cases filter
// this same list by one coordinate, which works because each of those slices cuts the L into a
// single connected piece.
const std::vector<TCell> SectionRegion = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0},
                                          {2, 1, 0}, {2, 1, 1}, {2, 1, 2}};

// Each case runs its operations on a new selection and states the result as a predicate over
// coordinates. The loop below derives membership, count and bounds from that predicate, so a case
// needs no numbers of its own for them.
TEST(Selection, OperationsSelectTheCellsWorkedOut) {
    // The boxes overlap in just two cells, (2,2,1) and (2,3,1). Adding therefore gives 12 + 18 - 2
    // = 28 cells, and taking b from a leaves 10, so treating one combination as another shows up.
    const TCellBox a{{1, 1, 0}, {2, 3, 1}}, b{{2, 2, 1}, {4, 4, 2}};
    struct Case {
        const char* Name;
        std::function<void(TSelection&, const TVoxelSection&)> Do;
        TCellSet Expected;
    };
    const Case cases[] = {
        {"box", [&](TSelection& s, const TVoxelSection&) { s.SelectBox(a, TCombine::Replace); },
         [&](int x, int y, int z) { return InBox(a, x, y, z); }},
        {"box cut down to the grid",
         [](TSelection& s, const TVoxelSection&) {
             // Cut to the 5 x 5 x 3 grid this becomes x 0 to 1, y 3 to 4, z 2: four cells. The
             // predicate needs no lower or upper limits there, because the checking loop applies
             // the grid test itself.
             s.SelectBox({{-3, 3, 2}, {1, 9, 9}}, TCombine::Replace);
         },
         [](int x, int y, int z) { return x <= 1 && y >= 3 && z == 2; }},
        {"box wholly outside",
         [](TSelection& s, const TVoxelSection&) {
             // x starts at 5, one past the last column, so nothing remains after cutting, although
             // y and z overlap the grid.
             s.SelectBox({{5, 0, 0}, {9, 9, 9}}, TCombine::Replace);
         },
         [](int, int, int) { return false; }},
        {"box replaces",
         [&](TSelection& s, const TVoxelSection&) {
             s.SelectBox(a, TCombine::Replace);
             s.SelectBox(b, TCombine::Replace);
         },
         [&](int x, int y, int z) { return InBox(b, x, y, z); }},
        {"box added",
         [&](TSelection& s, const TVoxelSection&) {
             s.SelectBox(a, TCombine::Replace);
             s.SelectBox(b, TCombine::Add);
         },
         [&](int x, int y, int z) { return InBox(a, x, y, z) || InBox(b, x, y, z); }},
        {"box taken away",
         [&](TSelection& s, const TVoxelSection&) {
             s.SelectBox(a, TCombine::Replace);
             s.SelectBox(b, TCombine::Subtract);
         },
         [&](int x, int y, int z) { return InBox(a, x, y, z) && !InBox(b, x, y, z); }},
        {"all, then a box taken away",
         [&](TSelection& s, const TVoxelSection&) {
             s.SelectAll();
             s.SelectBox(a, TCombine::Subtract);
         },
         [&](int x, int y, int z) { return !InBox(a, x, y, z); }},
        {"by colour in the section",
         [](TSelection& s, const TVoxelSection& v) {
             EXPECT_EQ(
                 s.SelectColourRegion(v, {0, 0, 0}, TRegionScope::Section, 0, TCombine::Replace),
                 6u);
         },
         [](int x, int y, int z) { return InList(SectionRegion, x, y, z); }},
        {"by colour in the slice across z",
         [](TSelection& s, const TVoxelSection& v) {
             // The 2 is the axis the slice lies across, and the start cell picks the slice, here z
             // = 0. The two cells of the L that rise to z 1 and 2 drop out, leaving 4 of 6.
             EXPECT_EQ(
                 s.SelectColourRegion(v, {0, 0, 0}, TRegionScope::Slice, 2, TCombine::Replace), 4u);
         },
         [](int x, int y, int z) { return z == 0 && InList(SectionRegion, x, y, z); }},
        {"by colour in the slice across x",
         [](TSelection& s, const TVoxelSection& v) {
             EXPECT_EQ(
                 s.SelectColourRegion(v, {2, 1, 1}, TRegionScope::Slice, 0, TCombine::Replace), 4u);
         },
         [](int x, int y, int z) { return x == 2 && InList(SectionRegion, x, y, z); }},
        {"by colour in the slice across y",
         [](TSelection& s, const TVoxelSection& v) {
             // In the slice y = 1 only the upright part (2,1,0) to (2,1,2) remains. (1,1,0)
             // touches it but has colour 20.
             EXPECT_EQ(
                 s.SelectColourRegion(v, {2, 1, 1}, TRegionScope::Slice, 1, TCombine::Replace), 3u);
         },
         [](int x, int y, int z) { return y == 1 && InList(SectionRegion, x, y, z); }},
        {"by colour from an empty cell selects nothing",
         [&](TSelection& s, const TVoxelSection& v) {
             // Something must be selected first: replacing with an empty region has to clear the
             // box, not leave it standing.
             s.SelectBox(a, TCombine::Replace);
             EXPECT_EQ(
                 s.SelectColourRegion(v, {3, 0, 0}, TRegionScope::Section, 0, TCombine::Replace),
                 0u);
         },
         [](int, int, int) { return false; }},
        {"by colour added to a box",
         [&](TSelection& s, const TVoxelSection& v) {
             s.SelectBox(b, TCombine::Replace);
             // The start cell is the lone voxel of colour 20, and b begins at z 1, so exactly one
             // cell joins the box.
             s.SelectColourRegion(v, {1, 1, 0}, TRegionScope::Section, 0, TCombine::Add);
         },
         [&](int x, int y, int z) { return InBox(b, x, y, z) || (x == 1 && y == 1 && z == 0); }},
        {"by colour taken away from all",
         [](TSelection& s, const TVoxelSection& v) {
             s.SelectAll();
             // Starts from the far end of the L; the region must be the same six cells as from
             // (0,0,0), whichever cell of it is picked.
             s.SelectColourRegion(v, {2, 1, 2}, TRegionScope::Section, 0, TCombine::Subtract);
         },
         [](int x, int y, int z) { return !InList(SectionRegion, x, y, z); }},
        {"invert",
         [&](TSelection& s, const TVoxelSection&) {
             s.SelectBox(a, TCombine::Replace);
             s.Invert();
         },
         [&](int x, int y, int z) { return !InBox(a, x, y, z); }},
        {"invert twice",
         [&](TSelection& s, const TVoxelSection&) {
             s.SelectBox(a, TCombine::Replace);
             s.Invert();
             s.Invert();
         },
         [&](int x, int y, int z) { return InBox(a, x, y, z); }},
        {"clear",
         [](TSelection& s, const TVoxelSection&) {
             s.SelectAll();
             s.Clear();
         },
         [](int, int, int) { return false; }},
    };
    // One section serves all the cases; the operations receive it as const, so no case can disturb
    // the next.
    const auto section = Drawn();
    for (const Case& c : cases) {
        TSelection selection(*section);
        c.Do(selection, *section);
        std::size_t count = 0;
        // Stays as constructed when a case selects nothing, so Bounds() of an empty selection must
        // equal a default TCellBox.
        TCellBox bounds;
        // Each axis runs one cell past the grid on both sides, so Contains is also asked about
        // coordinates outside, including negative ones, and must answer false.
        for (int x = -1; x <= 5; ++x) {
            for (int y = -1; y <= 5; ++y) {
                for (int z = -1; z <= 3; ++z) {
                    const bool inGrid = section->InGrid(x, y, z);
                    // The grid test comes first because predicates such as the one for "invert"
                    // are true everywhere outside the box, also beyond the grid.
                    const bool expected = inGrid && c.Expected(x, y, z);
                    EXPECT_EQ(selection.Contains(x, y, z), expected)
                        << c.Name << " at " << x << " " << y << " " << z;
                    if (expected) {
                        ++count;
                        bounds.Add(TCell{x, y, z});
                    }
                }
            }
        }
        EXPECT_EQ(selection.Count(), count) << c.Name;
        EXPECT_EQ(selection.Empty(), count == 0) << c.Name;
        EXPECT_EQ(selection.Bounds(), bounds) << c.Name;
    }
}

TEST(Selection, CountsTheVoxelsItHolds) {
    const auto section = Drawn();
    TSelection selection(*section);
    selection.SelectBox({{0, 0, 0}, {3, 1, 0}}, TCombine::Replace);
    // (0..2,0,0), (2,1,0), (1,1,0); (3,0,0) is empty whatever its colour.
    EXPECT_EQ(selection.CountVoxels(*section), 5u);
    // No cell of this section is ever written. Counting its voxels must give 0 without making it
    // allocate a grid, which the last check confirms.
    const TVoxelSection blank("B", 0, 5, 5, 3);
    selection.SelectAll();
    EXPECT_EQ(selection.CountVoxels(blank), 0u);
    EXPECT_FALSE(blank.HasGridMemory());
}

TEST(Selection, ColourRegionNeedsTheSectionsGrid) {
    const auto section = Drawn();
    // Differs from the section in z alone, 4 against 3. Combining two selections demands equal
    // sizes in the same way, and a side of 256 is refused, while 255 is accepted further down.
    TSelection other(5, 5, 4);
    EXPECT_THROW(
        other.SelectColourRegion(*section, {0, 0, 0}, TRegionScope::Section, 0, TCombine::Add),
        std::invalid_argument);
    EXPECT_THROW(other.Combine(TSelection(5, 5, 3), TCombine::Add), std::invalid_argument);
    EXPECT_THROW(TSelection(256, 1, 1), std::invalid_argument);
}

// A region that winds through a whole section: the fill reaches every cell of it, and only it.
TEST(Selection, ColourRegionFollowsAWindingPath) {
    TVoxelSection s("S", 0, 9, 9, 200);
    // A spiral in the slice z = 130 of colour 5 (walls of colour 6 between its turns), and a
    // column of colour 5 from its start through every z.
    std::size_t path = 0;
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            // Odd columns are walls with a single gap, at y 8 for x 1 and 5 and at y 0 for x 3 and
            // 7. The path must run the full length of each even column: 5 * 9 cells plus 4 gaps
            // makes 49.
            const bool wall = (x % 2 == 1 && y != (x % 4 == 1 ? 8 : 0));
            s.Word(x, y, 130) = Voxel(wall ? 6 : 5);
            path += wall ? 0 : 1;
        }
    }
    for (int z = 0; z < 200; ++z) {
        // At z = 130 this rewrites a cell that already has colour 5 and is counted in path, so the
        // column adds 199 cells, not 200.
        s.Word(0, 0, z) = Voxel(5);
    }
    TSelection selection(s);
    // (8,8) is the end of the path farthest from (0,0), so the fill has to pass all four gaps to
    // get the full count.
    EXPECT_EQ(
        selection.SelectColourRegion(s, {8, 8, 130}, TRegionScope::Slice, 2, TCombine::Replace),
        path);
    EXPECT_EQ(
        selection.SelectColourRegion(s, {8, 8, 130}, TRegionScope::Section, 0, TCombine::Replace),
        path + 199);
    EXPECT_EQ(selection.Bounds(), (TCellBox{{0, 0, 0}, {8, 8, 199}}));
    EXPECT_TRUE(selection.Contains(0, 0, 63) && selection.Contains(0, 0, 64));
    EXPECT_FALSE(selection.Contains(1, 0, 130));
}

TEST(Selection, BoxesAcrossTheWordsOfLongColumns) {
    TSelection selection(2, 2, 255);
    selection.SelectBox({{1, 0, 60}, {1, 1, 130}}, TCombine::Replace);
    // z 60 to 130 inclusive is 71 cells, in the two columns at x = 1.
    EXPECT_EQ(selection.Count(), 2u * 71);
    EXPECT_EQ(selection.Bounds(), (TCellBox{{1, 0, 60}, {1, 1, 130}}));
    // The values sit on both sides of the box's ends and of 64 and 128, where a column kept in
    // 64-bit words passes from one word to the next.
    for (int z : {59, 60, 63, 64, 127, 128, 130, 131, 254}) {
        EXPECT_EQ(selection.Contains(1, 1, z), z >= 60 && z <= 130) << z;
    }
    selection.Invert();
    // 1020 cells less 142 is 878. A length of 255 does not fill whole words, so setting spare bits
    // past the end while inverting would make this count too high.
    EXPECT_EQ(selection.Count(), 4u * 255 - 2 * 71);
    EXPECT_EQ(selection.Bounds(), (TCellBox{{0, 0, 0}, {1, 1, 254}}));
    selection.SelectAll();
    EXPECT_EQ(selection.Count(), 4u * 255);
}

// The projection for each orientation is what walking every ray of such a view finds.
TEST(Selection, ProjectionsShowEveryRayThatMeetsTheSelection) {
    // Three different sizes reveal swapped axes, and z is longer than 64 so that projections must
    // read past a first 64-bit word.
    TVoxelSection s("S", 0, 7, 5, 70);
    const TSectionEditorState shown(s);
    TSelection selection(s);
    // A fixed seed gives the same cells on every run. A cell drawn twice does no harm, since
    // adding it again changes nothing.
    std::mt19937 random(3);
    for (int i = 0; i < 12; ++i) {
        const int x = int(random() % 7), y = int(random() % 5), z = int(random() % 70);
        selection.SelectBox(TCellBox::Of({x, y, z}), TCombine::Add);
    }
    for (int orient = 0; orient < 6; ++orient) {
        // The orientation number splits into axis and direction: 5 gives axis 2, direction 1.
        TVoxelView view(s, shown, std::uint8_t(orient / 2), TVoxelViewDir(orient % 2));
        const TSelectionMask mask = selection.ProjectFor(view);
        // These are ASSERTs because the loops below index the mask by the view's sizes.
        ASSERT_EQ(mask.Width, view.Width);
        ASSERT_EQ(mask.Height, view.Height);
        const int depth = s.Size(view.Axis);
        for (int column = 0; column < view.Width; ++column) {
            for (int row = 0; row < view.Height; ++row) {
                bool any = false;
                // The view's own Slice is the loop variable, because TranslateClick works out the
                // cell from it. Each ray starts again at 0.
                for (view.Slice = 0; view.Slice < depth; ++view.Slice) {
                    int x, y, z;
                    view.TranslateClick(column, row, x, y, z);
                    any = any || selection.Contains(x, y, z);
                }
                EXPECT_EQ(mask.At(column, row), any) << orient << ": " << column << ", " << row;
            }
        }
    }
}

// A slice of the selection for each orientation is what the view's cells at that slice hold.
TEST(Selection, SlicesShowTheSelectedCellsOfOneSlice) {
    TVoxelSection s("S", 0, 7, 5, 70);
    const TSectionEditorState shown(s);
    TSelection selection(s);
    selection.SelectAll();
    // Removes x 2 to 4, y 1 to 3, z 10 to 40. The middle slice meets this hole on every axis, seen
    // from either side, while the first and last slices miss it.
    selection.SelectBox({{2, 1, 10}, {4, 3, 40}}, TCombine::Subtract); // a hole through some
    std::mt19937 random(5);
    for (int orient = 0; orient < 6; ++orient) {
        TVoxelView view(s, shown, std::uint8_t(orient / 2), TVoxelViewDir(orient % 2));
        const int depth = s.Size(view.Axis);
        for (int slice : {0, int(random() % depth), depth / 2, depth - 1}) {
            const TSelectionMask mask = selection.SliceFor(view, slice);
            ASSERT_EQ(mask.Width, view.Width);
            ASSERT_EQ(mask.Height, view.Height);
            // Set only after SliceFor, which must go by its argument and not by the slice the view
            // is showing; TranslateClick below does need it.
            view.Slice = slice;
            for (int column = 0; column < view.Width; ++column) {
                for (int row = 0; row < view.Height; ++row) {
                    int x, y, z;
                    view.TranslateClick(column, row, x, y, z);
                    EXPECT_EQ(mask.At(column, row), selection.Contains(x, y, z))
                        << orient << " slice " << slice << ": " << column << ", " << row;
                }
            }
        }
        // depth is one past the last slice. The answer is a mask with nothing selected, not an
        // exception.
        const TSelectionMask outside = selection.SliceFor(view, depth);
        EXPECT_TRUE(std::all_of(outside.Cells.begin(), outside.Cells.end(),
                                [](std::uint8_t c) { return c == 0; }));
    }
}

} // namespace
} // namespace quolm
