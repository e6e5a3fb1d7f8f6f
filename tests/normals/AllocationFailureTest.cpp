// What the normals tools do when memory runs out, with the failing allocations of
// tests/support.

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <optional>

#include "NormalsTestUtil.h"
#include "ReferenceAnalysis.h"
#include "SurfaceFaces.h"
#include "normals/ExteriorAir.h"
#include "normals/NormalSmoothing.h"
#include "normals/NormalsScheme.h"
#include "normals/OstmerNormals.h"
#include "normals/SectionSurface.h"
#include "tests/support/FailingAllocations.h"

using quolm::test::TFailingAllocations;

namespace quolm {
namespace {

// Without the bit sets' memory the tools work cell by cell, with the same results.
class WithoutMemory : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void SetUp() override {
        test::FillRandom(Section, GetParam(), 25 + int(GetParam()) * 9);
        Expected.Cells() = Section.Cells();
    }

    TVoxelSection Section{"S", 0, 11, 9, 10};
    TVoxelSection Expected{"R", 0, 11, 9, 10};
};

TEST_P(WithoutMemory, MarkExteriorAirMarksTheSame) {
    test::ReferenceMarkExteriorAir(Expected);
    {
        TFailingAllocations failing(0);
        MarkExteriorAir(Section);
    }
    EXPECT_EQ(Section.Cells(), Expected.Cells());
}

TEST_P(WithoutMemory, RemoveRedundantVoxelsRemovesTheSame) {
    const int expected = test::ReferenceRemoveRedundantVoxels(Expected);
    int removed = -1;
    {
        TFailingAllocations failing(0);
        removed = RemoveRedundantVoxels(Section);
    }
    EXPECT_EQ(removed, expected);
    EXPECT_EQ(Section.Cells(), Expected.Cells());
}

TEST_P(WithoutMemory, ComputeFaceMasksGivesTheSameMasks) {
    test::ReferenceComputeFaceMasks(Expected);
    {
        TFailingAllocations failing(0);
        ComputeFaceMasks(Section);
    }
    EXPECT_EQ(Section.Cells(), Expected.Cells());
}

TEST_P(WithoutMemory, ApplyNormalsSchemeAppliesTheSame) {
    TNormalsScheme scheme;
    scheme.SchemeType = 2;
    scheme.Normals.fill(-1);
    for (int mask = 2; mask < 128; mask += 4) {
        scheme.Normals[std::size_t(mask)] = mask % 36;
    }
    TSchemeApplyCounts counts, expected;
    test::ReferenceApplyNormalsScheme(Expected, scheme, expected);
    {
        TFailingAllocations failing(0);
        ApplyNormalsScheme(Section, scheme, counts);
    }
    EXPECT_EQ(Section.Cells(), Expected.Cells());
    EXPECT_EQ(counts.Applied, expected.Applied);
    EXPECT_EQ(counts.Redundant, expected.Redundant);
    EXPECT_EQ(counts.Confused, expected.Confused);
}

// Without the flood's sets every voxel beside any air is surface, the walls of the air shut
// inside these grids too, so the answer is not the flood's.
TEST_P(WithoutMemory, SectionSurfaceTakesEveryVoxelBesideAir) {
    const std::size_t flood = std::size_t(Section.XSize() * Section.YSize()) * 64;
    TSectionSurface surface;
    {
        TFailingAllocations failing(flood);
        surface = FindSectionSurface(Section);
    }
    EXPECT_EQ(test::FacesByCell(surface), test::ExpectedFaces(Section, false));
    EXPECT_NE(test::FacesByCell(surface), test::ExpectedFaces(Section, true));
}

INSTANTIATE_TEST_SUITE_P(RandomGrids, WithoutMemory, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// A winding tunnel, where the passes need one pass per turn.
TEST(AllocationFailure, MarkExteriorAirStillReachesTheEndOfATunnel) {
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
    const TSectionCells before = s.Cells();
    {
        TFailingAllocations failing(std::size_t(3) << 19); // 1.5 MiB
        EXPECT_THROW(RunOstmerNormals(s, ini), std::bad_alloc);
    }
    EXPECT_EQ(s.Tailer.NormalsMode, 4);
    EXPECT_TRUE(s.Cells() == before);
    RunOstmerNormals(s, ini); // and with memory it works
    EXPECT_EQ(s.GetVoxel(2, 2, 2).Normal, 11);
}

// Without the flood's memory the Smooth brush still smooths: an outer face comes out the same,
// and a bubble's wall counts as open as any air does.
TEST(AllocationFailure, SmoothingWithoutTheFloodTakesEveryEmptyNeighbourAsOpen) {
    TVoxelSection s("S", 0, 7, 7, 7);
    test::FillBox(s, {1, 1, 1}, {5, 5, 5}, test::Voxel(3, 99));
    s.SetVoxel(3, 3, 3, {});
    const TNormalSmoother flooded(s);
    std::optional<TNormalSmoother> unflooded;
    {
        TFailingAllocations failing(0);
        unflooded.emplace(s);
    }
    EXPECT_EQ(flooded.SmoothedNormal(s, 3, 3, 5), 32);
    EXPECT_EQ(unflooded->SmoothedNormal(s, 3, 3, 5), 32);
    EXPECT_EQ(flooded.SmoothedNormal(s, 3, 3, 4), -1); // the bubble is air shut inside
    // Without the flood its wall opens down into it, so the voxel counts as seen: the top face's
    // nine voxels up, it down and the bubble's four side walls cancelling, (0, 0, 8), is 32.
    EXPECT_EQ(unflooded->SmoothedNormal(s, 3, 3, 4), 32);
}

} // namespace
} // namespace quolm
