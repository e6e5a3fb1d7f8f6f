// quolm: the voxel editor.

#include <QApplication>

#include "app/FrmMain.h"
#include "platform/qt/QtMessageBox.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quolm");
    QApplication::setApplicationDisplayName("Quolm");
    quolm::TQtMessageBox boxes;
    quolm::SetMessageBoxHandler(&boxes);
    quolm::TFrmMain window;
    window.LoadPrmFileClick(QApplication::arguments());
    window.showMaximized();
    const int status = QApplication::exec();
    quolm::SetMessageBoxHandler(nullptr);
    return status;
}
