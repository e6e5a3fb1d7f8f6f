// Edit > Replace Colour: one colour index becomes another, in the active section or in all.

#include <QCheckBox>
#include <QSpinBox>

#include "app/FrmMain.h"
#include "app/forms/FormReplaceColour.h"
#include "editing/ColourReplace.h"
#include "platform/MessageBox.h"

namespace quolm {

void TFrmMain::mnuReplaceColourClick() {
    if (!ActiveSection() || !IsEditable) {
        return;
    }
    TFrmReplaceColour dialog(this);
    dialog.spinFrom->setValue(ActiveColour);
    if (!RunReplaceColourDialog(dialog)) {
        return;
    }
    const auto from = std::uint8_t(dialog.spinFrom->value());
    const auto to = std::uint8_t(dialog.spinTo->value());
    const bool all = dialog.chkAllSections->isChecked();
    std::size_t changed = 0;
    if (all) {
        for (const auto& section : VoxelFile()->Sections) {
            changed += ReplaceColour(*section, from, to);
        }
    } else {
        changed = ReplaceColour(*ActiveSection(), from, to);
    }
    if (changed > 0) {
        SetChanged(true);
        if (all) {
            // The history holds the active section only: the others cannot be undone.
            cboSectionsClick();
        } else {
            RecordStep();
        }
        RefreshViews();
    }
    ShowMessage(std::to_string(changed) + (changed == 1 ? " voxel" : " voxels") + " of colour " +
                std::to_string(from) + " now " + std::to_string(to) +
                (all && changed > 0 ? " (all sections: the undo history starts again)." : "."));
}

} // namespace quolm
