// The model's own palette and the house colour over the display palette.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "resources/Palettes.h"
#include "resources/Resources.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

TEST(DisplayPalette, ChoicesAndHouseColour) {
    std::uint8_t header[768] = {};
    TDisplayPalette display;
    EXPECT_EQ(display.Compose(header, 16, 31), BuiltinPalette());
    EXPECT_EQ(display.Describe(), "Built-in");

    // Model's Own without colours of its own falls back to the built-in palette.
    display.Choice = PaletteModel;
    EXPECT_FALSE(HasPalette(header));
    EXPECT_EQ(display.Compose(header, 16, 31), BuiltinPalette());
    header[3 * 40] = 200;
    EXPECT_TRUE(HasPalette(header));
    EXPECT_EQ(display.Compose(header, 16, 31)[40], (TRgb{200, 0, 0}));
    EXPECT_EQ(display.Compose(header, 16, 31)[41], (TRgb{0, 0, 0}));

    // The house colour recolours the model's remap range only, with the gradient's example.
    display.House = HouseRed;
    const TRgbPalette red = display.Compose(header, 16, 31);
    EXPECT_EQ(red[16], (TRgb{255, 0, 0}));
    EXPECT_EQ(red[20], (TRgb{197, 0, 0}));
    EXPECT_EQ(red[31], (TRgb{38, 0, 0}));
    EXPECT_EQ(red[15], (TRgb{0, 0, 0}));
    EXPECT_EQ(red[40], (TRgb{200, 0, 0}));
    const TRgbPalette moved = display.Compose(header, 100, 101);
    EXPECT_EQ(moved[100], (TRgb{255, 0, 0}));
    EXPECT_EQ(moved[101], (TRgb{38, 0, 0}));
    EXPECT_EQ(moved[16], (TRgb{0, 0, 0}));

    display.Choice = PaletteFile;
    display.FileName = "/games/ts/unittem.pal";
    display.FilePalette.fill({1, 2, 3});
    display.House = -1;
    EXPECT_EQ(display.Compose(header, 16, 31)[16], (TRgb{1, 2, 3}));
    EXPECT_EQ(display.Describe(), "unittem.pal");
}

TEST(DisplayPalette, BuiltinIsTheProgramPaletteTimesFour) {
    const TRgbPalette p = BuiltinPalette();
    EXPECT_EQ(p[1], (TRgb{168, 0, 168}));
    EXPECT_EQ(p[16], (TRgb{252, 0, 0}));
    std::uint8_t bytes[768];
    PaletteToRgbBytes(p, bytes);
    EXPECT_EQ(PaletteFromRgbBytes(bytes), p);
}

} // namespace
} // namespace quolm
