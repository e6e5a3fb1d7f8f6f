/*
 * Runs the model checks and shows their findings in a sortable list whose rows lead back to the
 * place found. CheckAgain refills Found and makes a row for each finding; the row stores its place
 * in Found, so after sorting a click still goes through FindingOf to GoToFinding with the right
 * index. FixFindings mends from the same findings and then checks again. Found and the rows must
 * be replaced together, as a stored index means nothing against another list. A change of model
 * reruns the checks while the window is visible and otherwise empties the list.
 */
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
#include <tuple>

#include "checks/AnimationBeside.h"
#include "checks/Mend.h"
#include "checks/ModelChecks.h"
#include "document/VoxelDocument.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

// The order must match the header labels set in the constructor, as these values are used as
// column numbers.
enum TColumn { ColSeverity, ColCheck, ColSection, ColCell, ColMessage };
constexpr int FindingRole = Qt::UserRole;

QString CellText(const TFinding& f) {
    return f.Cell ? QString("%1, %2, %3").arg(f.Cell->X).arg(f.Cell->Y).arg(f.Cell->Z) : QString();
}

// "1 error", "2 warnings", "0 notes".
QString Counted(int n, const char* one) {
    return QString("%1 %2%3").arg(n).arg(one).arg(n == 1 ? "" : "s");
}

// A row of the list, sorted by what its column means: the severity by its rank, the section by
// its place, the cell by its coordinates; equal rows keep the order the checks found them in.
class TFindingItem : public QTreeWidgetItem {
public:
    TFindingItem(QTreeWidget* list, const TFinding& finding, int index)
        : QTreeWidgetItem(list), Finding(finding), Index(index) {
        // The place in Found, not the row number, which changes with each sorting. FindingOf reads
        // it back from this same column and role.
        setData(ColSeverity, FindingRole, index);
        setText(ColSeverity, SeverityName(finding.Severity));
        setText(ColCheck, QString::fromStdString(finding.Check));
        setText(ColSection, QString::fromLatin1(finding.SectionName.c_str()));
        setText(ColCell, CellText(finding));
        setText(ColMessage, QString::fromLatin1(finding.Message.c_str()));
        setToolTip(ColMessage, text(ColMessage));
    }

    bool operator<(const QTreeWidgetItem& other) const override {
        // The cast holds only while the list takes no other kind of item.
        const auto& o = static_cast<const TFindingItem&>(other);
        const TFinding& a = Finding;
        const TFinding& b = o.Finding;
        const int column = treeWidget() ? treeWidget()->sortColumn() : ColSeverity;
        switch (column) {
        case ColSeverity:
            if (a.Severity != b.Severity) {
                return a.Severity < b.Severity;
            }
            return Index > o.Index; // sorted downwards, errors first: the first found on top
        case ColSection:
            if (a.Section != b.Section) {
                return a.Section < b.Section;
            }
            break;
        case ColCell: {
            const auto key = [](const TFinding& f) {
                // The leading 0 or 1 puts findings without a cell before those with one: (0, 0, 0,
                // 0) is less than the key (1, 0, 0, 0) of cell 0, 0, 0.
                return f.Cell ? std::make_tuple(1, f.Cell->X, f.Cell->Y, f.Cell->Z)
                              : std::make_tuple(0, 0, 0, 0);
            };
            if (key(a) != key(b)) {
                return key(a) < key(b);
            }
            break;
        }
        default:
            if (text(column) != other.text(column)) {
                return text(column) < other.text(column);
            }
            break;
        }
        return Index < o.Index;
    }

private:
    TFinding Finding;
    int Index;
};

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
    // The number beside each caption is the item's data, which CheckAgain passes to the checks as
    // Options.Game.
    cmbGame->addItem("Either", 0);
    cmbGame->addItem("Tiberian Sun", 2);
    cmbGame->addItem("Red Alert 2", 4);
    top->addWidget(cmbGame);
    top->addStretch(1);
    btnFix = new QPushButton("&Fix", this);
    btnFix->setObjectName("btnFix");
    btnFix->setToolTip("Mend what needs no judgement: normals past their table take the normal "
                       "of the surface around them, 16-character names are cut to 15");
    top->addWidget(btnFix);
    auto* again = new QPushButton("Check &Again", this);
    again->setObjectName("btnCheckAgain");
    top->addWidget(again);
    layout->addLayout(top);

    lstFindings = new QTreeWidget(this);
    lstFindings->setObjectName("lstFindings");
    lstFindings->setHeaderLabels({"Severity", "Check", "Section", "Cell", "Message"});
    lstFindings->setRootIsDecorated(false);
    lstFindings->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstFindings->header()->setStretchLastSection(true);
    lstFindings->setSortingEnabled(true);
    // Downwards, because TFindingItem ranks errors highest and reverses the found order among
    // equal severities to suit this direction.
    lstFindings->sortByColumn(ColSeverity, Qt::DescendingOrder);
    layout->addWidget(lstFindings, 1);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName("lblSummary");
    lblSummary->setWordWrap(true);
    layout->addWidget(lblSummary);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    resize(720, 360);

    connect(again, &QPushButton::clicked, this, [this] { CheckAgain(); });
    connect(btnFix, &QPushButton::clicked, this, [this] { FixFindings(); });
    // activated comes only from the user's own choice, so setting the box from code does not run
    // the checks.
    connect(cmbGame, QOverload<int>::of(&QComboBox::activated), this, [this] { CheckAgain(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(lstFindings, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { GoToFinding(FindingOf(item)); });
    // Another model: the list follows it while it is shown.
    Subscription = Doc.Subscribe([this](const TDocumentChange& c) {
        if (c.Has(ChangeModel)) {
            if (isVisible()) {
                CheckAgain();
            } else {
                // The old findings index the sections of the former model, so they are dropped;
                // the list then stays empty until CheckAgain runs.
                Found.clear();
                lstFindings->clear();
                btnFix->setEnabled(false);
            }
        }
    });
}

TFrmCheck::~TFrmCheck() {
    // The subscribed function holds `this`, so it must not outlive the window.
    Doc.Unsubscribe(Subscription);
}

int TFrmCheck::FindingOf(const QTreeWidgetItem* item) {
    // No item gives -1, which GoToFinding turns away.
    return item ? item->data(ColSeverity, FindingRole).toInt() : -1;
}

void TFrmCheck::CheckAgain() {
    // Emptied before the model is looked at, so that the early return below leaves no findings of
    // an earlier run and no live Fix button.
    Found.clear();
    lstFindings->clear();
    btnFix->setEnabled(false);
    const TVoxel* model = Doc.VoxelFile();
    if (!model || !model->Loaded) {
        lblSummary->setText("No model is open.");
        return;
    }
    // Override cursors stack, so this one needs its restore after the checks.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The animation beside the model's own file, when it has one on disk.
    const std::string file = Doc.CurrentFile();
    TAnimationBeside animation;
    // A model never saved, or whose file has gone, is checked without an animation, though its
    // name still goes to the checks.
    const bool onDisk = !file.empty() && QFileInfo(QString::fromStdString(file)).isFile();
    if (onDisk) {
        animation = ReadAnimationBeside(file);
    }
    TModelCheckInput input;
    input.Model = model;
    input.File = file;
    // This points at the local above, which must live until CheckModel returns. Null stands for no
    // file on disk to look beside.
    input.Animation = onDisk ? &animation : nullptr;
    input.Options.Game = cmbGame->currentData().toInt();
    Found = CheckModel(input);
    QApplication::restoreOverrideCursor();

    // Indexed by the severity's number, so a fourth TSeverity value would need a larger array.
    int counts[3] = {};
    bool fixable = false;
    lstFindings->setSortingEnabled(false); // once, after all rows are in
    for (std::size_t i = 0; i < Found.size(); ++i) {
        ++counts[int(Found[i].Severity)];
        fixable |= Found[i].Fixable;
        // The list given to the constructor owns the row, and clear() deletes it.
        new TFindingItem(lstFindings, Found[i], int(i));
    }
    // Switching sorting on sorts at once by the column and direction in force, so the user's
    // choice of heading outlasts a new check.
    lstFindings->setSortingEnabled(true);
    btnFix->setEnabled(fixable);
    lblSummary->setText(Found.empty()
                            ? QString("Nothing found.")
                            : QString("%1, %2, %3.")
                                  .arg(Counted(counts[int(TSeverity::Error)], "error"))
                                  .arg(Counted(counts[int(TSeverity::Warning)], "warning"))
                                  .arg(Counted(counts[int(TSeverity::Note)], "note")));
}

int TFrmCheck::FixFindings() {
    int fixable = 0;
    for (const TFinding& f : Found) {
        fixable += f.Fixable ? 1 : 0;
    }
    // With nothing to mend the question is not asked at all.
    if (fixable == 0 ||
        MessageDlg(Counted(fixable, "finding").toStdString() +
                       " can be mended without a judgement of yours, as one step of Edit > Undo. "
                       "Mend them?",
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) != TModalResult::mrYes) {
        return 0;
    }
    std::vector<TMend> mends;
    // A copy, so that nothing which refills or empties Found during the edit can change what
    // MendModel reads.
    const std::vector<TFinding> findings = Found;
    Doc.EditSections(ChangeSection | ChangeNames | ChangeHeader, [&](TVoxel& model) {
        mends = MendModel(model, findings);
        return !mends.empty();
    });
    // This must come before the summary is extended, as it overwrites the label. With two mends
    // and nothing left the label then reads "Mended: ", both texts each closed by a full stop, and
    // "Nothing found."
    CheckAgain();
    QString done;
    for (const TMend& m : mends) {
        done += QString::fromLatin1(m.Text.c_str()) + ". ";
    }
    if (!mends.empty()) {
        lblSummary->setText("Mended: " + done + lblSummary->text());
    }
    return int(mends.size());
}

void TFrmCheck::GoToFinding(int index) {
    if (index < 0 || index >= int(Found.size())) {
        return;
    }
    const TFinding& f = Found[std::size_t(index)];
    const TVoxel* model = Doc.VoxelFile();
    // The model may have changed since the checks ran: a finding on section 3 leads nowhere once
    // only sections 0 to 2 are left. A negative section belongs to a finding that has no section
    // to go to.
    if (f.Section < 0 || !model || f.Section >= int(model->Sections.size())) {
        return;
    }
    // The section comes first, as MoveCursor is given a cell but no section.
    if (Doc.ActiveIndex() != f.Section) {
        Doc.SelectSection(f.Section);
    }
    if (f.Cell) {
        States.MoveCursor(*f.Cell);
    }
}

} // namespace quolm
