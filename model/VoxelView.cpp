#include "model/VoxelView.h"

#include <algorithm>

#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"

namespace quolm {

const char* const OrientCaptions[6] = {" Back to Front", " Front to Back", " Right to Left",
                                       " Left to Right", " Top to Bottom", " Bottom to Top"};

namespace {

// ReverseX, ReverseY, ReverseZ by orientation.
constexpr bool ReversalTable[6][3] = {{false, false, true}, {false, true, true},
                                      {false, true, true},  {true, true, true},
                                      {false, true, false}, {true, true, false}};

// The column source and row source axes of a view along `axis`.
constexpr int ColumnAxis[3] = {1, 0, 0};
constexpr int RowAxis[3] = {2, 2, 1};

constexpr int Block = 16;

// Whether any of `Block` words from `words` holds a voxel: one test for the whole block, which
// the compiler turns into a few vector instructions.
bool AnyUsed(const TVoxelPacked* words) {
    TVoxelPacked any = 0;
    for (int i = 0; i < Block; ++i) {
        any |= words[i];
    }
    return (any & UsedMask) != 0;
}

// Whether any of `count` words holds a voxel: one pass without early exit.
bool AnyUsedIn(const TVoxelPacked* words, std::size_t count) {
    TVoxelPacked any = 0;
    for (std::size_t i = 0; i < count; ++i) {
        any |= words[i];
    }
    return (any & UsedMask) != 0;
}

// The first cell holding a voxel when walking a column of n cells from `start` by `step`
// (+1 or -1), or -1. The first cells are tested one by one, as most rays of a filled section
// stop there; then empty stretches are skipped a block at a time.
int FirstUsed(const TVoxelPacked* column, int start, int n, int step) {
    int d = start;
    for (int i = 0; i < 4 && d >= 0 && d < n; ++i, d += step) {
        if (IsUsed(column[d])) {
            return d;
        }
    }
    // The first block of a block at a time, where the cell sits within its block.
    auto blockAt = [&](int at) { return step > 0 ? column + at : column + at - Block + 1; };
    auto fits = [&](int at) { return step > 0 ? at + Block <= n : at - Block + 1 >= 0; };
    bool checkedRest = false;
    while (fits(d) && !AnyUsed(blockAt(d))) {
        d += step * Block;
        if (!checkedRest) {
            // A column empty this far is often empty to its end: one pass without early exit
            // says so.
            checkedRest = true;
            TVoxelPacked rest = 0;
            for (int i = step > 0 ? d : 0, end = step > 0 ? n : d + 1; i < end; ++i) {
                rest |= column[i];
            }
            if (!(rest & UsedMask)) {
                return -1;
            }
        }
    }
    for (; d >= 0 && d < n; d += step) {
        if (IsUsed(column[d])) {
            return d;
        }
    }
    return -1;
}

} // namespace

TVoxelView::TVoxelView(TVoxelSection& section, const TSectionEditorState& state, std::uint8_t axis,
                       TVoxelViewDir direction)
    : Axis(axis), Direction(direction), Section(&section), State(&state) {
    CalcSize();
    UpdateReversal();
    Refresh();
}

void TVoxelView::CalcSize() {
    Width = Section->Size(ColumnAxis[Axis]);
    Height = Section->Size(RowAxis[Axis]);
    Cells.assign(std::size_t(Width) * std::size_t(Height), TVoxelViewCell{EmptyCell, 0});
}

void TVoxelView::UpdateReversal() {
    const bool* flags = ReversalTable[GetOrient()];
    ReverseX = flags[0];
    ReverseY = flags[1];
    ReverseZ = flags[2];
}

void TVoxelView::SetDirection(TVoxelViewDir dir) {
    Direction = dir;
    UpdateReversal();
    Refresh();
}

bool TVoxelView::Reversed(int axis) const {
    return axis == 0 ? ReverseX : axis == 1 ? ReverseY : ReverseZ;
}

void TVoxelView::StoreRay(int p, int q, int depth, TVoxelPacked voxel, bool found, bool normals) {
    const int column = Reversed(ColumnAxis[Axis]) ? Width - 1 - p : p;
    const int row = Reversed(RowAxis[Axis]) ? Height - 1 - q : q;
    TVoxelViewCell& cell = Cell(column, row);
    cell.Depth = std::uint8_t(depth);
    cell.Colour = found ? (normals ? PackedNormal(voxel) : PackedColour(voxel)) : EmptyCell;
}

// Each ray starts at the slice and walks the view's axis until it meets a used voxel. The walk
// visits slab after slab of the grid in memory order, so even the rays along X, which cross
// the grid's slowest axis, read memory sequentially.
void TVoxelView::Refresh() {
    const TVoxelSection& s = *Section;
    const int n = s.Size(Axis);
    Slice = State->Cursor(Axis);
    const bool normals = State->Spectrum == ModeNormals;
    const int step = Direction == dirAway ? -1 : 1;
    const int emptyDepth = Direction == dirAway ? -1 : n;
    const bool consistent = s.GridSizeX() == s.XSize() && s.GridSizeY() == s.YSize() &&
                            s.GridSizeZ() == s.ZSize() && Width == s.Size(ColumnAxis[Axis]) &&
                            Height == s.Size(RowAxis[Axis]);

    // Start every ray empty; the walk overwrites the ones that find a voxel.
    for (TVoxelViewCell& cell : Cells) {
        cell = TVoxelViewCell{EmptyCell, std::uint8_t(emptyDepth)};
    }
    if (!consistent || n <= 0 || Slice < 0 || Slice >= n || Width == 0 || Height == 0 ||
        !s.HasGridMemory()) {
        return; // a grid without memory holds no voxel
    }

    const int nx = s.XSize(), ny = s.YSize(), nz = s.ZSize();
    const TVoxelPacked* grid = s.Cells().data();
    if (Axis == 2) {
        for (int x = 0; x < nx; ++x) {
            for (int y = 0; y < ny; ++y) {
                const TVoxelPacked* column = s.Column(x, y);
                const int d = FirstUsed(column, Slice, n, step);
                if (d >= 0) {
                    StoreRay(x, y, d, column[d], true, normals);
                }
            }
        }
        return;
    }

    // Axis X: rays are indexed y * nz + z within each x slab. Axis Y: rays are indexed by z
    // within each y row of one x plane. Each slab visits only the rays still walking (a ray
    // that meets a voxel leaves the list), so a ray costs one visit per cell it passes.
    const std::size_t raysPerSlab = Axis == 0 ? std::size_t(ny) * nz : std::size_t(nz);
    const int planes = Axis == 0 ? 1 : nx;
    Pending.resize(raysPerSlab);
    for (int plane = 0; plane < planes; ++plane) {
        // Each ray's cell within a slab, and the view cell it paints.
        std::size_t r = 0;
        for (int p = 0; p < (Axis == 0 ? ny : 1); ++p) {
            const int source = Axis == 0 ? p : plane; // on the view's column source axis
            const int column = Reversed(ColumnAxis[Axis]) ? Width - 1 - source : source;
            for (int z = 0; z < nz; ++z, ++r) {
                const int row = Reversed(RowAxis[Axis]) ? Height - 1 - z : z;
                Pending[r] = {std::uint32_t(r), std::uint32_t(column * Height + row)};
            }
        }
        std::size_t remaining = raysPerSlab;
        for (int d = Slice; d >= 0 && d < n && remaining > 0; d += step) {
            const TVoxelPacked* slab = Axis == 0
                                           ? grid + std::size_t(d) * raysPerSlab
                                           : grid + (std::size_t(plane) * ny + d) * std::size_t(nz);
            // While most rays are still walking, an empty slab is passed over after one
            // vectorised read instead of a visit per ray.
            if (2 * remaining > raysPerSlab && !AnyUsedIn(slab, raysPerSlab)) {
                continue;
            }
            std::size_t kept = 0;
            for (std::size_t i = 0; i < remaining; ++i) {
                const TPendingRay ray = Pending[i];
                const TVoxelPacked voxel = slab[ray.Ray];
                if (IsUsed(voxel)) {
                    Cells[ray.Cell] = TVoxelViewCell{
                        std::uint16_t(normals ? PackedNormal(voxel) : PackedColour(voxel)),
                        std::uint8_t(d)};
                } else {
                    Pending[kept++] = ray;
                }
            }
            remaining = kept;
        }
    }
}

void TVoxelView::RefreshRayThrough(int x, int y, int z) {
    const TVoxelSection& s = *Section;
    const int coords[3] = {x, y, z};
    const int p = coords[ColumnAxis[Axis]], q = coords[RowAxis[Axis]];
    const int n = s.Size(Axis);
    if (p < 0 || q < 0 || p >= Width || q >= Height || !s.InGrid(x, y, z)) {
        return;
    }
    const bool normals = State->Spectrum == ModeNormals;
    const int step = Direction == dirAway ? -1 : 1;
    int c[3] = {x, y, z};
    for (int d = Slice; d >= 0 && d < n; d += step) {
        c[Axis] = d;
        const TVoxelPacked voxel = s.Word(c[0], c[1], c[2]);
        if (IsUsed(voxel)) {
            StoreRay(p, q, d, voxel, true, normals);
            return;
        }
    }
    StoreRay(p, q, Direction == dirAway ? -1 : n, 0, false, normals);
}

void TVoxelView::TranslateClick(int column, int row, int& x, int& y, int& z) const {
    const int c = column, r = row;
    switch (Axis) {
    case 0:
        x = Slice;
        y = ReverseY ? Width - 1 - c : c;
        z = ReverseZ ? Height - 1 - r : r;
        break;
    case 1:
        x = ReverseX ? Width - 1 - c : c;
        y = Slice;
        z = ReverseZ ? Height - 1 - r : r;
        break;
    default:
        x = ReverseX ? Width - 1 - c : c;
        y = ReverseY ? Height - 1 - r : r;
        z = Slice;
        break;
    }
}

void TVoxelView::GetCursorCell(int& column, int& row) const {
    const int p = State->Cursor(ColumnAxis[Axis]);
    const int q = State->Cursor(RowAxis[Axis]);
    column = Reversed(ColumnAxis[Axis]) ? Width - 1 - p : p;
    row = Reversed(RowAxis[Axis]) ? Height - 1 - q : q;
}

} // namespace quolm
