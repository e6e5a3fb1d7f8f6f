#pragma once
// Quarter turns and flips of a block, exact: every cell goes to one cell, and a turn permutes
// the block's sizes. The functions on cells say where one cell of the block goes, so that a
// caller can keep a chosen cell (the one under the mouse, the landing corner) in its place.
//
// A quarter turn about an axis is the right-handed one: about z, x goes to y and y to -x (anti-
// clockwise seen from above); about x, y goes to z; about y, z goes to x. Turn and flip keep
// the block's Offset and NormalsMode.

#include <span>

#include "editing/VoxelBlock.h"
#include "model/AxisTurn.h"

namespace quolm {

// The block turned `quarterTurns` times about `axis` (0 x, 1 y, 2 z); a negative count turns
// the other way. Throws std::invalid_argument for another axis.
TVoxelBlock TurnBlock(const TVoxelBlock& block, int axis, int quarterTurns = 1);
// The block reversed along `axis`: cell x goes to size - 1 - x. Throws std::invalid_argument
// for another axis.
TVoxelBlock FlipBlock(const TVoxelBlock& block, int axis);

// Where cell `cell` of a block of `sizes` lands in the block TurnBlock makes of it.
TCell TurnedCell(const TCell& cell, const TBlockSizes& sizes, int axis, int quarterTurns = 1);
// The sizes of that block.
TBlockSizes TurnedSizes(const TBlockSizes& sizes, int axis, int quarterTurns = 1);
// Where cell `cell` of a block of `sizes` lands in the block FlipBlock makes of it.
TCell FlippedCell(const TCell& cell, const TBlockSizes& sizes, int axis);

// One turn or flip of a block, as the window's keys or the command line ask for it.
struct TBlockMove {
    bool Turn;            // a quarter turn, else a flip
    int Axis;             // 0 x, 1 y, 2 z
    int QuarterTurns = 1; // for a turn: how many (negative: the other way)
};

// Turns and flips `block` by `moves` in order; gives where its cell `followed` is afterwards.
// Placing the block so that this cell stays where it was turns it about that cell.
TCell MoveBlock(TVoxelBlock& block, std::span<const TBlockMove> moves, const TCell& followed);

// What the moves do to the block's axes, in order: the turn its normal vectors take with it.
TAxisTurn AxisTurnOf(const TBlockMove& move);
TAxisTurn AxisTurnOf(std::span<const TBlockMove> moves);

} // namespace quolm
