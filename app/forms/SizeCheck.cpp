/*
 * Turns typed text into a size in stages: the syntax and the range of int, then the size limits,
 * then the message to the user. Only the last stage touches a widget; the others report failure
 * just by an empty optional.
 */
#include "SizeCheck.h"

#include "platform/MessageBox.h"

#include <QLineEdit>

namespace quolm {

namespace {
constexpr int MinSize = 1;
constexpr int MaxSize = 255;
} // namespace

std::optional<int> ParseInteger(const QString& text) {
    // QString::toInt would also take surrounding blanks; a size box must hold nothing else.
    qsizetype first = (text.startsWith('-') || text.startsWith('+')) ? 1 : 0;
    // Catches both an empty text and a lone sign.
    if (first == text.size()) {
        return std::nullopt;
    }
    for (qsizetype i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Digits alone may still overflow: "2147483648" passes the loop, but toInt clears ok.
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> ParseSize(const QString& text) {
    const std::optional<int> value = ParseInteger(text);
    if (value && *value >= MinSize && *value <= MaxSize) {
        return value;
    }
    return std::nullopt;
}

std::optional<int> CheckSizeBox(QLineEdit& box, char axis) {
    const std::optional<int> value = ParseSize(box.text());
    if (!value) {
        // The std::string makes + join text; a bare char would offset the literal's pointer.
        MessageDlg(std::string(1, axis) + " must be an integer number between 1 and 255",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        box.setFocus();
    }
    return value;
}

} // namespace quolm
