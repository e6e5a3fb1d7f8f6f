#pragma once
// The sizes at which controls show their whole text in their own font. The dialogs keep their
// design sizes where the text fits and grow where a larger font needs more room.

#include <QSize>
#include <initializer_list>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace quolm {

// The size a label, push button, radio button or check box needs for its whole text.
QSize TextFitSize(const QWidget& control);

// Fixes the control at its design size, or larger where its text needs it.
void SetSizeAtLeast(QWidget& control, QSize design);
// Fixes the controls at one size: the design size, or larger where one of their texts needs it.
void SetSizeAtLeast(std::initializer_list<QWidget*> controls, QSize design);

// An edit box's design size, or larger where the widest of `texts` needs it.
QSize BoxFitSize(const QLineEdit& box, QSize design, std::initializer_list<const char*> texts);

// The width a group box needs for its title.
int TitleFitWidth(const QGroupBox& group);

// The width a window needs so that its title bar shows the whole title beside the window's
// icon and buttons.
int WindowTitleFitWidth(const QWidget& window);

// Fixes a window laid out by its layout at its design size, or larger where the layout or the
// title needs it, and places its controls at once.
void FixWindowSize(QWidget& window, QSize design);

} // namespace quolm
