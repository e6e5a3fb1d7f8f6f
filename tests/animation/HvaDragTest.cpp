// The three drags: the matrix each release gives, the frames the apply mode names, the outlines
// and the status texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "animation/HVADoc.h"
#include "tests/animation/AnimationTestUtil.h"
#include "tests/animation/DrawingTestUtil.h"

namespace quolm {
namespace {

using test::CubeSection;
using test::TSceneFixture;

constexpr int W = 512, H = 512;
constexpr double Pi = std::numbers::pi;

// Two sections, four frames: every matrix starts as the identity with a translation that tells
// it apart, so an unexpected write shows.
TSceneFixture FourFrames() {
    TSceneFixture f(
        {CubeSection(4, {{1, 1, 1, 9}}, 1.0f / 12), CubeSection(4, {{1, 1, 1, 9}}, 1.0f / 12)}, 4);
    for (std::uint32_t g = 0; g < 4; ++g) {
        for (std::size_t i = 0; i < 2; ++i) {
            At(f.Animation.Transform(g, i), 0, 3) = float(10 * g + i);
        }
    }
    return f;
}

// Drags in the view from the press to the release and applies the result through the
// document, as the views do.
bool Drag(THvaViewState& v, TSceneFixture& f, int editMode, int applyMode, TWindowPoint press,
          TWindowPoint release, std::uint32_t frame = 1) {
    v.BeginDrag(f.Scene(frame), editMode, press.x, press.y, W, H);
    EXPECT_TRUE(v.Dragging);
    v.DragTo(editMode, release.x, release.y, W, H);
    const TMatrix t = v.EndDrag(editMode, release.x, release.y, W, H);
    EXPECT_FALSE(v.Dragging);
    CHVADoc doc;
    doc.TakeAnimation(test::ModelOfSections(f.Animation.SectionCount()), f.Animation);
    doc.SetSelection(f.Selected);
    doc.ShowFrame(frame);
    doc.SetApplyMode(TApplyMode(applyMode));
    const bool changed = doc.ApplyTransform(t);
    f.Animation = doc.Animation();
    return changed;
}

// A translation drag of 10 pixels to the right at zoom 3 adds 40 along the view's x direction
// to the selected sections' matrices, in exactly the frames the apply mode names.
TEST(HvaDrag, TranslationChangesTheFramesTheApplyModeNames) {
    struct Case {
        int ApplyMode;
        std::vector<bool> Changed; // per frame, current frame 1
    } cases[] = {
        {ApplyCurrentFrame, {false, true, false, false}},
        {ApplyAllFrames, {true, true, true, true}},
        {ApplyFollowingFrames, {false, true, true, true}},
    };
    for (const Case& c : cases) {
        TSceneFixture f = FourFrames();
        const VoxelAnimation before = f.Animation;
        f.Selected[1] = true;
        THvaViewState v;
        ASSERT_TRUE(Drag(v, f, DragTranslate, c.ApplyMode, {300, 200}, {310, 200}));
        for (std::uint32_t g = 0; g < 4; ++g) {
            TMatrix expected = before.Transform(g, 1);
            if (c.Changed[g]) {
                At(expected, 0, 3) += 40;
            }
            EXPECT_EQ(f.Animation.Transform(g, 1), expected) << c.ApplyMode << " frame " << g;
            EXPECT_EQ(f.Animation.Transform(g, 0), before.Transform(g, 0));
        }
    }
}

// The offset is turned back into model space: from the front, the view's x is model -y, and
// the window's up is model z.
TEST(HvaDrag, TranslationFollowsTheViewDirection) {
    TSceneFixture f = FourFrames();
    f.Selected = {true, true};
    THvaViewState v(THvaPane::YZ);
    v.SetZoom(4); // f = 3
    ASSERT_TRUE(Drag(v, f, DragTranslate, ApplyCurrentFrame, {100, 100}, {110, 95}));
    for (std::size_t i = 0; i < 2; ++i) {
        const TMatrix& m = f.Animation.Transform(1, i);
        EXPECT_NEAR(At(m, 0, 3), 10 + float(i), 1e-4f);
        EXPECT_NEAR(At(m, 1, 3), -30, 1e-4f);
        EXPECT_NEAR(At(m, 2, 3), 15, 1e-4f);
    }
}

TEST(HvaDrag, PressesThatSelect) {
    CHVADoc doc;
    test::MakeTaggedDocument(doc, 1, 3);
    doc.SetSelection({true, false, true});
    EXPECT_TRUE(doc.ClickSelects(false)); // the selection mode
    doc.SetEditMode(EditRotation);
    EXPECT_TRUE(doc.ClickSelects(true)); // Ctrl held
    EXPECT_FALSE(doc.ClickSelects(false));
    doc.SetSelection({false, false, false}); // nothing selected
    EXPECT_TRUE(doc.ClickSelects(false));

    doc.SetSelection({true, false, true});
    doc.ClickSelect(1, false); // replaces
    EXPECT_EQ(doc.Selected(), (std::vector<bool>{false, true, false}));
    doc.ClickSelect(2, true); // adds
    EXPECT_EQ(doc.Selected(), (std::vector<bool>{false, true, true}));
    doc.ClickSelect(std::nullopt, true); // empty space with Ctrl: nothing
    EXPECT_EQ(doc.Selected(), (std::vector<bool>{false, true, true}));
    doc.ClickSelect(std::nullopt, false); // empty space: cleared
    EXPECT_EQ(doc.Selected(), (std::vector<bool>{false, false, false}));
    doc.ClickSelect(7, false); // past the sections: nothing selected
    EXPECT_EQ(doc.SelectedCount(), 0u);
}

// An animation of no frames has nothing a drag could change: the document stays unmodified.
TEST(HvaDrag, ADragOnNoFramesChangesNothing) {
    CHVADoc doc;
    test::MakeTaggedDocument(doc, 0, 2);
    doc.SetSelection({true, true});
    doc.SetApplyMode(ApplyAllFrames);
    EXPECT_FALSE(doc.ApplyTransform(TMatrix{1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(doc.Modified());
}

TEST(HvaDrag, DragAngle) {
    struct Case {
        TWindowPoint End;
        double Theta;
    } cases[] = {
        {{110, 100}, 0},         {{100, 130}, Pi / 2}, // y grows downward
        {{90, 100}, Pi},         {{100, 70}, 3 * Pi / 2},
        {{100, 100}, Pi / 2}, // no movement: a quarter turn
        {{110, 90}, 7 * Pi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DragAngle({100, 100}, c.End.x, c.End.y), c.Theta, 1e-12)
            << c.End.x << ", " << c.End.y;
    }
}

// In Rotation mode a click without moving turns the selection a quarter turn about the view's
// depth axis through the click point.
TEST(HvaDrag, RotationClickTurnsAQuarterAboutTheClickPoint) {
    TSceneFixture f = FourFrames();
    f.Selected[0] = true;
    At(f.Animation.Transform(1, 0), 0, 3) = 0;
    THvaViewState v; // from the right, zoom 3: 10 pixels are 40 model units
    ASSERT_TRUE(Drag(v, f, DragRotate, ApplyCurrentFrame, {266, 256}, {266, 256}));
    // About model y through (40, 0, 0): x turns into -z, z into x, and the origin goes to
    // (40, 0, 40).
    const TMatrix expected{0, 0, 1, 40, 0, 1, 0, 0, -1, 0, 0, 40};
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(f.Animation.Transform(1, 0)[k], expected[k], 1e-4f) << k;
    }
    const TVec3 fixed = Apply(f.Animation.Transform(1, 0), {40, 7, 0});
    EXPECT_NEAR(fixed.x, 40, 1e-4f);
    EXPECT_NEAR(fixed.z, 0, 1e-4f);
}

// A rotation drag that ends straight to the right gives 0: nothing changes, yet the document
// counts as changed. Without a selection or without frames nothing changes at all.
TEST(HvaDrag, ZeroAngleNoSelectionAndNoFrames) {
    TSceneFixture f = FourFrames();
    const VoxelAnimation before = f.Animation;
    THvaViewState v;
    EXPECT_FALSE(Drag(v, f, DragRotate, ApplyAllFrames, {200, 200}, {260, 200}));
    f.Selected[0] = true;
    EXPECT_TRUE(Drag(v, f, DragRotate, ApplyAllFrames, {200, 200}, {260, 200}));
    EXPECT_EQ(f.Animation, before);

    TSceneFixture empty({CubeSection(4, {{1, 1, 1, 9}})}, 0);
    empty.Selected[0] = true;
    EXPECT_FALSE(Drag(v, empty, DragTranslate, ApplyAllFrames, {200, 200}, {260, 210}, 0));
    EXPECT_EQ(empty.Animation.FrameCount(), 0u);
}

// Center rotation starts from the selection's centre on the screen: the average of the
// selected sections' bounds corners posed by the current frame.
TEST(HvaDrag, CenterRotationTurnsAboutTheCentre) {
    TSceneFixture f = FourFrames();
    f.Selected = {true, true};
    // Frame 1 places the sections at x 10 and 11 (units of 1 / 12): bounds 0..4 + 10/12 etc.
    THvaViewState v;
    v.SetZoom(4);
    v.BeginDrag(f.Scene(1), DragCenterRotate, 400, 400, W, H);
    const float cx = (2 * 4 + 2 * (10.0f + 11.0f) / 12) / 4; // four corners' x averaged
    EXPECT_EQ(v.DragStart, (TWindowPoint{int(256 + 4 * cx), int(256 - 4 * 2.0f)}));
    EXPECT_EQ(v.DragTo(DragCenterRotate, v.DragStart.x, v.DragStart.y + 20, W, H),
              "Angle ( 90.00 )");
    EXPECT_EQ(v.DragTo(DragCenterRotate, v.DragStart.x - 5, v.DragStart.y, W, H),
              "Angle ( 180.00 )");
    const TWindowPoint start = v.DragStart;
    const TMatrix t = v.EndDrag(DragCenterRotate, start.x - 5, start.y, W, H);
    // A half turn about model y through the centre's window point keeps that point.
    const float f3 = 12.0f / 4;
    const TVec3 centre{float(start.x - 256) * f3, 0, float(256 - start.y) * f3};
    const TVec3 moved = Apply(t, centre);
    EXPECT_NEAR(moved.x, centre.x, 1e-3f);
    EXPECT_NEAR(moved.z, centre.z, 1e-3f);
    EXPECT_NEAR(At(t, 0, 0), -1, 1e-6f);
    EXPECT_NEAR(At(t, 2, 2), -1, 1e-6f);
}

// The offset runs with the mouse, in the axes the view shows: 6 pixels right and 4 up at zoom 2
// is 3 across and 2 up.
TEST(HvaDrag, TranslationStatusText) {
    TSceneFixture f = FourFrames();
    f.Selected[0] = true;
    const struct {
        THvaPane Pane;
        const char* Text;
    } cases[] = {
        {THvaPane::XZ, "Position ( x 3.00, z 2.00 ) Offset ( x +3.00, z +2.00 )"},
        {THvaPane::YZ, "Position ( y -3.00, z 2.00 ) Offset ( y -3.00, z +2.00 )"},
        {THvaPane::XY, "Position ( x 3.00, y -2.00 ) Offset ( x +3.00, y -2.00 )"},
    };
    for (const auto& c : cases) {
        THvaViewState v(c.Pane);
        v.SetZoom(2);
        v.BeginDrag(f.Scene(1), DragTranslate, 256, 256, W, H);
        EXPECT_EQ(v.DragTo(DragTranslate, 262, 252, W, H), c.Text);
    }
    THvaViewState v;
    v.SetZoom(2);
    v.BeginDrag(f.Scene(1), DragTranslate, 260, 250, W, H);
    EXPECT_EQ(v.DragTo(DragTranslate, 256, 256, W, H),
              "Position ( x 0.00, z 0.00 ) Offset ( x -2.00, z -3.00 )");
    EXPECT_EQ(v.DragTo(DragRotate, 260, 240, W, H), "Angle ( 270.00 )");
}

// During a drag the window shows the selected sections' bounding boxes in white, posed with
// PreviewOrientation (hidden ones too); a translation preview follows the mouse pixel for pixel.
TEST(HvaDrag, OutlinesFollowTheDrag) {
    TSceneFixture f = FourFrames();
    f.Selected[0] = true;
    f.Hidden[0] = true;
    At(f.Animation.Transform(1, 0), 0, 3) = 0;
    THvaViewState v;
    v.SetZoom(1);
    v.DrawPicture(f.Scene(1));
    TCanvas window(W, H);
    v.Paint(window, f.Scene(1));
    EXPECT_NE(window.PixelAt(258, 252), OutlineColour);

    v.BeginDrag(f.Scene(1), DragTranslate, 100, 100, W, H);
    v.Paint(window, f.Scene(1));
    // The box 0..4 from the right: x 256..260, window y 252..256.
    for (auto [x, y] : {std::pair{258, 252}, {258, 256}, {256, 254}, {260, 254}}) {
        EXPECT_EQ(window.PixelAt(x, y), OutlineColour) << x << ", " << y;
    }
    EXPECT_NE(window.PixelAt(258, 254), OutlineColour);
    v.DragTo(DragTranslate, 110, 100, W, H);
    v.Paint(window, f.Scene(1));
    EXPECT_EQ(window.PixelAt(268, 252), OutlineColour);
    EXPECT_NE(window.PixelAt(258, 252), OutlineColour);
    v.EndDrag(DragTranslate, 110, 100, W, H);
    v.Paint(window, f.Scene(1));
    EXPECT_NE(window.PixelAt(268, 252), OutlineColour);
}

} // namespace
} // namespace quolm
