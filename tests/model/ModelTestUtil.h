/*
 * Builds models and fills sections in memory, so that a test can choose its own sizes and content.
 * Sections come out of MakeModel blank, and a test then writes cells made by Voxel, singly or
 * through FillRandom.
 */
#pragma once
// Small helpers that build models in memory for the model tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Voxel.h"
#include "resources/Resources.h"
#include "tests/support/TestRandom.h"

namespace quolm::test {

// A loaded model of the given sections (made with the section constructor and views).
inline std::unique_ptr<TVoxel> MakeModel(const std::vector<std::vector<int>>& sizes) {
    auto model = std::make_unique<TVoxel>();
    const auto& builtin = BuiltinModel();
    model->LoadFromBytes(builtin.data(), builtin.size());
    // The built-in model is loaded for the rest of its state; its own sections give way to the
    // requested ones, so the header counts must be set again below.
    model->Sections.clear();
    std::uint32_t number = 0;
    for (const auto& s : sizes) {
        auto section = std::make_unique<TVoxelSection>("Section" + std::to_string(number), number,
                                                       s[0], s[1], s[2]);
        model->Sections.push_back(std::move(section));
        ++number;
    }
    model->Header.NumSections = model->Header.NumTailers = number;
    return model;
}

inline TVoxelUnpacked Voxel(int colour, int normal) {
    return TVoxelUnpacked{std::uint8_t(colour), std::uint8_t(normal), 0, 1};
}

inline void FillRandom(TVoxelSection& s, std::uint32_t seed, int percent) {
    TTestRandom r{seed};
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                // Cells not drawn keep what they held, so the share of voxels comes near the
                // percentage only in a blank section.
                if (r.Below(100) < percent) {
                    s.SetVoxel(x, y, z, Voxel(r.Below(256), r.Below(256)));
                }
            }
        }
    }
}

} // namespace quolm::test
