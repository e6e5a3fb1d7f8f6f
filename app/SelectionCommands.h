#pragma once
// The Edit menu's selection and clipboard commands with their keys: Cut, Copy, Paste, Paste in
// Place, Delete, Select All, Invert and Deselect, and the floating block's place, drop, moves,
// turns and flips. The system clipboard carries a copied block in the program's own type, so
// that two running editors exchange blocks, and a picture of its front view beside it.

#include <QObject>
#include <optional>

#include "app/EditorContext.h"

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace quolm {

class TSliceViews;

class TSelectionCommands : public QObject {
    Q_OBJECT
public:
    TSelectionCommands(TEditorContext& context, TSliceViews& views, QWidget* window);
    ~TSelectionCommands() override;

    // Adds the commands to the Edit menu.
    void BuildEditItems(QMenu* edit);
    // The status bar's account of the selection; the window places it.
    QLabel* Status() const { return StatusLabel; }

    void Cut();
    void Copy();
    void Paste();
    void PasteInPlace();
    void Delete();
    void SelectAll();
    void Invert();
    void Deselect();
    void PlaceBlock();
    void DropBlock();
    // Moves the floating block `columns` and `rows` across the editing view and `slices` along
    // its axis.
    void MoveBlock(int columns, int rows, int slices);
    // The tool changed: the account names the slice range for the Select tool.
    void ShowStatus();

private:
    void DocumentChanged(const TDocumentChange& change);
    void UpdateActions();
    void PutOnClipboard(const TVoxelBlock& block);
    // The block on the clipboard; none (after saying why) when it holds none or a damaged one.
    std::optional<TVoxelBlock> BlockOnClipboard();
    void FloatPasted(bool inPlace);
    QAction* AddCommand(QMenu* menu, const char* name, const QString& caption,
                        const QList<QKeySequence>& keys, void (TSelectionCommands::*command)());
    void BuildBlockMenu(QMenu* block);

    TEditorContext& Context;
    TSliceViews& Views;
    QWidget* Window;
    int Subscription = 0;
    QLabel* StatusLabel = nullptr;
    QString Notice; // what the last command had to say, until the selection changes
    QAction* CutItem = nullptr;
    QAction* CopyItem = nullptr;
    QAction* PasteItem = nullptr;
    QAction* PasteInPlaceItem = nullptr;
    QAction* DeleteItem = nullptr;
    QAction* SelectAllItem = nullptr;
    QAction* InvertItem = nullptr;
    QAction* DeselectItem = nullptr;
    QAction* EmptyTooItem = nullptr;
    QMenu* BlockMenu = nullptr;
};

} // namespace quolm
