// quolm-cli sample: writes the sample model the editor starts on, a small tank of three
// sections, so that every view shows colour ramps, depth and a few slices worth editing.

#include <algorithm>
#include <cmath>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "model/Voxel.h"
#include "resources/Resources.h"

namespace quolm::cli {

namespace {

// Palette ramps of the display palette (each runs light to dark over 16 entries).
constexpr int KhakiRamp = 112;
constexpr int SteelRamp = 144;
constexpr int RemapRamp = 16;

TVoxelSection& AddSection(TVoxel& model, const char* name, int x, int y, int z) {
    const auto number = std::uint32_t(model.Sections.size());
    model.Sections.push_back(std::make_unique<TVoxelSection>(name, number, x, y, z));
    TVoxelSection& s = *model.Sections.back();
    s.Tailer.NormalsMode = 4;
    return s;
}

// Darker towards the bottom, so the side views show the shape's height.
void Put(TVoxelSection& s, int x, int y, int z, int ramp, int normal) {
    const int shade = std::clamp(12 - z * 12 / std::max(1, s.ZSize() - 1), 0, 15);
    s.SetVoxel(x, y, z, {std::uint8_t(ramp + shade), std::uint8_t(normal), 0, 1});
}

void BuildHull(TVoxelSection& s) {
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                // Sloped front and back plates, tracks along both sides.
                const int slope = std::max(0, z - 3);
                if (x < slope || x >= s.XSize() - slope) {
                    continue;
                }
                const bool track = y < 3 || y >= s.YSize() - 3;
                if (track && z > 3) {
                    continue;
                }
                Put(s, x, y, z, track ? SteelRamp : KhakiRamp, track ? 100 : 50);
            }
        }
    }
}

void BuildTurret(TVoxelSection& s) {
    const double cx = (s.XSize() - 1) / 2.0, cy = (s.YSize() - 1) / 2.0;
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                const double r = std::hypot(x - cx, y - cy);
                if (r <= s.XSize() / 2.0 - z * 0.6) {
                    Put(s, x, y, z, z == s.ZSize() - 1 ? RemapRamp : KhakiRamp, 70);
                }
            }
        }
    }
}

void BuildBarrel(TVoxelSection& s) {
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                if ((y == 1 || z == 1) && !(x == s.XSize() - 1 && y == 1 && z == 1)) {
                    Put(s, x, y, z, SteelRamp, 120); // hollow muzzle at the end
                }
            }
        }
    }
}

} // namespace

int RunSample(const TWords& words) {
    const TArgs args(words, {}, {});
    args.ExpectPositional(1, "OUT");
    auto owned = std::make_unique<TVoxel>();
    TVoxel& model = *owned;
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model.LoadFromBytes(builtin.data(), builtin.size());
    model.Sections.clear();
    BuildHull(AddSection(model, "Hull", 28, 18, 8));
    BuildTurret(AddSection(model, "Turret", 12, 12, 6));
    BuildBarrel(AddSection(model, "Barrel", 16, 3, 3));
    model.Header.NumSections = model.Header.NumTailers = std::uint32_t(model.Sections.size());
    return SaveModelOrReport(std::move(owned), args.Positional[0]);
}

} // namespace quolm::cli
