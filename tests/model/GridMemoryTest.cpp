// Sections that hold no voxel take no grid memory until they are written, and a model's grid
// memory is known from its header and tailers before it is read.

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>

#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "model/VxlInput.h"
#include "platform/MessageBox.h"
#include "tests/support/EmptySpanModel.h"

namespace quolm {
namespace {

constexpr std::uint64_t OneGrid = 255ull * 255 * 255 * 4; // 66 MB

// The process's resident memory in bytes.
std::uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * std::uint64_t(sysconf(_SC_PAGESIZE));
}

TEST(GridMemory, AnEmptySectionTakesMemoryOnlyOnceWritten) {
    TVoxelSection s("Empty", 0, 255, 255, 255);
    EXPECT_FALSE(s.HasGridMemory());
    // Every reading access sees empty cells; erasing changes nothing either.
    EXPECT_EQ(s.GetVoxel(254, 254, 254), TVoxelUnpacked{});
    EXPECT_EQ(std::as_const(s).Word(3, 4, 5), 0u);
    EXPECT_EQ(std::as_const(s).Column(254, 254)[254], 0u);
    EXPECT_EQ(std::as_const(s).Cells().size(), s.CellCount());
    s.SetVoxel(1, 2, 3, TVoxelUnpacked{});
    EXPECT_FALSE(s.HasGridMemory());

    s.SetVoxel(1, 2, 3, {7, 8, 0, 1});
    ASSERT_TRUE(s.HasGridMemory());
    EXPECT_EQ(s.GetVoxel(1, 2, 3), (TVoxelUnpacked{7, 8, 0, 1}));
    EXPECT_EQ(std::as_const(s).Cells().size(), s.CellCount());
    // Growing keeps the voxel; clearing gives the memory back.
    s.Resize(255, 255, 255);
    s.Allocate(10, 10, 10);
    EXPECT_EQ(s.GetVoxel(1, 2, 3), (TVoxelUnpacked{7, 8, 0, 1}));
    s.Clear();
    EXPECT_FALSE(s.HasGridMemory());
    EXPECT_EQ(s.GetVoxel(1, 2, 3), TVoxelUnpacked{});
}

TEST(GridMemory, AModelOfEmptySectionsLoadsWithoutGridMemory) {
    ScriptedResponder boxes;
    const std::vector<std::uint8_t> bytes = EmptySpanModel(64);
    const std::uint64_t before = ResidentBytes();
    TVoxel model;
    model.GridByteLimit = 64 * OneGrid;
    model.LoadFromBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(model.Loaded) << model.ErrorMessage;
    ASSERT_EQ(model.Sections.size(), 64u);
    std::size_t voxels = 0;
    for (const auto& section : model.Sections) {
        EXPECT_FALSE(section->HasGridMemory());
        for (TVoxelPacked word : std::as_const(*section).Cells()) {
            voxels += IsUsed(word) ? 1 : 0;
        }
    }
    EXPECT_EQ(voxels, 0u);
    // 4.2 GB of grids if they were made; the views and tables are a few megabytes.
    EXPECT_LT(ResidentBytes() - std::min(before, ResidentBytes()), 256ull << 20);
    // Writing the model reads its grids only.
    EXPECT_FALSE(model.SaveToBytes().empty());
    for (const auto& section : model.Sections) {
        EXPECT_FALSE(section->HasGridMemory());
    }
}

TEST(GridMemory, TheNeedIsReadFromTheHeaderAndTheTailers) {
    const std::vector<std::uint8_t> bytes = EmptySpanModel(64);
    TVxlMemoryInput whole(bytes.data(), bytes.size());
    EXPECT_EQ(VxlGridBytes(whole), 64 * OneGrid);
    // A header that claims more sections than there are tailers counts those there are.
    std::vector<std::uint8_t> claims = bytes;
    claims.resize(claims.size() - 92 * 60);
    const std::uint32_t many = 0x7FFFFFFF;
    std::memcpy(claims.data() + 20, &many, 4);
    TVxlMemoryInput cut(claims.data(), claims.size());
    EXPECT_LE(VxlGridBytes(cut), 4 * OneGrid);
    TVxlMemoryInput none(bytes.data(), 100);
    EXPECT_EQ(VxlGridBytes(none), 0u);
    EXPECT_EQ(VxlFileGridBytes("/nonexistent/model.vxl"), 0u);
}

TEST(GridMemory, AllowanceIsAQuarterOfTheMachineAndSizesReadAsUsersWriteThem) {
    constexpr std::uint64_t GiB = 1ull << 30;
    EXPECT_EQ(MemoryAllowanceFor(16 * GiB), 4 * GiB);
    EXPECT_EQ(MemoryAllowanceFor(0), MaxModelGridBytes);
    const std::pair<std::uint64_t, const char*> cases[] = {
        {64 * OneGrid, "4.2 GB"}, {OneGrid, "66 MB"}, {999, "999 bytes"}, {1500, "1.5 KB"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(MemorySizeText(bytes), text);
    }
}

} // namespace
} // namespace quolm
