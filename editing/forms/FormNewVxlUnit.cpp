#include "FormNewVxlUnit.h"

#include "SizeCheck.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace quolm {

namespace {

constexpr int GroupTop = 8;
constexpr int GroupSize = 97;

QGroupBox* MakeGroup(QWidget* parent, const char* title, int left) {
    auto* group = new QGroupBox(title, parent);
    group->setGeometry(left, GroupTop, GroupSize, GroupSize);
    return group;
}

// One row of a group: the axis letter, then its box; the design text of both is the letter.
QLineEdit* MakeRow(QGroupBox* group, int row, const char* axis, QLabel*& label) {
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

void StoreIfInteger(const QLineEdit& box, int& size) {
    if (const std::optional<int> value = ParseInteger(box.text())) {
        size = *value;
    }
}

} // namespace

TFrmNew::TFrmNew(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("New Voxel");
    setFixedSize(216, 140);

    grpCurrentSize = MakeGroup(this, " Current Size ", 8);
    txtCurrentX = MakeRow(grpCurrentSize, 0, "x", Label2);
    txtCurrentY = MakeRow(grpCurrentSize, 1, "y", Label3);
    txtCurrentZ = MakeRow(grpCurrentSize, 2, "z", Label7);
    for (QLineEdit* box : {txtCurrentX, txtCurrentY, txtCurrentZ}) {
        box->setReadOnly(true);
    }
    grpCurrentSize->setEnabled(false);

    grpNewSize = MakeGroup(this, " New Size ", 112);
    txtNewX = MakeRow(grpNewSize, 0, "x", Label4);
    txtNewY = MakeRow(grpNewSize, 1, "y", Label5);
    txtNewZ = MakeRow(grpNewSize, 2, "z", Label6);
    for (QLineEdit* box : {txtNewX, txtNewY, txtNewZ}) {
        box->setMaxLength(3);
    }

    btnOK = new QPushButton("&OK", this);
    btnOK->setGeometry(50, 112, 75, 23);
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setGeometry(133, 112, 75, 23);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    // Moving it now also keeps Qt from centring it over its parent instead.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TFrmNew::LayoutForResize() {
    setWindowTitle(" Resize");
    grpCurrentSize->move(8, GroupTop);
    grpCurrentSize->setVisible(true);
    grpNewSize->setGeometry(112, GroupTop, 97, GroupSize);
}

void TFrmNew::LayoutForNewFile() {
    // A new model has no current size: the group stays visible but outside the client area.
    setWindowTitle(" New Voxel File");
    grpCurrentSize->move(400, GroupTop);
    grpCurrentSize->setVisible(true);
    grpNewSize->setGeometry(7, GroupTop, 201, GroupSize);
}

void TFrmNew::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TFrmNew::FormActivate() {
    SizeChanged = false;
    ShownX = X;
    ShownY = Y;
    ShownZ = Z;
    txtCurrentX->setText(QString::number(X));
    txtCurrentY->setText(QString::number(Y));
    txtCurrentZ->setText(QString::number(Z));
    txtNewX->setText(txtCurrentX->text());
    txtNewY->setText(txtCurrentY->text());
    txtNewZ->setText(txtCurrentZ->text());
}

void TFrmNew::StoreIntegerBoxes() {
    StoreIfInteger(*txtNewX, X);
    StoreIfInteger(*txtNewY, Y);
    StoreIfInteger(*txtNewZ, Z);
}

void TFrmNew::btnOKClick() {
    SizeChanged = false;
    const std::optional<int> x = CheckSizeBox(*txtNewX, 'x');
    if (!x) {
        return;
    }
    X = *x;
    // Checking stops at the first invalid box.
    const std::optional<int> y = CheckSizeBox(*txtNewY, 'y');
    const std::optional<int> z = y ? CheckSizeBox(*txtNewZ, 'z') : std::nullopt;
    if (!y || !z) {
        StoreIntegerBoxes();
        return;
    }
    Y = *y;
    Z = *z;
    // Compared with the sizes the dialog was shown with, not with what a failed OK stored
    // meanwhile: otherwise a size fixed before that failure would count as unchanged.
    SizeChanged = X != ShownX || Y != ShownY || Z != ShownZ;
    accept();
}

void TFrmNew::btnCancelClick() {
    SizeChanged = false;
    reject();
}

} // namespace quolm
