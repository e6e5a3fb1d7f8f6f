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
#include "views/PngWriter.h"
#include "views/SectionPicture.h"
#include "views/ViewNavigation.h"

namespace quolm {

namespace {

constexpr int ShiftedMove = 10; // cells a move with Shift held goes

QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The picture's cell size: a few pixels a cell, a large block at one.
int PictureCellSize(const TVoxelBlock& block) {
    const int side = std::max({block.SizeX(), block.SizeY(), block.SizeZ()});
    return std::clamp(256 / std::max(side, 1), 1, 8);
}

} // namespace

TSelectionCommands::TSelectionCommands(TEditorContext& context, TSliceViews& views, QWidget* window)
    : QObject(window), Context(context), Views(views), Window(window) {
    StatusLabel = new QLabel(window);
    StatusLabel->setObjectName("pnlSelection");
    StatusLabel->setContentsMargins(12, 0, 4, 0);
    Subscription = Context.Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { UpdateActions(); });
}

TSelectionCommands::~TSelectionCommands() {
    Context.Doc.Unsubscribe(Subscription);
}

QAction* TSelectionCommands::AddCommand(QMenu* menu, const char* name, const QString& caption,
                                        const QList<QKeySequence>& keys,
                                        void (TSelectionCommands::*command)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return action;
}

void TSelectionCommands::BuildEditItems(QMenu* edit) {
    edit->addSeparator();
    CutItem =
        AddCommand(edit, "mnuCut", "Cu&t", {QKeySequence("Ctrl+X")}, &TSelectionCommands::Cut);
    CopyItem =
        AddCommand(edit, "mnuCopy", "&Copy", {QKeySequence("Ctrl+C")}, &TSelectionCommands::Copy);
    PasteItem = AddCommand(edit, "mnuPaste", "&Paste", {QKeySequence("Ctrl+V")},
                           &TSelectionCommands::Paste);
    PasteInPlaceItem =
        AddCommand(edit, "mnuPasteInPlace", "Paste in Pla&ce", {QKeySequence("Ctrl+Shift+V")},
                   &TSelectionCommands::PasteInPlace);
    DeleteItem = AddCommand(edit, "mnuDelete", "&Delete", {QKeySequence(Qt::Key_Delete)},
                            &TSelectionCommands::Delete);
    edit->addSeparator();
    SelectAllItem = AddCommand(edit, "mnuSelectAll", "Select A&ll", {QKeySequence("Ctrl+Shift+A")},
                               &TSelectionCommands::SelectAll);
    InvertItem = AddCommand(edit, "mnuInvertSelection", "&Invert Selection",
                            {QKeySequence("Ctrl+I")}, &TSelectionCommands::Invert);
    DeselectItem = AddCommand(edit, "mnuDeselect", "D&eselect", {QKeySequence(Qt::Key_Escape)},
                              &TSelectionCommands::Deselect);
    edit->addSeparator();
    BlockMenu = edit->addMenu("Floating &Block");
    BlockMenu->setObjectName("mnuBlock");
    BuildBlockMenu(BlockMenu);
    EmptyTooItem = edit->addAction("Paste Empty Cells Too");
    EmptyTooItem->setObjectName("mnuPasteEmptyToo");
    EmptyTooItem->setCheckable(true);
    connect(EmptyTooItem, &QAction::toggled, this,
            [this](bool on) { Context.Selection.SetEmptyToo(on); });
    UpdateActions();
}

void TSelectionCommands::BuildBlockMenu(QMenu* block) {
    AddCommand(block, "mnuBlockPlace", "&Place",
               {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
               &TSelectionCommands::PlaceBlock);
    AddCommand(block, "mnuBlockDrop", "&Drop", {QKeySequence(Qt::Key_Escape)},
               &TSelectionCommands::DropBlock);
    block->addSeparator();
    struct TMove {
        const char* Name;
        const char* Caption;
        Qt::Key Key;
        int Columns, Rows, Slices;
    };
    static const TMove moves[] = {
        {"mnuBlockLeft", "Move Left (Shift: ten cells)", Qt::Key_Left, -1, 0, 0},
        {"mnuBlockRight", "Move Right (Shift: ten cells)", Qt::Key_Right, 1, 0, 0},
        {"mnuBlockUp", "Move Up (Shift: ten cells)", Qt::Key_Up, 0, -1, 0},
        {"mnuBlockDown", "Move Down (Shift: ten cells)", Qt::Key_Down, 0, 1, 0},
        {"mnuBlockNextSlice", "Move to the Next Slice (Shift: ten)", Qt::Key_PageUp, 0, 0, 1},
        {"mnuBlockPreviousSlice", "Move to the Previous Slice (Shift: ten)", Qt::Key_PageDown, 0, 0,
         -1}};
    for (const TMove& m : moves) {
        QAction* item = block->addAction(m.Caption);
        item->setObjectName(m.Name);
        // Shift moves ten cells at a time.
        item->setShortcuts({QKeySequence(m.Key), QKeySequence(Qt::SHIFT | m.Key)});
        connect(item, &QAction::triggered, this, [this, m = &m] {
            const int by = QApplication::keyboardModifiers() & Qt::ShiftModifier ? ShiftedMove : 1;
            MoveBlock(m->Columns * by, m->Rows * by, m->Slices * by);
        });
    }
    block->addSeparator();
    for (int axis = 0; axis < 3; ++axis) {
        const QChar name = QChar("XYZ"[axis]);
        QAction* turn = block->addAction(QString("Turn About %1").arg(name));
        turn->setObjectName(QString("mnuBlockTurn%1").arg(name));
        turn->setShortcut(QKeySequence(QString("Alt+%1").arg(name)));
        connect(turn, &QAction::triggered, this,
                [this, axis] { Context.Selection.TurnBlock(axis, 1); });
    }
    for (int axis = 0; axis < 3; ++axis) {
        const QChar name = QChar("XYZ"[axis]);
        QAction* flip = block->addAction(QString("Flip Along %1").arg(name));
        flip->setObjectName(QString("mnuBlockFlip%1").arg(name));
        flip->setShortcut(QKeySequence(QString("Alt+Shift+%1").arg(name)));
        connect(flip, &QAction::triggered, this,
                [this, axis] { Context.Selection.FlipBlock(axis); });
    }
}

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

void TSelectionCommands::UpdateActions() {
    if (!CutItem) {
        return;
    }
    const TSelectionEditor& editor = Context.Selection;
    const bool editable = Context.EditableSection() != nullptr;
    const bool floating = editor.Floating();
    const bool selected = editable && !floating && editor.HasSelection();
    CutItem->setEnabled(selected);
    CopyItem->setEnabled(selected);
    DeleteItem->setEnabled(selected);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const bool pasteable = editable && mime && mime->hasFormat(VoxelBlockMimeType);
    PasteItem->setEnabled(pasteable);
    PasteInPlaceItem->setEnabled(pasteable);
    SelectAllItem->setEnabled(editable && !floating);
    InvertItem->setEnabled(editable && !floating);
    // Escape drops a floating block, or else lets go of the selection: one of the two only.
    DeselectItem->setEnabled(editable && !floating &&
                             (editor.HasSelection() || editor.SliceRangeSet()));
    // The submenu itself stays open to show its keys.
    for (QAction* item : BlockMenu->actions()) {
        item->setEnabled(editable && floating);
    }
}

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
    QGuiApplication::clipboard()->setMimeData(mime);
}

std::optional<TVoxelBlock> TSelectionCommands::BlockOnClipboard() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(VoxelBlockMimeType)) {
        Notice = "The clipboard holds no voxels to paste";
        ShowStatus();
        return std::nullopt;
    }
    const QByteArray bytes = mime->data(VoxelBlockMimeType);
    TVoxelBlock block;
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
    if (block.CellCount() > 0) {
        PutOnClipboard(block);
    }
}

void TSelectionCommands::Cut() {
    if (Context.EditableSection() && !Context.Selection.Floating()) {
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
    const std::string converted = Context.Selection.NormalsConversion();
    const TEditOutcome outcome = Context.Selection.PlaceBlock();
    if (outcome == TEditOutcome::NoMemory) {
        MessageDlg("There is not enough memory to place the block; it is still afloat.",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    } else if (outcome == TEditOutcome::Changed && !converted.empty()) {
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
    const int axis = view.GetAxis();
    (axis == 0 ? by.X : axis == 1 ? by.Y : by.Z) += slices;
    Context.Selection.MoveBlockBy(by);
}

} // namespace quolm
