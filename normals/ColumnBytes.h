#pragma once
// Moving a column's bit sets to and from one byte per cell, eight cells at a time, so that the
// loops over the cells themselves stay plain and the compiler can vectorise them.

#include <array>
#include <cstdint>

#include "normals/ColumnBits.h"

namespace quolm {

using TColumnBytes = std::array<std::uint8_t, 256>;

// The bits of bytes that are each 0 or 1 (all 256 bytes are read).
TColumnBits BitsOfBytes(const TColumnBytes& bytes);
// The same for the first `count` bytes (0 to 256; the bits above stay clear), for a column
// shorter than the grid's largest.
TColumnBits BitsOfBytes(const TColumnBytes& bytes, int count);

// bytes[z] := value where `bits` has z set, else 0; `value` is a single bit (1, 2, 4, ... 128).
void BitsToBytes(const TColumnBits& bits, std::uint8_t value, TColumnBytes& bytes);
// bytes[z] |= value where `bits` has z set.
void OrBitsIntoBytes(const TColumnBits& bits, std::uint8_t value, TColumnBytes& bytes);

} // namespace quolm
