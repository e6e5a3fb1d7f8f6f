// Writes the seed corpus of FuzzHvaReader: small valid HVA files covering the shapes the format
// allows. Usage: MakeHvaSeeds [folder]   (default fuzz/seeds/hva, which must exist)

#include "hva/HVA.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

using namespace quolm;

namespace {

std::string Folder;
bool Failed = false;

void Save(const std::string& name, const VoxelAnimation& animation) {
    const THvaResult result = WriteHVAFile(Folder + "/" + name, animation);
    if (!result) {
        std::fprintf(stderr, "MakeHvaSeeds: %s\n", result.Message.c_str());
        Failed = true;
    }
}

// A rotation about the vertical axis by `angle` radians with a translation.
TMatrix Pose(float angle, float x, float y, float z) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return TMatrix{c, -s, 0, x, s, c, 0, y, 0, 0, 1, z};
}

VoxelAnimation Tank() {
    VoxelAnimation a;
    a.SetName("tank");
    a.Resize(3, 2);
    a.SetSectionName(0, "Body");
    a.SetSectionName(1, "Turret");
    for (std::size_t f = 0; f < 3; ++f) {
        a.SetTransform(f, 0, Pose(0, 0, 0, 0));
        a.SetTransform(f, 1, Pose(0.5f * static_cast<float>(f), 1.5f, -2.0f, 12.25f));
    }
    return a;
}

} // namespace

int main(int argc, char** argv) {
    Folder = argc > 1 ? argv[1] : "fuzz/seeds/hva";

    Save("empty.hva", VoxelAnimation{}); // 24 bytes
    Save("tank.hva", Tank());            // 3 frames x 2 sections, 344 bytes

    VoxelAnimation names; // 16-character names without a zero byte, 152 bytes
    names.SetName("HVAAnimFromQuolm");
    names.Resize(1, 2);
    names.SetSectionName(0, "ABCDEFGHIJKLMNOP");
    names.SetSectionName(1, "");
    Save("long-names.hva", names);

    VoxelAnimation junk = Tank(); // bytes after the zero that ends each name, kept on saving
    junk.SetNameField({'t', 'a', 'n', 'k', 0, 0xCC, 'o', 'l', 'd', 0, 0, 0, 0, 0, 0, 7});
    junk.SetSectionNameField(1,
                             {'T', 'u', 'r', 'r', 'e', 't', 0, 'B', 'o', 'd', 'y', 0, 0, 0, 0, 0});
    Save("junk-after-names.hva", junk);

    VoxelAnimation frames; // frames without sections need no matrix bytes
    frames.Resize(1000, 0);
    Save("frames-no-sections.hva", frames);

    VoxelAnimation sections; // sections without frames
    sections.Resize(0, 3);
    sections.SetSectionName(2, "Rotor");
    Save("sections-no-frames.hva", sections);

    VoxelAnimation specials; // NaN, infinities, signed zero, a denormal
    specials.Resize(1, 1);
    specials.SetTransform(0, 0,
                          TMatrix{std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(), -0.0f,
                                  std::numeric_limits<float>::denorm_min(), 1, 0, 0, 0, 0, 1,
                                  std::numeric_limits<float>::max()});
    Save("special-floats.hva", specials);

    try {
        WriteSingleSectionHVA(Folder + "/new-project.hva", "Dummy01", "HVAAnimFromQuolm");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MakeHvaSeeds: %s\n", e.what());
        Failed = true;
    }

    // A valid animation followed by bytes a reader ignores.
    std::vector<std::uint8_t> trailing = SerialiseHVA(Tank());
    trailing.insert(trailing.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0, 0});
    std::ofstream out(Folder + "/trailing-bytes.hva", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(trailing.data()),
              static_cast<std::streamsize>(trailing.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "MakeHvaSeeds: cannot write %s/trailing-bytes.hva\n", Folder.c_str());
        Failed = true;
    }
    return Failed ? 1 : 0;
}
