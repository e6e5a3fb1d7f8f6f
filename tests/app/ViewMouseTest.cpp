// The views' one list of mouse handlers in the real window: panning is asked first, then the
// selection or the floating block, then the active tool, and the first that takes an event is
// the only one that acts on it; the read-out follows every event, whichever handler took it.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>

#include "app/NormalsXYZ.h"
#include "views/ViewNavigation.h"

#include "WindowFixture.h"

namespace quolm::test {
namespace {

// A 10 x 10 x 10 model; the editing view looks along X at slice x = 5, so cell (column, row) is
// section cell (5, column, 9 - row).
class ViewMouse : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SizeAnswer = {10, 10, 10};
        Window->mnuNewClick();
        Window->Document().SetChanged(false);
        QApplication::setActiveWindow(Window.get());
        View = Window->Views().Box(0);
    }

    QPoint At(int column, int row) const {
        const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
        const int s = info.CellSize;
        return {info.OffsetX + column * s + s / 2, info.OffsetY + row * s + s / 2};
    }
    void Space(bool down) {
        QKeyEvent key(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                      " ");
        QApplication::sendEvent(View, &key);
    }
    // A drag of `button` from cell (1, 1) by `cells` cells to the right, the move sent with the
    // button held.
    void Drag(Qt::MouseButton button, int cells) {
        const QPoint from = At(1, 1), to = At(1 + cells, 1);
        QTest::mousePress(View, button, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(View->mapToGlobal(to)),
                         Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(View, &move);
        QTest::mouseRelease(View, button, {}, to);
    }
    std::size_t Voxels() const {
        std::size_t n = 0;
        for (const TVoxelPacked w : Window->Document().ActiveSection()->Cells()) {
            n += IsUsed(w) ? 1 : 0;
        }
        return n;
    }
    std::string Readout() const {
        return Window->findChild<QLabel*>("pnlReadout")->text().toStdString();
    }
    std::string ReadoutAt(const QPoint& at) {
        return CellReadout(*Window->Editor().State(), 0, at.x(), at.y(),
                           NormalsXYZ(Window->Document().ActiveSection()->Tailer.NormalsMode));
    }

    TPaintBox* View = nullptr;
};

TEST_F(ViewMouse, TheFirstHandlerThatTakesAnEventIsTheOnlyOneThatActs) {
    struct TCase {
        const char* Name;
        Qt::MouseButton Button;
        bool SpaceHeld;
        bool BlockFloats;
        // What the drag did: the view panned, the block moved, the Draw tool drew.
        bool Panned, BlockMoved, Drew;
    };
    const TCase cases[] = {
        {"middle drag over a floating block", Qt::MiddleButton, false, true, true, false, false},
        {"Space and a left drag over a floating block", Qt::LeftButton, true, true, true, false,
         false},
        {"left drag of a floating block", Qt::LeftButton, false, true, false, true, false},
        {"middle drag with the Draw tool", Qt::MiddleButton, false, false, true, false, false},
        {"left drag with the Draw tool", Qt::LeftButton, false, false, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSelectionEditor& selection = Window->Editor().Selection;
        selection.DropBlock();
        QTest::mouseClick(Child<QToolButton>("btnPaint"), Qt::LeftButton);
        TVoxelBlock block(2, 2, 2);
        block.SetMember(0, 0, 0, UsedMask | 40u);
        if (c.BlockFloats) {
            selection.Float(std::move(block), {5, 0, 0});
        }
        const TCell blockAt = selection.BlockAt();
        const int offset = Window->Editor().State()->ViewInfo[0].OffsetX;
        const std::size_t voxels = Voxels();
        const bool couldUndo = Window->Document().CanUndo();
        Space(c.SpaceHeld);
        Drag(c.Button, 2);
        Space(false);

        const int panned = Window->Editor().State()->ViewInfo[0].OffsetX - offset;
        EXPECT_EQ(panned != 0, c.Panned) << panned;
        EXPECT_EQ(selection.Floating(), c.BlockFloats);
        EXPECT_EQ(!(selection.BlockAt() == blockAt), c.BlockMoved);
        EXPECT_EQ(Voxels() > voxels, c.Drew);
        // Only a stroke is a step; a pan or a move of the block is none.
        EXPECT_EQ(Window->Document().CanUndo(), couldUndo || c.Drew);
        if (panned != 0) {
            Window->mnuZoomFitAllClick(); // the next case starts from the same place
        }
    }
}

TEST_F(ViewMouse, TheReadoutNamesTheCellAsEachEventLeftIt) {
    // A stroke: each of its steps is named as it drew the cell, on the press, the moves and
    // the release alike.
    const QPoint first = At(2, 2), second = At(4, 2);
    QTest::mousePress(View, Qt::LeftButton, {}, first);
    EXPECT_EQ(Readout(), ReadoutAt(first));
    EXPECT_EQ(Readout().find("empty"), std::string::npos) << Readout();
    QTest::mouseMove(View, second);
    EXPECT_EQ(Readout(), ReadoutAt(second));
    EXPECT_EQ(Readout().find("empty"), std::string::npos) << Readout();
    QTest::mouseRelease(View, Qt::LeftButton, {}, second);
    EXPECT_EQ(Readout(), ReadoutAt(second));

    // A box dragged with the Select tool: the selection takes the events, the read-out still
    // follows the pointer.
    QTest::mouseClick(Child<QToolButton>("btnSelect"), Qt::LeftButton);
    const QPoint corner = At(6, 6);
    QTest::mousePress(View, Qt::LeftButton, {}, first);
    QTest::mouseMove(View, corner);
    EXPECT_TRUE(Window->Editor().Selection.HasSelection());
    EXPECT_EQ(Readout(), ReadoutAt(corner));
    EXPECT_NE(Readout().find("empty"), std::string::npos) << Readout();
    QTest::mouseRelease(View, Qt::LeftButton, {}, corner);
    EXPECT_EQ(Readout(), ReadoutAt(corner));

    // A pan moves another cell under the pointer from its press on: the read-out names the
    // cell under the press, then the one the pan brought under it.
    QTest::mouseMove(View, At(8, 8));
    QTest::mousePress(View, Qt::MiddleButton, {}, first);
    const std::string pressed = Readout();
    EXPECT_EQ(pressed, ReadoutAt(first));
    const int cell = Window->Editor().State()->ViewInfo[0].CellSize;
    QMouseEvent pan(QEvent::MouseMove, QPointF(first + QPoint(2 * cell, 0)),
                    QPointF(View->mapToGlobal(first + QPoint(2 * cell, 0))), Qt::NoButton,
                    Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(View, &pan);
    QTest::mouseRelease(View, Qt::MiddleButton, {}, first + QPoint(2 * cell, 0));
    // The picture moved with the pointer: the cell under it is the one pressed on.
    EXPECT_EQ(Readout(), ReadoutAt(first + QPoint(2 * cell, 0)));
    EXPECT_EQ(Readout(), pressed);
}

} // namespace
} // namespace quolm::test
