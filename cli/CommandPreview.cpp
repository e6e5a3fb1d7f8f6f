// quolm-cli preview: a section as the editor's 3-D preview draws it, turned and zoomed as its
// buttons and pop-up menu would.

#include <cstdio>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/MemoryLimit.h"
#include "document/VoxelDocument.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "normals/NormalTables.h"
#include "views/Voxel3DView.h"

namespace quolm::cli {

// Draws one section of a model to a PNG file, in a fixed order of steps that leaves the costly
// ones late. The options are parsed first, then the picture and the file's grids are weighed
// against memory before the model is loaded. The view is zoomed, built from the section, turned
// and rendered once, and the file is saved last, so an earlier failure writes no picture. A
// section that is not found gives ExitUsage, while a failed load or too little memory gives
// ExitFailed.
int RunPreview(const TWords& words) {
    const TArgs args(words, {"--lit"},
                     {{"--section", 1},
                      {"--size", 2},
                      {"--rotate-x", 1},
                      {"--rotate-y", 1},
                      {"--rotate-z", 1},
                      {"--zoom-in", 1},
                      {"--zoom-out", 1}});
    args.ExpectPositional(2, "FILE and OUT.png");
    int width = 140, height = 140;
    if (args.Has("--size")) {
        width = ParseInt(args.Values("--size")[0], 1, 8192, "the width of --size");
        height = ParseInt(args.Values("--size")[1], 1, 8192, "the height of --size");
    }
    // A step as the spin edit gives it: each turns by (step div 2) degrees.
    const int stepX = ParseInt(args.Value("--rotate-x", "0"), 0, 720, "--rotate-x");
    const int stepY = ParseInt(args.Value("--rotate-y", "0"), 0, 720, "--rotate-y");
    const int stepZ = ParseInt(args.Value("--rotate-z", "0"), 0, 720, "--rotate-z");
    // Tested by presence, not by value, so --zoom-in 0 with --zoom-out 0 is refused too. At most
    // one of the two loops below runs.
    if (args.Has("--zoom-in") && args.Has("--zoom-out")) {
        throw TUsageError("--zoom-in and --zoom-out exclude each other");
    }
    const int zoomIn = ParseInt(args.Value("--zoom-in", "0"), 0, 100, "--zoom-in");
    const int zoomOut = ParseInt(args.Value("--zoom-out", "0"), 0, 100, "--zoom-out");
    // The upper bound is the largest int, as the number of sections is not known before the load;
    // SectionOrReport tests the index against the model.
    const int wanted = ParseInt(args.Value("--section", "0"), 0, 0x7FFFFFFF, "--section");

    if (!PictureFitsOrReport(width, height, PictureBytes(width, height),
                             VxlFileGridBytes(args.Positional[0]))) {
        return ExitFailed;
    }
    TVoxelDocument document;
    if (!LoadModelOrReport(args.Positional[0], document)) {
        return ExitFailed;
    }
    // model and section point into document, which has to stay alive until the picture is
    // rendered.
    TVoxel& model = *document.VoxelFile();
    const TVoxelSection* section = SectionOrReport(model, wanted);
    if (!section) {
        return ExitUsage;
    }
    TVoxel3DView view;
    view.Lit = args.Has("--lit");
    for (int k = 0; k < zoomIn; ++k) {
        view.ZoomIn();
    }
    for (int k = 0; k < zoomOut; ++k) {
        view.ZoomOut();
    }
    TCanvas picture(width, height);
    if (!view.Rebuild(*section, GameNormalsXYZ(section->Tailer.NormalsMode))) {
        std::fprintf(stderr, "quolm-cli: not enough memory for the preview of section %d\n",
                     wanted);
        return ExitFailed;
    }
    // The buttons' rotations, X, Y, Z in that order; one picture at the end.
    view.Turn(0, -stepX);
    view.Turn(-stepY, 0);
    view.Turn(stepZ, 0);
    if (!view.Render(picture, width, height)) {
        std::fprintf(stderr, "quolm-cli: not enough memory for a %d x %d picture\n", width, height);
        return ExitFailed;
    }
    return SavePngOrReport(picture, args.Positional[1]);
}

} // namespace quolm::cli
