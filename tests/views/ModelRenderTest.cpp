// The model view's pictures: voxels where the camera puts them, in depth order, posed as the
// animation editor poses them but with the model's y mirrored as the games draw it, lit by the
// formula, and picked back from their pixels.

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <thread>

#include "ModelViewTestUtil.h"
#include "animation/PosedDrawing.h"

namespace quolm {
namespace {

using test::CountPixels;
using test::PaletteColour;
using test::TopCamera;
using test::Voxel;

struct TScene {
    explicit TScene(const std::vector<std::vector<int>>& sizes) : Model(test::MakeModel(sizes)) {
        for (auto& s : Model->Sections) {
            test::CentreSection(*s);
        }
    }
    TVoxelSection& Section(std::size_t i) { return *Model->Sections[i]; }
    TCanvas Draw(const TModelCamera& camera, int w, int h, bool lit = false) {
        View.Scene.SetModel(Model.get());
        View.Camera = camera;
        View.Look.Lit = lit;
        View.Look.Shadow = false;
        TCanvas c(w, h);
        EXPECT_TRUE(View.Render(c));
        return c;
    }

    std::unique_ptr<TVoxel> Model;
    TModelView View = test::MakeModelView();
};

// From straight above at 10 pixels a unit, the cell (1, 2, 0) of a 4 x 4 x 1 section centred on
// the origin has its centre at (-0.5, 0.5) in the model, (-0.5, -0.5) in the world (the model's
// y is the unit's left, north when it faces east): pixel (45, 45) of a 100 x 100 picture, and
// its 10 x 10 pixel square from (40, 40) to (49, 49).
TEST(ModelRender, OneVoxelFromAboveFillsItsSquareExactly) {
    TScene scene({{4, 4, 1}});
    scene.Section(0).SetVoxel(1, 2, 0, Voxel(5, 0));
    const TCanvas c = scene.Draw(TopCamera(10), 100, 100);
    const TColor colour = PaletteColour(scene.View.Look, 5);
    const int wrong = CountPixels(c, [&](int x, int y, TColor p) {
        const bool inside = x >= 40 && x < 50 && y >= 40 && y < 50;
        return p != (inside ? colour : ModelViewBackground);
    });
    EXPECT_EQ(wrong, 0);
}

// From 30 degrees above, looking north, at 20 pixels a unit: a unit cube at the origin shows
// its top (10 pixels high: 20 sin 30) over its south face (17.32: 20 cos 30), 20 pixels wide,
// rows 36 to 63 of the centre column. (The games' own view is 29.88 degrees.)
TEST(ModelRender, OneVoxelFromTheGamesElevation) {
    TScene scene({{1, 1, 1}});
    scene.Section(0).SetVoxel(0, 0, 0, Voxel(7, 0));
    TModelCamera camera;
    camera.Yaw = 0;
    camera.Pitch = 30;
    camera.Zoom = 20;
    const TCanvas c = scene.Draw(camera, 100, 100);
    const TColor colour = PaletteColour(scene.View.Look, 7);
    const int wrong = CountPixels(c, [&](int x, int y, TColor p) {
        const bool inside = x >= 40 && x < 60 && y >= 36 && y <= 63;
        return p != (inside ? colour : ModelViewBackground);
    });
    EXPECT_EQ(wrong, 0);
}

// A solid cube seen from anywhere at any zoom is a convex shape without a gap: in every row
// its pixels are one unbroken run, and none shows the background between its faces.
TEST(ModelRender, SolidCubeShowsNoGapFromAnyDirectionOrZoom) {
    TScene scene({{12, 12, 12}});
    for (TVoxelPacked& w : scene.Section(0).Cells()) {
        w = PackVoxel(Voxel(60, 0));
    }
    std::uint32_t state = 99;
    const auto random = [&](double low, double high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * double(state >> 8) / double(1u << 24);
    };
    for (int k = 0; k < 40; ++k) {
        TModelCamera camera;
        camera.Yaw = random(-180, 180);
        camera.Pitch = random(-90, 90);
        camera.Zoom = k < 20 ? random(0.3, 3) : random(3, 40);
        camera.Target = {random(-3, 3), random(-3, 3), random(-3, 3)};
        const TCanvas c = scene.Draw(camera, 160, 120);
        int broken = 0;
        for (int y = 0; y < c.Height(); ++y) {
            int runs = 0;
            bool inside = false;
            for (int x = 0; x < c.Width(); ++x) {
                const bool drawn = c.PixelAt(x, y) != ModelViewBackground;
                runs += drawn && !inside ? 1 : 0;
                inside = drawn;
            }
            broken += runs > 1 ? 1 : 0;
        }
        EXPECT_EQ(broken, 0) << "yaw " << camera.Yaw << " pitch " << camera.Pitch << " zoom "
                             << camera.Zoom;
    }
}

// The nearer of two voxels on one line of sight shows, whichever section is drawn first.
TEST(ModelRender, NearerVoxelHidesTheFartherInEitherOrder) {
    for (bool upperFirst : {true, false}) {
        TScene scene({{1, 1, 4}, {1, 1, 4}});
        scene.Section(upperFirst ? 0 : 1).SetVoxel(0, 0, 3, Voxel(20, 0));
        scene.Section(upperFirst ? 1 : 0).SetVoxel(0, 0, 0, Voxel(10, 0));
        const TColor upper = PaletteColour(scene.View.Look, 20);
        const TColor lower = PaletteColour(scene.View.Look, 10);
        EXPECT_EQ(scene.Draw(TopCamera(8), 40, 40).PixelAt(20, 20), upper) << upperFirst;
        TModelCamera below = TopCamera(8);
        below.Pitch = -90;
        EXPECT_EQ(scene.Draw(below, 40, 40).PixelAt(20, 20), lower) << upperFirst;
        // From the side both show, the upper one above.
        TModelCamera side = TopCamera(8);
        side.Pitch = 0;
        const TCanvas c = scene.Draw(side, 40, 40);
        EXPECT_EQ(c.PixelAt(20, 20 - 12), upper);
        EXPECT_EQ(c.PixelAt(20, 20 + 12), lower);
    }
}

// A solid block shows its outside only, and from above its top alone: one face per column.
TEST(ModelRender, SolidBlockDrawsOnlyFacesThatCanBeSeen) {
    TScene scene({{6, 6, 6}});
    for (TVoxelPacked& w : scene.Section(0).Cells()) {
        w = PackVoxel(Voxel(3, 0));
    }
    scene.Section(0).SetVoxel(2, 2, 5, Voxel(4, 0));
    const TCanvas c = scene.Draw(TopCamera(5), 40, 40);
    EXPECT_EQ(scene.View.Scene.Surface(0).Voxels.size(), 216u - 64u);
    // Its y mirrored: up the picture from the middle as far as it is down the section.
    EXPECT_EQ(c.PixelAt(20 + 2 * 5 - 15 + 2, 40 - 1 - (20 + 2 * 5 - 15 + 2)),
              PaletteColour(scene.View.Look, 4));
    EXPECT_EQ(CountPixels(c, [](int, int, TColor p) { return p != ModelViewBackground; }), 900);
}

// Turned and moved by an animation frame, a section's middle lands where the animation
// editor's posed drawing puts it (its 2 x 2 squares at the cells' back corners move its
// pixels by up to a unit and a half).
TEST(ModelRender, PosedSectionLandsWhereThePosedDrawingPutsIt) {
    TScene scene({{20, 4, 2}});
    TVoxelSection& s = scene.Section(0);
    test::PlaceSection(s, {0, 0, 0}, 1, 1.0f / 12);
    for (TVoxelPacked& w : s.Cells()) {
        w = PackVoxel(Voxel(9, 0));
    }
    VoxelAnimation animation;
    animation.Resize(2, 1);
    // Frame 1: turned by 0.7 about z, then moved by (10, -5, 3) in units of 1 / Scale.
    animation.SetTransform(1, 0, Multiply(Translation({120, -60, 36}), Rot(0, 0, 0.7)));
    scene.View.Scene.SetModel(scene.Model.get());
    scene.View.Scene.SetAnimation(&animation);
    scene.View.Scene.SetFrame(3); // modulo 2: frame 1
    ASSERT_TRUE(scene.View.Scene.Posed());
    constexpr int Zoom = 4;
    scene.View.Camera = TopCamera(Zoom);
    scene.View.Look.Shadow = false;
    TCanvas mine(512, 512);
    ASSERT_TRUE(scene.View.Render(mine));

    const TPosedModel posed = PoseModel(*scene.Model);
    const TRgbPalette palette = scene.View.Look.Palette;
    THvaScene hva;
    hva.Model = &posed;
    hva.Animation = &animation;
    hva.CurrentFrame = 1;
    hva.Palette = &palette;
    TCanvas theirs(512, 512);
    theirs.FillRect(0, 0, 512, 512, ModelViewBackground);
    DrawPosedModel(theirs, PictureMapping(Zoom), hva, Rot(-std::numbers::pi / 2, 0, 0));

    const auto centre = [](const TCanvas& c) {
        double x = 0, y = 0;
        const int n = CountPixels(c, [&](int px, int py, TColor p) {
            if (p == ModelViewBackground) {
                return false;
            }
            x += px + 0.5;
            y += py + 0.5;
            return true;
        });
        return std::pair<double, double>{x / n, y / n};
    };
    const auto [mx, my] = centre(mine);
    const auto [tx, ty] = centre(theirs);
    // The middle: (10, 2, 1) turned by 0.7, plus (10, -5, 3), its y mirrored into the world.
    const double wx = 10 * std::cos(0.7) - 2 * std::sin(0.7) + 10;
    const double wy = 10 * std::sin(0.7) + 2 * std::cos(0.7) - 5;
    EXPECT_NEAR(mx, 256 + Zoom * wx, 0.5);
    EXPECT_NEAR(my, 256 - Zoom * wy, 0.5);
    EXPECT_NEAR(mx, tx, 1.5 * Zoom);
    EXPECT_NEAR(my, 512 - ty, 1.5 * Zoom);
}

// Lit from above, a voxel shows its palette colour times ambient + diffuse max(0, n . l + 1), n
// its normal from its section's table turned with the section and mirrored into the world, l
// towards the light at the documented pitch and yaw; a normal past its table gets the ambient
// light alone.
TEST(ModelRender, LitShadeFollowsTheFormula) {
    struct Case {
        int Mode, Normal;
        double Turn; // the section's matrix turns it about z by this many degrees
    };
    const Case cases[] = {{4, 0, 0},  {4, 100, 0}, {4, 200, 0}, {2, 5, 0},
                          {2, 30, 0}, {2, 30, 90}, {4, 244, 0}};
    for (const Case& k : cases) {
        TScene scene({{1, 1, 1}});
        TVoxelSection& s = scene.Section(0);
        s.Tailer.NormalsMode = std::uint8_t(k.Mode);
        s.SetVoxel(0, 0, 0, Voxel(40, k.Normal));
        const double turn = k.Turn * std::numbers::pi / 180;
        s.Tailer.Transform[0][0] = s.Tailer.Transform[1][1] = float(std::cos(turn));
        s.Tailer.Transform[0][1] = float(-std::sin(turn));
        s.Tailer.Transform[1][0] = float(std::sin(turn));
        const TColor pixel = scene.Draw(TopCamera(8), 40, 40, true).PixelAt(20, 20);

        const auto table = GameNormals(k.Mode);
        double factor = 0.6; // beyond the table: the ambient light alone
        if (std::size_t(k.Normal) < table.size()) {
            const TNormalVector n = table[std::size_t(k.Normal)];
            const double nx = n.X * std::cos(turn) - n.Y * std::sin(turn);
            const double ny = -(n.X * std::sin(turn) + n.Y * std::cos(turn)); // mirrored
            const double length = std::sqrt(nx * nx + ny * ny + double(n.Z) * n.Z);
            // Pitch 50 above the ground, shining towards 240 anticlockwise from north (the
            // bearing 120): the light lies at the bearing 300, up and to the left.
            const double p = 50 * std::numbers::pi / 180, b = 300 * std::numbers::pi / 180;
            const double l[3] = {std::cos(p) * std::sin(b), -std::cos(p) * std::cos(b),
                                 std::sin(p)};
            const double dot = (nx * l[0] + ny * l[1] + n.Z * l[2]) / length;
            factor = 0.6 + 0.4 * std::max(0.0, dot + 1);
        }
        const TRgb c = scene.View.Look.Palette[40];
        const auto channel = [&](int v) {
            return std::min(255, int(std::floor(v * factor + 0.5)));
        };
        const TColor want =
            RGB(std::uint8_t(channel(c.R)), std::uint8_t(channel(c.G)), std::uint8_t(channel(c.B)));
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((want >> shift) & 0xFF), 1)
                << k.Mode << " " << k.Normal << " " << k.Turn;
        }
    }
}

// The pick names the voxel drawn at a pixel: the nearer of two, the one behind when the front
// section is hidden, and nothing on the background; after an edit it looks again.
TEST(ModelRender, PickFindsTheVoxelDrawnAtThePixel) {
    TScene scene({{3, 3, 3}, {3, 3, 3}});
    scene.Section(0).SetVoxel(1, 1, 0, Voxel(1, 0));
    scene.Section(1).SetVoxel(1, 1, 2, Voxel(2, 0));
    scene.Section(1).SetVoxel(2, 0, 1, Voxel(2, 0));
    scene.Draw(TopCamera(10), 60, 60);
    TModelView& view = scene.View;
    EXPECT_EQ(view.Pick(30, 30), (TModelHit{1, 1, 1, 2}));
    EXPECT_EQ(view.Pick(44, 44), (TModelHit{1, 2, 0, 1})); // the model's y runs up the picture
    EXPECT_EQ(view.Pick(5, 5), std::nullopt);
    EXPECT_EQ(view.Pick(-1, 30), std::nullopt);
    view.Scene.SetHidden(1, true);
    EXPECT_EQ(view.Pick(30, 30), (TModelHit{0, 1, 1, 0}));
    view.Scene.SetHidden(1, false);
    scene.Section(1).SetVoxel(1, 1, 2, TVoxelUnpacked{});
    view.Scene.SectionChanged(1);
    EXPECT_EQ(view.Pick(30, 30), (TModelHit{0, 1, 1, 0}));
}

// Drawn in bands of rows at once, a picture is the same pixel for pixel, and names the same
// voxel at every pixel, as drawn whole: two overlapping sections of random voxels, lit and with
// their shadow, from an angle and at zooms where a voxel is many pixels, a few or under one.
TEST(ModelRender, BandsDrawTheSamePixelsAsTheWholePicture) {
    TScene scene({{9, 7, 5}, {6, 6, 6}});
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < 2; ++i) {
        for (TVoxelPacked& cell : scene.Section(i).Cells()) {
            seed = seed * 1664525u + 1013904223u;
            if ((seed >> 28) % 3 != 0) {
                cell = PackVoxel(Voxel(int(1 + (seed >> 8) % 255), int((seed >> 16) % 200)));
            }
        }
    }
    test::PlaceSection(scene.Section(1), {-1, -2, 0.5f});
    TModelView& view = scene.View;
    view.Scene.SetModel(scene.Model.get());
    view.Look.Lit = true;
    view.Look.Shadow = true;
    // Tasks on threads of their own, all at once.
    const TParallelFor threads = [](std::size_t count,
                                    const std::function<void(std::size_t)>& task) {
        std::vector<std::jthread> running;
        for (std::size_t k = 0; k < count; ++k) {
            running.emplace_back(task, k);
        }
    };
    for (const double zoom : {23.0, 5.5, 0.4}) {
        view.Camera.Yaw = 37;
        view.Camera.Pitch = 28;
        view.Camera.Zoom = zoom;
        constexpr int W = 123, H = 101; // rows not a whole number of 8-row tiles
        TCanvas whole(W, H);
        TModelRenderer one;
        ASSERT_TRUE(one.Render(whole, view.Scene, view.Camera, view.Look));
        ASSERT_GT(CountPixels(whole, [&](int, int, TColor p) { return p != view.Look.Background; }),
                  zoom < 1 ? 10 : 500);
        for (const int bands : {1, 2, 3, 7, 13, 40}) { // 40: more than the picture has tiles
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", " << bands << " bands");
            TCanvas banded(W, H);
            banded.FillRect(0, 0, W, H, RGB(1, 2, 3)); // every pixel must be drawn again
            TModelRenderer many;
            ASSERT_TRUE(
                many.Render(banded, view.Scene, view.Camera, view.Look, true, threads, bands));
            int differ = 0, hitsDiffer = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    differ += banded.PixelAt(x, y) != whole.PixelAt(x, y) ? 1 : 0;
                    hitsDiffer += many.HitAt(x, y) != one.HitAt(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(differ, 0);
            EXPECT_EQ(hitsDiffer, 0);
        }
    }
}

std::map<const TVoxelSection*, int> SurfaceCalls;

TSectionSurface CountingFind(const TVoxelSection& s) {
    ++SurfaceCalls[&s];
    return FindSectionSurface(s);
}

// An edit of one section finds that section's surface again, and only that one; the next
// picture shows it.
TEST(ModelRender, SectionChangedRebuildsThatSectionOnly) {
    SurfaceCalls.clear();
    auto model = test::MakeModel({{2, 2, 2}, {2, 2, 2}, {2, 2, 2}});
    for (auto& s : model->Sections) {
        test::CentreSection(*s);
    }
    TModelView view({&CountingFind, &GameNormalsXYZ});
    view.Scene.SetModel(model.get());
    view.Camera = TopCamera(10);
    TCanvas before(40, 40);
    view.Render(before);
    EXPECT_EQ(before.PixelAt(15, 25), ModelViewBackground);
    model->Sections[1]->SetVoxel(0, 0, 1, Voxel(12, 0));
    view.Scene.SectionChanged(1);
    const std::map<const TVoxelSection*, int> want = {{model->Sections[0].get(), 1},
                                                      {model->Sections[1].get(), 2},
                                                      {model->Sections[2].get(), 1}};
    EXPECT_EQ(SurfaceCalls, want);
    TCanvas after(40, 40);
    view.Render(after);
    EXPECT_EQ(after.PixelAt(15, 25), PaletteColour(view.Look, 12)); // y mirrored: below
}

// A model shown for later lists its sections without finding a surface, not even for an edit;
// the surfaces are found once, when they are wanted, and the picture is the one of a model whose
// surfaces were found at once.
TEST(ModelRender, SurfacesLeftForLaterAreFoundOnceWhenWanted) {
    SurfaceCalls.clear();
    auto model = test::MakeModel({{2, 2, 2}, {2, 2, 2}});
    for (auto& s : model->Sections) {
        test::CentreSection(*s);
        s->SetVoxel(1, 0, 1, Voxel(12, 0));
    }
    TModelView later({&CountingFind, &GameNormalsXYZ});
    later.Scene.SetModel(model.get(), TSurfaces::Later);
    EXPECT_EQ(later.Scene.SectionCount(), 2u);
    EXPECT_EQ(later.Scene.Section(1), model->Sections[1].get());
    EXPECT_TRUE(later.Scene.SurfacesDue());
    EXPECT_TRUE(later.Scene.Surface(0).Voxels.empty());
    model->Sections[1]->SetVoxel(0, 0, 1, Voxel(13, 0));
    later.Scene.SectionChanged(1);
    EXPECT_TRUE(SurfaceCalls.empty());

    later.Scene.FindDueSurfaces();
    later.Scene.FindDueSurfaces();
    const std::map<const TVoxelSection*, int> once = {{model->Sections[0].get(), 1},
                                                      {model->Sections[1].get(), 1}};
    EXPECT_EQ(SurfaceCalls, once);
    EXPECT_FALSE(later.Scene.SurfacesDue());

    TModelView now = test::MakeModelView();
    now.Scene.SetModel(model.get());
    for (TModelView* view : {&later, &now}) {
        view->Camera = TopCamera(10);
        view->Look.Shadow = false;
    }
    TCanvas a(40, 40), b(40, 40);
    ASSERT_TRUE(later.Render(a));
    ASSERT_TRUE(now.Render(b));
    // Two columns from above, one of them the voxel the edit added.
    EXPECT_EQ(CountPixels(a, [](int, int, TColor p) { return p != ModelViewBackground; }), 200);
    const TColor added = PaletteColour(later.Look, 13);
    EXPECT_EQ(CountPixels(a, [&](int, int, TColor p) { return p == added; }), 100);
    EXPECT_TRUE(std::equal(a.Pixels(), a.Pixels() + 40 * 40, b.Pixels()));
}

// Hidden sections are left out; a section whose matrix flattens it draws nothing.
TEST(ModelRender, HiddenAndFlattenedSectionsDrawNothing) {
    TScene scene({{2, 2, 2}, {2, 2, 2}});
    scene.Section(0).SetVoxel(0, 0, 0, Voxel(1, 0));
    scene.Section(1).SetVoxel(1, 1, 1, Voxel(2, 0));
    const auto drawn = [](const TCanvas& c) {
        return CountPixels(c, [](int, int, TColor p) { return p != ModelViewBackground; });
    };
    EXPECT_EQ(drawn(scene.Draw(TopCamera(10), 40, 40)), 200);
    scene.View.Scene.SetHidden(0, true);
    TCanvas c(40, 40);
    scene.View.Render(c);
    EXPECT_EQ(drawn(c), 100);
    scene.Section(1).Tailer.Transform[2][2] = 0; // flat along z
    scene.View.Scene.SetHidden(0, false);
    EXPECT_EQ(drawn(scene.Draw(TopCamera(10), 40, 40)), 100);
}

} // namespace
} // namespace quolm
