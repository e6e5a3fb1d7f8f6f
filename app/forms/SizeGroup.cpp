#include "SizeGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace quolm {

QGroupBox* MakeSizeGroup(QWidget* parent, const char* title, int left) {
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(left, 8, 97, 97);
    return group;
}

QLineEdit* MakeSizeRow(QGroupBox* group, int row, const char* axis, QLabel*& label) {
    const int top = 20 + row * 24;
    label = new QLabel(axis, group);
    label->setGeometry(18, top + 3, 12, 16);
    auto* box = new QLineEdit(axis, group);
    box->setGeometry(34, top, 45, 21);
    QPalette silver = box->palette();
    silver.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    // The current sizes sit in a disabled group; the usual disabled grey would vanish on silver.
    silver.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
    box->setPalette(silver);
    return box;
}

} // namespace quolm
