// The unit as the games draw it: the model's y is the unit's left, the games' facings, the light
// from the upper left with its "+ 1", colour 0 unseen, the shadow on the ground, and a unit of a
// body, a turret and a barrel.

#include <cmath>
#include <gtest/gtest.h>
#include <map>

#include "ModelViewTestUtil.h"
#include "views/Facings.h"
#include "views/ModelShadow.h"

namespace quolm {
namespace {

using test::CountPixels;
using test::PaletteColour;
using test::TopCamera;
using test::Voxel;

constexpr int W = 300, H = 300;

struct TCentroid {
    double X = 0, Y = 0;
    int Count = 0;
};

// Where each palette colour lies in the picture: the mean of its pixels.
std::map<TColor, TCentroid> Centroids(const TCanvas& c) {
    std::map<TColor, TCentroid> found;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            TCentroid& m = found[c.PixelAt(x, y)];
            m.X += x + 0.5;
            m.Y += y + 0.5;
            ++m.Count;
        }
    }
    for (auto& [colour, m] : found) {
        m.X /= m.Count;
        m.Y /= m.Count;
    }
    return found;
}

// An arrow lying on the ground, its origin at the middle: a shaft along x, the nose at +x, a fin
// on its left (+y) and a post behind it (-x).
class Arrow : public ::testing::Test {
protected:
    static constexpr int Shaft = 60, Nose = 100, Fin = 140, Post = 180;

    void SetUp() override {
        TVoxelSection& s = *Model->Sections[0];
        s.Tailer.NormalsMode = 4;
        // Cell (i, j, k) has its centre at (i - 10, j - 6, k + 1/2).
        test::PlaceSection(s, {-10.5f, -6.5f, 0});
        for (int i = 4; i <= 16; ++i) {
            s.SetVoxel(i, 6, 0, Voxel(Shaft, 0));
        }
        for (int i = 17; i <= 19; ++i) {
            for (int j = 5; j <= 7; ++j) {
                s.SetVoxel(i, j, 0, Voxel(Nose, 0));
            }
        }
        for (int j = 9; j <= 12; ++j) {
            s.SetVoxel(10, j, 0, Voxel(Fin, 0));
        }
        s.SetVoxel(0, 6, 0, Voxel(Post, 0));
        s.SetVoxel(0, 6, 1, Voxel(Post, 0));
        View.Scene.SetModel(Model.get());
        View.Look.Shadow = false;
    }

    std::unique_ptr<TVoxel> Model = test::MakeModel({{21, 13, 3}});
    TModelView View = test::MakeModelView();
};

// Worked out by hand: facing f points the nose at the bearing 45 + 360 f / 256 from up the
// picture; the fin lies a quarter turn anticlockwise of it (the unit's left), the post opposite.
// Each part's pixels land in that quadrant around the origin's place in the picture.
TEST_F(Arrow, EachPartLandsInTheQuadrantTheFacingPutsItIn) {
    struct Case {
        int Facing;
        int NoseX, NoseY, FinX, FinY, PostX, PostY; // -1 left or up, +1 right or down
    };
    const Case cases[] = {
        {0, +1, -1, -1, -1, -1, +1},   // nose upper right, fin upper left, post lower left
        {64, +1, +1, +1, -1, -1, -1},  // nose lower right, fin upper right, post upper left
        {128, -1, +1, +1, +1, +1, -1}, // nose lower left, fin lower right, post upper right
        {192, -1, -1, -1, +1, +1, +1}, // nose upper left, fin lower left, post lower right
    };
    for (const Case& c : cases) {
        ShowGameFacing(View, c.Facing);
        View.Camera.Zoom = 6;
        View.Camera.Target = {0, 0, 0};
        TCanvas picture(W, H);
        ASSERT_TRUE(View.Render(picture));
        const TVector3 origin = View.Camera.Project({0, 0, 0}, W, H);
        const std::map<TColor, TCentroid> at = Centroids(picture);
        const std::pair<int, std::pair<int, int>> parts[] = {
            {Nose, {c.NoseX, c.NoseY}}, {Fin, {c.FinX, c.FinY}}, {Post, {c.PostX, c.PostY}}};
        for (const auto& [colour, quadrant] : parts) {
            const auto found = at.find(PaletteColour(View.Look, colour));
            ASSERT_NE(found, at.end()) << c.Facing << " " << colour;
            EXPECT_GT((found->second.X - origin.X) * quadrant.first, 3)
                << c.Facing << " " << colour;
            EXPECT_GT((found->second.Y - origin.Y) * quadrant.second, 3)
                << c.Facing << " " << colour;
        }
    }
}

// The table of normals a test gives the scene.
std::vector<float> TestTable;
std::vector<float> TestNormals(int) {
    return TestTable;
}

TRgbPalette Uniform(TRgb colour) {
    TRgbPalette p;
    p.fill(colour);
    return p;
}

// A sphere whose voxels carry the normal of the table nearest their outward direction, lit:
// its brightest pixels lie up and to the left of its middle, its darkest down and to the right,
// at every facing, for the light stays with the picture while the unit turns.
TEST(GameView, ALitSpheresBrightestPixelLiesUpAndLeft) {
    auto model = test::MakeModel({{19, 19, 19}});
    TVoxelSection& s = *model->Sections[0];
    s.Tailer.NormalsMode = 4;
    test::CentreSection(s);
    const auto table = GameNormals(4);
    for (int x = 0; x < 19; ++x) {
        for (int y = 0; y < 19; ++y) {
            for (int z = 0; z < 19; ++z) {
                const double dx = x - 9, dy = y - 9, dz = z - 9;
                if (dx * dx + dy * dy + dz * dz > 8.5 * 8.5) {
                    continue;
                }
                std::size_t best = 0;
                double nearest = -2;
                for (std::size_t k = 0; k < table.size(); ++k) {
                    const double d = dx * table[k].X + dy * table[k].Y + dz * table[k].Z;
                    if (d > nearest) {
                        nearest = d;
                        best = k;
                    }
                }
                s.SetVoxel(x, y, z, Voxel(7, int(best)));
            }
        }
    }
    TModelView view = test::MakeModelView();
    view.Scene.SetModel(model.get());
    view.Look.Lit = true;
    view.Look.Shadow = false;
    view.Look.Palette = Uniform({100, 100, 100});
    for (int facing : {0, 64, 100, 192}) {
        ShowGameFacing(view, facing);
        view.Camera.Zoom = 8;
        view.Camera.Target = {0, 0, 0};
        TCanvas c(W, H);
        ASSERT_TRUE(view.Render(c));
        int brightest = 0, darkest = 255;
        CountPixels(c, [&](int, int, TColor p) {
            if (p != ModelViewBackground) {
                brightest = std::max(brightest, int(p & 0xFF));
                darkest = std::min(darkest, int(p & 0xFF));
            }
            return false;
        });
        const TVector3 middle = view.Camera.Project({0, 0, 0}, W, H);
        const std::map<TColor, TCentroid> at = Centroids(c);
        const TCentroid bright =
            at.at(RGB(std::uint8_t(brightest), std::uint8_t(brightest), std::uint8_t(brightest)));
        const TCentroid dark =
            at.at(RGB(std::uint8_t(darkest), std::uint8_t(darkest), std::uint8_t(darkest)));
        EXPECT_LT(bright.X, middle.X - 8) << facing;
        EXPECT_LT(bright.Y, middle.Y - 8) << facing;
        EXPECT_GT(dark.X, middle.X + 8) << facing;
        EXPECT_GT(dark.Y, middle.Y) << facing;
        // Towards the light 1.4 times the colour, and never below the ambient 0.6.
        EXPECT_GE(brightest, 136) << facing;
        EXPECT_GE(darkest, 60) << facing;
    }
}

// The light's direction worked through the engine's matrices: towards the picture's left and
// top, and up.
TEST(GameView, TheLightComesFromTheUpperLeft) {
    const TVector3 l = TModelLight().Direction();
    EXPECT_NEAR(l.X, -0.555, 0.003); // west: the picture's left in the games' view
    EXPECT_NEAR(l.Y, -0.323, 0.003); // north: up the picture
    EXPECT_NEAR(l.Z, 0.766, 0.001);
}

// Faces towards the light, side-on to it and away from it show 1.4, 1.0 and 0.6 times their
// colour (each channel at most 255); a normal past its table the ambient 0.6 alone.
TEST(GameView, IntensityTowardsSideOnAndAwayFromTheLight) {
    const TVector3 l = TModelLight().Direction();
    // In the model, whose y the world mirrors: the light's own vector, one across it, its
    // opposite.
    const TVector3 towards{l.X, -l.Y, l.Z};
    const TVector3 across = Normalised(TVector3{l.Y, l.X, 0});
    TestTable = {float(towards.X),  float(towards.Y),  float(towards.Z),
                 float(across.X),   float(across.Y),   float(across.Z),
                 float(-towards.X), float(-towards.Y), float(-towards.Z)};
    auto model = test::MakeModel({{4, 1, 1}});
    TVoxelSection& s = *model->Sections[0];
    test::CentreSection(s);
    for (int i = 0; i < 4; ++i) {
        s.SetVoxel(i, 0, 0, Voxel(50, i)); // normal 3 is past the table of three
    }
    TModelView view({&FindSectionSurface, &TestNormals});
    view.Scene.SetModel(model.get());
    view.Camera = TopCamera(10);
    view.Look.Lit = true;
    view.Look.Shadow = false;
    view.Look.Palette = Uniform({100, 150, 200});
    TCanvas c(40, 10);
    ASSERT_TRUE(view.Render(c));
    const TColor want[] = {RGB(140, 210, 255), RGB(100, 150, 200), RGB(60, 90, 120),
                           RGB(60, 90, 120)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.PixelAt(5 + 10 * i, 5), want[i]) << i;
    }
    const TModelLight light;
    EXPECT_FLOAT_EQ(light.Factors(l)[0], 1.4f);
    EXPECT_FLOAT_EQ(light.Factors(Normalised(TVector3{l.Y, -l.X, 0}))[1], 1.0f);
    EXPECT_FLOAT_EQ(light.Factors(l * -1)[2], 0.6f);
}

// Colour 0 is not drawn: what lies behind it shows, through a shell of it too, and alone it
// draws nothing, not even a shadow.
TEST(GameView, ColourZeroIsNotDrawn) {
    auto model = test::MakeModel({{1, 1, 2}, {5, 5, 5}, {1, 1, 1}});
    for (auto& s : model->Sections) {
        test::CentreSection(*s);
    }
    TVoxelSection& column = *model->Sections[0];
    column.SetVoxel(0, 0, 1, Voxel(0, 0)); // on top, seen first from above
    column.SetVoxel(0, 0, 0, Voxel(70, 0));
    TVoxelSection& shelled = *model->Sections[1];
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            for (int z = 0; z < 5; ++z) {
                const bool inside = x > 0 && x < 4 && y > 0 && y < 4 && z > 0 && z < 4;
                shelled.SetVoxel(x, y, z, Voxel(inside ? 80 : 0, 0));
            }
        }
    }
    model->Sections[2]->SetVoxel(0, 0, 0, Voxel(0, 0));
    TModelView view = test::MakeModelView();
    view.Scene.SetModel(model.get());
    view.Camera = TopCamera(10);
    for (std::size_t shown = 0; shown < 3; ++shown) {
        for (std::size_t i = 0; i < 3; ++i) {
            view.Scene.SetHidden(i, i != shown);
        }
        TCanvas c(60, 60);
        ASSERT_TRUE(view.Render(c));
        const TColor want[] = {PaletteColour(view.Look, 70), PaletteColour(view.Look, 80),
                               ModelViewBackground};
        EXPECT_EQ(c.PixelAt(30, 30), want[shown]) << shown;
        if (shown == 2) {
            EXPECT_EQ(CountPixels(c, [](int, int, TColor p) { return p != ModelViewBackground; }),
                      0);
        }
        EXPECT_EQ(
            CountPixels(c, [&](int, int, TColor p) { return p == PaletteColour(view.Look, 0); }), 0)
            << shown;
    }
}

// A post standing on the ground casts its shadow away from the light, to the lower right, as
// long as the light's height makes it: darker than the ground, under the unit only, once.
TEST(GameView, TheShadowFallsOnTheGroundAwayFromTheLight) {
    auto model = test::MakeModel({{1, 1, 6}});
    TVoxelSection& s = *model->Sections[0];
    test::PlaceSection(s, {-0.5f, -0.5f, 0});
    for (int z = 0; z < 6; ++z) {
        s.SetVoxel(0, 0, z, Voxel(90, 0));
    }
    TModelView view = test::MakeModelView();
    view.Scene.SetModel(model.get());
    ShowGameFacing(view, 0);
    view.Camera.Zoom = 10;
    view.Camera.Target = {0, 0, 0};
    TCanvas plain(W, H), shaded(W, H);
    view.Look.Shadow = false;
    ASSERT_TRUE(view.Render(plain));
    view.Look.Shadow = true;
    ASSERT_TRUE(view.Render(shaded));
    const TColor shadow = ShadowOver(ModelViewBackground);
    for (int shift : {0, 8, 16}) {
        EXPECT_LT((shadow >> shift) & 0xFF, (ModelViewBackground >> shift) & 0xFF);
    }
    int changed = 0, wrong = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const TColor a = plain.PixelAt(x, y), b = shaded.PixelAt(x, y);
            changed += a != b;
            // Only the ground darkens, to the one shadow colour.
            wrong += a != b && (a != ModelViewBackground || b != shadow);
        }
    }
    EXPECT_GT(changed, 200);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CountPixels(plain, [&](int, int, TColor p) { return p == shadow; }), 0);
    const TCentroid fall = Centroids(shaded).at(shadow);
    const TVector3 foot = view.Camera.Project({0, 0, 0}, W, H);
    EXPECT_GT(fall.X, foot.X + 10);
    EXPECT_GT(fall.Y, foot.Y);
    // The top of the post falls 6 / tan(50 degrees) along the ground from its foot; further on
    // than its half a cell of width there is ground only.
    const TMatrix3 flat = GroundFlattening(view.Look.Light.Direction());
    const TVector3 tip = view.Camera.Project(flat * TVector3{0, 0, 5.6}, W, H);
    const TVector3 beyond = view.Camera.Project(flat * TVector3{0, 0, 7.5}, W, H);
    EXPECT_EQ(shaded.PixelAt(int(tip.X), int(tip.Y)), shadow) << tip.X << " " << tip.Y;
    EXPECT_EQ(shaded.PixelAt(int(beyond.X), int(beyond.Y)), ModelViewBackground);
    // A light at the horizon casts none.
    view.Look.Light.Pitch = 1;
    TCanvas low(W, H);
    ASSERT_TRUE(view.Render(low));
    EXPECT_EQ(CountPixels(low, [&](int, int, TColor p) { return p == shadow; }), 0);
}

// A unit of three files: the turret over the body, moved forward by its offset and turned by its
// facing with the barrel, picked as the turret's.
class ThreeFiles : public ::testing::Test {
protected:
    static constexpr int Body = 30, Turret = 90, Barrel = 150;

    void SetUp() override {
        for (auto* m : {BodyModel.get(), TurretModel.get(), BarrelModel.get()}) {
            m->Sections[0]->Tailer.NormalsMode = 2;
        }
        TVoxelSection& body = *BodyModel->Sections[0];
        test::PlaceSection(body, {-8, -8, 0});
        for (TVoxelPacked& w : body.Cells()) {
            w = PackVoxel(Voxel(Body, 0));
        }
        TVoxelSection& turret = *TurretModel->Sections[0];
        test::PlaceSection(turret, {-2, -2, 2}); // above the body
        for (TVoxelPacked& w : turret.Cells()) {
            w = PackVoxel(Voxel(Turret, 0));
        }
        TVoxelSection& barrel = *BarrelModel->Sections[0];
        test::PlaceSection(barrel, {2, -0.5f, 2.5f}); // forward of the turret
        for (TVoxelPacked& w : barrel.Cells()) {
            w = PackVoxel(Voxel(Barrel, 0));
        }
        View.Scene.SetModel(BodyModel.get());
        View.Scene.SetPart(TUnitPart::Turret, TurretModel.get(), nullptr);
        View.Scene.SetPart(TUnitPart::Barrel, BarrelModel.get(), nullptr);
        View.Camera = TopCamera(10);
        View.Look.Shadow = false;
    }

    TCanvas Draw() {
        TCanvas c(W, H);
        EXPECT_TRUE(View.Render(c));
        return c;
    }

    std::unique_ptr<TVoxel> BodyModel = test::MakeModel({{16, 16, 2}});
    std::unique_ptr<TVoxel> TurretModel = test::MakeModel({{4, 4, 2}});
    std::unique_ptr<TVoxel> BarrelModel = test::MakeModel({{4, 1, 1}});
    TModelView View = test::MakeModelView();
};

TEST_F(ThreeFiles, TheTurretShowsOverTheBodyAndTheBarrelTurnsWithIt) {
    ASSERT_EQ(View.Scene.SectionCount(), 3u);
    EXPECT_EQ(View.Scene.PartOf(0), TUnitPart::Body);
    EXPECT_EQ(View.Scene.PartOf(1), TUnitPart::Turret);
    EXPECT_EQ(View.Scene.PartOf(2), TUnitPart::Barrel);
    EXPECT_EQ(View.Scene.IndexInPart(2), 0u);
    const TCanvas c = Draw();
    EXPECT_EQ(c.PixelAt(W / 2, H / 2), PaletteColour(View.Look, Turret));
    EXPECT_EQ(c.PixelAt(W / 2 + 30, H / 2), PaletteColour(View.Look, Barrel)); // east: forward
    EXPECT_EQ(c.PixelAt(W / 2 + 60, H / 2), PaletteColour(View.Look, Body));
    // Just south-east of the middle: the turret's cell x 2, y 1 (its y mirrored), on top.
    EXPECT_EQ(View.Pick(W / 2, H / 2), (TModelHit{1, 2, 1, 1}));

    // Forward by three cells: 3 / (the share of 1/1024 of a Tiberian Sun cell) of 1024ths.
    const double threeCells = 3 / MapCellShare(2, 1.0);
    View.Scene.SetTurret(threeCells, 0);
    const std::map<TColor, TCentroid> moved = Centroids(Draw());
    EXPECT_NEAR(moved.at(PaletteColour(View.Look, Turret)).X, W / 2 + 30, 0.5);
    EXPECT_NEAR(moved.at(PaletteColour(View.Look, Turret)).Y, H / 2, 0.5);

    // A quarter turn clockwise, seen from above: the barrel points south, down the picture.
    View.Scene.SetTurret(0, 64);
    const TCanvas turned = Draw();
    EXPECT_EQ(turned.PixelAt(W / 2, H / 2 + 30), PaletteColour(View.Look, Barrel));
    EXPECT_EQ(turned.PixelAt(W / 2 + 30, H / 2), PaletteColour(View.Look, Body));
    // The body does not turn with it: a heading turns them all.
    View.Scene.SetTurret(0, 0);
    View.Scene.SetHeading(180); // the front to the south
    EXPECT_EQ(Draw().PixelAt(W / 2, H / 2 + 30), PaletteColour(View.Look, Barrel));

    // Without the parts, the body alone.
    View.Scene.SetHeading(90);
    View.Scene.SetPart(TUnitPart::Turret, nullptr, nullptr);
    View.Scene.SetPart(TUnitPart::Barrel, nullptr, nullptr);
    EXPECT_EQ(View.Scene.SectionCount(), 1u);
    EXPECT_EQ(Draw().PixelAt(W / 2, H / 2), PaletteColour(View.Look, Body));
}

// A map cell is a ground diamond 48 pixels across in Tiberian Sun and 60 in Red Alert 2; the
// engine draws a model's unit 12 pixels long; a cell of a model at scale 1/12 is one of those.
TEST(GameView, AMapCellInTheModelsCells) {
    EXPECT_NEAR(1024 * MapCellShare(2, 1.0 / 12), 48 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(1024 * MapCellShare(4, 1.0 / 12), 60 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(MapCellShare(2, 1.0 / 24), 2 * MapCellShare(2, 1.0 / 12), 1e-12);
}

// A section's translation counts in its scale times its cell's size on each axis, and a section
// of half the body's scale is drawn half as large.
TEST(GameView, TranslationAndScaleAsTheGamesPlaceThem) {
    auto model = test::MakeModel({{2, 2, 2}, {2, 2, 2}});
    TVoxelSection& big = *model->Sections[0];
    test::PlaceSection(big, {-2, -2, -2}, 2, 1.0f / 12); // cells of 2 units
    big.Tailer.Transform[0][3] = 12;                     // 12 * 1/12 * 2: two units east
    TVoxelSection& small = *model->Sections[1];
    test::PlaceSection(small, {-1, -1, -1}, 1, 1.0f / 24);
    TModelView view = test::MakeModelView();
    view.Scene.SetModel(model.get());
    const TSectionPlacement first = view.Scene.Placement(0);
    EXPECT_NEAR(first.Centre.X, 2, 1e-6);
    EXPECT_NEAR(first.Linear(0, 0), 1, 1e-6);
    EXPECT_NEAR(first.Linear(1, 1), -1, 1e-6); // the mirror
    const TSectionPlacement second = view.Scene.Placement(1);
    EXPECT_NEAR(second.Linear(0, 0), 0.5, 1e-6);
    EXPECT_NEAR(second.Linear(2, 2), 0.5, 1e-6);
}

} // namespace
} // namespace quolm
