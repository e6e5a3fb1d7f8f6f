// The model view panel in the real window: shown from the View menu, fitted to a model that
// opens, docks or resizes, following an edit without a refresh, a click that picks the voxel's
// section and cell, sections hidden from the list, the animation's frames beside the model
// (counted from 1) read again when the file changes on disk, the Game View's facings a step at a
// time, the turret and barrel files beside the model, and the settings kept between runs.

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "app/ModelViewPanel.h"
#include "app/UnitOnDisk.h"
#include "hva/HVA.h"
#include "tests/gui/WaitFor.h"
#include "views/Facings.h"
#include "views/ModelRenderer.h"
#include "views/ModelShadow.h"

#include "WindowFixture.h"

namespace quolm::test {

inline TColor PaletteColourOf(const TModelLook& look, int index) {
    const TRgb c = look.Palette[std::size_t(index)];
    return RGB(c.R, c.G, c.B);
}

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

// While the panel is hidden a model that opens is listed there, but its surfaces wait: they
// are found when the panel shows it.
TEST_F(WindowTest, TheHiddenModelViewListsTheSectionsAndFindsTheirSurfacesWhenShown) {
    TModelViewPanel& panel = Window->ModelViewer();
    ASSERT_FALSE(panel.Dock()->isVisible());
    Window->OpenVoxel(CopyOfSample().string());
    const TModelScene& scene = panel.View().Scene;
    ASSERT_EQ(scene.SectionCount(), Window->Document().VoxelFile()->Sections.size());
    EXPECT_TRUE(scene.SurfacesDue());
    EXPECT_TRUE(scene.Surface(0).Voxels.empty());
    EXPECT_EQ(Child<QListWidget>("lstModelSections")->count(), int(scene.SectionCount()));

    Action("mnuModelView")->trigger();
    QApplication::processEvents();
    const TCanvas& shown = panel.Picture()->Render();
    EXPECT_FALSE(scene.SurfacesDue());
    EXPECT_FALSE(scene.Surface(0).Voxels.empty());
    int drawn = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            drawn += shown.PixelAt(x, y) != ModelViewBackground;
        }
    }
    EXPECT_GT(drawn, 100);
}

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
    // Counted from 1, as the animation editor's timeline counts.
    EXPECT_EQ(frame->minimum(), 1);
    EXPECT_EQ(frame->maximum(), 3);
    EXPECT_EQ(frame->value(), 1);
    EXPECT_TRUE(Window->ModelViewer().View().Scene.Posed());
    const TCanvas first = Shown();
    frame->setValue(3);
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

// Game View shows the games' facing 0 (the upper right) and names it; a button or a key steps
// it by the facings chosen, and it never turns by itself.
TEST_F(ModelViewWindow, GameViewStepsThroughTheFacingsAndGoesBack) {
    Window->OpenVoxel(CopyOfSample().string());
    TModelViewPanel& panel = Window->ModelViewer();
    const TModelCamera before = panel.View().Camera;
    QLabel* facing = Child<QLabel>("lblModelFacing");
    QToolButton* on = Child<QToolButton>("btnModelFacingOn");
    EXPECT_FALSE(on->isEnabled());
    Child<QComboBox>("cboModelFacings")->setCurrentIndex(0); // 8
    Child<QToolButton>("btnModelGameView")->click();
    EXPECT_EQ(panel.View().Camera.Pitch, GameViewPitch);
    EXPECT_EQ(panel.View().Scene.Heading(), 45.0);
    EXPECT_EQ(facing->text(), "Facing 0");
    EXPECT_TRUE(on->isEnabled());
    on->click();
    EXPECT_EQ(panel.View().Scene.Heading(), 90.0);
    EXPECT_EQ(facing->text(), "Facing 32");
    QTest::keyClick(Window.get(), Qt::Key_BracketRight);
    EXPECT_EQ(panel.Facing(), 64);
    EXPECT_EQ(panel.View().Scene.Heading(), 135.0);
    QTest::keyClick(Window.get(), Qt::Key_BracketLeft);
    Child<QToolButton>("btnModelFacingBack")->click();
    EXPECT_EQ(panel.Facing(), 0);
    Child<QToolButton>("btnModelFacingBack")->click();
    EXPECT_EQ(panel.Facing(), 224);
    EXPECT_EQ(facing->text(), "Facing 224");
    QTest::qWait(400); // nothing turns by itself
    EXPECT_EQ(panel.Facing(), 224);
    Child<QToolButton>("btnModelGameView")->click();
    EXPECT_EQ(panel.View().Scene.Heading(), 90.0);
    EXPECT_EQ(panel.View().Camera, before);
    EXPECT_FALSE(on->isEnabled());
}

// The animation beside the model is read again when it changes on disk, replaced by a save
// (a new file renamed over it) or written in place; the frame shown stays while it is there.
TEST_F(ModelViewWindow, TheViewReadsARewrittenAnimationAgain) {
    OpenOneSection("walker", 6, 6, 6, [](TVoxelSection& s) { s.SetVoxel(2, 2, 2, {40, 0, 0, 1}); });
    QSpinBox* frame = Child<QSpinBox>("spnModelFrame");
    EXPECT_FALSE(frame->isEnabled());
    const auto write = [this](std::uint32_t frames, float east) {
        VoxelAnimation animation;
        animation.Resize(frames, 1);
        for (std::uint32_t f = 0; f < frames; ++f) {
            TMatrix m{};
            m[0] = m[5] = m[10] = 1;
            m[3] = east * float(f);
            animation.SetTransform(f, 0, m);
        }
        return WriteHVAFile((Dir / "walker.hva").string(), animation).Ok();
    };
    ASSERT_TRUE(write(2, 10)); // a new file in the folder
    ASSERT_TRUE(WaitFor([&] { return frame->isEnabled() && frame->maximum() == 2; }));
    frame->setValue(2);
    const TSectionPlacement moved = Window->ModelViewer().View().Scene.Placement(0);
    ASSERT_TRUE(write(4, 30)); // saved over it
    ASSERT_TRUE(WaitFor([&] { return frame->maximum() == 4; }));
    EXPECT_EQ(frame->value(), 2); // the frame shown stays
    EXPECT_EQ(Window->ModelViewer().View().Scene.Frame(), 1u);
    EXPECT_NE(Window->ModelViewer().View().Scene.Placement(0).Centre, moved.Centre);
    fs::remove(Dir / "walker.hva");
    ASSERT_TRUE(WaitFor([&] { return !frame->isEnabled(); }));
    EXPECT_FALSE(Window->ModelViewer().View().Scene.Posed());
}

// A model with its turret file beside it: the unit is drawn whole, the list shows each file's
// sections under its name, and a click on the turret names its file and leaves the editing
// where it was.
TEST_F(ModelViewWindow, TheTurretFileBesideTheModelIsDrawnAndNamed) {
    {
        TVoxel turret;
        const auto& bytes = BuiltinModel();
        turret.LoadFromBytes(bytes.data(), bytes.size());
        turret.Sections.clear();
        turret.Sections.push_back(std::make_unique<TVoxelSection>("Gun", 0, 4, 4, 4));
        TVoxelSection& s = *turret.Sections[0];
        s.Tailer.NormalsMode = 4;
        for (int a = 0; a < 3; ++a) {
            s.Tailer.MinBounds[a] = a == 2 ? 8.0f : -2.0f; // above the hull
            s.Tailer.MaxBounds[a] = s.Tailer.MinBounds[a] + 4;
        }
        for (TVoxelPacked& w : s.Cells()) {
            w = PackVoxel({200, 0, 0, 1});
        }
        ASSERT_TRUE(turret.SaveToFile((Dir / "hulltur.vxl").string()).Ok());
    }
    OpenOneSection("hull", 10, 10, 8, [](TVoxelSection& s) {
        for (int a = 0; a < 3; ++a) {
            s.Tailer.MinBounds[a] = a == 2 ? 0.0f : -5.0f;
            s.Tailer.MaxBounds[a] = s.Tailer.MinBounds[a] + (a == 2 ? 8 : 10);
        }
        for (TVoxelPacked& w : s.Cells()) {
            w = PackVoxel({40, 0, 0, 1});
        }
    });
    TModelViewPanel& panel = Window->ModelViewer();
    ASSERT_TRUE(panel.Files().Part(TUnitPart::Turret).Model);
    EXPECT_EQ(panel.View().Scene.SectionCount(), 2u);
    QListWidget* list = Child<QListWidget>("lstModelSections");
    ASSERT_EQ(list->count(), 4);
    const char* rows[] = {"hull.vxl", "hull", "hulltur.vxl", "Gun"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->item(i)->text().toStdString(), rows[i]);
    }
    EXPECT_FALSE(list->item(2)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(Child<QWidget>("spnTurretOffset")->isVisibleTo(panel.Dock()));

    // From straight above, the middle shows the turret.
    panel.View().Camera.Yaw = 0;
    panel.View().Camera.Pitch = 90;
    panel.View().Camera.Target = {0, 0, 0};
    panel.View().Camera.Zoom = 4;
    const TCanvas& c = Shown();
    const QPoint middle(c.Width() / 2, c.Height() / 2);
    EXPECT_EQ(c.PixelAt(middle.x(), middle.y()), test::PaletteColourOf(panel.View().Look, 200));
    const TSectionEditorState& before = *Window->Editor().State();
    const TCell cursor{before.X, before.Y, before.Z};
    QTest::mouseClick(panel.Picture(), Qt::LeftButton, {}, middle);
    const QString status = Child<QLabel>("pnlModelPick")->text();
    EXPECT_TRUE(status.startsWith("Model view: Gun in hulltur.vxl, x ")) << status.toStdString();
    const TSectionEditorState& after = *Window->Editor().State();
    EXPECT_EQ((TCell{after.X, after.Y, after.Z}), cursor);
    EXPECT_EQ(Window->Document().ActiveIndex(), 0);

    // Unchecked, the turret goes; the turret's facing turns it.
    list->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Shown().PixelAt(middle.x(), middle.y()),
              test::PaletteColourOf(panel.View().Look, 40));
    Child<QSpinBox>("spnTurretFacing")->setValue(64);
    EXPECT_EQ(panel.View().Scene.TurretFacing(), 64);
}

// Fitted when the panel opens, floats, docks or changes size, whatever the zoom was.
TEST_F(ModelViewWindow, FittedWhenDockedFloatedOrResized) {
    OpenOneSection("block", 8, 8, 8, [](TVoxelSection& s) { s.SetVoxel(3, 3, 3, {40, 0, 0, 1}); });
    TModelViewPanel& panel = Window->ModelViewer();
    Shown();
    const auto fitted = [&panel] {
        TModelCamera camera = panel.View().Camera;
        camera.Fit(panel.View().ShownCorners(), panel.Picture()->width(),
                   panel.Picture()->height());
        return camera;
    };
    EXPECT_EQ(panel.View().Camera, fitted());
    panel.View().Camera.ZoomAbout(3, 10, 10, panel.Picture()->width(), panel.Picture()->height());
    panel.Dock()->setFloating(true);
    panel.Dock()->resize(500, 420);
    ASSERT_TRUE(WaitFor([&] { return panel.Picture()->width() > 300; }));
    Shown();
    EXPECT_EQ(panel.View().Camera, fitted());
    panel.View().Camera.ZoomAbout(3, 10, 10, panel.Picture()->width(), panel.Picture()->height());
    panel.Dock()->setFloating(false);
    QApplication::processEvents();
    Shown();
    EXPECT_EQ(panel.View().Camera, fitted());
    // The picture made smaller.
    panel.View().Camera.ZoomAbout(3, 10, 10, panel.Picture()->width(), panel.Picture()->height());
    panel.Picture()->resize(panel.Picture()->width() - 60, panel.Picture()->height() - 30);
    Shown();
    EXPECT_EQ(panel.View().Camera, fitted());
}

// The shadow's box: on by default, off leaves the ground as it is, and kept in the settings.
TEST_F(ModelViewWindow, TheShadowCanBeLeftOut) {
    OpenOneSection("post", 1, 1, 6, [](TVoxelSection& s) {
        for (int z = 0; z < 6; ++z) {
            s.SetVoxel(0, 0, z, {40, 0, 0, 1});
        }
    });
    QCheckBox* shadow = Child<QCheckBox>("chkModelShadow");
    EXPECT_TRUE(shadow->isChecked());
    const auto shadowed = [this] {
        const TColor dark = ShadowOver(ModelViewBackground);
        const TCanvas& c = Shown();
        int n = 0;
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x) {
                n += c.PixelAt(x, y) == dark;
            }
        }
        return n;
    };
    EXPECT_GT(shadowed(), 20);
    shadow->click();
    EXPECT_FALSE(Window->ModelViewer().View().Look.Shadow);
    EXPECT_EQ(shadowed(), 0);
    shadow->click();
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
