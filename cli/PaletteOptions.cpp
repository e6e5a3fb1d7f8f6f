/*
 * Turns the words after --palette and --house into colours. A wrong call throws TUsageError, while
 * a palette file that cannot be loaded is reported here and gives false, so a caller has two ways
 * of failing to handle. Both --house readers take "none" as no colour and share one list of names
 * for their messages.
 */
#include "cli/PaletteOptions.h"

#include <cstdio>

#include "model/Voxel.h"
#include "resources/Palettes.h"
#include "resources/PlayerColours.h"
#include "views/PaletteFile.h"

namespace quolm::cli {

namespace {

// What --house may name, for the message of a wrong call.
std::string HouseNames() {
    std::string names = "none";
    for (int k = 0; k < HouseColourCount; ++k) {
        names += std::string(", ") + HouseColourName(k);
    }
    return names;
}

} // namespace

bool ResolvePalette(const TArgs& args, const TVoxel* model, TRgbPalette& palette,
                    const std::string& fallback) {
    const std::string choice = args.Value("--palette", fallback);
    // The two fixed words are tested before the file loader, so a file called exactly "model" is
    // reached only through a path such as ./model.
    if (choice == "builtin") {
        palette = BuiltinPalette();
        return true;
    }
    if (choice == "model") {
        if (!model) {
            throw TUsageError("--palette model needs a VXL model to take the palette from");
        }
        TDisplayPalette display;
        display.Choice = PaletteModel;
        palette = display.Compose(&model->Header.Palette[0][0]);
        return true;
    }
    const TPaletteLoad load = LoadPaletteFile(choice);
    if (!load.Ok()) {
        std::fprintf(stderr, "quolm-cli: %s\n", load.Message.c_str());
        return false;
    }
    palette = load.Palette;
    return true;
}

std::optional<TRgb> ResolvePlayerColour(const TArgs& args) {
    const std::string given = args.Value("--house", "none");
    if (IsColourName(given, "none")) {
        return std::nullopt;
    }
    if (const std::optional<TRgb> colour = ParsePlayerColour(given)) {
        return colour;
    }
    throw TUsageError("--house must be #RRGGBB or one of " + HouseNames() + ", not '" + given +
                      "'");
}

int ResolveHouseColour(const TArgs& args) {
    const std::string given = args.Value("--house", "none");
    if (IsColourName(given, "none")) {
        return -1;
    }
    // Index 0 is a house colour too, so the test is >= 0, and -1 stays free to mean none.
    if (const int k = HouseColourNamed(given); k >= 0) {
        return k;
    }
    throw TUsageError("--house must be one of " + HouseNames() + ", not '" + given + "'");
}

} // namespace quolm::cli
