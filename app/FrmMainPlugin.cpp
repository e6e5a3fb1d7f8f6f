// The HVA plug-in: the check on each activation of the window, Model > HVA with its tool
// button, and Help > About HVA Plugin.

#include <QAction>
#include <QEvent>
#include <QMenu>

#include "app/AnimationEditorRun.h"
#include "app/FrmMain.h"
#include "app/PluginLink.h"
#include "platform/FileNames.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

const char* const WrongLibraryText = "ERROR: Cannot find correct DLL library!";

} // namespace

// The plug-in check runs before the base class handles the activation. The event is still passed
// on, as QMainWindow needs it too.
bool TFrmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return QMainWindow::event(event);
}

// An explicitly set plug-in folder wins over the program folder. The activation check and both
// commands use this one answer, so they look for the same library.
std::string TFrmMain::PluginLibraryFolder() const {
    return StandIns.PluginFolder.empty() ? ProgramFolder(StandIns) : StandIns.PluginFolder;
}

bool TFrmMain::AnimationEditorOpen() const {
    // The run object is created on first use of Model > HVA, so it may still be null here.
    return AnimationEditor && AnimationEditor->Running();
}

// Opens the library anew on each activation, so a plug-in added or removed while another window
// was in front is noticed. The library is held only for this call; the menu item and the tool
// button follow whether the link function was found.
void TFrmMain::FormActivate() {
    const std::unique_ptr<TPluginLibrary> library = TPluginLibrary::Open(PluginLibraryFolder());
    const bool linked = library && library->Find("QUOLM_Link_HVA");
    // Once offered, the plug-in's about box stays in the menu.
    if (library && library->Find("AboutDialog")) {
        AboutHVAPlugin->setVisible(true);
    }
    mnuModelHVA->setEnabled(linked);
    ToolButton5->setEnabled(linked);
}

// Starts the animation editor unless one is already running. The order matters: the user is asked
// about unsaved changes only when a file is open, and the library is loaded only after that
// question was not cancelled.
void TFrmMain::mnuModelHVAClick() {
    if (AnimationEditorOpen()) {
        return;
    }
    if (!mnuModel->menuAction()->isEnabled()) {
        MessageDlg("Open a file first", TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
        return;
    }
    // The animation editor reads the model from its file: unsaved changes are offered first.
    if (!OpenVoxel({})) {
        return;
    }
    std::unique_ptr<TPluginLibrary> library = TPluginLibrary::Open(PluginLibraryFolder());
    if (!library) {
        return;
    }
    // The function pointer is valid only while the library stays loaded, which is why ownership of
    // the library goes to the run object together with the link.
    const auto link = reinterpret_cast<TLinkHVA>(library->Find("QUOLM_Link_HVA"));
    if (!link) {
        ShowMessage(WrongLibraryText);
        return;
    }
    if (!AnimationEditor) {
        AnimationEditor = new TAnimationEditorRun(this);
    }
    // The animation file sits beside the model under the same name: tank.vxl gives tank.hva. An
    // empty text in the callback means there is no error to show.
    AnimationEditor->Start(std::move(library), link, ChangeFileExt(Doc.CurrentFile(), ".hva"),
                           [](const std::string& error) {
                               if (!error.empty()) {
                                   MessageDlg(error, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
                               }
                           });
}

void TFrmMain::AboutHVAPluginClick() {
    const std::unique_ptr<TPluginLibrary> library = TPluginLibrary::Open(PluginLibraryFolder());
    if (!library) {
        MessageDlg("ERROR: Cannot load DLL library!\rOstrand.dll", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        return;
    }
    // The local pointer keeps the library loaded until the about box has returned.
    if (const auto about = reinterpret_cast<TAboutDialog>(library->Find("AboutDialog"))) {
        about();
    } else {
        ShowMessage(WrongLibraryText);
    }
}

} // namespace quolm
