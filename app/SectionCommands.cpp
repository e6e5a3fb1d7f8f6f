/*
 * Turns the choices of the Section menu, and the colour replacement, into edits of the open
 * document. A command first checks that there is a section, asks what it has to ask, and then
 * hands a function to Context.Doc, which runs it and reports an outcome. Changes inside the
 * existing grid mostly go through TransformStep, while those that rebuild the grid go through
 * RebuildStep, which also renews the views. DeclareCommands has to run before BuildSectionMenu,
 * because the menu is filled from the table and from the action kept there. The normals schemes
 * are then looked up once, while the menu is being built.
 */
#include "app/SectionCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSpinBox>
#include <filesystem>

#include "app/BusyPanel.h"
#include "app/StandIns.h"
#include "app/forms/FormFullResize.h"
#include "app/forms/FormNewSectionSizeUnit.h"
#include "app/forms/FormNewVxlUnit.h"
#include "app/forms/FormReplaceColour.h"
#include "editing/ColourReplace.h"
#include "editing/SectionTransforms.h"
#include "model/SectionList.h"
#include "normals/NormalTurns.h"
#include "normals/OstmerNormals.h"
#include "normals/SurfaceAnalysis.h"
#include "platform/MessageBox.h"
#include "platform/qt/CommandTable.h"

namespace quolm {

namespace {

// The new menu belongs to `menu`, as QMenu::addMenu makes it, so callers may fill the returned
// pointer but must not delete it.
QMenu* SubMenu(QMenu* menu, const char* name, const QString& caption) {
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(name);
    return sub;
}

const char* const NoMemory = "There is not enough memory for this command; the section is "
                             "unchanged.";

// What the questions of the commands that change a whole section say of them: each is one step
// of the history, as every command is.
const char* const UndoneAsOneStep = "Edit > Undo takes it back as one step.";
// Its last sentence repeats the text of UndoneAsOneStep, since a literal can be joined to another
// literal but not to a const char* variable. A new wording has to be made in both places.
const char* const NormalsAsOneStep =
    "It changes the normals of the whole section;\nEdit > Undo takes it back as one step.";

// Outcomes other than NoMemory pass without a word, so callers can wrap an edit in this call
// whether or not it changed something.
void SayIfNoMemory(TEditOutcome outcome, const char* text = NoMemory) {
    if (outcome == TEditOutcome::NoMemory) {
        MessageDlg(text, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    }
}

} // namespace

// The window becomes the QObject parent and deletes this object with itself. Context, StandIns and
// Busy are held by reference and must live at least as long. Table stays null until
// DeclareCommands.
TSectionCommands::TSectionCommands(TEditorContext& context, TStandIns& standIns, TBusyPanel& busy,
                                   QWidget* window)
    : QObject(window), Context(context), StandIns(standIns), Busy(busy), Window(window) {}

// Keeps the address of `table` for BuildSectionMenu and BuildNormalsSchemeMenu, so the table must
// outlive this object's use of it.
void TSectionCommands::DeclareCommands(TCommandTable& table) {
    Table = &table;
    // The empty braces stand for the shortcut keys, the test for being enabled and the test for
    // being checked. With no enabling test, the state of these actions does not follow the
    // document; a handler that needs a section looks for it when it runs.
    const auto add = [&table](const char* id, const QString& text, std::function<void()> run) {
        return table.Add({id, text, {}, std::move(run), {}, {}});
    };
    add("mnuSectionNewSection", "Section", [this] { mnuSectionNewSectionClick(); });
    add("mnuSectionNewCopy", "Copy of this Section", {})->setEnabled(false);
    add("mnuSectionNewImport", "Import from another Model", {})->setEnabled(false);
    add("mnuSectionResize", "Resize", [this] { mnuSectionResizeClick(); });
    add("mnuSectionDelete", "Delete", [this] { mnuSectionDeleteClick(); });
    add("mnuSectionClear", "Clear", [this] { mnuSectionClearClick(); });
    add("mnuSectionResizeContent", "Full resize (content too)",
        [this] { mnuSectionResizeContentClick(); });
    const char* flips[3][2] = {{"mnuFlipX", "Flip X (switch Front/Back)"},
                               {"mnuFlipY", "Flip Y (switch Left/Right)"},
                               {"mnuFlipZ", "Flip Z (switch Top/Bottom)"}};
    // The row number is the axis: row 1 declares mnuFlipY and calls FlipSection(1). `axis` is
    // captured by value because the function runs long after the loop has ended.
    for (int axis = 0; axis < 3; ++axis) {
        add(flips[axis][0], flips[axis][1], [this, axis] { FlipSection(axis); });
    }
    // The flags are `horizontal` and `replaceTopOrLeft`, in that order: (true, false) replaces the
    // bottom half and (false, true) the left one.
    add("mnuMirrorHoriz1", "Horizontal (replace top)", [this] { MirrorCommand(true, true); });
    add("mnuMirrorHoriz2", "Horizontal (replace bottom)", [this] { MirrorCommand(true, false); });
    add("mnuMirrorVert1", "Vertical (replace left)", [this] { MirrorCommand(false, true); });
    add("mnuMirrorVert2", "Vertical (replace right)", [this] { MirrorCommand(false, false); });
    const char* nudges[4][2] = {{"mnuNudge1", "Nudge 1 left"},
                                {"mnuNudge2", "Nudge 1 right"},
                                {"mnuNudge3", "Nudge 1 up"},
                                {"mnuNudge4", "Nudge 1 down"}};
    // The direction counts from 0 while the ids count from 1: direction 2 declares mnuNudge3,
    // "Nudge 1 up", and passes 2 to NudgeCommand. Reordering the rows would change what the
    // commands do.
    for (int direction = 0; direction < 4; ++direction) {
        add(nudges[direction][0], nudges[direction][1],
            [this, direction] { NudgeCommand(direction); });
    }
    add("mnuSectionRemoveRedundantVoxels", "Remove Redundant Voxels",
        [this] { mnuSectionRemoveRedundantVoxelsClick(); });
    mnuNormalsTS =
        add("mnuNormalsTS", "Tiberian Sun-type (onormals.ini)", [this] { mnuNormalsTSClick(); });
    // Stays off until ScanNormalsSchemesAtStart has found the onormals.ini file that this command
    // reads.
    mnuNormalsTS->setEnabled(false);
    add("mnuReplaceColour", "Replace Colour...", [this] { mnuReplaceColourClick(); });
}

// The order of the calls is the order of the menu, which is why filling `section` alternates with
// adding submenus to it. Table is dereferenced at once, so DeclareCommands must have run.
void TSectionCommands::BuildSectionMenu(QMenu* section) {
    const TCommandTable& c = *Table;
    c.Fill(SubMenu(section, "mnuSectionNew", "New"),
           {"mnuSectionNewSection", "mnuSectionNewCopy", "mnuSectionNewImport"});
    c.Fill(section, {"mnuSectionResize", "mnuSectionDelete", "mnuSectionClear",
                     "mnuSectionResizeContent", "-"});
    c.Fill(SubMenu(section, "mnuFlip", "Flip"), {"mnuFlipX", "mnuFlipY", "mnuFlipZ"});
    c.Fill(SubMenu(section, "mnuMirror", "Mirror"),
           {"mnuMirrorHoriz1", "mnuMirrorHoriz2", "mnuMirrorVert1", "mnuMirrorVert2"});
    c.Fill(SubMenu(section, "mnuNudge", "Nudge"),
           {"mnuNudge1", "mnuNudge2", "mnuNudge3", "mnuNudge4"});
    c.Fill(section, {"-", "mnuSectionRemoveRedundantVoxels"});
    mnuSectionAutonormals = SubMenu(section, "mnuSectionAutonormals", "Autonormals");
    // Has to come after the submenu is made, as the scan fills that submenu and may disable it.
    ScanNormalsSchemesAtStart();
}

// For commands that should explain themselves when nothing is open. Several others just return
// without a message when there is no section.
bool TSectionCommands::HasModel() const {
    if (!Context.IsEditable || !Context.Section()) {
        MessageDlg("Open a file first", TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
        return false;
    }
    return true;
}

// A new section is placed relative to the active one, so without an active section there is
// nothing to insert before or after.
void TSectionCommands::mnuSectionNewSectionClick() {
    if (!Context.Section()) {
        return;
    }
    TFrmNewSectionSize dialog(Window);
    StandIns.RunInsertSectionDialog(dialog);
    if (dialog.Cancelled) {
        return;
    }
    // The question and MakeSection both get this form of the name, so the user confirms the text
    // that is used and not the raw entry of the dialog.
    const std::string name = FixedFieldText(dialog.SectionName, 16);
    const std::string question = "Are you sure you want to create a section: \nName: " + name +
                                 "\nSize: " + std::to_string(dialog.X) + "x" +
                                 std::to_string(dialog.Y) + "x" + std::to_string(dialog.Z) + "\n" +
                                 (dialog.InsertBefore ? "before" : "after") + " this section";
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) ==
        TModalResult::mrNo) {
        return;
    }
    // With section 2 active, "before" gives index 2 and "after" gives 3. The max turns a negative
    // active index into 0, so that the result is never below 0.
    const int index = std::max(0, Context.Doc.ActiveIndex()) + (dialog.InsertBefore ? 0 : 1);
    try {
        std::unique_ptr<TVoxelSection> section =
            MakeSection(*Context.Doc.VoxelFile(), index, name, dialog.X, dialog.Y, dialog.Z);
        if (!section) {
            return;
        }
        SayIfNoMemory(Context.Doc.AddSection(index, std::move(section)));
    } catch (const std::bad_alloc&) {
        // Memory can run out in two ways: making the section throws, while AddSection reports it
        // as an outcome. Both end in the same message.
        SayIfNoMemory(TEditOutcome::NoMemory);
    }
}

void TSectionCommands::mnuSectionDeleteClick() {
    if (!Context.Section()) {
        return;
    }
    // Keeps at least one section in the model; with exactly one the command stops here, before
    // asking anything.
    if (Context.Doc.VoxelFile()->Sections.size() < 2) {
        MessageDlg("Can't delete if there's only 1 section!", TMsgDlgType::mtWarning,
                   TMsgDlgButtons::mbOK);
        return;
    }
    if (MessageDlg("Are you sure you want to *delete* this section?", TMsgDlgType::mtConfirmation,
                   TMsgDlgButtons::mbYesNo) == TModalResult::mrNo) {
        return;
    }
    SayIfNoMemory(Context.Doc.RemoveSection(Context.Doc.ActiveIndex(), 0));
}

void TSectionCommands::mnuSectionClearClick() {
    if (!HasModel()) {
        return;
    }
    // Clear empties the active section only, and says which.
    if (MessageDlg("This will remove all voxels from the section \"" +
                       Context.Section()->GetName() + "\" - are you sure?",
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNo) == TModalResult::mrNo) {
        return;
    }
    // Clearing goes through TransformStep and not RebuildStep, so this command makes no new views
    // and does not announce a new cursor.
    TransformStep([](TVoxelSection& s) { s.Clear(); });
}

// The dialog opens with the present sizes and gives the wanted ones back in the same fields.
// Unless it sets SizeChanged, no edit is started and the history gains no step.
void TSectionCommands::mnuSectionResizeClick() {
    if (!HasModel()) {
        return;
    }
    const TVoxelSection& s = *Context.Section();
    TFrmNew dialog(Window);
    dialog.LayoutForResize();
    dialog.X = s.XSize();
    dialog.Y = s.YSize();
    dialog.Z = s.ZSize();
    StandIns.RunSizeDialog(dialog);
    if (dialog.SizeChanged) {
        // The edit runs before RebuildStep returns, so the function may refer to the local dialog.
        // Its parameter `s` hides the outer const `s` and is the section to be changed.
        RebuildStep(
            [&dialog](TVoxelSection& s) { ResizeSection(s, dialog.X, dialog.Y, dialog.Z); });
    }
}

// Unlike mnuSectionResizeClick, this scales the voxels along with the grid. The sizes go into the
// dialog as its starting values; what comes back and is used is dialog.Scale.
void TSectionCommands::mnuSectionResizeContentClick() {
    if (!Context.Section()) {
        return;
    }
    const TVoxelSection& s = *Context.Section();
    TFrmFullResize dialog(Window);
    dialog.X = s.XSize();
    dialog.Y = s.YSize();
    dialog.Z = s.ZSize();
    StandIns.RunFullResizeDialog(dialog);
    if (dialog.Accepted) {
        RebuildStep([&dialog](TVoxelSection& s) { ScaleSectionContent(s, dialog.Scale); });
    }
}

// `change` has no result of its own, and the wrapper returns true, which reports a change to the
// document even when the new grid equals the old one.
void TSectionCommands::RebuildStep(const std::function<void(TVoxelSection&)>& change) {
    const TEditOutcome outcome =
        Context.Doc.EditSection(ChangeSection | ChangeHeader, [&change](TVoxelSection& s) {
            change(s);
            return true;
        });
    if (outcome == TEditOutcome::Changed && Context.State()) {
        // A rebuilt section is shown afresh, whatever its sizes: new views, the cursor at its
        // centre.
        Context.State()->CreateViews();
        // Must follow CreateViews: those who listen for the cursor and the section should find the
        // new views, not ones made for the former grid.
        Context.Doc.Announce(ChangeCursor | ChangeSection);
    }
    SayIfNoMemory(outcome);
}

// The counterpart of RebuildStep for changes that keep the grid. It returns true whatever `change`
// did, so flipping a perfectly symmetrical section still counts as a change.
void TSectionCommands::TransformStep(const std::function<void(TVoxelSection&)>& change) {
    SayIfNoMemory(Context.Doc.EditSection(ChangeSection, [&change](TVoxelSection& s) {
        change(s);
        return true;
    }));
}

// TurnedNormals is handed along so that the normals can be turned together with the voxels. Moving
// the voxels alone would leave their normals facing as they did before the flip, and the shading
// would be wrong.
void TSectionCommands::FlipSection(int axis) {
    TransformStep([axis](TVoxelSection& s) { FlipSectionAxis(s, axis, &TurnedNormals); });
}

// Top, bottom, left and right are meant as the editing view shows them, so the same command can
// work along different section axes in different views. The orientation is read before the edit
// and captured by value.
void TSectionCommands::MirrorCommand(bool horizontal, bool replaceTopOrLeft) {
    const TVoxelViewOrient orient = Context.EditingOrient();
    TransformStep([orient, horizontal, replaceTopOrLeft](TVoxelSection& s) {
        MirrorForView(s, orient, horizontal, replaceTopOrLeft, &TurnedNormals);
    });
}

// Takes its direction from the editing view, as MirrorCommand does, but passes no TurnedNormals: a
// shift changes where a voxel is, not which way it faces.
void TSectionCommands::NudgeCommand(int direction) {
    const TVoxelViewOrient orient = Context.EditingOrient();
    TransformStep([orient, direction](TVoxelSection& s) { NudgeForView(s, orient, direction); });
}

void TSectionCommands::ScanNormalsSchemesAtStart() {
    const std::string folder = ProgramFolder(StandIns);
    std::error_code error;
    // The overload with an error code returns false for a missing file or folder instead of
    // throwing, so a program folder without onormals.ini leaves the command disabled and the start
    // goes on.
    if (std::filesystem::is_regular_file(FindOnormalsIni(folder), error)) {
        mnuNormalsTS->setEnabled(true);
    }
    NormalsSchemes = ScanNormalsSchemes(folder);
    BuildNormalsSchemeMenu();
    // The submenu is switched off when it has nothing to offer. With two schemes but no
    // onormals.ini it stays open, and its last entry alone is grey.
    if (NormalsSchemes.empty() && !mnuNormalsTS->isEnabled()) {
        mnuSectionAutonormals->setEnabled(false);
    }
}

void TSectionCommands::BuildNormalsSchemeMenu() {
    // The schemes found beside the program, each a command of its own, before the fixed one.
    std::vector<std::string> ids;
    // The index ties an entry to its scheme: it is in the id, in the action's data and in the
    // captured value. Two schemes give mnuNormalsScheme0 and mnuNormalsScheme1. NormalsSchemes
    // must therefore not be reordered or shortened once the commands exist.
    for (std::size_t i = 0; i < NormalsSchemes.size(); ++i) {
        const std::string name = std::filesystem::path(NormalsSchemes[i].FileName).filename();
        ids.push_back("mnuNormalsScheme" + std::to_string(i));
        Table
            ->Add({ids.back(),
                   QString::fromLatin1(name.c_str()),
                   {},
                   [this, i] { NormalsSchemeItemClick(int(i)); },
                   {},
                   {}})
            ->setData(int(i));
    }
    ids.push_back("mnuNormalsTS");
    Table->Fill(mnuSectionAutonormals, ids);
}

void TSectionCommands::NormalsSchemeItemClick(int index) {
    if (!Context.Section() || index < 0 || index >= int(NormalsSchemes.size())) {
        return;
    }
    const TNormalsScheme scheme = NormalsSchemes[std::size_t(index)];
    // An unknown type does not stop the command. The label shows its number, for example
    // "!UNEXPECTED! (3)", and leaves the decision to the user.
    const std::string label = scheme.SchemeType == 2 ? "TIBERIAN_SUN"
                              : scheme.SchemeType == 4
                                  ? "RED_ALERT2"
                                  : "!UNEXPECTED! (" + std::to_string(scheme.SchemeType) + ")";
    const std::string question = "Apply this normals scheme?\nFilename: " + scheme.FileName +
                                 "\nAuthor: " + scheme.Author + "\nScheme: " + label + "\n" +
                                 NormalsAsOneStep;
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) ==
        TModalResult::mrNo) {
        return;
    }
    try {
        // The busy message has to go on both ways out, after the edit and in the handler below,
        // and in both it goes before the message box opens.
        Busy.ShowBusyMessage("auto-normalising");
        TSchemeApplyCounts counts;
        // `counts` is filled while the edit runs and read for the report afterwards. The function
        // returns true even when no voxel matched the scheme.
        Context.Doc.EditSection(ChangeSection, [&](TVoxelSection& s) {
            ApplyNormalsScheme(s, scheme, counts);
            return true;
        });
        Busy.HideBusyMessage();
        MessageDlg("Scheme applied!\n" + std::to_string(counts.Applied) + " voxels applied,\n" +
                       std::to_string(counts.Redundant) + " voxels are redundant (ignored) and\n" +
                       std::to_string(counts.Confused) + " voxels are confused",
                   TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
    } catch (const std::exception& e) {
        Busy.HideBusyMessage();
        MessageDlg(std::string("Error ") + e.what() + "\nCannot apply this normals scheme",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbCancel);
    }
}

void TSectionCommands::mnuNormalsTSClick() {
    if (!Context.Section()) {
        return;
    }
    if (MessageDlg(std::string("Apply Ostmer-normals algorithm with onormals.ini scheme?\n") +
                       NormalsAsOneStep,
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) == TModalResult::mrNo) {
        return;
    }
    TNormalsReport report; // a table that cannot be had changes nothing, not even the history
    // The table is read anew at each use, so an edited onormals.ini takes effect the next time the
    // command runs. The list of schemes, by contrast, is the one found when the menu was built.
    const TFileResult table = report.LoadNormalsTable(FindOnormalsIni(ProgramFolder(StandIns)));
    if (!table) {
        MessageDlg(table.Message + "; the section is unchanged.", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        return;
    }
    Busy.ShowBusyMessage("auto-normalising");
    const TEditOutcome outcome =
        Context.Doc.EditSection(ChangeSection, [&report](TVoxelSection& s) {
            RunOstmerNormals(s, report);
            return true;
        });
    Busy.HideBusyMessage();
    SayIfNoMemory(outcome, "Not enough memory for the automatic normals; the section is "
                           "unchanged.");
}

void TSectionCommands::mnuSectionRemoveRedundantVoxelsClick() {
    if (!Context.Section()) {
        return;
    }
    if (MessageDlg(std::string("This process will alter your model!\nIt will remove voxels "
                               "that are inside the model, and are therefore hidden.\n") +
                       UndoneAsOneStep,
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbOKCancel) == TModalResult::mrCancel) {
        return;
    }
    Busy.ShowBusyMessage("Removing redundant voxels ...");
    int removed = 0;
    // The result depends on the count: with 0 voxels removed the function returns false, which
    // tells the document that nothing changed. `removed` is set inside the edit and then chooses
    // the message.
    Context.Doc.EditSection(ChangeSection, [&removed](TVoxelSection& s) {
        removed = RemoveRedundantVoxels(s);
        return removed > 0;
    });
    Busy.HideBusyMessage();
    if (removed > 0) {
        ShowMessage(std::to_string(removed) + " redundant voxels removed");
    } else {
        ShowMessage("There are no redundant voxels to remove in this section");
    }
}

void TSectionCommands::mnuReplaceColourClick() {
    if (!Context.EditableSection()) {
        return;
    }
    TFrmReplaceColour dialog(Window);
    // The colour to be replaced starts as the active drawing colour; the user can still pick
    // another.
    dialog.spinFrom->setValue(Context.Tools.ActiveColour);
    if (!StandIns.RunReplaceColourDialog(dialog)) {
        return;
    }
    // The casts keep the low eight bits, so 300 would become 44. The ranges of both spin boxes
    // have to stay within 0 to 255.
    const auto from = std::uint8_t(dialog.spinFrom->value());
    const auto to = std::uint8_t(dialog.spinTo->value());
    const bool all = dialog.chkAllSections->isChecked();
    std::size_t changed = 0;
    // All sections are changed within a single EditSections call, so one undo takes them back
    // together. The counts add up: sections with 5, 0 and 7 matches give 12, and the edit is
    // reported as a change if the sum is above 0.
    if (all) {
        SayIfNoMemory(Context.Doc.EditSections(ChangeSection, [&](TVoxel& model) {
            for (const auto& section : model.Sections) {
                changed += ReplaceColour(*section, from, to);
            }
            return changed > 0;
        }));
    } else {
        SayIfNoMemory(Context.Doc.EditSection(ChangeSection, [&](TVoxelSection& s) {
            changed = ReplaceColour(s, from, to);
            return changed > 0;
        }));
    }
    ShowMessage(std::to_string(changed) + (changed == 1 ? " voxel" : " voxels") + " of colour " +
                std::to_string(from) + " now " + std::to_string(to) + ".");
}

} // namespace quolm
