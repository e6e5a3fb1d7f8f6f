// Writes the seed corpus of FuzzBlockReader: the clipboard bytes of small blocks of the shapes
// copies take. Usage: MakeBlockSeeds [folder]   (default fuzz/seeds/block, which must exist)

#include "editing/BlockBytes.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace quolm;

namespace {

std::string Folder;
bool Failed = false;

void Save(const std::string& name, const TVoxelBlock& block) {
    const std::vector<std::uint8_t> bytes = WriteBlockBytes(block);
    std::ofstream out(Folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "MakeBlockSeeds: cannot write %s/%s\n", Folder.c_str(), name.c_str());
        Failed = true;
    }
}

constexpr TVoxelPacked Voxel(int colour, int normal) {
    return UsedMask | TVoxelPacked(colour << 8) | TVoxelPacked(normal);
}

} // namespace

int main(int argc, char** argv) {
    Folder = argc > 1 ? argv[1] : "fuzz/seeds/block";

    TVoxelBlock one(1, 1, 1); // a single voxel
    one.SetMember(0, 0, 0, Voxel(16, 3));
    one.NormalsMode = 4;
    Save("one-voxel.qblk", one);

    TVoxelBlock solid(4, 3, 5); // every cell alike
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (int z = 0; z < 5; ++z) {
                solid.SetMember(x, y, z, Voxel(40, 7));
            }
        }
    }
    solid.Offset = {10, 20, 30};
    Save("solid.qblk", solid);

    TVoxelBlock mixed(6, 5, 7); // every kind of run, in a selection that is not a box
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 5; ++y) {
            for (int z = 0; z < 7; ++z) {
                const int k = (x * 5 + y) * 7 + z;
                if (k % 11 == 0) {
                    continue; // outside the block
                }
                mixed.SetMember(x, y, z, k % 5 == 0 ? 0 : k % 3 == 0 ? Voxel(9, 9) : Voxel(k, x));
            }
        }
    }
    mixed.Offset = {-2, 0, 250};
    mixed.NormalsMode = 2;
    Save("mixed.qblk", mixed);

    TVoxelBlock tall(1, 2, 255); // a long column: counts of several bytes
    for (int z = 0; z < 255; z += 2) {
        tall.SetMember(0, 1, z, Voxel(z, 255 - z));
    }
    Save("tall.qblk", tall);
    return Failed ? 1 : 0;
}
