#pragma once
// Edit > Frame > Tween Range...: the two key frames (numbered from 1, as the timeline shows
// them), the ease, and whether the selected sections or all of them are filled.

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "animation/Tween.h"

namespace quolm {

class CTweenDialog : public QDialog {
    Q_OBJECT
public:
    // For an animation of `frames` frames, starting with the key frames `from` and `to` (from
    // 0); `selected` sections are chosen, if any.
    CTweenDialog(std::uint32_t frames, std::uint32_t from, std::uint32_t to, std::uint32_t selected,
                 QWidget* parent = nullptr);

    // The choices, frames counted from 0.
    std::uint32_t From() const { return std::uint32_t(spnFrom->value() - 1); }
    std::uint32_t To() const { return std::uint32_t(spnTo->value() - 1); }
    TEase Ease() const { return TEase(cboEase->currentIndex()); }
    bool SelectedOnly() const { return rbSelected->isChecked(); }

    QSpinBox* spnFrom;
    QSpinBox* spnTo;
    QComboBox* cboEase;
    QRadioButton* rbSelected;
    QRadioButton* rbAll;
    QLabel* lblInfo;
    QDialogButtonBox* Buttons;

private:
    void Check();
};

} // namespace quolm
