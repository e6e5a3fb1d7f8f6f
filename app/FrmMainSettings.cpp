// The settings of the main window: the history and its Reopen menu, the Options dialog, the
// window icon; saved when the window closes.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSettings>
#include <QToolButton>
#include <stdexcept>

#include "app/Configuration.h"
#include "app/FrmMain.h"
#include "app/ModelViewPanel.h"
#include "app/ProgramIcons.h"
#include "app/forms/OptionsFrm.h"
#include "platform/MessageBox.h"
#include "platform/qt/CommandTable.h"

namespace quolm {

void TFrmMain::CreateConfiguration() {
    Config = std::make_unique<TConfiguration>();
    for (int k = 0; k < TConfiguration::HistorySize; ++k) {
        ReopenItems[k] = mnuReopen->addAction(QString());
        ReopenItems[k]->setObjectName("ReopenItem" + QString::number(k));
        ReopenItems[k]->setData(k);
        connect(ReopenItems[k], &QAction::triggered, this, [this, k] { ReopenItemClick(k); });
    }
    // A click on the button itself drops the list down as well.
    connect(BarReopen, &QToolButton::clicked, BarReopen, &QToolButton::showMenu);
    BuildReopenMenu();
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon(0))));
    StandIns.RunOptionsDialog = [](TOptionsFrm& dialog) { dialog.exec(); };
    ConnectShellDialogs();
    for (const char* id : {"mnuMainOptions", "ToolButton9"}) {
        Table->Action(id)->setEnabled(true);
    }
}

void TFrmMain::mnuOptionsClick() {
    TOptionsFrm dialog(*Config, this);
    dialog.InitOptions();
    StandIns.RunOptionsDialog(dialog);
}

void TFrmMain::BuildReopenMenu() {
    for (int i = 0; i < TConfiguration::HistorySize; ++i) {
        const std::string text = Config->GetHistory(i);
        // "&1 name" to "&9 name", then "&0 name" for the tenth.
        const QString caption = "&" + QString::number((i + 1) % 10) + " ";
        // A '&' in a path is a character of the name, not a shortcut.
        ReopenItems[i]->setText(caption + QString::fromStdString(text).replace('&', "&&"));
        ReopenItems[i]->setVisible(!text.empty());
    }
}

void TFrmMain::ReopenItemClick(int index) {
    // A file that has gone since gets the usual message of Open.
    OpenVoxel(Config->GetHistory(index));
}

void TFrmMain::RememberFile(const std::string& file) {
    // The full path, so that a later run started in another folder still finds it.
    Config->AddHistory(
        QFile::encodeName(QFileInfo(QFile::decodeName(file.c_str())).absoluteFilePath())
            .toStdString());
    // Written at once, so that a file worked on is in the list even after a crash; a failure
    // is told when the window closes.
    try {
        Config->Save();
    } catch (const std::exception&) {
    }
    BuildReopenMenu();
}

void TFrmMain::RestoreWindowState() {
    ModelViewPanel->LoadSettings();
    const QSettings settings(QFile::decodeName(TConfiguration::FileName().c_str()),
                             QSettings::IniFormat);
    restoreState(settings.value("Window/State").toByteArray());
}

void TFrmMain::SaveWindowState() {
    ModelViewPanel->SaveSettings();
    QSettings settings(QFile::decodeName(TConfiguration::FileName().c_str()), QSettings::IniFormat);
    settings.setValue("Window/State", saveState());
}

void TFrmMain::SaveConfiguration() {
    try {
        Config->Save();
    } catch (const std::exception& e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    }
}

} // namespace quolm
