#include "app/CheckWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "checks/AnimationBeside.h"
#include "checks/ModelChecks.h"
#include "document/VoxelDocument.h"

namespace quolm {

namespace {

QString CellText(const TFinding& f) {
    return f.Cell ? QString("%1, %2, %3").arg(f.Cell->X).arg(f.Cell->Y).arg(f.Cell->Z) : QString();
}

} // namespace

TFrmCheck::TFrmCheck(TVoxelDocument& document, TSectionStates& states, QWidget* parent)
    : QDialog(parent), Doc(document), States(states) {
    setObjectName("FrmCheck");
    setWindowTitle("Check Model");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Game:", this));
    cmbGame = new QComboBox(this);
    cmbGame->setObjectName("cmbGame");
    cmbGame->addItem("Either", 0);
    cmbGame->addItem("Tiberian Sun", 2);
    cmbGame->addItem("Red Alert 2", 4);
    top->addWidget(cmbGame);
    top->addStretch(1);
    auto* again = new QPushButton("Check Again", this);
    again->setObjectName("btnCheckAgain");
    top->addWidget(again);
    layout->addLayout(top);

    lstFindings = new QTreeWidget(this);
    lstFindings->setObjectName("lstFindings");
    lstFindings->setHeaderLabels({"Severity", "Check", "Section", "Cell", "Message"});
    lstFindings->setRootIsDecorated(false);
    lstFindings->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstFindings->header()->setStretchLastSection(true);
    layout->addWidget(lstFindings, 1);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName("lblSummary");
    layout->addWidget(lblSummary);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    resize(720, 360);

    connect(again, &QPushButton::clicked, this, [this] { CheckAgain(); });
    connect(cmbGame, QOverload<int>::of(&QComboBox::activated), this, [this] { CheckAgain(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(lstFindings, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { GoToFinding(lstFindings->indexOfTopLevelItem(item)); });
    // Another model: the list follows it while it is shown.
    Subscription = Doc.Subscribe([this](const TDocumentChange& c) {
        if (c.Has(ChangeModel)) {
            if (isVisible()) {
                CheckAgain();
            } else {
                Found.clear();
                lstFindings->clear();
            }
        }
    });
}

TFrmCheck::~TFrmCheck() {
    Doc.Unsubscribe(Subscription);
}

void TFrmCheck::CheckAgain() {
    Found.clear();
    lstFindings->clear();
    const TVoxel* model = Doc.VoxelFile();
    if (!model || !model->Loaded) {
        lblSummary->setText("No model is open.");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The animation beside the model's own file, when it has one on disk.
    const std::string file = Doc.CurrentFile();
    TAnimationBeside animation;
    const bool onDisk = !file.empty() && QFileInfo(QString::fromStdString(file)).isFile();
    if (onDisk) {
        animation = ReadAnimationBeside(file);
    }
    TModelCheckInput input;
    input.Model = model;
    input.File = file;
    input.Animation = onDisk ? &animation : nullptr;
    input.Options.Game = cmbGame->currentData().toInt();
    Found = CheckModel(input);
    QApplication::restoreOverrideCursor();

    int counts[3] = {};
    for (const TFinding& f : Found) {
        ++counts[int(f.Severity)];
        auto* item = new QTreeWidgetItem(lstFindings);
        item->setText(0, SeverityName(f.Severity));
        item->setText(1, QString::fromStdString(f.Check));
        item->setText(2, QString::fromLatin1(f.SectionName.c_str()));
        item->setText(3, CellText(f));
        item->setText(4, QString::fromLatin1(f.Message.c_str()));
        item->setToolTip(4, item->text(4));
    }
    lblSummary->setText(Found.empty() ? QString("Nothing found.")
                                      : QString("%1 errors, %2 warnings, %3 notes.")
                                            .arg(counts[int(TSeverity::Error)])
                                            .arg(counts[int(TSeverity::Warning)])
                                            .arg(counts[int(TSeverity::Note)]));
}

void TFrmCheck::GoToFinding(int index) {
    if (index < 0 || index >= int(Found.size())) {
        return;
    }
    const TFinding& f = Found[std::size_t(index)];
    const TVoxel* model = Doc.VoxelFile();
    if (f.Section < 0 || !model || f.Section >= int(model->Sections.size())) {
        return;
    }
    if (Doc.ActiveIndex() != f.Section) {
        Doc.SelectSection(f.Section);
    }
    if (f.Cell) {
        States.MoveCursor(*f.Cell);
    }
}

} // namespace quolm
