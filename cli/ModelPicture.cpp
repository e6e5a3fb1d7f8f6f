/*
 * Turns a command's options into a scene ready to draw, then draws it on a canvas and saves it as
 * PNG. SetUpModelPicture comes first: it checks sizes, numbers and memory before loading the
 * model, then adds the palette, animation, parts and frame. The scene is handed addresses of the
 * model, animation and parts held in the same TModelPicture. A wrong call throws TUsageError,
 * while a file that cannot be used is reported and gives ExitFailed, or is left out when the user
 * did not name it.
 */
#include "cli/ModelPicture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/Commands.h"
#include "cli/MemoryLimit.h"
#include "cli/PaletteOptions.h"
#include "hva/HVA.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "normals/NormalTables.h"
#include "normals/SectionSurface.h"
#include "platform/CountText.h"
#include "resources/PlayerColours.h"
#include "views/PngWriter.h"

namespace quolm::cli {

namespace {

// The whole text must be the number, so "10x" is refused, and so are a leading space or "+", which
// from_chars does not accept.
double ParseNumber(const std::string& text, double low, double high, const std::string& what) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The range test is written as a negation so that "nan", which from_chars can read, fails it
    // too.
    if (error != std::errc() || ptr != end || !(value >= low && value <= high)) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", low, high);
        throw TUsageError(what + " must be a number from " + range + ", not '" + text + "'");
    }
    return value;
}

// The animation --hva names (it must fit the model) or the one beside the model (used when it
// fits, mentioned when it does not). False after saying why when a named one cannot be used.
bool LoadAnimation(const TArgs& args, const TVoxel& model, TModelPicture& picture) {
    // `named` decides what a failure means below: an animation the user asked for stops the
    // command, one merely found beside the model is mentioned and the drawing goes on.
    const bool named = args.Has("--hva");
    const std::string path = named ? args.Value("--hva", "") : AnimationBeside(args.Positional[0]);
    if (path.empty()) {
        return true;
    }
    const THvaResult read = ReadHVAFile(path, picture.Animation);
    if (!read) {
        std::fprintf(stderr, "quolm-cli: %s%s\n", read.Message.c_str(),
                     named ? "" : "; drawn without it");
        return !named;
    }
    // The counts must be equal: an animation of 2 sections is turned down for a model of 3.
    if (picture.Animation.SectionCount() != model.Sections.size()) {
        std::fprintf(stderr,
                     "quolm-cli: '%s' has %s but the model '%s' has %zu: the voxel "
                     "animation belongs to a different voxel%s\n",
                     path.c_str(), CountText(picture.Animation.SectionCount(), "section").c_str(),
                     args.Positional[0].c_str(), model.Sections.size(),
                     named ? "" : "; drawn without it");
        // Empties what was read, so that no frames of the mismatched animation stay in the
        // picture.
        picture.Animation = VoxelAnimation();
        return !named;
    }
    picture.View.Scene.SetAnimation(&picture.Animation);
    return true;
}

// The turret and the barrel beside the model, each with its animation; what cannot be used is
// said and left out.
void LoadParts(const std::string& body, TModelPicture& picture) {
    // Without --max-memory the parts are read with 0 here, not with the default that MemoryLimit
    // would return.
    const std::uint64_t limit = MemoryLimitGiven() ? MemoryLimit() : 0;
    const std::pair<TUnitPart, TUnitPartFiles*> parts[] = {{TUnitPart::Turret, &picture.Turret},
                                                           {TUnitPart::Barrel, &picture.Barrel}};
    for (const auto& [part, files] : parts) {
        *files = ReadUnitPart(body, part, limit);
        if (!files->Problem.empty()) {
            std::fprintf(stderr, "quolm-cli: %s\n", files->Problem.c_str());
        }
        // Runs for both parts, even after a problem was printed; get() is null when no model is
        // held.
        picture.View.Scene.SetPart(part, files->Model.get(), &files->Animation);
    }
}

} // namespace

std::set<std::string> ModelPictureFlags() {
    return {"--lit", "--no-shadow", "--no-parts"};
}

// The numbers are how many words follow each option; --size takes two, the width and then the
// height.
std::map<std::string, int> ModelPictureOptions() {
    return {{"--hva", 1},           {"--frame", 1},        {"--yaw", 1},     {"--pitch", 1},
            {"--zoom", 1},          {"--size", 2},         {"--palette", 1}, {"--house", 1},
            {"--turret-offset", 1}, {"--turret-facing", 1}};
}

TModelPicture::TModelPicture() : View({&FindSectionSurface, &GameNormalsXYZ}) {}

// The order matters. Values that need no file are checked first, so that a wrong call ends before
// a large model is read; the palette is resolved with the loaded model at hand, and the frame
// comes last because its range is known only from the animation. args.Positional must already hold
// the model's path.
int SetUpModelPicture(const TArgs& args, const TModelPictureDefaults& defaults,
                      TModelPicture& picture) {
    picture.Width = defaults.Width;
    picture.Height = defaults.Height;
    if (args.Has("--size")) {
        constexpr int Largest = 1 << 20; // beyond any limit, so that a product cannot overflow
        picture.Width = ParseInt(args.Values("--size")[0], 1, Largest, "the width of --size");
        picture.Height = ParseInt(args.Values("--size")[1], 1, Largest, "the height of --size");
    }
    // Has to come before `across` and `down` are multiplied as int below: once it returns, neither
    // is more than MaxPngSide.
    CheckPictureSize(picture.Width, picture.Height, defaults.Columns, defaults.Rows);
    TModelCamera& camera = picture.View.Camera;
    camera.Yaw =
        args.Has("--yaw") ? ParseNumber(args.Value("--yaw", ""), -360, 360, "--yaw") : defaults.Yaw;
    camera.Pitch = args.Has("--pitch") ? ParseNumber(args.Value("--pitch", ""), -90, 90, "--pitch")
                                       : GameViewPitch;
    if (args.Has("--zoom")) {
        picture.Zoom = ParseNumber(args.Value("--zoom", ""), MinZoom, MaxZoom, "--zoom");
    }
    const std::optional<TRgb> house = ResolvePlayerColour(args);
    // The turret's offset in 1/1024 of a map cell, as the games' rules give it: a few cells at
    // the very most.
    const double turretOffset =
        ParseNumber(args.Value("--turret-offset", "0"), -65536, 65536, "--turret-offset");
    const double turretFacing =
        ParseNumber(args.Value("--turret-facing", "0"), -255, 255, "--turret-facing");
    // Only the number's form is checked here. `framed` remembers whether the option was given, so
    // the stand-by "0" is not mistaken for a request for frame 0.
    const bool framed = args.Has("--frame");
    const int frame = ParseInt(args.Value("--frame", "0"), 0, 0x7FFFFFFF, "--frame");

    // The picture counts against the memory allowed, with the model: a sheet, and each tile
    // drawn into it; or the one picture drawn directly.
    const int across = picture.Width * defaults.Columns, down = picture.Height * defaults.Rows;
    const std::uint64_t drawing = TModelRenderer::BytesPerPixel();
    // What one tile takes while it is drawn: its own pixels and the renderer's working bytes. A
    // sheet of 4 x 2 tiles of 100 x 100 counts 400 x 200 pixels for the sheet and 100 x 100 more
    // for a single tile, not for eight.
    const std::uint64_t tile = std::uint64_t(picture.Width) * std::uint64_t(picture.Height) *
                               (sizeof(std::uint32_t) + drawing);
    // A single picture is drawn straight into the final canvas, so the renderer's bytes are
    // counted over that canvas and no tile is added.
    const std::uint64_t bytes = defaults.Columns * defaults.Rows > 1
                                    ? PictureBytes(across, down) + tile
                                    : PictureBytes(across, down, drawing);
    // Asked before the model is loaded, with the grids' size taken from the file's path, so that a
    // refusal costs no large allocation.
    if (!PictureFitsOrReport(across, down, bytes, VxlFileGridBytes(args.Positional[0]))) {
        return ExitFailed;
    }
    if (!LoadModelOrReport(args.Positional[0], picture.Document)) {
        return ExitFailed;
    }
    const TVoxel& model = *picture.Document.VoxelFile();
    TModelLook& look = picture.View.Look;
    if (!ResolvePalette(args, &model, look.Palette, "model")) {
        return ExitFailed;
    }
    // Must follow ResolvePalette, since it recolours the palette stored there; the colour itself
    // was resolved earlier, so a bad one is found before the model is read.
    if (house) {
        ApplyPlayerColour(*house, look.Palette);
    }
    look.Lit = args.Has("--lit");
    look.Shadow = !args.Has("--no-shadow");

    picture.View.Scene.SetModel(&model);
    if (!LoadAnimation(args, model, picture)) {
        return ExitFailed;
    }
    if (!args.Has("--no-parts")) {
        LoadParts(args.Positional[0], picture);
    }
    // Set with --no-parts too; both values are 0 unless their options are given.
    picture.View.Scene.SetTurret(turretOffset, turretFacing);
    if (framed) {
        // An animation counts only when the scene is posed by it; otherwise the count is 0 and the
        // message below asks for one.
        const std::uint32_t frames =
            picture.View.Scene.Posed() ? picture.Animation.FrameCount() : 0;
        if (frames == 0) {
            throw TUsageError("--frame needs an animation with frames: --hva FILE.hva, or the "
                              "model's own beside it");
        }
        // Frames count from 0: with 10 frames, 9 is the last one accepted and 10 is refused.
        if (std::uint32_t(frame) >= frames) {
            throw TUsageError("the animation has " + CountText(frames, "frame") + "; --frame " +
                              std::to_string(frame) + " is not one");
        }
        picture.View.Scene.SetFrame(std::uint32_t(frame));
    }
    return ExitOk;
}

void CheckPictureSize(int width, int height, int columns, int rows) {
    // Widened first, because a side may be as large as 1 << 20 here and its product with the
    // columns or rows could overflow an int.
    const long long across = (long long)width * columns, down = (long long)height * rows;
    if (across <= MaxPngSide && down <= MaxPngSide) {
        return;
    }
    // One factor for both sides keeps the proportions, and the tighter side sets it. If MaxPngSide
    // were 1000, 4 columns of 500 x 300 would be 2000 across, so k = 0.5 and the message offers
    // --size 250 150.
    const double k =
        std::min(double(MaxPngSide) / double(across), double(MaxPngSide) / double(down));
    // Rounding down keeps the sheet within the limit. At least 1, because a very thin picture
    // could come to 0, which --size does not accept.
    const int fitW = std::max(1, int(std::floor(width * k)));
    const int fitH = std::max(1, int(std::floor(height * k)));
    throw TUsageError("the picture would be " + std::to_string(across) + " x " +
                      std::to_string(down) + " pixels, more than " + std::to_string(MaxPngSide) +
                      " on a side; --size " + std::to_string(fitW) + " " + std::to_string(fitH) +
                      " fits");
}

bool DrawModelPicture(TCanvas& canvas, const TModelView& view, TWorkerPool& pool) {
    // Every band looks at every surface voxel: on a large model, more bands than this cost
    // more than they save.
    constexpr unsigned MostBands = 6;
    // A pool of 16 threads gives 6 bands, a pool of 2 gives 2.
    const unsigned bands = std::min(pool.Threads(), MostBands);
    // The model view's own drawing, without the voxel at each pixel that only a click needs.
    TModelRenderer renderer;
    return renderer.Render(canvas, view.Scene, view.Camera, view.Look, false, pool.ParallelFor(),
                           int(bands));
}

// Encoding is offered all of the pool's threads; the cap on bands holds for drawing alone.
int SaveModelPictureOrReport(const TCanvas& canvas, const std::string& path, TWorkerPool& pool) {
    return SavePngOrReport(canvas, path, pool.ParallelFor(), pool.Threads());
}

} // namespace quolm::cli
