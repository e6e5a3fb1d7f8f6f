// Onion skins: which frames are ghosts, their tints, and how they are drawn behind the frame.

#include <gtest/gtest.h>

#include "animation/OnionSkin.h"
#include "tests/animation/DrawingTestUtil.h"

namespace quolm {
namespace {

using test::CubeSection;
using test::PaintedPixels;
using test::PaletteColour;
using test::TSceneFixture;

TEST(OnionSkin, GhostFramesStopAtTheEnds) {
    const struct {
        std::uint32_t Current, Frames;
        int Count;
        std::vector<TOnionGhost> Ghosts;
    } cases[] = {
        {5, 10, 2, {{3, 2, true}, {7, 2, false}, {4, 1, true}, {6, 1, false}}},
        {0, 10, 2, {{2, 2, false}, {1, 1, false}}},
        {9, 10, 1, {{8, 1, true}}},
        {1, 3, 3, {{0, 1, true}, {2, 1, false}}},
        {0, 1, 3, {}},
        {4, 10, 0, {}},
        {4,
         10,
         7,
         {{1, 3, true},
          {7, 3, false},
          {2, 2, true},
          {6, 2, false},
          {3, 1, true},
          {5, 1, false}}}, // at most three
        {10, 10, 1, {}},   // no such frame
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OnionGhosts(c.Current, c.Frames, c.Count), c.Ghosts)
            << c.Current << " of " << c.Frames << ", " << c.Count;
    }
}

TEST(OnionSkin, GhostsAreTintedAndFadeWithDistance) {
    const TRgbPalette palette = test::TestPalette();
    const TColor back = UnfocusedBackground;
    const TRgbPalette near = GhostPalette(palette, {0, 1, true}, back);
    const TRgbPalette far = GhostPalette(palette, {0, 3, true}, back);
    const TRgbPalette later = GhostPalette(palette, {0, 1, false}, back);
    for (int i : {0, 100, 255}) {
        EXPECT_GT(near[i].R, near[i].G) << i;   // earlier frames red
        EXPECT_GT(later[i].G, later[i].R) << i; // later frames green
        EXPECT_GT(near[i].R, far[i].R) << i;    // fainter farther away: nearer the background
        EXPECT_LT(far[i].R, 128) << i;
    }
}

// A voxel that moves ten units right each frame: with ghosts of one frame each side, frame 1
// shows frame 0 and frame 2 beside it in the ghost colours, the frame itself on top.
TEST(OnionSkin, GhostsAreDrawnAroundTheFrameAndNotPastTheEnds) {
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}}), CubeSection(4, {{0, 0, 0, 20}})}, 3);
    for (std::uint32_t frame = 0; frame < 3; ++frame) {
        f.Animation.SetTransform(frame, 0, Translation({10.0f * float(frame), 0, 0}));
        f.Animation.SetTransform(frame, 1, Translation({0, 0, -20}));
    }
    f.Hidden[1] = true;
    THvaViewState view; // from the right, zoom 3
    view.SetZoom(1);
    const auto pixel = [&](std::uint32_t frame, int onion, int ghostFrame) {
        THvaScene scene = f.Scene(frame);
        scene.OnionFrames = onion;
        view.DrawPicture(scene);
        return view.Picture.PixelAt(256 + 10 * ghostFrame, 257);
    };
    const TColor plain = PaletteColour(f.Palette, 9);
    const TRgbPalette earlier = GhostPalette(f.Palette, {0, 1, true}, view.Background);
    const TRgbPalette later = GhostPalette(f.Palette, {0, 1, false}, view.Background);
    EXPECT_EQ(pixel(1, 1, 0), PaletteColour(earlier, 9));
    EXPECT_EQ(pixel(1, 1, 1), plain);
    EXPECT_EQ(pixel(1, 1, 2), PaletteColour(later, 9));
    EXPECT_EQ(pixel(1, 0, 0), view.Background); // no onion skin
    // At the ends: ghosts only on the side that has frames, none wrapping round.
    EXPECT_EQ(pixel(0, 3, 2),
              PaletteColour(GhostPalette(f.Palette, {0, 2, false}, view.Background), 9));
    THvaScene first = f.Scene(0);
    first.OnionFrames = 3;
    view.DrawPicture(first);
    THvaScene plainFirst = f.Scene(0);
    THvaViewState reference;
    reference.SetZoom(1);
    reference.DrawPicture(plainFirst);
    // Frame 0 and its two later ghosts; the hidden section has no ghost either.
    EXPECT_EQ(PaintedPixels(view.Picture, view.Background).size(),
              3 * PaintedPixels(reference.Picture, reference.Background).size());
}

// Wrapping round a loop: past an end the ghosts come from the other end, each frame a ghost
// once, on the side it is nearer to without wrapping, and never the frame shown.
TEST(OnionSkin, WrappedGhostsComeFromTheOtherEnd) {
    const struct {
        std::uint32_t Current, Frames;
        int Count;
        std::vector<TOnionGhost> Ghosts;
    } cases[] = {
        {0, 10, 2, {{8, 2, true}, {2, 2, false}, {9, 1, true}, {1, 1, false}}},
        {9, 10, 1, {{0, 1, false}, {8, 1, true}}},
        {5, 10, 2, {{7, 2, false}, {3, 2, true}, {6, 1, false}, {4, 1, true}}}, // as without
        {0, 2, 3, {{1, 1, false}}}, // the one other frame, where it lies without wrapping
        {0, 3, 2, {{2, 1, true}, {1, 1, false}}},
        {2, 3, 3, {{0, 1, false}, {1, 1, true}}},
        {0, 1, 3, {}},
        {3, 3, 1, {}}, // no such frame
        {4294967294u, 4294967295u, 1, {{0, 1, false}, {4294967293u, 1, true}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OnionGhosts(c.Current, c.Frames, c.Count, true), c.Ghosts)
            << c.Current << " of " << c.Frames << ", " << c.Count;
    }
}

// At frame 0 of a loop the ghosts before are the last frames, drawn in the earlier tint.
TEST(OnionSkin, WrapDrawsTheLastFramesBeforeFrameZero) {
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}})}, 6);
    for (std::uint32_t frame = 0; frame < 6; ++frame) {
        f.Animation.SetTransform(frame, 0, Translation({10.0f * float(frame), 0, 0}));
    }
    THvaViewState view;
    view.SetZoom(1);
    const auto pixel = [&](bool wrap, int ghostFrame) {
        THvaScene scene = f.Scene(0);
        scene.OnionFrames = 2;
        scene.OnionWrap = wrap;
        view.DrawPicture(scene);
        return view.Picture.PixelAt(256 + 10 * ghostFrame, 257);
    };
    const auto ghost = [&](int distance, bool earlier) {
        return PaletteColour(GhostPalette(f.Palette, {0, distance, earlier}, view.Background), 9);
    };
    EXPECT_EQ(pixel(true, 5), ghost(1, true));
    EXPECT_EQ(pixel(true, 4), ghost(2, true));
    EXPECT_EQ(pixel(true, 1), ghost(1, false));
    EXPECT_EQ(pixel(true, 0), PaletteColour(f.Palette, 9));
    EXPECT_EQ(pixel(true, 3), view.Background);
    EXPECT_EQ(pixel(false, 5), view.Background); // without wrapping nothing comes before 0
    EXPECT_EQ(pixel(false, 1), ghost(1, false));
}

} // namespace
} // namespace quolm
