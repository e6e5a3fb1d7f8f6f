// Undo and redo of the active section's recorded steps.

#include <QAction>

#include "app/FrmMain.h"
#include "editing/UndoSystem.h"

namespace quolm {

// Steps the active section through its recorded snapshots: a click restores the one the undo
// system returns, refreshes the views, then enables or disables the actions by what is left to
// undo or redo.
void TFrmMain::UpdateUndoRedoButtons() {
    const bool canUndo = UndoSystem()->CanUndo();
    const bool canRedo = UndoSystem()->CanRedo();
    mnuUndo->setEnabled(canUndo);
    mnuBarUndo->setEnabled(canUndo);
    mnuRedo->setEnabled(canRedo);
    mnuBarRedo->setEnabled(canRedo);
}

void TFrmMain::mnuUndoClick() {
    if (ActiveSection() && UndoSystem()->CanUndo()) {
        RestoreSectionSnapshot(*ActiveSection(), *UndoSystem()->Undo());
        RefreshViews();
    }
    // Runs even when nothing was restored, so the actions match the undo system.
    UpdateUndoRedoButtons();
}

void TFrmMain::mnuRedoClick() {
    if (ActiveSection() && UndoSystem()->CanRedo()) {
        RestoreSectionSnapshot(*ActiveSection(), *UndoSystem()->Redo());
        RefreshViews();
    }
    UpdateUndoRedoButtons();
}

} // namespace quolm
