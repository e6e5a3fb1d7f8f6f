// The games' facings: their bearings, the sheet's tiles, and a unit symmetric about its long
// axis drawn mirrored at facings on either side of the view's vertical.

#include <gtest/gtest.h>

#include "ModelViewTestUtil.h"
#include "views/Facings.h"

namespace quolm {
namespace {

using test::Voxel;

// Facing 0 is the map's north, the upper right of the picture (the bearing 45), and the
// facings grow clockwise: 64 the lower right, 128 the lower left, 192 the upper left.
TEST(Facings, TheGamesFacingsTurnClockwiseFromTheUpperRight) {
    const std::pair<double, double> facings[] = {{0, 45},     {32, 90},   {64, 135},  {96, 180},
                                                 {128, -135}, {160, -90}, {192, -45}, {224, 0},
                                                 {256, 45},   {16, 67.5}};
    for (const auto& [facing, bearing] : facings) {
        EXPECT_EQ(GameFacingBearing(facing), bearing) << facing;
    }
    const double eight[] = {45, 90, 135, 180, -135, -90, -45, 0};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(SheetFacing(k, 8), 32.0 * k);
        EXPECT_EQ(FacingBearing(k, 8), eight[k]) << k;
    }
    for (int n : {8, 16, 32}) {
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(SheetFacing(k, n), 256.0 * k / n) << k << " of " << n;
        }
        EXPECT_EQ(FacingBearing(n, n), 45);
    }
}

TEST(Facings, SheetHoldsOneRowOfEightOrEightARow) {
    EXPECT_EQ(FacingsLayout(8).Columns, 8);
    EXPECT_EQ(FacingsLayout(8).Rows, 1);
    EXPECT_EQ(FacingsLayout(16).Rows, 2);
    EXPECT_EQ(FacingsLayout(32).Columns, 8);
    EXPECT_EQ(FacingsLayout(32).Rows, 4);
}

// A tank of two colours, front and back, with a barrel at the front and a fin at the back,
// symmetric about its long axis (x).
class FacingsOfATank : public ::testing::Test {
protected:
    void SetUp() override {
        TVoxelSection& s = *Model->Sections[0];
        for (int x = 1; x < 11; ++x) {
            for (int y = 1; y < 6; ++y) {
                for (int z = 0; z < 3; ++z) {
                    s.SetVoxel(x, y, z, Voxel(x < 6 ? Back : Front, 0));
                }
            }
        }
        for (int x = 8; x < 14; ++x) {
            s.SetVoxel(x, 3, 3, Voxel(Barrel, 0));
        }
        for (int y = 2; y < 5; ++y) {
            s.SetVoxel(1, y, 3, Voxel(Back, 0));
            s.SetVoxel(1, y, 4, Voxel(Back, 0));
        }
        test::CentreSection(s);
        View.Scene.SetModel(Model.get());
    }

    TCanvas Sheet(int facings) {
        View.Look.Shadow = false; // the light is not symmetric
        View.Camera.TurnToGameView();
        FitEveryFacing(View, Tile, Tile);
        TCanvas sheet;
        EXPECT_TRUE(DrawFacingsSheet(View, facings, Tile, Tile, sheet));
        return sheet;
    }
    TColor At(const TCanvas& sheet, int facings, int k, int x, int y) const {
        const int columns = FacingsLayout(facings).Columns;
        return sheet.PixelAt(k % columns * Tile + x, k / columns * Tile + y);
    }

    static constexpr int Tile = 96;
    static constexpr int Back = 40, Front = 120, Barrel = 200;
    std::unique_ptr<TVoxel> Model = test::MakeModel({{14, 7, 5}});
    TModelView View = test::MakeModelView();
};

// The bearings 45 + 360 k / n and -(45 + 360 k / n) are mirror images about the picture's
// vertical: tiles k and -k - n / 4 (modulo n).
TEST_F(FacingsOfATank, TilesMirroredAboutTheVerticalAreMirrorImages) {
    for (int n : {8, 16, 32}) {
        const TCanvas sheet = Sheet(n);
        ASSERT_EQ(sheet.Width(), FacingsLayout(n).Columns * Tile);
        ASSERT_EQ(sheet.Height(), FacingsLayout(n).Rows * Tile);
        for (int k = 0; k < n; ++k) {
            const int mirror = ((-k - n / 4) % n + n) % n;
            int drawn = 0, wrong = 0, same = 0;
            for (int y = 0; y < Tile; ++y) {
                for (int x = 0; x < Tile; ++x) {
                    const TColor here = At(sheet, n, k, x, y);
                    drawn += here != ModelViewBackground;
                    wrong += here != At(sheet, n, mirror, Tile - 1 - x, y);
                    same += here == At(sheet, n, mirror, x, y);
                }
            }
            EXPECT_GT(drawn, 200) << k << " of " << n;
            EXPECT_EQ(wrong, 0) << k << " of " << n;
            if (mirror != k) { // not along the view's vertical
                EXPECT_LT(same, Tile * Tile - 40) << k << " of " << n;
            }
        }
    }
}

// Tile 0 (facing 0) drives to the upper right, tile 2 of 8 (facing 64) to the lower right, 4 to
// the lower left and 6 to the upper left: the barrel shows there from the tile's middle.
TEST_F(FacingsOfATank, FrontTurnsClockwiseFromTheUpperRight) {
    const TCanvas sheet = Sheet(8);
    const auto barrelCentre = [&](int k) {
        double x = 0, y = 0;
        int n = 0;
        for (int py = 0; py < Tile; ++py) {
            for (int px = 0; px < Tile; ++px) {
                if (At(sheet, 8, k, px, py) == test::PaletteColour(View.Look, Barrel)) {
                    x += px + 0.5 - Tile / 2.0;
                    y += py + 0.5 - Tile / 2.0;
                    ++n;
                }
            }
        }
        EXPECT_GT(n, 0) << k;
        return std::pair<double, double>{x / n, y / n};
    };
    const std::pair<int, int> quadrants[] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}; // x, y signs
    for (int k = 0; k < 8; k += 2) {
        const auto [x, y] = barrelCentre(k);
        EXPECT_GT(x * quadrants[k / 2].first, 3) << k;
        EXPECT_GT(y * quadrants[k / 2].second, 0.5) << k;
    }
    EXPECT_EQ(View.Scene.Heading(), 90); // the sheet puts the heading back
}

TEST_F(FacingsOfATank, ShowFacingTurnsUnitAndCamera) {
    View.Camera.Yaw = 70;
    ShowGameFacing(View, 48);
    EXPECT_EQ(View.Scene.Heading(), 112.5);
    EXPECT_EQ(View.Camera.Yaw, GameViewYaw);
    EXPECT_EQ(View.Camera.Pitch, GameViewPitch);
}

} // namespace
} // namespace quolm
