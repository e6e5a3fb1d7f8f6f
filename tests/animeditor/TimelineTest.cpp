// The timeline, the range commands, Tween Range and the transform panel in Fennick's window,
// each change one undo step.

#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <numbers>

#include "animation/TransformParts.h"
#include "animeditor/TweenDialog.h"
#include "tests/animeditor/EditorFixture.h"

namespace quolm::test {
namespace {

// The colour painted at the middle of frame f's cell, and under it in the apply bar.
QColor CellColour(CTimeline* strip, std::uint32_t f) {
    const QImage shown = strip->grab().toImage();
    return shown.pixelColor(strip->CellRect(f).left() + 3, strip->CellRect(f).top() + 3);
}
QColor BarColour(CTimeline* strip, std::uint32_t f) {
    const QImage shown = strip->grab().toImage();
    return shown.pixelColor(strip->CellRect(f).center().x(),
                            CTimeline::CellHeight + CTimeline::BarHeight / 2 + 1);
}

TEST_F(EditorTest, TimelineScrubsSelectsAndShowsTheAppliedFrames) {
    EXPECT_EQ(Strip()->FrameAt(Strip()->CellRect(9).center().x()), 9);
    EXPECT_EQ(Strip()->FrameAt(Strip()->CellRect(9).right() + 1), -1);
    ClickFrame(3);
    EXPECT_EQ(Doc().CurrentFrame(), 3u);
    // A drag scrubs; past the last cell it stays on the last frame.
    TimelineMouse(QEvent::MouseButtonPress, 3);
    TimelineMouse(QEvent::MouseMove, 6);
    EXPECT_EQ(Doc().CurrentFrame(), 6u);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{6, 6}));
    TimelineMouse(QEvent::MouseButtonRelease, 6);
    // Shift-click selects from the frame shown.
    ClickFrame(2, Qt::ShiftModifier);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{2, 6}));
    EXPECT_EQ(Doc().CurrentFrame(), 2u);
    const QColor current = CellColour(Strip(), 2);
    const QColor selected = CellColour(Strip(), 4);
    const QColor plain = CellColour(Strip(), 8);
    EXPECT_NE(current, selected);
    EXPECT_NE(selected, plain);
    EXPECT_EQ(CellColour(Strip(), 6), selected);
    // The arrow keys step; with Shift they extend.
    Strip()->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(Strip(), &right);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{3, 3}));
    QKeyEvent extend(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::sendEvent(Strip(), &extend);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{3, 4}));

    // The frames a move would change, for each apply mode.
    QLabel* applied = Frame->Timeline()->AppliedLabel();
    Trigger("applyCurrent");
    EXPECT_EQ(applied->text().toStdString(), "Moves, turns and typed numbers change frame 5");
    const QColor bar = BarColour(Strip(), 4);
    EXPECT_NE(BarColour(Strip(), 5), bar);
    Trigger("applyAll");
    EXPECT_EQ(applied->text().toStdString(), "Moves, turns and typed numbers change all 10 frames");
    EXPECT_EQ(BarColour(Strip(), 0), bar);
    EXPECT_EQ(BarColour(Strip(), 9), bar);
    Trigger("applyFollowing");
    EXPECT_EQ(applied->text().toStdString(),
              "Moves, turns and typed numbers change frames 5 to 10 (6 frames)");
    EXPECT_NE(BarColour(Strip(), 3), bar);
    EXPECT_EQ(BarColour(Strip(), 7), bar);
    // The page keys' frame, and a frame outside the selection, stand alone.
    Trigger("firstFrame");
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{0, 0}));
}

TEST_F(EditorTest, RangeCommandsAreOneUndoStepEach) {
    ClickFrame(2);
    ClickFrame(4, Qt::ShiftModifier);
    const std::vector<int> original = FrameTags();
    const struct {
        const char* Action;
        std::vector<int> Tags;
        TFrameRange After;
    } cases[] = {
        {"moveFramesLeft", {0, 2, 3, 4, 1, 5, 6, 7, 8, 9}, {1, 3}},
        {"moveFramesRight", {0, 1, 5, 2, 3, 4, 6, 7, 8, 9}, {3, 5}},
        {"duplicateFrames", {0, 1, 2, 3, 4, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 7}},
        {"deleteFrames", {0, 1, 5, 6, 7, 8, 9}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        ASSERT_TRUE(Frame->Action(c.Action)->isEnabled());
        const int steps = int(Doc().History().Position());
        Trigger(c.Action);
        EXPECT_EQ(FrameTags(), c.Tags);
        EXPECT_EQ(Doc().SelectedFrames(), c.After);
        EXPECT_EQ(int(Doc().History().Position()), steps + 1);
        EXPECT_TRUE(Frame->isWindowModified());
        Trigger("editUndo");
        EXPECT_EQ(FrameTags(), original);
        EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{2, 4}));
        EXPECT_FALSE(Doc().Modified());
    }
    Trigger("editRedo"); // the delete again
    EXPECT_EQ(FrameTags(), (std::vector<int>{0, 1, 5, 6, 7, 8, 9}));
    // All frames selected: nothing to delete or move; one left is kept.
    Trigger("editUndo");
    ClickFrame(0);
    ClickFrame(9, Qt::ShiftModifier);
    EXPECT_FALSE(Frame->Action("deleteFrames")->isEnabled());
    EXPECT_FALSE(Frame->Action("moveFramesLeft")->isEnabled());
    EXPECT_FALSE(Frame->Action("moveFramesRight")->isEnabled());
    EXPECT_TRUE(Frame->Action("duplicateFrames")->isEnabled());
}

TEST_F(EditorTest, TweenRangeTurnsByHalfAtFullScale) {
    THvaCommandAccess::State(Doc()).Animation.SetTransform(
        8, 0, AxisRotation({0, 0, 1}, std::numbers::pi / 2));
    THvaCommandAccess::State(Doc()).Animation.SetTransform(0, 0, IdentityMatrix());
    Doc().SetSelection({true, false});
    ClickFrame(0);
    ClickFrame(8, Qt::ShiftModifier);
    const VoxelAnimation before = Doc().Animation();
    std::uint32_t shownFrom = 99, shownTo = 99;
    Frame->RunTweenDialog = [&](CTweenDialog& dialog) {
        shownFrom = dialog.From();
        shownTo = dialog.To();
        EXPECT_TRUE(dialog.SelectedOnly());
        dialog.cboEase->setCurrentIndex(int(TEase::Linear));
        return true;
    };
    ASSERT_TRUE(Frame->Action("tweenRange")->isEnabled());
    Trigger("tweenRange");
    EXPECT_EQ(shownFrom, 0u); // the selection's ends are the key frames
    EXPECT_EQ(shownTo, 8u);
    const TMatrix& middle = Doc().Animation().Transform(4, 0);
    EXPECT_NEAR(NumbersOfMatrix(middle)[TTransformNumber::AngleZ], 45, 1e-3);
    EXPECT_NEAR(NumbersOfMatrix(middle)[TTransformNumber::Scale], 1, 1e-6);
    EXPECT_EQ(Doc().Animation().Transform(0, 0), before.Transform(0, 0));
    EXPECT_EQ(Doc().Animation().Transform(8, 0), before.Transform(8, 0));
    EXPECT_EQ(Doc().Animation().Transform(4, 1), before.Transform(4, 1)); // not selected
    EXPECT_EQ(QString::fromStdString(Doc().UndoName()), "Tween");
    Trigger("editUndo");
    EXPECT_EQ(Doc().Animation(), before);

    // All sections, eased, between other key frames; a cancelled dialog changes nothing.
    Frame->RunTweenDialog = [](CTweenDialog& dialog) {
        dialog.spnFrom->setValue(3);
        dialog.spnTo->setValue(7);
        dialog.rbAll->setChecked(true);
        dialog.cboEase->setCurrentIndex(int(TEase::InOut));
        return true;
    };
    Trigger("tweenRange");
    EXPECT_EQ(Doc().Animation().Transform(3, 1)[11], 120.0f); // section 1 too, moved by 12 f
    EXPECT_NEAR(Doc().Animation().Transform(3, 1)[3], 24 + 48 * EaseValue(TEase::InOut, 0.25),
                1e-4);
    const VoxelAnimation tweened = Doc().Animation();
    Frame->RunTweenDialog = [](CTweenDialog&) { return false; };
    Trigger("tweenRange");
    EXPECT_EQ(Doc().Animation(), tweened);
    // The dialog refuses key frames without a frame between them.
    CTweenDialog dialog(10, 2, 3, 0, nullptr);
    EXPECT_FALSE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_FALSE(dialog.rbSelected->isEnabled());
    EXPECT_TRUE(dialog.rbAll->isChecked());
}

TEST_F(EditorTest, TransformPanelShowsAndSetsNumbers) {
    CTransformPanel* panel = Frame->TransformPanel();
    QDoubleSpinBox* x = panel->Box(TTransformNumber::X);
    QDoubleSpinBox* z = panel->Box(TTransformNumber::Z);
    QDoubleSpinBox* turn = panel->Box(TTransformNumber::AngleZ);
    EXPECT_FALSE(x->isEnabled()); // nothing selected
    Doc().SetSelection({false, true});
    ASSERT_TRUE(x->isEnabled());
    // It follows the frame shown.
    ClickFrame(4);
    EXPECT_EQ(x->value(), 48);
    EXPECT_EQ(z->value(), 120);
    ClickFrame(7);
    EXPECT_EQ(x->value(), 84);
    EXPECT_EQ(panel->Caption()->text(), "Section1 in frame 8");

    // A typed number goes into the frames of the apply mode, one undo step; the rest of each
    // matrix stays.
    const VoxelAnimation before = Doc().Animation();
    Trigger("applyFollowing");
    const int steps = int(Doc().History().Count());
    turn->setValue(30);
    EXPECT_EQ(int(Doc().History().Count()), steps + 1);
    EXPECT_EQ(QString::fromStdString(Doc().UndoName()), "Set rotation about z");
    for (std::uint32_t f = 0; f < 10; ++f) {
        const TTransformNumbers n = NumbersOfMatrix(Doc().Animation().Transform(f, 1));
        EXPECT_NEAR(n[TTransformNumber::AngleZ], f >= 7 ? 30 : 0, 1e-4) << f;
        EXPECT_EQ(n[TTransformNumber::X], 12.0 * f) << f;
        EXPECT_EQ(Doc().Animation().Transform(f, 0), before.Transform(f, 0));
    }
    EXPECT_NEAR(turn->value(), 30, 1e-9);
    // The number shown, given again, changes nothing; the panel round-trips what it shows.
    x->setValue(x->value());
    EXPECT_EQ(int(Doc().History().Count()), steps + 1);
    const TMatrix shown = Doc().Animation().Transform(7, 1);
    TTransformNumbers numbers;
    for (int k = 0; k < TransformNumberCount; ++k) {
        numbers.Values[k] = panel->Box(TTransformNumber(k))->value();
    }
    const TMatrix rebuilt = MatrixOfNumbers(numbers);
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(rebuilt[k], shown[k], 1e-4) << k;
    }
    Trigger("editUndo");
    EXPECT_EQ(Doc().Animation(), before);
    EXPECT_NEAR(turn->value(), 0, 1e-9);
    // Scale and translation, the current frame only.
    Trigger("applyCurrent");
    panel->Box(TTransformNumber::Scale)->setValue(2);
    z->setValue(-5);
    EXPECT_NEAR(Doc().Animation().Transform(7, 1)[0], 2, 1e-6);
    EXPECT_EQ(Doc().Animation().Transform(7, 1)[11], -5.0f);
    EXPECT_EQ(Doc().Animation().Transform(6, 1), before.Transform(6, 1));
    EXPECT_EQ(QString::fromStdString(Doc().UndoName()), "Set translation z");
}

} // namespace
} // namespace quolm::test
