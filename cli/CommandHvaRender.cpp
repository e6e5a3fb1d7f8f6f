// quolm-cli hva-render: pictures of an animation's frames, drawn as the animation editor's
// views draw them: one frame, every frame into a folder, or a contact sheet whose pictures
// carry their frame numbers; with --onion K, each with the ghosts of K frames on either side
// (with --onion-wrap, round the ends of the loop).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "animation/FramePictures.h"
#include "animation/HvaViewState.h"
#include "animation/OnionSkin.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/FramePngs.h"
#include "cli/JobPool.h"
#include "cli/MemoryLimit.h"
#include "cli/PaletteOptions.h"
#include "document/VoxelDocument.h"
#include "hva/HVA.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "platform/CountText.h"
#include "platform/FileNames.h"
#include "platform/PathText.h"
#include "platform/SaveFile.h"
#include "views/PngWriter.h"

namespace quolm::cli {

namespace {

namespace fs = std::filesystem;

// The view the picture is drawn from: a pane's start or one of the six directions.
THvaViewState ParseDirection(const std::string& text) {
    // Oblique is the start of a pane, not a direction, so it is made by the constructor and does
    // not stand in the table below.
    if (text == "oblique") {
        return THvaViewState(THvaPane::Oblique);
    }
    static const std::pair<const char*, THvaDirection> directions[] = {
        {"top", THvaDirection::Top},     {"bottom", THvaDirection::Bottom},
        {"front", THvaDirection::Front}, {"back", THvaDirection::Back},
        {"left", THvaDirection::Left},   {"right", THvaDirection::Right},
    };
    for (const auto& [name, direction] : directions) {
        // The whole word must match, in lower case: "top" is found, "Top" and "to" fall through to
        // the usage error.
        if (text == name) {
            THvaViewState view;
            view.SetDirection(direction);
            return view;
        }
    }
    throw TUsageError("--direction must be top, bottom, front, back, left, right or oblique, "
                      "not '" +
                      text + "'");
}

// Turns the exit code into a bool, so that the caller can join it with its other conditions.
// SavePngOrReport has the telling of a failure.
bool WritePicture(const TCanvas& picture, const std::string& path) {
    return SavePngOrReport(picture, path) == ExitOk;
}

// The frames --all-frames and --sheet draw at most unless --max-frames says otherwise: real
// animations have tens of frames, a few hundred at the very most.
constexpr int DefaultMaxFrames = 1000;

// Writes one PNG for each frame into the folder, which is made if need be. False means that the
// folder or a frame failed; files written before the failure are not removed here.
bool WriteAllFrames(const THvaScene& scene, const THvaViewState& view, const std::string& folder) {
    const std::uint32_t frames = scene.Animation->FrameCount();
    std::printf("Writing %s of %d x %d pixels to '%s' (at most %s)\n",
                CountText(frames, "frame").c_str(), HvaPictureSize, HvaPictureSize, folder.c_str(),
                MemorySizeText(frames * PngByteBound(HvaPictureSize, HvaPictureSize)).c_str());
    // Without the flush the line could sit in the buffer until the drawing is over when the output
    // goes to a pipe or a file.
    std::fflush(stdout);
    std::error_code error;
    // Missing parents are made too, and a folder that is already there is no error, so a second
    // run writes into the same one.
    fs::create_directories(PathOf(folder), error);
    if (error) {
        std::fprintf(stderr, "quolm-cli: cannot create the folder '%s': %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    // Each frame is drawn, encoded and written by whichever thread is free; the first frame
    // that could not be written is told, and the threads then take no more frames.
    try {
        return ForEachFramePng(
            scene, view, DefaultJobs(),
            [&](std::uint32_t f, std::vector<std::uint8_t>& png) {
                // The buffer belongs to the call, so threads that write frames at the same time
                // never share it. The longest name, with a ten-digit frame number, takes 21
                // characters with its end.
                char name[32];
                // Three digits at least, so that names sort in frame order up to 999: frame 7
                // gives frame-007.png, while frame 1000 gives frame-1000.png.
                std::snprintf(name, sizeof name, "frame-%03u.png", f);
                SaveWholeFile(JoinPath(folder, name), png.data(), png.size());
            },
            [](std::uint32_t) { return true; });
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
        return false;
    }
}

// Says how large the sheet is before drawing it, as --all-frames does for its files; its frames
// are drawn, and a large sheet's rows compressed, on every core.
bool WriteSheet(const THvaScene& scene, const THvaViewState& view, const std::string& path) {
    const std::uint32_t frames = scene.Animation->FrameCount();
    // A sheet of fewer frames than a full row is only as wide as its frames. There must be at
    // least one frame, or the next line divides by zero; RunHvaRender turns an empty animation
    // away before it calls this.
    const std::uint32_t columns = std::min<std::uint32_t>(frames, SheetFramesPerRow);
    // Rounds up, so that a last row that is only partly filled still gets its height. With 8
    // frames to a row, 20 frames would make (20 + 7) / 8 = 3 rows.
    const std::uint32_t rows = (frames + columns - 1) / columns;
    const int width = int(columns) * HvaPictureSize, height = int(rows) * HvaPictureSize;
    std::printf("Writing a contact sheet of %s, %d x %d pixels, to '%s' (at most %s)\n",
                CountText(frames, "frame").c_str(), width, height, path.c_str(),
                MemorySizeText(PngByteBound(width, height)).c_str());
    std::fflush(stdout);
    const unsigned jobs = DefaultJobs();
    // The sheet is drawn and encoded in memory as a whole, and the file is touched only after
    // that.
    const std::vector<std::uint8_t> png =
        EncodePngOnThreads(ContactSheetOnThreads(scene, view, jobs, true), jobs);
    try {
        SaveWholeFile(path, png.data(), png.size());
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
        return false;
    }
    return true;
}

} // namespace

// Checks the words first, then the animation, then the model against it, and draws only when all
// of them agree. The three outputs do not exclude each other: one call may write a single picture,
// a folder of frames and a sheet, in that order, from the same scene.
int RunHvaRender(const TWords& words) {
    const TArgs args(words, {"--onion-wrap"},
                     {{"--model", 1},
                      {"--frame", 1},
                      {"--direction", 1},
                      {"--zoom", 1},
                      {"--house", 1},
                      {"--onion", 1},
                      {"--all-frames", 1},
                      {"--sheet", 1},
                      {"--max-frames", 1}});
    if (args.Positional.empty()) {
        throw TUsageError("missing FILE.hva");
    }
    if (args.Positional.size() > 2) {
        throw TUsageError("unexpected argument '" + args.Positional[2] + "'");
    }
    // OUT.png may be left out only when another output is asked for. When it is given along with
    // --all-frames or --sheet, the single picture is drawn as well.
    if (args.Positional.size() == 1 && !args.Has("--all-frames") && !args.Has("--sheet")) {
        throw TUsageError("missing OUT.png, --all-frames OUTDIR or --sheet OUT.png");
    }
    THvaViewState view = ParseDirection(args.Value("--direction", "oblique"));
    view.SetZoom(ParseInt(args.Value("--zoom", "3"), HvaMinZoom, HvaMaxZoom, "--zoom"));
    // A negative number means that no house colour is applied, as the test before ApplyHouseColour
    // shows.
    const int house = ResolveHouseColour(args);
    const int wanted = ParseInt(args.Value("--frame", "0"), 0, 0x7FFFFFFF, "--frame");
    const std::uint32_t maxFrames =
        std::uint32_t(ParseInt(args.Value("--max-frames", std::to_string(DefaultMaxFrames)), 1,
                               0x7FFFFFFF, "--max-frames"));
    const int onion = ParseInt(args.Value("--onion", "0"), 0, MaxOnionFrames, "--onion");
    // Wrapping only changes which frames the ghosts come from, so without ghosts the flag would do
    // nothing and is refused.
    if (args.Has("--onion-wrap") && onion == 0) {
        throw TUsageError("--onion-wrap needs --onion K with K from 1 to 3");
    }

    const std::string& hvaPath = args.Positional[0];
    VoxelAnimation animation;
    const THvaResult read = ReadHVAFile(hvaPath, animation);
    if (!read) {
        std::fprintf(stderr, "quolm-cli: %s\n", read.Message.c_str());
        return ExitFailed;
    }
    // Frames of no section hold nothing: such a file is not an animation of any model.
    if (animation.SectionCount() == 0 && animation.FrameCount() != 0) {
        std::fprintf(stderr,
                     "quolm-cli: '%s' has %s but no section: its frames do not fit any "
                     "model\n",
                     hvaPath.c_str(), CountText(animation.FrameCount(), "frame").c_str());
        return ExitFailed;
    }
    const bool manyPictures = args.Has("--all-frames") || args.Has("--sheet");
    // The limit holds only for the outputs that draw every frame; a single picture may be taken
    // from an animation of any length. It is checked before the model is loaded, so a refusal
    // comes early.
    if (manyPictures && animation.FrameCount() > maxFrames) {
        std::fprintf(stderr,
                     "quolm-cli: '%s' has %u frames, more than the %u that --max-frames allows; "
                     "--max-frames N draws more\n",
                     hvaPath.c_str(), animation.FrameCount(), maxFrames);
        return ExitFailed;
    }
    // Without --model the model is looked for beside the animation under the same name:
    // units/tank.hva leads to units/tank.vxl.
    const std::string modelPath =
        args.Value("--model", PathText(PathOf(hvaPath).replace_extension(".vxl")));
    TVoxelDocument document;
    if (!LoadModelOrReport(modelPath, document)) {
        return ExitFailed;
    }
    const TVoxel& model = *document.VoxelFile();
    // Only the counts are compared, not the names of the sections. The two must agree because the
    // animation's matrices are kept by section index.
    if (model.Sections.size() != animation.SectionCount()) {
        std::fprintf(stderr,
                     "quolm-cli: '%s' has %s but the model '%s' has %zu: the voxel "
                     "animation belongs to a different voxel\n",
                     hvaPath.c_str(), CountText(animation.SectionCount(), "section").c_str(),
                     modelPath.c_str(), model.Sections.size());
        return ExitFailed;
    }
    const std::uint32_t frames = animation.FrameCount();
    // Frames count from 0, so an animation of 10 frames takes 0 to 9. The lower bound of 1 lets
    // the default --frame 0 pass for an animation without frames, which would otherwise be refused
    // here even when no --frame was given.
    if (std::uint32_t(wanted) >= std::max<std::uint32_t>(frames, 1)) {
        std::fprintf(stderr, "quolm-cli: the animation has %s; --frame %d is not one\n",
                     CountText(frames, "frame").c_str(), wanted);
        return ExitUsage;
    }
    // Keeps a frame count of zero away from WriteSheet, which divides by the number of columns.
    if ((args.Has("--all-frames") || args.Has("--sheet")) && frames == 0) {
        std::fprintf(stderr, "quolm-cli: '%s' has no frames\n", hvaPath.c_str());
        return ExitFailed;
    }
    if (args.Has("--sheet") && frames > MaxSheetFrames) {
        std::fprintf(stderr, "quolm-cli: a contact sheet holds at most %u frames; '%s' has %u\n",
                     MaxSheetFrames, hvaPath.c_str(), frames);
        return ExitFailed;
    }
    if (args.Has("--sheet")) {
        // The sheet counts against the memory allowed, with the frames drawn for it at once.
        const TSheetCells cells = SheetCells(frames, SheetFramesPerRow);
        const int width = int(cells.Columns) * HvaPictureSize;
        const int height = int(cells.Rows) * HvaPictureSize;
        // Four bytes for each pixel of one frame's picture. The cast comes first so that the
        // product is worked out in 64 bits.
        const std::uint64_t frameBytes =
            std::uint64_t(HvaPictureSize) * HvaPictureSize * sizeof(std::uint32_t);
        // Each job may hold a frame of its own while the sheet is in memory, so with 8 jobs the
        // need is the sheet and 8 frame pictures. This is asked before anything is drawn.
        if (!PictureFitsOrReport(width, height,
                                 PictureBytes(width, height) + DefaultJobs() * frameBytes,
                                 VxlFileGridBytes(modelPath))) {
            return ExitFailed;
        }
    }

    const TPosedModel posed = PoseModel(model);
    // The palette is this function's own copy to recolour; the model itself is const here and
    // stays as it was loaded.
    TRgbPalette palette = ModelPalette(model);
    if (house >= 0) {
        // The range of colours to change comes from the model's header, so it can differ from one
        // model to the next.
        ApplyHouseColour(house, model.Header.StartPaletteRemap, model.Header.EndPaletteRemap,
                         palette);
    }
    // The scene only points at the posed model, the animation and the palette. All three are
    // locals declared before it and must outlive every drawing call below.
    THvaScene scene;
    scene.Model = &posed;
    scene.Animation = &animation;
    scene.Palette = &palette;
    scene.OnionFrames = onion;
    scene.OnionWrap = args.Has("--onion-wrap");

    // The outputs run one after the other, and the first that fails ends the command. Pictures
    // finished before that stay on the disk.
    if (args.Positional.size() == 2 &&
        !WritePicture(FramePicture(scene, view, std::uint32_t(wanted)), args.Positional[1])) {
        return ExitFailed;
    }
    if (args.Has("--all-frames") && !WriteAllFrames(scene, view, args.Value("--all-frames", ""))) {
        return ExitFailed;
    }
    if (args.Has("--sheet") && !WriteSheet(scene, view, args.Value("--sheet", ""))) {
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace quolm::cli
