#pragma once
// The x, y, z size groups the size dialogs share.

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace quolm {

// A group box of 97 x 97 at (left, 8).
QGroupBox* MakeSizeGroup(QWidget* parent, const char* title, int left);

// One row of a size group: the axis letter, then its silver box; the design text of both is
// the letter.
QLineEdit* MakeSizeRow(QGroupBox* group, int row, const char* axis, QLabel*& label);

} // namespace quolm
