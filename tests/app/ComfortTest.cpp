// Zoom and pan by mouse, the desktop's keys, the read-out, the rectangle preview and Replace
// Colour, in the real window.

#include <QCheckBox>
#include <QDockWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "app/NormalsXYZ.h"
#include "app/forms/FormReplaceColour.h"
#include "editing/ColourReplace.h"
#include "views/ColourTable.h"
#include "views/ViewNavigation.h"

#include "WindowFixture.h"

namespace quolm::test {
namespace {

class Comfort : public SampleWindowTest {
protected:
    // The position is in the box's own pixels, and the event also needs it in screen pixels. A
    // delta of 120 is one notch of an ordinary wheel, positive away from the user. sendEvent
    // returns after the event is handled, so the caller can check the result at once.
    void Wheel(int v, QPoint at, int delta, Qt::KeyboardModifiers keys) {
        QWheelEvent e(at, Window->Views().Box(v)->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Window->Views().Box(v), &e);
    }
};

// A message, however long, never changes the window's size: not while it is shown, and the
// window can still be made as narrow as before.
TEST_F(Comfort, ALongStatusMessageNeverWidensTheWindow) {
    Window->resize(900, 600);
    QApplication::processEvents();
    // The narrowest the window can be with its ordinary texts, measured before any label is
    // changed.
    const int before = Window->minimumSizeHint().width();
    const QString longText(2000, QChar('m'));
    for (const char* name :
         {"pnlOpenFile", "pnlReadout", "pnlSelection", "pnlModelPick", "pnlDisplayPalette"}) {
        Child<QLabel>(name)->setText(longText);
    }
    // New label texts only post a request for layout. Without this call the sizes below would be
    // those from before the long texts.
    QApplication::processEvents();
    EXPECT_EQ(Window->width(), 900);
    EXPECT_LE(Window->minimumSizeHint().width(), std::max(before, 900));
    EXPECT_LE(Window->minimumSize().width(), 900);
    // Shrinking is the stricter check: had a label raised the minimum width, the window would
    // refuse 700 and stay wider.
    Window->resize(700, 600);
    QApplication::processEvents();
    EXPECT_EQ(Window->width(), 700) << "it shrinks back";
}

// A click in the editing view takes the keyboard from the Model View's frame box, so that
// Ctrl+Z undoes again instead of going to the box.
TEST_F(Comfort, AClickInAViewTakesTheKeyboardFocus) {
    // With its animation beside it, the sample's frame box takes numbers.
    fs::copy_file(fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.hva", Dir / "sample.hva");
    Window->OpenVoxel((Dir / "sample.vxl").string());
    Child<QDockWidget>("dockModelView")->show();
    Window->activateWindow();
    // Qt names a focus widget only while a window of the program is active, so the test stops here
    // if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    auto* frame = Child<QSpinBox>("spnModelFrame");
    frame->setFocus();
    QApplication::processEvents();
    // Makes sure the box really has the keyboard first; otherwise the later focus check could pass
    // without the click doing anything.
    ASSERT_EQ(QApplication::focusWidget(), frame);
    frame->stepUp();
    const int shown = frame->value();
    // Changes the section through the document, which records one undo step for Ctrl+Z to take
    // back.
    Window->Document().EditSection(ChangeCells, [](TVoxelSection& s) {
        s.SetVoxel(1, 1, 1, {20, 5, 0, 1});
        return true;
    });
    ASSERT_TRUE(Window->Document().CanUndo());

    TPaintBox* view = Window->Views().Box(0);
    // The middle button pans and does not draw, so the click moves the focus without adding an
    // undo step. That keeps the number of steps at one.
    QTest::mouseClick(view, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), view);
    // The key goes to whichever widget has the focus, as from a real keyboard. If the box still
    // had it, the box would get the Ctrl+Z.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Window->Document().CanUndo()) << "Ctrl+Z went to the window's Undo";
    EXPECT_EQ(frame->value(), shown) << "the box kept its number";
}

TEST_F(Comfort, CtrlWheelZoomsAboutTheMouseAndTheWheelScrolls) {
    TViewInfo& info = Shown().ViewInfo[0];
    // Offset (10, 20) and 10 pixels a cell: the point (55, 45) is (55 - 10) / 10 = 4.5 cells
    // across and (45 - 20) / 10 = 2.5 down. The reference lets each check see the values after the
    // event.
    info = {10, 20, 10, true};
    const QPoint at(55, 45); // cell (4.5, 2.5) of the grid
    Wheel(0, at, 120, Qt::ControlModifier);
    EXPECT_EQ(info.CellSize, ZoomedIn(10));
    // The offset is chosen so that cell position 4.5 stays at pixel 55 at the new size; the next
    // line asks the same of 2.5 and 45.
    EXPECT_EQ(info.OffsetX, 55 - int(std::lround(4.5 * info.CellSize)));
    EXPECT_EQ(info.OffsetY, 45 - int(std::lround(2.5 * info.CellSize)));
    Wheel(0, at, -120, Qt::ControlModifier);
    // One notch out takes back one notch in, so the zoom steps match in both directions.
    EXPECT_EQ(info.CellSize, 10);
    const TViewInfo before = info;
    Wheel(0, at, -120, Qt::NoModifier);
    // Without Ctrl a notch moves the view by 40 pixels and leaves the zoom alone; towards the user
    // the offset gets smaller.
    EXPECT_EQ(info.OffsetY, before.OffsetY - 40);
    Wheel(0, at, 120, Qt::ShiftModifier);
    // Shift turns the same movement sideways, and a notch away from the user makes the offset
    // larger.
    EXPECT_EQ(info.OffsetX, before.OffsetX + 40);
    EXPECT_EQ(info.CellSize, 10);
}

TEST_F(Comfort, MiddleButtonDragPansWithoutDrawing) {
    TViewInfo& info = Shown().ViewInfo[0];
    const TViewInfo before = info;
    const auto cells = Section().Cells();
    TPaintBox* view = Window->Views().Box(0);
    const QPoint from(50, 50);
    QTest::mousePress(view, Qt::MiddleButton, {}, from);
    // A move has no button that caused it, so the first button argument is NoButton; the middle
    // button appears only among those held down. Without that the view could not tell a drag from
    // a plain move.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(30, -12)),
                     QPointF(view->mapToGlobal(from + QPoint(30, -12))), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::MiddleButton, {}, from + QPoint(30, -12));
    // The offsets follow the mouse pixel for pixel: 30 to the right and 12 up.
    EXPECT_EQ(info.OffsetX, before.OffsetX + 30);
    EXPECT_EQ(info.OffsetY, before.OffsetY - 12);
    EXPECT_EQ(Section().Cells(), cells);
    EXPECT_FALSE(Window->Document().Changed());
}

TEST_F(Comfort, DesktopKeysAreSecondShortcuts) {
    const std::pair<const char*, QKeySequence> cases[] = {
        {"mnuOpen", QKeySequence("Ctrl+O")}, // the program's own comes first
        {"mnuSaveAs", QKeySequence("Ctrl+A")},
        {"mnuRedo", QKeySequence("Ctrl+Alt+Z")},
    };
    for (const auto& [name, own] : cases) {
        // Qt shows the first shortcut of an action in menus, so the order in the list matters and
        // not only that the key is there.
        EXPECT_EQ(Action(name)->shortcuts().front(), own) << name;
    }
    // A menu item of several keys names them all, and its button only its name.
    const std::pair<const char*, const char*> shown[] = {
        {"mnuRedo", "&Redo\tCtrl+Alt+Z, Ctrl+Y, Ctrl+Shift+Z"},
        {"mnuSaveAs", "Save &As\tCtrl+A, Ctrl+Shift+S"},
        {"mnuUndo", "&Undo"}, // one key: the menu shows it by itself
    };
    for (const auto& [name, text] : shown) {
        // Qt sets the part of a menu text after the tab in the shortcut column.
        EXPECT_EQ(Action(name)->text().toStdString(), text) << name;
    }
    // Tool buttons take their caption from iconText, which must stay free of the key list and the
    // ampersand.
    EXPECT_EQ(Action("mnuRedo")->iconText().toStdString(), "Redo");
    // Every key the README lists, sent to the window as the user types it, on any desktop.
    struct TKeyCase {
        const char* Action;
        int Key;
        Qt::KeyboardModifiers Modifiers;
    };
    const TKeyCase keys[] = {
        {"mnuNew", Qt::Key_N, Qt::ControlModifier},
        {"mnuOpen", Qt::Key_O, Qt::ControlModifier},
        {"mnuSave", Qt::Key_S, Qt::ControlModifier},
        {"mnuSaveAs", Qt::Key_A, Qt::ControlModifier},
        {"mnuSaveAs", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
        {"mnuUndo", Qt::Key_Z, Qt::ControlModifier},
        {"mnuRedo", Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier},
        {"mnuRedo", Qt::Key_Y, Qt::ControlModifier},
        {"mnuRedo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {"mnuZoomFitAll", Qt::Key_F6, Qt::NoModifier},
        {"mnuRefreshScreen", Qt::Key_F5, Qt::NoModifier},
        {"actZoomInEditing", Qt::Key_Plus, Qt::NoModifier},
        {"actZoomInEditing", Qt::Key_Equal, Qt::NoModifier},
        {"actZoomInEditing", Qt::Key_Plus, Qt::ControlModifier},
        {"actZoomInEditing", Qt::Key_Equal, Qt::ControlModifier},
        {"actZoomOutEditing", Qt::Key_Minus, Qt::NoModifier},
        {"actZoomOutEditing", Qt::Key_Minus, Qt::ControlModifier},
        {"mnuExit", Qt::Key_Q, Qt::ControlModifier}, // last: it closes the window
    };
    // Qt lets a window's shortcuts fire only while that window is active; this makes it active
    // without waiting for the desktop.
    QApplication::setActiveWindow(Window.get());
    // Ctrl+Y redoes for real, and a key held with Ctrl never moves a slice.
    const int y = Shown().Y;
    const std::uint8_t colour = Section().GetVoxel(0, 0, 0).Colour;
    Window->Document().EditSection(ChangeCells, [colour](TVoxelSection& s) {
        // The new colour differs from the old by one, so undo and redo can be told apart. The
        // check after Ctrl+Y compares with colour + 1 as an int, so the sample's cell must not
        // hold 255.
        s.SetVoxel(0, 0, 0, TVoxelUnpacked{std::uint8_t(colour + 1), 0, 0, 1});
        return true;
    });
    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Section().GetVoxel(0, 0, 0).Colour, colour);
    QTest::keyClick(Window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Section().GetVoxel(0, 0, 0).Colour, colour + 1);
    EXPECT_EQ(Shown().Y, y);
    for (const TKeyCase& k : keys) {
        QAction* action = Action(k.Action);
        action->setEnabled(true); // Save and Redo wait for a change otherwise
        // Exactly one signal is wanted. Two actions that claim the same key make it ambiguous, and
        // Qt then triggers neither, so a clash shows up here as a count of 0.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(Window.get(), Qt::Key(k.Key), k.Modifiers);
        EXPECT_EQ(triggered.count(), 1)
            << k.Action << " "
            << QKeySequence(QKeyCombination(k.Modifiers, Qt::Key(k.Key))).toString().toStdString();
        // The flag is cleared after each key, so that a change left by one command does not bring
        // up the save question at a later one, Exit included.
        Window->Document().SetChanged(false);
    }
    const int cell = Shown().ViewInfo[0].CellSize;
    Action("actZoomInEditing")->trigger();
    EXPECT_EQ(Shown().ViewInfo[0].CellSize, ZoomedIn(cell));
    EXPECT_NE(Window->Views().Box(0)->toolTip().indexOf("x / X"), -1);
    EXPECT_NE(Action("mnuSliceX")->text().indexOf("\tX"), -1);
    const int x = Shown().X;
    Action("mnuSliceX")->trigger();
    EXPECT_EQ(Shown().X, x + 1);
}

TEST_F(Comfort, ReadoutNamesTheCellUnderTheMouse) {
    TPaintBox* view = Window->Views().Box(0);
    const TViewInfo& info = Shown().ViewInfo[0];
    // The middle of the grid's first cell, half a cell in from the offset, so rounding at an edge
    // cannot pick a neighbour.
    const QPoint at(info.OffsetX + info.CellSize / 2, info.OffsetY + info.CellSize / 2);
    QTest::mouseMove(view, at);
    const std::string text = Child<QLabel>("pnlReadout")->text().toStdString();
    // The expected text comes from the same function the read-out is built on, so this checks
    // cell, view and normals table. The next check makes sure that the text really names a cell.
    EXPECT_EQ(text,
              CellReadout(Shown(), 0, at.x(), at.y(), NormalsXYZ(Section().Tailer.NormalsMode)));
    EXPECT_NE(text.find("(slice "), std::string::npos);
    // Two pixels above and left of the grid's corner there is no cell, and the label has to be
    // emptied rather than keep the last one.
    QTest::mouseMove(view, QPoint(info.OffsetX - 2, info.OffsetY - 2));
    EXPECT_EQ(Child<QLabel>("pnlReadout")->text(), "");
}

TEST_F(Comfort, ReadoutFollowsAClickAPanAndAnUndo) {
    Section().Clear();
    // The section was cleared directly, not through the document, so the window is made to show it
    // anew. No undo step comes from the clearing, and the one Undo below takes back the click
    // alone.
    Window->cboSectionsClick();
    TPaintBox* view = Window->Views().Box(0);
    const TViewInfo& info = Shown().ViewInfo[0];
    const QPoint at(info.OffsetX + info.CellSize / 2, info.OffsetY + info.CellSize / 2);
    auto readout = [&] { return Child<QLabel>("pnlReadout")->text().toStdString(); };
    QTest::mouseMove(view, at);
    ASSERT_NE(readout().find("empty"), std::string::npos);
    QTest::mouseClick(view, Qt::LeftButton, {}, at); // draws the cell under the mouse
    EXPECT_EQ(readout(),
              CellReadout(Shown(), 0, at.x(), at.y(), NormalsXYZ(Section().Tailer.NormalsMode)));
    EXPECT_EQ(readout().find("empty"), std::string::npos);
    // The mouse does not move here: the read-out has to follow the change of the cell beneath it
    // by itself.
    Window->mnuUndoClick();
    EXPECT_NE(readout().find("empty"), std::string::npos);
    // A pan moves another cell under the mouse.
    QTest::mousePress(view, Qt::MiddleButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(3 * info.CellSize, 0)),
                     QPointF(view->mapToGlobal(at)), Qt::NoButton, Qt::MiddleButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::MiddleButton, {}, at + QPoint(3 * info.CellSize, 0));
    // The offset is read after the pan, because info and Shown() give the current state. No
    // normals table is passed, since after the undo the section has no voxel left.
    EXPECT_EQ(readout(), CellReadout(Shown(), 0, at.x() + 3 * info.CellSize, at.y()));
}

TEST_F(Comfort, RectangleIsPreviewedBetweenItsClicks) {
    Section().Clear();
    // The view is redrawn by hand because the section was cleared behind its back.
    Shown().Views[0]->Refresh();
    Window->Tools().SelectTool(ToolRectangle);
    TPaintBox* view = Window->Views().Box(0);
    const TViewInfo& info = Shown().ViewInfo[0];
    // The middle of cell (c, r) in view pixels. With cells of 10 pixels, column 4 is 45 pixels
    // right of the offset.
    auto at = [&](int c, int r) {
        return QPoint(info.OffsetX + c * info.CellSize + info.CellSize / 2,
                      info.OffsetY + r * info.CellSize + info.CellSize / 2);
    };
    QTest::mouseClick(view, Qt::LeftButton, {}, at(1, 1));
    // State 1 means that the first corner is set and the second is awaited; the moves below count
    // as a preview only in this state.
    ASSERT_EQ(Window->Editor().Tools.RectangleState, 1);
    QTest::mouseMove(view, at(4, 3));
    const TColor ink = Window->Editor().Colours[Window->Editor().Tools.ActiveColour];
    // Rendered after the mouse has moved, so the canvas holds the preview as it stands at corner
    // (4, 3).
    const TCanvas& canvas = view->Render();
    EXPECT_EQ(canvas.PixelAt(at(4, 3).x(), at(4, 3).y()), ink); // the corner under the mouse
    EXPECT_EQ(canvas.PixelAt(at(4, 1).x(), at(4, 1).y()), ink); // the border
    EXPECT_NE(canvas.PixelAt(at(2, 2).x(), at(2, 2).y()), ink); // an outline: not the inside
    EXPECT_NE(canvas.PixelAt(at(5, 3).x(), at(5, 3).y()), ink); // beyond it
    // Nothing more is drawn into the section until the second click.
    int painted = 0;
    // Counts the used cells of the section itself, since the canvas shows the preview and cannot
    // tell what was really drawn.
    for (TVoxelPacked word : Section().Cells()) {
        painted += IsUsed(word) ? 1 : 0;
    }
    EXPECT_EQ(painted, 1); // the first click's corner
}

TEST_F(Comfort, ReplaceColourCountsAndUndoes) {
    const std::uint8_t from = Section().GetVoxel(10, 9, 0).Colour;
    const std::size_t count = CountColour(Section(), from);
    // With no voxel of this colour the test would pass without replacing anything.
    ASSERT_GT(count, 0u);
    const auto cells = Section().Cells();
    // Fills in the dialog's fields and returns true, as if the user had pressed OK.
    Window->StandIns.RunReplaceColourDialog = [&](TFrmReplaceColour& dialog) {
        dialog.spinFrom->setValue(from);
        dialog.spinTo->setValue(201);
        return true;
    };
    Window->Sections().mnuReplaceColourClick();
    EXPECT_EQ(CountColour(Section(), from), 0u);
    // The counts agree only if the sample has no voxel of colour 201 beforehand; the same holds
    // for 202 in the next test.
    EXPECT_EQ(CountColour(Section(), 201), count);
    EXPECT_EQ(Boxes.Texts().back(),
              std::to_string(count) + " voxels of colour " + std::to_string(from) + " now 201.");
    EXPECT_TRUE(Window->Document().Changed());
    Window->mnuUndoClick();
    EXPECT_EQ(Section().Cells(), cells);
}

// In all sections the replacement is one step too: Ctrl+Z gives every section its colours back.
TEST_F(Comfort, ReplaceColourInAllSectionsIsOneStep) {
    const TVoxel& model = *Window->Document().VoxelFile();
    ASSERT_GE(model.Sections.size(), 2u);
    const std::uint8_t from = Section().GetVoxel(10, 9, 0).Colour;
    std::vector<std::vector<TVoxelPacked>> before;
    std::size_t count = 0;
    for (const auto& s : model.Sections) {
        // Copies the section's words, so that the replacement cannot change what the undo is
        // compared with.
        before.emplace_back(s->Cells().begin(), s->Cells().end());
        count += CountColour(*s, from);
    }
    Window->StandIns.RunReplaceColourDialog = [&](TFrmReplaceColour& dialog) {
        dialog.spinFrom->setValue(from);
        dialog.spinTo->setValue(202);
        dialog.chkAllSections->setChecked(true);
        return true;
    };
    Window->Sections().mnuReplaceColourClick();
    EXPECT_EQ(Boxes.Texts().back(),
              std::to_string(count) + " voxels of colour " + std::to_string(from) + " now 202.");
    std::size_t replaced = 0;
    for (const auto& s : model.Sections) {
        EXPECT_EQ(CountColour(*s, from), 0u);
        replaced += CountColour(*s, 202);
    }
    EXPECT_EQ(replaced, count);
    QApplication::setActiveWindow(Window.get());
    // Sent once only: if each section had a step of its own, all but one would keep the new
    // colour.
    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier);
    for (std::size_t i = 0; i < model.Sections.size(); ++i) {
        EXPECT_EQ(std::vector<TVoxelPacked>(model.Sections[i]->Cells().begin(),
                                            model.Sections[i]->Cells().end()),
                  before[i])
            << i;
    }
    // Undoing the only step brings the document back to its unchanged state, so the changed flag
    // goes too, and the redo below sets it again.
    EXPECT_FALSE(Window->Document().Changed());
    QTest::keyClick(Window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CountColour(*model.Sections[0], from), 0u);
    EXPECT_TRUE(Window->Document().Changed());
}

} // namespace
} // namespace quolm::test
