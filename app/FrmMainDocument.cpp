// What the window itself shows of the document: the editing switch, the title, the section
// list, the undo buttons and the cursor's position; and the commands that only pass through to
// the document or the views.

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include "app/FrmMain.h"
#include "app/SliceViews.h"
#include "platform/ShownText.h"

namespace quolm {

void TFrmMain::DocumentChanged(const TDocumentChange& c) {
    if (c.Has(ChangeModel)) {
        // Before the parts draw: they fit and paint only an editable model.
        SetIsEditable(Doc.VoxelFile()->Loaded && Doc.ActiveSection());
    }
    if (c.Has(ChangeModel | ChangeSectionList | ChangeNames)) {
        FillSectionList();
    }
    if (c.Has(ChangeModel | ChangeSectionList | ChangeNames | ChangeActive)) {
        cboSections->setCurrentIndex(Doc.ActiveIndex());
    }
    if (c.Has(ChangeFileName | ChangeModified)) {
        ShowTitle();
    }
    if (c.Has(ChangeHistory | ChangeActive | ChangeModel)) {
        UpdateUndoRedoButtons();
    }
    if (c.Has(ChangeActive | ChangeCursor | ChangeModel | ChangeSectionList | ChangeSection)) {
        ShowStatusCursor();
    }
}

void TFrmMain::UpdateUndoRedoButtons() {
    const bool canUndo = Doc.CanUndo();
    const bool canRedo = Doc.CanRedo();
    mnuUndo->setEnabled(canUndo);
    mnuBarUndo->setEnabled(canUndo);
    mnuRedo->setEnabled(canRedo);
    mnuBarRedo->setEnabled(canRedo);
}

void TFrmMain::FillSectionList() {
    cboSections->clear();
    for (const auto& section : Doc.VoxelFile()->Sections) {
        cboSections->addItem(QString::fromLatin1(ShownName(section->GetName()).c_str()));
    }
}

void TFrmMain::ShowStatusCursor() {
    if (const TSectionEditorState* s = Context.State()) {
        pnlX->setText(QString::number(s->X));
        pnlY->setText(QString::number(s->Y));
        pnlZ->setText(QString::number(s->Z));
    }
}

void TFrmMain::cboSectionsClick() {
    Doc.SelectSection(cboSections->currentIndex());
}

void TFrmMain::mnuUndoClick() {
    Doc.UndoStep();
}

void TFrmMain::mnuRedoClick() {
    Doc.RedoStep();
}

void TFrmMain::mnuZoomFitAllClick() {
    SliceViews->FitAll();
}

void TFrmMain::mnuRefreshScreenClick() {
    SliceViews->RepaintViews();
}

void TFrmMain::mnuViewModeClick(TViewMode mode) {
    Context.ViewMode = mode;
    SliceViews->RepaintViews();
}

} // namespace quolm
