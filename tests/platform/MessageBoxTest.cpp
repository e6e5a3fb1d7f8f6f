/*
 * Checks that a ScriptedResponder takes over message boxes for as long as it lives: it hands out
 * the queued answers, notes what was shown, and gives way to the responder before it when its
 * scope ends. A test therefore creates its responder ahead of its first MessageDlg or ShowMessage
 * call.
 */
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace quolm {
namespace {

TEST(MessageBox, ScriptedResponderRecordsAndAnswersInOrder) {
    ScriptedResponder boxes;
    boxes.Answer(TModalResult::mrNo);
    // The fallback would give mrYes, so mrNo can only come from the script.
    EXPECT_EQ(MessageDlg("Save?", TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNo),
              TModalResult::mrNo);
    // Once the script runs out, every box gets its first button.
    EXPECT_EQ(MessageDlg("Again?", TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNo),
              TModalResult::mrYes);
    ShowMessage("plain");
    ASSERT_EQ(boxes.Shown.size(), 3u);
    EXPECT_EQ(boxes.Shown[2].Type, TMsgDlgType::mtPlain);
    EXPECT_EQ(boxes.Shown[2].Buttons, TMsgDlgButtons::mbOK);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Save?", "Again?", "plain"}));
}

TEST(MessageBox, RespondersNestAndRestoreTheirPredecessor) {
    ScriptedResponder outer;
    {
        ScriptedResponder inner;
        ShowMessage("inner");
        EXPECT_EQ(inner.Shown.size(), 1u);
    }
    ShowMessage("outer");
    EXPECT_EQ(outer.Texts(), std::vector<std::string>{"outer"});
}

} // namespace
} // namespace quolm
