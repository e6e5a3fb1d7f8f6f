#include "FormNewSectionSizeUnit.h"

#include "SizeCheck.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace quolm {

namespace {

constexpr int NameLength = 16;

bool NameCharacter(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Only a to z: other letters are refused as they stand rather than turned into something else.
QString UpperCaseAToZ(QString text) {
    for (QChar& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return text;
}

// A size label and its box; the label's mnemonic focuses the box.
QLineEdit* MakeSizeBox(QWidget* parent, const char* caption, int left, QLabel*& label) {
    label = new QLabel(caption, parent);
    label->setGeometry(left, 63, 14, 16);
    auto* box = new QLineEdit("10", parent);
    box->setGeometry(left + 16, 60, 37, 21);
    label->setBuddy(box);
    return box;
}

} // namespace

TFrmNewSectionSize::TFrmNewSectionSize(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Insert Section");
    setFixedSize(217, 178);

    lblName = new QLabel("&Name", this);
    lblName->setGeometry(8, 12, 36, 16);
    txtName = new QLineEdit(this);
    txtName->setGeometry(48, 8, 161, 21);
    txtName->setMaxLength(NameLength);
    lblName->setBuddy(txtName);

    lblCaption = new QLabel("Size of new Section:", this);
    lblCaption->setGeometry(8, 40, 201, 16);
    txtX = MakeSizeBox(this, "&X", 8, lblX);
    txtY = MakeSizeBox(this, "&Y", 78, lblY);
    txtZ = MakeSizeBox(this, "&Z", 148, lblZ);

    lblPosition = new QLabel("Position:", this);
    lblPosition->setGeometry(8, 92, 201, 16);
    chkBefore = new QRadioButton("&Before", this);
    chkBefore->setGeometry(16, 112, 81, 20);
    chkAfter = new QRadioButton("&After", this);
    chkAfter->setGeometry(104, 112, 81, 20);
    chkAfter->setChecked(true);

    btnOK = new QPushButton("OK", this);
    btnOK->setGeometry(48, 146, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setGeometry(134, 146, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    setTabOrder(txtName, txtX);
    setTabOrder(txtX, txtY);
    setTabOrder(txtY, txtZ);
    setTabOrder(txtZ, chkBefore);
    setTabOrder(chkBefore, chkAfter);
    setTabOrder(chkAfter, btnOK);
    setTabOrder(btnOK, btnCancel);
    txtName->setFocus();

    // Moving it now also keeps Qt from centring it over its parent instead.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TFrmNewSectionSize::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TFrmNewSectionSize::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmNewSectionSize::FormActivate() {
    Cancelled = true;
}

bool TFrmNewSectionSize::CheckName() {
    const QString typed = txtName->text();
    if (typed.isEmpty() || typed.size() > NameLength) {
        MessageDlg("Name must be between 1 and 16 characters long!", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        return false;
    }
    const QString name = UpperCaseAToZ(typed);
    txtName->setText(name);
    if (!std::all_of(name.begin(), name.end(), NameCharacter)) {
        MessageDlg("Name can only contain letters and digits!", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        txtName->setFocus();
        return false;
    }
    std::fill(std::begin(SectionName), std::end(SectionName), '\0');
    for (qsizetype i = 0; i < name.size(); ++i) {
        SectionName[i] = char(name[i].toLatin1());
    }
    return true;
}

void TFrmNewSectionSize::btnOKClick() {
    if (!CheckName()) {
        return;
    }
    // Each size is stored as soon as it passes; the first failing box ends the OK.
    const std::optional<int> x = CheckSizeBox(*txtX, 'x');
    if (!x) {
        return;
    }
    X = *x;
    const std::optional<int> y = CheckSizeBox(*txtY, 'y');
    if (!y) {
        return;
    }
    Y = *y;
    const std::optional<int> z = CheckSizeBox(*txtZ, 'z');
    if (!z) {
        return;
    }
    Z = *z;
    InsertBefore = chkBefore->isChecked();
    Cancelled = false;
    accept();
}

void TFrmNewSectionSize::btnCancelClick() {
    Cancelled = true;
    reject();
}

} // namespace quolm
