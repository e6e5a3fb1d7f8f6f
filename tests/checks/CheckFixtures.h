#pragma once
// A model and an animation that give no finding at all, and the files they are written to:
// every test of the checks starts from them and changes one thing.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hva/HVA.h"
#include "model/Voxel.h"
#include "resources/Resources.h"

namespace quolm::test {

// Two sections of mode 4: "Body", 6 x 4 x 2 with the cells x < 4 filled, and "Turret",
// 3 x 3 x 2 all filled. Thin enough that nothing is hidden, each one piece.
inline std::unique_ptr<TVoxel> MakeSoundModel() {
    auto model = std::make_unique<TVoxel>();
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model->LoadFromBytes(builtin.data(), builtin.size()); // header, palette, Loaded
    model->Sections.clear();
    const auto add = [&](const char* name, int sx, int sy, int sz, int filledX, int colour) {
        auto s = std::make_unique<TVoxelSection>(name, std::uint32_t(model->Sections.size()), sx,
                                                 sy, sz);
        s->Tailer.NormalsMode = 4;
        for (int x = 0; x < filledX; ++x) {
            for (int y = 0; y < sy; ++y) {
                for (int z = 0; z < sz; ++z) {
                    s->SetVoxel(x, y, z, {std::uint8_t(colour + x), 5, 0, 1});
                }
            }
        }
        model->Sections.push_back(std::move(s));
    };
    add("Body", 6, 4, 2, 4, 20);
    add("Turret", 3, 3, 2, 3, 30);
    model->Header.NumSections = model->Header.NumTailers = 2;
    return model;
}

// One frame of identity matrices, the sections named as the model's.
inline VoxelAnimation MakeSoundAnimation(const TVoxel& model) {
    VoxelAnimation animation;
    animation.Resize(1, std::uint32_t(model.Sections.size()));
    animation.SetName("Sound");
    for (std::size_t s = 0; s < model.Sections.size(); ++s) {
        animation.SetSectionName(s, model.Sections[s]->GetName());
    }
    return animation;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Where the tailer of section k of `bytes` (a whole VXL file) starts.
inline std::size_t TailerOffset(const std::vector<std::uint8_t>& bytes, std::size_t k) {
    TVoxelHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    return sizeof header + sizeof(TVoxelSectionHeader) * header.NumSections + header.BodySize +
           sizeof(TVoxelSectionTailer) * k;
}

} // namespace quolm::test
