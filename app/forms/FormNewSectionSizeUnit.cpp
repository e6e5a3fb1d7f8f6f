/*
 * Collects a name, three sizes and a before-or-after choice for a new section, and hands them to
 * the caller in public members. Showing the dialog sets Cancelled, and a fully checked OK is what
 * clears it. btnOKClick runs CheckName first and then checks x, y and z in turn, leaving the
 * dialog open at the first failure. As a failed OK may already have stored the name and some of
 * the sizes, the members count as a result only while Cancelled is false.
 */
#include "FormNewSectionSizeUnit.h"

#include "SizeCheck.h"
#include "SizeGroup.h"
#include "TextFit.h"
#include "platform/MessageBox.h"

#include <QBoxLayout>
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

// Must not exceed the length of SectionName, since CheckName copies up to this many characters
// into it with no other bound.
constexpr int NameLength = 16;

// Lower-case letters fail here, so the text has to pass through UpperCaseAToZ first.
bool NameCharacter(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Only a to z: other letters are refused as they stand rather than turned into something else.
QString UpperCaseAToZ(QString text) {
    // A general upper-casing would turn "ß" into "SS", which passes as letters and makes the name
    // longer after its length was checked. This one keeps the length: 'c' is 99, and 99 - 97 + 65
    // = 67 is 'C'.
    for (QChar& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return text;
}

// A size label and its box, side by side; the label's mnemonic focuses the box.
QLineEdit* MakeLabelledSizeBox(QWidget* parent, QHBoxLayout& row, const char* caption,
                               QLabel*& label) {
    label = new QLabel(caption, parent);
    QLineEdit* box = quolm::MakeSizeBox(parent, "10", QSize(37, 21));
    label->setBuddy(box);
    SetSizeAtLeast(*label, QSize(14, 16)); // with its buddy, the '&' takes no room
    auto* pair = new QHBoxLayout;
    pair->setSpacing(2);
    pair->addWidget(label);
    pair->addWidget(box);
    row.addLayout(pair);
    return box;
}

} // namespace

TFrmNewSectionSize::TFrmNewSectionSize(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Insert Section");

    auto* dialog = new QVBoxLayout(this);
    dialog->setContentsMargins(8, 8, 8, 7);
    dialog->setSpacing(0);

    lblName = new QLabel("&Name", this);
    txtName = new QLineEdit(this);
    // Wide enough for a whole name of sixteen letters and digits.
    txtName->setMinimumSize(BoxFitSize(*txtName, QSize(161, 21), {"0123456789ABCDEF"}));
    txtName->setMaxLength(NameLength);
    lblName->setBuddy(txtName);
    SetSizeAtLeast(*lblName, QSize(36, 16));
    auto* name = new QHBoxLayout;
    name->setSpacing(4);
    name->addWidget(lblName);
    name->addWidget(txtName, 1);
    dialog->addLayout(name);

    dialog->addSpacing(11);
    lblCaption = new QLabel("Size of new Section:", this);
    dialog->addWidget(lblCaption);
    dialog->addSpacing(4);
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(17);
    txtX = MakeLabelledSizeBox(this, *sizes, "&X", lblX);
    txtY = MakeLabelledSizeBox(this, *sizes, "&Y", lblY);
    txtZ = MakeLabelledSizeBox(this, *sizes, "&Z", lblZ);
    sizes->addStretch();
    dialog->addLayout(sizes);

    dialog->addSpacing(11);
    lblPosition = new QLabel("Position:", this);
    dialog->addWidget(lblPosition);
    dialog->addSpacing(4);
    chkBefore = new QRadioButton("&Before", this);
    chkAfter = new QRadioButton("&After", this);
    // The two radio buttons share a parent, so checking one unchecks the other; one is checked
    // from the start, so the choice is never left open.
    chkAfter->setChecked(true);
    SetSizeAtLeast({chkBefore, chkAfter}, QSize(81, 20));
    auto* position = new QHBoxLayout;
    position->setContentsMargins(8, 0, 0, 0);
    position->setSpacing(7);
    position->addWidget(chkBefore);
    position->addWidget(chkAfter);
    position->addStretch();
    dialog->addLayout(position);

    dialog->addSpacing(14);
    btnOK = new QPushButton("OK", this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    SetSizeAtLeast({btnOK, btnCancel}, QSize(75, 25));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(11);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    dialog->addLayout(buttons);
    FixWindowSize(*this, QSize(217, 178));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    // The calls run in order because each one places its second widget right after its first.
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
        // rect() is relative to the dialog itself, so its centre is the offset from the corner to
        // the middle. With 1920 x 1040 available at the origin and a 217 x 178 dialog, (959, 519)
        // - (108, 88) gives (851, 431). This needs the final size, so it follows FixWindowSize.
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
        // Going through the button makes btnCancelClick run, just as a mouse click would.
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmNewSectionSize::FormActivate() {
    // Nothing else is reset: a dialog shown again still holds the name, sizes and position entered
    // before.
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
    // Written back before the characters are checked, so a refused name also appears in upper
    // case: "ab_1" becomes "AB_1" and is then rejected for the underscore.
    txtName->setText(name);
    if (!std::all_of(name.begin(), name.end(), NameCharacter)) {
        MessageDlg("Name can only contain letters and digits!", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        txtName->setFocus();
        return false;
    }
    // Clears what an earlier OK left behind. Without this, "GUN" stored over "TURRET" would read
    // "GUNRET".
    std::fill(std::begin(SectionName), std::end(SectionName), '\0');
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Nothing is lost in the conversion, as only 0 to 9 and A to Z get this far.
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
    // If y fails here, X already has its new value while Y and Z keep their old ones.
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
    // Set before accept(), so that the caller finds the result complete once the dialog closes.
    Cancelled = false;
    accept();
}

void TFrmNewSectionSize::btnCancelClick() {
    Cancelled = true;
    reject();
}

} // namespace quolm
