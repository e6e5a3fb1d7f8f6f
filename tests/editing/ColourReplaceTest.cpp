/*
 * Checks that counting and replacing a colour look at used voxels alone, keep each normal, and
 * report how many voxels matched.
 */
#include <gtest/gtest.h>

#include "editing/ColourReplace.h"

namespace quolm {
namespace {

TEST(ColourReplace, ChangesOnlyVoxelsOfThatColourAndKeepsTheirNormals) {
    TVoxelSection s("s", 0, 3, 2, 2);
    s.SetVoxel(0, 0, 0, {16, 4, 0, 1});
    s.SetVoxel(2, 1, 1, {16, 9, 0, 1});
    s.SetVoxel(1, 0, 1, {17, 4, 0, 1});
    // An empty cell whose stale bits say colour 16 stays empty.
    s.Word(1, 1, 0) = PackVoxel({16, 0, 0, 0});
    EXPECT_EQ(CountColour(s, 16), 2u);
    EXPECT_EQ(ReplaceColour(s, 16, 200), 2u);
    EXPECT_EQ(s.GetVoxel(0, 0, 0), (TVoxelUnpacked{200, 4, 0, 1}));
    EXPECT_EQ(s.GetVoxel(2, 1, 1), (TVoxelUnpacked{200, 9, 0, 1}));
    EXPECT_EQ(s.GetVoxel(1, 0, 1), (TVoxelUnpacked{17, 4, 0, 1}));
    EXPECT_FALSE(s.GetVoxel(1, 1, 0).Used);
    EXPECT_EQ(CountColour(s, 16), 0u);
    // One voxel does have colour 17, yet replacing a colour by itself reports 0 changes, as does
    // an absent colour.
    EXPECT_EQ(ReplaceColour(s, 17, 17), 0u);
    EXPECT_EQ(ReplaceColour(s, 5, 6), 0u);
}

} // namespace
} // namespace quolm
