// A view's picture as large as its window, panning, Fit, and the box round selected sections.

#include <gtest/gtest.h>

#include "tests/animation/DrawingTestUtil.h"

namespace quolm {
namespace {

using test::CubeSection;
using test::PaletteColour;
using test::TSceneFixture;

TEST(HvaViewPanFit, PictureGrowsWithTheWindow) {
    THvaViewState v;
    EXPECT_FALSE(v.FitPictureTo(300, 200)); // never below 512 x 512
    EXPECT_TRUE(v.FitPictureTo(801, 700));
    EXPECT_EQ(v.Picture.Width(), 816);
    EXPECT_EQ(v.Picture.Height(), 704);
    EXPECT_FALSE(v.FitPictureTo(810, 690));

    // At zoom 8 a voxel 40 units right of the centre lies past a 512 picture's edge; in a
    // picture as large as the window it shows, where the window's centre puts it.
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}})});
    f.Animation.SetTransform(0, 0, Translation({40, 0, 0}));
    v.SetZoom(8);
    v.DrawPicture(f.Scene());
    TCanvas window(801, 700);
    v.Paint(window, f.Scene());
    EXPECT_EQ(window.PixelAt(400 + 320 + 1, 350 + 1), PaletteColour(f.Palette, 9));
    THvaViewState small;
    small.SetZoom(8);
    small.DrawPicture(f.Scene());
    small.Paint(window, f.Scene());
    EXPECT_EQ(window.PixelAt(400 + 320 + 1, 350 + 1), small.Background);
}

// Panning moves the model, the point under the mouse and the position readout together; a
// zoom keeps the point at the centre of the view where it is.
TEST(HvaViewPanFit, PanMovesDrawingPickingAndReadoutTogether) {
    TSceneFixture f({CubeSection(4, {{1, 2, 3, 9}})});
    THvaViewState v; // from the right, the voxel's square at logical (1, -3)
    v.SetZoom(1);
    v.Pan(30, -20);
    v.DrawPicture(f.Scene());
    EXPECT_EQ(v.Picture.PixelAt(256 + 30 + 1, 256 - 20 - 3), PaletteColour(f.Palette, 9));
    EXPECT_EQ(v.Picture.PixelAt(256 + 1, 256 - 3), v.Background);
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 256 + 30 + 1, 256 - 20 - 3, 512, 512), 0);
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 256 + 1, 256 - 3, 512, 512), -1);
    EXPECT_EQ(v.PositionText(286, 236, 512, 512), "Position ( x 0.00, z 0.00 )");
    v.SetZoom(2);
    EXPECT_EQ(v.PanX, 60);
    EXPECT_EQ(v.PanY, -40);
    v.Pan(1 << 30, 0);
    EXPECT_EQ(v.PanX, MaxPan);
}

// Fit shows every frame of the shown sections whole and centred, at the largest zoom that
// fits: here a model 100 units long over the frames fits at zoom 5 in 600 pixels.
TEST(HvaViewPanFit, FitShowsTheWholeAnimation) {
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}}), CubeSection(4, {{0, 0, 0, 9}})}, 2);
    f.Model.Sections[0].MaxBounds[0] = 60;                    // 0..60 across, 0..4 up
    f.Animation.SetTransform(1, 0, Translation({40, 0, 0}));  // frame 1 reaches 100
    f.Animation.SetTransform(0, 1, Translation({0, 0, 500})); // hidden: not fitted
    f.Hidden[1] = true;
    THvaViewState v;
    ASSERT_TRUE(v.Fit(f.Scene(), 600, 400));
    EXPECT_EQ(v.Zoom, 5);
    const double k = 512.0 / (512 / 5);
    const auto windowX = [&](double logical) { return 300 + v.PanX + logical * k; };
    const auto windowY = [&](double logical) { return 200 + v.PanY + logical * k; };
    EXPECT_GE(windowX(0), 8);
    EXPECT_LE(windowX(102), 600 - 8);
    EXPECT_NEAR(windowX(0) + windowX(102), 600, 2);
    EXPECT_NEAR(windowY(-4) + windowY(2), 400, 2);

    // A small model takes zoom 8; one too large for zoom 1 takes zoom 1, centred.
    TSceneFixture tiny({CubeSection(4, {{0, 0, 0, 9}})});
    ASSERT_TRUE(v.Fit(tiny.Scene(), 600, 400));
    EXPECT_EQ(v.Zoom, 8);
    tiny.Model.Sections[0].MaxBounds[2] = 5000;
    ASSERT_TRUE(v.Fit(tiny.Scene(), 600, 400));
    EXPECT_EQ(v.Zoom, 1);
    EXPECT_NEAR(v.PanY, 2500, 2);
    // Nothing to fit: no frames, or every section hidden.
    TSceneFixture none({CubeSection(4, {{0, 0, 0, 9}})}, 0);
    EXPECT_FALSE(v.Fit(none.Scene(), 600, 400));
    tiny.Hidden[0] = true;
    EXPECT_FALSE(v.Fit(tiny.Scene(), 600, 400));
    EXPECT_EQ(v.Zoom, 1);
}

// A selected section that is shown has a box round it in every view, drag or not; a hidden one
// has none (its drag outline is white, as before).
TEST(HvaViewPanFit, SelectedSectionsHaveABox) {
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}}), CubeSection(4, {{0, 0, 0, 9}})});
    f.Animation.SetTransform(0, 1, Translation({20, 0, 0}));
    THvaViewState v; // from the right at zoom 1: section 0's box x 256..260, y 252..256
    v.SetZoom(1);
    v.DrawPicture(f.Scene());
    TCanvas window(512, 512);
    v.Paint(window, f.Scene());
    EXPECT_NE(window.PixelAt(258, 252), SelectionOutlineColour);
    f.Selected[0] = true;
    v.Paint(window, f.Scene());
    for (auto [x, y] : {std::pair{258, 252}, {258, 256}, {256, 254}, {260, 254}}) {
        EXPECT_EQ(window.PixelAt(x, y), SelectionOutlineColour) << x << ", " << y;
    }
    EXPECT_NE(window.PixelAt(278, 252), SelectionOutlineColour); // section 1: not selected
    f.Hidden[0] = true;
    v.DrawPicture(f.Scene());
    v.Paint(window, f.Scene());
    EXPECT_NE(window.PixelAt(258, 252), SelectionOutlineColour);
}

} // namespace
} // namespace quolm
