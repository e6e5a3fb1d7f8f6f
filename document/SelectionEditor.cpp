/*
 * Keeps one selection over the active section's grid and, during a paste, a block afloat over it.
 * Commands alter these members and Tell announces it through the document; only deleting and
 * placing write cells, both through EditSection, which records the undo step. DocumentChanged
 * hears the document's notices in turn and starts the selection over when the section or its sizes
 * change. An open box is worked out again from the selection as it stood at the press, and a block
 * afloat from a source whose normals are still as copied.
 */
#include "document/SelectionEditor.h"

#include <algorithm>

#include "editing/BlockTurns.h"
#include "normals/NormalTurns.h"

namespace quolm {

namespace {

// Every axis but 0 and 1 gives Z, so the public functions check an axis from outside before it
// gets here.
int& Coord(TCell& c, int axis) {
    return axis == 0 ? c.X : axis == 1 ? c.Y : c.Z;
}

int Coord(const TCell& c, int axis) {
    return axis == 0 ? c.X : axis == 1 ? c.Y : c.Z;
}

TCell Plus(const TCell& a, const TCell& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}

std::string Sizes(int x, int y, int z) {
    return std::to_string(x) + " \u00d7 " + std::to_string(y) + " \u00d7 " + std::to_string(z);
}

std::string Voxels(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " voxel" : " voxels");
}

} // namespace

TSelectionEditor::TSelectionEditor(TVoxelDocument& doc, TSectionStates& states)
    : Doc(doc), States(states) {
    // The section states subscribed when they were made, and notices go out in order of
    // subscribing: by the time this object hears of a new model, the old cursors and views are
    // gone already.
    Subscription = Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
    // Subscribing tells nothing of a model that is already open, so its active section is taken up
    // here.
    StartOver();
}

TSelectionEditor::~TSelectionEditor() {
    Doc.Unsubscribe(Subscription);
}

void TSelectionEditor::Tell() {
    Doc.Announce(ChangeSelection);
}

void TSelectionEditor::StartOver() {
    Owner = Doc.ActiveSection();
    Current = Owner ? TSelection(*Owner) : TSelection();
    BoxOpen = false;
    BoxBase = TSelection();
    RangeSet = false;
}

void TSelectionEditor::DocumentChanged(const TDocumentChange& c) {
    if (c.Has(ChangeSelection)) {
        return;
    }
    const TVoxelSection* s = Doc.ActiveSection();
    if (IsFloating && s && s->Tailer.NormalsMode != FittedMode) {
        FitNormals(); // another section, or its header changed: the block takes its table
    }
    const bool otherGrid = s != Owner || (s && !Current.SameGrid(*s));
    // A section list that changed around the same active section leaves the selection alone; only
    // the block's outline is made again.
    if (c.Has(ChangeModel | ChangeActive | ChangeSectionList) || otherGrid) {
        // The observers hear of the new section from this very notice: no notice of its own.
        if (otherGrid || c.Has(ChangeModel)) {
            StartOver();
        }
        if (IsFloating) {
            ShowBlock();
        }
    }
}

TSliceRange TSelectionEditor::SliceRange(int axis) const {
    // A range set on one axis says nothing of the others: asked about those, the answer is the
    // cursor's slice, and it moves along with the cursor.
    if (RangeSet && Range.Axis == axis) {
        return Range;
    }
    const TSectionEditorState* s = States.Active();
    const int slice = s ? s->Cursor(axis) : 0;
    return {axis, slice, slice};
}

void TSelectionEditor::SetSliceRange(int axis, int from, int to) {
    const TVoxelSection* s = Doc.ActiveSection();
    if (!s || axis < 0 || axis > 2) {
        return;
    }
    const int last = std::max(s->Size(axis) - 1, 0);
    // The anchor is the clamped start and keeps the direction, which the sorted range loses: from
    // 7 to 4 gives Low 4, High 7 and anchor 7.
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    RangeSet = true;
    RangeAnchor = from;
    Range = {axis, std::min(from, to), std::max(from, to)};
    if (BoxOpen && BoxAxis == axis) {
        ApplyBox();
    }
    Tell();
}

void TSelectionEditor::ExtendSliceRange(int axis, int from, int to) {
    // Keys going 5 to 6 and 6 to 7 give 5..6 and then 5..7, as the second call keeps anchor 5 and
    // ignores its own `from`. Going back down to 4 gives 4..5.
    const int anchor = RangeSet && Range.Axis == axis ? RangeAnchor : from;
    SetSliceRange(axis, anchor, to);
}

void TSelectionEditor::ResetSliceRange() {
    if (!RangeSet) {
        return;
    }
    RangeSet = false;
    Tell();
}

void TSelectionEditor::BeginBox(const TCell& corner, int axis, TCombine how) {
    if (!Owner || axis < 0 || axis > 2) {
        return;
    }
    BoxOpen = true;
    // The selection before the press is kept whole, since each move of the mouse combines the box
    // with it afresh.
    BoxBase = Current;
    BoxHow = how;
    BoxFrom = BoxTo = corner;
    BoxAxis = axis;
    ApplyBox();
    Tell();
}

void TSelectionEditor::DragBox(const TCell& corner) {
    // Mouse moves within one cell change nothing, so the selection is not worked out again for
    // them.
    if (!BoxOpen || corner == BoxTo) {
        return;
    }
    BoxTo = corner;
    ApplyBox();
    Tell();
}

void TSelectionEditor::ApplyBox() {
    TCellBox box = TCellBox::Between(BoxFrom, BoxTo);
    const TSliceRange range = SliceRange(BoxAxis);
    Coord(box.Low, BoxAxis) = range.Low;
    Coord(box.High, BoxAxis) = range.High;
    // Starting from the base each time lets a box that shrinks give back the cells it covered a
    // moment ago; combining with Current would pile up every box of the drag.
    Current = BoxBase;
    Current.SelectBox(box, BoxHow);
}

void TSelectionEditor::SelectAll() {
    // With the box closed, a later change of the slice range no longer puts BoxBase and the old
    // box in place of this selection. The other selection commands close it for the same reason.
    BoxOpen = false;
    Current.SelectAll();
    Tell();
}

std::size_t TSelectionEditor::SelectByColour(const TCell& seed, TRegionScope scope, int sliceAxis,
                                             TCombine how) {
    if (!Owner) {
        return 0;
    }
    BoxOpen = false;
    const std::size_t region = Current.SelectColourRegion(*Owner, seed, scope, sliceAxis, how);
    Tell();
    return region;
}

void TSelectionEditor::Invert() {
    BoxOpen = false;
    Current.Invert();
    Tell();
}

void TSelectionEditor::Deselect() {
    BoxOpen = false;
    RangeSet = false;
    Current.Clear();
    Tell();
}

std::size_t TSelectionEditor::DeleteSelected() {
    if (Current.Empty()) {
        return 0;
    }
    std::size_t erased = 0;
    const TEditOutcome outcome = Doc.EditSection(ChangeSection, [&](TVoxelSection& s) {
        erased = EraseSelection(s, Current);
        // False tells EditSection that nothing changed, and then no step is recorded.
        return erased > 0;
    });
    // When no step could be kept for lack of memory, the section was put back, so the count taken
    // inside the edit no longer holds.
    return outcome == TEditOutcome::Changed ? erased : 0;
}

TVoxelBlock TSelectionEditor::CopySelected() const {
    return Owner && !Current.Empty() ? CopySelection(*Owner, Current) : TVoxelBlock();
}

TCell TSelectionEditor::PastePosition(const TVoxelBlock& block, int viewAxis) const {
    TVoxelSection* s = Doc.ActiveSection();
    if (!s) {
        return block.Offset;
    }
    TCell at{};
    for (int axis = 0; axis < 3; ++axis) {
        const int size = block.Size(axis);
        const int grid = s->Size(axis);
        // Across the view a block of size 4 with the cursor at 5 starts at 3 and covers 3 to 6. A
        // block of size 10 in a grid of 7 starts at -1, hanging over by one cell below and two
        // above.
        int p =
            axis == viewAxis ? Coord(block.Offset, axis) : States.Of(*s).Cursor(axis) - size / 2;
        // Inside the grid where it fits; a block larger than the grid hangs over both sides.
        p = size <= grid ? std::clamp(p, 0, grid - size) : (grid - size) / 2;
        Coord(at, axis) = p;
    }
    return at;
}

void TSelectionEditor::Float(TVoxelBlock block, const TCell& at) {
    if (block.CellCount() == 0) {
        return;
    }
    // The empty turn drops the turns of a block that floated before; this one counts its own from
    // here.
    Take(std::move(block), {});
    At = at;
    IsFloating = true;
    ShowBlock();
    Tell();
}

void TSelectionEditor::ShowBlock() {
    const TVoxelSection* s = Doc.ActiveSection();
    BlockMembers = s ? TSelection(*s) : TSelection();
    if (IsFloating) {
        // Needed after each change of the block's place or shape, since PlaceBlock makes these
        // cells the selection.
        BlockMembers.SelectBlock(Afloat, At, TCombine::Replace);
    }
}

int TSelectionEditor::SectionNormalsMode() const {
    const TVoxelSection* s = Doc.ActiveSection();
    return s ? s->Tailer.NormalsMode : 0;
}

TVoxelBlock TSelectionEditor::Fitted(const TVoxelBlock& source, const TAxisTurn& turn) const {
    const int sectionMode = SectionNormalsMode();
    // A block that does not say which table it came from is taken to share the section's.
    const int blockMode = source.NormalsMode != 0 ? source.NormalsMode : sectionMode;
    const bool convert = NormalsNeedConverting(blockMode, sectionMode);
    // With no conversion the same table stands on both sides, and the remap carries the turn
    // alone.
    const TNormalRemap remap = NormalsRemap(blockMode, convert ? sectionMode : blockMode, turn);
    TVoxelBlock fitted = source;
    if (!IsIdentity(remap)) {
        RemapNormals(fitted.StoredCells(), remap);
    }
    if (convert) {
        fitted.NormalsMode = std::uint8_t(sectionMode);
    }
    return fitted;
}

void TSelectionEditor::Take(TVoxelBlock source, const TAxisTurn& turn) {
    // Everything that can fail comes first: a block that cannot be had leaves the one afloat.
    TVoxelBlock fitted = Fitted(source, turn);
    Source = std::move(source);
    Turn = turn;
    Afloat = std::move(fitted);
    // Remembered so that DocumentChanged can tell when the active section uses another table than
    // the one the block was fitted to.
    FittedMode = SectionNormalsMode();
}

void TSelectionEditor::FitNormals() {
    // Fitting from Source, not from Afloat, keeps the rounding to the nearest normal from adding
    // up as the block goes from section to section. The cells stay put, so the outline needs no
    // update.
    Afloat = Fitted(Source, Turn);
    FittedMode = SectionNormalsMode();
}

bool TSelectionEditor::ConvertsNormals() const {
    return IsFloating && NormalsNeedConverting(Source.NormalsMode, FittedMode);
}

std::string TSelectionEditor::NormalsConversion() const {
    return ConvertsNormals() ? NormalsConversionText(Source.NormalsMode, FittedMode) : "";
}

void TSelectionEditor::SetEmptyToo(bool value) {
    if (PasteEmpty == value) {
        return;
    }
    PasteEmpty = value;
    if (IsFloating) {
        Tell();
    }
}

void TSelectionEditor::MoveBlockBy(const TCell& by) {
    if (!IsFloating || by == TCell{0, 0, 0}) {
        return;
    }
    At = Plus(At, by);
    ShowBlock();
    Tell();
}

void TSelectionEditor::TurnBlock(int axis, int quarterTurns) {
    if (!IsFloating || axis < 0 || axis > 2) {
        return;
    }
    // Read before Take, which replaces Source by the turned block.
    const TBlockSizes before = Source.SizesXYZ();
    Take(quolm::TurnBlock(Source, axis, quarterTurns),
         Turn.Then(TAxisTurn::QuarterTurn(axis, quarterTurns)));
    // About the block's centre: the corner moves by half the change of each size, rounded
    // towards zero, so that turning back (or on round) brings the block back where it was.
    for (int a = 0; a < 3; ++a) {
        // A block 5 by 2 turned to 2 by 5 moves by (5 - 2) / 2 = 1 and (2 - 5) / 2 = -1; the next
        // turn moves it by -1 and 1, back to where it began.
        Coord(At, a) += (before[std::size_t(a)] - Afloat.Size(a)) / 2;
    }
    ShowBlock();
    Tell();
}

void TSelectionEditor::FlipBlock(int axis) {
    if (!IsFloating || axis < 0 || axis > 2) {
        return;
    }
    // A flip keeps the block's cells where they are.
    Take(quolm::FlipBlock(Source, axis), Turn.Then(TAxisTurn::Mirror(axis)));
    ShowBlock();
    Tell();
}

TPasteResult TSelectionEditor::MeasureBlock() const {
    const TVoxelSection* s = Doc.ActiveSection();
    return IsFloating && s ? MeasurePaste(*s, Afloat, At) : TPasteResult{};
}

TEditOutcome TSelectionEditor::PlaceBlock() {
    if (!IsFloating) {
        return TEditOutcome::Unchanged;
    }
    const TEditOutcome outcome = Doc.EditSection(ChangeSection, [&](TVoxelSection& s) {
        // A block that changes no cell gives Unchanged and no step, yet it is let go below all the
        // same.
        return PasteBlock(s, Afloat, At, PasteEmpty).Changed > 0;
    });
    if (outcome == TEditOutcome::NoMemory) {
        return outcome; // the block stays afloat: nothing of it is lost
    }
    // What was placed stays selected, ready to be deleted or copied again.
    BoxOpen = false;
    // The outline's cells become the selection before BlockMembers is emptied.
    Current = BlockMembers;
    IsFloating = false;
    Source = Afloat = TVoxelBlock();
    BlockMembers = TSelection();
    Tell();
    return outcome;
}

void TSelectionEditor::DropBlock() {
    if (!IsFloating) {
        return;
    }
    IsFloating = false;
    Source = Afloat = TVoxelBlock();
    BlockMembers = TSelection();
    Tell();
}

std::string TSelectionEditor::StatusText() const {
    const TVoxelSection* s = Doc.ActiveSection();
    if (!s) {
        return {};
    }
    if (IsFloating) {
        const TPasteResult fit = MeasureBlock();
        std::string text = "Block " + Sizes(Afloat.SizeX(), Afloat.SizeY(), Afloat.SizeZ()) +
                           " at " + std::to_string(At.X) + " " + std::to_string(At.Y) + " " +
                           std::to_string(At.Z) + ": " + Voxels(Afloat.VoxelCount());
        if (fit.Clipped > 0) {
            text += ", " + std::to_string(fit.Clipped) + " outside the grid";
        }
        if (ConvertsNormals()) {
            text += std::string("; its ") + NormalsGameName(Source.NormalsMode) +
                    " normals become the nearest " + NormalsGameName(FittedMode) + " ones";
        }
        return text + " (Enter places it, Escape drops it)";
    }
    std::string text;
    // The sizes are those of the box around the selection, which may hold cells that are not
    // selected; the voxels are counted within the selection itself.
    if (!Current.Empty()) {
        const TCellBox& box = Current.Bounds();
        text = "Selected " + Sizes(box.SizeX(), box.SizeY(), box.SizeZ()) + ", " +
               Voxels(Current.CountVoxels(*s));
    }
    return text;
}

std::string TSelectionEditor::SliceRangeText(int axis) const {
    if (!Doc.ActiveSection() || axis < 0 || axis > 2) {
        return {};
    }
    // Low and High are equal when no range was set on this axis, which gives the text for a single
    // slice.
    const TSliceRange range = SliceRange(axis);
    const char name = "XYZ"[axis];
    if (range.Low == range.High) {
        return "Select in slice " + std::to_string(range.Low) + " of " + name;
    }
    return "Select through slices " + std::to_string(range.Low) + "\u2013" +
           std::to_string(range.High) + " of " + name;
}

} // namespace quolm
