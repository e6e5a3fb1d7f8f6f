// Writes the seed corpus of FuzzVxlReader: small valid VXL files covering the shapes the span
// encoding allows. Every file is read back and must save to its own bytes.
// Usage: make_vxl_seeds [folder]   (default fuzz/seeds/vxl, which must exist)

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/Voxel.h"
#include "resources/Resources.h"

using namespace quolm;

namespace {

std::string Folder;
bool Failed = false;

void Fail(const std::string& what) {
    std::fprintf(stderr, "make_vxl_seeds: %s\n", what.c_str());
    Failed = true;
}

// A loaded model with the built-in header and palette and no sections yet.
std::unique_ptr<TVoxel> EmptyModel() {
    auto model = std::make_unique<TVoxel>();
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model->LoadFromBytes(builtin.data(), builtin.size());
    model->Sections.clear();
    model->Header.NumSections = model->Header.NumTailers = 0;
    return model;
}

TVoxelSection& AddSection(TVoxel& model, const std::string& name, int x, int y, int z,
                          std::uint8_t normalsMode) {
    const auto number = std::uint32_t(model.Sections.size());
    model.Sections.push_back(std::make_unique<TVoxelSection>(name, number, x, y, z));
    TVoxelSection& section = *model.Sections.back();
    section.Tailer.NormalsMode = normalsMode;
    model.Header.NumSections = model.Header.NumTailers = number + 1;
    return section;
}

void Put(TVoxelSection& section, int x, int y, int z, int colour, int normal) {
    section.SetVoxel(x, y, z, TVoxelUnpacked{std::uint8_t(colour), std::uint8_t(normal), 0, 1});
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The file must load and save to exactly the bytes it holds.
void CheckRoundTrip(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    TVoxel back;
    back.LoadFromBytes(bytes.data(), bytes.size());
    if (!back.Loaded || back.SaveToBytes() != bytes) {
        Fail(path + " does not read back to its own bytes");
    }
}

void Save(const std::string& name, TVoxel& model) {
    const std::string path = Folder + "/" + name;
    model.SaveToFile(path);
    if (model.ErrorCode != VxlOk) {
        Fail("cannot write " + path + ": " + model.ErrorMessage);
        return;
    }
    CheckRoundTrip(path);
}

void SaveBuiltin() {
    const std::string path = Folder + "/builtin.vxl";
    const std::vector<std::uint8_t>& bytes = BuiltinModel();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        Fail("cannot write " + path);
        return;
    }
    CheckRoundTrip(path);
}

// Three sections of different shapes; the middle one has no voxel, so the third one's tables
// follow a body without span data.
void SaveThreeSections() {
    auto model = EmptyModel();
    TVoxelSection& cube = AddSection(*model, "Body", 4, 4, 4, 4);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            for (int z = 0; z < 4; ++z) {
                if ((x + 2 * y + 3 * z) % 3 == 0) {
                    Put(cube, x, y, z, 16 + x + y, (y * 4 + z) % 244);
                }
            }
        }
    }
    AddSection(*model, "Empty", 3, 5, 2, 2);
    TVoxelSection& turret = AddSection(*model, "TurretBarrel0123", 2, 2, 9, 4); // 16 characters
    for (int z = 0; z < 9; ++z) {
        Put(turret, z % 2, z / 5, z, 200 + z % 4, z);
    }
    Save("three-sections.vxl", *model);
}

// 3 x 7 x 5: a full column (no closing span), single voxels at the bottom and at the top,
// runs split by gaps, and empty columns between them.
void SaveOddSizes() {
    auto model = EmptyModel();
    TVoxelSection& s = AddSection(*model, "Odd", 3, 7, 5, 2);
    for (int z = 0; z < 5; ++z) {
        Put(s, 0, 0, z, 32 + z, z);
    }
    Put(s, 1, 0, 0, 40, 1);
    Put(s, 2, 0, 4, 41, 2);
    for (int z : {0, 1, 3}) {
        Put(s, 1, 3, z, 50 + z, 100 + z);
    }
    Put(s, 2, 6, 2, 255, 255);
    Save("odd-sizes.vxl", *model);
}

// One column of the greatest height with runs of every length from 1 to 9 between gaps.
void SaveTallColumn() {
    auto model = EmptyModel();
    TVoxelSection& s = AddSection(*model, "Mast", 1, 1, 255, 4);
    int z = 1;
    for (int run = 1; z < 255; run = run % 9 + 1) {
        for (int i = 0; i < run && z < 255; ++i, ++z) {
            Put(s, 0, 0, z, z, 255 - z);
        }
        z += run % 3 + 1;
    }
    Save("tall-column.vxl", *model);
}

} // namespace

int main(int argc, char** argv) {
    Folder = argc > 1 ? argv[1] : "fuzz/seeds/vxl";

    SaveBuiltin(); // the model New starts from

    auto empty = EmptyModel(); // a section without any voxel: no span data at all
    AddSection(*empty, "Empty", 8, 8, 8, 2);
    Save("empty-section.vxl", *empty);

    auto single = EmptyModel(); // the smallest section
    Put(AddSection(*single, "One", 1, 1, 1, 4), 0, 0, 0, 7, 3);
    Save("one-voxel.vxl", *single);

    SaveThreeSections();
    SaveOddSizes();
    SaveTallColumn();
    return Failed ? 1 : 0;
}
