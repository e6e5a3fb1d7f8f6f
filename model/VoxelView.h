#pragma once
// The 2-D projection of a section along one of its axes, starting at the cursor's slice.

#include <cstdint>
#include <vector>

#include "model/VoxelTypes.h"

namespace quolm {

class TVoxelSection;
class TSectionEditorState;

enum TVoxelViewDir : std::uint8_t { dirTowards = 0, dirAway = 1 };

enum TVoxelViewOrient : std::uint8_t {
    OrientBackToFront = 0,
    OrientFrontToBack = 1,
    OrientRightToLeft = 2,
    OrientLeftToRight = 3,
    OrientTopToBottom = 4,
    OrientBottomToTop = 5
};

// The view captions, indexed by orientation; each begins with one blank.
extern const char* const OrientCaptions[6];

constexpr std::uint16_t EmptyCell = 256;

// A rectangle of view cells, corners included: what part of a view changed.
struct TViewCellRect {
    int Left = 0, Top = 0;
    int Right = -1, Bottom = -1; // left of Left: no cell

    bool Empty() const { return Right < Left || Bottom < Top; }
    // The smallest rectangle holding both.
    void Add(const TViewCellRect& other) {
        if (other.Empty()) {
            return;
        }
        if (Empty()) {
            *this = other;
            return;
        }
        Left = Left < other.Left ? Left : other.Left;
        Top = Top < other.Top ? Top : other.Top;
        Right = Right > other.Right ? Right : other.Right;
        Bottom = Bottom > other.Bottom ? Bottom : other.Bottom;
    }
    bool operator==(const TViewCellRect&) const = default;
};

struct TVoxelViewCell {
    std::uint16_t Colour; // colour or normal index seen, or EmptyCell
    std::uint8_t Depth;   // coordinate on the view's axis of the voxel seen
};

class TVoxelView {
public:
    // A view of `section` from the slice of `state`'s cursor.
    TVoxelView(TVoxelSection& section, const TSectionEditorState& state, std::uint8_t axis,
               TVoxelViewDir direction);

    void CalcSize();
    void UpdateReversal();
    void Refresh();
    // Recomputes only the ray through section cell (x, y, z), from the slice of the last
    // Refresh: after a change of that one cell the view is as a full Refresh would leave it.
    void RefreshRayThrough(int x, int y, int z);
    void SetDirection(TVoxelViewDir dir);

    TVoxelViewDir GetDirection() const { return Direction; }
    std::uint8_t GetAxis() const { return Axis; }
    TVoxelViewOrient GetOrient() const {
        return TVoxelViewOrient(Axis * 2 + (Direction == dirAway ? 1 : 0));
    }

    // Section coordinates of a cell; the coordinate on the view's axis is the slice.
    void TranslateClick(int column, int row, int& x, int& y, int& z) const;
    // The cell under which the section's current cursor lies.
    void GetCursorCell(int& column, int& row) const;

    TVoxelViewCell& Cell(int column, int row) { return Cells[std::size_t(column) * Height + row]; }
    const TVoxelViewCell& Cell(int column, int row) const {
        return Cells[std::size_t(column) * Height + row];
    }

    std::uint8_t Axis;
    TVoxelViewDir Direction;
    bool ReverseX = false;
    bool ReverseY = false;
    bool ReverseZ = false;
    int Slice = 0;
    int Width = 0;
    int Height = 0;
    std::vector<TVoxelViewCell> Cells; // column-major: Cells[column * Height + row]
    TVoxelSection* Section;
    const TSectionEditorState* State;

private:
    struct TPendingRay {
        std::uint32_t Ray;  // index of the ray's cell within a slab of the grid
        std::uint32_t Cell; // index into Cells of the view cell it paints
    };
    std::vector<TPendingRay> Pending; // rays still walking, reused by every Refresh

    bool Reversed(int axis) const;
    // Stores the ray found at (p, q) of the view's column and row source axes.
    void StoreRay(int p, int q, int depth, TVoxelPacked voxel, bool found, bool normals);
};

} // namespace quolm
