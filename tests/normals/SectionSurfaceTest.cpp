// The surface the model view draws: the voxels with a face open to exterior air or the grid's
// edge, checked against the literal whole-grid exterior marking.

#include <gtest/gtest.h>
#include <tuple>

#include "NormalsTestUtil.h"
#include "SurfaceFaces.h"
#include "normals/SectionSurface.h"

namespace quolm {
namespace {

using test::ExpectedFaces;
using test::FacesByCell;

TEST(SectionSurface, SingleVoxelShowsAllItsFacesAndItsCell) {
    TVoxelSection s("S", 0, 5, 6, 7);
    s.SetVoxel(2, 3, 4, test::Voxel(77, 12));
    // One filled cell must give exactly one entry, and the assert stops the test before Voxels[0]
    // could be read from an empty list.
    const TSectionSurface surface = FindSectionSurface(s);
    ASSERT_EQ(surface.Voxels.size(), 1u);
    const TSurfaceVoxel& v = surface.Voxels[0];
    EXPECT_EQ(std::tie(v.X, v.Y, v.Z, v.Colour, v.Normal, v.OpenFaces),
              std::make_tuple(2, 3, 4, 77, 12, AllSurfaceFaces));
    const int cell[3] = {2, 3, 4};
    // Low and High are both inclusive, so a surface of one voxel has them equal on each axis.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(surface.Low[axis], cell[axis]);
        EXPECT_EQ(surface.High[axis], cell[axis]);
    }
    EXPECT_TRUE(FindSectionSurface(TVoxelSection("E", 0, 3, 3, 3)).Empty());
}

TEST(SectionSurface, SolidBlockLeavesItsInsideOut) {
    TVoxelSection s("S", 0, 7, 7, 7);
    test::FillBox(s, {1, 1, 1}, {5, 5, 5});
    const auto faces = FacesByCell(FindSectionSurface(s));
    // The box is 5 cells wide, 125 in all, and its inner 3 x 3 x 3 has a voxel on all six sides,
    // leaving 98.
    EXPECT_EQ(faces.size(), 125u - 27u);
    EXPECT_FALSE(faces.count({3, 3, 3}));
    // The corner opens towards the low end of all three axes, while (3, 3, 5), in the middle of
    // the high z side, opens only upwards.
    EXPECT_EQ(faces.at({1, 1, 1}),
              SurfaceFaceBit(0, false) | SurfaceFaceBit(1, false) | SurfaceFaceBit(2, false));
    EXPECT_EQ(faces.at({3, 3, 5}), SurfaceFaceBit(2, true));
}

TEST(SectionSurface, ClosedCavityShowsNoInnerWall) {
    TVoxelSection s("S", 0, 9, 9, 9);
    test::FillBox(s, {1, 1, 1}, {7, 7, 7});
    for (int x = 3; x <= 5; ++x) {
        for (int y = 3; y <= 5; ++y) {
            for (int z = 3; z <= 5; ++z) {
                s.SetVoxel(x, y, z, TVoxelUnpacked{});
            }
        }
    }
    const auto faces = FacesByCell(FindSectionSurface(s));
    // The cube holds 7^3 = 343 voxels. Everything beneath its outer layer is a 5^3 block, 27 cells
    // of cavity and 98 of inner wall, and none of it may appear.
    EXPECT_EQ(faces.size(), 343u - 125u);
    EXPECT_FALSE(faces.count({2, 4, 4})); // beside the cavity, not beside the outside
    EXPECT_EQ(faces, ExpectedFaces(s, true));
}

TEST(SectionSurface, AGridFullToItsEdgesOpensTowardsTheEdges) {
    TVoxelSection s("S", 0, 4, 5, 3);
    test::FillAll(s);
    const auto faces = FacesByCell(FindSectionSurface(s));
    // Of 4 x 5 x 3 = 60 voxels, only the inner 2 x 3 x 1 touch no edge, so 54 remain.
    EXPECT_EQ(faces.size(), 60u - 2u * 3u * 1u);
    EXPECT_EQ(faces.at({0, 2, 1}), SurfaceFaceBit(0, false));
    EXPECT_EQ(faces.at({3, 4, 2}),
              SurfaceFaceBit(0, true) | SurfaceFaceBit(1, true) | SurfaceFaceBit(2, true));
}

// Random grids and a tunnel that winds back towards the origin: the flood's answers are the
// literal marking's.
TEST(SectionSurface, AgreesWithTheLiteralMarking) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        TVoxelSection s("S", 0, 12, 9, 11);
        test::FillRandom(s, seed, 30 + 10 * int(seed));
        EXPECT_EQ(FacesByCell(FindSectionSurface(s)), ExpectedFaces(s, true)) << seed;
    }
    // Columns of every length the cells are read in: sixteen at a time and the rest.
    for (int z : {1, 15, 16, 17, 63, 64, 65, 141, 255}) {
        // On a 4 by 3 base only the columns at x 1 and 2 with y 1 lie off the side edges, so there
        // the sideways faces depend on the exterior marks.
        TVoxelSection s("S", 0, 4, 3, z);
        test::FillRandom(s, std::uint32_t(z), 60);
        EXPECT_EQ(FacesByCell(FindSectionSurface(s)), ExpectedFaces(s, true)) << z;
    }
    TVoxelSection tunnel("T", 0, 9, 9, 9);
    test::CarveSerpentine(tunnel, false);
    EXPECT_EQ(FacesByCell(FindSectionSurface(tunnel)), ExpectedFaces(tunnel, true));
}

TEST(SectionSurface, CarriesColourAndNormalOfEveryVoxelInColumnOrder) {
    TVoxelSection s("S", 0, 6, 5, 4);
    test::FillRandom(s, 9, 70);
    const TSectionSurface surface = FindSectionSurface(s);
    // Without this an empty result would skip the loop and pass.
    ASSERT_FALSE(surface.Empty());
    for (std::size_t i = 0; i < surface.Voxels.size(); ++i) {
        const TSurfaceVoxel& v = surface.Voxels[i];
        const TVoxelUnpacked cell = s.GetVoxel(v.X, v.Y, v.Z);
        EXPECT_EQ(v.Colour, cell.Colour);
        EXPECT_EQ(v.Normal, cell.Normal);
        if (i > 0) {
            const TSurfaceVoxel& p = surface.Voxels[i - 1];
            // Strictly ascending with x slowest and z fastest, which also rules out listing a cell
            // twice.
            EXPECT_LT(std::tie(p.X, p.Y, p.Z), std::tie(v.X, v.Y, v.Z));
        }
    }
}

} // namespace
} // namespace quolm
