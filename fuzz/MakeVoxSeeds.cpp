// Writes the seed corpus of FuzzVoxReader: small .vox files with one model, several placed
// models, no palette, an unknown chunk and a PACK chunk. Every file must read back.
// Usage: make_vox_seeds [folder]   (default fuzz/seeds/vox, which must exist)

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "vox/VoxFile.h"

using namespace quolm;

namespace {

std::string Folder;
bool Failed = false;

void Save(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = Folder + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    TVoxScene scene;
    const TFileResult read = ReadVox(bytes.data(), bytes.size(), scene);
    if (!out || !read) {
        std::fprintf(stderr, "make_vox_seeds: %s: %s\n", path.c_str(), read.Message.c_str());
        Failed = true;
    }
}

TVoxModel Model(int x, int y, int z, std::string name, std::array<int, 3> t) {
    TVoxModel m;
    m.SizeX = x;
    m.SizeY = y;
    m.SizeZ = z;
    m.Name = std::move(name);
    m.Translation = t;
    for (int i = 0; i < x && i < y && i < z; ++i) {
        m.Voxels.push_back(
            {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), std::uint8_t(1 + i)});
    }
    return m;
}

void Append(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

// A version 150 file of only SIZE and XYZI, a PACK before them and an unknown chunk with a
// child: no scene graph, no RGBA.
std::vector<std::uint8_t> PlainFile() {
    std::vector<std::uint8_t> chunks;
    auto chunk = [&](const char* id, const std::vector<std::uint32_t>& content,
                     const std::vector<std::uint8_t>& children = {}) {
        chunks.insert(chunks.end(), id, id + 4);
        Append(chunks, std::uint32_t(4 * content.size()));
        Append(chunks, std::uint32_t(children.size()));
        for (std::uint32_t v : content) {
            Append(chunks, v);
        }
        chunks.insert(chunks.end(), children.begin(), children.end());
    };
    chunk("PACK", {1});
    chunk("SIZE", {3, 2, 4});
    chunk("XYZI", {2, 0x01000000u, 0x05030102u});
    chunk("ZZZZ", {7, 8}, {'C', 'H', 'L', 'D', 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<std::uint8_t> out{'V', 'O', 'X', ' '};
    Append(out, 150);
    out.insert(out.end(), {'M', 'A', 'I', 'N'});
    Append(out, 0);
    Append(out, std::uint32_t(chunks.size()));
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    Folder = argc > 1 ? argv[1] : "fuzz/seeds/vox";
    TVoxScene one;
    one.Palette = VoxDefaultPalette();
    one.Models.push_back(Model(4, 4, 4, "", {0, 0, 0}));
    Save("one-model.vox", WriteVox(one));

    TVoxScene three = one;
    three.Models.push_back(Model(2, 5, 3, "Turret", {10, -4, 7}));
    three.Models.push_back(Model(1, 1, 9, "Barrel", {-3, 0, 12}));
    for (std::size_t i = 1; i < 256; ++i) {
        three.Palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 255};
    }
    Save("three-models.vox", WriteVox(three));
    Save("plain.vox", PlainFile());
    return Failed ? 1 : 0;
}
