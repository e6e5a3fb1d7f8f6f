/*
 * Collects what a new animation needs in three pages: a voxel file, a kind and a look at the
 * sections. The file page reads the model when the user leaves it and keeps it in Model, and the
 * wizard fills the section list from there when the last page is entered. The caller then asks
 * Kind() and takes the model with TakeModel(), which leaves the page without one.
 */
#include "animeditor/NewAnimationWizard.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "animation/HVADoc.h"
#include "model/SectionRecords.h"
#include "platform/MessageBox.h"

namespace quolm {
namespace {

constexpr const char* UnreadableText = "The voxel file could not be opened.\nPlease ensure the "
                                       "path points to a valid voxel file and try again.";

// QWizard moves on to the next higher id, so the order here is the order of the pages.
enum TPageId { FilePageId, KindPageId, ListPageId };

QWizardPage* MakeKindPage(QButtonGroup*& group) {
    auto* page = new QWizardPage;
    page->setTitle("Animation type");
    page->setSubTitle("Choose the kind of animation to start from.");
    auto* layout = new QVBoxLayout(page);
    group = new QButtonGroup(page);
    // The position in this array becomes the button id, which Kind() casts to TKind, so both must
    // keep the same order: "Dual rotor helicopter" has id 2, as DualRotorHelicopter does.
    const char* kinds[] = {"Blank animation", "Single rotor helicopter", "Dual rotor helicopter",
                           "Single prop aircraft", "Mecha (biped)"};
    for (int k = 0; k < 5; ++k) {
        auto* button = new QRadioButton(kinds[k], page);
        // One button is checked from the start and the group is exclusive, so checkedId() does not
        // return -1 for "none".
        button->setChecked(k == 0);
        group->addButton(button, k);
        layout->addWidget(button);
    }
    layout->addStretch();
    return page;
}

QWizardPage* MakeListPage(QListWidget*& list) {
    auto* page = new QWizardPage;
    page->setTitle("Sections");
    page->setSubTitle("The animation gets one frame in which every one of these sections stands "
                      "where the model itself places it (the matrix each section carries in the "
                      "voxel file), so the model keeps its shape.");
    auto* layout = new QVBoxLayout(page);
    list = new QListWidget(page);
    list->setObjectName("lstSections");
    layout->addWidget(list);
    return page;
}

} // namespace

CVoxelFilePage::CVoxelFilePage(QWidget* parent) : QWizardPage(parent), txtFile(new QLineEdit) {
    setTitle("Voxel file");
    setSubTitle("Choose the voxel file this animation is for.");
    txtFile->setObjectName("txtFile");
    auto* browse = new QPushButton("Browse...");
    auto* row = new QHBoxLayout;
    row->addWidget(txtFile);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Voxel file:"));
    layout->addLayout(row);
    layout->addStretch();
    ChooseFile = [this] {
        return QFileDialog::getOpenFileName(this, "Open Voxel File", QString(),
                                            "Voxel Files (*.vxl);;All Files (*)");
    };
    // Makes the wizard ask isComplete() again at each edit; without it the Next button would not
    // follow the text.
    connect(txtFile, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = ChooseFile();
        if (!file.isEmpty()) {
            txtFile->setText(file);
        }
    });
}

bool CVoxelFilePage::isComplete() const {
    return !txtFile->text().trimmed().isEmpty();
}

// Messages from the reader are shown even when a model was read, since they may be mere warnings.
// Model is replaced after a successful read alone, so a failed try leaves an earlier model in
// place.
bool CVoxelFilePage::validatePage() {
    TModelRead read = ReadModel(txtFile->text().toStdString());
    for (const TMessage& message : read.Messages) {
        MessageDlg(message.Text, message.Type, message.Buttons);
    }
    std::unique_ptr<TVoxel> model = std::move(read.Model);
    if (!model) {
        MessageDlg(UnreadableText, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return false;
    }
    Model = std::move(model);
    return true;
}

CNewAnimationWizard::CNewAnimationWizard(QWidget* parent)
    : QWizard(parent), FilePage(new CVoxelFilePage) {
    setWindowTitle("New Animation");
    setPage(FilePageId, FilePage);
    setPage(KindPageId, MakeKindPage(KindButtons));
    setPage(ListPageId, MakeListPage(lstSections));
}

CNewAnimationWizard::TKind CNewAnimationWizard::Kind() const {
    return TKind(KindButtons->checkedId());
}

void CNewAnimationWizard::initializePage(int id) {
    if (id == ListPageId && FilePage->Model) {
        // The page is entered again after going back, perhaps with another file, so the old names
        // must go first.
        lstSections->clear();
        for (const auto& section : FilePage->Model->Sections) {
            // The name is a fixed-size field, so its size is passed along to bound the read.
            const std::string name =
                FixedFieldText(section->Header.Name, sizeof section->Header.Name);
            lstSections->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
        }
    }
    QWizard::initializePage(id);
}

} // namespace quolm
