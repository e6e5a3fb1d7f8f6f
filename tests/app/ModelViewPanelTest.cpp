// The model view panel in the real window: shown from the View menu, fitted to a model that
// opens, following an edit without a refresh, a click that picks the voxel's section and
// cell, sections hidden from the list, the animation's frames beside the model, the Game View's
// facings and the settings kept between runs.

#include <QComboBox>
#include <QDockWidget>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "app/ModelViewPanel.h"
#include "hva/HVA.h"
#include "views/ModelRenderer.h"

#include "WindowFixture.h"

namespace quolm::test {
namespace {

class ModelViewWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Action("mnuModelView")->trigger();
        QApplication::processEvents();
    }

    // The pixels the model view shows now, and how many are not background.
    const TCanvas& Shown() { return Window->ModelViewer().Picture()->Render(); }
    int Drawn() {
        const TCanvas& c = Shown();
        int drawn = 0;
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x) {
                drawn += c.PixelAt(x, y) != ModelViewBackground;
            }
        }
        return drawn;
    }
    // A pixel that shows a voxel, found by walking out from the middle.
    QPoint AVoxelPixel() {
        const TCanvas& c = Shown();
        for (int r = 0; r < c.Width() / 2; ++r) {
            for (int dx : {-r, r}) {
                const QPoint p(c.Width() / 2 + dx, c.Height() / 2);
                if (c.PixelAt(p.x(), p.y()) != ModelViewBackground) {
                    return p;
                }
            }
        }
        return {-1, -1};
    }
};

TEST_F(ModelViewWindow, ShowsTheOpenModelFittedAndFollowsAnEditAtOnce) {
    ASSERT_TRUE(Window->ModelViewer().Dock()->isVisible());
    OpenOneSection("block", 8, 8, 8, [](TVoxelSection&) {});
    EXPECT_EQ(Drawn(), 0); // no voxel yet
    // A stroke in the slice views reaches the model view through the notice alone.
    Window->Document().EditSection(ChangeCells, [](TVoxelSection& s) {
        for (int x = 0; x < 8; ++x) {
            s.SetVoxel(x, 3, 3, {40, 0, 0, 1});
        }
        return true;
    });
    const int bar = Drawn();
    EXPECT_GT(bar, 0);
    Window->Document().UndoStep();
    EXPECT_EQ(Drawn(), 0);
    Window->Document().RedoStep();
    // Fitted: the bar spans a good part of the panel's width.
    const TCanvas& c = Shown();
    int left = c.Width(), right = -1;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.PixelAt(x, y) != ModelViewBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(right - left, c.Width() / 3);

    // Unchecked in the list, the section is not drawn.
    QListWidget* list = Child<QListWidget>("lstModelSections");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "block");
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Drawn(), 0);
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(Drawn(), bar);
}

TEST_F(ModelViewWindow, AClickOnAVoxelMakesItsSectionActiveAndMovesTheSlices) {
    Window->OpenVoxel(CopyOfSample().string());
    ASSERT_GE(Window->Document().VoxelFile()->Sections.size(), 2u);
    Window->Document().SelectSection(1);
    const QPoint at = AVoxelPixel();
    ASSERT_GE(at.x(), 0);
    const std::optional<TModelHit> hit = Window->ModelViewer().View().Pick(at.x(), at.y());
    ASSERT_TRUE(hit);
    QTest::mouseClick(Window->ModelViewer().Picture(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Window->Document().ActiveIndex(), int(hit->Section));
    const TSectionEditorState& s = *Window->Editor().State();
    EXPECT_EQ((TCell{s.X, s.Y, s.Z}), (TCell{hit->X, hit->Y, hit->Z}));
    EXPECT_TRUE(s.Section().GetVoxel(hit->X, hit->Y, hit->Z).Used);
    EXPECT_EQ(Child<QLabel>("pnlModelPick")->text().toStdString(),
              "Model view: " + s.Section().GetName() + ", x " + std::to_string(hit->X) + ", y " +
                  std::to_string(hit->Y) + ", z " + std::to_string(hit->Z));
    // A drag turns the camera and picks nothing.
    const double yaw = Window->ModelViewer().View().Camera.Yaw;
    TPaintBox* picture = Window->ModelViewer().Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, at);
    QTest::mouseMove(picture, at + QPoint(40, 0));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, at + QPoint(40, 0));
    EXPECT_NE(Window->ModelViewer().View().Camera.Yaw, yaw);
}

TEST_F(ModelViewWindow, TheAnimationBesideTheModelPosesItFrameByFrame) {
    const fs::path model = CopyOfSample("posed.vxl");
    TVoxel read;
    ASSERT_TRUE(read.LoadFromFile(model.string()).Ok());
    VoxelAnimation animation;
    animation.Resize(3, std::uint32_t(read.Sections.size()));
    for (std::size_t frame = 0; frame < 3; ++frame) {
        for (std::size_t section = 0; section < read.Sections.size(); ++section) {
            TMatrix m{}; // row by row, the translation last in each
            m[0] = m[5] = m[10] = 1;
            m[3] = float(frame * 40); // each frame further east
            animation.SetTransform(frame, section, m);
        }
    }
    ASSERT_TRUE(WriteHVAFile((Dir / "posed.hva").string(), animation).Ok());
    Window->OpenVoxel(model.string());
    QSpinBox* frame = Child<QSpinBox>("spnModelFrame");
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(frame->maximum(), 2);
    EXPECT_TRUE(Window->ModelViewer().View().Scene.Posed());
    const TCanvas first = Shown();
    frame->setValue(2);
    EXPECT_EQ(Window->ModelViewer().View().Scene.Frame(), 2u);
    const TCanvas& moved = Shown();
    ASSERT_EQ(moved.Width(), first.Width());
    EXPECT_FALSE(std::equal(first.Pixels(), first.Pixels() + first.Width() * first.Height(),
                            moved.Pixels()));
    // Another model without an animation: no frames.
    OpenOneSection("plain", 4, 4, 4, [](TVoxelSection& s) { s.SetVoxel(1, 1, 1, {9, 0, 0, 1}); });
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(Window->ModelViewer().View().Scene.Posed());
}

TEST_F(ModelViewWindow, GameViewStepsThroughTheFacingsAndGoesBack) {
    Window->OpenVoxel(CopyOfSample().string());
    TModelViewPanel& panel = Window->ModelViewer();
    const TModelCamera before = panel.View().Camera;
    Child<QComboBox>("cboModelFacings")->setCurrentIndex(0); // 8
    Child<QToolButton>("btnModelGameView")->click();
    EXPECT_EQ(panel.View().Camera.Pitch, GameViewPitch);
    EXPECT_EQ(panel.View().Scene.Heading(), 0.0);
    panel.NextFacing();
    EXPECT_EQ(panel.View().Scene.Heading(), 45.0);
    panel.NextFacing();
    EXPECT_EQ(panel.View().Scene.Heading(), 90.0);
    Child<QToolButton>("btnModelGameView")->click();
    EXPECT_EQ(panel.View().Scene.Heading(), 90.0);
    EXPECT_EQ(panel.View().Camera, before);
}

TEST_F(ModelViewWindow, TheLightAndThePanelAreKeptBetweenRuns) {
    Window->OpenVoxel(CopyOfSample().string());
    Child<QToolButton>("btnModelLit")->click();
    Child<QDoubleSpinBox>("spnLightAmbient")->setValue(0.3);
    Child<QDoubleSpinBox>("spnLightYaw")->setValue(90);
    EXPECT_TRUE(Window->ModelViewer().View().Look.Lit);
    EXPECT_EQ(Window->ModelViewer().View().Look.Light.Ambient[1], 0.3);
    Window->close(); // nothing unsaved: no question
    Window = std::make_unique<TFrmMain>();
    Window->StandIns.SplashEnabled = false;
    Window->resize(1000, 700);
    Window->show();
    QApplication::processEvents();
    EXPECT_TRUE(Window->ModelViewer().Dock()->isVisible());
    EXPECT_TRUE(Window->ModelViewer().View().Look.Lit);
    EXPECT_EQ(Window->ModelViewer().View().Look.Light.Ambient[0], 0.3);
    EXPECT_EQ(Window->ModelViewer().View().Look.Light.Yaw, 90.0);
    // Taken away again for the tests after this one.
    Child<QToolButton>("btnModelLit")->click();
    Window->ModelViewer().Dock()->hide();
    Window->close();
}

} // namespace
} // namespace quolm::test
