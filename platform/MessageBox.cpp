/*
 * Routes message boxes through one replaceable handler pointer: MessageDlg packs its arguments
 * into a TMessage and returns whatever the current handler's Show answers. With no handler set,
 * the box is printed to standard error and gets its default answer. A ScriptedResponder installs
 * itself for its lifetime and then puts the former handler back, so nested ones must end in
 * reverse order of creation.
 */
#include "MessageBox.h"

#include <cstdio>

namespace quolm {

namespace {
StderrMessageBox DefaultHandler;
MessageBoxHandler* Handler = nullptr;
} // namespace

void SetMessageBoxHandler(MessageBoxHandler* handler) {
    // Only the pointer is kept, so the handler must stay alive while it is installed.
    Handler = handler;
}

MessageBoxHandler& CurrentMessageBoxHandler() {
    return Handler ? *Handler : DefaultHandler;
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return CurrentMessageBoxHandler().Show(TMessage{text, type, buttons});
}

void ShowMessage(const std::string& text) {
    MessageDlg(text, TMsgDlgType::mtPlain, TMsgDlgButtons::mbOK);
}

TModalResult DefaultAnswer(TMsgDlgButtons buttons) {
    switch (buttons) {
    case TMsgDlgButtons::mbYesNo:
    case TMsgDlgButtons::mbYesNoCancel:
        return TModalResult::mrYes;
    case TMsgDlgButtons::mbCancel:
        return TModalResult::mrCancel;
    default:
        return TModalResult::mrOk;
    }
}

const char* MsgDlgTypeName(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return "warning";
    case TMsgDlgType::mtError:
        return "error";
    case TMsgDlgType::mtInformation:
        return "information";
    case TMsgDlgType::mtConfirmation:
        return "confirmation";
    case TMsgDlgType::mtNotice:
        return "notice";
    case TMsgDlgType::mtPlain:
        break;
    }
    // Reached by mtPlain, and by a value outside the enumeration.
    return "message";
}

TModalResult StderrMessageBox::Show(const TMessage& message) {
    std::fprintf(stderr, "%s: %s\n", MsgDlgTypeName(message.Type), message.Text.c_str());
    return DefaultAnswer(message.Buttons);
}

// Previous is read from Handler itself, so that a null pointer, meaning the default, is restored
// as null.
ScriptedResponder::ScriptedResponder() : Previous(Handler) {
    SetMessageBoxHandler(this);
}

ScriptedResponder::~ScriptedResponder() {
    SetMessageBoxHandler(Previous);
}

TModalResult ScriptedResponder::Show(const TMessage& message) {
    Shown.push_back(message);
    // With only mrNo queued, a first mbYesNo box gets mrNo and a second one gets mrYes.
    if (Answers.empty()) {
        return DefaultAnswer(message.Buttons);
    }
    TModalResult result = Answers.front();
    Answers.pop_front();
    return result;
}

std::vector<std::string> ScriptedResponder::Texts() const {
    std::vector<std::string> texts;
    for (const TMessage& m : Shown) {
        texts.push_back(m.Text);
    }
    return texts;
}

} // namespace quolm
