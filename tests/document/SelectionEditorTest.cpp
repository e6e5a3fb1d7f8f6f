// The selection editor over a document of two small sections: boxes through a range of slices,
// every act one undo step (also after a section switch), the floating block's moves, turns and
// flips against cells worked out by hand, clipping at the grid, and what the status bar says.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/SelectionEditor.h"

namespace quolm {
namespace {

TVoxelUnpacked Ink(int colour, int normal = 0) {
    return TVoxelUnpacked{std::uint8_t(colour), std::uint8_t(normal), 0, 1};
}

class SelectionEditing : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = std::make_unique<TVoxel>();
        model->Loaded = true;
        model->Sections.push_back(std::make_unique<TVoxelSection>("Hull", 0, 6, 5, 4));
        model->Sections.push_back(std::make_unique<TVoxelSection>("Turret", 1, 3, 3, 3));
        TVoxelSection& hull = *model->Sections[0];
        hull.SetVoxel(1, 1, 0, Ink(10, 3));
        hull.SetVoxel(2, 1, 0, Ink(11, 4));
        hull.SetVoxel(1, 2, 1, Ink(12, 5));
        Doc.ReplaceModel(std::move(model), "", false);
        States.MoveCursor({0, 0, 0}); // the slices through the first cells
        Doc.Subscribe([this](const TDocumentChange& c) {
            if (c.Has(ChangeSelection)) {
                ++SelectionNotices;
            }
        });
    }

    TVoxelSection& Hull() const { return *Doc.VoxelFile()->Sections[0]; }
    std::vector<TCell> Selected() const {
        std::vector<TCell> cells;
        const TSelection& s = Editor.Selection();
        for (int x = 0; x < s.SizeX(); ++x) {
            for (int y = 0; y < s.SizeY(); ++y) {
                for (int z = 0; z < s.SizeZ(); ++z) {
                    if (s.Contains(x, y, z)) {
                        cells.push_back({x, y, z});
                    }
                }
            }
        }
        return cells;
    }

    TVoxelDocument Doc;
    TSectionStates States{Doc};
    TSelectionEditor Editor{Doc, States};
    int SelectionNotices = 0;
};

struct TBoxCase {
    const char* Name;
    TCell From, To;
    TCombine How;
    bool SetRange; // slices 1..2 of z before the box
    std::size_t Count;
    TCellBox Bounds;
};

class SelectionBoxes : public SelectionEditing, public ::testing::WithParamInterface<TBoxCase> {};

TEST_P(SelectionBoxes, ReachThroughTheSliceRange) {
    const TBoxCase& c = GetParam();
    // A selection there already: the cells 0..1 x 0..1 of slice 0.
    Editor.BeginBox({0, 0, 0}, 2, TCombine::Replace);
    Editor.DragBox({1, 1, 0});
    if (c.SetRange) {
        Editor.SetSliceRange(2, 2, 1);
    }
    Editor.BeginBox(c.From, 2, c.How);
    Editor.DragBox(c.To);
    EXPECT_EQ(Editor.Selection().Count(), c.Count);
    EXPECT_EQ(Editor.Selection().Bounds(), c.Bounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionBoxes,
    ::testing::Values(
        // Without a range a box lies in the cursor's slice (z = 0).
        TBoxCase{
            "replace", {3, 3, 0}, {2, 1, 0}, TCombine::Replace, false, 6, {{2, 1, 0}, {3, 3, 0}}},
        TBoxCase{"add", {1, 1, 0}, {2, 1, 0}, TCombine::Add, false, 5, {{0, 0, 0}, {2, 1, 0}}},
        TBoxCase{
            "subtract", {1, 0, 0}, {1, 1, 0}, TCombine::Subtract, false, 2, {{0, 0, 0}, {0, 1, 0}}},
        TBoxCase{"through slices",
                 {0, 0, 0},
                 {1, 0, 0},
                 TCombine::Replace,
                 true,
                 4,
                 {{0, 0, 1}, {1, 0, 2}}},
        // The range moved the open box too: the base is that box through slices 1..2.
        TBoxCase{"added through slices",
                 {3, 3, 0},
                 {3, 3, 0},
                 TCombine::Add,
                 true,
                 10,
                 {{0, 0, 1}, {3, 3, 2}}},
        // Dragged off the far corner of the grid: cut down to it.
        TBoxCase{
            "clipped", {4, 3, 0}, {9, 9, 0}, TCombine::Replace, false, 4, {{4, 3, 0}, {5, 4, 0}}}),
    [](const auto& info) {
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SelectionEditing, TheLastBoxFollowsTheSliceKeysAndSideViewDrags) {
    Editor.BeginBox({1, 1, 0}, 2, TCombine::Replace);
    Editor.DragBox({2, 2, 0});
    EXPECT_EQ(Editor.Selection().Count(), 4u);
    EXPECT_EQ(Editor.SliceRangeText(2), "Select in slice 0 of Z");
    // Two slice keys up from slice 0: the box reaches through slices 0..2.
    Editor.ExtendSliceRange(2, 0, 1);
    Editor.ExtendSliceRange(2, 1, 2);
    EXPECT_EQ(Editor.Selection().Count(), 12u);
    EXPECT_EQ(Editor.SliceRangeText(2), "Select through slices 0\u20132 of Z");
    // A drag in a side view from slice 3 to 2, past the section's depth clamped.
    Editor.SetSliceRange(2, 9, 2);
    EXPECT_EQ(Editor.Selection().Bounds(), (TCellBox{{1, 1, 2}, {2, 2, 3}}));
    // Another selection command closes the box: the range no longer moves it.
    Editor.Invert();
    const std::size_t inverted = Editor.Selection().Count();
    Editor.SetSliceRange(2, 0, 0);
    EXPECT_EQ(Editor.Selection().Count(), inverted);
    // A range across another axis leaves a box across z in the cursor's slice.
    Editor.SetSliceRange(0, 1, 3);
    EXPECT_EQ(Editor.SliceRange(0), (TSliceRange{0, 1, 3}));
    EXPECT_EQ(Editor.SliceRange(2), (TSliceRange{2, States.Of(Hull()).Z, States.Of(Hull()).Z}));
    Editor.Deselect();
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(Editor.SliceRangeSet());
}

TEST_F(SelectionEditing, DeleteCutAndPlaceAreOneUndoStepEach) {
    Editor.SelectAll();
    EXPECT_EQ(Editor.StatusText(), "Selected 6 \u00d7 5 \u00d7 4, 3 voxels");
    // Cut, as the window runs it: Copy, then Delete.
    const TVoxelBlock block = Editor.CopySelected();
    EXPECT_EQ(Editor.DeleteSelected(), 3u);
    EXPECT_EQ(block.VoxelCount(), 3u);
    EXPECT_FALSE(Hull().GetVoxel(1, 1, 0).Used);
    EXPECT_TRUE(Doc.Changed());
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_EQ(Hull().GetVoxel(1, 1, 0), Ink(10, 3)); // colour and normal back
    EXPECT_FALSE(Doc.CanUndo());

    // Nothing selected: Delete does nothing and records nothing.
    Editor.Deselect();
    EXPECT_EQ(Editor.DeleteSelected(), 0u);
    EXPECT_FALSE(Doc.CanUndo());

    // The block goes onto the turret in another section; the hull keeps its own history.
    ASSERT_TRUE(Doc.RedoStep());
    ASSERT_TRUE(Doc.SelectSection(1));
    Editor.Float(block, {-1, 0, 0});
    EXPECT_TRUE(Editor.Floating());
    EXPECT_EQ(Doc.ActiveSection()->GetVoxel(0, 1, 0).Used, false); // not written while afloat
    EXPECT_EQ(Editor.PlaceBlock(), TEditOutcome::Changed);
    EXPECT_FALSE(Editor.Floating());
    TVoxelSection& turret = *Doc.ActiveSection();
    EXPECT_EQ(turret.GetVoxel(0, 1, 0), Ink(10, 3));
    EXPECT_EQ(turret.GetVoxel(1, 1, 0), Ink(11, 4));
    EXPECT_EQ(turret.GetVoxel(0, 2, 1), Ink(12, 5));
    // What was placed stays selected: the block's cells over the grid.
    EXPECT_EQ(Editor.Selection().Count(), 27u);
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_FALSE(turret.GetVoxel(0, 1, 0).Used);
    ASSERT_TRUE(Doc.SelectSection(0));
    ASSERT_TRUE(Doc.UndoStep()); // the cut, undone after two switches
    EXPECT_EQ(Hull().GetVoxel(2, 1, 0), Ink(11, 4));
}

TEST_F(SelectionEditing, TheFloatingBlockMovesTurnsAndFlipsAboutItsCentre) {
    Editor.BeginBox({1, 1, 0}, 2, TCombine::Replace);
    Editor.DragBox({2, 2, 0});
    Editor.SetSliceRange(2, 0, 1);
    // A 2 x 2 x 2 block from (1, 1, 0): (0,0,0) colour 10, (1,0,0) colour 11, (0,1,1) colour 12.
    TVoxelBlock block = Editor.CopySelected();
    ASSERT_EQ(block.SizesXYZ(), (TBlockSizes{2, 2, 2}));
    EXPECT_EQ(block.Offset, (TCell{1, 1, 0}));
    Editor.Float(block, block.Offset);
    Editor.MoveBlockBy({2, 1, 1});
    EXPECT_EQ(Editor.BlockAt(), (TCell{3, 2, 1}));
    // A quarter turn about z, anticlockwise from above: x goes to y. A cube turns in place.
    Editor.TurnBlock(2, 1);
    EXPECT_EQ(Editor.BlockAt(), (TCell{3, 2, 1}));
    Editor.FlipBlock(0);
    Editor.SetEmptyToo(false);
    ASSERT_EQ(Editor.PlaceBlock(), TEditOutcome::Changed);
    // Worked by hand: turn (x, y) -> (1 - y, x), then flip x -> 1 - x: (x, y) -> (y, x). The
    // normal vectors swap x and y likewise, each to the nearest Tiberian Sun entry: normal 3
    // (-0.572, -0.092, -0.815) becomes 4 (-0.171, -0.573, -0.802) and 4 becomes 3 (dot 0.997
    // each way); 5 (0.363, -0.303, -0.881) becomes 8 (-0.324, 0.588, -0.741), dot 0.965 over 2's
    // 0.924.
    EXPECT_EQ(Hull().GetVoxel(3, 2, 1), Ink(10, 4));
    EXPECT_EQ(Hull().GetVoxel(3, 3, 1), Ink(11, 3));
    EXPECT_EQ(Hull().GetVoxel(4, 2, 2), Ink(12, 8));
    EXPECT_EQ(Hull().GetVoxel(1, 1, 0), Ink(10, 3)); // a copy leaves the source

    // A bar 3 long turns about its centre, and four turns bring it back where it was.
    Editor.Deselect();
    Editor.BeginBox({1, 1, 0}, 2, TCombine::Replace);
    Editor.DragBox({3, 1, 0});
    Editor.Float(Editor.CopySelected(), {1, 1, 0});
    Editor.TurnBlock(2, 1);
    EXPECT_EQ(Editor.Block().SizesXYZ(), (TBlockSizes{1, 3, 1}));
    EXPECT_EQ(Editor.BlockAt(), (TCell{2, 0, 0}));
    for (int turn = 0; turn < 3; ++turn) {
        Editor.TurnBlock(2, 1);
    }
    EXPECT_EQ(Editor.BlockAt(), (TCell{1, 1, 0}));
    Editor.TurnBlock(0, -1);
    EXPECT_EQ(Editor.Block().SizesXYZ(), (TBlockSizes{3, 1, 1}));
}

// Each turn is worked out from the block as copied, so turning it round comes back to its own
// normals exactly, though snapping to the table turn by turn would not (3 -> 4 -> 5 -> 1 -> 9).
TEST_F(SelectionEditing, TurningTheBlockRoundGivesItsNormalsBackExactly) {
    Editor.BeginBox({1, 1, 0}, 2, TCombine::Replace);
    Editor.DragBox({2, 2, 0});
    Editor.SetSliceRange(2, 0, 1);
    const TVoxelBlock copied = Editor.CopySelected();
    Editor.Float(copied, copied.Offset);
    Editor.TurnBlock(2, 1);
    // (0, 0, 0) goes to (1, 0, 0); Tiberian Sun 3 (-0.572, -0.092, -0.815) about z is (0.092,
    // -0.572, -0.815): 4 at 0.965 over 5 at 0.925.
    EXPECT_EQ(Editor.Block().Word(1, 0, 0), PackVoxel(Ink(10, 4)));
    for (int turn = 0; turn < 3; ++turn) {
        Editor.TurnBlock(2, 1);
    }
    EXPECT_EQ(Editor.Block().StoredCells().size(), copied.StoredCells().size());
    EXPECT_TRUE(std::equal(copied.StoredCells().begin(), copied.StoredCells().end(),
                           Editor.Block().StoredCells().begin()));
    Editor.FlipBlock(1);
    Editor.FlipBlock(1);
    EXPECT_TRUE(std::equal(copied.StoredCells().begin(), copied.StoredCells().end(),
                           Editor.Block().StoredCells().begin()));
}

// A block from a Red Alert 2 section floats over a Tiberian Sun one with each normal taken to
// the entry nearest its vector, and says so; over a section of its own table it keeps them.
TEST_F(SelectionEditing, ARedAlert2BlockTakesTheNearestTiberianSunNormals) {
    Hull().Tailer.NormalsMode = 4;
    Hull().SetVoxel(1, 1, 0, Ink(10, 0));   // (0.527, -0.360, -0.770): TS 5 0.979, 6 0.915
    Hull().SetVoxel(2, 1, 0, Ink(11, 7));   // (-0.999, -0.011, 0.045): TS 15 0.953, 21 0.925
    Hull().SetVoxel(1, 2, 1, Ink(12, 232)); // (0.041, 0.024, 0.999): TS 32 0.995, 35 0.865
    Editor.BeginBox({1, 1, 0}, 2, TCombine::Replace);
    Editor.DragBox({2, 2, 0});
    Editor.SetSliceRange(2, 0, 1);
    const TVoxelBlock block = Editor.CopySelected();
    EXPECT_EQ(block.NormalsMode, 4);
    ASSERT_TRUE(Doc.SelectSection(1)); // the turret: Tiberian Sun normals
    Editor.Float(block, {0, 1, 0});
    EXPECT_TRUE(Editor.ConvertsNormals());
    EXPECT_EQ(Editor.NormalsConversion(),
              "Red Alert 2 normals converted to the nearest Tiberian Sun ones");
    EXPECT_EQ(Editor.StatusText(),
              "Block 2 \u00d7 2 \u00d7 2 at 0 1 0: 3 voxels; its Red Alert 2 normals become the "
              "nearest Tiberian Sun ones (Enter places it, Escape drops it)");
    EXPECT_EQ(Editor.Block().NormalsMode, 2);
    ASSERT_EQ(Editor.PlaceBlock(), TEditOutcome::Changed);
    TVoxelSection& turret = *Doc.ActiveSection();
    EXPECT_EQ(turret.GetVoxel(0, 1, 0), Ink(10, 5));
    EXPECT_EQ(turret.GetVoxel(1, 1, 0), Ink(11, 15));
    EXPECT_EQ(turret.GetVoxel(0, 2, 1), Ink(12, 32));
    EXPECT_EQ(turret.Tailer.NormalsMode, 2);

    // Back over the hull, which shares its table: the indices stay, and nothing is said.
    ASSERT_TRUE(Doc.SelectSection(0));
    Editor.Float(block, block.Offset);
    EXPECT_FALSE(Editor.ConvertsNormals());
    EXPECT_EQ(Editor.StatusText().find("normals"), std::string::npos);
    EXPECT_EQ(Editor.Block().Word(1, 0, 0), PackVoxel(Ink(11, 7)));
    // Switching to the turret while it floats takes it to the turret's table at once.
    ASSERT_TRUE(Doc.SelectSection(1));
    EXPECT_TRUE(Editor.ConvertsNormals());
    EXPECT_EQ(Editor.Block().Word(1, 0, 0), PackVoxel(Ink(11, 15)));
}

TEST_F(SelectionEditing, ABlockOverTheGridsEdgeIsClippedAndSaysSo) {
    Editor.SelectAll();
    TVoxelBlock block = Editor.CopySelected();
    ASSERT_TRUE(Doc.SelectSection(1));
    // Paste centres the block on the cursor; a block larger than the turret hangs over it.
    const TCell at = Editor.PastePosition(block, 2);
    EXPECT_EQ(at, (TCell{-1, -1, 0}));
    Editor.Float(block, {1, 0, 0});
    EXPECT_EQ(Editor.MeasureBlock().Clipped, 1u);
    EXPECT_EQ(Editor.MeasureBlock().Copied, 2u);
    EXPECT_EQ(Editor.StatusText(),
              "Block 6 \u00d7 5 \u00d7 4 at 1 0 0: 3 voxels, 1 outside the grid (Enter places "
              "it, Escape drops it)");
    Editor.DropBlock();
    EXPECT_FALSE(Editor.Floating());
    EXPECT_FALSE(Doc.CanUndo()); // dropping writes nothing
    for (int x = 0; x < 3; ++x) {
        EXPECT_FALSE(Doc.ActiveSection()->GetVoxel(x, 1, 0).Used);
    }
}

TEST_F(SelectionEditing, AnotherSectionOrModelStartsAnEmptySelectionOverItsGrid) {
    Editor.SelectAll();
    EXPECT_EQ(Editor.Selection().SizeX(), 6);
    Editor.Float(Editor.CopySelected(), {0, 0, 0});
    ASSERT_TRUE(Doc.SelectSection(1));
    EXPECT_TRUE(Editor.Selection().Empty());
    EXPECT_EQ(Editor.Selection().SizeX(), 3);
    // The block floats on over the turret, its outline over the turret's grid.
    EXPECT_TRUE(Editor.Floating());
    EXPECT_EQ(Editor.BlockCells().SizeX(), 3);
    EXPECT_EQ(Editor.BlockCells().Count(), 27u);
    const int before = SelectionNotices;
    Doc.ReplaceModel(nullptr, "", false);
    EXPECT_EQ(Editor.Selection().Count(), 0u);
    EXPECT_EQ(SelectionNotices, before); // the model's own notice tells the views
    EXPECT_EQ(Editor.StatusText(), "");
}

} // namespace
} // namespace quolm
