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
    EXPECT_EQ(display.Compose(header), BuiltinPalette());
    EXPECT_EQ(display.Describe(), "Built-in");

    // Model's Own without colours of its own falls back to the built-in palette.
    display.Choice = PaletteModel;
    EXPECT_FALSE(HasPalette(header));
    EXPECT_EQ(display.Compose(header), BuiltinPalette());
    header[3 * 40] = 200;
    header[3 * 20] = 100;
    EXPECT_TRUE(HasPalette(header));
    EXPECT_EQ(display.Compose(header)[40], (TRgb{200, 0, 0}));
    EXPECT_EQ(display.Compose(header)[41], (TRgb{0, 0, 0}));

    // The player colour recolours entries 16 to 31 only, as the games remap them.
    display.House = TRgb{255, 0, 0};
    const TRgbPalette red = display.Compose(header);
    EXPECT_EQ(red[20], (TRgb{100, 0, 0})); // pure red keeps its brightness
    EXPECT_EQ(red[16], (TRgb{0, 0, 0}));
    EXPECT_EQ(red[40], (TRgb{200, 0, 0}));

    display.Choice = PaletteFile;
    display.FileName = "/games/ts/unittem.pal";
    display.FilePalette.fill({1, 2, 3});
    display.House.reset();
    EXPECT_EQ(display.Compose(header)[16], (TRgb{1, 2, 3}));
    EXPECT_EQ(display.Describe(), "unittem.pal");
}

// A whole unit is drawn with the palette file when one is chosen, else with the model's own
// palette when it has one, else with the built-in one, whatever the slice views show.
TEST(DisplayPalette, OneRuleForAWholeUnit) {
    std::uint8_t own[768] = {};
    own[3 * 40 + 1] = 77;
    std::uint8_t none[768] = {};
    struct Case {
        TPaletteChoice Choice;
        const std::uint8_t* Header;
        TRgb Want40;
    };
    const TRgb builtin40 = BuiltinPalette()[40];
    const Case cases[] = {{PaletteBuiltin, own, {0, 77, 0}},  {PaletteModel, own, {0, 77, 0}},
                          {PaletteFile, own, {9, 9, 9}},      {PaletteBuiltin, none, builtin40},
                          {PaletteModel, nullptr, builtin40}, {PaletteFile, none, {9, 9, 9}}};
    for (const Case& c : cases) {
        TDisplayPalette display;
        display.Choice = c.Choice;
        display.FilePalette.fill({9, 9, 9});
        EXPECT_EQ(display.ComposeUnit(c.Header)[40], c.Want40) << int(c.Choice);
    }
}

// A game palette file's 6 bits widen as the games widen them: 63 is 255, 0 is 0, 32 is 130.
TEST(DisplayPalette, GamePalettesWidenSixBitsAsTheGamesDo) {
    std::uint8_t bytes[768] = {};
    const std::uint8_t values[] = {0, 1, 16, 32, 42, 63};
    for (std::size_t i = 0; i < sizeof values; ++i) {
        bytes[3 * i] = bytes[3 * i + 1] = bytes[3 * i + 2] = values[i];
    }
    const TRgbPalette palette = PaletteFromGameSixBit(bytes);
    const std::uint8_t want[] = {0, 4, 65, 130, 170, 255};
    for (std::size_t i = 0; i < sizeof values; ++i) {
        EXPECT_EQ(palette[i], (TRgb{want[i], want[i], want[i]})) << int(values[i]);
    }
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
