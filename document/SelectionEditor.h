#pragma once
// The selection of the active section and a block floating over it until it is placed: the
// Select tools' boxes and regions, select all, invert and deselect, and Delete, Cut, Copy and
// Paste. Every change of cells runs through the document as one undo step; a change of the
// selection or of the floating block is told as ChangeSelection.
//
// Another section or model gives an empty selection over its grid, and so does a section whose
// sizes changed; a floating block stays afloat over the section that becomes active.
//
// A floating block's normals turn with it: each is the entry of the section's table nearest to
// its vector as copied, turned by every turn and flip since, so turning back gives the normals
// back exactly. A block copied from a section of the other game's normals has them taken to the
// nearest of the active section's table in the same step.

#include <cstddef>
#include <string>

#include "document/SectionStates.h"
#include "document/VoxelDocument.h"
#include "editing/Selection.h"
#include "editing/SelectionTarget.h"
#include "editing/VoxelBlock.h"
#include "model/AxisTurn.h"

namespace quolm {

// The slices a box of the Select tool reaches through, along the editing view's axis.
struct TSliceRange {
    int Axis = 2;
    int Low = 0, High = 0;
    bool operator==(const TSliceRange&) const = default;
};

class TSelectionEditor : public TSelectionTarget {
public:
    // The cursor of the sections is the one `states` keeps.
    TSelectionEditor(TVoxelDocument& doc, TSectionStates& states);
    ~TSelectionEditor() override;
    TSelectionEditor(const TSelectionEditor&) = delete;
    TSelectionEditor& operator=(const TSelectionEditor&) = delete;

    // The selection, over the active section's grid.
    const TSelection& Selection() const { return Current; }
    bool HasSelection() const { return !Current.Empty(); }

    // The slices a box reaches through across `axis`: the cursor's slice, unless the range was
    // set (by a drag in a side view or the slice keys) on that axis since the Select tool was
    // chosen.
    TSliceRange SliceRange(int axis) const;
    bool SliceRangeSet() const { return RangeSet; }
    // Sets the range to the slices from..to (in either order, clamped to the section); the box
    // drawn last reaches through it at once.
    void SetSliceRange(int axis, int from, int to) override;
    // A slice key moved the cursor from slice `from` to `to`: the range runs from where the
    // keys started to `to`.
    void ExtendSliceRange(int axis, int from, int to);
    // Back to the cursor's slice.
    void ResetSliceRange();

    // The Select tool's box in the editing view, whose axis is `axis`: its two corners are the
    // cells pressed and dragged to, and it reaches through the slice range. It is combined
    // with the selection as it was when the press came, and stays open to changes of the
    // range until another selection command.
    void BeginBox(const TCell& corner, int axis, TCombine how) override;
    void DragBox(const TCell& corner) override;

    void SelectAll();
    // The region of the seed's colour (see TSelection::SelectColourRegion); gives its size.
    std::size_t SelectByColour(const TCell& seed, TRegionScope scope, int sliceAxis,
                               TCombine how) override;
    void Invert();
    // Nothing selected, and the slice range back at the cursor.
    void Deselect();

    // Erases the selected voxels as one undo step; gives how many there were.
    std::size_t DeleteSelected();
    // The selected cells as a block (one of no cells when nothing is selected).
    TVoxelBlock CopySelected() const;

    // Where Paste puts `block` in the active section: centred on the cursor across the editing
    // view (axis `viewAxis`), at the depth it was copied from along it, kept inside the grid
    // where it fits.
    TCell PastePosition(const TVoxelBlock& block, int viewAxis) const;
    // The block floats with its cell 0, 0, 0 on `at`, in place of one floating already. A
    // block of no cells does not float.
    void Float(TVoxelBlock block, const TCell& at);
    bool Floating() const { return IsFloating; }
    // The block as placing it writes it: turned, flipped, its normals fitted to the section.
    const TVoxelBlock& Block() const { return Afloat; }
    // Whether its normals come from the other game's table and are taken to the section's;
    // "Red Alert 2 normals converted to the nearest Tiberian Sun ones" when they are, else "".
    bool ConvertsNormals() const;
    std::string NormalsConversion() const;
    const TCell& BlockAt() const { return At; }
    // "Paste empty cells too": the block's empty cells empty the cells under them.
    bool EmptyToo() const { return PasteEmpty; }
    void SetEmptyToo(bool value);
    void MoveBlockBy(const TCell& by);
    // A quarter turn or a flip about the block's centre.
    void TurnBlock(int axis, int quarterTurns);
    void FlipBlock(int axis);
    // What placing the block now would copy and clip.
    TPasteResult MeasureBlock() const;
    // The block's member cells within the grid, as a selection, for their outline.
    const TSelection& BlockCells() const { return BlockMembers; }
    // Pastes the block as one undo step and lets go of it; nothing is recorded when it changes
    // no cell.
    TEditOutcome PlaceBlock();
    // Lets go of the block without pasting it.
    void DropBlock();

    // The status bar's account: the selection's box and voxels with the slice range, or the
    // floating block's place and what falls outside the grid.
    std::string StatusText() const;
    // The Select tool's account of the slices a box across `axis` reaches through.
    std::string SliceRangeText(int axis) const;

private:
    void DocumentChanged(const TDocumentChange& change);
    // The selection over the active section's grid, empty, the box closed.
    void StartOver();
    void ApplyBox();
    void ShowBlock();
    int SectionNormalsMode() const;
    // The block with its normals turned by `turn` and taken to the active section's table.
    TVoxelBlock Fitted(const TVoxelBlock& source, const TAxisTurn& turn) const;
    // Source, Turn and Afloat from a block as turned and flipped, and those turns.
    void Take(TVoxelBlock source, const TAxisTurn& turn);
    // Afloat again from Source, for the active section's table.
    void FitNormals();
    void Tell();

    TVoxelDocument& Doc;
    TSectionStates& States;
    int Subscription = 0;
    const TVoxelSection* Owner = nullptr;
    TSelection Current;

    // The box drawn last, and the selection it was combined with.
    bool BoxOpen = false;
    TSelection BoxBase;
    TCombine BoxHow = TCombine::Replace;
    TCell BoxFrom{}, BoxTo{};
    int BoxAxis = 2;
    bool RangeSet = false;
    TSliceRange Range;
    int RangeAnchor = 0;

    bool IsFloating = false;
    // The block as floated, turned and flipped, its normals as they were copied; the turns and
    // flips since; the normals mode of the section Afloat was fitted to.
    TVoxelBlock Source;
    TAxisTurn Turn;
    int FittedMode = -1;
    TVoxelBlock Afloat;
    TCell At{};
    bool PasteEmpty = false;
    TSelection BlockMembers;
};

} // namespace quolm
