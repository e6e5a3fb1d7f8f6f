// The animator's second step in Fennick's window: key frame tracks and their menu, undo from a
// field, the arrows with Alt, the transform panel's layout and numbers, Shift+End, the Tween
// dialog's ease, and the keys kept with the file.

#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <fstream>

#include "animation/KeysFile.h"
#include "animeditor/Timeline.h"
#include "animeditor/TweenDialog.h"
#include "platform/MessageBox.h"
#include "tests/animeditor/EditorFixture.h"

namespace quolm::test {
namespace {

QLineEdit* FieldOf(QWidget* box) {
    return box->findChild<QLineEdit*>();
}

// Keys reach the window's shortcuts only while it is the active window.
void Activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Types `text` into a number box as a user does, and Enter.
void Type(QDoubleSpinBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(FieldOf(box), text);
    QTest::keyClick(FieldOf(box), Qt::Key_Return);
}

TEST_F(EditorTest, TracksShowTheKeysAndTheirMenuSetsThem) {
    EXPECT_TRUE(Strip()->Tracks().empty());
    Doc().SetSelection({false, true});
    ASSERT_EQ(Strip()->Tracks(), std::vector<std::size_t>{1});
    EXPECT_EQ(Strip()->TrackAt(Strip()->TrackRect(0).center().y()), std::optional<std::size_t>(1));
    EXPECT_EQ(Strip()->TrackAt(5), std::nullopt); // the frame cells
    QDoubleSpinBox* x = Frame->TransformPanel()->Box(TTransformNumber::X);
    ClickFrame(2);
    x->setValue(100);
    ClickFrame(7);
    x->setValue(200);
    EXPECT_EQ(Doc().Keys().Spans(1), (std::vector<TKeySpan>{{2, 7, TEase::Linear}}));
    // The frames between are the tween's: x grows evenly from 100 to 200.
    for (std::uint32_t f = 3; f < 7; ++f) {
        EXPECT_NEAR(Doc().Animation().Transform(f, 1)[3], 100 + 20 * (f - 2), 1e-3) << f;
    }
    // Diamonds at the keys, none elsewhere.
    QApplication::processEvents();
    const QImage strip = Strip()->grab().toImage();
    const int y = Strip()->TrackRect(0).center().y();
    const auto middle = [&](std::uint32_t f) {
        return strip.pixelColor(Strip()->CellRect(f).center().x(), y);
    };
    EXPECT_EQ(middle(2), QColor(250, 190, 30));
    EXPECT_EQ(middle(7), QColor(250, 190, 30));
    EXPECT_NE(middle(4), QColor(250, 190, 30));
    EXPECT_NE(middle(9), QColor(250, 190, 30));

    // The track's menu: the span eases in and out, one undo step.
    const int steps = int(Doc().History().Count());
    std::unique_ptr<QMenu> menu = Strip()->CreateTrackMenu(1, 4);
    QAction* inout = menu->findChild<QAction*>("trackEaseinout");
    ASSERT_NE(inout, nullptr);
    EXPECT_TRUE(inout->isEnabled());
    EXPECT_TRUE(menu->findChild<QAction*>("trackEaselinear")->isChecked());
    EXPECT_FALSE(menu->findChild<QAction*>("trackRemoveKey")->isEnabled());
    inout->trigger();
    EXPECT_EQ(Doc().Keys().Spans(1), (std::vector<TKeySpan>{{2, 7, TEase::InOut}}));
    EXPECT_EQ(int(Doc().History().Count()), steps + 1);
    EXPECT_EQ(QString::fromStdString(Doc().UndoName()), "Ease span");
    EXPECT_LT(Doc().Animation().Transform(3, 1)[3], 120); // eases in: slower at the start
    Trigger("editUndo");
    EXPECT_EQ(Doc().Keys().Spans(1), (std::vector<TKeySpan>{{2, 7, TEase::Linear}}));
    EXPECT_NEAR(Doc().Animation().Transform(3, 1)[3], 120, 1e-3);

    // Remove Key at the end of the span; Set Key elsewhere; Edit > Key Frames on the frame shown.
    menu = Strip()->CreateTrackMenu(1, 7);
    menu->findChild<QAction*>("trackRemoveKey")->trigger();
    EXPECT_EQ(Doc().Keys().Of(1).size(), 1u);
    menu = Strip()->CreateTrackMenu(1, 9);
    EXPECT_FALSE(menu->findChild<QAction*>("trackEaseout")->isEnabled()); // no span there
    menu->findChild<QAction*>("trackSetKey")->trigger();
    EXPECT_EQ(Doc().Keys().Spans(1), (std::vector<TKeySpan>{{2, 9, TEase::Linear}}));
    ClickFrame(5);
    ASSERT_TRUE(Frame->Action("setKey")->isEnabled());
    EXPECT_TRUE(Frame->Action("spanLinear")->isChecked());
    Trigger("spanEaseOut");
    EXPECT_EQ(Doc().Keys().Spans(1), (std::vector<TKeySpan>{{2, 9, TEase::Out}}));
    Trigger("setKey");
    EXPECT_TRUE(Doc().Keys().IsKey(1, 5));
    EXPECT_FALSE(Frame->Action("setKey")->isEnabled());
    Trigger("removeKey");
    EXPECT_FALSE(Doc().Keys().IsKey(1, 5));
    // Undone step by step back to the animation without keys.
    while (Doc().CanUndo()) {
        Trigger("editUndo");
    }
    EXPECT_TRUE(Doc().Keys().Empty());
    EXPECT_FALSE(Doc().Modified());
}

// Ctrl+Z right after typing a number undoes it, with the focus still in the field.
TEST_F(EditorTest, TheUndoKeysReachTheDocumentFromAField) {
    Activate(Frame.get());
    Doc().SetSelection({true, false});
    ClickFrame(3);
    const VoxelAnimation before = Doc().Animation();
    QDoubleSpinBox* z = Frame->TransformPanel()->Box(TTransformNumber::Z);
    Type(z, "7");
    ASSERT_EQ(Doc().Animation().Transform(3, 0)[11], 7.0f);
    ASSERT_TRUE(FieldOf(z)->hasFocus());
    QTest::keyClick(FieldOf(z), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().Animation(), before);
    EXPECT_EQ(z->value(), 0); // the field shows the number as it is again
    QTest::keyClick(FieldOf(z), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Doc().Animation().Transform(3, 0)[11], 7.0f);
    QTest::keyClick(FieldOf(z), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo too
    QTest::keyClick(FieldOf(z), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().Animation(), before);
    // From the playback speed too.
    Type(z, "9");
    QSpinBox* speed = Frame->Timeline()->SpeedBox();
    speed->setFocus();
    QTest::keyClick(FieldOf(speed), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().Animation(), before);
}

// A range command that cannot run changes nothing: the key does not fall through to the
// timeline as a plain arrow.
TEST_F(EditorTest, AltLeftAtTheFirstFrameChangesNothing) {
    Activate(Frame.get());
    ClickFrame(0);
    ClickFrame(2, Qt::ShiftModifier);
    Strip()->setFocus();
    ASSERT_FALSE(Frame->Action("moveFramesLeft")->isEnabled());
    const VoxelAnimation before = Doc().Animation();
    QTest::keyClick(Strip(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{0, 2}));
    EXPECT_EQ(Doc().CurrentFrame(), 2u);
    EXPECT_EQ(Doc().Animation(), before);
    EXPECT_EQ(int(Doc().History().Count()), 0);
    QTest::keyClick(Strip(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{0, 2}));
    // Alt+Right can run: the range moves, one undo step; the plain arrow still steps.
    QTest::keyClick(Strip(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{1, 3}));
    EXPECT_EQ(int(Doc().History().Count()), 1);
    QTest::keyClick(Strip(), Qt::Key_Left);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{2, 2}));
}

// The fields stay where they are whatever the caption says: a long name, many selected.
TEST_F(EditorTest, TheTransformPanelKeepsItsLayout) {
    CTransformPanel* panel = Frame->TransformPanel();
    QDockWidget* dock = Frame->findChild<QDockWidget*>("transformDock");
    ASSERT_NE(dock, nullptr);
    Doc().SetSelection({false, true});
    QApplication::processEvents();
    const auto places = [&] {
        std::vector<QRect> rects;
        for (int k = 0; k < TransformNumberCount; ++k) {
            QWidget* box = panel->Box(TTransformNumber(k));
            rects.push_back(QRect(box->mapTo(panel, QPoint(0, 0)), box->size()));
        }
        rects.push_back(dock->geometry());
        return rects;
    };
    const std::vector<QRect> before = places();
    ASSERT_TRUE(Frame->OnRenameSection(0, "A-very-long-name"));
    ASSERT_TRUE(Frame->OnRenameSection(1, "Another-long-one"));
    Doc().SetSelection({true, true});
    QApplication::processEvents();
    EXPECT_EQ(panel->Caption()->text(), "A-very-long-name in frame 1 (and 1 more selected)");
    EXPECT_EQ(panel->Caption()->toolTip(), panel->Caption()->text());
    EXPECT_EQ(places(), before);
}

// A number typed is kept as typed and shown to the field's decimals; passing through a field
// changes nothing.
TEST_F(EditorTest, TypedNumbersAreKeptNotCut) {
    Doc().SetSelection({true, false});
    ClickFrame(1);
    QDoubleSpinBox* x = Frame->TransformPanel()->Box(TTransformNumber::X);
    Type(x, "1.23456");
    EXPECT_EQ(Doc().Animation().Transform(1, 0)[3], 1.23456f);
    EXPECT_EQ(x->text(), "1.235");
    const int steps = int(Doc().History().Count());
    // Into the field and out again without typing: the shown 1.235 is not taken for the number.
    x->setFocus();
    Frame->TransformPanel()->Box(TTransformNumber::Y)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(int(Doc().History().Count()), steps);
    EXPECT_EQ(Doc().Animation().Transform(1, 0)[3], 1.23456f);
    // The text shown, typed, is meant: the number rounded.
    Type(x, "1.235");
    EXPECT_EQ(Doc().Animation().Transform(1, 0)[3], 1.235f);
    // The angle's field rounds to 2 decimals on show, keeps what is typed.
    QDoubleSpinBox* turn = Frame->TransformPanel()->Box(TTransformNumber::AngleZ);
    Type(turn, "12.346");
    EXPECT_NEAR(NumbersOfMatrix(Doc().Animation().Transform(1, 0))[TTransformNumber::AngleZ],
                12.346, 1e-4);
    EXPECT_EQ(turn->text(), "12.35°");
}

TEST_F(EditorTest, ShiftEndAndShiftHomeExtendTheRangeToTheEnds) {
    Activate(Frame.get());
    ClickFrame(3);
    Strip()->setFocus();
    QTest::keyClick(Strip(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{3, 9}));
    EXPECT_EQ(Doc().CurrentFrame(), 9u);
    QTest::keyClick(Strip(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{0, 3}));
    EXPECT_EQ(Doc().CurrentFrame(), 0u);
    // End alone still goes to the last frame, alone.
    QTest::keyClick(Strip(), Qt::Key_End);
    EXPECT_EQ(Doc().SelectedFrames(), (TFrameRange{9, 9}));
}

TEST_F(EditorTest, TheTweenDialogKeepsTheLastEase) {
    std::vector<TEase> offered;
    Frame->RunTweenDialog = [&](CTweenDialog& dialog) {
        offered.push_back(dialog.Ease());
        dialog.cboEase->setCurrentIndex(int(TEase::Out));
        return true;
    };
    ClickFrame(1);
    ClickFrame(6, Qt::ShiftModifier);
    Trigger("tweenRange");
    Trigger("tweenRange");
    OpenWindow(); // and in the next window
    Frame->RunTweenDialog = [&](CTweenDialog& dialog) {
        offered.push_back(dialog.Ease());
        return false;
    };
    Trigger("tweenRange");
    EXPECT_EQ(offered, (std::vector<TEase>{TEase::Linear, TEase::Out, TEase::Out}));
}

TEST_F(EditorTest, KeysAreSavedBesideTheAnimationAndReadWithIt) {
    ScriptedResponder boxes;
    const QString path = QString::fromStdString((Dir / "walk.hva").string());
    const_cast<TVoxel*>(Doc().Model())->SaveToFile((Dir / "walk.vxl").string());
    Doc().SetSelection({true, false});
    ClickFrame(2);
    Frame->TransformPanel()->Box(TTransformNumber::Y)->setValue(5);
    ClickFrame(6);
    Frame->TransformPanel()->Box(TTransformNumber::Y)->setValue(9);
    Frame->ChooseSaveFile = [&](const QString&, const QString&, const QString&) { return path; };
    ASSERT_TRUE(Frame->OnFileSaveAs());
    EXPECT_TRUE(std::filesystem::exists(KeysPathOf(path.toStdString())));
    const VoxelAnimation saved = Doc().Animation();

    OpenWindow();
    ASSERT_TRUE(Frame->OpenDocumentFile(path));
    EXPECT_EQ(Doc().Keys().Spans(0), (std::vector<TKeySpan>{{2, 6, TEase::Linear}}));
    EXPECT_EQ(Doc().Animation(), saved);
    EXPECT_TRUE(boxes.Shown.empty());

    // A broken keys file: the animation opens, without keys, and the window says why.
    std::ofstream(KeysPathOf(path.toStdString())) << "quolm-hva-keys 1\nframes 3\n";
    OpenWindow();
    ASSERT_TRUE(Frame->OpenDocumentFile(path));
    EXPECT_EQ(Doc().Animation(), saved);
    EXPECT_TRUE(Doc().Keys().Empty());
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Type, TMsgDlgType::mtWarning);
    EXPECT_NE(boxes.Shown[0].Text.find("opened without its key frames"), std::string::npos);
    EXPECT_NE(boxes.Shown[0].Text.find("line 2: the keys are for an animation of 3 frames"),
              std::string::npos)
        << boxes.Shown[0].Text;
}

} // namespace
} // namespace quolm::test
