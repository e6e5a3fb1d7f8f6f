#pragma once
// The x, y, z size groups the size dialogs share.

#include <QSize>
#include <QString>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace quolm {

// A box for one size, 1 to 255: the design size, or wider where "255" or a check's "Err"
// needs it in the box's font.
QLineEdit* MakeSizeBox(QWidget* parent, const QString& text, QSize design);

// A group box whose rows are laid out in a grid; the caller places it.
QGroupBox* MakeSizeGroup(QWidget* parent, const char* title);

// One row of a size group: the axis letter, then its silver box; the design text of both is
// the letter.
QLineEdit* MakeSizeRow(QGroupBox* group, int row, const char* axis, QLabel*& label);

// The size each of the groups is given: the design 97 x 97, or more where a title or a row
// needs it in the groups' font.
QSize SizeGroupSize(std::initializer_list<const QGroupBox*> groups);

} // namespace quolm
