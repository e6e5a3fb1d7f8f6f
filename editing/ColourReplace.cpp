/*
 * Single passes over a section's packed words recolour or count the used cells of one palette
 * index; unused cells are skipped even when their colour bits match.
 */
#include "editing/ColourReplace.h"

namespace quolm {

namespace {

constexpr TVoxelPacked ColourBits = 0xFF00;

bool HasColour(TVoxelPacked word, std::uint8_t colour) {
    return IsUsed(word) && PackedColour(word) == colour;
}

} // namespace

std::size_t ReplaceColour(TVoxelSection& section, std::uint8_t from, std::uint8_t to) {
    if (from == to || !section.HasGridMemory()) {
        return 0; // a grid without memory holds no voxel
    }
    std::size_t changed = 0;
    for (TVoxelPacked& word : section.Cells()) {
        if (HasColour(word, from)) {
            // Only bits 8 to 15 are replaced: with `to` 0x2A, low bits 0x1207 become 0x2A07.
            word = (word & ~ColourBits) | (TVoxelPacked(to) << 8);
            ++changed;
        }
    }
    return changed;
}

std::size_t CountColour(const TVoxelSection& section, std::uint8_t colour) {
    std::size_t count = 0;
    for (TVoxelPacked word : section.Cells()) {
        count += HasColour(word, colour) ? 1 : 0;
    }
    return count;
}

} // namespace quolm
