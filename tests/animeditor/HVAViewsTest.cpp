// Fennick's four views on the offscreen platform: the panes, the context menu, the wheel, focus
// colours, the cursor, updates by hint, the blitted window against the views' own picture, and
// the command that opens the animation browser.

#include "tests/animeditor/ViewsFixture.h"

namespace quolm::test {
namespace {

// Views are numbered in pane order: 0 oblique, 1 YZ, 2 XZ, 3 XY. The two arrays below run in that
// order, so a new pane has to be added to both at the same index.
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
    // View 1 is read as well as view 0, because a direction that turned every view would pass the
    // check on the active one alone.
    EXPECT_EQ(View(1)->State().Orientation, StartOrientation(THvaPane::YZ));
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
    // contains() compares pointers, so the Frame submenu must hold the main window's own action,
    // not a copy with the same text.
    EXPECT_TRUE(items[2]->menu()->actions().contains(Frame->Action("nextFrame")));
    // Zoom 3 has no check mark.
    for (QAction* z : zoom) {
        EXPECT_FALSE(z->isChecked()) << z->text().toStdString();
    }
    zoom[2]->trigger(); // x4
    EXPECT_EQ(v->State().Zoom, 4);
    // The check marks are read from a newly built menu. Assigning it destroys the first one, so
    // the action lists taken from that are not used again and zoom is fetched anew.
    menu = v->CreateContextMenu();
    zoom = menu->actions()[1]->menu()->actions();
    EXPECT_TRUE(zoom[2]->isChecked());
    EXPECT_FALSE(zoom[0]->isChecked());

    menu->actions()[0]->menu()->actions()[0]->trigger(); // Top
    EXPECT_EQ(v->State().Orientation, StartOrientation(THvaPane::XY));
    const TMatrix top = v->State().Orientation;
    menu->actions()[3]->menu()->actions()[2]->trigger(); // Up
    // The turn is the left factor, so it is applied after the orientation the view already had: 15
    // degrees on top of the view from above. The comparison is exact, which needs the same factors
    // in the same order.
    EXPECT_EQ(v->State().Orientation, Multiply(Rot(std::numbers::pi / 12, 0, 0), top));
    // The frame items move the document's frame.
    menu->actions()[2]->menu()->actions()[0]->trigger(); // First
    EXPECT_EQ(Doc().CurrentFrame(), 0u);
    // The others views keep their own orientation and zoom.
    EXPECT_EQ(View(0)->State().Zoom, 3);
    EXPECT_EQ(View(0)->State().Orientation, StartOrientation(THvaPane::Oblique));
}

// Whether a context-menu request on `w` opens a menu; a menu that opens is closed at once.
bool ContextMenuOpens(QWidget* w) {
    bool opened = false;
    // The timer is queued before the request is sent. If the menu runs its own event loop inside
    // sendEvent, that loop fires the timer, which closes the popup and lets sendEvent return.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &event);
    // When no menu opened, the timer is still pending and fires here. Left to a later event loop,
    // it would write to opened after this function had returned.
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

// A wheel step is 120. From zoom 3, 120 gives 4, the first 60 is only kept, the second completes a
// step to 5, and 360 is three steps to 8, the upper end, where zoomIn goes grey.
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
    // Outside a drag these two steps would take zoom 1 to 3.
    Wheel(v, 240);
    EXPECT_EQ(v->State().Zoom, 1);
    Mouse(v, QEvent::MouseButtonRelease, PointOf(v, 0, 0));
    // The buttons speak of the active view.
    Click(View(3), PointOf(View(3), -50, -50));
    // View 3 still has its starting zoom and no grid, while view 0 is at zoom 1 with the grid on,
    // so both actions must change state when the active view does.
    EXPECT_TRUE(Frame->Action("zoomOut")->isEnabled());
    EXPECT_FALSE(Frame->Action("grid")->isChecked());
}

TEST_F(HVAViewsTest, FocusColoursAndTheCrossCursor) {
    CHVAViewBase* v = View(1);
    QFocusEvent in(QEvent::FocusIn);
    // sendEvent delivers at once, so the picture can be read on the next line without processing
    // events.
    QApplication::sendEvent(v, &in);
    EXPECT_EQ(v->State().Picture.PixelAt(0, 0), FocusedBackground);
    EXPECT_EQ(v->Render().PixelAt(0, 0), FocusedBackground);
    EXPECT_EQ(View(0)->State().Picture.PixelAt(0, 0), UnfocusedBackground);
    EXPECT_EQ(Frame->Views()->ActiveView(), v);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(v, &out);
    EXPECT_EQ(v->State().Picture.PixelAt(0, 0), UnfocusedBackground);

    for (int p = 0; p < 4; ++p) {
        // Qt sets this attribute in setCursor and clears it in unsetCursor. It tells a view with
        // no cursor of its own from one that was given an arrow, which the shape alone would not.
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
    // This writes straight into the document's state, so the picture stays stale until a hint
    // makes the view redraw. At zoom 3 a pixel is 12 / 3 = 4 units, so 20 units move the section 5
    // pixels right, off pixel 257.
    THvaCommandAccess::State(Doc()).Animation.SetTransform(1, 0, shifted);
    THvaCommandAccess::Tell(Doc(), HintInsertedAfter);
    EXPECT_EQ(v->State().Picture.PixelAt(257, 257), before.PixelAt(257, 257));
    THvaCommandAccess::Tell(Doc(), HintNames);
    EXPECT_EQ(v->State().Picture.PixelAt(257, 257), before.PixelAt(257, 257));
    // The hint that redraws has to come last: after it the picture is up to date and the other two
    // could no longer show that they leave it alone.
    THvaCommandAccess::Tell(Doc(), HintMatrices);
    EXPECT_EQ(v->State().Picture.PixelAt(257, 257), UnfocusedBackground);
    // Had the pixel been background from the start, the check above would prove nothing.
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
            // The top byte is forced to 0xFF so that only the colour bytes of the grabbed image
            // can make a difference.
            const std::uint32_t pixel = shown.pixel(x, y) | 0xFF000000u;
            differing += pixel != window.Pixels()[y * window.Width() + x];
            model += ColorFromPixel(pixel) != UnfocusedBackground &&
                     ColorFromPixel(pixel) != HvaGridColour;
        }
    }
    EXPECT_EQ(differing, 0);
    // Two empty pictures would also agree, so some pixels must be neither background nor grid.
    EXPECT_GT(model, 0);
}

TEST_F(HVAViewsTest, AnimationBrowserOpensOnTheDocument) {
    QString title;
    int sliderMaximum = -1;
    // The callback receives the browser in place of a user, and copies out what the test needs
    // while the dialog exists. It captures locals by reference, so it must not run after this
    // test's body ends.
    Frame->RunBrowser = [&](CAnimationBrowser& browser) {
        title = browser.windowTitle();
        sliderMaximum = browser.Slider()->maximum();
    };
    ASSERT_TRUE(Frame->Action("animationBrowser")->isEnabled());
    Trigger("animationBrowser");
    EXPECT_EQ(title, "Animation Browser");
    // The slider counts frames from 0, so three frames end at 2; the starting -1 would show that
    // the callback never ran.
    EXPECT_EQ(sliderMaximum, 2);
    Doc().Clear();
    EXPECT_FALSE(Frame->Action("animationBrowser")->isEnabled());
}

} // namespace
} // namespace quolm::test
