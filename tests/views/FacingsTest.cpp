// The games' facings: their bearings, the sheet's tiles, and a unit symmetric about its long
// axis drawn mirrored at facings on either side of the view.

#include <gtest/gtest.h>

#include "ModelViewTestUtil.h"
#include "views/Facings.h"

namespace quolm {
namespace {

using test::Voxel;

TEST(Facings, BearingsTurnClockwiseFromNorth) {
    const double eight[] = {0, 45, 90, 135, 180, -135, -90, -45};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(FacingBearing(k, 8), eight[k]) << k;
    }
    for (int n : {8, 16, 32}) {
        for (int k = 1; k < n; ++k) {
            if (2 * k != n) { // 180, straight towards the viewer, is its own opposite
                EXPECT_EQ(FacingBearing(k, n), -FacingBearing(n - k, n)) << k << " of " << n;
            }
        }
        EXPECT_EQ(FacingBearing(n / 2, n), 180);
        EXPECT_EQ(FacingBearing(n, n), 0);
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

TEST_F(FacingsOfATank, TilesAtFacingsKAndNMinusKAreMirrorImages) {
    for (int n : {8, 16, 32}) {
        const TCanvas sheet = Sheet(n);
        ASSERT_EQ(sheet.Width(), FacingsLayout(n).Columns * Tile);
        ASSERT_EQ(sheet.Height(), FacingsLayout(n).Rows * Tile);
        for (int k = 0; k < n; ++k) {
            const int mirror = (n - k) % n;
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
            if (2 * k % n != 0) { // not a facing along the view
                EXPECT_LT(same, Tile * Tile - 40) << k << " of " << n;
            }
        }
    }
}

// Facing 0 drives away up the picture, facing n/4 to the right, n/2 towards the viewer: the
// barrel shows above, right of and below the tile's middle.
TEST_F(FacingsOfATank, FrontTurnsClockwiseFromUpThePicture) {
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
    EXPECT_LT(barrelCentre(0).second, -5);
    EXPECT_GT(barrelCentre(2).first, 5);
    EXPECT_GT(barrelCentre(4).second, 0);
    EXPECT_LT(barrelCentre(6).first, -5);
    EXPECT_EQ(View.Scene.Heading(), 90); // the sheet puts the heading back
}

TEST_F(FacingsOfATank, ShowFacingTurnsUnitAndCamera) {
    View.Camera.Yaw = 70;
    ShowFacing(View, 3, 16);
    EXPECT_EQ(View.Scene.Heading(), 67.5);
    EXPECT_EQ(View.Camera.Yaw, GameViewYaw);
    EXPECT_EQ(View.Camera.Pitch, GameViewPitch);
}

} // namespace
} // namespace quolm
