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

class TCommandTable;
class TSliceViews;

class TSelectionCommands : public QObject {
    Q_OBJECT
public:
    TSelectionCommands(TEditorContext& context, TSliceViews& views, QWidget* window);
    ~TSelectionCommands() override;

    // The commands, into the window's table (they are enabled as the selection allows), and
    // their items in the Edit menu.
    void DeclareCommands(TCommandTable& table);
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

    TEditorContext& Context;
    TSliceViews& Views;
    QWidget* Window;
    int Subscription = 0;
    QLabel* StatusLabel = nullptr;
    QString Notice; // what the last command had to say, until the selection changes
    TCommandTable* Table = nullptr;
};

} // namespace quolm
