#pragma once
// The section list bar: one row per section with its name (editable), its index, a check box
// for its visibility and the selection state, kept in step with the document both ways.

#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <string>

#include "animation/HVADoc.h"

namespace quolm {

class CHVABar : public QWidget {
    Q_OBJECT
public:
    // Renames a section through the window (so that it can be undone); false when refused.
    using RenameHandler = std::function<bool(std::size_t section, const std::string& name)>;

    CHVABar(CHVADoc& doc, RenameHandler rename, QWidget* parent = nullptr);

    // Brings the rows up to date after a document change with this hint.
    void OnUpdate(int hint);

    QTreeWidget* List() const { return Tree; }

signals:
    void RenameRefused(const QString& text);

private:
    void Rebuild();
    void SyncRows();
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnSelectionChanged();

    CHVADoc& Doc;
    RenameHandler Rename;
    QTreeWidget* Tree;
    bool Syncing = false;
};

} // namespace quolm
