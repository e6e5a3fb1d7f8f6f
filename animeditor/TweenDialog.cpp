/*
 * Asks for a range of frames to fill and offers OK only while at least one frame lies between its
 * ends. The constructor turns frames counted from 0 into the numbers shown, and the accessors turn
 * them back. Check runs once at the start and again when either end changes.
 */
#include "animeditor/TweenDialog.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quolm {

CTweenDialog::CTweenDialog(std::uint32_t frames, std::uint32_t from, std::uint32_t to,
                           std::uint32_t selected, QWidget* parent)
    : QDialog(parent), spnFrom(new QSpinBox(this)), spnTo(new QSpinBox(this)),
      cboEase(new QComboBox(this)), rbSelected(new QRadioButton(this)),
      rbAll(new QRadioButton("&All sections", this)), lblInfo(new QLabel(this)),
      Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName("tweenDialog");
    setWindowTitle("Tween Range");
    // A spin box holds an int, so a larger count is capped; with no frames the range below is
    // still 1 to 1.
    const int last = int(std::min<std::uint32_t>(frames, 0x7FFFFFFF));
    for (QSpinBox* box : {spnFrom, spnTo}) {
        box->setRange(1, std::max(last, 1));
    }
    spnFrom->setObjectName("tweenFrom");
    spnTo->setObjectName("tweenTo");
    // The range has to be set by now: under a spin box's default limit of 99, frame 149, shown as
    // 150, would be cut.
    spnFrom->setValue(int(from) + 1);
    spnTo->setValue(int(to) + 1);
    cboEase->setObjectName("tweenEase");
    // In the order of TEase.
    cboEase->addItems(
        {"Linear", "Ease in (start slowly)", "Ease out (end slowly)", "Ease in and out"});
    rbSelected->setText(QString("&Selected sections (%1)").arg(selected));
    // With nothing selected this choice is disabled and all sections are chosen, so SelectedOnly
    // gives false.
    rbSelected->setEnabled(selected != 0);
    (selected != 0 ? rbSelected : rbAll)->setChecked(true);
    lblInfo->setObjectName("tweenInfo");
    lblInfo->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow("&From key frame", spnFrom);
    form->addRow("&To key frame", spnTo);
    form->addRow("&Ease", cboEase);
    form->addRow(rbSelected);
    form->addRow(rbAll);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblInfo);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(spnFrom, &QSpinBox::valueChanged, this, [this] { Check(); });
    connect(spnTo, &QSpinBox::valueChanged, this, [this] { Check(); });
    // The values set above came before the connections, so they are checked here.
    Check();
}

void CTweenDialog::Check() {
    // Key frames 3 and 7 give 3, for frames 4, 5 and 6; neighbours give 0 and a reversed pair a
    // negative number, both refused.
    const int between = spnTo->value() - spnFrom->value() - 1;
    const bool ok = between >= 1;
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
    const QString frames =
        between == 1 ? QString("the frame") : QString("the %1 frames").arg(between);
    lblInfo->setText(ok ? QString("Fills %1 between; the key frames stay. Turns take the shorter "
                                  "way at full scale.")
                              .arg(frames)
                        : QString("The key frames need at least one frame between them."));
}

} // namespace quolm
