/*
 * Checks the Qt message box handler by putting up real boxes and answering them from a timer.
 * ShowAndAnswer queues the timer and then calls the handler, which blocks in the box's own event
 * loop; the timer fires in that loop, copies the box's properties into a SeenBox and lets a
 * callback click, press Escape or close. The result then comes back through the handler. Further
 * tests cover notices sent to a hook instead of a box, and installing the handler for MessageDlg.
 */
#include <gtest/gtest.h>

#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace quolm {
namespace {

// What the box looked like while it was up.
struct SeenBox {
    // Stays false when no box was found. Tests look at it first, because the other fields then
    // still hold their defaults.
    bool Shown = false;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    // Points to a button that belongs to the box, so use it for comparing and do not follow it
    // once the box is gone.
    QAbstractButton* Default = nullptr;
    QString Title;
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
};

// Prefers the active modal widget and otherwise searches the top-level windows for a visible
// message box. Returns null when there is none, which the callers must check.
QMessageBox* ShownBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        return box;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Shows the message through the handler; once the box is up, records it and lets act answer.
TModalResult ShowAndAnswer(TQtMessageBox& handler, const TMessage& message, SeenBox& seen,
                           const std::function<void(QMessageBox&)>& act) {
    // Has to be queued before Show(), which does not return until the box is answered. The lambda
    // refers to the locals and arguments of this function, so it must have run before the function
    // returns; processing events at the end sees to that.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = ShownBox();
        if (!box) {
            // Reached when the message put up no box, as with a hooked notice; seen.Shown then
            // stays false.
            return;
        }
        seen.Shown = true;
        seen.Icon = box->icon();
        seen.Buttons = box->standardButtons();
        seen.Default = box->defaultButton();
        seen.Title = box->windowTitle();
        seen.Text = box->text();
        seen.Format = box->textFormat();
        // Comes last because the answer closes the box, and its properties have to be copied while
        // it is up.
        act(*box);
    });
    const TModalResult result = handler.Show(message);
    QCoreApplication::processEvents(); // a timer that found no box must not reach the next test
    return result;
}

// Builds an answer for ShowAndAnswer. The button is captured by value because the returned
// function outlives this call. The box must offer that button, as QMessageBox::button() gives null
// for one it does not have.
std::function<void(QMessageBox&)> Click(QMessageBox::StandardButton button) {
    return [button](QMessageBox& box) { box.button(button)->click(); };
}

// Sends the key to the box itself, so which button it stands for is left to the box; the answer
// table gives the expected result for each set of buttons.
void PressEscape(QMessageBox& box) {
    QTest::keyClick(&box, Qt::Key_Escape);
}

struct IconCase {
    TMsgDlgType Type;
    QMessageBox::Icon Icon;
};

// Adds nothing to the base class; it gives the parameterised icon tests their suite name.
class QtMessageBoxIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(QtMessageBoxIcon, ShowsTheKindsIconUnderTheProgramsTitle) {
    TQtMessageBox handler;
    SeenBox seen;
    // The message always carries the single button OK, so the same answer closes the box for every
    // kind of message.
    ShowAndAnswer(handler, {"Some text", GetParam().Type, TMsgDlgButtons::mbOK}, seen,
                  Click(QMessageBox::Ok));
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Icon, GetParam().Icon);
    EXPECT_EQ(seen.Title, "Quolm");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QtMessageBoxIcon,
    ::testing::Values(IconCase{TMsgDlgType::mtWarning, QMessageBox::Warning},
                      IconCase{TMsgDlgType::mtError, QMessageBox::Critical},
                      IconCase{TMsgDlgType::mtInformation, QMessageBox::Information},
                      IconCase{TMsgDlgType::mtConfirmation, QMessageBox::Question},
                      IconCase{TMsgDlgType::mtPlain, QMessageBox::NoIcon},
                      // without a hook, a notice is a plain box
                      IconCase{TMsgDlgType::mtNotice, QMessageBox::NoIcon}));

struct AnswerCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* Name;
    TMsgDlgButtons Buttons;
    // Compared with the box's complete button set, so a surplus button fails the test just as a
    // missing one does.
    QMessageBox::StandardButtons Expected;
    std::function<void(QMessageBox&)> Act;
    TModalResult Result;
};

class QtMessageBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(QtMessageBoxAnswer, ReturnsTheButtonPressed) {
    const AnswerCase& c = GetParam();
    TQtMessageBox handler;
    SeenBox seen;
    const TModalResult result =
        ShowAndAnswer(handler, {"Question?", TMsgDlgType::mtConfirmation, c.Buttons}, seen, c.Act);
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Buttons, c.Expected);
    EXPECT_EQ(result, c.Result);
}

// A click gives the result of the button clicked. Escape gives Cancel where the box has one, No
// for a Yes/No box and OK where that is the sole button. Closing the window of a Yes/No box counts
// as No as well.
INSTANTIATE_TEST_SUITE_P(
    Buttons, QtMessageBoxAnswer,
    ::testing::Values(
        AnswerCase{"OkClicked", TMsgDlgButtons::mbOK, QMessageBox::Ok, Click(QMessageBox::Ok),
                   TModalResult::mrOk},
        AnswerCase{"OkEscaped", TMsgDlgButtons::mbOK, QMessageBox::Ok, PressEscape,
                   TModalResult::mrOk},
        AnswerCase{"OkOfOkCancel", TMsgDlgButtons::mbOKCancel,
                   QMessageBox::Ok | QMessageBox::Cancel, Click(QMessageBox::Ok),
                   TModalResult::mrOk},
        AnswerCase{"CancelClicked", TMsgDlgButtons::mbOKCancel,
                   QMessageBox::Ok | QMessageBox::Cancel, Click(QMessageBox::Cancel),
                   TModalResult::mrCancel},
        AnswerCase{"OkCancelEscaped", TMsgDlgButtons::mbOKCancel,
                   QMessageBox::Ok | QMessageBox::Cancel, PressEscape, TModalResult::mrCancel},
        AnswerCase{"YesClicked", TMsgDlgButtons::mbYesNo, QMessageBox::Yes | QMessageBox::No,
                   Click(QMessageBox::Yes), TModalResult::mrYes},
        AnswerCase{"NoClicked", TMsgDlgButtons::mbYesNo, QMessageBox::Yes | QMessageBox::No,
                   Click(QMessageBox::No), TModalResult::mrNo},
        AnswerCase{"YesNoEscaped", TMsgDlgButtons::mbYesNo, QMessageBox::Yes | QMessageBox::No,
                   PressEscape, TModalResult::mrNo},
        AnswerCase{"YesNoClosed", TMsgDlgButtons::mbYesNo, QMessageBox::Yes | QMessageBox::No,
                   [](QMessageBox& box) { box.close(); }, TModalResult::mrNo},
        AnswerCase{"NoOfYesNoCancel", TMsgDlgButtons::mbYesNoCancel,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Click(QMessageBox::No),
                   TModalResult::mrNo},
        AnswerCase{"YesNoCancelEscaped", TMsgDlgButtons::mbYesNoCancel,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, PressEscape,
                   TModalResult::mrCancel}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.Name; });

// The Yes button can be looked up just while the box is up, so the callback stores its address and
// compares it later with the recorded default. It answers with No, so the test does not depend on
// the default being pressed.
TEST(QtMessageBox, FirstButtonIsTheDefault) {
    TQtMessageBox handler;
    SeenBox seen;
    QAbstractButton* yes = nullptr;
    ShowAndAnswer(handler, {"Save?", TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNo}, seen,
                  [&](QMessageBox& box) {
                      yes = box.button(QMessageBox::Yes);
                      box.button(QMessageBox::No)->click();
                  });
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Default, yes);
}

TEST(QtMessageBox, ShowsTheTextAsGiven) {
    // Line breaks stay, markup is not interpreted, bytes above 127 are Latin-1.
    TQtMessageBox handler;
    SeenBox seen;
    ShowAndAnswer(handler,
                  {"Could not save '<b>caf\xE9.vxl'\nsecond line", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK},
                  seen, Click(QMessageBox::Ok));
    ASSERT_TRUE(seen.Shown);
    // The byte E9 went in as one Latin-1 character. The expected text is decoded from UTF-8, where
    // the same letter takes two bytes, so reading the input as UTF-8 would not match.
    EXPECT_EQ(seen.Text, QString::fromUtf8("Could not save '<b>caf\u00e9.vxl'\nsecond line"));
    EXPECT_EQ(seen.Format, Qt::PlainText);
}

TEST(QtMessageBox, NoticeGoesToTheHookInsteadOfABox) {
    TQtMessageBox handler;
    std::vector<std::string> notices;
    handler.SetNoticeHook([&](const std::string& text) { notices.push_back(text); });
    SeenBox seen;
    // With a hook set, Show() returns mrOk at once and no box appears. The queued timer then runs
    // during the closing event processing, finds nothing and leaves seen untouched, so the click
    // is not carried out.
    const TModalResult result = ShowAndAnswer(
        handler,
        {"Error: Could not read Voxel Header", TMsgDlgType::mtNotice, TMsgDlgButtons::mbOK}, seen,
        Click(QMessageBox::Ok));
    EXPECT_FALSE(seen.Shown);
    EXPECT_EQ(result, TModalResult::mrOk);
    EXPECT_EQ(notices, std::vector<std::string>{"Error: Could not read Voxel Header"});
}

TEST(QtMessageBox, AnsweringThroughMessageDlgOnceInstalled) {
    TQtMessageBox handler;
    SetMessageBoxHandler(&handler);
    SeenBox seen;
    // MessageDlg blocks like Show(), so the answer is queued first here too. The timer is written
    // out because ShowAndAnswer calls a handler directly, while this test goes through the
    // installed one.
    QTimer::singleShot(0, [&] {
        if (QMessageBox* box = ShownBox()) {
            seen.Shown = true;
            box->button(QMessageBox::Cancel)->click();
        }
    });
    EXPECT_EQ(MessageDlg("Go on?", TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbOKCancel),
              TModalResult::mrCancel);
    EXPECT_TRUE(seen.Shown);
    // The handler is a local object, so it is taken out before it goes out of scope and later
    // tests do not inherit it.
    SetMessageBoxHandler(nullptr);
}

TEST(QtMessageBox, RemovesItselfWhenDestroyedWhileInstalled) {
    {
        TQtMessageBox handler;
        SetMessageBoxHandler(&handler);
    }
    // The handler's scope has ended without an explicit reset. Finding the stderr handler current
    // shows that the destructor withdrew it; otherwise the installed pointer would refer to a dead
    // object.
    EXPECT_NE(dynamic_cast<StderrMessageBox*>(&CurrentMessageBoxHandler()), nullptr);
}

} // namespace
} // namespace quolm
