// The drawing against a plain painting of the same walk: every voxel of the dense grid visited
// in the walk order and painted as a whole clipped square. Catches faults of the span walk, of
// skipping covered squares and of clipping, over random sections, poses, views and zooms.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/animation/DrawingTestUtil.h"
#include "tests/support/TestRandom.h"

namespace quolm {
namespace {

using test::TTestRandom;

// Turns a number into 16.16 fixed point, dropping what is left below 1/65536: 1.5 becomes 98304
// and -0.5 becomes -32768.
std::int64_t Fixed(float v) {
    return std::int64_t(double(v) * 65536.0);
}

// Paints back to front with no test for covered squares: a later voxel simply overwrites an
// earlier one, so the visiting order decides the picture. grids[i] must be the dense form of
// scene.Model->Sections[i], because the voxels come from the first and the bounds, scale and step
// lengths from the second.
void ReferenceDraw(TCanvas& canvas, const TLogicalMapping& m, const THvaScene& scene,
                   const std::vector<std::unique_ptr<TVoxelSection>>& grids,
                   const TMatrix& orientation) {
    for (std::size_t i : DepthOrder(scene, orientation)) {
        if (scene.IsHidden(i)) {
            continue;
        }
        const TRgbPalette& palette = scene.IsSelected(i) ? *scene.Highlight : *scene.Palette;
        const TVoxelSection& g = *grids[i];
        const TPosedSection& s = scene.Model->Sections[i];
        const TMatrix v = PosedMatrix(scene, orientation, i);
        // The section's minimum corner after posing; every voxel position below is this point plus
        // whole steps along the three axes.
        const TVec3 o = ApplyScaled(v, {s.MinBounds[0], s.MinBounds[1], s.MinBounds[2]}, s.Scale);
        std::int64_t dx[3], dy[3];
        bool down[3];
        for (int j = 0; j < 3; ++j) {
            dx[j] = Fixed(At(v, 0, j) * s.StepLength(j));
            // Negated because canvas rows grow downwards while z grows upwards.
            dy[j] = Fixed(-(At(v, 2, j) * s.StepLength(j)));
            // Row 1 holds the depth part of each axis. Where it is negative the axis is walked
            // from its high end, so that depth changes in the same direction along all three axes.
            down[j] = At(v, 1, j) < 0;
        }
        const int size[3] = {g.XSize(), g.YSize(), g.ZSize()};
        for (int yi = 0; yi < size[1]; ++yi) {
            for (int xi = 0; xi < size[0]; ++xi) {
                for (int zi = 0; zi < size[2]; ++zi) {
                    int at[3] = {xi, yi, zi}, corner[3];
                    for (int j = 0; j < 3; ++j) {
                        // On a reversed axis of size 10, the first step visits voxel 9 and
                        // measures from its far edge, corner 10; on a forward axis it visits voxel
                        // 0 at corner 0.
                        at[j] = down[j] ? size[j] - 1 - at[j] : at[j];
                        corner[j] = at[j] + (down[j] ? 1 : 0);
                    }
                    const TVoxelUnpacked voxel = g.GetVoxel(at[0], at[1], at[2]);
                    if (!voxel.Used) {
                        continue;
                    }
                    // The steps are already truncated to integers, so multiplying by the corner
                    // gives exactly what adding the step that many times would give.
                    std::int64_t fx = Fixed(o.x), fy = Fixed(-o.z);
                    for (int j = 0; j < 3; ++j) {
                        fx += corner[j] * dx[j];
                        fy += corner[j] * dy[j];
                    }
                    // The shift rounds towards minus infinity, so -0.5 (-32768) lands on -1, where
                    // a division would give 0.
                    const int x = int(fx >> 16), y = int(fy >> 16);
                    const TRgb c = palette[voxel.Colour];
                    // Each voxel covers two logical units a side, so neighbours can overlap and
                    // the walk order shows in the result.
                    canvas.FillRect(m.PixelX(x), m.PixelY(y), m.PixelX(x + 2), m.PixelY(y + 2),
                                    RGB(c.R, c.G, c.B));
                }
            }
        }
    }
}

// The fixed seed makes a failing round repeat exactly. Each round draws one random scene twice, in
// the view's own picture and at the browser's scale, and compares both with the reference.
TEST(DrawingReference, SameAsPaintingEverySquare) {
    TTestRandom random{2024};
    auto unit = [&] { return float(random.Below(2001) - 1000) / 1000.0f; };
    for (int round = 0; round < 24; ++round) {
        std::vector<std::unique_ptr<TVoxelSection>> grids;
        std::vector<TPosedSection> sections;
        const int count = 1 + random.Below(3);
        for (int i = 0; i < count; ++i) {
            auto g = std::make_unique<TVoxelSection>("S", 0, 1 + random.Below(12),
                                                     1 + random.Below(12), 1 + random.Below(12));
            // A cell stays empty when the draw is 0, one chance in fill + 1, so sections range
            // from about half to four fifths full.
            const int fill = 1 + random.Below(4);
            for (TVoxelPacked& w : g->Cells()) {
                if (random.Below(fill + 1) != 0) {
                    w = PackVoxel({std::uint8_t(random.Below(256)), 0, 0, 1});
                }
            }
            g->Tailer.Scale = 0.05f + float(random.Below(100)) / 100.0f;
            for (int j = 0; j < 3; ++j) {
                g->Tailer.MinBounds[j] = -float(random.Below(40));
                // The upper bound lies at least 1 above the lower, so no section is flat.
                g->Tailer.MaxBounds[j] = g->Tailer.MinBounds[j] + float(1 + random.Below(60));
            }
            // Posed only after the cells and the tailer are filled in; the dense grid is kept
            // beside it for the reference.
            sections.push_back(PoseSection(*g));
            grids.push_back(std::move(g));
        }
        test::TSceneFixture f(std::move(sections));
        for (int i = 0; i < count; ++i) {
            const TVec3 place{unit() * 400, unit() * 400, unit() * 400};
            f.Animation.SetTransform(
                0, std::size_t(i),
                Multiply(Translation(place), Rot(unit() * 3.2, unit() * 3.2, unit() * 3.2)));
            f.Selected[std::size_t(i)] = random.Below(3) == 0;
            f.Hidden[std::size_t(i)] = random.Below(5) == 0;
        }
        THvaViewState view(THvaPane(random.Below(4)));
        view.SetZoom(1 + random.Below(8));
        view.Turn(THvaTurn(random.Below(6)));
        view.DrawPicture(f.Scene());

        // The whole picture is compared, so the reference needs the same background under the
        // voxels.
        TCanvas expected(HvaPictureSize, HvaPictureSize);
        expected.FillRect(0, 0, HvaPictureSize, HvaPictureSize, view.Background);
        ReferenceDraw(expected, PictureMapping(view.Zoom), f.Scene(), grids, view.Orientation);
        ASSERT_EQ(
            std::vector<std::uint32_t>(view.Picture.Pixels(), view.Picture.Pixels() + 512 * 512),
            std::vector<std::uint32_t>(expected.Pixels(), expected.Pixels() + 512 * 512))
            << "round " << round << ", zoom " << view.Zoom;

        // The browser's mapping: one pixel a unit on a 256 x 256 picture.
        const TLogicalMapping browser{128, 128, 1, 1};
        // Neither canvas is filled first, so the comparison also relies on both starting out with
        // equal pixels.
        TCanvas small(256, 256), smallExpected(256, 256);
        DrawPosedModel(small, browser, f.Scene(), view.Orientation);
        ReferenceDraw(smallExpected, browser, f.Scene(), grids, view.Orientation);
        ASSERT_EQ(
            std::vector<std::uint32_t>(small.Pixels(), small.Pixels() + 256 * 256),
            std::vector<std::uint32_t>(smallExpected.Pixels(), smallExpected.Pixels() + 256 * 256))
            << "round " << round;
    }
}

} // namespace
} // namespace quolm
