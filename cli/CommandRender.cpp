// quolm-cli render: one view of a section as a PNG picture, painted as the editor paints it.

#include <cstdio>
#include <system_error>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/PaletteOptions.h"
#include "model/Voxel.h"
#include "resources/Palettes.h"
#include "views/PaintView.h"
#include "views/PngWriter.h"

namespace quolm::cli {

namespace {

TViewMode ParseMode(const std::string& text) {
    if (text == "full") {
        return ModeFull;
    }
    if (text == "depth") {
        return ModeEmphasiseDepth;
    }
    if (text == "cross") {
        return ModeCrossSection;
    }
    throw TUsageError("--mode must be full, depth or cross, not '" + text + "'");
}

TSpectrumMode ParseSpectrum(const std::string& text) {
    if (text == "colours" || text == "colors") {
        return ModeColours;
    }
    if (text == "normals") {
        return ModeNormals;
    }
    throw TUsageError("--spectrum must be colours or normals, not '" + text + "'");
}

} // namespace

int RunRender(const TWords& words) {
    const TArgs args(words, {"--no-cursor"},
                     {{"--section", 1},
                      {"--view", 1},
                      {"--mode", 1},
                      {"--spectrum", 1},
                      {"--cell", 1},
                      {"--palette", 1},
                      {"--house", 1}});
    args.ExpectPositional(2, "FILE and OUT.png");
    const int view = ParseInt(args.Value("--view", "0"), 0, 2, "--view");
    const int cell = ParseInt(args.Value("--cell", "4"), 1, 64, "--cell");
    const TViewMode mode = ParseMode(args.Value("--mode", "depth"));
    const TSpectrumMode spectrum = ParseSpectrum(args.Value("--spectrum", "colours"));
    const int wanted = ParseInt(args.Value("--section", "0"), 0, 0x7FFFFFFF, "--section");
    const int house = ResolveHouseColour(args);

    TVoxel model;
    if (!LoadModelOrReport(args.Positional[0], model)) {
        return ExitFailed;
    }
    if (wanted >= int(model.Sections.size())) {
        std::fprintf(stderr, "quolm-cli: the model has %zu sections; --section %d is not one\n",
                     model.Sections.size(), wanted);
        return ExitUsage;
    }
    TVoxelSection& section = *model.Sections[std::size_t(wanted)];
    section.SetSpectrum(spectrum);
    section.Views[view]->Refresh();
    TRgbPalette palette;
    if (!ResolvePalette(args, &model, palette)) {
        return ExitFailed;
    }
    ApplyHouseColour(house, model.Header.StartPaletteRemap, model.Header.EndPaletteRemap, palette);
    TColourTable colours;
    colours.LoadPalette();
    colours.SetPalette(palette);
    colours.BuildNormalsSpectrum(NormalsCountForMode(section.Tailer.NormalsMode));
    const TCanvas image = RenderViewImage(*section.Views[view], cell, colours, spectrum, mode,
                                          !args.Has("--no-cursor"));
    try {
        if (!SavePng(image, args.Positional[1])) {
            std::fprintf(stderr, "quolm-cli: could not write '%s'\n", args.Positional[1].c_str());
            return ExitFailed;
        }
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace quolm::cli
