/*
 * Turns and flips are both reduced to an axis map, which says for each new axis which old axis
 * feeds it and whether it runs backwards. The same map moves a whole block, a single cell or a set
 * of sizes, so the cell functions agree with what the block functions do. Several quarter turns
 * are made by applying one map repeatedly, each time with the sizes the previous turn left. The
 * public turn and flip functions check the axis first, because the map builders do not.
 */
#include "editing/BlockTurns.h"

#include <stdexcept>
#include <string>

namespace quolm {

namespace {

// A map of block cells that only swaps and reverses axes: new coordinate k is old coordinate
// From[k], reversed (size - 1 - c) where Reverse[k] says so.
struct TAxisMap {
    std::array<int, 3> From{0, 1, 2};
    std::array<bool, 3> Reverse{false, false, false};
};

void CheckAxis(int axis) {
    if (axis < 0 || axis > 2) {
        throw std::invalid_argument("block axis " + std::to_string(axis) + " is not 0, 1 or 2");
    }
}

// One right-handed quarter turn about `axis`.
TAxisMap QuarterTurn(int axis) {
    switch (axis) {
    case 0: // (x, y, z) -> (x, Z - 1 - z, y)
        return {{0, 2, 1}, {false, true, false}};
    case 1: // (x, y, z) -> (z, y, X - 1 - x)
        return {{2, 1, 0}, {false, false, true}};
    default: // (x, y, z) -> (Y - 1 - y, x, z)
        return {{1, 0, 2}, {true, false, false}};
    }
}

TAxisMap Flip(int axis) {
    TAxisMap map;
    map.Reverse[std::size_t(axis)] = true;
    return map;
}

TBlockSizes MappedSizes(const TBlockSizes& sizes, const TAxisMap& map) {
    return {sizes[std::size_t(map.From[0])], sizes[std::size_t(map.From[1])],
            sizes[std::size_t(map.From[2])]};
}

// `sizes` are those before the map. With sizes 4 x 3 x 2, a turn about z takes (1, 0, 0) to (3 - 1
// - 0, 1, 0) = (2, 1, 0).
TCell MappedCell(const TCell& cell, const TBlockSizes& sizes, const TAxisMap& map) {
    const int old[3] = {cell.X, cell.Y, cell.Z};
    int moved[3];
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t j = std::size_t(map.From[k]);
        moved[k] = map.Reverse[k] ? sizes[j] - 1 - old[j] : old[j];
    }
    return {moved[0], moved[1], moved[2]};
}

// The new index of a cell is an affine function of its old coordinates: Start + Step[j] * c_j.
TVoxelBlock Mapped(const TVoxelBlock& block, const TAxisMap& map) {
    const TBlockSizes sizes = block.SizesXYZ();
    const TBlockSizes to = MappedSizes(sizes, map);
    TVoxelBlock result = TVoxelBlock::ForOverwrite(to[0], to[1], to[2]); // a cell for every cell
    result.Offset = block.Offset;
    result.NormalsMode = block.NormalsMode;
    // Index strides of the new block, z innermost. Turning 2 x 3 x 1 about z gives 3 x 2 x 1 with
    // strides 2, 1, 1, so start = 4 and step = {1, -2, 1}: old (1, 0, 0) lands at 5, which is new
    // (2, 1, 0).
    const long long strides[3] = {(long long)to[1] * to[2], to[2], 1};
    long long start = 0, step[3] = {0, 0, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t j = std::size_t(map.From[k]);
        if (map.Reverse[k]) {
            start += (sizes[j] - 1) * strides[k];
            step[j] = -strides[k];
        } else {
            step[j] = strides[k];
        }
    }
    const std::span<const TVoxelPacked> from = block.StoredCells();
    TVoxelPacked* cells = result.StoredCells().data();
    // `i` simply counts up, so these loops must keep the storage order, x outermost and z
    // innermost.
    std::size_t i = 0;
    for (int x = 0; x < sizes[0]; ++x) {
        for (int y = 0; y < sizes[1]; ++y) {
            long long at = start + step[0] * x + step[1] * y;
            for (int z = 0; z < sizes[2]; ++z, ++i, at += step[2]) {
                cells[at] = from[i];
            }
        }
    }
    return result;
}

// C++ remainders keep the sign, hence the second step: -1 gives 3, and 5 gives 1.
int QuarterCount(int quarterTurns) {
    return ((quarterTurns % 4) + 4) % 4;
}

} // namespace

TVoxelBlock TurnBlock(const TVoxelBlock& block, int axis, int quarterTurns) {
    CheckAxis(axis);
    const int n = QuarterCount(quarterTurns);
    if (n == 0) {
        return block;
    }
    TVoxelBlock turned = Mapped(block, QuarterTurn(axis));
    for (int i = 1; i < n; ++i) {
        turned = Mapped(turned, QuarterTurn(axis));
    }
    return turned;
}

TVoxelBlock FlipBlock(const TVoxelBlock& block, int axis) {
    CheckAxis(axis);
    return Mapped(block, Flip(axis));
}

TCell TurnedCell(const TCell& cell, const TBlockSizes& sizes, int axis, int quarterTurns) {
    CheckAxis(axis);
    TCell c = cell;
    TBlockSizes s = sizes;
    for (int i = 0; i < QuarterCount(quarterTurns); ++i) {
        // The cell goes first, since it needs the sizes from before this turn.
        c = MappedCell(c, s, QuarterTurn(axis));
        s = MappedSizes(s, QuarterTurn(axis));
    }
    return c;
}

TBlockSizes TurnedSizes(const TBlockSizes& sizes, int axis, int quarterTurns) {
    CheckAxis(axis);
    // An even count brings each size back to its own axis; an odd one swaps the two sizes across
    // the turn's axis.
    return QuarterCount(quarterTurns) % 2 == 0 ? sizes : MappedSizes(sizes, QuarterTurn(axis));
}

TCell FlippedCell(const TCell& cell, const TBlockSizes& sizes, int axis) {
    CheckAxis(axis);
    return MappedCell(cell, sizes, Flip(axis));
}

TCell MoveBlock(TVoxelBlock& block, std::span<const TBlockMove> moves, const TCell& followed) {
    TCell cell = followed;
    for (const TBlockMove& move : moves) {
        if (move.Turn) {
            // The cell is mapped before the block is replaced, while SizesXYZ still gives the old
            // sizes. A bad axis throws here, leaving the earlier moves applied to `block`.
            cell = TurnedCell(cell, block.SizesXYZ(), move.Axis, move.QuarterTurns);
            block = TurnBlock(block, move.Axis, move.QuarterTurns);
        } else {
            cell = FlippedCell(cell, block.SizesXYZ(), move.Axis);
            block = FlipBlock(block, move.Axis);
        }
    }
    return cell;
}

TAxisTurn AxisTurnOf(const TBlockMove& move) {
    return move.Turn ? TAxisTurn::QuarterTurn(move.Axis, move.QuarterTurns)
                     : TAxisTurn::Mirror(move.Axis);
}

TAxisTurn AxisTurnOf(std::span<const TBlockMove> moves) {
    TAxisTurn turn;
    for (const TBlockMove& move : moves) {
        // Turns about different axes do not commute, so the moves are chained in their given
        // order.
        turn = turn.Then(AxisTurnOf(move));
    }
    return turn;
}

} // namespace quolm
