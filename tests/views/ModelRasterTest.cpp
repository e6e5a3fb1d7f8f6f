// The model view's rasteriser keeps its pictures pixel for pixel:
// - each face it fills (small ones centre by centre, large ones row by row through
//   reciprocals, a voxel under a pixel as one point) fills the pixels, depths and owners the
//   first fill, with its floor divisions, fills: faces of every size and slant, sub-pixel
//   places, the picture's sides, a depth buffer already part drawn;
// - whole scenes (lit and flat, with and without the shadow, from above, below, edge on, at
//   zooms from a tenth of a pixel to twenty pixels a voxel, clipped by the picture's sides)
//   give the pictures and picks the renderer gave before its inner loops lost their divisions
//   and its shadow came after the faces, where none is drawn.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "ModelViewTestUtil.h"
#include "animation/HvaMaths.h"
#include "hva/VoxelAnimation.h"
#include "tests/support/TestRandom.h"
#include "tests/views/ReferenceFill.h"

namespace quolm {
namespace {

using detail::SubPixels;
using detail::TFaceShape;
using detail::THalfStep;
using test::Voxel;

// A picture with its depth buffer and owners, part drawn at random so that the depth test
// decides.
struct TTarget {
    int Width, Height;
    std::vector<std::uint32_t> Pixels;
    std::vector<float> Depth;
    std::vector<std::uint64_t> Owners;

    TTarget(int w, int h, test::TTestRandom& random)
        : Width(w), Height(h), Pixels(std::size_t(w * h)), Depth(Pixels.size()),
          Owners(Pixels.size()) {
        for (std::size_t i = 0; i < Pixels.size(); ++i) {
            const bool drawn = random.Below(3) == 0;
            Depth[i] = drawn ? float(random.Below(2001) - 1000) / 10.0f
                             : -std::numeric_limits<float>::infinity();
            Pixels[i] = drawn ? random.Next() : 0;
            Owners[i] = drawn ? random.Next() : 0;
        }
    }
    detail::TRasterTarget Raster() {
        return {Width, Height, Pixels.data(), Depth.data(), Owners.data()};
    }
    // The first pixel where the two differ (bit for bit in depth), or -1.
    friend long Differs(const TTarget& a, const TTarget& b) {
        for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
            if (a.Pixels[i] != b.Pixels[i] || a.Owners[i] != b.Owners[i] ||
                std::bit_cast<std::uint32_t>(a.Depth[i]) !=
                    std::bit_cast<std::uint32_t>(b.Depth[i])) {
                return long(i);
            }
        }
        return -1;
    }
};

// Half voxels whose x and y run from `low` to `high` pixels in size, of either sign, now and
// then one of them flat (a face seen edge on) or lying along a pixel axis. Aligned ones are
// whole multiples of `grain` (in fixed point), so that their edges run through pixel centres.
struct THalfSizes {
    const char* Name;
    double Low, High;
    std::int64_t Grain = 1;
};

void RandomHalves(test::TTestRandom& random, const THalfSizes& sizes, THalfStep (&half)[3]) {
    const auto size = [&] {
        const double t = double(random.Next()) / double(1u << 24);
        const double pixels = sizes.Low + (sizes.High - sizes.Low) * t;
        const std::int64_t fixed =
            std::int64_t(pixels * double(SubPixels) / double(sizes.Grain)) * sizes.Grain;
        return random.Below(2) == 0 ? fixed : -fixed;
    };
    for (THalfStep& h : half) {
        const int kind = random.Below(12);
        h.X = kind == 0 ? 0 : size();
        h.Y = kind == 1 ? 0 : size();
        h.Depth = float(random.Below(2001) - 1000) / 500.0f;
    }
}

const THalfSizes HalfSizes[] = {
    {"under a pixel", 0.02, 0.16},
    {"a pixel or two", 0.2, 1.2},
    {"a few pixels", 1, 2},
    {"around the scan limit", 1.5, 4},
    {"large", 4, 40},
    {"huge", 100, 5000},
    {"slivers", 0.001, 0.01},
    {"whole and half pixels, small", 0.5, 2, SubPixels / 2},
    {"whole and half pixels, large", 4, 30, SubPixels / 2},
    {"thirds of pixels", 1, 20, SubPixels / 3},
};

// A voxel centre near the picture, or beyond its sides by up to its reach, on a multiple of
// `grain`.
std::int64_t RandomCentre(test::TTestRandom& random, int side, std::int64_t reach,
                          std::int64_t grain = 1) {
    const std::int64_t half = std::int64_t(side) * SubPixels / 2 + reach;
    const std::int64_t at = std::int64_t(random.Next() % std::uint32_t(2 * (half / 64) + 1)) * 64 -
                            half + random.Below(64);
    return at / grain * grain;
}

// The floor of a quotient through the reciprocal is exact, also where the reciprocal's rounding
// puts a whole quotient a hair below itself (49 x (1 / 49) < 1 in doubles), and clamped.
TEST(ModelRaster, QuotientThroughTheReciprocalIsTheFloor) {
    const auto floorDiv = [](std::int64_t m, std::int64_t j) {
        return m / j - (m % j != 0 && m < 0 ? 1 : 0);
    };
    const std::int64_t divisors[] = {SubPixels,
                                     49 * SubPixels,
                                     3 * SubPixels,
                                     98304 * 49 + 1,
                                     (std::int64_t{1} << 41) - 7,
                                     12345 * SubPixels};
    const std::int64_t quotients[] = {0, 1, -1, 2, -2, 7, -7, 49, 50, -50, 799, 800, -800, 1 << 20};
    const std::pair<std::int64_t, std::int64_t> ranges[] = {{-1, 799}, {-800, 0}, {0, 1 << 20}};
    int checked = 0;
    for (const std::int64_t j : divisors) {
        const double inverse = 1.0 / double(j);
        for (const std::int64_t q : quotients) {
            for (const std::int64_t m : {q * j - 1, q * j, q * j + 1, q * j + j / 2}) {
                for (const auto& [low, high] : ranges) {
                    const std::int64_t expected = std::clamp(floorDiv(m, j), low, high);
                    ASSERT_EQ(detail::FloorQuotient(m, j, inverse, low, high), expected)
                        << m << " / " << j << " in [" << low << ", " << high << "]";
                    ++checked;
                }
            }
        }
        // Far beyond the range either way.
        const std::int64_t far = std::int64_t{1} << 62;
        EXPECT_EQ(detail::FloorQuotient(far, j, inverse, -1, 799), 799);
        EXPECT_EQ(detail::FloorQuotient(-far, j, inverse, -1, 799), -1);
    }
    EXPECT_EQ(checked, 6 * 14 * 4 * 3);
}

TEST(ModelRaster, FacesFillAsTheFirstFillDid) {
    test::TTestRandom random{2024};
    int scannedFaces = 0, spannedFaces = 0;
    for (const THalfSizes& sizes : HalfSizes) {
        int scanned = 0, spanned = 0;
        for (int trial = 0; trial < 300; ++trial) {
            THalfStep half[3];
            RandomHalves(random, sizes, half);
            const int axis = random.Below(3);
            const bool high = random.Below(2) == 1;
            TFaceShape face = detail::MakeFaceShape(half, axis, high);
            if (!face.Drawn) {
                continue;
            }
            (face.Scanned ? scanned : spanned) += 1;
            const int w = 20 + random.Below(60), h = 10 + random.Below(50);
            std::int64_t reachX = 0, reachY = 0;
            for (const THalfStep& s : half) {
                reachX += std::abs(s.X);
                reachY += std::abs(s.Y);
            }
            const std::int64_t x = RandomCentre(random, w, reachX, sizes.Grain);
            const std::int64_t y = RandomCentre(random, h, reachY, sizes.Grain);
            const float depth = float(random.Below(2001) - 1000) / 10.0f;
            const std::uint32_t pixel = random.Next();
            const std::uint64_t owner = random.Next() + 1;
            const test::TTestRandom start = random;
            TTarget expected(w, h, random);
            test::ReferenceFillFace(expected.Raster(), face, x, y, depth, pixel, owner);
            // Either way of filling, whichever the face's size chooses.
            for (bool scan : {true, false}) {
                test::TTestRandom again = start;
                TTarget mine(w, h, again);
                face.Scanned = scan;
                detail::FillFace(mine.Raster(), face, x, y, depth, pixel, owner);
                ASSERT_EQ(Differs(mine, expected), -1)
                    << sizes.Name << ", trial " << trial << (scan ? ", scanned" : ", spanned");
            }
        }
        EXPECT_GT(scanned + spanned, 150) << sizes.Name;
        // Faces of at most 2 + 2 pixels across test every centre of their box.
        if (4 * sizes.High <= detail::ScannedColumns) {
            EXPECT_EQ(spanned, 0) << sizes.Name;
        }
        scannedFaces += scanned;
        spannedFaces += spanned;
    }
    EXPECT_GT(scannedFaces, 300);
    EXPECT_GT(spannedFaces, 300);
}

// A voxel under a pixel across is one point: the one centre it may cover, tested against each
// of its faces in turn, as the faces filled one by one.
TEST(ModelRaster, VoxelUnderAPixelIsAPointOfItsFaces) {
    test::TTestRandom random{77};
    int covered = 0, voxels = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        THalfStep half[3];
        RandomHalves(random, HalfSizes[trial % 2 == 0 ? 0 : 6], half);
        TFaceShape faces[6];
        unsigned bits = 0;
        std::int64_t reachX = 0, reachY = 0;
        for (int f = 0; f < 6; ++f) {
            faces[f] = detail::MakeFaceShape(half, f / 2, f % 2 == 1);
            bits |= faces[f].Drawn && random.Below(4) != 0 ? 1u << f : 0u;
        }
        for (const THalfStep& s : half) {
            reachX += std::abs(s.X);
            reachY += std::abs(s.Y);
        }
        ASSERT_TRUE(detail::CoversOneCentreAtMost(reachX, reachY));
        const int w = 4 + random.Below(8), h = 3 + random.Below(8);
        const std::int64_t x = RandomCentre(random, w, reachX);
        const std::int64_t y = RandomCentre(random, h, reachY);
        const float depth = float(random.Below(2001) - 1000) / 10.0f;
        const std::uint32_t pixel = random.Next();
        const std::uint64_t owner = random.Next() + 1;
        const test::TTestRandom start = random;
        TTarget expected(w, h, random);
        for (unsigned b = bits; b != 0; b &= b - 1) {
            test::ReferenceFillFace(expected.Raster(), faces[std::countr_zero(b)], x, y, depth,
                                    pixel, owner);
        }
        test::TTestRandom again = start;
        TTarget mine(w, h, again);
        const TTarget before = mine;
        detail::FillPoint(mine.Raster(), faces, bits, reachX, reachY, x, y, depth, pixel, owner);
        ASSERT_EQ(Differs(mine, expected), -1) << "trial " << trial;
        ++voxels;
        covered += Differs(mine, before) >= 0 ? 1 : 0;
    }
    // The cases do draw: many of the points land on a centre and win its depth test.
    EXPECT_GT(covered, voxels / 50);
}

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

// The box of the centres within a voxel's reach holds every centre so near, and no other.
TEST(ModelRaster, BoxOfTheCentresWithinAReach) {
    test::TTestRandom random{31};
    std::vector<float> depth(37 * 23);
    const detail::TRasterTarget target{37, 23, nullptr, depth.data(), nullptr};
    for (int trial = 0; trial < 2000; ++trial) {
        const std::int64_t reachX = random.Below(4 * SubPixels),
                           reachY = random.Below(4 * SubPixels);
        const std::int64_t x = RandomCentre(random, 37, reachX),
                           y = RandomCentre(random, 23, reachY);
        const detail::TPixelBox box = detail::CentresWithin(target, x, y, reachX, reachY);
        for (int row = 0; row < 23; ++row) {
            for (int c = 0; c < 37; ++c) {
                const std::int64_t cx = (2 * c + 1 - 37) * (SubPixels / 2);
                const std::int64_t cy = (2 * row + 1 - 23) * (SubPixels / 2);
                const bool near = std::abs(cx - x) <= reachX && std::abs(cy - y) <= reachY;
                const bool inBox = c >= box.FirstColumn && c <= box.LastColumn &&
                                   row >= box.FirstRow && row <= box.LastRow;
                ASSERT_EQ(inBox, near) << "trial " << trial << " pixel " << c << ", " << row;
            }
        }
    }
}

// A tile of 8 x 8 pixels covers a box only when every pixel of it in the picture holds a face:
// one empty pixel anywhere in a tile the box touches, and it does not.
TEST(ModelRaster, TilesCoverOnlyWhereEveryPixelIsDrawn) {
    constexpr int W = 20, H = 13; // the last column and row of tiles lie partly outside
    constexpr float Empty = -std::numeric_limits<float>::infinity();
    std::vector<float> depth(W * H, 1.0f);
    const detail::TRasterTarget target{W, H, nullptr, depth.data(), nullptr};
    const auto box = [](std::int64_t c0, std::int64_t c1, std::int64_t r0, std::int64_t r1) {
        return detail::TPixelBox{c0, c1, r0, r1};
    };
    EXPECT_TRUE(detail::TDrawnTiles(target).Cover(box(0, W - 1, 0, H - 1)));
    depth[std::size_t(12 * W + 19)] = Empty; // in the last, partial tile
    const detail::TDrawnTiles tiles(target);
    EXPECT_TRUE(tiles.Cover(box(0, 15, 0, 12)));
    EXPECT_FALSE(tiles.Cover(box(16, 16, 8, 8))); // the same tile, another pixel
    EXPECT_FALSE(tiles.Cover(box(15, 16, 7, 8)));
    EXPECT_TRUE(tiles.Cover(box(16, 19, 0, 7)));
    depth[std::size_t(3 * W + 2)] = Empty;
    const detail::TDrawnTiles again(target);
    EXPECT_FALSE(again.Cover(box(7, 7, 7, 7)));
    EXPECT_TRUE(again.Cover(box(8, 15, 0, 7)));
    EXPECT_FALSE(again.Cover(box(5, 9, 0, 1)));
}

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
        EXPECT_GT(picked, 0) << "the scene is out of the picture";
        EXPECT_EQ(hash.Value, c.Hash)
            << "yaw " << c.Yaw << " pitch " << c.Pitch << " zoom " << c.Zoom;
    }
}

} // namespace
} // namespace quolm
