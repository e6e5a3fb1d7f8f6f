#include "FormNewVxlUnit.h"

#include "SizeCheck.h"
#include "SizeGroup.h"
#include "TextFit.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace quolm {

namespace {

const QSize DialogDesign(216, 140);
const QSize ButtonDesign(75, 23);
constexpr int Margin = 8;
constexpr int Gap = 7;
constexpr int ButtonGap = 8;
constexpr int BottomMargin = 5;
// Where a new model's dialog keeps the current-size group: visible, but outside the client area.
constexpr int OutOfSight = 400;

void StoreIfInteger(const QLineEdit& box, int& size) {
    if (const std::optional<int> value = ParseInteger(box.text())) {
        size = *value;
    }
}

} // namespace

TFrmNew::TFrmNew(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("New Voxel");

    grpCurrentSize = MakeSizeGroup(this, " Current Size ");
    txtCurrentX = MakeSizeRow(grpCurrentSize, 0, "x", Label2);
    txtCurrentY = MakeSizeRow(grpCurrentSize, 1, "y", Label3);
    txtCurrentZ = MakeSizeRow(grpCurrentSize, 2, "z", Label7);
    for (QLineEdit* box : {txtCurrentX, txtCurrentY, txtCurrentZ}) {
        box->setReadOnly(true);
    }
    grpCurrentSize->setEnabled(false);

    grpNewSize = MakeSizeGroup(this, " New Size ");
    txtNewX = MakeSizeRow(grpNewSize, 0, "x", Label4);
    txtNewY = MakeSizeRow(grpNewSize, 1, "y", Label5);
    txtNewZ = MakeSizeRow(grpNewSize, 2, "z", Label6);
    for (QLineEdit* box : {txtNewX, txtNewY, txtNewZ}) {
        box->setMaxLength(3);
    }

    btnOK = new QPushButton("&OK", this);
    btnCancel = new QPushButton("&Cancel", this);
    SetSizeAtLeast({btnOK, btnCancel}, ButtonDesign);
    Arrange(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TFrmNew::LayoutForResize() {
    setWindowTitle(" Resize");
    Arrange(false);
}

void TFrmNew::LayoutForNewFile() {
    setWindowTitle(" New Voxel File");
    Arrange(true);
}

// Placed by hand rather than by a layout, as a new model's dialog keeps its current-size group
// out of sight beyond the client area.
void TFrmNew::Arrange(bool newFile) {
    const QSize group = SizeGroupSize({grpCurrentSize, grpNewSize});
    const QSize button = btnOK->size();
    const int width =
        std::max({DialogDesign.width(), Margin + 2 * group.width() + 2 * Gap,
                  2 * (Margin + button.width()) + ButtonGap, WindowTitleFitWidth(*this)});
    const int buttonTop = Margin + group.height() + Gap;
    setFixedSize(width,
                 std::max(DialogDesign.height(), buttonTop + button.height() + BottomMargin));

    grpCurrentSize->setVisible(true);
    if (newFile) {
        grpCurrentSize->setGeometry(QRect(QPoint(std::max(OutOfSight, width), Margin), group));
        grpNewSize->setGeometry(Gap, Margin, width - Gap - Margin, group.height());
    } else {
        grpCurrentSize->setGeometry(QRect(QPoint(Margin, Margin), group));
        grpNewSize->setGeometry(QRect(QPoint(Margin + group.width() + Gap, Margin), group));
    }
    btnCancel->move(width - Margin - button.width(), buttonTop);
    btnOK->move(btnCancel->x() - ButtonGap - button.width(), buttonTop);

    // Moving it now also keeps Qt from centring it over its parent instead.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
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
