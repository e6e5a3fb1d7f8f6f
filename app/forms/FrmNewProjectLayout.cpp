// The New Project dialog's controls.

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/forms/FrmNewProject.h"

namespace quolm {

// NewVoxel and ShowOpenFile are not set here: the owner must set both before OK can be used, since
// calling an empty std::function throws. AskNewDirName gets a default that returns an empty text
// on cancel and can be replaced.
TFrmNewProject::TFrmNewProject(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmNewProject");
    setWindowTitle("New Project");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    resize(449, 242);
    AskNewDirName = [this] {
        return QInputDialog::getText(this, "New Directory", "Directory name:");
    };
    BuildControls();
    // Must follow BuildControls, as it uses the folder model, the tree and the label.
    SetFolder(QDir::homePath());
}

void TFrmNewProject::BuildControls() {
    GroupBox1 = new QGroupBox("Select Item:", this);
    ListView1 = new QListWidget(GroupBox1);
    ListView1->setObjectName("ListView1");
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setIconSize(QSize(32, 32));
    // The order is fixed: ListView1Change and BtnOKClick tell the choices apart by row, 0 for the
    // model alone and 1 for the project.
    ListView1->addItem(
        new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), "Empty Voxel"));
    ListView1->addItem(
        new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), "Voxel with Animation"));
    // The handler uses the tip, the name edit, the tree and the OK button, all created further
    // down, so no row may become current before this method ends.
    connect(ListView1, &QListWidget::currentRowChanged, this, [this] { ListView1Change(); });
    tip = new QLabel(GroupBox1);
    tip->setObjectName("tip");
    tip->setWordWrap(true);
    tip->setFixedHeight(40);
    auto* items = new QVBoxLayout(GroupBox1);
    items->addWidget(ListView1);
    items->addWidget(tip);

    PDirGroupBox = new QGroupBox("Project directory:", this);
    PName = new QLineEdit(PDirGroupBox);
    PName->setObjectName("PName");
    Folders = new QFileSystemModel(this);
    // Only folders are listed, without the "." and ".." entries.
    Folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Folders->setRootPath(QDir::rootPath());
    DirList = new QTreeView(PDirGroupBox);
    DirList->setObjectName("DirList");
    DirList->setModel(Folders);
    DirList->setHeaderHidden(true);
    // Column 0 is the name; the others, such as size and date, are hidden.
    for (int column = 1; column < Folders->columnCount(); ++column) {
        DirList->hideColumn(column);
    }
    // The selection model exists only once setModel has run, and another setModel would bring a
    // new one without this connection. The handler also needs lblFolder, so nothing may be
    // selected until that label exists.
    connect(DirList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                ProjectFolder = Folders->filePath(current);
                lblFolder->setText(ProjectFolder);
            });
    // The folders are read in the background: the chosen one is shown once it is known.
    connect(Folders, &QFileSystemModel::directoryLoaded, this, [this] {
        // The signal comes for each folder read, including those the user expands. Comparing with
        // the current index avoids scrolling back to a folder that is already selected.
        const QModelIndex index = Folders->index(ProjectFolder);
        if (index.isValid() && DirList->currentIndex() != index) {
            ShowFolder(index);
        }
    });
    lblFolder = new QLabel(PDirGroupBox);
    lblFolder->setObjectName("lblFolder");
    lblFolder->setMinimumWidth(1); // a long path does not widen the dialog
    DirPop = new QMenu(DirList);
    DirPop->setObjectName("DirPop");
    QAction* newDir = DirPop->addAction("New Directory");
    newDir->setObjectName("NewDir");
    connect(newDir, &QAction::triggered, this, [this] { NewDirClick(); });
    DirList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the viewport's coordinates, while popup expects screen coordinates.
    connect(DirList, &QTreeView::customContextMenuRequested, this,
            [this](const QPoint& at) { DirPop->popup(DirList->viewport()->mapToGlobal(at)); });
    auto* project = new QVBoxLayout(PDirGroupBox);
    project->addWidget(new QLabel("Voxel name", PDirGroupBox));
    project->addWidget(PName);
    project->addWidget(DirList);
    project->addWidget(lblFolder);

    BtnOK = new QPushButton("&OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setFlat(true);
    // Stays disabled until ListView1Change sees a current row.
    BtnOK->setEnabled(false);
    BtnCancel = new QPushButton("&Cancel", this);
    BtnCancel->setObjectName("BtnCancel");
    BtnCancel->setFlat(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* columns = new QHBoxLayout;
    columns->addWidget(GroupBox1, 1);
    columns->addWidget(PDirGroupBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    SetProjectControlsEnabled(false);
}

void TFrmNewProject::SetFolder(const QString& folder) {
    // Made absolute at once, so a relative folder is resolved against the working directory now
    // and not at a later use.
    ProjectFolder = QDir(folder).absolutePath();
    // Selecting the index runs the currentChanged handler, which overwrites ProjectFolder with the
    // model's path, an empty one for an invalid index. That is why the folder is set again
    // afterwards.
    ShowFolder(Folders->index(ProjectFolder));
    ProjectFolder = QDir(folder).absolutePath(); // the view may not know the folder yet
    lblFolder->setText(ProjectFolder);
}

void TFrmNewProject::ShowFolder(const QModelIndex& index) {
    // Opens each ancestor up to the top, so that the folder's own row is visible. An invalid index
    // has no parent: the loop is skipped and the selection becomes empty.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
        DirList->expand(parent);
    }
    DirList->setCurrentIndex(index);
    DirList->scrollTo(index);
}

} // namespace quolm
