// What the normals tools do when memory runs out. This program replaces the global operator
// new so that allocations of at least FailFrom bytes fail while a test asks for it.

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

#include "NormalsTestUtil.h"
#include "ReferenceAnalysis.h"
#include "normals/ExteriorAir.h"
#include "normals/OstmerNormals.h"

namespace {

std::size_t FailFrom = SIZE_MAX;

// Allocations of `bytes` or more fail while the object lives.
class TFailingAllocations {
public:
    explicit TFailingAllocations(std::size_t bytes) { FailFrom = bytes; }
    ~TFailingAllocations() { FailFrom = SIZE_MAX; }
};

} // namespace

void* operator new(std::size_t size) {
    if (size >= FailFrom) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace quolm {
namespace {

// The flood's bit sets cannot be had: the passes give the same marks.
TEST(AllocationFailure, MarkExteriorAirStillMarksExactlyTheExteriorAir) {
    TVoxelSection s("S", 0, 15, 11, 9);
    const std::array<int, 3> far = test::CarveSerpentine(s, true);
    TVoxelSection expected("R", 0, 15, 11, 9);
    expected.Cells() = s.Cells();
    test::ReferenceMarkExteriorAir(expected);
    {
        TFailingAllocations failing(0);
        MarkExteriorAir(s);
    }
    EXPECT_EQ(s.Cells(), expected.Cells());
    EXPECT_EQ(s.GetVoxel(far[0], far[1], far[2]).Flags, ExteriorMark);
}

// The masks (2 MiB) cannot be had, the table file (read in 1 MiB) can: the command fails with
// std::bad_alloc and the section is as it was.
TEST(AllocationFailure, RunOstmerNormalsLeavesTheSectionUnchanged) {
    test::TTempFolder folder;
    const std::string ini = folder.Write("onormals.ini", "7 = 11\n");
    TVoxelSection s("S", 0, 128, 128, 128);
    s.Tailer.NormalsMode = 4;
    test::FillBox(s, {2, 2, 2}, {100, 90, 80}, test::Voxel(3, 200));
    s.SetVoxel(0, 0, 0, {0, 0, 0x20, 0}); // stale flags must stay as they are, too
    const std::vector<TVoxelPacked> before = s.Cells();
    {
        TFailingAllocations failing(std::size_t(3) << 19); // 1.5 MiB
        EXPECT_THROW(RunOstmerNormals(s, ini), std::bad_alloc);
    }
    EXPECT_EQ(s.Tailer.NormalsMode, 4);
    EXPECT_TRUE(s.Cells() == before);
    RunOstmerNormals(s, ini); // and with memory it works
    EXPECT_EQ(s.GetVoxel(2, 2, 2).Normal, 11);
}

} // namespace
} // namespace quolm
