#pragma once
// A small walker placed by its sections' own matrices, as the games' mechs are: a body raised on
// two legs, the right leg turned 20 degrees about y in mid-stride, and a hatch whose matrix holds
// a translation alone (its turning part all zero). Each section has one unit per cell (bounds of
// its size, centred in x and y, z from 0) at the games' scale of 1 / 12, so a translation of 12
// in a matrix moves a section by one cell.

#include <memory>

#include "model/Voxel.h"
#include "tests/model/ModelTestUtil.h"

namespace quolm::test {

// The colour of each section's voxels: body, left leg, right leg, hatch.
constexpr int WalkerColours[4] = {40, 100, 180, 220};

// sin and cos of 20 degrees.
constexpr float Sin20 = 0.34202014f, Cos20 = 0.93969262f;

inline std::unique_ptr<TVoxel> WalkerModel() {
    auto model = MakeModel({{20, 16, 12}, {6, 4, 14}, {6, 4, 14}, {4, 4, 2}});
    const char* names[4] = {"Body", "LegL", "LegR", "Hatch"};
    // Where each part stands, in the matrices' units (12 a cell): the body 14 cells up on its
    // legs, the legs 5 cells to either side (+y is the unit's left), the hatch on the body's
    // roof (14 + 12 cells up) and 6 cells back.
    const float placed[4][12] = {
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 14 * 12},
        {1, 0, 0, 0, 0, 1, 0, 5 * 12, 0, 0, 1, 0},
        {Cos20, 0, Sin20, 0, 0, 1, 0, -5 * 12, -Sin20, 0, Cos20, 0},
        {0, 0, 0, -6 * 12, 0, 0, 0, 0, 0, 0, 0, 26 * 12},
    };
    for (int s = 0; s < 4; ++s) {
        TVoxelSection& section = *model->Sections[std::size_t(s)];
        section.SetName(names[s]);
        TVoxelSectionTailer& t = section.Tailer;
        t.Scale = 1.0f / 12;
        for (int j = 0; j < 3; ++j) {
            const float size = float(section.Size(j));
            t.MinBounds[j] = j == 2 ? 0 : -size / 2;
            t.MaxBounds[j] = j == 2 ? size : size / 2;
        }
        for (int k = 0; k < 12; ++k) {
            t.Transform[k / 4][k % 4] = placed[s][k];
        }
        for (int x = 0; x < section.XSize(); ++x) {
            for (int y = 0; y < section.YSize(); ++y) {
                for (int z = 0; z < section.ZSize(); ++z) {
                    section.SetVoxel(x, y, z, Voxel(WalkerColours[s], 0));
                }
            }
        }
        // A colour of its own for each part, so that a picture tells them apart.
        const std::uint8_t c = std::uint8_t(60 * s + 30);
        model->Header.Palette[WalkerColours[s]][0] = c;
        model->Header.Palette[WalkerColours[s]][1] = std::uint8_t(255 - c);
        model->Header.Palette[WalkerColours[s]][2] = 77;
    }
    return model;
}

} // namespace quolm::test
