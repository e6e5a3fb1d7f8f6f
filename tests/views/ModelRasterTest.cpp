// The model view's rasteriser keeps its pictures pixel for pixel: whole scenes (lit and flat,
// with and without the shadow, from above, below, edge on, at zooms from a third of a pixel to
// twenty pixels a voxel, clipped by the picture's sides) give the pictures and picks the
// renderer gave before its inner loops lost their divisions.

#include <gtest/gtest.h>

#include <cstdio>

#include "ModelViewTestUtil.h"
#include "animation/HvaMaths.h"
#include "hva/VoxelAnimation.h"

namespace quolm {
namespace {

using test::Voxel;

// FNV-1a over the picture's pixels and the voxel picked at each of them.
struct THash {
    std::uint64_t Value = 14695981039346656037ull;
    void Add(std::uint64_t word) {
        for (int b = 0; b < 8; ++b) {
            Value = (Value ^ ((word >> (8 * b)) & 0xFF)) * 1099511628211ull;
        }
    }
};

// Two sections: one in three cells of a 37 x 29 x 23 block filled at random, and a solid
// 9 x 13 x 7 block beside it, turned and moved by the animation's only frame.
struct TRasterScene {
    std::unique_ptr<TVoxel> Model = test::MakeModel({{37, 29, 23}, {9, 13, 7}});
    VoxelAnimation Animation;
    TModelView View = test::MakeModelView();

    TRasterScene() {
        TVoxelSection& scattered = *Model->Sections[0];
        test::CentreSection(scattered);
        test::FillRandom(scattered, 4711, 33);
        scattered.Tailer.NormalsMode = 4;
        TVoxelSection& block = *Model->Sections[1];
        test::CentreSection(block);
        for (TVoxelPacked& w : block.Cells()) {
            w = PackVoxel(Voxel(77, 3));
        }
        block.Tailer.NormalsMode = 2;
        Animation.Resize(1, 2);
        Animation.SetTransform(0, 0, Rot(0, 0, 0));
        Animation.SetTransform(0, 1, Multiply(Translation({24, -6, 9}), Rot(0.4, -0.9, 1.3)));
        View.Scene.SetModel(Model.get());
        View.Scene.SetAnimation(&Animation);
    }
};

struct TRasterCase {
    double Yaw, Pitch, Zoom;
    TVector3 Target;
    int Width, Height;
    bool Lit, Shadow;
    std::uint64_t Hash; // the picture and picks of the renderer before
};

// The hashes were taken from the renderer as it was before this rasteriser: each a picture it
// drew, so that every pixel, and every voxel picked, stays as it was.
const TRasterCase RasterCases[] = {
    {-45, 29.88, 0.33, {0.3, -0.2, 0.1}, 120, 90, true, true, 0xb5235447a632cc7aull},
    {-45, 29.88, 0.8, {0, 0, 0}, 120, 90, false, true, 0xf12d9df559e4fa4aull},
    {30, 60, 1.0, {0.25, 0.125, -0.5}, 101, 77, true, false, 0x13dc8fb03878464eull},
    {170, -35, 1.7, {-1.1, 0.7, 2.3}, 160, 120, true, true, 0x536ea80503ef8a80ull},
    {0, 90, 2.0, {0, 0, 0}, 128, 128, false, true, 0xc119bd3cb9fb4a7bull},
    {0, 90, 2.0, {0.5, 0.5, 0}, 128, 128, false, false, 0x81b47714bd1c3a5eull},
    {90, 0, 3.0, {0.1, 0, 0.4}, 128, 128, true, false, 0xba3cf47e9b476de5ull},
    {-110, 12, 6.5, {3, -2, 1}, 150, 100, true, true, 0x2d63cae7113bc17cull},
    {45, 45, 23.0, {-4, 5, 2}, 200, 150, true, true, 0xea0ea75655cdb789ull},
    {-45, 29.88, 0.12, {0.03, 0.07, 0}, 64, 48, true, true, 0xa465bdcd7ddfe2baull},
};

TEST(ModelRaster, PicturesStayPixelForPixel) {
    TRasterScene scene;
    for (const TRasterCase& c : RasterCases) {
        scene.View.Camera.Yaw = c.Yaw;
        scene.View.Camera.Pitch = c.Pitch;
        scene.View.Camera.Zoom = c.Zoom;
        scene.View.Camera.Target = c.Target;
        scene.View.Look.Lit = c.Lit;
        scene.View.Look.Shadow = c.Shadow;
        TCanvas canvas(c.Width, c.Height);
        ASSERT_TRUE(scene.View.Render(canvas));
        THash hash;
        int picked = 0;
        for (int y = 0; y < c.Height; ++y) {
            for (int x = 0; x < c.Width; ++x) {
                hash.Add(canvas.PixelAt(x, y));
                const std::optional<TModelHit> hit = scene.View.Pick(x, y);
                hash.Add(hit ? (std::uint64_t(hit->Section) << 24 | std::uint64_t(hit->X) << 16 |
                                std::uint64_t(hit->Y) << 8 | std::uint64_t(hit->Z))
                             : ~std::uint64_t{0});
                picked += hit ? 1 : 0;
            }
        }
        std::printf("HASH 0x%016llxull %d\n", (unsigned long long)hash.Value, picked);
        EXPECT_GT(picked, 0) << "the scene is out of the picture";
        EXPECT_EQ(hash.Value, c.Hash) << "yaw " << c.Yaw << " pitch " << c.Pitch << " zoom "
                                      << c.Zoom;
    }
}

} // namespace
} // namespace quolm
