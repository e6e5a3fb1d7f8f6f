// The Smooth brush's normals on small shapes, against the table entries worked out by hand:
// a flat face gives the face's own normal, an edge the blend of its two faces, and air shut
// inside the model or a thin wall gives none.

#include <gtest/gtest.h>

#include <memory>

#include "normals/NormalSmoothing.h"
#include "normals/NormalTables.h"

namespace quolm {
namespace {

// A 7 x 7 x 7 section holding a solid 5 x 5 x 5 cube at 1..5, every normal 99.
std::unique_ptr<TVoxelSection> Cube(int normalsMode) {
    auto s = std::make_unique<TVoxelSection>("Cube", 0, 7, 7, 7);
    s->Tailer.NormalsMode = std::uint8_t(normalsMode);
    for (int x = 1; x <= 5; ++x) {
        for (int y = 1; y <= 5; ++y) {
            for (int z = 1; z <= 5; ++z) {
                s->SetVoxel(x, y, z, {7, 99, 0, 1});
            }
        }
    }
    return s;
}

struct TAt {
    int X, Y, Z;
};

TEST(NormalSmoothing, FlatFacesGiveTheFacesNormalAndEdgesBlendThem) {
    struct Case {
        const char* Name;
        int Mode;
        TAt Cell;
        int Want;
    };
    const Case cases[] = {
        // The middle of the top face: its nine voxels open upwards only, (0, 0, 9): straight
        // up is Tiberian Sun 32 (dot 0.996, then 35 at 0.875), Red Alert 2 232 (0.999).
        {"top, TS", 2, {3, 3, 5}, 32},
        {"top, RA2", 4, {3, 3, 5}, 232},
        // One voxel in from the top face's edge the light starts to turn: six voxels open up,
        // three of the edge's up and to low x, three of the side to low x: (-6, 0, 9), TS 33
        // (0.973, then 34 at 0.918), where the middle of the face had 32.
        {"top, by the edge, TS", 2, {2, 3, 5}, 33},
        // The low-x face, (-9, 0, 0): TS 15 (0.962, then 21 at 0.925), RA2 7 (0.999).
        {"low x, TS", 2, {1, 3, 3}, 15},
        {"low x, RA2", 4, {1, 3, 3}, 7},
        // The bottom: (0, 0, -9): TS 2 (0.995).
        {"bottom, TS", 2, {3, 3, 1}, 2},
        // The edge between the low-x face and the top: three voxels of each face and three of
        // both, (-6, 0, 6): TS 33 (0.968, then 27 at 0.921).
        {"top low-x edge, TS", 2, {1, 3, 5}, 33},
        // The corner at low x, low y, top: (-4, -4, 4): TS 34 (0.964, then 22 at 0.904).
        {"corner, TS", 2, {1, 1, 5}, 34},
        // Hidden inside, an empty cell and one outside the grid: nothing to give.
        {"inside", 2, {3, 3, 3}, -1},
        {"empty", 2, {0, 0, 0}, -1},
        {"outside", 2, {7, 0, 0}, -1},
        {"no table", 3, {3, 3, 5}, -1},
    };
    for (const Case& c : cases) {
        const auto s = Cube(c.Mode);
        const TNormalSmoother smoother(*s);
        EXPECT_EQ(smoother.SmoothedNormal(*s, c.Cell.X, c.Cell.Y, c.Cell.Z), c.Want) << c.Name;
    }
}

TEST(NormalSmoothing, AirShutInsideAndThinWallsGiveNoNormal) {
    const auto s = Cube(2);
    s->SetVoxel(3, 3, 3, {}); // a bubble inside: its walls face no air from outside
    const TNormalSmoother smoother(*s);
    EXPECT_EQ(smoother.SmoothedNormal(*s, 3, 3, 4), -1);
    EXPECT_EQ(smoother.SmoothedNormal(*s, 2, 3, 3), -1);

    // A plate one voxel thick: every voxel opens up and down, and the two cancel out.
    TVoxelSection plate("Plate", 0, 5, 5, 3);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            plate.SetVoxel(x, y, 1, {7, 99, 0, 1});
        }
    }
    EXPECT_EQ(TNormalSmoother(plate).SmoothedNormal(plate, 2, 2, 1), -1);
}

TEST(NormalSmoothing, AGridOfOtherSizesThanTheFloodsGivesNone) {
    const auto s = Cube(2);
    const TNormalSmoother smoother(*s);
    TVoxelSection other("Other", 0, 7, 7, 8);
    other.SetVoxel(3, 3, 5, {7, 99, 0, 1});
    EXPECT_EQ(smoother.SmoothedNormal(other, 3, 3, 5), -1);
}

} // namespace
} // namespace quolm
