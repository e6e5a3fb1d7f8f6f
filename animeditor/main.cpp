// Fennick, the animation editor: one argument, the HVA file to open; the program says why and
// ends when that file cannot be opened. Built twice, as fennick and fennick-lite
// (FENNICK_LITE). The window shows maximised when the starter asks for it.

#include <QApplication>
#include <cstdio>

#include "animeditor/MainFrame.h"
#include "animeditor/StartupWindow.h"
#include "platform/ProgramVersion.h"
#include "platform/qt/QtMessageBox.h"

namespace {

#ifdef FENNICK_LITE
constexpr const char* Name = "fennick-lite";
#else
constexpr const char* Name = "fennick";
#endif

constexpr const char* Help =
    "Usage: %s [FILE.hva]\n"
    "The animation editor of Quolm, for the HVA animations of Tiberian Sun and Red Alert 2\n"
    "units.\n"
    "\n"
    "Opens FILE.hva together with the model of the same name beside it (FILE.vxl; it asks for\n"
    "the model when that is missing). A file that cannot be opened is said so, and the\n"
    "program ends.\n"
    "\n"
    "Options:\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "The settings are kept in ~/.config/Quolm/Fennick.ini.\n";

} // namespace

int main(int argc, char** argv) {
    // Asked before any window, so that they work without a display.
    switch (quolm::ProgramAsk(argc, argv)) {
    case quolm::TProgramAsk::Help:
        std::printf(Help, Name);
        return 0;
    case quolm::TProgramAsk::Version:
        std::printf("%s %s\n", Name, quolm::ProgramVersion());
        return 0;
    case quolm::TProgramAsk::Run:
        break;
    }
    const bool maximised = quolm::TakeMaximisedRequest();
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quolm");
    QApplication::setApplicationName("Fennick");
    QApplication::setApplicationDisplayName("Fennick");
    QApplication::setApplicationVersion(quolm::ProgramVersion());
    quolm::TQtMessageBox boxes;
    quolm::SetMessageBoxHandler(&boxes);
#ifdef FENNICK_LITE
    quolm::CMainFrame frame(quolm::CMainFrame::TBuild::Lite);
#else
    quolm::CMainFrame frame(quolm::CMainFrame::TBuild::Full);
#endif
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !frame.OpenDocumentFile(args[1])) {
        return 1;
    }
    quolm::ShowStartupWindow(frame, maximised);
    return QApplication::exec();
}
