#pragma once
// A crafted model file: `n` sections of 255 x 255 x 255 sharing one table of empty columns.
// 64 of them are a quarter of a megabyte whose grids would take 4.2 GB.

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/SectionRecords.h"

namespace quolm {

inline std::vector<std::uint8_t> EmptySpanModel(int n) {
    std::vector<std::uint8_t> bytes(802 + 28 * std::size_t(n), 0);
    const std::uint32_t sections = std::uint32_t(n), body = 255 * 255 * 4;
    std::memcpy(bytes.data() + 20, &sections, 4);
    std::memcpy(bytes.data() + 28, &body, 4);
    bytes.resize(bytes.size() + body, 0xFF); // the start and the end table are one
    for (int k = 0; k < n; ++k) {
        TVoxelSectionTailer t{};
        t.XSize = t.YSize = t.ZSize = 255;
        t.NormalsMode = 2;
        const auto* p = reinterpret_cast<const std::uint8_t*>(&t);
        bytes.insert(bytes.end(), p, p + sizeof t);
    }
    return bytes;
}

} // namespace quolm
