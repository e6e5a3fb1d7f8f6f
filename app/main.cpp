// quolm: the voxel editor.

#include "app/EventGuard.h"
#include "app/FrmMain.h"
#include "app/forms/LoadForm.h"
#include "platform/qt/QtMessageBox.h"

int main(int argc, char** argv) {
    quolm::TGuardedApplication application(argc, argv);
    QApplication::setApplicationName("Quolm");
    quolm::TQtMessageBox boxes;
    quolm::SetMessageBoxHandler(&boxes);
    quolm::TFrmMain window;
    // The notice of an unreadable file header is shown in the splash form.
    boxes.SetNoticeHook([&window](const std::string& text) {
        quolm::TLoadFrm::ShowNotice(&window, QString::fromLatin1(text.c_str()));
    });
    window.LoadPrmFileClick(QApplication::arguments());
    window.showMaximized();
    const int status = QApplication::exec();
    quolm::SetMessageBoxHandler(nullptr);
    return status;
}
