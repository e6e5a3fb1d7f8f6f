#pragma once
// A block floating over a view before it is placed: the view's cells as they will be once the
// block is pasted, worked out from the view's last refresh and the block, without writing the
// section or walking all of it again. Moving the block redoes only the cells it covered and
// covers, and says which those are, so that only they are painted again.

#include "editing/VoxelBlock.h"
#include "model/VoxelView.h"

namespace quolm {

class TFloatingBlockView {
public:
    // Over `base`, a view of the section as it was last refreshed; `base` must outlive this.
    explicit TFloatingBlockView(const TVoxelView& base);

    // Takes the base view again (after it was refreshed, turned or its section changed), with
    // no block shown.
    void Rebase();
    // Shows `block` with its cell 0, 0, 0 on section cell `at`, in place of the block shown
    // before, as PasteBlock would write it (`emptyToo`: its empty members empty the cells under
    // them). Gives the view cells that changed: those the block covered before and covers now.
    TViewCellRect Show(const TVoxelBlock& block, const TCell& at, bool emptyToo);
    // Takes the block away again; gives the cells that changed.
    TViewCellRect Hide();

    // The view with the block over it: paint it as the view itself.
    const TVoxelView& View() const { return Composite; }
    // The view cells the block covers now.
    const TViewCellRect& Covered() const { return Shown; }

private:
    void Restore(const TViewCellRect& rect);

    const TVoxelView* Base;
    TVoxelView Composite;
    TViewCellRect Shown;
};

} // namespace quolm
