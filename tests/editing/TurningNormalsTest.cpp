// The section transforms and the block turns carry their voxels' normals with them: which
// voxels' normals a transform hands to the turner, with which turn and mode, and that a block's
// cells move exactly as the turn of its axes says, so that its normal vectors turn alike.

#include <gtest/gtest.h>

#include <vector>

#include "editing/BlockTurns.h"
#include "editing/SectionTransforms.h"

namespace quolm {
namespace {

// A turner that knows no table: it remembers what it was asked and moves normal n to n + 100
// (below 100) or leaves it (100 and above), so the voxels it reached are told apart.
struct TAsked {
    int Mode;
    TAxisTurn Turn;
};
std::vector<TAsked> Asked;

TNormalRemap MarkingTurner(int normalsMode, const TAxisTurn& turn) {
    Asked.push_back({normalsMode, turn});
    TNormalRemap remap = IdentityNormalRemap();
    for (int n = 0; n < 100; ++n) {
        remap[std::size_t(n)] = std::uint8_t(n + 100);
    }
    return remap;
}

// Cell (x, y, z) holds colour 10 x + y... and normal x (all below 100).
TVoxelUnpacked Mark(int x, int y, int z) {
    return {std::uint8_t(x * 25 + y * 5 + z), std::uint8_t(x), 0, 1};
}

std::unique_ptr<TVoxelSection> Marked(int nx, int ny, int nz) {
    auto s = std::make_unique<TVoxelSection>("S", 0, nx, ny, nz);
    s->Tailer.NormalsMode = 4;
    for (int x = 0; x < nx; ++x) {
        for (int y = 0; y < ny; ++y) {
            for (int z = 0; z < nz; ++z) {
                s->SetVoxel(x, y, z, Mark(x, y, z));
            }
        }
    }
    return s;
}

class TurningNormals : public ::testing::Test {
protected:
    void SetUp() override { Asked.clear(); }
};

TEST_F(TurningNormals, FlipTurnsEveryNormalWithTheSectionsMode) {
    for (int axis = 0; axis < 3; ++axis) {
        Asked.clear();
        const auto s = Marked(4, 3, 2);
        FlipSectionAxis(*s, axis, &MarkingTurner);
        ASSERT_EQ(Asked.size(), 1u) << axis;
        EXPECT_EQ(Asked[0].Mode, 4);
        EXPECT_EQ(Asked[0].Turn, TAxisTurn::Mirror(axis));
        const int sizes[3] = {4, 3, 2};
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 3; ++y) {
                for (int z = 0; z < 2; ++z) {
                    int p[3] = {x, y, z};
                    p[axis] = sizes[axis] - 1 - p[axis];
                    TVoxelUnpacked want = Mark(x, y, z);
                    want.Normal = std::uint8_t(want.Normal + 100);
                    ASSERT_EQ(s->GetVoxel(p[0], p[1], p[2]), want) << axis;
                }
            }
        }
    }
}

TEST_F(TurningNormals, WithoutATurnerTheIndicesStay) {
    const auto s = Marked(4, 3, 2);
    FlipSectionAxis(*s, 0);
    EXPECT_EQ(s->GetVoxel(3, 0, 0), Mark(0, 0, 0));
    MirrorForView(*s, OrientTopToBottom, false, true);
    MirrorForView(*s, OrientTopToBottom, true, true);
    // Every voxel still has the normal it started with: its first x, which its colour tells.
    for (const TVoxelPacked word : s->Cells()) {
        EXPECT_EQ(PackedNormal(word), PackedColour(word) / 25);
    }
}

// Along x of 5 cells: "replace bottom" mirrors 4, 3 onto 0, 1; "replace top" 0, 1 onto 4, 3.
// Only the copies face the other way; the half that stays and the middle slice keep their
// normals exactly.
TEST_F(TurningNormals, MirrorTurnsTheCopiedHalfOnly) {
    struct Case {
        const char* Name;
        bool TopOrLeft;
        int Normals[5]; // by x afterwards
    };
    // A Top to Bottom view shows x across: "Vertical" mirrors x; left is low x.
    const Case cases[] = {
        {"replace left", true, {104, 103, 2, 3, 4}},
        {"replace right", false, {0, 1, 2, 101, 100}},
    };
    for (const Case& c : cases) {
        Asked.clear();
        const auto s = Marked(5, 2, 2);
        MirrorForView(*s, OrientTopToBottom, false, c.TopOrLeft, &MarkingTurner);
        ASSERT_FALSE(Asked.empty()) << c.Name;
        for (const TAsked& a : Asked) {
            EXPECT_EQ(a.Turn, TAxisTurn::Mirror(0)) << c.Name;
        }
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 2; ++y) {
                EXPECT_EQ(s->GetVoxel(x, y, 1).Normal, c.Normals[x]) << c.Name << " x " << x;
            }
        }
    }
}

TEST_F(TurningNormals, NudgeAndFullResizeTurnNothing) {
    const auto s = Marked(4, 3, 2);
    TransformSection(*s, {1, 1, 1}, {1, 0, 0}, false, &MarkingTurner);
    EXPECT_TRUE(Asked.empty());
    EXPECT_EQ(s->GetVoxel(1, 0, 0), Mark(0, 0, 0));
    // Two axes reversed at once: one turner call, both mirrors.
    TransformSection(*s, {-1, -1, 1}, {1, 1, 0}, true, &MarkingTurner);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Turn, TAxisTurn::Mirror(0).Then(TAxisTurn::Mirror(1)));
}

// For every move, the step between two cells of the block turns as AxisTurnOf says: the cells
// and the vectors that live in their axes turn the same way.
TEST(BlockAxisTurns, CellsMoveAsTheTurnOfTheirAxes) {
    const TBlockSizes sizes{3, 4, 5};
    const TCell a{0, 1, 2}, b{2, 3, 0};
    std::vector<TBlockMove> moves;
    for (int axis = 0; axis < 3; ++axis) {
        for (int n : {1, 2, 3, -1}) {
            moves.push_back({true, axis, n});
        }
        moves.push_back({false, axis});
    }
    for (const TBlockMove& move : moves) {
        const TCell ta = move.Turn ? TurnedCell(a, sizes, move.Axis, move.QuarterTurns)
                                   : FlippedCell(a, sizes, move.Axis);
        const TCell tb = move.Turn ? TurnedCell(b, sizes, move.Axis, move.QuarterTurns)
                                   : FlippedCell(b, sizes, move.Axis);
        const std::array<int, 3> step =
            AxisTurnOf(move).Apply(std::array<int, 3>{b.X - a.X, b.Y - a.Y, b.Z - a.Z});
        EXPECT_EQ((std::array<int, 3>{tb.X - ta.X, tb.Y - ta.Y, tb.Z - ta.Z}), step)
            << (move.Turn ? "turn " : "flip ") << move.Axis << " " << move.QuarterTurns;
    }
    // A run of moves is the turns one after another.
    const TBlockMove run[] = {{true, 2}, {false, 0}};
    EXPECT_EQ(AxisTurnOf(run), TAxisTurn::QuarterTurn(2).Then(TAxisTurn::Mirror(0)));
}

} // namespace
} // namespace quolm
