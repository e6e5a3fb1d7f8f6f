// The 3-D preview when memory runs out: the build takes one list the size of the points, and a
// failure leaves the picture as it was and says so.

#include <gtest/gtest.h>
#include <vector>

#include "tests/support/FailingAllocations.h"
#include "views/Voxel3DView.h"

namespace quolm {
namespace {

using test::TFailingAllocations;

constexpr int Side = 40; // 64 000 points

std::unique_ptr<TVoxelSection> SolidSection() {
    auto s = std::make_unique<TVoxelSection>("Solid", 0, Side, Side, Side);
    for (TVoxelPacked& w : s->Cells()) {
        w = UsedMask | 0x1200;
    }
    return s;
}

std::vector<std::uint32_t> PixelsOf(const TCanvas& c) {
    return std::vector(c.Pixels(), c.Pixels() + c.Width() * c.Height());
}

TEST(Voxel3DMemory, TheBuildMakesOneListOfThePointsSize) {
    auto s = SolidSection();
    const std::size_t bytes = std::size_t(Side * Side * Side) * sizeof(TVoxel3DPoint);
    TVoxel3DView view;
    {
        // Growing step by step would allocate at least twice above half the final size.
        TFailingAllocations failing(bytes / 2, 1);
        ASSERT_TRUE(view.Rebuild(*s));
    }
    EXPECT_EQ(view.Count(), Side * Side * Side);
    EXPECT_EQ(double(view.PointList()[Side].Y), 2.0); // z outermost, then y, then x
}

TEST(Voxel3DMemory, AFailedBuildKeepsThePictureAndSaysSo) {
    auto s = SolidSection();
    TVoxel3DView view;
    TCanvas picture(140, 140);
    ASSERT_TRUE(view.Rebuild(*s));
    ASSERT_TRUE(view.Rotate(picture, 140, 140, s.get(), 0, -1));
    const std::vector<std::uint32_t> before = PixelsOf(picture);
    {
        TFailingAllocations failing(std::size_t(Side * Side * Side) * sizeof(TVoxel3DPoint));
        EXPECT_FALSE(view.Rebuild(*s));
    }
    EXPECT_FALSE(view.Built());
    EXPECT_EQ(view.Count(), 0);
    EXPECT_TRUE(view.Rotate(picture, 140, 140, s.get(), 0, -10)); // nothing to turn or draw
    EXPECT_EQ(PixelsOf(picture), before);
    ASSERT_TRUE(view.Rebuild(*s)); // memory again: the preview works again
    EXPECT_EQ(view.Count(), Side * Side * Side);
}

TEST(Voxel3DMemory, AFailedRenderLeavesTheCanvasAlone) {
    auto s = SolidSection();
    TVoxel3DView view;
    TCanvas picture(140, 140);
    ASSERT_TRUE(view.Rebuild(*s));
    ASSERT_TRUE(view.Rotate(picture, 140, 140, s.get(), 0, -1));
    const std::vector<std::uint32_t> before = PixelsOf(picture);
    {
        TFailingAllocations failing(std::size_t(Side * Side * Side) * 16); // the depth heap
        EXPECT_FALSE(view.Rotate(picture, 140, 140, s.get(), 0, -30));
    }
    EXPECT_EQ(PixelsOf(picture), before);
    EXPECT_TRUE(view.Built());
}

} // namespace
} // namespace quolm
