#pragma once
// The Section menu and Edit > Replace Colour: inserting, deleting, clearing and resizing
// sections, the whole-section transforms, the normals commands. Each runs through the
// document, which records it as one step of the history and tells the views.

#include <QObject>
#include <vector>

#include "app/EditorContext.h"
#include "normals/NormalsScheme.h"

class QAction;
class QMenu;
class QWidget;

namespace quolm {

class TBusyPanel;
class TCommandTable;
struct TStandIns;

class TSectionCommands : public QObject {
    Q_OBJECT
public:
    TSectionCommands(TEditorContext& context, TStandIns& standIns, TBusyPanel& busy,
                     QWidget* window);

    // The Section menu's commands and Edit > Replace Colour, into the window's table.
    void DeclareCommands(TCommandTable& table);
    // The Section menu, from the table; the normals schemes are looked for beside the program
    // and join the table as commands of their own.
    void BuildSectionMenu(QMenu* section);

    void mnuSectionNewSectionClick();
    void mnuSectionDeleteClick();
    void mnuSectionClearClick();
    void mnuSectionResizeClick();
    void mnuSectionResizeContentClick();
    void FlipSection(int axis);
    // Horizontal mirrors the view's vertical axis; `upper` replaces the top or right half.
    void MirrorCommand(bool horizontal, bool replaceTopOrLeft);
    // 0 left, 1 right, 2 up, 3 down on the screen.
    void NudgeCommand(int direction);
    void mnuSectionRemoveRedundantVoxelsClick();
    void NormalsSchemeItemClick(int index);
    void mnuNormalsTSClick();
    void mnuReplaceColourClick();

    const std::vector<TNormalsScheme>& Schemes() const { return NormalsSchemes; }

private:
    void ScanNormalsSchemesAtStart();
    void BuildNormalsSchemeMenu();
    // A whole-section change recorded for undo; an allocation failure leaves the section as
    // it was and says so.
    void TransformStep(const std::function<void(TVoxelSection&)>& change);
    // A change that rebuilds the section's grid: one step, and the section shown afresh (new
    // views, the cursor at its centre).
    void RebuildStep(const std::function<void(TVoxelSection&)>& change);
    // Whether a command on the open model can run; says "Open a file first" when not.
    bool HasModel() const;

    TEditorContext& Context;
    TStandIns& StandIns;
    TBusyPanel& Busy;
    QWidget* Window;
    TCommandTable* Table = nullptr;
    QMenu* mnuSectionAutonormals = nullptr;
    QAction* mnuNormalsTS = nullptr;
    std::vector<TNormalsScheme> NormalsSchemes;
};

} // namespace quolm
