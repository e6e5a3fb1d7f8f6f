// The Section menu: inserting, deleting, clearing and resizing sections, and the whole-section
// transforms.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <new>

#include "app/FrmMain.h"
#include "app/forms/FormFullResize.h"
#include "app/forms/FormNewSectionSizeUnit.h"
#include "app/forms/FormNewVxlUnit.h"
#include "editing/SectionTransforms.h"
#include "editing/UndoSystem.h"
#include "model/SectionList.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

// Fills the Section menu and carries out its commands on the active section or on the model's
// section list. Flip, mirror and nudge run through TransformStep, which records an undo step once
// the change is made. The two resizes run through RebuildStep, which records none, and the caller
// then selects the section again so that the history restarts. Inserting and deleting clear the
// history, switch editing off while the list changes, and end in SectionsChanged, which switches
// it on again and selects a section.
QAction* SectionItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// Shown by each handler of std::bad_alloc here: the insert command, RebuildStep and TransformStep.
const char* const NoMemory = "There is not enough memory for this command; the section is "
                             "unchanged.";

} // namespace

// Builds the menu once; the object names given to the items are what findChild looks up, so they
// have to stay unique and stable even if a caption changes.
void TFrmMain::BuildSectionMenu() {
    QMenu* sectionNew = mnuSection->addMenu("New");
    sectionNew->setObjectName("mnuSectionNew");
    connect(SectionItem(sectionNew, "mnuSectionNewSection", "Section"), &QAction::triggered, this,
            [this] { mnuSectionNewSectionClick(); });
    SectionItem(sectionNew, "mnuSectionNewCopy", "Copy of this Section")->setEnabled(false);
    SectionItem(sectionNew, "mnuSectionNewImport", "Import from another Model")->setEnabled(false);
    connect(SectionItem(mnuSection, "mnuSectionResize", "Resize"), &QAction::triggered, this,
            [this] { mnuSectionResizeClick(); });
    connect(SectionItem(mnuSection, "mnuSectionDelete", "Delete"), &QAction::triggered, this,
            [this] { mnuSectionDeleteClick(); });
    connect(SectionItem(mnuSection, "mnuSectionClear", "Clear"), &QAction::triggered, this,
            [this] { mnuSectionClearClick(); });
    connect(SectionItem(mnuSection, "mnuSectionResizeContent", "Full resize (content too)"),
            &QAction::triggered, this, [this] { mnuSectionResizeContentClick(); });
    mnuSection->addSeparator();

    QMenu* flip = mnuSection->addMenu("Flip");
    flip->setObjectName("mnuFlip");
    // The row number is the axis handed to FlipSection: 0 for X, 1 for Y, 2 for Z. Reordering the
    // rows would change what each item flips.
    const char* flips[3][2] = {{"mnuFlipX", "Flip X (switch Front/Back)"},
                               {"mnuFlipY", "Flip Y (switch Left/Right)"},
                               {"mnuFlipZ", "Flip Z (switch Top/Bottom)"}};
    for (int axis = 0; axis < 3; ++axis) {
        // The axis is captured by value because the loop has long ended when the item is clicked.
        connect(SectionItem(flip, flips[axis][0], flips[axis][1]), &QAction::triggered, this,
                [this, axis] { FlipSection(axis); });
    }
    QMenu* mirror = mnuSection->addMenu("Mirror");
    mirror->setObjectName("mnuMirror");
    connect(SectionItem(mirror, "mnuMirrorHoriz1", "Horizontal (replace top)"), &QAction::triggered,
            this, [this] { MirrorCommand(true, true); });
    connect(SectionItem(mirror, "mnuMirrorHoriz2", "Horizontal (replace bottom)"),
            &QAction::triggered, this, [this] { MirrorCommand(true, false); });
    connect(SectionItem(mirror, "mnuMirrorVert1", "Vertical (replace left)"), &QAction::triggered,
            this, [this] { MirrorCommand(false, true); });
    connect(SectionItem(mirror, "mnuMirrorVert2", "Vertical (replace right)"), &QAction::triggered,
            this, [this] { MirrorCommand(false, false); });
    QMenu* nudge = mnuSection->addMenu("Nudge");
    nudge->setObjectName("mnuNudge");
    // Here too the row number is the argument: NudgeCommand gets 0 for left, 1 for right, 2 for up
    // and 3 for down.
    const char* nudges[4][2] = {{"mnuNudge1", "Nudge 1 left"},
                                {"mnuNudge2", "Nudge 1 right"},
                                {"mnuNudge3", "Nudge 1 up"},
                                {"mnuNudge4", "Nudge 1 down"}};
    for (int direction = 0; direction < 4; ++direction) {
        connect(SectionItem(nudge, nudges[direction][0], nudges[direction][1]), &QAction::triggered,
                this, [this, direction] { NudgeCommand(direction); });
    }
    mnuSection->addSeparator();
    connect(SectionItem(mnuSection, "mnuSectionRemoveRedundantVoxels", "Remove Redundant Voxels"),
            &QAction::triggered, this, [this] { mnuSectionRemoveRedundantVoxelsClick(); });
    mnuSectionAutonormals = mnuSection->addMenu("Autonormals");
    mnuSectionAutonormals->setObjectName("mnuSectionAutonormals");
    mnuNormalsTS =
        SectionItem(mnuSectionAutonormals, "mnuNormalsTS", "Tiberian Sun-type (onormals.ini)");
    mnuNormalsTS->setEnabled(false);
    connect(mnuNormalsTS, &QAction::triggered, this, [this] { mnuNormalsTSClick(); });
}

// A negative index from the document, as when no section is active, becomes 0, so -1 gives 0 and 2
// stays 2. The result alone therefore does not prove that there is an active section; the commands
// test ActiveSection() first.
int TFrmMain::ActiveIndex() const {
    // The place in the model's list, not the section's stored number: a file may carry numbers
    // that do not follow the order of its sections.
    return std::max(0, Doc.ActiveIndex());
}

// Stores the section as it is after a change, in the slot that Push hands out. Call it after the
// edit, with an active section: cnvView0Click compares the section with the slot at the current
// position to tell whether a click changed anything.
void TFrmMain::RecordStep() {
    SaveSectionSnapshot(*ActiveSection(), UndoSystem()->Push());
    UpdateUndoRedoButtons();
}

// Adds the names in list order, so that a row of the combo box is also an index into Sections. Two
// sections of one name still get a row each.
void TFrmMain::FillSectionList() {
    cboSections->clear();
    for (const auto& section : VoxelFile()->Sections) {
        cboSections->addItem(QString::fromLatin1(section->GetName().c_str()));
    }
}

// The common end of inserting and deleting. The parameter is a position in the section list, and
// must be valid for the list as it is after the change.
void TFrmMain::SectionsChanged(int select) {
    Doc.SectionsListChanged();
    SetChanged(true);
    UpdateViewLabels();
    for (int v = 0; v < 3; ++v) {
        ShowScrollBox(v, false);
    }
    SetIsEditable(true);
    mnuZoomFitAllClick();
    RepaintViews();
    cboSections->setCurrentIndex(select);
    // Called directly because setting the index from code does not emit activated, and emits
    // currentIndexChanged only if the index differs. After a delete the row may be 0 both before
    // and after, yet the section behind it is another one.
    cboSectionsClick();
}

void TFrmMain::mnuSectionNewSectionClick() {
    if (!ActiveSection()) {
        return;
    }
    TFrmNewSectionSize dialog(this);
    RunInsertSectionDialog(dialog);
    if (dialog.Cancelled) {
        return;
    }
    // The name is fitted to its 16-character field before the question is asked, so the user
    // confirms the very name that is inserted.
    const std::string name = FixedFieldText(dialog.SectionName, 16);
    const std::string question = "Are you sure you want to create a section: \nName: " + name +
                                 "\nSize: " + std::to_string(dialog.X) + "x" +
                                 std::to_string(dialog.Y) + "x" + std::to_string(dialog.Z) + "\n" +
                                 (dialog.InsertBefore ? "before" : "after") + " this section";
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) ==
        TModalResult::mrNo) {
        return;
    }
    SetIsEditable(false);
    // Inserting before takes the active section's own place and pushes it back; inserting after
    // takes the next. With section 2 active, the new one lands at 2 or at 3.
    const int index = ActiveIndex() + (dialog.InsertBefore ? 0 : 1);
    UndoSystem()->Clear();
    bool inserted = false;
    try {
        inserted = InsertSection(*VoxelFile(), index, name, dialog.X, dialog.Y, dialog.Z);
        if (inserted) {
            // The new section shows the spectrum every other section shows.
            VoxelFile()->Sections[std::size_t(index)]->SetSpectrum(SpectrumMode);
        }
    } catch (const std::bad_alloc&) {
        MessageDlg(NoMemory, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    }
    // Runs after a failed insert as well, because editing was switched off above and is switched
    // on again in there. In that case the section that was active is selected once more.
    SectionsChanged(inserted ? index : ActiveIndex());
}

void TFrmMain::mnuSectionDeleteClick() {
    if (!ActiveSection()) {
        return;
    }
    // A model keeps at least one section. The later selection of section 0 relies on this check.
    if (VoxelFile()->Sections.size() < 2) {
        MessageDlg("Can't delete if there's only 1 section!", TMsgDlgType::mtWarning,
                   TMsgDlgButtons::mbOK);
        return;
    }
    if (MessageDlg("Are you sure you want to *delete* this section? This action can *not* be "
                   "undone!!!",
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) == TModalResult::mrNo) {
        return;
    }
    UndoSystem()->Clear();
    SetIsEditable(false);
    // Read while the section is still active, since the next line makes the document forget it and
    // the index has to name the section to delete.
    const int index = ActiveIndex();
    Doc.ClearActiveSection(); // about to be freed
    DeleteSection(*VoxelFile(), index);
    Doc.SelectSection(0);
    SectionsChanged(0);
}

void TFrmMain::mnuSectionClearClick() {
    if (!mnuModel->isEnabled() || !ActiveSection()) {
        MessageDlg("Open a file first", TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
        return;
    }
    // Clear empties the active section only, and says which.
    if (MessageDlg("This will remove all voxels from the section \"" + ActiveSection()->GetName() +
                       "\" - are you sure?",
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNo) == TModalResult::mrNo) {
        return;
    }
    SetChanged(true);
    ActiveSection()->Clear();
    RefreshViews();
    // Comes after Clear, so the snapshot holds the emptied section and undo goes back to the step
    // before it.
    RecordStep();
}

void TFrmMain::mnuSectionResizeClick() {
    if (!mnuModel->isEnabled() || !ActiveSection()) {
        MessageDlg("Open a file first", TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
        return;
    }
    TFrmNew dialog(this);
    dialog.LayoutForResize();
    dialog.X = ActiveSection()->XSize();
    dialog.Y = ActiveSection()->YSize();
    dialog.Z = ActiveSection()->ZSize();
    RunSizeDialog(dialog);
    if (!dialog.SizeChanged) {
        return;
    }
    // On success the section is selected again, which restarts its history at the new size; a
    // resize is therefore no undo step. On failure the window keeps what it shows.
    if (RebuildStep(
            [&dialog](TVoxelSection& s) { ResizeSection(s, dialog.X, dialog.Y, dialog.Z); })) {
        cboSectionsClick();
    }
}

void TFrmMain::mnuSectionResizeContentClick() {
    if (!ActiveSection()) {
        return;
    }
    TFrmFullResize dialog(this);
    dialog.X = ActiveSection()->XSize();
    dialog.Y = ActiveSection()->YSize();
    dialog.Z = ActiveSection()->ZSize();
    RunFullResizeDialog(dialog);
    if (!dialog.Accepted) {
        return;
    }
    if (!RebuildStep([&dialog](TVoxelSection& s) { ScaleSectionContent(s, dialog.Scale); })) {
        return;
    }
    // The history starts again from the enlarged section: there is nothing to undo.
    cboSectionsClick();
    RefreshViews();
}

// Runs a change that rebuilds the section, with editing switched off meanwhile. It returns false
// if memory ran out, after telling the user, and then does not mark the model as changed. It
// neither records a step nor refreshes the views: that is left to the caller.
bool TFrmMain::RebuildStep(const std::function<void(TVoxelSection&)>& change) {
    SetIsEditable(false);
    try {
        change(*ActiveSection());
    } catch (const std::bad_alloc&) {
        SetIsEditable(true);
        MessageDlg(NoMemory, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return false;
    }
    SetIsEditable(true);
    SetChanged(true);
    return true;
}

// Runs a change that can be undone. When memory runs out it returns before RecordStep, so the
// history gains no step and the model is not marked as changed. Without an active section it does
// nothing.
void TFrmMain::TransformStep(const std::function<void(TVoxelSection&)>& change) {
    if (!ActiveSection()) {
        return;
    }
    try {
        change(*ActiveSection());
    } catch (const std::bad_alloc&) {
        MessageDlg(NoMemory, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    RecordStep();
    SetChanged(true);
    RefreshViews();
}

void TFrmMain::FlipSection(int axis) {
    TransformStep([axis](TVoxelSection& s) { FlipSectionAxis(s, axis); });
}

// The orientation comes from view 0, the editing view, so horizontal and vertical mean what the
// user sees there, not fixed axes of the model. "Vertical (replace right)", for instance, arrives
// as false, false.
void TFrmMain::MirrorCommand(bool horizontal, bool replaceTopOrLeft) {
    TransformStep([horizontal, replaceTopOrLeft](TVoxelSection& s) {
        MirrorForView(s, s.Views[0]->GetOrient(), horizontal, replaceTopOrLeft);
    });
}

// As with mirroring, the direction is relative to the editing view, so the same item can move the
// voxels along another axis once that view is turned.
void TFrmMain::NudgeCommand(int direction) {
    TransformStep(
        [direction](TVoxelSection& s) { NudgeForView(s, s.Views[0]->GetOrient(), direction); });
}

} // namespace quolm
