#include "SizeGroup.h"

#include "TextFit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace quolm {

namespace {

const QSize GroupDesign(97, 97);
const QSize LabelDesign(12, 16);
const QSize BoxDesign(45, 21);
// The rows sit 18 pixels in from either side of the frame, the box 4 pixels after its letter.
constexpr int RowInset = 18;
constexpr int LetterGap = 4;
constexpr int RowGap = 2;
constexpr int BottomMargin = 4;

} // namespace

QLineEdit* MakeSizeBox(QWidget* parent, const QString& text, QSize design) {
    auto* box = new QLineEdit(text, parent);
    box->setFixedSize(BoxFitSize(*box, design, {"255", "Err"}));
    return box;
}

QGroupBox* MakeSizeGroup(QWidget* parent, const char* title) {
    auto* group = new QGroupBox(title, parent);
    auto* rows = new QGridLayout(group);
    const QMargins frame = group->contentsMargins();
    rows->setContentsMargins(std::max(0, RowInset - frame.left()), 0,
                             std::max(0, RowInset - frame.right()), BottomMargin);
    rows->setHorizontalSpacing(LetterGap);
    rows->setVerticalSpacing(RowGap);
    // Rows stay at the top left when the group is larger than they need.
    rows->setColumnStretch(2, 1);
    rows->setRowStretch(3, 1);
    return group;
}

QLineEdit* MakeSizeRow(QGroupBox* group, int row, const char* axis, QLabel*& label) {
    label = new QLabel(axis, group);
    SetSizeAtLeast(*label, LabelDesign);
    QLineEdit* box = MakeSizeBox(group, axis, BoxDesign);
    QPalette silver = box->palette();
    silver.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    // The current sizes sit in a disabled group; the usual disabled grey would vanish on silver.
    silver.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
    box->setPalette(silver);
    auto* rows = static_cast<QGridLayout*>(group->layout());
    rows->addWidget(label, row, 0);
    rows->addWidget(box, row, 1);
    return box;
}

QSize SizeGroupSize(std::initializer_list<const QGroupBox*> groups) {
    QSize size = GroupDesign;
    for (const QGroupBox* group : groups) {
        size = size.expandedTo(group->layout()->totalMinimumSize())
                   .expandedTo(QSize(TitleFitWidth(*group), 0));
    }
    return size;
}

} // namespace quolm
