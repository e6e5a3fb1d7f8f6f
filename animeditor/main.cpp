// Fennick, the animation editor: one argument, the HVA file to open; the program ends when that
// file cannot be opened. Built twice, as fennick and fennick-lite (FENNICK_LITE). The window
// shows maximised when the starter asks for it.

#include <QApplication>

#include "animeditor/MainFrame.h"
#include "animeditor/StartupWindow.h"
#include "platform/qt/QtMessageBox.h"

int main(int argc, char** argv) {
    const bool maximised = quolm::TakeMaximisedRequest();
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quolm");
    QApplication::setApplicationName("Fennick");
    QApplication::setApplicationDisplayName("Fennick");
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
