// Seeing the animation in Fennick's window: the onion skin and its settings, playback in the
// views, the browser beside the window, panning and Fit, poses on the clipboard between two
// windows, and the maximised start.

#include <QClipboard>
#include <QMimeData>
#include <QSlider>
#include <QSpinBox>
#include <QWheelEvent>
#include <cstdlib>
#include <set>

#include "animation/OnionSkin.h"
#include "animation/PoseClipboard.h"
#include "animeditor/AnimationBrowser.h"
#include "animeditor/HVAViewBase.h"
#include "animeditor/StartupWindow.h"
#include "hva/HVA.h"
#include "tests/animeditor/EditorFixture.h"
#include "tests/gui/WaitFor.h"

namespace quolm::test {
namespace {

TEST_F(EditorTest, OnionSkinIsDrawnAndKeptInTheSettings) {
    CHVAViews* views = Frame->Views();
    EXPECT_FALSE(Frame->Action("onionSkin")->isChecked());
    EXPECT_EQ(views->OnionFrames(), 0);
    EXPECT_EQ(views->Scene().OnionFrames, 0);
    Trigger("onionSkin");
    EXPECT_EQ(views->OnionFrames(), 1);
    Trigger("onionFrames3");
    EXPECT_EQ(views->OnionFrames(), 3);
    EXPECT_TRUE(Frame->Action("onionFrames3")->isChecked());
    // Each view draws what the core draws with three ghosts a side.
    Doc().SetCurrentFrame(5);
    CHVAViewBase* view = views->View(0);
    THvaViewState core(THvaPane::Oblique);
    core.FitPictureTo(view->width(), view->height());
    core.DrawPicture(views->Scene());
    EXPECT_EQ(view->State().Picture.Width(), core.Picture.Width());
    EXPECT_TRUE(std::equal(core.Picture.Pixels(),
                           core.Picture.Pixels() + core.Picture.Width() * core.Picture.Height(),
                           view->State().Picture.Pixels()));
    THvaScene plain = views->Scene();
    plain.OnionFrames = 0;
    THvaViewState without(THvaPane::Oblique);
    without.FitPictureTo(view->width(), view->height());
    without.DrawPicture(plain);
    EXPECT_FALSE(std::equal(core.Picture.Pixels(),
                            core.Picture.Pixels() + core.Picture.Width() * core.Picture.Height(),
                            without.Picture.Pixels()));

    // The next window starts with the same setting; switched off, none.
    OpenWindow();
    EXPECT_TRUE(Frame->Action("onionSkin")->isChecked());
    EXPECT_EQ(Frame->Views()->OnionFrames(), 3);
    Trigger("onionSkin");
    EXPECT_EQ(Frame->Views()->OnionFrames(), 0);
    OpenWindow();
    EXPECT_EQ(Frame->Views()->OnionFrames(), 0);
    EXPECT_TRUE(Frame->Action("onionFrames3")->isChecked());
}

TEST_F(EditorTest, PlaybackLoopsTheSelectedFramesAtTheChosenSpeed) {
    QSpinBox* speed = Frame->Timeline()->SpeedBox();
    EXPECT_EQ(speed->value(), DefaultPlaybackSpeed);
    speed->setValue(60);
    EXPECT_EQ(Frame->Settings().PlaybackSpeed, 60);
    ClickFrame(3);
    ClickFrame(5, Qt::ShiftModifier); // frames 3 to 5, frame 5 shown
    Trigger("playPause");
    ASSERT_TRUE(Frame->IsPlaying());
    EXPECT_EQ(Frame->Action("playPause")->text(), "&Pause");
    std::set<std::uint32_t> seen;
    EXPECT_TRUE(WaitFor([&] {
        seen.insert(Doc().CurrentFrame());
        return seen.size() >= 3;
    }));
    EXPECT_EQ(seen, (std::set<std::uint32_t>{3, 4, 5}));
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{3, 5})); // the loop stays selected
    // A frame picked in the timeline stops it, and so does a press in a view.
    ClickFrame(8);
    EXPECT_FALSE(Frame->IsPlaying());
    EXPECT_EQ(Doc().CurrentFrame(), 8u);
    Trigger("playPause"); // one frame selected: every frame
    ASSERT_TRUE(Frame->IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return Doc().CurrentFrame() < 3; }));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(Frame->Views()->View(1), &press);
    EXPECT_FALSE(Frame->IsPlaying());
    // The speed is kept for the next window; a single frame does not play.
    OpenWindow();
    EXPECT_EQ(Frame->Timeline()->SpeedBox()->value(), 60);
    THvaCommandAccess::State(Doc()).Animation.Resize(1, 2);
    THvaCommandAccess::Tell(Doc(), HintFrame);
    EXPECT_FALSE(Frame->Action("playPause")->isEnabled());
    Trigger("playPause");
    EXPECT_FALSE(Frame->IsPlaying());
}

TEST_F(EditorTest, BrowserStandsBesideTheWindowAndZooms) {
    Trigger("animationBrowser");
    CAnimationBrowser* browser = Frame->Browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(browser->isModal());
    EXPECT_EQ(browser->Slider()->maximum(), 9);
    // The main window goes on working, and the browser follows its changes.
    ClickFrame(2);
    Trigger("duplicateFrames");
    EXPECT_EQ(browser->Slider()->maximum(), 10);
    Trigger("animationBrowser"); // still the one browser
    EXPECT_EQ(Frame->Browser(), browser);
    // Zoom: the picture grows and the model with it.
    EXPECT_EQ(browser->State().PictureSize(), BrowserPictureSize);
    browser->Button("zoomIn")->trigger();
    EXPECT_EQ(browser->State().Zoom(), 2);
    EXPECT_EQ(browser->State().Picture.Width(), 2 * BrowserPictureSize);
    EXPECT_EQ(browser->PicturePlacement().Rows,
              std::min(2 * BrowserPictureSize, browser->Slider()->geometry().top() -
                                                   browser->ToolBar()->geometry().bottom() - 1));
    QWheelEvent wheel(QPointF(10, 40), browser->mapToGlobal(QPointF(10, 40)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(browser, &wheel);
    EXPECT_EQ(browser->State().Zoom(), 1);
    EXPECT_FALSE(browser->Button("zoomOut")->isEnabled());
    // It plays at the speed of the settings.
    Frame->Timeline()->SpeedBox()->setValue(40);
    EXPECT_EQ(browser->State().Speed(), 40);
    // A document without sections closes it.
    QPointer<CAnimationBrowser> watched = browser;
    Doc().Clear();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(EditorTest, MiddleButtonPansAndFitShowsTheWholeAnimation) {
    CHVAViewBase* view = Frame->Views()->View(2);
    const auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(p), view->mapToGlobal(QPointF(p)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MiddleButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    mouse(QEvent::MouseButtonPress, {50, 50}, Qt::MiddleButton);
    mouse(QEvent::MouseMove, {80, 30}, Qt::NoButton);
    mouse(QEvent::MouseButtonRelease, {80, 30}, Qt::MiddleButton);
    EXPECT_EQ(view->State().PanX, 30);
    EXPECT_EQ(view->State().PanY, -20);
    EXPECT_EQ(Doc().SelectedCount(), 0u); // panning selects nothing

    view->setFocus();
    Frame->Views()->SetActive(view);
    ASSERT_TRUE(Frame->Action("zoomFit")->isEnabled());
    Trigger("zoomFit");
    THvaViewState expected(THvaPane::XZ);
    ASSERT_TRUE(expected.Fit(Frame->Views()->Scene(), view->width(), view->height()));
    EXPECT_EQ(view->State().Zoom, expected.Zoom);
    EXPECT_EQ(view->State().PanX, expected.PanX);
    EXPECT_EQ(view->State().PanY, expected.PanY);
    EXPECT_EQ(Frame->Views()->View(0)->State().PanX, 0); // the other views stay
}

// Poses go through the system clipboard with the program's own type, from one window's
// document into another window's document of the same model.
TEST_F(EditorTest, PosesAreCopiedAndPastedBetweenTwoAnimations) {
    Doc().SetSelection({false, true});
    ClickFrame(6);
    ClickFrame(7, Qt::ShiftModifier);
    ASSERT_TRUE(Frame->Action("editCopy")->isEnabled());
    Trigger("editCopy");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(PoseMimeType));
    EXPECT_TRUE(data->text().contains("frame 7 section 1"));

    CMainFrame other(CMainFrame::TBuild::Full);
    other.show();
    CHVADoc& target = other.Document();
    target.NewFromModel(ModelOfSections(2));
    THvaCommandAccess::State(target).Animation.Resize(4, 2);
    THvaCommandAccess::Tell(target, HintAll);
    target.SetCurrentFrame(1);
    ASSERT_TRUE(other.Action("editPaste")->isEnabled());
    EXPECT_TRUE(other.Commands().Run("editPaste"));
    EXPECT_EQ(target.Animation().Transform(1, 1), Doc().Animation().Transform(6, 1));
    EXPECT_EQ(target.Animation().Transform(2, 1), Doc().Animation().Transform(7, 1));
    EXPECT_EQ(target.Animation().Transform(1, 0), IdentityMatrix()); // not copied
    EXPECT_EQ(QString::fromStdString(target.UndoName()), "Paste pose");
    EXPECT_TRUE(other.Commands().Run("editUndo"));
    EXPECT_EQ(target.Animation().Transform(1, 1), IdentityMatrix());

    // Poses of another model are refused with a word in the status bar; text is not a pose.
    target.NewFromModel(ModelOfSections(3));
    THvaCommandAccess::Tell(target, HintAll);
    other.Commands().Run("editPaste");
    EXPECT_EQ(target.Animation().Transform(0, 1), IdentityMatrix());
    EXPECT_FALSE(target.Modified());
    QApplication::clipboard()->setText("frame 1 section 1");
    EXPECT_FALSE(other.Action("editPaste")->isEnabled());
}

// A model larger than the views at their starting zoom is fitted in all four when it opens,
// stays fitted as the window changes size, and View > Fit All fits the four again.
TEST_F(EditorTest, EveryViewIsFittedWhenAModelOpens) {
    // Ten frames walking 225 cells along x (300 a frame at 1 / 12): beyond the 170 units a view
    // shows at zoom 3.
    for (std::uint32_t f = 0; f < 10; ++f) {
        for (std::uint32_t s = 0; s < 2; ++s) {
            THvaCommandAccess::State(Doc()).Animation.SetTransform(
                f, s, Translation({300.0f * float(f), 0, 120.0f * float(s)}));
        }
    }
    const std::string hva = (Dir / "wide.hva").string();
    ASSERT_TRUE(WriteHVAFile(hva, Doc().Animation()));
    const_cast<TVoxel*>(Doc().Model())->SaveToFile((Dir / "wide.vxl").string());
    OpenWindow();
    CHVAViews* views = Frame->Views();
    for (int pane = 0; pane < 4; ++pane) {
        EXPECT_EQ(views->View(pane)->State().Zoom, HvaStartZoom);
    }
    ASSERT_TRUE(Frame->OpenDocumentFile(QString::fromStdString(hva)));
    const auto expectFitted = [&](const char* when) {
        for (int pane = 0; pane < 4; ++pane) {
            CHVAViewBase* view = views->View(pane);
            THvaViewState expected{THvaPane(pane)};
            ASSERT_TRUE(expected.Fit(views->Scene(), view->width(), view->height()));
            EXPECT_EQ(view->State().Zoom, expected.Zoom) << when << ", pane " << pane;
            EXPECT_EQ(view->State().PanX, expected.PanX) << when << ", pane " << pane;
            EXPECT_EQ(view->State().PanY, expected.PanY) << when << ", pane " << pane;
            EXPECT_TRUE(view->Fitted()) << when << ", pane " << pane;
        }
    };
    expectFitted("opened");
    EXPECT_LT(views->View(2)->State().Zoom, HvaStartZoom); // it had to zoom out
    Frame->resize(900, 700);
    QApplication::processEvents();
    expectFitted("resized");

    // The user zooms one view: it stays as the user left it, until Fit All.
    views->View(2)->ZoomIn();
    EXPECT_FALSE(views->View(2)->Fitted());
    Frame->resize(1300, 800);
    QApplication::processEvents();
    EXPECT_FALSE(views->View(2)->Fitted());
    ASSERT_TRUE(Frame->Action("fitAll")->isEnabled());
    Trigger("fitAll");
    expectFitted("Fit All");
}

TEST_F(EditorTest, OnionSkinWrapIsAViewChoiceKeptInTheSettings) {
    Trigger("onionSkin");
    EXPECT_FALSE(Frame->Views()->Scene().OnionWrap);
    Trigger("onionWrap");
    EXPECT_TRUE(Frame->Action("onionWrap")->isChecked());
    EXPECT_TRUE(Frame->Views()->OnionWraps());
    EXPECT_TRUE(Frame->Views()->Scene().OnionWrap);
    // At frame 0 the views draw the last frame's ghost.
    CHVAViewBase* view = Frame->Views()->View(0);
    THvaScene unwrapped = Frame->Views()->Scene();
    unwrapped.OnionWrap = false;
    THvaViewState without(THvaPane::Oblique);
    without.FitPictureTo(view->width(), view->height());
    without.DrawPicture(unwrapped);
    EXPECT_FALSE(
        std::equal(without.Picture.Pixels(),
                   without.Picture.Pixels() + without.Picture.Width() * without.Picture.Height(),
                   view->State().Picture.Pixels()));
    OpenWindow();
    EXPECT_TRUE(Frame->Action("onionWrap")->isChecked());
    EXPECT_TRUE(Frame->Views()->Scene().OnionWrap);
}

TEST(AnimationBrowserPlace, BesideTheWindowOnTheScreen) {
    const QRect screen(0, 0, 1600, 1000);
    const QSize size(300, 400);
    const struct {
        QRect Window;
        QPoint At;
    } cases[] = {
        {{100, 50, 800, 600}, {900, 50}},   // room on the right
        {{600, 50, 900, 600}, {300, 50}},   // room on the left only
        {{0, 0, 1600, 1000}, {1300, 0}},    // maximised: over its right side
        {{100, 800, 800, 600}, {900, 600}}, // moved up to stay on the screen
        {{100, -40, 800, 600}, {900, 0}},   // and down
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BesideWindow(c.Window, size, screen), c.At)
            << c.Window.x() << "," << c.Window.y();
    }
}

TEST(StartupWindow, MaximisedWhenTheStarterAsks) {
    setenv(ShowWindowVariable, "maximized", 1);
    EXPECT_TRUE(TakeMaximisedRequest());
    EXPECT_EQ(std::getenv(ShowWindowVariable), nullptr); // not passed on
    EXPECT_FALSE(TakeMaximisedRequest());
    setenv(ShowWindowVariable, "normal", 1);
    EXPECT_FALSE(TakeMaximisedRequest());
    CMainFrame frame(CMainFrame::TBuild::Lite);
    ShowStartupWindow(frame, true);
    EXPECT_TRUE(frame.isMaximized());
    CMainFrame plain(CMainFrame::TBuild::Lite);
    ShowStartupWindow(plain, false);
    EXPECT_FALSE(plain.isMaximized());
    EXPECT_TRUE(plain.isVisible());
}

} // namespace
} // namespace quolm::test
