#pragma once
// The models the file benchmarks load and save, and the folder their files live in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Voxel.h"

namespace quolm::bench {

// A loaded model made of sections of one size, one cell in `oneIn` (at random) holding a voxel
// of random colour and normal. The same seed gives the same model.
std::unique_ptr<TVoxel> MakeRandomModel(int sections, int xSize, int ySize, int zSize, int oneIn,
                                        std::uint32_t seed);

// The cells of every section, one after the other: the bytes a reference memcpy moves.
std::vector<TVoxelPacked> AllCells(const TVoxel& model);

// The whole file into a new buffer with plain read calls; throws when it cannot be read.
std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string& path, std::size_t& size);

// A new folder in the system temporary folder, removed with everything in it at the end.
class TBenchFolder {
public:
    TBenchFolder();
    ~TBenchFolder();
    TBenchFolder(const TBenchFolder&) = delete;
    TBenchFolder& operator=(const TBenchFolder&) = delete;

    std::string File(const std::string& name) const { return Path + "/" + name; }

private:
    std::string Path;
};

} // namespace quolm::bench
