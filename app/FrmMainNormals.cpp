// The normals commands: removing hidden voxels, the normals schemes found beside the program
// and the automatic Tiberian Sun normals.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <filesystem>

#include "app/FrmMain.h"
#include "editing/UndoSystem.h"
#include "normals/OstmerNormals.h"
#include "normals/SurfaceAnalysis.h"
#include "platform/MessageBox.h"

namespace quolm {

// A non-empty DataFolder wins over the folder of the running program. Both the schemes and
// onormals.ini are looked for from here, so the start-up scan and the later commands agree on the
// place.
std::string TFrmMain::ProgramFolder() const {
    if (!DataFolder.empty()) {
        return DataFolder;
    }
    return QCoreApplication::applicationDirPath().toStdString();
}

// Decides what the automatic normals submenu offers. The onormals.ini check comes first because
// the last branch relies on its result: the whole submenu is disabled only when no scheme was
// found and mnuNormalsTS is not enabled either. With one of the two present the submenu stays
// usable.
void TFrmMain::ScanNormalsSchemesAtStart() {
    // Passing an error code keeps is_regular_file from throwing when the path cannot be examined;
    // the result is then false and the item is left as it was.
    std::error_code error;
    if (std::filesystem::is_regular_file(FindOnormalsIni(ProgramFolder()), error)) {
        mnuNormalsTS->setEnabled(true);
    }
    NormalsSchemes = ScanNormalsSchemes(ProgramFolder());
    if (!NormalsSchemes.empty()) {
        BuildNormalsSchemeMenu();
    } else if (!mnuNormalsTS->isEnabled()) {
        mnuSectionAutonormals->setEnabled(false);
    }
}

// Adds one item per scheme, each put directly before mnuNormalsTS, so the items keep the order of
// NormalsSchemes: schemes 0, 1 and 2 end up above the fixed item as 0, 1, 2. The submenu is the
// parent of the items and deletes them.
void TFrmMain::BuildNormalsSchemeMenu() {
    QAction* fixed = mnuNormalsTS;
    for (std::size_t i = 0; i < NormalsSchemes.size(); ++i) {
        const std::string name = std::filesystem::path(NormalsSchemes[i].FileName).filename();
        auto* item = new QAction(QString::fromLatin1(name.c_str()), mnuSectionAutonormals);
        item->setObjectName(QString("mnuNormalsScheme%1").arg(i));
        item->setData(int(i));
        mnuSectionAutonormals->insertAction(fixed, item);
        // The item remembers a position, not the scheme itself, so NormalsSchemes must keep its
        // order for as long as these items exist.
        connect(item, &QAction::triggered, this, [this, i] { NormalsSchemeItemClick(int(i)); });
    }
}

// Asks first, then applies the scheme to the active section and reports the three counts. An index
// outside NormalsSchemes, or no active section, ends the call without a message.
void TFrmMain::NormalsSchemeItemClick(int index) {
    if (!ActiveSection() || index < 0 || index >= int(NormalsSchemes.size())) {
        return;
    }
    const TNormalsScheme scheme = NormalsSchemes[std::size_t(index)];
    // Types 2 and 4 have a name here; another type is still offered, with its number in the
    // question, so type 3 reads "!UNEXPECTED! (3)".
    const std::string label = scheme.SchemeType == 2 ? "TIBERIAN_SUN"
                              : scheme.SchemeType == 4
                                  ? "RED_ALERT2"
                                  : "!UNEXPECTED! (" + std::to_string(scheme.SchemeType) + ")";
    const std::string question =
        "Apply this normals scheme?\nFilename: " + scheme.FileName + "\nAuthor: " + scheme.Author +
        "\nScheme: " + label +
        "\nWARNING! This cannot be undone!\nit is recommended you save a backup\nof this model "
        "before doing this";
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) ==
        TModalResult::mrNo) {
        return;
    }
    try {
        ShowBusyMessage("auto-normalising");
        // Undo steps recorded against the old normals no longer fit once the scheme is applied, so
        // the history goes first and the buttons are updated to match.
        UndoSystem()->Clear();
        UpdateUndoRedoButtons();
        TSchemeApplyCounts counts;
        ApplyNormalsScheme(*ActiveSection(), scheme, counts);
        // The busy message is taken down on both ways out, here and in the catch, and before the
        // next dialog opens.
        HideBusyMessage();
        RefreshViews();
        SetChanged(true);
        MessageDlg("Scheme applied!\n" + std::to_string(counts.Applied) + " voxels applied,\n" +
                       std::to_string(counts.Redundant) + " voxels are redundant (ignored) and\n" +
                       std::to_string(counts.Confused) + " voxels are confused",
                   TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
    } catch (const std::exception& e) {
        HideBusyMessage();
        MessageDlg(std::string("Error ") + e.what() + "\nCannot apply this normals scheme",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbCancel);
    }
}

// Runs in two stages: the normals table is loaded into the report, then RunOstmerNormals works on
// the section with that same report. Only a loaded table lets the history be cleared.
void TFrmMain::mnuNormalsTSClick() {
    if (!ActiveSection()) {
        return;
    }
    if (MessageDlg("Apply Ostmer-normals algorithm with onormals.ini scheme?\nWARNING! This "
                   "cannot be undone!\nit is recommended you save a backup\nof this model before "
                   "doing this",
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) == TModalResult::mrNo) {
        return;
    }
    TNormalsReport report; // a table that cannot be had changes nothing, not even the history
    // The returned text is the reason for a refusal; an empty text means the table was loaded.
    const std::string refused = report.LoadNormalsTable(FindOnormalsIni(ProgramFolder()));
    if (!refused.empty()) {
        MessageDlg(refused + "; the section is unchanged.", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        return;
    }
    ShowBusyMessage("auto-normalising");
    UndoSystem()->Clear();
    UpdateUndoRedoButtons();
    try {
        RunOstmerNormals(*ActiveSection(), report);
    } catch (const std::bad_alloc&) {
        HideBusyMessage();
        MessageDlg("Not enough memory for the automatic normals; the section is unchanged.",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    HideBusyMessage();
    RefreshViews();
    SetChanged(true);
}

void TFrmMain::mnuSectionRemoveRedundantVoxelsClick() {
    if (!ActiveSection()) {
        return;
    }
    // Everything that touches the section or its history sits inside this branch, so Cancel leaves
    // both alone.
    if (MessageDlg("This process will alter your model!\nIt will remove voxels that are inside "
                   "the model, and are therefore hidden.\nThis cannot be undone.  If you choose "
                   "to do this, you should first save\nyour model under a different name as a "
                   "backup.",
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbOKCancel) != TModalResult::mrCancel) {
        UndoSystem()->Clear();
        UpdateUndoRedoButtons();
        ShowBusyMessage("Removing redundant voxels ...");
        const int removed = RemoveRedundantVoxels(*ActiveSection());
        HideBusyMessage();
        // Only an actual removal marks the model as changed; a count of 0 gives just the message,
        // although the undo history has been cleared by then.
        if (removed > 0) {
            ShowMessage(std::to_string(removed) + " redundant voxels removed");
            SetChanged(true);
            RefreshViews();
        } else {
            ShowMessage("There are no redundant voxels to remove in this section");
        }
    }
    RepaintViews();
}

} // namespace quolm
