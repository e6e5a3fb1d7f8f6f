// A floating block over a view: for every orientation, slice and placement, the view shows
// what a view refreshed after the paste shows, and a move names every cell that changed.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "editing/FloatingBlockView.h"
#include "model/SectionEditorState.h"

namespace quolm {
namespace {

std::unique_ptr<TVoxelSection> RandomSection(std::uint32_t seed) {
    auto s = std::make_unique<TVoxelSection>("S", 0, 9, 7, 8);
    std::mt19937 random(seed);
    for (TVoxelPacked& w : s->Cells()) {
        const unsigned r = random();
        // The low bits of r choose whether a cell is used, about one in four, and bits 8 to 23
        // supply its low 16 bits, so the contents do not follow from the choice.
        w = r % 4 == 0 ? UsedMask | (r >> 8 & 0xFFFFu) : 0;
    }
    return s;
}

// Members of every kind: voxels, empty members, cells outside the block.
TVoxelBlock RandomBlock(std::uint32_t seed) {
    TVoxelBlock block(4, 3, 5);
    std::mt19937 random(seed);
    for (TVoxelPacked& w : block.StoredCells()) {
        const unsigned r = random();
        // The remainder picks the kind and the top 16 bits fill a used member. For example r =
        // 131072 leaves 2, so the cell is a used member whose low bits are 131072 >> 16 = 2.
        w = r % 3 == 0 ? 0 : r % 3 == 1 ? BlockMemberMask : BlockMemberMask | UsedMask | (r >> 16);
    }
    return block;
}

// The view of a copy of the section with the block pasted.
std::vector<TVoxelViewCell> Pasted(const TVoxelSection& s, const TVoxelView& view,
                                   const TVoxelBlock& block, const TCell& at, bool emptyToo) {
    TVoxelSection copy("C", 0, s.XSize(), s.YSize(), s.ZSize());
    TSectionEditorState shown(copy);
    copy.Cells().assign(s.Cells().begin(), s.Cells().end());
    shown.Spectrum = view.State->Spectrum;
    PasteBlock(copy, block, at, emptyToo);
    shown.X = view.State->X;
    shown.Y = view.State->Y;
    shown.Z = view.State->Z;
    // Built last, since its cells are returned with no refresh: the paste, the spectrum and the
    // slice position must all be in place before it.
    TVoxelView truth(copy, shown, view.Axis, view.Direction);
    return truth.Cells;
}

// Only colour and depth count; a difference in another field goes unnoticed. The sizes are
// compared first because the loop indexes both vectors by the length of a.
bool SameCells(const std::vector<TVoxelViewCell>& a, const std::vector<TVoxelViewCell>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Colour != b[i].Colour || a[i].Depth != b[i].Depth) {
            return false;
        }
    }
    return true;
}

TEST(FloatingBlockView, ShowsWhatThePasteWillShow) {
    const auto s = RandomSection(1);
    TSectionEditorState shown(*s);
    const TVoxelBlock block = RandomBlock(2);
    // A negative coordinate puts the corner outside the 9 x 7 x 8 grid, so clipping is tried as
    // well as placements that start inside.
    const TCell places[] = {{2, 1, 1}, {-2, 4, 5}, {7, 5, -3}, {0, 0, 0}, {5, -1, 4}};
    for (int spectrum = 0; spectrum < 2; ++spectrum) {
        shown.SetSpectrum(TSpectrumMode(spectrum));
        for (int orient = 0; orient < 6; ++orient) {
            // Orientations pair up by axis, with the remainder as direction: 5 gives axis 2,
            // direction 1.
            const int axis = orient / 2;
            for (int slice = 0; slice < s->Size(axis); ++slice) {
                (axis == 0 ? shown.X : axis == 1 ? shown.Y : shown.Z) = slice;
                const TVoxelView base(*s, shown, std::uint8_t(axis), TVoxelViewDir(orient % 2));
                TFloatingBlockView floating(base);
                for (const TCell& at : places) {
                    for (bool emptyToo : {false, true}) {
                        // No Hide comes between placements, so anything left over from the
                        // previous one would show as a mismatch here.
                        floating.Show(block, at, emptyToo);
                        EXPECT_TRUE(
                            SameCells(floating.View().Cells, Pasted(*s, base, block, at, emptyToo)))
                            << "orientation " << orient << ", slice " << slice << ", at " << at.X
                            << " " << at.Y << " " << at.Z << (emptyToo ? ", empty" : "");
                    }
                }
                floating.Hide();
                EXPECT_TRUE(SameCells(floating.View().Cells, base.Cells));
            }
        }
    }
}

TEST(FloatingBlockView, AMoveNamesEveryCellThatChanged) {
    const auto s = RandomSection(3);
    TSectionEditorState shown(*s);
    const TVoxelBlock block = RandomBlock(4);
    for (int orient = 0; orient < 6; ++orient) {
        const TVoxelView base(*s, shown, std::uint8_t(orient / 2), TVoxelViewDir(orient % 2));
        TFloatingBlockView floating(base);
        std::mt19937 random(static_cast<std::uint32_t>(orient));
        std::vector<TVoxelViewCell> before = floating.View().Cells;
        for (int move = 0; move < 30; ++move) {
            // Subtracting 3 gives X from -3 to 8, Y from -3 to 6 and Z from -3 to 7, that is, up
            // to the last cell of each axis.
            const TCell at{int(random() % 12) - 3, int(random() % 10) - 3, int(random() % 11) - 3};
            // The last move hides the block, so the rectangle Hide returns is checked too. Before
            // that, odd moves paste empty members and even ones do not.
            const TViewCellRect changed =
                move == 29 ? floating.Hide() : floating.Show(block, at, move % 2);
            const std::vector<TVoxelViewCell>& after = floating.View().Cells;
            for (int column = 0; column < base.Width; ++column) {
                for (int row = 0; row < base.Height; ++row) {
                    // Cells are stored column by column: with a height of 8, column 2, row 3 is
                    // cell 19.
                    const std::size_t i = std::size_t(column) * base.Height + row;
                    const bool differs =
                        before[i].Colour != after[i].Colour || before[i].Depth != after[i].Depth;
                    const bool named = column >= changed.Left && column <= changed.Right &&
                                       row >= changed.Top && row <= changed.Bottom;
                    // The check runs one way: the rectangle, whose edges are inclusive, may name
                    // unchanged cells but must not miss a changed one.
                    EXPECT_TRUE(!differs || named) << orient << ", move " << move;
                }
            }
            before = after;
        }
    }
}

TEST(FloatingBlockView, RebaseTakesTheRefreshedView) {
    const auto s = RandomSection(5);
    TSectionEditorState shown(*s);
    TVoxelView& base = *shown.Views[0];
    TFloatingBlockView floating(base);
    floating.Show(RandomBlock(6), {1, 1, 1}, false);
    s->Clear();
    base.Refresh();
    // Rebase follows the refresh because the floating view has to match the refreshed cells, and
    // it must drop the shown block without a call to Hide.
    floating.Rebase();
    EXPECT_TRUE(floating.Covered().Empty());
    EXPECT_TRUE(SameCells(floating.View().Cells, base.Cells));
}

} // namespace
} // namespace quolm
