#pragma once
// The busy message over the editing view while a long command runs to its end.

class QFrame;
class QLabel;
class QString;
class QWidget;

namespace quolm {

class TBusyPanel {
public:
    // Made over `host`, centred on `view` when shown.
    TBusyPanel(QWidget* host, const QWidget* view);

    void ShowBusyMessage(const QString& text);
    void HideBusyMessage();

private:
    const QWidget* View;
    QFrame* pnlBusyMsg;
    QLabel* lblBusyMsg;
    QLabel* imgBusyMsg;
};

} // namespace quolm
