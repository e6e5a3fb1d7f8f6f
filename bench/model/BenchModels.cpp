#include "BenchModels.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/TempFile.h"
#include "resources/Resources.h"

namespace quolm::bench {

namespace {

// A fixed linear congruential generator: every run benchmarks the same bytes.
struct TRandom {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
};

} // namespace

std::unique_ptr<TVoxel> MakeRandomModel(int sections, int xSize, int ySize, int zSize, int oneIn,
                                        std::uint32_t seed) {
    auto model = std::make_unique<TVoxel>();
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model->LoadFromBytes(builtin.data(), builtin.size()); // header, palette and Loaded
    model->Sections.clear();
    TRandom random{seed};
    for (int k = 0; k < sections; ++k) {
        auto section = std::make_unique<TVoxelSection>("Section" + std::to_string(k),
                                                       std::uint32_t(k), xSize, ySize, zSize);
        for (TVoxelPacked& cell : section->Cells()) {
            if (random.Next() % std::uint32_t(oneIn) == 0) {
                const std::uint32_t bits = random.Next();
                cell = PackVoxel(TVoxelUnpacked{std::uint8_t(bits), std::uint8_t(bits >> 8), 0, 1});
            }
        }
        model->Sections.push_back(std::move(section));
    }
    model->Header.NumSections = model->Header.NumTailers = std::uint32_t(sections);
    return model;
}

std::vector<TVoxelPacked> AllCells(const TVoxel& model) {
    std::vector<TVoxelPacked> cells;
    for (const auto& section : model.Sections) {
        cells.insert(cells.end(), section->Cells().begin(), section->Cells().end());
    }
    return cells;
}

TBenchFolder::TBenchFolder() {
    std::string pattern = TempFolder() + "/quolm-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "Cannot create " + pattern);
    }
    Path = pattern;
}

TBenchFolder::~TBenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

} // namespace quolm::bench
