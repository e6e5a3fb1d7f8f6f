// The views as the window paints them, and undo and redo of recorded steps.

#include <QPixmap>
#include <cstdlib>

#include "WindowFixture.h"

namespace quolm::test {
namespace {

// A 4 x 4 x 4 model: voxel A in the cursor's slice x = 2, voxel B behind it at x = 3.
class PaintedViews : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        OpenOneSection("Cube", 4, 4, 4, [](TVoxelSection& s) {
            s.SetVoxel(2, 1, 1, {20, 3, 0, 1});
            s.SetVoxel(3, 2, 2, {40, 7, 0, 1});
        });
    }

    // The centre pixel, and a pixel just inside the corner, of view 0's cell (column, row).
    TColor CellCentre(int column, int row) {
        const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
        const int s = info.CellSize;
        return Painted(0).PixelAt(info.OffsetX + column * s + s / 2,
                                  info.OffsetY + row * s + s / 3);
    }
    TColor CellCorner(int column, int row) {
        const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
        const int s = info.CellSize;
        return Painted(0).PixelAt(info.OffsetX + column * s, info.OffsetY + row * s);
    }
    TColor Table(int index) const { return Window->Editor().Colours[index]; }
};

// Along X, towards: column = y, row = 3 - z. A is cell (1, 2), B is cell (2, 1).
TEST_F(PaintedViews, EachViewModeShowsTheSliceItsOwnWay) {
    ASSERT_TRUE(Window->Editor().IsEditable);
    const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
    ASSERT_GT(info.CellSize, 20);
    ASSERT_TRUE(info.OffsetX > 0 || info.OffsetY > 0);
    EXPECT_EQ(Painted(0).PixelAt(0, 0), EmptyCellColour); // margin
    Window->Editor().Tools.MouseIsDown = true;            // no cursor lines over the cells

    Window->mnuViewModeClick(ModeFull);
    EXPECT_EQ(CellCentre(1, 2), Table(20));
    EXPECT_EQ(CellCorner(1, 2), Table(20));
    EXPECT_EQ(CellCentre(2, 1), Table(40));
    EXPECT_EQ(CellCentre(0, 0), EmptyCellColour);

    Window->mnuViewModeClick(ModeEmphasiseDepth);
    EXPECT_EQ(CellCorner(1, 2), RGB(255, 0, 0)); // the slice's voxel is outlined
    EXPECT_EQ(CellCentre(1, 2), Table(20));
    EXPECT_EQ(CellCorner(2, 1), Table(40));

    Window->mnuViewModeClick(ModeCrossSection);
    EXPECT_EQ(CellCentre(1, 2), Table(20));
    EXPECT_EQ(CellCentre(2, 1), EmptyCellColour); // behind the slice: not drawn

    Window->Editor().Tools.MouseIsDown = false;
    Window->mnuViewModeClick(ModeFull);
    // The cursor (2, 2, 2) lies under cell (2, 1): its lines invert the pixels they cross.
    EXPECT_NE(CellCentre(2, 1), Table(40));
    EXPECT_EQ(CellCorner(1, 2), Table(20));
}

TEST_F(PaintedViews, NormalsSpectrumDrawsNormalIndices) {
    Window->Editor().Tools.Spectrum = ModeNormals;
    Window->Editor().States.SetSpectrum(ModeNormals);
    Window->Views().RefreshViews();
    Window->Editor().Tools.MouseIsDown = true;
    Window->mnuViewModeClick(ModeFull);
    EXPECT_EQ(Window->Editor().Colours.NormalsCount(), 244);
    EXPECT_EQ(CellCentre(1, 2), Table(258 + 3));
    EXPECT_EQ(CellCentre(2, 1), Table(258 + 7));
    EXPECT_EQ(CellCentre(3, 3), EmptyCellColour);
}

TEST_F(PaintedViews, SideViewsShowTheOtherAxes) {
    // View 1 looks along Y from y = 2: B (3, 2, 2) lies in the slice, A (y = 1) is in front.
    Window->Editor().Tools.MouseIsDown = true;
    Window->mnuViewModeClick(ModeFull);
    const TVoxelView& v1 = *Window->Editor().State()->Views[1];
    const TViewInfo& info = Window->Editor().State()->ViewInfo[1];
    const int s = info.CellSize;
    const TCanvas& canvas = Painted(1);
    EXPECT_EQ(v1.Cell(3, 1).Colour, 40);
    EXPECT_EQ(canvas.PixelAt(info.OffsetX + 3 * s + s / 2, info.OffsetY + 1 * s + s / 2),
              Table(40));
    EXPECT_EQ(v1.Cell(2, 2).Colour, EmptyCell);
}

// Every step is kept (no ring of a fixed depth): undo reaches back to the state opened.
TEST_F(PaintedViews, UndoReachesEveryStepAndRedoInvalidation) {
    TVoxelSection& s = *Window->Document().ActiveSection();
    EXPECT_FALSE(Action("mnuUndo")->isEnabled());
    EXPECT_FALSE(Action("mnuBarRedo")->isEnabled());
    const std::uint8_t base = s.GetVoxel(2, 0, 0).Colour;
    auto record = [&](int step) {
        Window->Document().EditSection(ChangeCells, [step](TVoxelSection& s) {
            s.SetVoxel(2, 0, 0, {std::uint8_t(step), 0, 0, 1});
            return true;
        });
    };
    for (int step = 1; step <= 19; ++step) {
        record(step);
    }
    EXPECT_TRUE(Action("mnuBarUndo")->isEnabled());
    int undos = 0;
    while (Action("mnuUndo")->isEnabled()) {
        Window->mnuUndoClick();
        ++undos;
    }
    EXPECT_EQ(undos, 19);
    EXPECT_EQ(s.GetVoxel(2, 0, 0).Colour, base); // back at the state opened
    Window->mnuRedoClick();
    EXPECT_EQ(Shown().Views[0]->Cell(0, 3).Colour, 1); // the views were refreshed

    Window->mnuRedoClick();
    Window->mnuRedoClick();
    EXPECT_EQ(s.GetVoxel(2, 0, 0).Colour, 3);
    EXPECT_TRUE(Action("mnuRedo")->isEnabled());
    record(50);
    EXPECT_FALSE(Action("mnuRedo")->isEnabled());
    EXPECT_FALSE(Action("mnuBarRedo")->isEnabled());
    Window->mnuUndoClick();
    EXPECT_EQ(s.GetVoxel(2, 0, 0).Colour, 3);
    EXPECT_TRUE(Window->Document().Changed()); // away from the state opened
}

// The title marks unsaved changes, and the mark goes when Undo reaches the state saved.
TEST_F(PaintedViews, TheTitleMarksChangesUntilUndoReachesTheSavedState) {
    const QString clean = Window->windowTitle();
    ASSERT_FALSE(clean.endsWith('*'));
    Window->Document().EditSection(ChangeCells, [](TVoxelSection& s) {
        s.SetVoxel(1, 0, 0, {9, 0, 0, 1});
        return true;
    });
    EXPECT_EQ(Window->windowTitle(), clean + "*");
    Window->mnuUndoClick();
    EXPECT_EQ(Window->windowTitle(), clean);
    Window->mnuRedoClick();
    EXPECT_EQ(Window->windowTitle(), clean + "*");
}

TEST_F(PaintedViews, SelectingASectionKeepsItsHistory) {
    Window->Document().EditSection(ChangeCells, [](TVoxelSection& s) {
        s.SetVoxel(0, 0, 0, {5, 0, 0, 1});
        return true;
    });
    ASSERT_TRUE(Action("mnuUndo")->isEnabled());
    Window->cboSectionsClick(); // the same section again
    EXPECT_TRUE(Action("mnuUndo")->isEnabled());
    EXPECT_EQ(Window->Document().History().Position(), 1u);
}

TEST_F(WindowTest, ScreenshotOfTheSample) {
    Window->OpenVoxel(CopyOfSample().string());
    ASSERT_TRUE(Window->Editor().IsEditable);
    const char* path = std::getenv("QUOLM_SCREENSHOT");
    const QPixmap shot = Window->grab();
    EXPECT_EQ(shot.width(), Window->width());
    if (path) {
        shot.save(path);
    }
}

} // namespace
} // namespace quolm::test
