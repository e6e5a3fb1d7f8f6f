// Zooming, swapping and turning views, and the cursor keys, in the real window.

#include <QMenu>
#include <QSplitter>
#include <QTest>

#include "WindowFixture.h"

namespace quolm::test {
namespace {

using Navigation = SampleWindowTest;

// A zoom in that would pass 30 stops there first: 28 becomes 30, not 31, and only the next one
// adds the full 3 to reach 33. Zooming out from 10 gives 7.
TEST_F(Navigation, ZoomCommandsStepAndCentre) {
    // A reference into the live state, so the later checks read what the commands wrote, and
    // writing CellSize here picks the start of each step.
    TViewInfo& info = Shown().ViewInfo[0];
    info.CellSize = 28;
    Window->Navigator().ZoomIn(0);
    EXPECT_EQ(info.CellSize, 30);
    Window->Navigator().ZoomIn(0); // past 30 the zoom goes on, as a fit may have given more
    EXPECT_EQ(info.CellSize, 33);
    const int width = Window->Views().Box(0)->width();
    // The editing view is 18 cells wide, so 594 pixels at size 33. In a box of 800 the offset is
    // 103; in a box of 500 it is -47, which hangs the same amount over both edges.
    EXPECT_EQ(info.OffsetX, 18 * 33 <= width ? (width - 18 * 33) / 2 : -((18 * 33 - width) / 2));
    info.CellSize = 10;
    Window->Navigator().ZoomOut(0);
    EXPECT_EQ(info.CellSize, 7);
    Window->mnuZoomFitAllClick();
    const TVoxelView& view = *Shown().Views[0];
    const QWidget* box = Window->Views().Box(0);
    // Integer division gives the largest whole cell size that fits one dimension, and the smaller
    // of the two fits both. A view of 18 x 10 in a box of 640 x 480 gives min(35, 48) = 35.
    EXPECT_EQ(info.CellSize, std::min(box->width() / view.Width, box->height() / view.Height));
    EXPECT_EQ(info.OffsetX, (box->width() - view.Width * info.CellSize) / 2);
}

TEST_F(WindowTest, FitAllFitsTheSideViewsOfASectionWiderThanTheRightBar) {
    // 200 cells along x: wider than the right bar at one pixel a cell.
    OpenOneSection("Wide", 200, 20, 30, [](TVoxelSection& s) {
        // The voxels sit in opposite corners, at the first and last index of each axis, so the
        // section is used over its full 200 x 20 x 30.
        s.SetVoxel(0, 0, 0, {10, 0, 0, 1});
        s.SetVoxel(199, 19, 29, {11, 0, 0, 1});
    });
    ASSERT_TRUE(Window->Editor().IsEditable);
    // Opening fits already; with the right bar dragged narrow again, F6 fits once more.
    auto* splitter = Child<QSplitter>("splViews");
    const QList<int> sizes = splitter->sizes();
    // The sum of both sizes stays the same: the right bar gets 140 pixels and the editing view all
    // the rest.
    splitter->setSizes({sizes[0] + sizes[1] - 140, 140});
    QApplication::processEvents();
    // The precondition of the test: with 200 pixels or more here, the checks below could hold
    // without F6 having widened anything.
    ASSERT_LT(Window->Views().Box(1)->width(), 200);
    // Qt matches shortcuts only for the active window, so without this the F6 key press might not
    // reach its action.
    QApplication::setActiveWindow(Window.get());
    QTest::keyClick(Window.get(), Qt::Key_F6);
    const TSectionEditorState& s = Shown();
    // Offsets of at least 0 and far edges within the box together mean that the whole view is
    // visible. At one pixel a cell or more, a view 200 cells wide cannot pass this in the 140
    // pixels set above.
    for (int v = 0; v < 3; ++v) {
        const TViewInfo& info = s.ViewInfo[v];
        const TVoxelView& view = *s.Views[v];
        const QWidget* box = Window->Views().Box(v);
        EXPECT_GE(info.OffsetX, 0) << v;
        EXPECT_GE(info.OffsetY, 0) << v;
        EXPECT_LE(info.OffsetX + view.Width * info.CellSize, box->width()) << v;
        EXPECT_LE(info.OffsetY + view.Height * info.CellSize, box->height()) << v;
    }
    // The editing view keeps at least half of the room.
    EXPECT_GE(Window->Views().Box(0)->width(), Window->Views().Box(1)->width());
}

TEST_F(Navigation, ZoomPopupReflectsTheView) {
    Shown().ViewInfo[1].CellSize = 1;
    Window->Navigator().PopupView = 1;
    // Emits the signal by name, without a real right click. Sender and receiver share a thread, so
    // the handler has finished when this returns and the actions can be read at once.
    QMetaObject::invokeMethod(Window->Views().Box(1), "customContextMenuRequested",
                              Q_ARG(QPoint, QPoint(1, 1)));
    EXPECT_EQ(Window->Navigator().PopupView, 1);
    EXPECT_EQ(Action("mnuZoomInfo")->text(), "Zoom: 1 px per cell");
    EXPECT_FALSE(Action("mnuZoomOut")->isEnabled());
    EXPECT_TRUE(Action("mnuZoomIn")->isEnabled());
    Child<QMenu>("mnuZoomPopup")->hide();
    // A fit larger than 30 can still zoom in.
    Shown().ViewInfo[1].CellSize = 45;
    // CellSize was written behind the menu's back, so the menu is requested again to bring its
    // actions up to date.
    QMetaObject::invokeMethod(Window->Views().Box(1), "customContextMenuRequested",
                              Q_ARG(QPoint, QPoint(1, 1)));
    EXPECT_TRUE(Action("mnuZoomIn")->isEnabled());
    EXPECT_EQ(Action("mnuSelectColour")->text(), "Select colour at this point");
    Child<QMenu>("mnuZoomPopup")->hide();

    // Select colour on an empty cell: the error box, nothing picked.
    Window->Editor().Tools.ActiveColour = 3;
    // MouseCell holds section coordinates for each view and is what SelectColourAt goes by, so the
    // test places the mouse by writing it. The colour 3 set before shows whether a failed pick
    // leaves the choice alone.
    Window->Views().MouseCell[1] = {0, 0, 7};
    Window->Tools().SelectColourAt(1);
    EXPECT_EQ(Boxes.Texts().back(), "Select Colour triggered despite no colour under the cursor!");
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, 3);
    Window->Views().MouseCell[1] = {10, 9, 0}; // a hull voxel
    Window->Tools().SelectColourAt(1);
    EXPECT_EQ(Window->Editor().Tools.ActiveColour, Section().GetVoxel(10, 9, 0).Colour);
}

TEST_F(Navigation, ScrollBoxToggles) {
    Window->Views().ShowScrollBox(1, true);
    EXPECT_TRUE(Shown().ScrollBoxVisible[1]);
    // isHidden looks at the panel's own flag, not at whether its parents are on screen.
    EXPECT_FALSE(Window->Views().ScrollPanel(1)->isHidden());
    EXPECT_EQ(Window->Views().ScrollPanel(1)->width(), Shown().ScrollBoxSize[1].Width);
    // The same call with the same arguments now closes the box: true does not mean "make it
    // visible" when it already is.
    Window->Views().ShowScrollBox(1, true);
    EXPECT_FALSE(Shown().ScrollBoxVisible[1]);
    EXPECT_TRUE(Window->Views().ScrollPanel(1)->isHidden());
}

TEST_F(Navigation, SwappingASideViewIntoTheEditingView) {
    // The raw pointer is kept to show that the swap moves the view object itself to slot 0 rather
    // than building a new one.
    TVoxelView* side = Shown().Views[1].get();
    // Set before the swap, so that the caption " Left to Right" proves the direction travels with
    // the view. The former editing view lands in slot 1 with its own direction.
    side->SetDirection(dirAway);
    Window->Navigator().SwapView(1);
    EXPECT_EQ(Shown().Views[0].get(), side);
    EXPECT_EQ(Shown().Views[0]->GetAxis(), 1);
    EXPECT_EQ(Window->Views().Label(0)->text(), " Left to Right");
    EXPECT_EQ(Window->Views().Label(1)->text(), " Back to Front");
    const QWidget* box = Window->Views().Box(0);
    // The view is fitted to the larger box it moves into instead of keeping the cell size of the
    // side view.
    EXPECT_EQ(Shown().ViewInfo[0].CellSize,
              std::min(box->width() / side->Width, box->height() / side->Height));
    // A click on a side view's caption swaps too: on the release, not on the press.
    QTest::mousePress(Window->Views().Label(2), Qt::LeftButton);
    EXPECT_EQ(Shown().Views[0]->GetAxis(), 1);
    QTest::mouseRelease(Window->Views().Label(2), Qt::LeftButton);
    EXPECT_EQ(Shown().Views[0]->GetAxis(), 2);
}

TEST_F(Navigation, ResizingTheRightBarRecentresTheViews) {
    QWidget* bar = Window->findChild<QWidget*>("pnlRightBar");
    ASSERT_NE(bar, nullptr);
    for (int v = 0; v < 3; ++v) {
        Shown().ViewInfo[v].OffsetX = -500; // far off centre
    }
    Window->Views().SideBarResized(Child<QWidget>("pnlRightBar")->height());
    for (int v = 0; v < 3; ++v) {
        // A copy, not a reference: CentreView writes into the same entry, and a reference would
        // compare the new offset with itself. If the resize already centred the view, centring
        // again changes nothing.
        const TViewInfo before = Shown().ViewInfo[v];
        Window->Views().CentreView(v);
        EXPECT_EQ(Shown().ViewInfo[v].OffsetX, before.OffsetX) << v;
        EXPECT_EQ(Shown().ViewInfo[v].OffsetY, before.OffsetY) << v;
    }
}

// Without a model both menus still open, but the commands that need a view are disabled.
TEST_F(WindowTest, PopupsOpenWithoutAModel) {
    ASSERT_FALSE(Window->Editor().IsEditable);
    QMetaObject::invokeMethod(Window->Views().Box(0), "customContextMenuRequested",
                              Q_ARG(QPoint, QPoint(1, 1)));
    QMenu* zoom = Child<QMenu>("mnuZoomPopup");
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_FALSE(Action("mnuZoomIn")->isEnabled());
    EXPECT_FALSE(Action("mnuZoomFit")->isEnabled());
    EXPECT_FALSE(Action("mnuSelectColour")->isEnabled());
    zoom->hide();
    QMetaObject::invokeMethod(Window->Views().Label(1), "customContextMenuRequested",
                              Q_ARG(QPoint, QPoint(1, 1)));
    QMenu* direction = Child<QMenu>("mnuDirectionPopup");
    EXPECT_TRUE(direction->isVisible());
    EXPECT_FALSE(Action("mnuDirTowards")->isEnabled());
    EXPECT_FALSE(Action("mnuEdit")->isEnabled());
    direction->hide();
}

TEST_F(WindowTest, PositionDebugPanelClosesFromItsMenu) {
    QWidget* panel = Child<QWidget>("ZZPanel");
    panel->show();
    QMetaObject::invokeMethod(panel, "customContextMenuRequested", Q_ARG(QPoint, QPoint(1, 1)));
    EXPECT_TRUE(Child<QMenu>("debug")->isVisible());
    Action("Close1")->trigger();
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(Navigation, DirectionPopupOffersTheOtherDirection) {
    // The direction now in force is the one whose entry must be disabled; only the opposite one
    // can be chosen.
    Window->Navigator().SetViewDirection(0, dirAway);
    EXPECT_EQ(Window->Views().Label(0)->text(), " Front to Back");
    QMetaObject::invokeMethod(Window->Views().Label(0), "customContextMenuRequested",
                              Q_ARG(QPoint, QPoint(1, 1)));
    EXPECT_EQ(Action("mnuDirTowards")->text(), " Back to Front");
    EXPECT_TRUE(Action("mnuDirTowards")->isEnabled());
    EXPECT_EQ(Action("mnuDirAway")->text(), " Front to Back");
    EXPECT_FALSE(Action("mnuDirAway")->isEnabled());
    // View 0 is already the editing view, so the entry is left out here and appears for view 2
    // below.
    EXPECT_FALSE(Action("mnuEdit")->isVisible());
    Child<QMenu>("mnuDirectionPopup")->hide();
    QMetaObject::invokeMethod(Window->Views().Label(2), "customContextMenuRequested",
                              Q_ARG(QPoint, QPoint(1, 1)));
    EXPECT_TRUE(Action("mnuEdit")->isVisible());
    EXPECT_EQ(Action("mnuDirTowards")->text(), " Top to Bottom");
    Child<QMenu>("mnuDirectionPopup")->hide();
}

TEST_F(Navigation, CursorKeysMoveTheSlices) {
    // Writing X directly changes only the state, so RefreshViews follows to bring the window in
    // line before the keys are sent.
    Shown().SetX(0);
    Window->Views().RefreshViews();
    QTest::keyClicks(Window.get(), "X");
    EXPECT_EQ(Shown().X, 1);
    EXPECT_EQ(Child<QLabel>("pnlX")->text(), "1");
    EXPECT_EQ(Shown().Views[0]->Slice, 1);
    // A capital moves one slice up and a small letter one down: X goes from 1 to 0, and the second
    // press has nowhere left to go.
    QTest::keyClicks(Window.get(), "xx");
    EXPECT_EQ(Shown().X, 0); // clamped at 0
    // With steps of one, the expected 5 and 8 mean that the sample starts at Z = 4 and Y = 9. A
    // change to the sample's starting slices breaks these checks.
    QTest::keyClicks(Window.get(), "Z");
    EXPECT_EQ(Shown().Z, 5);
    QTest::keyClicks(Window.get(), "y");
    EXPECT_EQ(Shown().Y, 8);
    EXPECT_EQ(Child<QLabel>("pnlY")->text(), "8");
}

} // namespace
} // namespace quolm::test
