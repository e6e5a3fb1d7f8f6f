#pragma once
// The program's message boxes: one interface, shown by the editor as real boxes, recorded by
// tests and printed by the command-line tool.

#include <deque>
#include <string>
#include <vector>

namespace quolm {

// The four box kinds, and the plain box (program title, no icon).
// mtNotice: a notice with an OK button, which the editor shows in its splash form.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtPlain, mtNotice };

enum class TMsgDlgButtons { mbOK, mbOKCancel, mbYesNo, mbCancel, mbYesNoCancel };

enum class TModalResult { mrOk, mrCancel, mrYes, mrNo };

struct TMessage {
    std::string Text;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
};

class MessageBoxHandler {
public:
    virtual ~MessageBoxHandler() = default;
    virtual TModalResult Show(const TMessage& message) = 0;
};

// Installs the handler every box goes through; nullptr restores the default, which prints
// to standard error and answers with the first button.
void SetMessageBoxHandler(MessageBoxHandler* handler);
MessageBoxHandler& CurrentMessageBoxHandler();

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
// A plain message: the program's title, no icon, an OK button.
void ShowMessage(const std::string& text);

// The answer a box gets when nobody chose one: its first button.
TModalResult DefaultAnswer(TMsgDlgButtons buttons);

// Prints every box to standard error as "kind: text" and answers with the first button.
class StderrMessageBox : public MessageBoxHandler {
public:
    TModalResult Show(const TMessage& message) override;
};

// For tests: records every box and answers from a queue, then with the first button.
class ScriptedResponder : public MessageBoxHandler {
public:
    ScriptedResponder();
    ~ScriptedResponder() override;
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    TModalResult Show(const TMessage& message) override;
    void Answer(TModalResult result) { Answers.push_back(result); }
    std::vector<std::string> Texts() const;

    std::vector<TMessage> Shown;
    std::deque<TModalResult> Answers;

private:
    MessageBoxHandler* Previous;
};

const char* MsgDlgTypeName(TMsgDlgType type);

} // namespace quolm
