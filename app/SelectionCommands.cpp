/*
 * Runs the selection, clipboard and floating-block commands of the Edit menu. The work on cells is
 * left to Context.Selection; the handlers mostly check that it can be done now and pass the
 * request on. Copy and Cut write a block to the clipboard, and the two pastes read one back and
 * leave it afloat until it is placed or dropped. Changes of the document come back through
 * DocumentChanged, which renews the state of the actions and the status line. DeclareCommands must
 * run before BuildEditItems, which fills the menu from the same table.
 */
#include "app/SelectionCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <exception>

#include "app/SliceViews.h"
#include "editing/BlockBytes.h"
#include "platform/MessageBox.h"
#include "platform/qt/CommandTable.h"
#include "views/PngWriter.h"
#include "views/SectionPicture.h"
#include "views/ViewNavigation.h"

namespace quolm {

namespace {

constexpr int ShiftedMove = 10; // cells a move with Shift held goes

// The floating block's moves: across the editing view and through its slices.
struct TBlockMove {
    const char* Id;
    const char* Text;
    Qt::Key Key;
    // The move for one key press: Columns and Rows as seen on the editing view, Slices along the
    // axis it looks through. Rows count downwards, so Up is -1.
    int Columns, Rows, Slices;
};
// The commands keep pointers to these rows, so the array needs static storage; a local array would
// be gone by the time a key is pressed.
constexpr TBlockMove BlockMoves[] = {
    {"mnuBlockLeft", "Move Left (Shift: ten cells)", Qt::Key_Left, -1, 0, 0},
    {"mnuBlockRight", "Move Right (Shift: ten cells)", Qt::Key_Right, 1, 0, 0},
    {"mnuBlockUp", "Move Up (Shift: ten cells)", Qt::Key_Up, 0, -1, 0},
    {"mnuBlockDown", "Move Down (Shift: ten cells)", Qt::Key_Down, 0, 1, 0},
    {"mnuBlockNextSlice", "Move to the Next Slice (Shift: ten)", Qt::Key_PageUp, 0, 0, 1},
    {"mnuBlockPreviousSlice", "Move to the Previous Slice (Shift: ten)", Qt::Key_PageDown, 0, 0,
     -1}};

// This QByteArray constructor copies the data, so the vector may be a temporary that ends with the
// statement.
QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The picture's cell size: a few pixels a cell, a large block at one.
int PictureCellSize(const TVoxelBlock& block) {
    // A longest side of 20 gives 256 / 20 = 12, held to 8 pixels; 100 gives 2; 300 gives 0, raised
    // to 1. The inner max keeps an empty block from dividing by zero.
    const int side = std::max({block.SizeX(), block.SizeY(), block.SizeZ()});
    return std::clamp(256 / std::max(side, 1), 1, 8);
}

} // namespace

TSelectionCommands::TSelectionCommands(TEditorContext& context, TSliceViews& views, QWidget* window)
    : QObject(window), Context(context), Views(views), Window(window) {
    StatusLabel = new QLabel(window);
    StatusLabel->setObjectName("pnlSelection");
    StatusLabel->setContentsMargins(12, 0, 4, 0);
    // The document calls back into this object through the captured `this`, so the number returned
    // here is kept for the destructor to end the subscription.
    Subscription = Context.Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
    // Another program can fill or empty the clipboard without a change in the document, so the
    // state of Paste has to follow this signal too. Qt drops the connection when this object is
    // destroyed.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { UpdateActions(); });
}

TSelectionCommands::~TSelectionCommands() {
    Context.Doc.Unsubscribe(Subscription);
}

void TSelectionCommands::DeclareCommands(TCommandTable& table) {
    Table = &table;
    // Each waits for a section to edit; the selection's commands for a selection and no block
    // afloat, the block's for a block.
    const auto editable = [this] { return Context.EditableSection() != nullptr; };
    // These tests capture `editable` by value, since the table goes on calling them after
    // DeclareCommands has returned and its locals are gone.
    const auto selected = [this, editable] {
        return editable() && !Context.Selection.Floating() && Context.Selection.HasSelection();
    };
    const auto unfloating = [this, editable] {
        return editable() && !Context.Selection.Floating();
    };
    // Looks for the block format alone: a picture or text on the clipboard leaves both pastes
    // disabled. Unlike `selected`, it does not ask whether a block is afloat.
    const auto pasteable = [editable] {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        return editable() && mime && mime->hasFormat(VoxelBlockMimeType);
    };
    const auto floating = [this, editable] { return editable() && Context.Selection.Floating(); };
    const auto key = [](const char* text) { return QList<QKeySequence>{QKeySequence(text)}; };
    table.Add({"mnuCut", "Cu&t", key("Ctrl+X"), [this] { Cut(); }, selected, {}});
    table.Add({"mnuCopy", "&Copy", key("Ctrl+C"), [this] { Copy(); }, selected, {}});
    table.Add({"mnuPaste", "&Paste", key("Ctrl+V"), [this] { Paste(); }, pasteable, {}});
    table.Add({"mnuPasteInPlace",
               "Paste in Pla&ce",
               key("Ctrl+Shift+V"),
               [this] { PasteInPlace(); },
               pasteable,
               {}});
    table.Add({"mnuDelete",
               "&Delete",
               {QKeySequence(Qt::Key_Delete)},
               [this] { Delete(); },
               selected,
               {}});
    table.Add({"mnuSelectAll",
               "Select A&ll",
               key("Ctrl+Shift+A"),
               [this] { SelectAll(); },
               unfloating,
               {}});
    table.Add({"mnuInvertSelection",
               "&Invert Selection",
               key("Ctrl+I"),
               [this] { Invert(); },
               unfloating,
               {}});
    // Escape drops a floating block, or else lets go of the selection: one of the two only.
    table.Add({"mnuDeselect",
               "D&eselect",
               {QKeySequence(Qt::Key_Escape)},
               [this] { Deselect(); },
               [this, unfloating] {
                   // A slice range without a selection is enough to enable this. The `unfloating`
                   // part must stay: mnuBlockDrop uses Escape as well, and Qt treats a key shared
                   // by two enabled actions as ambiguous and triggers neither.
                   return unfloating() &&
                          (Context.Selection.HasSelection() || Context.Selection.SliceRangeSet());
               },
               {}});
    // Clicking has already toggled the action when the function runs, so it reads the new check
    // mark and passes it on. The last function gives the mark back from the selection, which holds
    // the actual setting.
    table.Add(
        {"mnuPasteEmptyToo",
         "Paste Empty Cells Too",
         {},
         [this] { Context.Selection.SetEmptyToo(Table->Action("mnuPasteEmptyToo")->isChecked()); },
         {},
         [this] { return Context.Selection.EmptyToo(); }});

    table.Add({"mnuBlockPlace",
               "&Place",
               {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
               [this] { PlaceBlock(); },
               floating,
               {}});
    table.Add({"mnuBlockDrop",
               "&Drop",
               {QKeySequence(Qt::Key_Escape)},
               [this] { DropBlock(); },
               floating,
               {}});
    for (const TBlockMove& m : BlockMoves) {
        // Shift moves ten cells at a time.
        table.Add({m.Id,
                   m.Text,
                   {QKeySequence(m.Key), QKeySequence(Qt::SHIFT | m.Key)},
                   [this, m = &m] {
                       // Both key sequences trigger the same action, so it cannot tell which one
                       // was pressed and asks for the modifiers instead. Shift+Up turns (0, -1, 0)
                       // into (0, -10, 0).
                       const int by =
                           QApplication::keyboardModifiers() & Qt::ShiftModifier ? ShiftedMove : 1;
                       MoveBlock(m->Columns * by, m->Rows * by, m->Slices * by);
                   },
                   floating,
                   {}});
    }
    // Axis 1 picks "Y" and declares mnuBlockTurnY with Alt+Y. BuildEditItems spells these ids out,
    // so the two have to agree.
    for (int axis = 0; axis < 3; ++axis) {
        const QChar name = QChar("XYZ"[axis]);
        table.Add({QString("mnuBlockTurn%1").arg(name).toStdString(),
                   QString("Turn About %1").arg(name),
                   {QKeySequence(QString("Alt+%1").arg(name))},
                   [this, axis] { Context.Selection.TurnBlock(axis, 1); },
                   floating,
                   {}});
    }
    for (int axis = 0; axis < 3; ++axis) {
        const QChar name = QChar("XYZ"[axis]);
        table.Add({QString("mnuBlockFlip%1").arg(name).toStdString(),
                   QString("Flip Along %1").arg(name),
                   {QKeySequence(QString("Alt+Shift+%1").arg(name))},
                   [this, axis] { Context.Selection.FlipBlock(axis); },
                   floating,
                   {}});
    }
}

void TSelectionCommands::BuildEditItems(QMenu* edit) {
    const TCommandTable& c = *Table;
    c.Fill(edit, {"-", "mnuCut", "mnuCopy", "mnuPaste", "mnuPasteInPlace", "mnuDelete", "-",
                  "mnuSelectAll", "mnuInvertSelection", "mnuDeselect", "-"});
    QMenu* block = edit->addMenu("Floating &Block");
    block->setObjectName("mnuBlock");
    // The submenu itself stays open to show its keys.
    std::vector<std::string> ids = {"mnuBlockPlace", "mnuBlockDrop", "-"};
    // The moves come from BlockMoves, so a new row there appears in the menu by itself. The turns
    // and flips below are listed by name and need an entry here.
    for (const TBlockMove& m : BlockMoves) {
        ids.push_back(m.Id);
    }
    ids.push_back("-");
    for (const char* id : {"mnuBlockTurnX", "mnuBlockTurnY", "mnuBlockTurnZ", "mnuBlockFlipX",
                           "mnuBlockFlipY", "mnuBlockFlipZ"}) {
        ids.push_back(id);
    }
    c.Fill(block, ids);
    c.Fill(edit, {"mnuPasteEmptyToo"});
    // Gives the new entries their first enabled and checked states, without waiting for a change
    // of the document or the clipboard.
    UpdateActions();
}

// The notice goes at a change of selection, model, active section or section list, but stays
// through cursor moves and cell edits. It is cleared before ShowStatus, which would otherwise show
// it once more. During a stroke the actions and the status line are left alone.
void TSelectionCommands::DocumentChanged(const TDocumentChange& c) {
    if (c.Has(ChangeSelection | ChangeModel | ChangeActive | ChangeSectionList)) {
        Notice.clear();
    }
    // A header's normals mode decides what a floating block's account says of its normals.
    if (c.Has(ChangeSelection | ChangeCells | ChangeSection | ChangeModel | ChangeActive |
              ChangeSectionList | ChangeCursor | ChangeHeader) &&
        !c.InStroke) {
        UpdateActions();
        ShowStatus();
    }
}

// The clipboard and the document are connected in the constructor, so a call can arrive before
// DeclareCommands has set Table.
void TSelectionCommands::UpdateActions() {
    if (Table) {
        Table->UpdateStates();
    }
}

// Puts the line together from the notice, the selection's own account and, with the select tool
// and no block afloat, the slice range. With no notice and no section to edit the label becomes
// empty.
void TSelectionCommands::ShowStatus() {
    const TVoxelSection* s = Context.EditableSection();
    QStringList parts;
    if (!Notice.isEmpty()) {
        parts << Notice;
    }
    if (s) {
        if (const std::string text = Context.Selection.StatusText(); !text.empty()) {
            parts << QString::fromStdString(text);
        }
        if (Context.Tools.Tool == ToolSelect && !Context.Selection.Floating()) {
            parts << QString::fromStdString(
                Context.Selection.SliceRangeText(Context.EditingAxis()));
        }
    }
    StatusLabel->setText(parts.join("; "));
}

// Offers the block in two forms: its own bytes, which the paste commands read, and a PNG of its
// front view for programs that take pictures. The bytes are set before the try, so a failure in
// drawing leaves them in place.
void TSelectionCommands::PutOnClipboard(const TVoxelBlock& block) {
    auto* mime = new QMimeData;
    mime->setData(VoxelBlockMimeType, Bytes(WriteBlockBytes(block)));
    try {
        const auto section = BlockAsSection(block);
        const TCanvas picture = RenderSectionPicture(*section, FrontViewOrient,
                                                     PictureCellSize(block), Context.Colours);
        mime->setData("image/png", Bytes(EncodePng(picture)));
    } catch (const std::exception&) {
        // The block itself is what matters; a picture that cannot be made is left out.
    }
    // The clipboard takes ownership of `mime`, so it must not be deleted here. The signal this
    // sets off leads to UpdateActions, which can then enable the pastes.
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Nothing to paste is a quiet notice on the status line; bytes that cannot be read get a message
// box with the reason. Both return nullopt, so the caller has no more to report.
std::optional<TVoxelBlock> TSelectionCommands::BlockOnClipboard() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(VoxelBlockMimeType)) {
        Notice = "The clipboard holds no voxels to paste";
        ShowStatus();
        return std::nullopt;
    }
    const QByteArray bytes = mime->data(VoxelBlockMimeType);
    TVoxelBlock block;
    // The span points into `bytes` without copying, so that array has to live until the read is
    // done.
    const TBlockReadResult read =
        ReadBlockBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 std::size_t(bytes.size())),
                       block);
    if (!read.Ok()) {
        MessageDlg("The voxels on the clipboard cannot be pasted: " + read.Error,
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
        return std::nullopt;
    }
    return block;
}

void TSelectionCommands::Copy() {
    if (!Context.EditableSection() || Context.Selection.Floating()) {
        return;
    }
    const TVoxelBlock block = Context.Selection.CopySelected();
    // An empty selection leaves the clipboard as it was, rather than replacing its content with an
    // empty block.
    if (block.CellCount() > 0) {
        PutOnClipboard(block);
    }
}

void TSelectionCommands::Cut() {
    if (Context.EditableSection() && !Context.Selection.Floating()) {
        // Copying must come first, because the deletion empties the cells that CopySelected reads.
        Copy();
        Context.Selection.DeleteSelected();
    }
}

void TSelectionCommands::Delete() {
    if (Context.EditableSection() && !Context.Selection.Floating()) {
        Context.Selection.DeleteSelected();
    }
}

void TSelectionCommands::FloatPasted(bool inPlace) {
    const TVoxelSection* s = Context.EditableSection();
    if (!s) {
        return;
    }
    std::optional<TVoxelBlock> block = BlockOnClipboard();
    if (!block) {
        return;
    }
    // Pasting in place uses the offset stored with the block; otherwise the selection works out a
    // position for the editing axis. This is settled in a statement of its own because the next
    // one moves the block away.
    const TCell at =
        inPlace ? block->Offset : Context.Selection.PastePosition(*block, Context.EditingAxis());
    Context.Selection.Float(std::move(*block), at);
}

void TSelectionCommands::Paste() {
    FloatPasted(false);
}

void TSelectionCommands::PasteInPlace() {
    FloatPasted(true);
}

void TSelectionCommands::SelectAll() {
    if (Context.EditableSection() && !Context.Selection.Floating()) {
        Context.Selection.SelectAll();
    }
}

void TSelectionCommands::Invert() {
    if (Context.EditableSection() && !Context.Selection.Floating()) {
        Context.Selection.Invert();
    }
}

void TSelectionCommands::Deselect() {
    if (Context.EditableSection()) {
        Context.Selection.Deselect();
    }
}

void TSelectionCommands::PlaceBlock() {
    // Asked before placing, while there is still a floating block to describe.
    const std::string converted = Context.Selection.NormalsConversion();
    const TEditOutcome outcome = Context.Selection.PlaceBlock();
    if (outcome == TEditOutcome::NoMemory) {
        MessageDlg("There is not enough memory to place the block; it is still afloat.",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    } else if (outcome == TEditOutcome::Changed && !converted.empty()) {
        // Set after PlaceBlock, since a selection change announced during placing clears the
        // notice in DocumentChanged. ShowStatus is then called directly, because setting the
        // notice announces nothing.
        Notice = QString::fromStdString("Placed: " + converted);
        ShowStatus();
    }
}

void TSelectionCommands::DropBlock() {
    Context.Selection.DropBlock();
}

void TSelectionCommands::MoveBlock(int columns, int rows, int slices) {
    const TSectionEditorState* s = Context.EditableState();
    if (!s || !Context.Selection.Floating()) {
        return;
    }
    const TVoxelView& view = *s->Views[0];
    TCell by;
    ViewMoveInSection(view, columns, rows, by.X, by.Y, by.Z);
    // The slices are added along the axis the view looks through, after ViewMoveInSection has set
    // `by` from the columns and rows. With axis 1, ten slices and no columns or rows, `by` becomes
    // (0, 10, 0).
    const int axis = view.GetAxis();
    (axis == 0 ? by.X : axis == 1 ? by.Y : by.Z) += slices;
    Context.Selection.MoveBlockBy(by);
}

} // namespace quolm
