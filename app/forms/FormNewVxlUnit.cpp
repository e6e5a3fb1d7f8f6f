#include "FormNewVxlUnit.h"

#include "SizeCheck.h"
#include "SizeGroup.h"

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

    grpCurrentSize = MakeSizeGroup(this, " Current Size ", 8);
    txtCurrentX = MakeSizeRow(grpCurrentSize, 0, "x", Label2);
    txtCurrentY = MakeSizeRow(grpCurrentSize, 1, "y", Label3);
    txtCurrentZ = MakeSizeRow(grpCurrentSize, 2, "z", Label7);
    for (QLineEdit* box : {txtCurrentX, txtCurrentY, txtCurrentZ}) {
        box->setReadOnly(true);
    }
    grpCurrentSize->setEnabled(false);

    grpNewSize = MakeSizeGroup(this, " New Size ", 112);
    txtNewX = MakeSizeRow(grpNewSize, 0, "x", Label4);
    txtNewY = MakeSizeRow(grpNewSize, 1, "y", Label5);
    txtNewZ = MakeSizeRow(grpNewSize, 2, "z", Label6);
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
