#pragma once
// The Options dialog: the icon of associated files and the association of *.vxl files.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace quolm {

class TConfiguration;

class TOptionsFrm : public QDialog {
    Q_OBJECT
public:
    TOptionsFrm(TConfiguration& config, QWidget* parent = nullptr);

    void InitOptions();
    void IconIDChange();
    // Stores the choice and writes or removes the association; on a failure the message is
    // shown and the dialog stays open.
    void BtnApplyClick();
    void BtnCancelClick();

    // The program the association starts (the running one unless a test says otherwise).
    QString ProgramPath;

    QCheckBox* AssociateCheck = nullptr;
    QPushButton* BtnApply = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* IconPrev = nullptr;
    QSlider* IconID = nullptr;

private:
    TConfiguration& Config;
};

} // namespace quolm
