/*
 * Turns a message into a modal box and the clicked button back into a TModalResult. Show maps the
 * message's type to an icon and its button set to standard buttons, then blocks until the user
 * answers. A notice goes to the hook instead, when one is set, and counts as OK at once.
 */
#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace quolm {

namespace {

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    case TMsgDlgType::mtPlain:
    // Gets this far only when no hook took the notice.
    case TMsgDlgType::mtNotice:
        break;
    }
    return QMessageBox::NoIcon;
}

// A set with a single button names it as both First and Last, so combining the flags in Show still
// gives one button.
struct ButtonSet {
    QMessageBox::StandardButton First;
    QMessageBox::StandardButton Last; // also the answer to Escape and to closing the box
    QMessageBox::StandardButton Middle = QMessageBox::NoButton;
};

ButtonSet ButtonsOf(TMsgDlgButtons buttons) {
    switch (buttons) {
    case TMsgDlgButtons::mbOKCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case TMsgDlgButtons::mbYesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case TMsgDlgButtons::mbCancel:
        return {QMessageBox::Cancel, QMessageBox::Cancel};
    case TMsgDlgButtons::mbYesNoCancel:
        return {QMessageBox::Yes, QMessageBox::Cancel, QMessageBox::No};
    // OK shares the return below with any value outside the enumeration.
    case TMsgDlgButtons::mbOK:
        break;
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

TModalResult ResultOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Cancel:
        return TModalResult::mrCancel;
    case QMessageBox::Yes:
        return TModalResult::mrYes;
    case QMessageBox::No:
        return TModalResult::mrNo;
    default:
        return TModalResult::mrOk;
    }
}

} // namespace

// Uninstalls itself only while it is the current handler, so another one installed in its place is
// left alone.
TQtMessageBox::~TQtMessageBox() {
    // A handler that goes away must not stay installed.
    if (&CurrentMessageBoxHandler() == this) {
        SetMessageBoxHandler(nullptr);
    }
}

TModalResult TQtMessageBox::Show(const TMessage& message) {
    if (message.Type == TMsgDlgType::mtNotice && Notice) {
        Notice(message.Text);
        return TModalResult::mrOk;
    }
    const ButtonSet buttons = ButtonsOf(message.Buttons);
    QMessageBox box(Parent ? Parent : QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setIcon(IconOf(message.Type));
    // Texts are single-byte and never markup: a file name with '<' shows as typed.
    box.setTextFormat(Qt::PlainText);
    // Each byte becomes the character of the same code, so 0xE9 shows as é; the length is passed
    // along, so no terminating zero is needed.
    box.setText(QString::fromLatin1(message.Text.data(), qsizetype(message.Text.size())));
    box.setStandardButtons(buttons.First | buttons.Middle | buttons.Last);
    box.setDefaultButton(buttons.First);
    // For mbYesNoCancel, Enter answers Yes at first and Escape answers Cancel.
    box.setEscapeButton(buttons.Last);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // No button is reported when the box ends without one, and Last then stands in as the answer.
    return ResultOf(clicked ? box.standardButton(clicked) : buttons.Last);
}

} // namespace quolm
