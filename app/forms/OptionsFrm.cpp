// The Options dialog.

#include "app/forms/OptionsFrm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/Association.h"
#include "app/Configuration.h"
#include "app/ProgramIcons.h"
#include "platform/MessageBox.h"

namespace quolm {

// Builds the controls but reads nothing from the configuration, so InitOptions has to run before
// the dialog shows the stored choice. Config is held by reference and must outlive the dialog.
TOptionsFrm::TOptionsFrm(TConfiguration& config, QWidget* parent)
    : QDialog(parent), ProgramPath(QCoreApplication::applicationFilePath()), Config(config) {
    setObjectName("OptionsFrm");
    setWindowTitle("Options");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* system = new QGroupBox("System", this);
    AssociateCheck = new QCheckBox("Associate *.vxl files with Quolm", system);
    auto* iconGroup = new QGroupBox("Icon", system);
    IconPrev = new QLabel(iconGroup);
    IconPrev->setFixedSize(57, 57);
    IconPrev->setAlignment(Qt::AlignCenter);
    IconID = new QSlider(Qt::Vertical, iconGroup);
    // The slider's value is itself the icon index, from 0 to IconCount - 1.
    IconID->setRange(0, TConfiguration::IconCount - 1);
    IconID->setTickPosition(QSlider::TicksBothSides);
    IconID->setTickInterval(1);
    IconID->setPageStep(1);
    IconID->setInvertedAppearance(true); // the first icon at the top
    // With the appearance inverted, the Up key would otherwise raise the value and move the handle
    // down.
    IconID->setInvertedControls(true);
    IconID->setFixedHeight(70);
    auto* iconRow = new QHBoxLayout(iconGroup);
    iconRow->addWidget(IconPrev);
    iconRow->addWidget(IconID);

    BtnApply = new QPushButton("&Apply", system);
    BtnCancel = new QPushButton("&Cancel", system);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnApply);
    buttons->addWidget(BtnCancel);
    auto* systemLayout = new QVBoxLayout(system);
    systemLayout->addWidget(AssociateCheck);
    systemLayout->addWidget(iconGroup);
    systemLayout->addLayout(buttons);
    (new QVBoxLayout(this))->addWidget(system);

    connect(IconID, &QSlider::valueChanged, this, [this] { IconIDChange(); });
    connect(BtnApply, &QPushButton::clicked, this, [this] { BtnApplyClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

void TOptionsFrm::InitOptions() {
    AssociateCheck->setChecked(Config.Associate);
    // QSlider clamps a stored index outside its range, so -1 would select icon 0.
    IconID->setValue(Config.IconIndex);
    // setValue emits valueChanged only on a change: a stored index of 0 equals the slider's
    // initial value, and without this call the preview would stay empty.
    IconIDChange();
}

void TOptionsFrm::IconIDChange() {
    IconPrev->setPixmap(QPixmap::fromImage(ProgramIcon(IconID->value())));
}

void TOptionsFrm::BtnApplyClick() {
    try {
        if (AssociateCheck->isChecked()) {
            // The association is changed before Config, so an exception leaves the configuration
            // as it was.
            WriteAssociation(ProgramPath, ProgramIcon(IconID->value()));
        } else {
            RemoveAssociation();
        }
    } catch (const std::exception& e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    // Reached only when the association step succeeded; the icon index is kept even with the
    // association unchecked.
    Config.IconIndex = IconID->value();
    Config.Associate = AssociateCheck->isChecked();
    accept();
}

void TOptionsFrm::BtnCancelClick() {
    // Config needs no restoring, since the controls are copied into it only by a successful Apply.
    reject();
}

} // namespace quolm
