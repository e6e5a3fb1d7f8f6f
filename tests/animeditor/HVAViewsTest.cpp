// Fennick's four views on the offscreen platform: selection by click, the three drags in every
// apply mode and their undo, the context menu, the wheel, focus colours, the cursor, updates by
// hint, and the blitted window against the views' own picture.

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

#include "animeditor/AnimationBrowser.h"
#include "animeditor/HVABar.h"
#include "animeditor/HVAViewBase.h"
#include "animeditor/HVAViews.h"
#include "animeditor/MainFrame.h"
#include "tests/animation/AnimationTestUtil.h"

namespace quolm::test {
namespace {

constexpr int XZPane = 2; // identity orientation: view x is model x, view z is model z
constexpr float Scale = 1.0f / 12.0f;

class HVAViewsTest : public ::testing::Test {
public:
    // Two sections of one voxel each, one model unit per voxel, section 1 ten units to the
    // right of section 0; three frames of identity matrices, frame 1 shown. Scale 1 / 12, the
    // games' own, with which a drag follows the mouse exactly.
    void SetUp() override {
        Frame = std::make_unique<CMainFrame>(CMainFrame::TBuild::Full);
        Frame->resize(1200, 900);
        Frame->show();
        auto model = ModelOfSections(2);
        for (int s = 0; s < 2; ++s) {
            TVoxelSection& section = *model->Sections[std::size_t(s)];
            section.Tailer.Scale = Scale;
            for (int j = 0; j < 3; ++j) {
                section.Tailer.MinBounds[j] = j == 0 ? 10.0f * float(s) : 0.0f;
                section.Tailer.MaxBounds[j] = section.Tailer.MinBounds[j] + float(section.Size(j));
            }
            section.SetVoxel(0, 0, 0, {std::uint8_t(5 + s), 0, 0, 1});
        }
        Doc().NewFromModel(std::move(model));
        Doc().Animation.Resize(3, 2);
        Doc().CurrentFrame = 1;
        Doc().UpdateAllViews(HintAll);
        QApplication::processEvents();
    }
    void TearDown() override { Frame.reset(); }

    CHVADoc& Doc() { return Frame->Document(); }
    CHVAViewBase* View(int pane) { return Frame->Views()->View(pane); }
    void Trigger(const std::string& name) { Frame->Action(name)->trigger(); }

    // Window point of logical (ux, uy) in a view at zoom 3.
    QPoint PointOf(CHVAViewBase* v, int ux, int uy) {
        return {v->width() / 2 + 3 * ux + 1, v->height() / 2 + 3 * uy + 1};
    }
    static void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::KeyboardModifiers mods = {}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, mods);
        QApplication::sendEvent(w, &event);
    }
    void Click(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = {}) {
        Mouse(w, QEvent::MouseButtonPress, p, mods);
        Mouse(w, QEvent::MouseButtonRelease, p, mods);
    }
    void Drag(QWidget* w, QPoint from, QPoint to) {
        Mouse(w, QEvent::MouseButtonPress, from);
        Mouse(w, QEvent::MouseMove, to);
        Mouse(w, QEvent::MouseButtonRelease, to);
    }
    static void Wheel(QWidget* w, int delta) {
        QWheelEvent event(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }
    static std::vector<bool> Flags(std::initializer_list<bool> flags) { return flags; }

    std::unique_ptr<CMainFrame> Frame;
};

TEST_F(HVAViewsTest, PanesStartWithTheirOrientationsBesideTheSectionList) {
    const THvaPane panes[] = {THvaPane::Oblique, THvaPane::YZ, THvaPane::XZ, THvaPane::XY};
    const char* names[] = {"hvaView", "hvaYZView", "hvaXZView", "hvaXYView"};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(View(p)->objectName(), names[p]);
        EXPECT_EQ(View(p)->State().Orientation, StartOrientation(panes[p]));
        EXPECT_TRUE(View(p)->isVisibleTo(Frame.get()));
    }
    EXPECT_EQ(View(0)->State().Zoom, 3);
    EXPECT_TRUE(Frame->Bar()->isVisibleTo(Frame.get()));
    // The top-left view is active first; the menu's directions act on it.
    EXPECT_EQ(Frame->Views()->ActiveView(), View(0));
    Trigger("directionTop");
    EXPECT_EQ(View(0)->State().Orientation, StartOrientation(THvaPane::XY));
    EXPECT_EQ(View(1)->State().Orientation, StartOrientation(THvaPane::YZ));
}

TEST_F(HVAViewsTest, ClicksSelectTheSectionUnderTheMouse) {
    struct TCase {
        const char* Name;
        int UX;
        Qt::KeyboardModifiers Mods;
        std::vector<bool> Before, After;
    };
    const TCase cases[] = {
        {"section 0", 0, {}, Flags({false, true}), Flags({true, false})},
        {"section 1", 10, {}, Flags({true, false}), Flags({false, true})},
        {"ctrl adds", 0, Qt::ControlModifier, Flags({false, true}), Flags({true, true})},
        {"empty space clears", -20, {}, Flags({true, true}), Flags({false, false})},
        {"ctrl on empty space keeps", -20, Qt::ControlModifier, Flags({true, false}),
         Flags({true, false})},
    };
    CHVAViewBase* v = View(XZPane);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Doc().SetSelection(c.Before);
        Click(v, PointOf(v, c.UX, 0), c.Mods);
        EXPECT_EQ(Doc().Selected, c.After);
        // A click makes its view the active one, and every press shows the position.
        EXPECT_EQ(Frame->Views()->ActiveView(), v);
    }
    // The selected section is redrawn in the highlight palette: under the click point.
    Doc().SetSelection(Flags({true, false}));
    const TColor highlight =
        RGB(Doc().HighlightPalette[5].R, Doc().HighlightPalette[5].G, Doc().HighlightPalette[5].B);
    EXPECT_EQ(v->State().Picture.PixelAt(257, 257), highlight);
    // In an edit mode with nothing selected a press selects instead of dragging.
    Doc().SetSelection(Flags({false, false}));
    Trigger("modeTranslation");
    Mouse(v, QEvent::MouseButtonPress, PointOf(v, 10, 0));
    EXPECT_FALSE(v->State().Dragging);
    EXPECT_EQ(Doc().Selected, Flags({false, true}));
    EXPECT_TRUE(Frame->PositionPane()->text().startsWith("Position ( "));
    Mouse(v, QEvent::MouseButtonRelease, PointOf(v, 10, 0));
    EXPECT_EQ(Frame->PositionPane()->text(), "");
    EXPECT_EQ(Frame->UndoStack().count(), 0);
}

TEST_F(HVAViewsTest, EachDragChangesExactlyTheFramesOfTheApplyMode) {
    struct TCase {
        const char* Mode;
        TApplyMode Apply;
        std::vector<bool> FramesChanged;
    };
    const TCase cases[] = {
        {"modeTranslation", ApplyCurrentFrame, Flags({false, true, false})},
        {"modeTranslation", ApplyAllFrames, Flags({true, true, true})},
        {"modeTranslation", ApplyFollowingFrames, Flags({false, true, true})},
        {"modeRotation", ApplyCurrentFrame, Flags({false, true, false})},
        {"modeRotation", ApplyAllFrames, Flags({true, true, true})},
        {"modeRotation", ApplyFollowingFrames, Flags({false, true, true})},
        {"modeCenterRotation", ApplyCurrentFrame, Flags({false, true, false})},
        {"modeCenterRotation", ApplyAllFrames, Flags({true, true, true})},
        {"modeCenterRotation", ApplyFollowingFrames, Flags({false, true, true})},
    };
    const char* applyNames[] = {"applyCurrent", "applyAll", "applyFollowing"};
    CHVAViewBase* v = View(XZPane);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + applyNames[c.Apply]);
        SetUp();
        v = View(XZPane);
        Doc().SetSelection(Flags({true, false}));
        Trigger(c.Mode);
        Trigger(applyNames[c.Apply]);
        const VoxelAnimation original = Doc().Animation;
        const QPoint from = PointOf(v, 0, 0), to = from + QPoint(10, 10);

        Mouse(v, QEvent::MouseButtonPress, from);
        ASSERT_TRUE(v->State().Dragging);
        Mouse(v, QEvent::MouseMove, to);
        const bool translating = std::string(c.Mode) == "modeTranslation";
        if (translating) {
            EXPECT_TRUE(Frame->PositionPane()->text().contains(") Offset ( "));
        } else {
            EXPECT_TRUE(Frame->PositionPane()->text().startsWith("Angle ( "));
        }
        Mouse(v, QEvent::MouseButtonRelease, to);
        EXPECT_FALSE(v->State().Dragging);
        EXPECT_EQ(Frame->PositionPane()->text(), "");
        EXPECT_TRUE(Doc().Modified);

        for (std::uint32_t g = 0; g < 3; ++g) {
            EXPECT_EQ(Doc().Animation.Transform(g, 0) != original.Transform(g, 0),
                      c.FramesChanged[g])
                << "frame " << g;
            EXPECT_EQ(Doc().Animation.Transform(g, 1), original.Transform(g, 1));
        }
        const TMatrix& moved = Doc().Animation.Transform(1, 0);
        if (translating) {
            // 10 pixels at zoom 3 are 40 units (12 / zoom a pixel); the window's y runs down.
            EXPECT_FLOAT_EQ(At(moved, 0, 3), 40.0f);
            EXPECT_FLOAT_EQ(At(moved, 2, 3), -40.0f);
        } else if (std::string(c.Mode) == "modeRotation") {
            // A drag down and right by as much is an eighth turn about the depth axis.
            EXPECT_NEAR(At(moved, 0, 0), std::sqrt(0.5f), 1e-5);
        }

        const VoxelAnimation changed = Doc().Animation;
        ASSERT_EQ(Frame->UndoStack().count(), 1);
        Trigger("editUndo");
        EXPECT_TRUE(Doc().Animation == original);
        EXPECT_FALSE(Doc().Modified);
        Trigger("editRedo");
        EXPECT_TRUE(Doc().Animation == changed);
    }
}

TEST_F(HVAViewsTest, CentreRotationTurnsAboutTheSelectionsCentre) {
    // The centre of section 0 is (1, 1.5, 2), at window offset (3, -6); a click at offset
    // (91, 91) turns by the direction angle from there, and the centre stays where it was.
    CHVAViewBase* v = View(XZPane);
    Doc().SetSelection(Flags({true, false}));
    Trigger("modeCenterRotation");
    Click(v, PointOf(v, 30, 30));
    const TMatrix& turned = Doc().Animation.Transform(1, 0);
    const TVec3 centre = ApplyScaled(turned, {1.0f, 1.5f, 2.0f}, Scale);
    EXPECT_NEAR(centre.x, 1.0f, 1e-3);
    EXPECT_NEAR(centre.z, 2.0f, 1e-3);
    EXPECT_NEAR(At(turned, 0, 0), std::cos(std::atan2(97.0, 88.0)), 1e-5);
}

TEST_F(HVAViewsTest, ContextMenuOffersDirectionsZoomsFramesAndTurns) {
    CHVAViewBase* v = View(1);
    std::unique_ptr<QMenu> menu = v->CreateContextMenu();
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    const char* titles[] = {"View &from", "&Zoom", "F&rame", "Rotate &view"};
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(items[k]->menu(), nullptr);
        EXPECT_EQ(items[k]->text(), titles[k]);
    }
    QList<QAction*> from = items[0]->menu()->actions();
    QList<QAction*> zoom = items[1]->menu()->actions();
    ASSERT_EQ(from.size(), 6);
    ASSERT_EQ(zoom.size(), 4);
    EXPECT_EQ(items[3]->menu()->actions().size(), 6);
    EXPECT_TRUE(items[2]->menu()->actions().contains(Frame->Action("nextFrame")));
    // Zoom 3 has no check mark.
    for (QAction* z : zoom) {
        EXPECT_FALSE(z->isChecked()) << z->text().toStdString();
    }
    zoom[2]->trigger(); // x4
    EXPECT_EQ(v->State().Zoom, 4);
    menu = v->CreateContextMenu();
    zoom = menu->actions()[1]->menu()->actions();
    EXPECT_TRUE(zoom[2]->isChecked());
    EXPECT_FALSE(zoom[0]->isChecked());

    menu->actions()[0]->menu()->actions()[0]->trigger(); // Top
    EXPECT_EQ(v->State().Orientation, StartOrientation(THvaPane::XY));
    const TMatrix top = v->State().Orientation;
    menu->actions()[3]->menu()->actions()[2]->trigger(); // Up
    EXPECT_EQ(v->State().Orientation, Multiply(Rot(std::numbers::pi / 12, 0, 0), top));
    // The frame items move the document's frame.
    menu->actions()[2]->menu()->actions()[0]->trigger(); // First
    EXPECT_EQ(Doc().CurrentFrame, 0u);
    // The others views keep their own orientation and zoom.
    EXPECT_EQ(View(0)->State().Zoom, 3);
    EXPECT_EQ(View(0)->State().Orientation, StartOrientation(THvaPane::Oblique));
}

// Whether a context-menu request on `w` opens a menu; a menu that opens is closed at once.
bool ContextMenuOpens(QWidget* w) {
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &event);
    QApplication::processEvents();
    return opened;
}

TEST_F(HVAViewsTest, ContextMenuOpensExceptDuringADrag) {
    CHVAViewBase* v = View(3);
    EXPECT_TRUE(ContextMenuOpens(v));
    EXPECT_EQ(Frame->Views()->ActiveView(), v);
    Doc().SetSelection(Flags({true, false}));
    Trigger("modeRotation");
    Mouse(View(1), QEvent::MouseButtonPress, PointOf(View(1), 0, 0));
    ASSERT_TRUE(View(1)->State().Dragging);
    EXPECT_FALSE(ContextMenuOpens(View(1)));
    Mouse(View(1), QEvent::MouseButtonRelease, PointOf(View(1), 0, 0));
}

TEST_F(HVAViewsTest, WheelZoomsWithItsRemainderAndTheButtonsFollow) {
    CHVAViewBase* v = View(0);
    Wheel(v, 120);
    EXPECT_EQ(v->State().Zoom, 4);
    Wheel(v, 60);
    EXPECT_EQ(v->State().Zoom, 4);
    Wheel(v, 60);
    EXPECT_EQ(v->State().Zoom, 5);
    EXPECT_EQ(v->State().WheelRemainder, 0);
    Wheel(v, 3 * 120);
    EXPECT_EQ(v->State().Zoom, 8);
    EXPECT_FALSE(Frame->Action("zoomIn")->isEnabled());
    EXPECT_TRUE(Frame->Action("zoom8")->isChecked());
    Trigger("zoomOut");
    EXPECT_EQ(v->State().Zoom, 7);
    EXPECT_TRUE(Frame->Action("zoomIn")->isEnabled());
    EXPECT_FALSE(Frame->Action("zoom8")->isChecked());
    Trigger("zoom1");
    EXPECT_FALSE(Frame->Action("zoomOut")->isEnabled());
    // The grid at zoom 1 has a line at pixel 8 of the Picture.
    Trigger("grid");
    EXPECT_TRUE(Frame->Action("grid")->isChecked());
    EXPECT_EQ(v->State().Picture.PixelAt(8, 3), HvaGridColour);
    // During a drag the wheel does nothing.
    Doc().SetSelection(Flags({true, false}));
    Trigger("modeTranslation");
    Mouse(v, QEvent::MouseButtonPress, PointOf(v, 0, 0));
    Wheel(v, 240);
    EXPECT_EQ(v->State().Zoom, 1);
    Mouse(v, QEvent::MouseButtonRelease, PointOf(v, 0, 0));
    // The buttons speak of the active view.
    Click(View(3), PointOf(View(3), -50, -50));
    EXPECT_TRUE(Frame->Action("zoomOut")->isEnabled());
    EXPECT_FALSE(Frame->Action("grid")->isChecked());
}

TEST_F(HVAViewsTest, FocusColoursAndTheCrossCursor) {
    CHVAViewBase* v = View(1);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(v, &in);
    EXPECT_EQ(v->State().Picture.PixelAt(0, 0), FocusedBackground);
    EXPECT_EQ(v->Render().PixelAt(0, 0), FocusedBackground);
    EXPECT_EQ(View(0)->State().Picture.PixelAt(0, 0), UnfocusedBackground);
    EXPECT_EQ(Frame->Views()->ActiveView(), v);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(v, &out);
    EXPECT_EQ(v->State().Picture.PixelAt(0, 0), UnfocusedBackground);

    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(View(p)->testAttribute(Qt::WA_SetCursor));
    }
    Trigger("modeRotation");
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(View(p)->cursor().shape(), Qt::CrossCursor);
    }
    Trigger("modeSelection");
    EXPECT_FALSE(View(2)->testAttribute(Qt::WA_SetCursor));
}

TEST_F(HVAViewsTest, DocumentUpdatesRedrawByHint) {
    CHVAViewBase* v = View(XZPane);
    const TCanvas before = v->State().Picture;
    // Moves section 0 without telling anybody, then tells with one hint after another.
    TMatrix shifted = IdentityMatrix();
    At(shifted, 0, 3) = 20.0f;
    Doc().Animation.SetTransform(1, 0, shifted);
    Doc().UpdateAllViews(HintInsertedAfter);
    EXPECT_EQ(v->State().Picture.PixelAt(257, 257), before.PixelAt(257, 257));
    Doc().UpdateAllViews(HintNames);
    EXPECT_EQ(v->State().Picture.PixelAt(257, 257), before.PixelAt(257, 257));
    Doc().UpdateAllViews(HintMatrices);
    EXPECT_EQ(v->State().Picture.PixelAt(257, 257), UnfocusedBackground);
    EXPECT_NE(before.PixelAt(257, 257), UnfocusedBackground);
}

TEST_F(HVAViewsTest, BlittedWindowIsTheViewsPicture) {
    CHVAViewBase* v = View(0);
    Doc().SetSelection(Flags({false, true}));
    Trigger("grid");
    // The same view drawn by the core alone.
    THvaViewState core(THvaPane::Oblique);
    core.Grid = true;
    core.DrawPicture(Frame->Views()->Scene());
    TCanvas window(v->width(), v->height());
    core.Paint(window, Frame->Views()->Scene());

    const QImage shown = v->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.width(), window.Width());
    ASSERT_EQ(shown.height(), window.Height());
    int differing = 0, model = 0;
    for (int y = 0; y < window.Height(); ++y) {
        for (int x = 0; x < window.Width(); ++x) {
            const std::uint32_t pixel = shown.pixel(x, y) | 0xFF000000u;
            differing += pixel != window.Pixels()[y * window.Width() + x];
            model += ColorFromPixel(pixel) != UnfocusedBackground &&
                     ColorFromPixel(pixel) != HvaGridColour;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(model, 0);
}

TEST_F(HVAViewsTest, AnimationBrowserOpensOnTheDocument) {
    QString title;
    int sliderMaximum = -1;
    Frame->RunBrowser = [&](CAnimationBrowser& browser) {
        title = browser.windowTitle();
        sliderMaximum = browser.Slider()->maximum();
    };
    ASSERT_TRUE(Frame->Action("animationBrowser")->isEnabled());
    Trigger("animationBrowser");
    EXPECT_EQ(title, "Animation Browser");
    EXPECT_EQ(sliderMaximum, 2);
    Doc().Clear();
    EXPECT_FALSE(Frame->Action("animationBrowser")->isEnabled());
}

} // namespace
} // namespace quolm::test
