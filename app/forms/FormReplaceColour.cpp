/*
 * Lays out a small form with two index boxes and a check box, and writes nothing anywhere itself.
 * OK and Cancel only end the dialog as accepted or rejected, so its caller reads the choice from
 * the public widgets afterwards.
 */
#include "app/forms/FormReplaceColour.h"
#include "app/forms/TextFit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quolm {

namespace {

QSpinBox* IndexBox(const char* name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // Both ends are included: 0 and 255 can be chosen and nothing outside them, so a value read
    // from the box fits in an unsigned byte.
    box->setRange(0, 255);
    return box;
}

} // namespace

TFrmReplaceColour::TFrmReplaceColour(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmReplaceColour");
    setWindowTitle("Replace Colour");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    spinFrom = IndexBox("spinFrom", this);
    spinTo = IndexBox("spinTo", this);
    form->addRow("Colour index:", spinFrom);
    form->addRow("Replace by:", spinTo);
    layout->addLayout(form);
    chkAllSections = new QCheckBox("In all sections", this);
    chkAllSections->setObjectName("chkAllSections");
    layout->addWidget(chkAllSections);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // No check stands between OK and accept: two equal indices are accepted too.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough that the title bar shows the whole title.
    setMinimumWidth(WindowTitleFitWidth(*this));
}

} // namespace quolm
