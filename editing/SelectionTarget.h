#pragma once
// What the Select and Wand tools choose cells through: the selection of the active section. The
// selection editor implements it, so that what they choose is shown and counted; tests implement
// it on a bare selection.

#include <cstddef>

#include "editing/CellBox.h"
#include "editing/Selection.h"

namespace quolm {

class TSelectionTarget {
public:
    virtual ~TSelectionTarget() = default;

    // A box from the corner pressed, across the editing view whose axis is `axis`, combined
    // with the selection as it is now; DragBox moves its other corner.
    virtual void BeginBox(const TCell& corner, int axis, TCombine how) = 0;
    virtual void DragBox(const TCell& corner) = 0;
    // The region of the seed's colour; gives its size.
    virtual std::size_t SelectByColour(const TCell& seed, TRegionScope scope, int sliceAxis,
                                       TCombine how) = 0;
    // The slices from..to across `axis` that a box reaches through.
    virtual void SetSliceRange(int axis, int from, int to) = 0;
};

} // namespace quolm
