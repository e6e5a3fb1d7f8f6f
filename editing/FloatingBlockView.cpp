#include "editing/FloatingBlockView.h"

#include <algorithm>

#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"

namespace quolm {

namespace {

// The column source and row source axes of a view along `axis`.
constexpr int ColumnAxis[3] = {1, 0, 0};
constexpr int RowAxis[3] = {2, 2, 1};

bool Reversed(const TVoxelView& view, int axis) {
    return axis == 0 ? view.ReverseX : axis == 1 ? view.ReverseY : view.ReverseZ;
}

// The view cells of source coordinates low..high (within 0..n-1) on an axis shown reversed or
// not.
void Span(int low, int high, int n, bool reversed, int& first, int& last) {
    first = reversed ? n - 1 - high : low;
    last = reversed ? n - 1 - low : high;
}

} // namespace

TFloatingBlockView::TFloatingBlockView(const TVoxelView& base) : Base(&base), Composite(base) {}

void TFloatingBlockView::Rebase() {
    Composite = *Base;
    Shown = {};
}

void TFloatingBlockView::Restore(const TViewCellRect& rect) {
    if (rect.Empty()) {
        return;
    }
    for (int column = rect.Left; column <= rect.Right; ++column) {
        const TVoxelViewCell* from = &Base->Cell(column, rect.Top);
        std::copy(from, from + (rect.Bottom - rect.Top + 1), &Composite.Cell(column, rect.Top));
    }
}

TViewCellRect TFloatingBlockView::Hide() {
    const TViewCellRect changed = Shown;
    Restore(Shown);
    Shown = {};
    return changed;
}

// Each ray the block crosses is walked from the slice again, but only where the block can
// change what the base view found: from where the walk meets the block to where it leaves it,
// and past that only when the voxel the base view found lay inside the block and is now gone.
TViewCellRect TFloatingBlockView::Show(const TVoxelBlock& block, const TCell& at, bool emptyToo) {
    TViewCellRect changed = Hide();
    const TVoxelSection& s = *Composite.Section;
    const int axis = Composite.GetAxis(), pAxis = ColumnAxis[axis], qAxis = RowAxis[axis];
    const int n[3] = {s.GridSizeX(), s.GridSizeY(), s.GridSizeZ()};
    const int from[3] = {at.X, at.Y, at.Z};
    const int depthCells = n[axis];
    if (n[pAxis] != Composite.Width || n[qAxis] != Composite.Height || block.CellCount() == 0) {
        return changed; // a view of another grid than its section's: nothing to show
    }
    const bool away = Composite.GetDirection() == dirAway;
    const int step = away ? -1 : 1;
    const int slice = Composite.Slice;
    const int blockLow = from[axis], blockHigh = from[axis] + block.Size(axis) - 1;
    const int nearD = away ? std::min(slice, blockHigh) : std::max(slice, blockLow);
    const int farD = away ? std::max(0, blockLow) : std::min(depthCells - 1, blockHigh);
    const int p0 = std::max(0, from[pAxis]),
              p1 = std::min(n[pAxis], from[pAxis] + block.Size(pAxis)) - 1;
    const int q0 = std::max(0, from[qAxis]),
              q1 = std::min(n[qAxis], from[qAxis] + block.Size(qAxis)) - 1;
    if ((away ? nearD < farD : nearD > farD) || slice < 0 || slice >= depthCells || p0 > p1 ||
        q0 > q1) {
        return changed; // the walk never meets the block
    }
    Span(p0, p1, Composite.Width, Reversed(Composite, pAxis), Shown.Left, Shown.Right);
    Span(q0, q1, Composite.Height, Reversed(Composite, qAxis), Shown.Top, Shown.Bottom);
    changed.Add(Shown);

    const bool normals = Composite.State->Spectrum == ModeNormals;
    const auto nearer = [away](int a, int b) { return away ? a > b : a < b; };
    const std::span<const TVoxelPacked> cells = block.StoredCells();
    const long long strides[3] = {(long long)block.SizeY() * block.SizeZ(), block.SizeZ(), 1};
    const std::uint8_t emptyDepth = std::uint8_t(away ? -1 : depthCells);
    for (int p = p0; p <= p1; ++p) {
        const int column = Reversed(Composite, pAxis) ? Composite.Width - 1 - p : p;
        for (int q = q0; q <= q1; ++q) {
            const int row = Reversed(Composite, qAxis) ? Composite.Height - 1 - q : q;
            TVoxelViewCell& cell = Composite.Cell(column, row);
            const bool baseHit = cell.Colour != EmptyCell;
            const int baseDepth = cell.Depth;
            if (baseHit && nearer(baseDepth, nearD)) {
                continue; // the base's voxel lies before the block
            }
            int c[3];
            c[pAxis] = p;
            c[qAxis] = q;
            const long long ray =
                (p - from[pAxis]) * strides[pAxis] + (q - from[qAxis]) * strides[qAxis];
            auto seen = [&](int d) -> TVoxelPacked { // the word at depth d once pasted
                const TVoxelPacked stored =
                    cells[std::size_t(ray + (d - blockLow) * strides[axis])];
                if (stored & BlockMemberMask) {
                    if (IsUsed(stored) || emptyToo) {
                        return stored & ~BlockMemberMask;
                    }
                }
                c[axis] = d;
                return s.Word(c[0], c[1], c[2]);
            };
            int d = nearD;
            TVoxelPacked found = 0;
            for (; nearer(d, farD) || d == farD; d += step) {
                if (IsUsed(found = seen(d))) {
                    break;
                }
            }
            if (!IsUsed(found)) {
                if (!baseHit || nearer(farD, baseDepth)) {
                    continue; // what the base found beyond the block still shows
                }
                for (; d >= 0 && d < depthCells; d += step) {
                    c[axis] = d;
                    if (IsUsed(found = s.Word(c[0], c[1], c[2]))) {
                        break;
                    }
                }
            }
            cell = IsUsed(found) ? TVoxelViewCell{std::uint16_t(normals ? PackedNormal(found)
                                                                        : PackedColour(found)),
                                                  std::uint8_t(d)}
                                 : TVoxelViewCell{EmptyCell, emptyDepth};
        }
    }
    return changed;
}

} // namespace quolm
