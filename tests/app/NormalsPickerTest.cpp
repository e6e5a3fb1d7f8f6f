// Normals in the real window: Tiberian Sun's normals 33 to 35 drawn and picked like the others,
// the direction picker beside the palette clicked and turned with the editing view, and the
// normal under the mouse named in the status bar and shown by an arrow.

#include <QTest>

#include "app/NormalPickerPanel.h"
#include "normals/NormalTables.h"
#include "views/PalettePanel.h"
#include "views/ViewDirections.h"

#include "WindowFixture.h"

namespace quolm::test {
namespace {

// One Tiberian Sun section of 4 x 6 x 4; the editing view looks along X at slice x = 2, so cell
// (column, row) is section cell (2, column, 3 - row). Normals 30..35 along y at z = 1.
class NormalsWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        OpenOneSection("Ts", 4, 6, 4, [](TVoxelSection& s) {
            s.Tailer.NormalsMode = 2;
            for (int y = 0; y < 6; ++y) {
                s.SetVoxel(2, y, 1, {20, std::uint8_t(30 + y), 0, 1});
            }
        });
        ASSERT_TRUE(Window->Editor().IsEditable);
        Window->mnuViewModeClick(ModeFull);
    }
    TVoxelSection& Section() { return *Window->Document().ActiveSection(); }
    QPoint CellCentre(int column, int row) {
        const TViewInfo& info = Shown().ViewInfo[0];
        const int s = info.CellSize;
        return {info.OffsetX + column * s + s / 2, info.OffsetY + row * s + s / 3};
    }
    TNormalPickerPanel& Picker() { return *Window->Colours().NormalPicker(); }
};

// The spectrum of N = 35, v = round(k * 255 / 35): normal 30 is v 219 (218.57), so RGB(219,
// 219 mod 35 = 9, 256 - 219 = 37); 31 is 226 (225.86): (226, 16, 30); 32 is 233 (233.14):
// (233, 23, 23); 33 is 240 (240.43): (240, 30, 16); 34 is 248 (247.71): (248, 3, 8); 35 is 255:
// (255, 10, 1).
TEST_F(NormalsWindow, TiberianSunNormalsUpTo35HaveTheirOwnColours) {
    Window->Colours().SetSpectrum(ModeNormals);
    EXPECT_EQ(Window->Editor().Colours.NormalsCount(), 35);
    Window->Editor().Tools.MouseIsDown = true; // no cursor lines over the cells
    const TColor want[6] = {RGB(219, 9, 37),  RGB(226, 16, 30), RGB(233, 23, 23),
                            RGB(240, 30, 16), RGB(248, 3, 8),   RGB(255, 10, 1)};
    for (int y = 0; y < 6; ++y) {
        const QPoint at = CellCentre(y, 2);
        EXPECT_EQ(Painted(0).PixelAt(at.x(), at.y()), want[y]) << "normal " << 30 + y;
    }
    Window->Editor().Tools.MouseIsDown = false;
    // The palette shows them too, and offers them: normal 35 is column 1, row 3.
    TPaintBox* palette = Child<TPaintBox>("cnvPalette");
    QApplication::sendPostedEvents();
    const TCellRect r = PaletteCellRect(1, 3, palette->width(), palette->height());
    EXPECT_EQ(palette->Render().PixelAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), want[5]);
    Window->Colours().SetActiveNormal(35);
    EXPECT_EQ(Window->Editor().Tools.ActiveNormal, 35);
    EXPECT_EQ(Child<QLabel>("lblActiveColour")->text(), "35 (0x023)");
}

TEST_F(NormalsWindow, ThePickerPicksTheNormalClickedAndTurnsWithTheView) {
    TPaintBox* box = Child<TPaintBox>("cnvNormalPicker");
    EXPECT_TRUE(box->isHidden()) << "a normals tool";
    Window->Colours().SetSpectrum(ModeNormals);
    EXPECT_FALSE(box->isHidden());
    QApplication::sendPostedEvents();
    // Back to Front: the screen's right is +y, up is +z, the viewer at low x. Tiberian Sun 15
    // (-0.962, -0.179, -0.208) faces the viewer, a little left of the middle and below it.
    TPickerPoint p = Picker().Picker().PointOf(15);
    ASSERT_TRUE(p.Facing);
    EXPECT_LT(p.X, Picker().Picker().CentreX());
    EXPECT_GT(p.Y, Picker().Picker().CentreY());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(int(p.X), int(p.Y)));
    EXPECT_EQ(Window->Editor().Tools.ActiveNormal, 15);
    EXPECT_EQ(Child<QLabel>("lblActiveColour")->text(), "15 (0x00F)");
    // Its arrow runs from the centre towards it: black pixels half way.
    const TCanvas& drawn = box->Render();
    const int mx = int((Picker().Picker().CentreX() + p.X) / 2),
              my = int((Picker().Picker().CentreY() + p.Y) / 2);
    int black = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            black += drawn.PixelAt(mx + dx, my + dy) == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(black, 0);

    // Turned to Front to Back the viewer stands at high x: 15 lies behind the sphere, and its
    // opposite, 12 (0.973, 0.151, -0.177), comes to the front and can be clicked.
    Window->Navigator().SetViewDirection(0, dirAway);
    EXPECT_FALSE(Picker().Picker().PointOf(15).Facing);
    p = Picker().Picker().PointOf(12);
    ASSERT_TRUE(p.Facing);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(int(p.X), int(p.Y)));
    EXPECT_EQ(Window->Editor().Tools.ActiveNormal, 12);
}

TEST_F(NormalsWindow, TheNormalUnderTheMouseIsNamedAndShownByAnArrow) {
    Window->Colours().SetSpectrum(ModeNormals);
    TPaintBox* view = Window->Views().Box(0);
    // Cell (4, 2) holds normal 34, (-0.506, -0.397, 0.765) in Tiberian Sun's table.
    const QPoint at = CellCentre(4, 2);
    QTest::mouseMove(view, at);
    const std::string readout = Child<QLabel>("pnlReadout")->text().toStdString();
    EXPECT_NE(readout.find("colour 20, normal 34 (-0.51, -0.40, 0.77)"), std::string::npos)
        << readout;
    // Its arrow: up the screen (z 0.77) and a little left (y -0.40): the pixels half a cell
    // above the centre are the arrow's.
    const TViewInfo& info = Shown().ViewInfo[0];
    const int s = info.CellSize;
    const int cx = info.OffsetX + 4 * s + s / 2, cy = info.OffsetY + 2 * s + s / 2;
    const double length = CellArrowLength(s);
    const int tx = int(cx - 0.397 * length * 0.5), ty = int(cy - 0.765 * length * 0.5);
    int black = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            black += Painted(0).PixelAt(tx + dx, ty + dy) == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(black, 0);
    // In the Colours spectrum there is no arrow, only the read-out.
    Window->Colours().SetSpectrum(ModeColours);
    QTest::mouseMove(view, at + QPoint(1, 0));
    int blackNow = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            blackNow += Painted(0).PixelAt(tx + dx, ty + dy) == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_EQ(blackNow, 0);
}

} // namespace
} // namespace quolm::test
