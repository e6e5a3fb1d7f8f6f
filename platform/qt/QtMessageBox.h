#pragma once
// The message boxes the editor shows on screen: every MessageDlg becomes a modal QMessageBox.

#include "platform/MessageBox.h"

#include <functional>
#include <string>

class QWidget;

namespace quolm {

class TQtMessageBox : public MessageBoxHandler {
public:
    // Shows the notice's text in the program's own form instead of a message box.
    using NoticeHook = std::function<void(const std::string& text)>;

    // Boxes are centred over parent; without one, over the active window.
    explicit TQtMessageBox(QWidget* parent = nullptr) : Parent(parent) {}
    ~TQtMessageBox() override;

    // Not installed by itself: the owner calls SetMessageBoxHandler(&box).
    TModalResult Show(const TMessage& message) override;

    // An empty hook shows notices as plain boxes.
    void SetNoticeHook(NoticeHook hook) { Notice = std::move(hook); }

private:
    QWidget* Parent;
    NoticeHook Notice;
};

} // namespace quolm
