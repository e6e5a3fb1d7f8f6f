// Every tool of the editing view driven without a window: presses, moves, clicks and releases
// on cells, against a bare section that stands in for the document.

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "editing/ToolSession.h"

namespace quolm {
namespace {

// A section of 10 x 10 x 10 whose editing view looks along X (slices x = const); it records
// what the session asks of it.
class TSectionTarget : public TStrokeTarget {
public:
    TSectionTarget() : Section("S", 0, 10, 10, 10) {}

    const TVoxelSection* EditedSection() const override { return HasSection ? &Section : nullptr; }
    int EditingAxis() const override { return 0; }
    void StrokeStep(const TCellBox& cells, TCellWriter change) override {
        change(Section);
        Steps.push_back(cells);
    }
    // The end of a stroke is where the document records it as one step.
    void EndStroke() override { ++Ends; }
    void MoveCursor(const TCell& cell) override { Cursor = cell; }

    int Used() const {
        int n = 0;
        for (TVoxelPacked w : Section.Cells()) {
            n += IsUsed(w) ? 1 : 0;
        }
        return n;
    }

    TVoxelSection Section;
    bool HasSection = true;
    std::vector<TCellBox> Steps;
    int Ends = 0;
    std::optional<TCell> Cursor;
};

class ToolSession : public ::testing::Test {
protected:
    void SetUp() override {
        Tools.OnError = [this](const std::string& text) { Errors.push_back(text); };
        Tools.OnPick = [this](const TVoxelUnpacked& v) { Picks.push_back(v); };
        Tools.ActiveColour = 40;
        Tools.ActiveNormal = 7;
    }
    // A whole stroke as the window sends it: press, moves, the click, the release.
    void Stroke(const std::vector<TCell>& cells, bool ctrl = false) {
        Tools.Press(Target, cells.front(), ctrl);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            Tools.Move(Target, cells[i], ctrl);
        }
        Tools.Click(Target);
        Tools.Release(Target, cells.back(), ctrl);
    }
    TVoxelUnpacked At(int x, int y, int z) const { return Target.Section.GetVoxel(x, y, z); }

    TSectionTarget Target;
    TToolSession Tools;
    std::vector<std::string> Errors;
    std::vector<TVoxelUnpacked> Picks;
};

TEST_F(ToolSession, DrawWritesEachCellOfTheStrokeAsOneRecordedStep) {
    Stroke({{5, 1, 1}, {5, 2, 1}, {5, 3, 2}});
    const TVoxelUnpacked ink{40, 7, 0, 1};
    EXPECT_EQ(At(5, 1, 1), ink);
    EXPECT_EQ(At(5, 2, 1), ink);
    EXPECT_EQ(At(5, 3, 2), ink);
    EXPECT_EQ(Target.Used(), 3);
    // Press, two moves and the release each step; then the end records the stroke once.
    ASSERT_EQ(Target.Steps.size(), 4u);
    EXPECT_EQ(Target.Steps[0], TCellBox::Of({5, 1, 1}));
    EXPECT_EQ(Target.Ends, 1);
    EXPECT_FALSE(Tools.MouseIsDown);
}

TEST_F(ToolSession, DrawKeepsTheComponentTheSpectrumDoesNotShow) {
    Target.Section.SetVoxel(5, 4, 5, {10, 20, 3, 1});
    Tools.ActiveColour = 60;
    Stroke({{5, 4, 5}});
    EXPECT_EQ(At(5, 4, 5), (TVoxelUnpacked{60, 20, 3, 1}));
    Tools.Spectrum = ModeNormals;
    Stroke({{5, 4, 5}});
    EXPECT_EQ(At(5, 4, 5), (TVoxelUnpacked{60, 7, 3, 1}));
}

TEST_F(ToolSession, EraseEmptiesTheCells) {
    Target.Section.SetVoxel(5, 2, 2, {9, 9, 0, 1});
    Tools.Tool = ToolErase;
    Stroke({{5, 2, 2}});
    EXPECT_FALSE(At(5, 2, 2).Used);
    EXPECT_EQ(Target.Steps.front(), TCellBox::Of({5, 2, 2}));
}

TEST_F(ToolSession, BrushFootprintsInTheEditingPlaneAndClampedAtTheEdge) {
    struct TCase {
        int Size;
        TCell At;
        int Painted;
    };
    const TCase cases[] = {{0, {5, 5, 5}, 1},
                           {1, {5, 5, 5}, 5},
                           {2, {5, 5, 5}, 9},
                           {3, {5, 5, 5}, 13},
                           {3, {5, 0, 0}, 6}};
    for (const TCase& c : cases) {
        Target.Section.Clear();
        Target.Steps.clear();
        Tools.Tool = ToolBrush;
        Tools.BrushSize = c.Size;
        Stroke({c.At});
        EXPECT_EQ(Target.Used(), c.Painted) << c.Size;
        // Every cell written lies in the slice x = 5 and inside the step's box.
        const TCellBox& box = Target.Steps.front();
        EXPECT_EQ(box.Low.X, 5);
        EXPECT_EQ(box.High.X, 5);
        for (int y = 0; y < 10; ++y) {
            for (int z = 0; z < 10; ++z) {
                if (At(5, y, z).Used) {
                    EXPECT_TRUE(y >= box.Low.Y && y <= box.High.Y && z >= box.Low.Z &&
                                z <= box.High.Z);
                }
            }
        }
    }
}

TEST_F(ToolSession, FillSpreadsInTheSliceUpToOtherColours) {
    for (int y = 0; y < 10; ++y) {
        Target.Section.SetVoxel(5, y, 5, {90, 0, 0, 1}); // a wall at z = 5
    }
    Tools.Tool = ToolFill;
    Tools.ActiveColour = 33;
    Stroke({{5, 0, 0}});
    EXPECT_EQ(At(5, 9, 4).Colour, 33);
    EXPECT_EQ(At(5, 0, 5).Colour, 90);
    EXPECT_FALSE(At(5, 0, 6).Used);
    EXPECT_FALSE(At(4, 0, 0).Used); // another slice
    EXPECT_EQ(Target.Steps.front(), (TCellBox{{5, 0, 0}, {5, 9, 9}}));
}

TEST_F(ToolSession, RectangleTakesTwoStrokesAndRefusesCornersOfNoPlane) {
    Tools.Tool = ToolRectangle;
    Stroke({{5, 1, 1}});
    EXPECT_EQ(Tools.RectangleState, 1);
    EXPECT_EQ(Tools.RectangleStart, (TCell{5, 1, 1}));
    Stroke({{5, 4, 3}, {5, 5, 5}}); // drawn to each position, the outline of the last
    EXPECT_EQ(Tools.RectangleState, 0);
    EXPECT_TRUE(At(5, 5, 1).Used);
    EXPECT_TRUE(At(5, 1, 5).Used);
    EXPECT_FALSE(At(5, 3, 4).Used); // inside the outline
    EXPECT_TRUE(At(5, 4, 2).Used);  // the border to (4, 3)
    EXPECT_EQ(Target.Ends, 2);

    Target.Section.Clear();
    Tools.Tool = ToolRectangleFilled;
    Stroke({{5, 1, 1}});
    Stroke({{5, 3, 3}});
    EXPECT_TRUE(At(5, 2, 2).Used);
    EXPECT_EQ(Target.Used(), 9);

    // Corners that share no coordinate: the error, and nothing drawn.
    Tools.RectangleState = 1;
    Tools.RectangleStart = {1, 1, 1};
    Target.Section.Clear();
    Tools.Step(Target, {2, 2, 2});
    EXPECT_EQ(Errors, std::vector<std::string>{"Impossible to draw 3D rectangles!!!"});
    EXPECT_EQ(Target.Used(), 0);
}

// A click that reaches no cell of the grid (off it, or with Ctrl) places no corner: the
// rectangle stays in the state it was, first corner or second.
TEST_F(ToolSession, RectangleMovesOnOnlyForAClickOnTheGrid) {
    Tools.Tool = ToolRectangle;
    struct TCase {
        const char* What;
        std::optional<TCell> Cell;
        bool Ctrl;
    };
    const TCase cases[] = {{"off the grid", std::nullopt, false},
                           {"with Ctrl", TCell{5, 2, 2}, true}};
    for (int state : {0, 1}) {
        for (const TCase& c : cases) {
            Tools.RectangleState = state;
            Tools.RectangleStart = {5, 1, 1};
            Tools.Press(Target, c.Cell, c.Ctrl);
            Tools.Click(Target);
            Tools.Release(Target, c.Cell, c.Ctrl);
            EXPECT_EQ(Tools.RectangleState, state) << c.What;
            EXPECT_EQ(Tools.RectangleStart, (TCell{5, 1, 1})) << c.What;
            EXPECT_EQ(Target.Used(), 0) << c.What;
        }
    }
}

// A first corner that is no cell of the section edited (a corner kept from a larger section)
// is never drawn from: the cell clicked becomes the first corner, and nothing outside the grid
// is reached.
TEST_F(ToolSession, RectangleNeverDrawsFromACornerOutsideTheSection) {
    const TCell outside[] = {{26, 28, 4}, {5, 12, 3}, {5, 3, -1}, {-1, 0, 0}};
    for (const TCell& start : outside) {
        Target.Section.Clear();
        Tools.Tool = ToolRectangleFilled;
        Tools.RectangleState = 1;
        Tools.RectangleStart = start;
        Stroke({{5, 4, 4}});
        EXPECT_EQ(Target.Used(), 1) << start.X << " " << start.Y << " " << start.Z;
        EXPECT_TRUE(At(5, 4, 4).Used);
        EXPECT_EQ(Tools.RectangleStart, (TCell{5, 4, 4}));
        EXPECT_EQ(Tools.RectangleState, 1); // the next stroke draws the rectangle from it
    }
    // Cells outside the grid are no steps at all, whatever the tool.
    for (TToolMode tool : {ToolDraw, ToolErase, ToolBrush, ToolFill, ToolRectangle}) {
        Tools.Tool = tool;
        Target.Steps.clear();
        Tools.Step(Target, {5, 10, 0});
        Tools.Step(Target, {-1, 0, 0});
        EXPECT_TRUE(Target.Steps.empty()) << int(tool);
    }
    // A stroke that failed half-way is dropped, and with it the first corner.
    Tools.RectangleState = 1;
    Tools.Press(Target, TCell{5, 1, 1}, false);
    Tools.AbandonStroke();
    EXPECT_FALSE(Tools.MouseIsDown);
    EXPECT_EQ(Tools.RectangleState, 0);
}

TEST_F(ToolSession, PickReportsTheVoxelAndWritesNothing) {
    Target.Section.SetVoxel(5, 3, 6, {77, 9, 0, 1});
    Tools.Tool = ToolColourSelect;
    Stroke({{5, 3, 6}});
    Stroke({{5, 1, 1}});
    ASSERT_EQ(Picks.size(), 4u); // press and release of each stroke
    EXPECT_EQ(Picks[0], (TVoxelUnpacked{77, 9, 0, 1}));
    EXPECT_FALSE(Picks[2].Used);
    EXPECT_TRUE(Target.Steps.empty());
}

TEST_F(ToolSession, CtrlMovesTheCursorAtTheReleaseAndDrawsNothing) {
    Stroke({{5, 7, 2}}, true);
    EXPECT_EQ(Target.Used(), 0);
    EXPECT_EQ(Target.Cursor, (TCell{5, 7, 2}));
    EXPECT_TRUE(Target.Steps.empty());
    EXPECT_EQ(Target.Ends, 0);
    EXPECT_FALSE(Tools.MouseIsDown);
}

TEST_F(ToolSession, OffTheGridOrWithoutASectionNothingHappens) {
    Tools.Press(Target, std::nullopt, false);
    Tools.Move(Target, std::nullopt, false);
    Tools.Release(Target, std::nullopt, false);
    EXPECT_TRUE(Target.Steps.empty());
    EXPECT_EQ(Target.Ends, 1); // the stroke still ends: the views catch up

    Target.HasSection = false;
    Target.Ends = 0;
    Stroke({{5, 1, 1}});
    EXPECT_EQ(Target.Used(), 0);
    EXPECT_EQ(Target.Ends, 0);
}

TEST_F(ToolSession, MovesWithoutAPressDoNothing) {
    Tools.Move(Target, TCell{5, 1, 1}, false);
    EXPECT_EQ(Target.Used(), 0);
}

// The brush's Smooth option in the Normals spectrum sets only the normals of the voxels the
// footprint covers, from what the smoothing gives, and starts it once a stroke; in the Colours
// spectrum, or without a smoothing, the brush paints as ever.
TEST_F(ToolSession, TheSmoothBrushSetsOnlyTheNormalsOfTheVoxelsItCovers) {
    // A row of voxels across the view's plane at x = 5, y 2..6, z = 4, normal 1 each.
    for (int y = 2; y <= 6; ++y) {
        Target.Section.SetVoxel(5, y, 4, {30, 1, 0, 1});
    }
    int begun = 0;
    std::vector<TCell> asked;
    Tools.Smoothing.Begin = [&](const TVoxelSection& s) {
        EXPECT_EQ(&s, &Target.Section);
        ++begun;
    };
    Tools.Smoothing.NormalAt = [&](const TVoxelSection&, const TCell& c) {
        asked.push_back(c);
        return c.Y == 3 ? -1 : 20 + c.Y; // y 3 keeps its own
    };
    Tools.Tool = ToolBrush;
    Tools.BrushSize = 1; // the plus: the cell and its four neighbours in the plane
    Tools.BrushSmooth = true;
    Tools.Spectrum = ModeNormals;
    ASSERT_TRUE(Tools.Smooths());
    Stroke({{5, 3, 4}, {5, 5, 4}});
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(At(5, 2, 4), (TVoxelUnpacked{30, 22, 0, 1}));
    EXPECT_EQ(At(5, 3, 4), (TVoxelUnpacked{30, 1, 0, 1}));
    EXPECT_EQ(At(5, 4, 4), (TVoxelUnpacked{30, 24, 0, 1}));
    EXPECT_EQ(At(5, 6, 4), (TVoxelUnpacked{30, 26, 0, 1}));
    EXPECT_EQ(Target.Used(), 5); // the empty cells of the footprint stay empty
    EXPECT_FALSE(asked.empty());
    for (const TCell& c : asked) {
        EXPECT_TRUE(IsUsed(Target.Section.Word(c.X, c.Y, c.Z))) << "only voxels are asked";
    }
    EXPECT_EQ(Target.Ends, 1); // one undo step for the stroke

    // In the Colours spectrum the option rests and the brush paints colour and normal.
    Tools.Spectrum = ModeColours;
    EXPECT_FALSE(Tools.Smooths());
    Stroke({{5, 8, 8}});
    EXPECT_EQ(At(5, 8, 8), (TVoxelUnpacked{40, 7, 0, 1}));
    EXPECT_EQ(begun, 1);
    // Nor does it smooth without anything to work the normals out.
    Tools.Spectrum = ModeNormals;
    Tools.Smoothing = {};
    EXPECT_FALSE(Tools.Smooths());
}

} // namespace
} // namespace quolm

namespace quolm {
namespace {

// Each mode runs its own tool object; a tool runs by itself on the session's ink and options.
TEST(Tools, EachModeHasItsToolAndAToolWorksOnItsOwn) {
    const std::pair<TToolMode, const TTool*> modes[] = {
        {ToolDraw, &DrawTool()},           {ToolErase, &EraseTool()},
        {ToolBrush, &BrushTool()},         {ToolFill, &FillTool()},
        {ToolRectangle, &RectangleTool()}, {ToolRectangleFilled, &RectangleTool()},
        {ToolColourSelect, &PickTool()},   {ToolSelect, &SelectTool()},
        {ToolSelectColour, &WandTool()},   {ToolMagnify, &ZoomTool()},
    };
    TToolSession session;
    for (const auto& [mode, tool] : modes) {
        session.Tool = mode;
        EXPECT_EQ(&session.ActiveTool(), tool) << int(mode);
    }
    TSectionTarget target;
    session.ActiveColour = 50;
    session.ActiveNormal = 3;
    DrawTool().Step(session, target, {5, 2, 2});
    EXPECT_EQ(target.Section.GetVoxel(5, 2, 2), (TVoxelUnpacked{50, 3, 0, 1}));
    EraseTool().Step(session, target, {5, 2, 2});
    EXPECT_FALSE(target.Section.GetVoxel(5, 2, 2).Used);
    // The rectangle's corner lives in the session: the second step draws to it.
    session.Tool = ToolRectangleFilled;
    RectangleTool().Step(session, target, {5, 1, 1});
    RectangleTool().Click(session);
    EXPECT_EQ(session.RectangleState, 1);
    RectangleTool().Step(session, target, {5, 2, 3});
    EXPECT_EQ(target.Used(), 6);
    // Select, Wand and Zoom write nothing at a step: Select and Wand choose at the press.
    const std::size_t steps = target.Steps.size();
    for (const TTool* quiet : {&SelectTool(), &WandTool(), &ZoomTool()}) {
        quiet->Step(session, target, {5, 5, 5});
    }
    EXPECT_EQ(target.Steps.size(), steps);
}

} // namespace
} // namespace quolm

namespace quolm {
namespace {

// A bare selection of a 10 x 10 x 10 section that records the boxes and ranges asked of it.
class TChoiceTarget : public TSelectionTarget {
public:
    TChoiceTarget() : Section("S", 0, 10, 10, 10), Chosen(Section) {}
    void BeginBox(const TCell& corner, int axis, TCombine how) override {
        Boxes.push_back({corner, axis, how});
    }
    void DragBox(const TCell& corner) override { Drags.push_back(corner); }
    std::size_t SelectByColour(const TCell& seed, TRegionScope scope, int sliceAxis,
                               TCombine how) override {
        return Chosen.SelectColourRegion(Section, seed, scope, sliceAxis, how);
    }
    void SetSliceRange(int axis, int from, int to) override { Ranges.push_back({axis, from, to}); }

    struct TBox {
        TCell Corner;
        int Axis;
        TCombine How;
    };
    TVoxelSection Section;
    TSelection Chosen;
    std::vector<TBox> Boxes;
    std::vector<TCell> Drags;
    std::vector<std::array<int, 3>> Ranges;
};

// Select and Wand choose through the selection; the tools that write cells take no press there.
TEST(Tools, SelectAndWandChooseThroughTheSelection) {
    TToolSession session;
    TChoiceTarget target;
    // Select in the editing view: a box from the cell pressed, its corner dragged.
    const TChoosePoint pressed{0, {1, 2, 3}, true, 0, TCombine::Add};
    EXPECT_EQ(SelectTool().ChoosePress(session, target, pressed), TChooseResult::Drags);
    ASSERT_EQ(target.Boxes.size(), 1u);
    EXPECT_EQ(target.Boxes[0].Corner, (TCell{1, 2, 3}));
    EXPECT_EQ(target.Boxes[0].Axis, 0);
    EXPECT_EQ(target.Boxes[0].How, TCombine::Add);
    SelectTool().ChooseDrag(session, target, {0, {1, 6, 7}, false, 0, TCombine::Add});
    EXPECT_EQ(target.Drags, (std::vector<TCell>{{1, 6, 7}}));
    // In a side view: the slices across the editing view (x here) from the press to the drag.
    EXPECT_EQ(SelectTool().ChoosePress(session, target, {2, {4, 0, 9}, true, 0, {}}),
              TChooseResult::Drags);
    SelectTool().ChooseDrag(session, target, {2, {7, 0, 0}, true, 0, {}});
    EXPECT_EQ(target.Ranges, (std::vector<std::array<int, 3>>{{0, 4, 4}, {0, 4, 7}}));
    EXPECT_EQ(target.Boxes.size(), 1u);

    // Wand: the region of the colour clicked, in the slice or the section as the session says.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            target.Section.SetVoxel(x, y, 5, {30, 0, 0, 1});
        }
    }
    session.RegionScope = TRegionScope::Section;
    EXPECT_EQ(WandTool().ChoosePress(session, target, {0, {0, 0, 5}, true, 2, {}}),
              TChooseResult::Taken);
    EXPECT_EQ(target.Chosen.Count(), 6u);
    session.RegionScope = TRegionScope::Slice;
    EXPECT_EQ(WandTool().ChoosePress(session, target, {0, {0, 0, 5}, true, 0, {}}),
              TChooseResult::Taken);
    EXPECT_EQ(target.Chosen.Count(), 3u); // the slice x = 0 only
    // Beside the grid it chooses nothing, but the press is still its own; side views are not.
    target.Chosen.Clear();
    EXPECT_EQ(WandTool().ChoosePress(session, target, {0, {0, 0, 5}, false, 2, {}}),
              TChooseResult::Taken);
    EXPECT_EQ(target.Chosen.Count(), 0u);
    EXPECT_EQ(WandTool().ChoosePress(session, target, {1, {0, 0, 5}, true, 2, {}}),
              TChooseResult::NotTaken);
    EXPECT_EQ(target.Chosen.Count(), 0u);

    for (const TTool* writer :
         {&DrawTool(), &EraseTool(), &BrushTool(), &FillTool(), &RectangleTool(), &PickTool()}) {
        EXPECT_EQ(writer->ChoosePress(session, target, pressed), TChooseResult::NotTaken);
    }
    EXPECT_EQ(target.Boxes.size(), 1u);
}

} // namespace
} // namespace quolm
