#include "model/ModelMemory.h"

#include <cstdio>
#include <system_error>

#include "model/Voxel.h"
#include "model/VxlInput.h"
#include "platform/SystemMemory.h"

namespace quolm {

std::uint64_t SectionGridBytes(int xSize, int ySize, int zSize) {
    // Tested before the casts below, where a negative size would wrap to a huge unsigned one.
    if (xSize <= 0 || ySize <= 0 || zSize <= 0) {
        return 0;
    }
    return std::uint64_t(xSize) * std::uint64_t(ySize) * std::uint64_t(zSize) *
           sizeof(TVoxelPacked);
}

std::uint64_t VxlGridBytes(TVxlInput& input) {
    TVoxelHeader header{};
    if (input.ReadAt(0, &header, sizeof header) != std::int64_t(sizeof header)) {
        return 0;
    }
    const std::int64_t n = header.NumSections;
    // The tailers come after the header, n section headers of 28 bytes and the body: with n = 2
    // the first is 56 + BodySize bytes past the header.
    std::int64_t tailerPos = std::int64_t(sizeof header) +
                             std::int64_t(sizeof(TVoxelSectionHeader)) * n +
                             std::int64_t(header.BodySize);
    std::uint64_t total = 0;
    // A header that claims more sections than the file holds stops at the first missing
    // tailer, as the load does.
    for (std::int64_t k = 0; k < n; ++k, tailerPos += std::int64_t(sizeof(TVoxelSectionTailer))) {
        TVoxelSectionTailer tailer{};
        if (input.ReadAt(tailerPos, &tailer, sizeof tailer) != std::int64_t(sizeof tailer)) {
            break;
        }
        total += SectionGridBytes(tailer.XSize, tailer.YSize, tailer.ZSize);
    }
    return total;
}

std::uint64_t VxlFileGridBytes(const std::string& path) {
    try {
        // A look at the header and the tailers, before the file is read: the read itself
        // finishes an unfinished rewrite, and says so.
        TVxlFileInput input(path, false);
        return VxlGridBytes(input);
    } catch (const std::system_error&) {
        return 0;
    }
}

std::uint64_t MemoryAllowanceFor(std::uint64_t physicalBytes) {
    return physicalBytes == 0 ? MaxModelGridBytes : physicalBytes / 4;
}

std::uint64_t MemoryAllowance() {
    return MemoryAllowanceFor(PhysicalMemoryBytes());
}

std::string MemorySizeText(std::uint64_t bytes) {
    static const char* const units[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB"};
    double value = double(bytes);
    int unit = 0;
    // 4200000000 is divided three times and gives "4.2 GB". The largest 64-bit count is about 18
    // EB, so the last unit is enough.
    while (value >= 1000 && unit < 6) {
        value /= 1000;
        ++unit;
    }
    char text[32];
    if (unit == 0) {
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    } else {
        std::snprintf(text, sizeof text, value < 10 ? "%.1f %s" : "%.0f %s", value, units[unit]);
    }
    return text;
}

} // namespace quolm
