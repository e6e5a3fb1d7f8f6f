// The 3-D preview panel of the main window: its controls, what they draw, and when.

#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "WindowFixture.h"
#include "normals/NormalTables.h"

namespace quolm::test {
namespace {

class Preview3D : public WindowTest {
protected:
    // Two voxels of the Red Alert 2 table's normals 0 and 100, a little apart.
    void OpenModel() {
        OpenOneSection("Preview", 6, 6, 6, [](TVoxelSection& s) {
            s.SetVoxel(1, 1, 1, {60, 0, 0, 1});
            s.SetVoxel(4, 2, 5, {130, 100, 0, 1});
        });
        ASSERT_NE(Window->ActiveSection(), nullptr);
    }

    std::vector<QWidget*> Controls() const {
        return {Window->btn3DRefreshView, Window->btn3DRotateX, Window->btn3DRotateY,
                Window->btn3DRotateZ,     Window->spin3Djmp,    Window->btn3DLit};
    }

    // What the renderer paints at the image's size after the refresh and the given turns.
    std::vector<std::uint32_t> Expected(const std::vector<std::pair<int, int>>& turns,
                                        bool lit = false, double scale = 2, double dot = 2) {
        const TVoxelSection& s = *Window->ActiveSection();
        TVoxel3DView view;
        view.Lit = lit;
        view.Scale = scale;
        view.DotSize = dot;
        EXPECT_TRUE(view.Rebuild(s, GameNormalsXYZ(s.Tailer.NormalsMode)));
        TCanvas c(Window->pb->width(), Window->pb->height());
        EXPECT_TRUE(view.Rotate(c, c.Width(), c.Height(), &s, 0, -1));
        for (const auto& [a, b] : turns) {
            EXPECT_TRUE(view.Rotate(c, c.Width(), c.Height(), &s, a, b));
        }
        return Pixels(c);
    }

    static std::vector<std::uint32_t> Pixels(const TCanvas& c) {
        return std::vector(c.Pixels(), c.Pixels() + c.Width() * c.Height());
    }
    std::vector<std::uint32_t> Shown() { return Pixels(Window->pb->Render()); }
};

TEST_F(Preview3D, ControlsFollowTheOpenModelAndCarryTheirHints) {
    for (QWidget* w : Controls()) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(Window->mnu3DZoomIn->isEnabled());
    EXPECT_TRUE(Window->pb->isEnabled()); // the pop-up menu is always there
    EXPECT_EQ(Window->btn3DRefreshView->toolTip(), "Refresh View");
    EXPECT_EQ(Window->btn3DRotateX->toolTip(), "Rotate X");
    EXPECT_EQ(Window->btn3DRotateY->toolTip(), "Rotate Y");
    EXPECT_EQ(Window->btn3DRotateZ->toolTip(), "Rotate Z");
    EXPECT_EQ(Window->spin3Djmp->toolTip(), "Rotate Step Size");
    EXPECT_EQ(Window->btn3DLit->toolTip(), "Shade by normals");
    EXPECT_EQ(Window->spin3Djmp->value(), 10);
    EXPECT_EQ(Window->spin3Djmp->minimum(), 1);
    EXPECT_EQ(Window->spin3Djmp->maximum(), 99);
    EXPECT_EQ(Window->popup3dview->actions().size(), 2);
    EXPECT_EQ(Window->mnu3DZoomIn->text(), "Zoom &In");
    EXPECT_EQ(Window->mnu3DZoomOut->text(), "Zoom &Out");

    // Without a section the refresh and the zoom do nothing but keep the zoom.
    Window->mnu3DZoomOut->trigger();
    EXPECT_FALSE(Window->Preview3D->Built());
    EXPECT_EQ(Window->Preview3D->Scale, 1.0);

    OpenModel();
    for (QWidget* w : Controls()) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
    Window->SetIsEditable(false);
    EXPECT_FALSE(Window->btn3DRotateZ->isEnabled());
    EXPECT_FALSE(Window->spin3Djmp->isEnabled());
}

TEST_F(Preview3D, ButtonsDrawWhatTheRendererPaints) {
    OpenModel();
    EXPECT_FALSE(Window->Preview3D->Built());                // nothing until the user asks
    QTest::mouseClick(Window->btn3DRotateX, Qt::LeftButton); // refreshes first, then turns
    EXPECT_TRUE(Window->Preview3D->Built());
    EXPECT_EQ(Shown(), Expected({{0, -10}}));

    Window->spin3Djmp->setValue(31);
    QTest::mouseClick(Window->btn3DRotateY, Qt::LeftButton);
    QTest::mouseClick(Window->btn3DRotateZ, Qt::LeftButton);
    EXPECT_EQ(Shown(), Expected({{0, -10}, {-31, 0}, {31, 0}}));

    QTest::mouseClick(Window->btn3DRefreshView, Qt::LeftButton); // undoes the turns
    EXPECT_EQ(Shown(), Expected({}));
    const QPoint centre(Window->pb->width() / 2 + 2, Window->pb->height() / 2 + 2);
    EXPECT_EQ(Window->pb->Render().PixelAt(centre.x(), centre.y()), Window->ColourTable[60]);

    Window->mnu3DZoomIn->trigger();
    EXPECT_EQ(Shown(), Expected({}, false, 3, 3.5));
    Window->mnu3DZoomOut->trigger();
    Window->mnu3DZoomOut->trigger();
    EXPECT_EQ(Shown(), Expected({}, false, 1, 0.5));
}

TEST_F(Preview3D, EditsShowAtTheNextRefreshOnly) {
    OpenModel();
    Window->btn3DRefreshViewClick();
    const std::vector<std::uint32_t> before = Shown();
    Window->ActiveSection()->SetVoxel(1, 1, 1, {200, 0, 0, 1});
    Window->RefreshViews();
    EXPECT_EQ(Shown(), before);
    Window->btn3DRefreshViewClick();
    EXPECT_NE(Shown(), before);
    EXPECT_EQ(Shown(), Expected({}));
}

TEST_F(Preview3D, LitShadesTheTurnedPointsAndOffGivesThePlainPicture) {
    OpenModel();
    Window->btn3DRotateXClick();
    const std::vector<std::uint32_t> plain = Shown();
    QTest::mouseClick(Window->btn3DLit, Qt::LeftButton);
    EXPECT_TRUE(Window->Preview3D->Lit);
    EXPECT_EQ(Shown(), Expected({{0, -10}}, true)); // shaded, not turned again
    EXPECT_NE(Shown(), plain);
    QTest::mouseClick(Window->btn3DLit, Qt::LeftButton);
    EXPECT_EQ(Shown(), plain);
}

TEST_F(Preview3D, ThePictureFollowsTheImagesSize) {
    OpenModel();
    Window->btn3DRefreshViewClick();
    Window->resize(1100, 800);
    QApplication::processEvents();
    EXPECT_EQ(Window->Preview3DPicture.Width(), Window->pb->width());
    EXPECT_EQ(Window->Preview3DPicture.Height(), Window->pb->height());
    EXPECT_EQ(Shown(), Expected({}));
}

TEST_F(Preview3D, DrawsWithThePaletteInUseAndForgetsTheModelBefore) {
    // One voxel of the remap range in the middle of the picture.
    OpenOneSection("Remap", 1, 1, 1, [](TVoxelSection& s) { s.SetVoxel(0, 0, 0, {20, 0, 0, 1}); });
    Window->btn3DRefreshViewClick();
    TCanvas picture = Window->pb->Render();
    const QPoint centre(picture.Width() / 2 + 1, picture.Height() / 2 + 1);
    auto shownAtCentre = [&] { return Window->pb->Render().PixelAt(centre.x(), centre.y()); };
    EXPECT_EQ(shownAtCentre(), Window->ColourTable[20]);
    const TColor builtin = shownAtCentre();
    Window->SetHouseColour(2);
    EXPECT_NE(Window->ColourTable[20], builtin);
    EXPECT_EQ(shownAtCentre(), Window->ColourTable[20]); // at once, points unchanged
    Window->SetHouseColour(-1);
    EXPECT_EQ(shownAtCentre(), builtin);

    // Another model: nothing of this one stays in the preview.
    OpenModel();
    EXPECT_FALSE(Window->Preview3D->Built());
    for (std::uint32_t pixel : Shown()) {
        ASSERT_EQ(pixel, PixelFromColor(ButtonFaceColour));
    }
}

} // namespace
} // namespace quolm::test
