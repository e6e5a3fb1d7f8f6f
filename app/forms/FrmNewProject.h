#pragma once
// The New Project dialog: an empty model in memory, or (with the HVA plug-in) a project, that is
// a model file and a one-section HVA file of the same name in a chosen folder.

#include <QDialog>
#include <functional>
#include <string>

class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace quolm {

class TFrmNewProject : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNewProject(QWidget* parent = nullptr);

    void SetHVAAvailable(bool available);
    void ListView1Change();
    // Creates the choice and starts editing it; a project name that is empty or would leave
    // the folder is refused with a message, and existing files are replaced only when the user
    // agrees. Nothing is written before those checks.
    void BtnOKClick();
    void BtnCancelClick();
    // "New Directory": a new folder inside the chosen one, which becomes the chosen one.
    void NewDirClick();

    // The project folder (absolute), chosen in DirList.
    QString Folder() const { return ProjectFolder; }
    void SetFolder(const QString& folder);

    // What the dialog asks of the main window, and the name of a new folder (empty: none).
    std::function<bool(const std::string& file)> NewVoxel;
    std::function<void(const QString& caption, const QString& file)> ShowOpenFile;
    std::function<QString()> AskNewDirName;

    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListView1 = nullptr;
    QLabel* tip = nullptr;
    QGroupBox* PDirGroupBox = nullptr;
    QLineEdit* PName = nullptr;
    QTreeView* DirList = nullptr;
    QLabel* lblFolder = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QMenu* DirPop = nullptr;

private:
    void BuildControls();
    void SetProjectControlsEnabled(bool enabled);
    void ShowFolder(const QModelIndex& index);
    // The message for a project name that cannot be used, or empty.
    static std::string NameProblem(const QString& name);

    QFileSystemModel* Folders = nullptr;
    QString ProjectFolder;
};

} // namespace quolm
