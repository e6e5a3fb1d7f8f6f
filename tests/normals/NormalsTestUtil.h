#pragma once
// Sections, shapes and files for the normals tests.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "model/VoxelSection.h"
#include "tests/support/TestRandom.h"

namespace quolm::test {

inline TVoxelUnpacked Voxel(int colour, int normal) {
    return TVoxelUnpacked{std::uint8_t(colour), std::uint8_t(normal), 0, 1};
}

// Every cell of the box [x0, x1] x [y0, y1] x [z0, z1] (inclusive) set to `v`.
inline void FillBox(TVoxelSection& s, std::array<int, 3> low, std::array<int, 3> high,
                    TVoxelUnpacked v = Voxel(1, 0)) {
    for (int x = low[0]; x <= high[0]; ++x) {
        for (int y = low[1]; y <= high[1]; ++y) {
            for (int z = low[2]; z <= high[2]; ++z) {
                s.SetVoxel(x, y, z, v);
            }
        }
    }
}

inline void FillAll(TVoxelSection& s, TVoxelUnpacked v = Voxel(1, 0)) {
    FillBox(s, {0, 0, 0}, {s.XSize() - 1, s.YSize() - 1, s.ZSize() - 1}, v);
}

inline int CountUsed(const TVoxelSection& s) {
    int n = 0;
    for (TVoxelPacked cell : s.Cells()) {
        n += IsUsed(cell) ? 1 : 0;
    }
    return n;
}

// Voxels of random colour and normal in about `percent` of the cells, with random flags left
// in every cell, as a previous run of some tool might leave them.
inline void FillRandom(TVoxelSection& s, std::uint32_t seed, int percent) {
    TTestRandom r{seed};
    for (TVoxelPacked& cell : s.Cells()) {
        const bool used = r.Below(100) < percent;
        cell = PackVoxel({std::uint8_t(r.Below(256)), std::uint8_t(r.Below(256)),
                          std::uint8_t(r.Below(256)), std::uint8_t(used ? 1 : 0)});
    }
}

// A solid section with one tunnel winding through it: along x in rows y = 1, 3, ... of each
// layer z = 1, 3, ..., back and forth, row after row and layer after layer. The tunnel is open
// to the outside only at its last cell (openAtEnd, straight up to the top layer) or only at its
// first cell (1, 1, 1), straight down to z = 0. Returns the cell at the tunnel's far end from
// the opening.
inline std::array<int, 3> CarveSerpentine(TVoxelSection& s, bool openAtEnd) {
    FillAll(s);
    const int sx = s.XSize(), sy = s.YSize(), sz = s.ZSize();
    std::vector<std::array<int, 3>> path;
    const int rows = (sy - 1) / 2, layers = (sz - 1) / 2;
    bool forward = true;
    for (int l = 0; l < layers; ++l) {
        for (int i = 0; i < rows; ++i) {
            const int r = l % 2 == 0 ? i : rows - 1 - i;
            const int y = 1 + 2 * r, z = 1 + 2 * l;
            path.push_back({forward ? 1 : sx - 2, y, z});
            path.push_back({forward ? sx - 2 : 1, y, z});
            forward = !forward;
        }
    }
    auto carve = [&](std::array<int, 3> from, std::array<int, 3> to) {
        for (;;) {
            s.SetVoxel(from[0], from[1], from[2], TVoxelUnpacked{});
            if (from == to) {
                return;
            }
            for (int a = 0; a < 3; ++a) {
                from[a] += from[a] < to[a] ? 1 : from[a] > to[a] ? -1 : 0;
            }
        }
    };
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        carve(path[i], path[i + 1]);
    }
    const std::array<int, 3> first = path.front(), last = path.back();
    if (openAtEnd) {
        carve(last, {last[0], last[1], sz - 1});
        return first;
    }
    carve(first, {first[0], first[1], 0});
    return last;
}

// A fresh folder in the system temporary folder, removed with its contents at the end.
class TTempFolder {
public:
    TTempFolder() {
        // A random name, made only where nothing is yet.
        std::random_device random;
        for (int tries = 0; tries < 100 && Path.empty(); ++tries) {
            const std::filesystem::path folder =
                std::filesystem::temp_directory_path() /
                ("quolm-normals-" + std::to_string(random()) + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(folder, error) && !error) {
                Path = folder.string();
            }
        }
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return Path + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
        return File(name);
    }

    std::string Path;
};

} // namespace quolm::test
