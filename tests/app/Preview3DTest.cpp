// The 3-D preview panel of the main window: its controls, what they draw, and when.

#include <QElapsedTimer>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "WindowFixture.h"
#include "normals/NormalTables.h"

namespace quolm::test {
namespace {

// Checks the preview panel by comparing its pixels with those of a second renderer. OpenModel
// loads a small section, the test works the panel's buttons and menu actions, and Shown reads back
// what the image paints. Expected builds a fresh TVoxel3DView from the same section and applies
// the same turns, so the two pictures must agree pixel for pixel. A refresh takes the points from
// the section; later edits stay out of the picture until the next one.
class Preview3D : public WindowTest {
protected:
    // Two voxels of the Red Alert 2 table's normals 0 and 100, a little apart.
    void OpenModel() {
        OpenOneSection("Preview", 6, 6, 6, [](TVoxelSection& s) {
            s.SetVoxel(1, 1, 1, {60, 0, 0, 1});
            s.SetVoxel(4, 2, 5, {130, 100, 0, 1});
        });
        ASSERT_NE(Window->Document().ActiveSection(), nullptr);
    }

    // These are the controls that follow the open model. The image and its zoom actions are left
    // out because they are enabled without one.
    std::vector<QWidget*> Controls() const {
        return {Child<QToolButton>("btn3DRefreshView"),
                Child<QToolButton>("btn3DRotateX"),
                Child<QToolButton>("btn3DRotateY"),
                Child<QToolButton>("btn3DRotateZ"),
                Window->Preview().Step(),
                Child<QToolButton>("btn3DLit")};
    }

    // What the renderer paints at the image's size after the refresh and the given turns.
    std::vector<std::uint32_t> Expected(const std::vector<std::pair<int, int>>& turns,
                                        bool lit = false, double scale = 2, double dot = 2) {
        // The section is read at the time of the call, so after an edit this must be called again
        // to include it. The default scale and dot size of 2 are what the panel uses after a
        // refresh without zooming.
        const TVoxelSection& s = *Window->Document().ActiveSection();
        TVoxel3DView view;
        view.Lit = lit;
        view.Scale = scale;
        view.DotSize = dot;
        // The points must exist before anything can be turned. The table of normals is chosen by
        // the section's own mode.
        EXPECT_TRUE(view.Rebuild(s, GameNormalsXYZ(s.Tailer.NormalsMode)));
        TCanvas c(Window->Preview().Image()->width(), Window->Preview().Image()->height());
        // This small turn is the one a refresh makes, so it is part of the picture even when
        // `turns` is empty.
        EXPECT_TRUE(view.Rotate(c, c.Width(), c.Height(), &s, 0, -1));
        for (const auto& [a, b] : turns) {
            // Turns add up on the same view, so they must be listed in the order in which the
            // buttons were pressed.
            EXPECT_TRUE(view.Rotate(c, c.Width(), c.Height(), &s, a, b));
        }
        return Pixels(c);
    }

    static std::vector<std::uint32_t> Pixels(const TCanvas& c) {
        // The pixels are copied out, so a picture kept by a test is not changed by a later render.
        return std::vector(c.Pixels(), c.Pixels() + c.Width() * c.Height());
    }
    std::vector<std::uint32_t> Shown() { return Pixels(Window->Preview().Image()->Render()); }
};

TEST_F(Preview3D, ControlsFollowTheOpenModelAndCarryTheirHints) {
    for (QWidget* w : Controls()) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(Action("mnu3DZoomIn")->isEnabled());
    EXPECT_TRUE(Window->Preview().Image()->isEnabled()); // the pop-up menu is always there
    EXPECT_EQ(Child<QToolButton>("btn3DRefreshView")->toolTip(), "Refresh View");
    EXPECT_EQ(Child<QToolButton>("btn3DRotateX")->toolTip(), "Rotate X");
    EXPECT_EQ(Child<QToolButton>("btn3DRotateY")->toolTip(), "Rotate Y");
    EXPECT_EQ(Child<QToolButton>("btn3DRotateZ")->toolTip(), "Rotate Z");
    EXPECT_EQ(Window->Preview().Step()->toolTip(), "Rotate Step Size");
    EXPECT_EQ(Child<QToolButton>("btn3DLit")->toolTip(), "Shade by normals");
    EXPECT_EQ(Window->Preview().Step()->value(), 10);
    EXPECT_EQ(Window->Preview().Step()->minimum(), 1);
    EXPECT_EQ(Window->Preview().Step()->maximum(), 99);
    EXPECT_EQ(Window->Preview().Popup()->actions().size(), 2);
    EXPECT_EQ(Action("mnu3DZoomIn")->text(), "Zoom &In");
    EXPECT_EQ(Action("mnu3DZoomOut")->text(), "Zoom &Out");

    // Without a section the refresh and the zoom do nothing but keep the zoom.
    Action("mnu3DZoomOut")->trigger();
    EXPECT_FALSE(Window->Preview().Preview().Built());
    EXPECT_EQ(Window->Preview().Preview().Scale, 1.0);

    OpenModel();
    for (QWidget* w : Controls()) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
    Window->SetIsEditable(false);
    EXPECT_FALSE(Child<QToolButton>("btn3DRotateZ")->isEnabled());
    EXPECT_FALSE(Window->Preview().Step()->isEnabled());
}

TEST_F(Preview3D, ButtonsDrawWhatTheRendererPaints) {
    OpenModel();
    EXPECT_FALSE(Window->Preview().Preview().Built()); // nothing until the user asks
    QTest::mouseClick(Child<QToolButton>("btn3DRotateX"),
                      Qt::LeftButton); // refreshes first, then turns
    EXPECT_TRUE(Window->Preview().Preview().Built());
    EXPECT_EQ(Shown(), Expected({{0, -10}}));

    Window->Preview().Step()->setValue(31);
    QTest::mouseClick(Child<QToolButton>("btn3DRotateY"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>("btn3DRotateZ"), Qt::LeftButton);
    EXPECT_EQ(Shown(), Expected({{0, -10}, {-31, 0}, {31, 0}}));

    QTest::mouseClick(Child<QToolButton>("btn3DRefreshView"), Qt::LeftButton); // undoes the turns
    EXPECT_EQ(Shown(), Expected({}));
    const QPoint centre(Window->Preview().Image()->width() / 2 + 2,
                        Window->Preview().Image()->height() / 2 + 2);
    EXPECT_EQ(Window->Preview().Image()->Render().PixelAt(centre.x(), centre.y()),
              Window->Editor().Colours[60]);

    Action("mnu3DZoomIn")->trigger();
    EXPECT_EQ(Shown(), Expected({}, false, 3, 3.5));
    Action("mnu3DZoomOut")->trigger();
    Action("mnu3DZoomOut")->trigger();
    EXPECT_EQ(Shown(), Expected({}, false, 1, 0.5));
}

TEST_F(Preview3D, EditsShowAtTheNextRefreshOnly) {
    OpenModel();
    Window->Preview().btn3DRefreshViewClick();
    const std::vector<std::uint32_t> before = Shown();
    Window->Document().ActiveSection()->SetVoxel(1, 1, 1, {200, 0, 0, 1});
    // Redrawing the editor's views is not enough: the preview keeps the points it took at its last
    // refresh.
    Window->Views().RefreshViews();
    EXPECT_EQ(Shown(), before);
    Window->Preview().btn3DRefreshViewClick();
    EXPECT_NE(Shown(), before);
    EXPECT_EQ(Shown(), Expected({}));
}

TEST_F(Preview3D, LitShadesTheTurnedPointsAndOffGivesThePlainPicture) {
    OpenModel();
    Window->Preview().btn3DRotateXClick();
    const std::vector<std::uint32_t> plain = Shown();
    QTest::mouseClick(Child<QToolButton>("btn3DLit"), Qt::LeftButton);
    EXPECT_TRUE(Window->Preview().Preview().Lit);
    EXPECT_EQ(Shown(), Expected({{0, -10}}, true)); // shaded, not turned again
    EXPECT_NE(Shown(), plain);
    QTest::mouseClick(Child<QToolButton>("btn3DLit"), Qt::LeftButton);
    // The turn by 10 is still in the picture: switching the shading on and off changes no points.
    EXPECT_EQ(Shown(), plain);
}

TEST_F(Preview3D, ThePictureFollowsTheImagesSize) {
    OpenModel();
    Window->Preview().btn3DRefreshViewClick();
    Window->resize(1100, 800);
    // The layout and the image learn their new size through events, which have to be handled
    // before the sizes are compared.
    QApplication::processEvents();
    EXPECT_EQ(Window->Preview().Picture().Width(), Window->Preview().Image()->width());
    EXPECT_EQ(Window->Preview().Picture().Height(), Window->Preview().Image()->height());
    // Expected uses the image's present size, so this also shows that the points were drawn again
    // and not just stretched.
    EXPECT_EQ(Shown(), Expected({}));
}

TEST_F(Preview3D, DrawsWithThePaletteInUseAndForgetsTheModelBefore) {
    // One voxel of the remap range in the middle of the picture.
    OpenOneSection("Remap", 1, 1, 1, [](TVoxelSection& s) { s.SetVoxel(0, 0, 0, {20, 0, 0, 1}); });
    Window->Preview().btn3DRefreshViewClick();
    TCanvas picture = Window->Preview().Image()->Render();
    const QPoint centre(picture.Width() / 2 + 1, picture.Height() / 2 + 1);
    // Each call renders anew, so it sees the palette as it is at that moment.
    auto shownAtCentre = [&] {
        return Window->Preview().Image()->Render().PixelAt(centre.x(), centre.y());
    };
    EXPECT_EQ(shownAtCentre(), Window->Editor().Colours[20]);
    const TColor builtin = shownAtCentre();
    Window->Colours().SetHouseColour(2);
    // This makes sure that the palette entry really changed; otherwise the next check would pass
    // without any redraw.
    EXPECT_NE(Window->Editor().Colours[20], builtin);
    EXPECT_EQ(shownAtCentre(), Window->Editor().Colours[20]); // at once, points unchanged
    // With -1 the entry returns to the colour it had before a house was chosen.
    Window->Colours().SetHouseColour(-1);
    EXPECT_EQ(shownAtCentre(), builtin);

    // Another model: nothing of this one stays in the preview.
    OpenModel();
    EXPECT_FALSE(Window->Preview().Preview().Built());
    for (std::uint32_t pixel : Shown()) {
        // A fatal check stops at the first wrong pixel instead of reporting each one. The colour
        // is converted first, because Shown returns raw pixel values.
        ASSERT_EQ(pixel, PixelFromColor(ButtonFaceColour));
    }
}

// The window's start, as main() makes it: the model named on the command line is loaded, the
// window is shown, and its layout settles in several passes (shown, maximised or resized while
// the splash waits, the views fitted). The preview is built once, when the start has ended, at
// the size it ends with; nothing of the start refreshes it after that.
class Preview3DStart : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("preview-start");
        TVoxel model;
        const auto& bytes = BuiltinModel();
        model.LoadFromBytes(bytes.data(), bytes.size());
        model.Sections.clear();
        model.Sections.push_back(std::make_unique<TVoxelSection>("Start", 0, 8, 8, 8));
        model.Sections[0]->Tailer.NormalsMode = 4;
        model.Sections[0]->SetVoxel(0, 0, 0, {60, 0, 0, 1});
        model.Sections[0]->SetVoxel(3, 5, 2, {130, 100, 0, 1});
        model.Sections[0]->SetVoxel(7, 1, 6, {17, 10, 0, 1});
        File = Dir / "start.vxl";
        model.SaveToFile(File.string());
    }
    void TearDown() override { fs::remove_all(Dir); }

    // What the renderer paints at the image's size after a refresh and one Rotate X.
    static std::vector<std::uint32_t> Expected(TFrmMain& window, bool turned,
                                               bool windowsColours = false) {
        const TVoxelSection& s = *window.Document().ActiveSection();
        TVoxel3DView view;
        if (windowsColours) {
            view.SetPalette(window.Preview().Preview().Palette());
        }
        EXPECT_TRUE(view.Rebuild(s, GameNormalsXYZ(s.Tailer.NormalsMode)));
        TCanvas c(window.Preview().Image()->width(), window.Preview().Image()->height());
        EXPECT_TRUE(view.Rotate(c, c.Width(), c.Height(), &s, 0, -1));
        if (turned) {
            EXPECT_TRUE(view.Rotate(c, c.Width(), c.Height(), &s, 0, -10));
        }
        return std::vector(c.Pixels(), c.Pixels() + c.Width() * c.Height());
    }
    static std::vector<std::uint32_t> Shown(TFrmMain& window) {
        const TCanvas c = window.Preview().Image()->Render();
        return std::vector(c.Pixels(), c.Pixels() + c.Width() * c.Height());
    }
    static void ProcessEventsUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    fs::path Dir, File;
};

TEST_F(Preview3DStart, BuiltOnceAtTheSizeTheStartEndsWith) {
    TFrmMain window;
    window.StandIns.SplashEnabled = false;
    window.LoadPrmFileClick({"quolm", QString::fromStdString(File.string())});
    ASSERT_NE(window.Document().ActiveSection(), nullptr);
    window.resize(900, 640);
    window.show(); // the image takes its first size here
    EXPECT_GT(window.Preview().Image()->width(), 0);
    EXPECT_FALSE(window.Preview().Preview().Built());
    // Runs right after the start: a turn that any refresh coming later would undo.
    bool turned = false;
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(window.Preview().Preview().Built());
        window.Preview().btn3DRotateXClick();
        turned = true;
    });
    ProcessEventsUntil([&] { return turned; });
    ASSERT_TRUE(turned);
    QApplication::processEvents();
    EXPECT_EQ(window.Preview().Picture().Width(), window.Preview().Image()->width());
    EXPECT_EQ(window.Preview().Picture().Height(), window.Preview().Image()->height());
    EXPECT_EQ(Shown(window), Expected(window, true));
    // Once started, a new size refreshes the preview at once, as before.
    window.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(Shown(window), Expected(window, false));
    window.Document().SetChanged(false);
}

// While the splash waits (taking messages), the window is resized: the preview waits too.
TEST_F(Preview3DStart, ResizedDuringTheSplashItIsBuiltAfterIt) {
    TFrmMain window;
    window.LoadPrmFileClick({"quolm", QString::fromStdString(File.string())});
    window.resize(900, 640);
    window.show();
    const QSize imageSize = window.Preview().Image()->size();
    bool fired = false, builtDuringSplash = false, resized = false;
    QTimer::singleShot(300, &window, [&] {
        fired = true;
        window.resize(1100, 760);
        QApplication::processEvents();
        resized = window.Preview().Image()->size() != imageSize;
        builtDuringSplash = window.Preview().Preview().Built();
    });
    ProcessEventsUntil([&] { return fired && window.Preview().Preview().Built(); });
    ASSERT_TRUE(fired);
    EXPECT_TRUE(resized);
    EXPECT_FALSE(builtDuringSplash);
    ASSERT_TRUE(window.Preview().Preview().Built());
    QApplication::processEvents();
    EXPECT_EQ(window.Preview().Picture().Width(), window.Preview().Image()->width());
    EXPECT_EQ(Shown(window), Expected(window, false));
    window.Document().SetChanged(false);
}

// The points the final refresh draws are made while the splash waits; a section edited after
// that is drawn as it is when the start ends, not as it was when they were made.
TEST_F(Preview3DStart, EditedDuringTheSplashItIsDrawnAsItEnds) {
    TFrmMain window;
    window.LoadPrmFileClick({"quolm", QString::fromStdString(File.string())});
    window.resize(900, 640);
    window.show();
    bool edited = false;
    QTimer::singleShot(300, &window, [&] {
        edited = window.Document().EditSection(ChangeSection, [](TVoxelSection& s) {
            s.SetVoxel(3, 5, 2, {200, 100, 0, 1});
            s.SetVoxel(6, 6, 6, {90, 30, 0, 1});
            return true;
        }) == TEditOutcome::Changed;
    });
    ProcessEventsUntil([&] { return edited && window.Preview().Preview().Built(); });
    ASSERT_TRUE(edited);
    ASSERT_TRUE(window.Preview().Preview().Built());
    QApplication::processEvents();
    const std::vector<std::uint32_t> shown = Shown(window);
    EXPECT_EQ(shown, Expected(window, false));
    // The section as the points were made from it draws another picture.
    ASSERT_TRUE(window.Document().UndoStep());
    EXPECT_NE(shown, Expected(window, false));
    window.Document().SetChanged(false);
}

// Colours changed while the splash waits (a house colour, which voxel colour 17 takes) are the
// ones the preview the start ends with shows.
TEST_F(Preview3DStart, ColoursChangedDuringTheSplashAreTheOnesShown) {
    TFrmMain window;
    window.LoadPrmFileClick({"quolm", QString::fromStdString(File.string())});
    window.resize(900, 640);
    window.show();
    bool changed = false;
    QTimer::singleShot(600, &window, [&] {
        window.Colours().SetHouseColour(3);
        changed = true;
    });
    ProcessEventsUntil([&] { return changed && window.Preview().Preview().Built(); });
    ASSERT_TRUE(changed);
    ASSERT_TRUE(window.Preview().Preview().Built());
    QApplication::processEvents();
    const std::vector<std::uint32_t> shown = Shown(window);
    EXPECT_EQ(shown, Expected(window, false, true));
    EXPECT_NE(shown, Expected(window, false)); // the house colour shows in the picture
    window.Document().SetChanged(false);
}

// Nothing changed while the splash waits: the preview the start ends with is a refresh's.
TEST_F(Preview3DStart, ThePictureDrawnDuringTheSplashIsTheRefreshsPicture) {
    TFrmMain window;
    window.LoadPrmFileClick({"quolm", QString::fromStdString(File.string())});
    window.resize(900, 640);
    window.show();
    ProcessEventsUntil([&] { return window.Preview().Preview().Built(); });
    ASSERT_TRUE(window.Preview().Preview().Built());
    QApplication::processEvents();
    EXPECT_EQ(Shown(window), Expected(window, false));
    // The points shown are the refresh's: a turn from there draws what a turn of those does.
    window.Preview().btn3DRotateXClick();
    QApplication::processEvents();
    EXPECT_EQ(Shown(window), Expected(window, true));
    window.Document().SetChanged(false);
}

// A recovered copy taken at the start is the model the window starts with: its preview shows.
TEST_F(Preview3DStart, ARecoveredCopyTakenAtTheStartIsShown) {
    ScriptedResponder boxes;
    {
        TFrmMain crashed;
        crashed.StandIns.SplashEnabled = false;
        crashed.OpenVoxel(File.string());
        crashed.Document().ActiveSection()->SetVoxel(4, 4, 4, {200, 3, 0, 1});
        crashed.Document().SetChanged(true);
        ASSERT_TRUE(crashed.WriteRecoveryCopy());
    } // gone without a close: the copy stays
    boxes.Answer(TModalResult::mrYes);
    TFrmMain window;
    window.StandIns.SplashEnabled = false;
    window.resize(900, 640);
    window.show();
    ProcessEventsUntil([&] { return window.Preview().Preview().Built(); });
    ASSERT_EQ(boxes.Shown.size(), 1u);
    ASSERT_NE(window.Document().ActiveSection(), nullptr);
    EXPECT_EQ(window.Document().ActiveSection()->GetVoxel(4, 4, 4).Colour, 200);
    ASSERT_TRUE(window.Preview().Preview().Built());
    QApplication::processEvents();
    EXPECT_EQ(Shown(window), Expected(window, false));
    window.Document().SetChanged(false); // the copy goes with a clean close
}

} // namespace
} // namespace quolm::test
