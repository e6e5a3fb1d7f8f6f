// quolm: the voxel editor.

#include <QApplication>
#include <cstdio>

#include "app/EventGuard.h"
#include "app/FrmMain.h"
#include "app/forms/LoadForm.h"
#include "document/ReadAhead.h"
#include "platform/ProgramVersion.h"
#include "platform/qt/QtMessageBox.h"

namespace {

constexpr const char* Help =
    "Usage: quolm [FILE.vxl]\n"
    "The editor of the voxel models (VXL files) of Tiberian Sun and Red Alert 2.\n"
    "\n"
    "Opens FILE.vxl when one is given; a file that cannot be opened is said so in the window.\n"
    "\n"
    "Options:\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "The settings and the recent files are kept in ~/.config/Quolm/Quolm.ini. While a model\n"
    "has unsaved changes, a copy of it is kept in ~/.local/state/Quolm/recovery, and the next\n"
    "start offers it. quolm-cli does the editor's work in batch jobs; fennick edits the\n"
    "animations (HVA files).\n";

} // namespace

int main(int argc, char** argv) {
    // Asked before any window, so that they work without a display.
    switch (quolm::ProgramAsk(argc, argv)) {
    case quolm::TProgramAsk::Help:
        std::fputs(Help, stdout);
        return 0;
    case quolm::TProgramAsk::Version:
        std::printf("quolm %s\n", quolm::ProgramVersion());
        return 0;
    case quolm::TProgramAsk::Run:
        break;
    }
    quolm::TGuardedApplication application(argc, argv);
    QApplication::setApplicationName("Quolm");
    QApplication::setApplicationVersion(quolm::ProgramVersion());
    quolm::TQtMessageBox boxes;
    quolm::SetMessageBoxHandler(&boxes);
    // The model named is read on a thread of its own while the window is made.
    quolm::TReadAhead ahead(quolm::TFrmMain::FileToReadAhead(QApplication::arguments()));
    quolm::TFrmMain window;
    // The notice of an unreadable file header is shown in the splash form.
    boxes.SetNoticeHook([&window](const std::string& text) {
        quolm::TLoadFrm::ShowNotice(&window, QString::fromLatin1(text.c_str()));
    });
    window.LoadPrmFileClick(QApplication::arguments(), &ahead);
    window.showMaximized();
    const int status = QApplication::exec();
    quolm::SetMessageBoxHandler(nullptr);
    return status;
}
