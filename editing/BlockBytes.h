#pragma once
// A block as the bytes of the program's own clipboard format, so that two running editors
// exchange blocks, and reading them back. The reader takes bytes from another program: every
// size and count is checked before it is used, and a damaged block gives an error, never more
// memory than the block it states (at most 255 x 255 x 255 cells).
//
// The bytes, little-endian:
//   8  "QuolmBlk"
//   1  version (1)
//   3  size on x, y, z: 1 to 255 each
//   6  offset on x, y, z: signed 16-bit each (where the block was copied from)
//   1  normals mode of the section it came from (0 unknown)
//   then runs over the cells in the block's order (x outermost, z innermost) until every cell
//   is told, each a kind byte and a cell count (LEB128, 1 to 4 bytes, 1 to the cells left):
//   0  cells outside the block
//   1  empty member cells
//   2  member voxels all alike: colour and normal follow once
//   3  member voxels: colour and normal follow for each
//   Nothing may follow the last run.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editing/VoxelBlock.h"

namespace quolm {

// The clipboard's type for these bytes.
inline constexpr const char* VoxelBlockMimeType = "application/x-quolm-voxel-block";

// The bytes of `block`. Throws std::invalid_argument for a block of no cells or an offset
// beyond a signed 16-bit number.
std::vector<std::uint8_t> WriteBlockBytes(const TVoxelBlock& block);

struct TBlockReadResult {
    std::string Error; // empty when the block was read
    bool Ok() const { return Error.empty(); }
};

// Reads a block from `bytes`; on failure `block` stays as it was and Error says why.
TBlockReadResult ReadBlockBytes(std::span<const std::uint8_t> bytes, TVoxelBlock& block);

} // namespace quolm
