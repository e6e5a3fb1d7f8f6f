/*
 * Lets the user pick a whole factor and previews the size each axis would get from it. The caller
 * fills X, Y and Z before showing the dialog; showEvent then runs FormShow, which copies them into
 * the boxes. Each change of the spin box runs UDClick, which works out the New boxes and SizeError
 * from the still unscaled X, Y and Z. OK repeats that check and overwrites X, Y and Z with the
 * scaled sizes if it passes, so they must be set afresh before another showing.
 */
#include "FormFullResize.h"

#include "SizeGroup.h"
#include "TextFit.h"
#include "platform/MessageBox.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

namespace quolm {

namespace {

constexpr int MinScale = 1;
// At the top factor an axis of 51 still fits, as 5 * 51 = 255, while 52 gives 260 and is refused.
constexpr int MaxScale = 5;
// A scaled size is clamped to 1..TooLarge; TooLarge itself marks a size the file cannot hold.
constexpr int TooLarge = 256;

// One row of a group: the axis letter, then its read-only silver box.
QLineEdit* MakeRow(QGroupBox* group, int row, const char* axis, QLabel*& label) {
    QLineEdit* box = MakeSizeRow(group, row, axis, label);
    box->setReadOnly(true);
    return box;
}

// The width of the spin box's up and down arrows with their frame, as its style draws them.
int ArrowsWidth(const QSpinBox& spinBox, int height) {
    // Asks the style to lay out an imaginary spin box four times as wide as it is high, then
    // measures from the left edge of its up arrow to its right edge. QRect::right() is the last
    // pixel inside, hence the + 1: with height 21 the right edge is 83, so an arrow starting at 66
    // gives 18.
    QStyleOptionSpinBox option;
    option.initFrom(&spinBox);
    option.rect = QRect(0, 0, 4 * height, height);
    option.frame = spinBox.hasFrame();
    option.buttonSymbols = spinBox.buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                         QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QRect up = spinBox.style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                     QStyle::SC_SpinBoxUp, &spinBox);
    return option.rect.right() - up.left() + 1;
}

// 2 * 100 stays 200, 5 * 60 = 300 becomes 256, and a size of 0 becomes 1. An exact 256, such as 2
// * 128, counts as too large as well, so callers need just one comparison with TooLarge.
int ScaledSize(int scale, int size) {
    return std::max(1, std::min(TooLarge, scale * size));
}

} // namespace

TFrmFullResize::TFrmFullResize(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("Full voxel resize");

    grpCurrentSize = MakeSizeGroup(this, " Current Size ");
    txtCurrentX = MakeRow(grpCurrentSize, 0, "x", Label2);
    txtCurrentY = MakeRow(grpCurrentSize, 1, "y", Label3);
    txtCurrentZ = MakeRow(grpCurrentSize, 2, "z", Label7);
    grpCurrentSize->setEnabled(false);

    Label1 = new QLabel("Resize scale", this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    SetSizeAtLeast(*Label1, QSize(78, 16));
    txtScale = new QLineEdit("2", this);
    txtScale->setReadOnly(true);
    txtScale->setFixedSize(BoxFitSize(*txtScale, QSize(41, 21), {"5"}));
    UD = new QSpinBox(this);
    UD->setRange(MinScale, MaxScale);
    UD->setValue(2);
    UD->setWrapping(false);
    // Hardly wider than its arrows, so the number is shown by txtScale instead. The height is
    // taken from txtScale, whose size must be fixed first.
    UD->setFixedSize(std::max(17, ArrowsWidth(*UD, txtScale->height())), txtScale->height());

    grpNewSize = MakeSizeGroup(this, " New Size ");
    txtNewX = MakeRow(grpNewSize, 0, "x", Label4);
    txtNewY = MakeRow(grpNewSize, 1, "y", Label5);
    txtNewZ = MakeRow(grpNewSize, 2, "z", Label6);
    for (QLineEdit* box : {txtNewX, txtNewY, txtNewZ}) {
        // Three characters hold both the largest size shown, 255, and the "Err" mark.
        box->setMaxLength(3);
    }

    btnOK = new QPushButton("&OK", this);
    btnCancel = new QPushButton("&Cancel", this);
    SetSizeAtLeast({btnOK, btnCancel}, QSize(75, 23));
    LayOut();

    // Connected after the range and the starting value are set, so that UDClick cannot run before
    // the New boxes it writes to exist.
    connect(UD, &QSpinBox::valueChanged, this, [this] { UDClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TFrmFullResize::LayOut() {
    const QSize groupSize = SizeGroupSize({grpCurrentSize, grpNewSize});
    grpCurrentSize->setFixedSize(groupSize);
    grpNewSize->setFixedSize(groupSize);

    // The factor sits between the groups, level with their first row; the middle takes any
    // width the dialog has to spare.
    auto* factor = new QHBoxLayout;
    factor->setSpacing(0);
    factor->addWidget(txtScale);
    factor->addWidget(UD);
    auto* middle = new QVBoxLayout;
    middle->setContentsMargins(4, grpCurrentSize->contentsMargins().top(), 4, 0);
    middle->setSpacing(4);
    middle->addWidget(Label1, 0, Qt::AlignHCenter);
    middle->addLayout(factor);
    middle->setAlignment(factor, Qt::AlignHCenter);
    // Takes up the height left over, keeping the label and the factor at the top.
    middle->addStretch();
    auto* groups = new QHBoxLayout;
    groups->setSpacing(0);
    groups->addWidget(grpCurrentSize);
    groups->addLayout(middle, 1);
    groups->addWidget(grpNewSize);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* dialog = new QVBoxLayout(this);
    dialog->setContentsMargins(8, 8, 8, 5);
    dialog->setSpacing(7);
    dialog->addLayout(groups);
    dialog->addLayout(buttons);
    FixWindowSize(*this, QSize(297, 140));
}

void TFrmFullResize::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and must not start the dialog over.
    if (!event->spontaneous()) {
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFrmFullResize::FormShow() {
    txtCurrentX->setText(QString::number(X));
    txtCurrentY->setText(QString::number(Y));
    txtCurrentZ->setText(QString::number(Z));
    txtNewX->setText(QString::number(X));
    txtNewY->setText(QString::number(Y));
    txtNewZ->setText(QString::number(Z));
    // The spin box is not reset, so a dialog shown again starts with the factor last chosen.
    Scale = UD->value();
    UDClick();
}

void TFrmFullResize::UDClick() {
    Scale = UD->value();
    txtScale->setText(QString::number(Scale));
    // Cleared on each run, so going back to a smaller factor lifts an earlier error.
    SizeError = false;
    const std::pair<QLineEdit*, int> rows[] = {{txtNewX, X}, {txtNewY, Y}, {txtNewZ, Z}};
    // The loop goes on after an error so that each axis shows its own result. With sizes 100, 60,
    // 30 and factor 3 the boxes read Err, 180, 90.
    for (const auto& [box, size] : rows) {
        const int scaled = ScaledSize(Scale, size);
        if (scaled == TooLarge) {
            box->setText("Err");
            SizeError = true;
        } else {
            box->setText(QString::number(scaled));
        }
    }
}

void TFrmFullResize::btnOKClick() {
    // Judged on the factor about to be applied, even if the dialog was never shown.
    UDClick();
    if (SizeError) {
        MessageDlg("All sizes must be an integer number between 1 and 255", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        // The dialog stays open with X, Y and Z still unscaled, so another factor can be tried.
        return;
    }
    Accepted = true;
    Scale = UD->value();
    // Each size is replaced by its own multiple, so this may run just once per showing: 40 at
    // factor 3 becomes 120, and a second pass would start from 120.
    X = ScaledSize(Scale, X);
    Y = ScaledSize(Scale, Y);
    Z = ScaledSize(Scale, Z);
    accept();
}

void TFrmFullResize::btnCancelClick() {
    Accepted = false;
    reject();
}

} // namespace quolm
