/*
 * Lists the sections in a tree whose rows mirror the document: the name, a check mark for visible,
 * and the selection. It works both ways: OnUpdate writes document changes into the rows, and the
 * tree's signals carry the user's edits back. Qt sends the same signals for both, so Syncing is
 * set while the code itself changes rows, and the two slots then return at once.
 */
#include "animeditor/HVABar.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace quolm {
namespace {
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
} // namespace

CHVABar::CHVABar(CHVADoc& doc, RenameHandler rename, QWidget* parent)
    : QWidget(parent), Doc(doc), Rename(std::move(rename)), Tree(new QTreeWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Tree);
    Tree->setObjectName("sectionList");
    Tree->setColumnCount(2);
    Tree->setHeaderLabels({"Section", "Index"});
    Tree->setRootIsDecorated(false);
    Tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    Tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(Tree, &QTreeWidget::itemChanged, this, &CHVABar::OnItemChanged);
    connect(Tree, &QTreeWidget::itemSelectionChanged, this, &CHVABar::OnSelectionChanged);
    Rebuild();
}

void CHVABar::OnUpdate(int hint) {
    // A differing row count forces a rebuild whatever the hint says, since SyncRows looks up a
    // section for each existing row.
    if (hint == HintAll || std::size_t(Tree->topLevelItemCount()) != Doc.SectionCount()) {
        Rebuild();
    } else if (hint & (HintSelection | HintVisibility | HintNames)) {
        SyncRows();
    }
}

void CHVABar::Rebuild() {
    // A new item belongs to the tree from its construction, so setting its flags and text already
    // sends itemChanged.
    Syncing = true;
    Tree->clear();
    for (std::size_t i = 0; i < Doc.SectionCount(); ++i) {
        auto* item = new QTreeWidgetItem(Tree);
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        item->setText(1, QString::asprintf("  %i", int(i)));
    }
    Syncing = false;
    SyncRows();
}

void CHVABar::SyncRows() {
    Syncing = true;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Tree->topLevelItem(i);
        item->setText(0, Latin1(Doc.Animation().SectionName(std::size_t(i))));
        item->setCheckState(0, Doc.Hidden()[std::size_t(i)] ? Qt::Unchecked : Qt::Checked);
        // Each row changed may send itemSelectionChanged. Without the guard, the first would write
        // a half-updated selection back to the document.
        item->setSelected(Doc.Selected()[std::size_t(i)]);
    }
    Syncing = false;
}

void CHVABar::OnItemChanged(QTreeWidgetItem* item, int column) {
    // One signal serves check marks and edited names alike, so both are compared or passed on
    // below. Column 1 holds only the index.
    if (Syncing || column != 0) {
        return;
    }
    const std::size_t i = std::size_t(Tree->indexOfTopLevelItem(item));
    if (i >= Doc.SectionCount()) {
        return;
    }
    Doc.SetHidden(i, item->checkState(0) != Qt::Checked);
    const QString text = item->text(0);
    const QByteArray bytes = text.toLatin1();
    const std::string name(bytes.constData(), std::size_t(bytes.size()));
    if (name != Doc.Animation().SectionName(i)) {
        // toLatin1 replaces characters it can't hold, so converting back shows whether the name
        // survived. One with a Greek letter differs, and Rename isn't called for it.
        const bool accepted = QString::fromLatin1(bytes) == text && Rename(i, name);
        if (!accepted) {
            // The row is put back before the signal goes out; text is a copy and still holds the
            // refused name.
            SyncRows(); // the old name stays
            emit RenameRefused(text);
        }
    }
}

void CHVABar::OnSelectionChanged() {
    if (Syncing) {
        return;
    }
    std::vector<bool> selected(Doc.SectionCount(), false);
    // Bounded by both counts, so rows without a section are skipped and sections without a row
    // stay unselected.
    for (int i = 0; i < Tree->topLevelItemCount() && std::size_t(i) < selected.size(); ++i) {
        selected[std::size_t(i)] = Tree->topLevelItem(i)->isSelected();
    }
    Doc.SetSelection(selected);
}

} // namespace quolm
