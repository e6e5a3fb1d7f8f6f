// quolm-cli render: one view of a section as a PNG picture, painted as the editor paints it.

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/MemoryLimit.h"
#include "cli/PaletteOptions.h"
#include "document/VoxelDocument.h"
#include "model/ModelMemory.h"
#include "model/SectionEditorState.h"
#include "model/Voxel.h"
#include "resources/Palettes.h"
#include "resources/PlayerColours.h"
#include "views/PaintView.h"
#include "views/PngWriter.h"

namespace quolm::cli {

namespace {

// Paints one of the three views of a section, enlarged to whole cells, and saves it as PNG.
// RunRender turns the options into values through ParseMode and ParseSpectrum, loads the model,
// and refuses a section without cells or a picture that is too large before it resolves the
// palette. The palette, with a player colour put over it if one was given, goes into a colour
// table; that table and the view of a TSectionEditorState are what the picture is painted from.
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

// Takes both spellings of colours; RunRender passes "colours" when the option is absent.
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
    // Resolved before the load, but applied further down, since it changes the palette in place
    // and needs that palette first.
    const std::optional<TRgb> house = ResolvePlayerColour(args);

    TVoxelDocument document;
    if (!LoadModelOrReport(args.Positional[0], document)) {
        return ExitFailed;
    }
    TVoxel& model = *document.VoxelFile();
    TVoxelSection* found = SectionOrReport(model, wanted);
    if (!found) {
        return ExitUsage;
    }
    TVoxelSection& section = *found;
    // One axis of 0 is enough: a section of 10 x 0 x 5 has no cells.
    if (section.XSize() == 0 || section.YSize() == 0 || section.ZSize() == 0) {
        std::fprintf(stderr,
                     "quolm-cli: section %d (%s) has no cells (its size is %d x %d x %d): there "
                     "is nothing to draw\n",
                     wanted, TerminalText(section.GetName()).c_str(), section.XSize(),
                     section.YSize(), section.ZSize());
        return ExitFailed;
    }
    // The section as the editor first shows it, the cursor at its centre: the one view drawn
    // (the editor's other two are never shown here).
    TSectionEditorState shown(section, view, spectrum);
    // The picture is the view's cells at the cell size; one far beyond any screen is refused
    // before it is drawn.
    const int side = std::max(shown.Views[view]->Width, shown.Views[view]->Height);
    // The product is formed in 64 bits so that it cannot overflow before the comparison. Once past
    // this test, width and height below fit an int. The size offered in the message is rounded
    // down, so it fits: with a limit of 1000 and a side of 300 it would be 3, for 900 pixels.
    if (std::int64_t(side) * cell > MaxPngSide) {
        std::fprintf(stderr,
                     "quolm-cli: at --cell %d the picture would be %lld pixels on a side, more "
                     "than %d; --cell %d fits\n",
                     cell, static_cast<long long>(side) * cell, MaxPngSide, MaxPngSide / side);
        return ExitUsage;
    }
    const int width = shown.Views[view]->Width * cell, height = shown.Views[view]->Height * cell;
    // The grids count as well as the picture, because the document stays loaded while the image is
    // painted.
    if (!PictureFitsOrReport(width, height, PictureBytes(width, height),
                             VxlFileGridBytes(args.Positional[0]))) {
        return ExitFailed;
    }
    TRgbPalette palette;
    if (!ResolvePalette(args, &model, palette)) {
        return ExitFailed;
    }
    if (house) {
        ApplyPlayerColour(*house, palette);
    }
    TColourTable colours;
    colours.LoadPalette();
    colours.SetPalette(palette);
    // The spectrum is sized by the section's own normals mode, so sections of one model may get
    // different ones.
    colours.BuildNormalsSpectrum(NormalsCountForMode(section.Tailer.NormalsMode));
    const TCanvas image = RenderViewImage(*shown.Views[view], cell, colours, spectrum, mode,
                                          !args.Has("--no-cursor"));
    return SavePngOrReport(image, args.Positional[1]);
}

} // namespace quolm::cli
