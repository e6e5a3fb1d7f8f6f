#include "normals/OstmerNormals.h"

#include <algorithm>

#include "normals/NormalTables.h"
#include "normals/SurfaceAnalysis.h"

namespace quolm {

namespace {

// The lines along y or along x through one row of z values, walked in from one side: per z,
// whether that line has yet to meet a voxel.
struct TPendingLines {
    std::array<std::uint8_t, 256> Pending{};
    int Remaining = 0;

    explicit TPendingLines(int sizeZ) : Remaining(sizeZ) {
        std::fill(Pending.begin(), Pending.begin() + sizeZ, std::uint8_t(1));
    }
    // ORs `bit` into the masks of the voxels of `column` that are the first on their line.
    void Meet(const TVoxelPacked* column, std::uint8_t* masks, int sizeZ, std::uint8_t bit) {
        for (int z = 0; z < sizeZ; ++z) {
            if (Pending[std::size_t(z)] && IsUsed(column[z])) {
                masks[z] |= bit;
                Pending[std::size_t(z)] = 0;
                --Remaining;
            }
        }
    }
};

} // namespace

TNormalsReport::TNormalsReport() {
    NormalTable.fill(0);
    NormalTable[0] = LeaveAloneNormal;
}

void TNormalsReport::SizeMasks(const TVoxelSection& section) {
    VisibilityMasks.assign(section.Cells().size(), 0);
    MaskSizeX = section.GridSizeX();
    MaskSizeY = section.GridSizeY();
    MaskSizeZ = section.GridSizeZ();
}

// Every walk reads whole columns in memory order: the lines along y and x are walked for a
// row of z values at once.
void TNormalsReport::ComputeVisibilityMasks(const TVoxelSection& section, bool fillHidden) {
    SizeMasks(section);
    if (VisibilityMasks.empty()) {
        return;
    }
    const int sx = MaskSizeX, sy = MaskSizeY, sz = MaskSizeZ;
    const auto masksOf = [&](int x, int y) {
        return VisibilityMasks.data() +
               (std::size_t(x) * std::size_t(sy) + std::size_t(y)) * std::size_t(sz);
    };
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TVoxelPacked* column = section.Column(x, y);
            int low = 0;
            while (low < sz && !IsUsed(column[low])) {
                ++low;
            }
            if (low == sz) {
                continue;
            }
            int high = sz - 1;
            while (!IsUsed(column[high])) {
                --high;
            }
            masksOf(x, y)[low] |= SeenFromLowZ;
            masksOf(x, y)[high] |= SeenFromHighZ;
        }
    }
    for (int x = 0; x < sx; ++x) {
        TPendingLines fromLeft(sz), fromRight(sz);
        for (int y = 0; y < sy && fromLeft.Remaining > 0; ++y) {
            fromLeft.Meet(section.Column(x, y), masksOf(x, y), sz, SeenFromLowY);
        }
        for (int y = sy - 1; y >= 0 && fromRight.Remaining > 0; --y) {
            fromRight.Meet(section.Column(x, y), masksOf(x, y), sz, SeenFromHighY);
        }
    }
    for (int y = 0; y < sy; ++y) {
        TPendingLines fromFront(sz), fromBack(sz);
        for (int x = 0; x < sx && fromFront.Remaining > 0; ++x) {
            fromFront.Meet(section.Column(x, y), masksOf(x, y), sz, SeenFromLowX);
        }
        for (int x = sx - 1; x >= 0 && fromBack.Remaining > 0; --x) {
            fromBack.Meet(section.Column(x, y), masksOf(x, y), sz, SeenFromHighX);
        }
    }
    if (!fillHidden) {
        return;
    }
    const auto marked = [](const TVoxelPacked* column, int z) {
        return (column[z] & ExteriorMarkBit) != 0;
    };
    for (int x = 1; x < sx - 1; ++x) {
        for (int y = 1; y < sy - 1; ++y) {
            const TVoxelPacked* column = section.Column(x, y);
            const TVoxelPacked* front = section.Column(x - 1, y);
            const TVoxelPacked* back = section.Column(x + 1, y);
            const TVoxelPacked* left = section.Column(x, y - 1);
            const TVoxelPacked* right = section.Column(x, y + 1);
            std::uint8_t* masks = masksOf(x, y);
            for (int z = 1; z < sz - 1; ++z) {
                if (!IsUsed(column[z]) || masks[z] != 0) {
                    continue;
                }
                masks[z] = std::uint8_t(
                    (marked(front, z) ? SeenFromLowX : 0) | (marked(left, z) ? SeenFromLowY : 0) |
                    (marked(column, z - 1) ? SeenFromLowZ : 0) |
                    (marked(back, z) ? SeenFromHighX : 0) | (marked(right, z) ? SeenFromHighY : 0) |
                    (marked(column, z + 1) ? SeenFromHighZ : 0));
            }
        }
    }
}

void TNormalsReport::ApplyNormalsTable(TVoxelSection& section) const {
    if (MaskSizeX != section.GridSizeX() || MaskSizeY != section.GridSizeY() ||
        MaskSizeZ != section.GridSizeZ() || VisibilityMasks.size() != section.Cells().size()) {
        return;
    }
    const bool leaveHidden = NormalTable[0] == LeaveAloneNormal;
    std::vector<TVoxelPacked>& cells = section.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::uint8_t mask = VisibilityMasks[i];
        if (!IsUsed(cells[i]) || (mask == 0 && leaveHidden)) {
            continue;
        }
        cells[i] = (cells[i] & ~TVoxelPacked(0xFF)) | NormalTable[mask & 63];
    }
}

void RunOstmerNormals(TVoxelSection& section, const std::string& onormalsPath) {
    TNormalsReport report;
    report.LoadNormalsTable(onormalsPath);
    report.SizeMasks(section);
    ComputeFaceMasks(section);
    report.ComputeVisibilityMasks(section, true);
    report.ApplyNormalsTable(section);
    section.Tailer.NormalsMode = NormalsModeTiberianSun;
}

} // namespace quolm
