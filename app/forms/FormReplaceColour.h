#pragma once
// The Replace Colour dialog: which colour index becomes which, in the active section or in all.

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace quolm {

class TFrmReplaceColour : public QDialog {
public:
    explicit TFrmReplaceColour(QWidget* parent = nullptr);

    QSpinBox* spinFrom;
    QSpinBox* spinTo;
    QCheckBox* chkAllSections;
};

} // namespace quolm
