// Strokes of the drawing tools driven with mouse events in the real window.

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "views/PalettePanel.h"

#include "WindowFixture.h"

namespace quolm::test {
namespace {

// A 10 x 10 x 10 model with no voxel; the editing view looks along X at slice x = 5, so
// cell (column, row) is section cell (5, column, 9 - row).
class ToolStrokes : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SizeAnswer = {10, 10, 10}; // OK without a change: the built-in 10 x 10 x 10
        Window->mnuNewClick();
        Window->Document().SetChanged(false);
        Window->cboSectionsClick(); // New leaves no base state to undo to; selecting records one
        ASSERT_NE(Window->Document().ActiveSection(), nullptr);
        View = Window->Views().Box(0);
    }

    QPoint At(int column, int row) const {
        const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
        const int s = info.CellSize;
        return {info.OffsetX + column * s + s / 2, info.OffsetY + row * s + s / 2};
    }
    TVoxelUnpacked Cell(int column, int row) const {
        return Window->Document().ActiveSection()->GetVoxel(5, column, 9 - row);
    }
    void Stroke(const std::vector<QPoint>& points, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(View, Qt::LeftButton, keys, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            QTest::mouseMove(View, points[i]);
        }
        QTest::mouseRelease(View, Qt::LeftButton, keys, points.back());
    }
    void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    TPaintBox* View = nullptr;
};

TEST_F(ToolStrokes, DrawStrokeAndItsUndo) {
    Window->Colours().SetActiveColour(40);
    Stroke({At(1, 1), At(2, 1), At(3, 2)});
    EXPECT_EQ(Cell(1, 1), (TVoxelUnpacked{40, 0, 0, 1}));
    EXPECT_EQ(Cell(2, 1), (TVoxelUnpacked{40, 0, 0, 1}));
    EXPECT_EQ(Cell(3, 2), (TVoxelUnpacked{40, 0, 0, 1}));
    EXPECT_FALSE(Cell(2, 2).Used); // nothing between two mouse positions
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_FALSE(Window->Editor().Tools.MouseIsDown);
    EXPECT_TRUE(Action("mnuUndo")->isEnabled());
    // The side views show the stroke after the release: view 2 looks along Z from z = 5.
    EXPECT_EQ(Window->Editor().State()->Views[0]->Cell(1, 1).Colour, 40);
    Window->mnuUndoClick();
    EXPECT_FALSE(Cell(1, 1).Used);
    EXPECT_EQ(Window->Editor().State()->Views[0]->Cell(1, 1).Colour, EmptyCell);
    Window->mnuRedoClick();
    EXPECT_TRUE(Cell(3, 2).Used);
}

TEST_F(WindowTest, TheFirstStrokeAfterNewCanBeUndone) {
    SizeAnswer = {10, 10, 10};
    Window->mnuNewClick();
    const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
    const QPoint at(info.OffsetX + info.CellSize / 2, info.OffsetY + info.CellSize / 2);
    QTest::mouseClick(Window->Views().Box(0), Qt::LeftButton, {}, at);
    ASSERT_TRUE(Action("mnuUndo")->isEnabled());
    Window->mnuUndoClick();
    for (TVoxelPacked word : Window->Document().ActiveSection()->Cells()) {
        ASSERT_FALSE(IsUsed(word));
    }
}

TEST_F(ToolStrokes, DrawKeepsTheOtherComponentInEachSpectrum) {
    Window->Document().ActiveSection()->SetVoxel(5, 4, 5, {10, 20, 3, 1}); // cell (4, 4)
    Window->Views().RefreshViews();
    Window->Colours().SetActiveColour(60);
    Window->Editor().Tools.ActiveNormal = 7;
    Stroke({At(4, 4)});
    EXPECT_EQ(Cell(4, 4), (TVoxelUnpacked{60, 20, 3, 1}));
    Window->Colours().SetSpectrum(ModeNormals);
    Stroke({At(4, 4)});
    EXPECT_EQ(Cell(4, 4), (TVoxelUnpacked{60, 7, 3, 1}));
    Stroke({At(6, 6)}); // an empty cell gets both
    EXPECT_EQ(Cell(6, 6), (TVoxelUnpacked{60, 7, 0, 1}));
}

TEST_F(ToolStrokes, BrushAtACornerPaintsOnlyCellsInside) {
    Click(Child<QToolButton>("SpeedButton3"));
    EXPECT_FALSE(Child<QWidget>("pnlBrush")->isHidden());
    Click(Child<QToolButton>("btnBrush4"));
    EXPECT_EQ(Window->Editor().Tools.Tool, ToolBrush);
    EXPECT_EQ(Window->Editor().Tools.BrushSize, 3);
    EXPECT_TRUE(Child<QWidget>("pnlBrush")->isHidden());
    Stroke({At(0, 9)}); // y = 0, z = 0
    int painted = 0;
    for (TVoxelPacked w : Window->Document().ActiveSection()->Cells()) {
        painted += IsUsed(w) ? 1 : 0;
    }
    EXPECT_EQ(painted, 6);
    EXPECT_TRUE(Cell(2, 9).Used);
    EXPECT_TRUE(Cell(1, 8).Used);
}

// The Smooth brush on the flat face x = 5 of a solid block gives every voxel it passes over the
// face's own normal, nearest to (1, 0, 0) in the Red Alert 2 table of the built-in model: 106
// (dot 0.995, then 105 at 0.991). Only normals change, and the stroke is one undo step.
TEST_F(ToolStrokes, SmoothBrushGivesAFlatFaceItsNormal) {
    TVoxelSection& s = *Window->Document().ActiveSection();
    ASSERT_EQ(s.Tailer.NormalsMode, 4);
    Window->Document().EditSection(ChangeSection, [](TVoxelSection& e) {
        for (int x = 0; x <= 5; ++x) {
            for (int y = 0; y < 10; ++y) {
                for (int z = 0; z < 10; ++z) {
                    e.SetVoxel(x, y, z, {33, 3, 0, 1});
                }
            }
        }
        return true;
    });
    Click(Child<QToolButton>("SpeedButton3"));
    EXPECT_FALSE(Child<QToolButton>("btnBrushSmooth")->isEnabled()) << "a normals option";
    Window->Colours().SetSpectrum(ModeNormals);
    Click(Child<QToolButton>("SpeedButton3"));
    auto* smooth = Child<QToolButton>("btnBrushSmooth");
    ASSERT_TRUE(smooth->isEnabled());
    Click(smooth);
    EXPECT_TRUE(Window->Editor().Tools.BrushSmooth);
    EXPECT_TRUE(Child<QWidget>("pnlBrush")->isHidden());
    EXPECT_EQ(Child<QToolButton>("SpeedButton3")->text(), "Smooth");
    Click(Child<QToolButton>("SpeedButton3"));
    Click(Child<QToolButton>("btnBrush3")); // the 3 x 3 square
    ASSERT_TRUE(Window->Editor().Tools.Smooths());

    const std::size_t steps = Window->Document().History().Position();
    Stroke({At(4, 5), At(5, 5)}); // y 4 and 5, z 4
    EXPECT_EQ(Window->Document().History().Position(), steps + 1) << "the stroke is one step";
    for (int column = 3; column <= 6; ++column) {
        for (int row = 4; row <= 6; ++row) {
            EXPECT_EQ(Cell(column, row), (TVoxelUnpacked{33, 106, 0, 1})) << column << " " << row;
        }
    }
    EXPECT_EQ(Cell(2, 5).Normal, 3);          // beyond the footprint
    EXPECT_EQ(s.GetVoxel(4, 4, 4).Normal, 3); // the slice behind is not touched
    Window->mnuUndoClick();
    EXPECT_EQ(Cell(4, 5).Normal, 3);
    EXPECT_EQ(Cell(6, 6).Normal, 3);
    EXPECT_EQ(Window->Document().History().Position(), steps) << "the stroke was one step";

    Window->Colours().SetSpectrum(ModeColours);
    EXPECT_EQ(Child<QToolButton>("SpeedButton3")->text(), "Brush");
    EXPECT_FALSE(Window->Editor().Tools.Smooths());
}

TEST_F(ToolStrokes, FillIsBoundedByOtherColoursAndSpreadsOverEmptyColourZero) {
    TVoxelSection& s = *Window->Document().ActiveSection();
    for (int y = 0; y < 10; ++y) {
        s.SetVoxel(5, y, 5, {90, 0, 0, 1}); // a wall across the slice at z = 5
    }
    s.SetVoxel(5, 2, 2, {0, 3, 0, 1}); // a voxel of colour 0 in the lower half
    s.SetVoxel(4, 2, 2, {0, 0, 0, 0});
    Window->Views().RefreshViews();
    Click(Child<QToolButton>("BtnFill"));
    Window->Colours().SetActiveColour(33);
    Stroke({At(0, 9)});                                   // z = 0, below the wall
    EXPECT_EQ(Cell(2, 7), (TVoxelUnpacked{33, 0, 0, 1})); // the colour-0 voxel is filled too
    EXPECT_EQ(Cell(9, 5).Colour, 33);
    EXPECT_EQ(Cell(0, 4).Colour, 90);       // the wall stays
    EXPECT_FALSE(Cell(0, 0).Used);          // above the wall nothing changes
    EXPECT_FALSE(s.GetVoxel(4, 0, 0).Used); // nor in another slice
}

TEST_F(ToolStrokes, RectangleTakesTwoStrokes) {
    Click(Child<QToolButton>("btnRect"));
    EXPECT_FALSE(Child<QWidget>("pnlRect")->isHidden());
    Click(Child<QToolButton>("btnRect1"));
    EXPECT_EQ(Window->Editor().Tools.Tool, ToolRectangle);
    Stroke({At(1, 1)}); // the first corner
    EXPECT_EQ(Window->Editor().Tools.RectangleState, 1);
    EXPECT_TRUE(Cell(1, 1).Used);
    Stroke({At(4, 3), At(5, 5)}); // the second stroke draws to each position
    EXPECT_EQ(Window->Editor().Tools.RectangleState, 0);
    EXPECT_TRUE(Cell(5, 1).Used);
    EXPECT_TRUE(Cell(1, 5).Used);
    EXPECT_TRUE(Cell(3, 5).Used);
    EXPECT_FALSE(Cell(3, 2).Used); // outlines
    EXPECT_TRUE(Cell(4, 2).Used);  // left from the rectangle to (4, 3)
}

TEST_F(ToolStrokes, CtrlClickMovesTheCursorAndPlacesNoCorner) {
    Click(Child<QToolButton>("btnRect"));
    const std::size_t before = Window->Document().History().Position();
    Stroke({At(7, 2)}, Qt::ControlModifier);
    EXPECT_EQ(Window->Editor().State()->Y, 7);
    EXPECT_EQ(Window->Editor().State()->Z, 7);
    // No cell changed: nothing is recorded and nothing is to be saved.
    EXPECT_EQ(Window->Document().History().Position(), before);
    EXPECT_FALSE(Window->Document().Changed());
    // The click placed no corner, so the rectangle still waits for its first one.
    EXPECT_EQ(Window->Editor().Tools.RectangleState, 0);
    EXPECT_FALSE(Cell(7, 2).Used);
    EXPECT_FALSE(Window->Editor().Tools.MouseIsDown);
}

// A stroke released outside the view is as much an edit as one released inside: one step, and
// the model changed (so that closing asks, and a recovery copy is kept).
TEST_F(ToolStrokes, StrokeReleasedOutsideIsOneStepAndChangesTheModel) {
    const std::size_t before = Window->Document().History().Position();
    QTest::mousePress(View, Qt::LeftButton, {}, At(2, 2));
    QTest::mouseRelease(View, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(Window->Document().History().Position(), before + 1);
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_TRUE(Action("mnuUndo")->isEnabled());
    EXPECT_TRUE(Cell(2, 2).Used);
    EXPECT_FALSE(Cell(0, 0).Used); // the release off the grid reaches no cell
    // After the refresh the side view along Z (from z = 5) shows the cell drawn at z = 7.
    EXPECT_NE(Window->Editor().State()->Views[2]->Cell(5, 7).Colour, EmptyCell);
    Window->mnuUndoClick();
    EXPECT_FALSE(Cell(2, 2).Used);
    EXPECT_FALSE(Window->Document().Changed());
}

TEST_F(ToolStrokes, OffTheGridAToolStepDoesNothing) {
    const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
    const int s = info.CellSize, right = info.OffsetX + 10 * s, bottom = info.OffsetY + 10 * s;
    // Just past each edge of the grid, where the mapping would clamp to the edge cell.
    const QPoint outside[] = {{info.OffsetX - 1, info.OffsetY + s},
                              {right, info.OffsetY + s},
                              {info.OffsetX + s, info.OffsetY - 1},
                              {info.OffsetX + s, bottom}};
    for (const QPoint& p : outside) {
        Stroke({p, p});
    }
    for (TVoxelPacked word : Window->Document().ActiveSection()->Cells()) {
        ASSERT_FALSE(IsUsed(word));
    }
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(ToolStrokes, ColourSelectOverAnEmptyCellComplainsOncePerStep) {
    Window->Document().ActiveSection()->SetVoxel(5, 3, 6, {77, 9, 0, 1}); // cell (3, 3)
    Click(Child<QToolButton>("SpeedButton4"));
    Stroke({At(3, 3)});
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 77);
    EXPECT_EQ(Child<QLabel>("lblActiveColour")->text(), "77 (0x04D)");
    Stroke({At(1, 1)});
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>(
                                 2, "Select Colour triggered despite no colour under the cursor!"));
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 77);
}

TEST_F(ToolStrokes, StepsThatChangeNoCellRecordNothing) {
    Window->Document().EditSection(ChangeCells, [](TVoxelSection& s) {
        s.SetVoxel(5, 3, 6, {77, 9, 0, 1}); // cell (3, 3)
        return true;
    });
    Window->Document().SetChanged(false);
    const std::size_t before = Window->Document().History().Position();
    const bool undoBefore = Action("mnuUndo")->isEnabled();
    Click(Child<QToolButton>("SpeedButton4")); // Pick
    Stroke({At(3, 3)});
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 77);
    Click(Child<QToolButton>("btnPaint")); // Draw the same colour over itself
    Stroke({At(3, 3)});
    EXPECT_EQ(Window->Document().History().Position(), before);
    EXPECT_FALSE(Window->Document().Changed());
    EXPECT_EQ(Action("mnuUndo")->isEnabled(), undoBefore);
    // A real change still records one step.
    Window->Colours().SetActiveColour(78);
    Stroke({At(3, 3)});
    EXPECT_EQ(Window->Document().History().Position(), before + 1);
    EXPECT_TRUE(Window->Document().Changed());
}

TEST_F(ToolStrokes, SideViewReleaseMovesTheCursor) {
    TPaintBox* side = Window->Views().Box(2); // along Z: column x, row 9 - y
    const TViewInfo& info = Window->Editor().State()->ViewInfo[2];
    const int s = info.CellSize;
    QTest::mouseRelease(side, Qt::LeftButton, {},
                        QPoint(info.OffsetX + 8 * s + 1, info.OffsetY + 6 * s + 1));
    EXPECT_EQ(Window->Editor().State()->X, 8);
    EXPECT_EQ(Window->Editor().State()->Y, 3);
    EXPECT_EQ(Window->Editor().State()->Views[0]->Slice, 8);
}

TEST_F(ToolStrokes, PalettePicksAtTheEdges) {
    TPaintBox* palette = Child<TPaintBox>("cnvPalette");
    const int w = palette->width(), h = palette->height();
    ASSERT_GT(w, 8);
    auto release = [&](int x, int y) { QTest::mouseRelease(palette, Qt::LeftButton, {}, {x, y}); };
    release(1, 1);
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 0);
    release(w - 1, h - 1);
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 255);
    EXPECT_EQ(Child<QLabel>("lblActiveColour")->text(), "255 (0x0FF)");
    release(w / 8 + 1, h + 1); // just below column 1: the top of column 2
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 64);
    release(-w / 16, 2); // less than a cell left of the box: column 0
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 0);
    release(w + w / 4, 2); // an index past 255 changes nothing
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 0);

    Window->Document().ActiveSection()->Tailer.NormalsMode = 2;
    Window->cboSectionsClick();
    Window->Colours().SetSpectrum(ModeNormals);
    EXPECT_EQ(Child<QLabel>("lblPalette")->text(), " Palette > Normals ");
    EXPECT_EQ(Window->Editor().Colours.NormalsCount(), 35);
    // The direction picker below the palette takes some of its height.
    QApplication::sendPostedEvents();
    EXPECT_LT(palette->height(), h);
    auto centre = [&](int column, int row) {
        const TCellRect r = PaletteCellRect(column, row, palette->width(), palette->height());
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    release(centre(1, 3).x(), centre(1, 3).y()); // normal 35
    EXPECT_EQ(Window->Editor().Tools.ActiveNormal, 35);
    release(centre(1, 4).x(), centre(1, 4).y()); // normal 36 does not exist
    EXPECT_EQ(Window->Editor().Tools.ActiveNormal, 35);
}

} // namespace
} // namespace quolm::test
