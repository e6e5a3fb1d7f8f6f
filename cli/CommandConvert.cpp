// quolm-cli convert and builtin: models written exactly as the editor saves them, and moved
// between the games' VXL files and MagicaVoxel's .vox files.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/ManyFiles.h"
#include "cli/MemoryLimit.h"
#include "cli/PaletteOptions.h"
#include "document/VoxelDocument.h"
#include "model/Voxel.h"
#include "normals/ShippedNormals.h"
#include "platform/FileNames.h"
#include "platform/ProgramFiles.h"
#include "platform/SameText.h"
#include "resources/Resources.h"
#include "vox/VoxExport.h"
#include "vox/VoxImport.h"

namespace quolm::cli {

namespace {

// Takes a copy because it lowers the case in place. The unsigned char parameter matters, as
// std::tolower is undefined for negative values other than EOF. Something must stand before the
// extension: "a.VOX" matches, ".vox" alone doesn't.
bool IsVoxPath(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".vox") == 0;
}

// Gives the normals mode for the import, 2 for ts and 4 for ra2. There is no default, so a missing
// option is a usage error.
int ParseGame(const TArgs& args) {
    if (!args.Has("--game")) {
        throw TUsageError("a .vox input needs --game ts or --game ra2 for its normals");
    }
    const std::string game = args.Value("--game", "");
    if (game == "ts") {
        return 2;
    }
    if (game == "ra2") {
        return 4;
    }
    throw TUsageError("--game must be ts or ra2, not '" + game + "'");
}

// Reads a .vox file into the model and gives it normals for the chosen game. The palette is handed
// back as well, because RunConvert needs it again when the output is also a .vox file.
bool ImportOrReport(const std::string& path, const TArgs& args, TRgbPalette& palette,
                    TVoxel& model) {
    TVoxImportOptions options;
    options.NormalsMode = ParseGame(args);
    // No model exists yet to resolve the palette with, hence the null; the export in RunConvert
    // passes its loaded model instead.
    if (!ResolvePalette(args, nullptr, palette)) {
        return false;
    }
    options.Palette = palette;
    options.GridByteLimit = MemoryLimit();
    const TVoxImportReport report = ImportVoxFile(path, options, model);
    if (report.TooLarge) {
        return FitsMemoryOrReport(path, report.NeededBytes);
    }
    if (!report.Ok()) {
        std::fprintf(stderr, "quolm-cli: %s\n", report.Message.c_str());
        return false;
    }
    // Runs after the import, since it works on the imported voxels, and uses the same normals mode
    // the import was given.
    const TSchemeApplyCounts counts =
        ApplyShippedNormals(model, options.NormalsMode, ProgramFolder());
    std::printf("%s\n%s normals: %d voxels applied, %d redundant voxels (ignored) and %d "
                "confused\n",
                report.Message.c_str(), options.NormalsMode == 2 ? "Tiberian Sun" : "Red Alert 2",
                counts.Applied, counts.Redundant, counts.Confused);
    return true;
}

} // namespace

// Converts in any direction between VXL and .vox, chosen by the two extensions. Every input
// becomes a model in a document first, and the output is then written from that model, so VXL to
// VXL is a load and a save.
int RunConvert(const TWords& words) {
    const std::map<std::string, int> valued = {{"--game", 1}, {"--palette", 1}};
    if (const auto status = RunIfManyFiles({"convert", {}, valued, true, nullptr}, words)) {
        return *status;
    }
    const TArgs args(words, {}, valued);
    args.ExpectPositional(2, "IN and OUT");
    const std::string &in = args.Positional[0], &out = args.Positional[1];
    const bool voxIn = IsVoxPath(in), voxOut = IsVoxPath(out);
    // The extension says what is written: any other would name VXL bytes as a picture or a
    // mesh. A name without one (a pipe, /dev/stdout) takes the model as it is.
    if (const std::string ext = ExtractFileExt(ExtractFileName(out));
        !ext.empty() && !voxOut && !SameText(ext, ".vxl")) {
        throw TUsageError("OUT must be a .vxl or a .vox file, not '" + ext + "'");
    }
    // Options that would have no effect are refused instead of ignored: the game matters only for
    // a .vox input, the palette when either side is a .vox file.
    if (!voxIn && args.Has("--game")) {
        throw TUsageError("--game is for a .vox input");
    }
    if (!voxIn && !voxOut && args.Has("--palette")) {
        throw TUsageError("--palette is for a .vox input or output");
    }
    TVoxelDocument document;
    // Filled by ImportOrReport for a .vox input, or just before the export for a VXL input; a VXL
    // to VXL run leaves it unused.
    TRgbPalette palette{};
    if (voxIn) {
        auto imported = std::make_unique<TVoxel>();
        if (!ImportOrReport(in, args, palette, *imported)) {
            return ExitFailed;
        }
        // The document takes over the model, so both kinds of input go on through the same code
        // below.
        document.ReplaceModel(std::move(imported), in, true);
    } else if (!LoadModelOrReport(in, document)) {
        return ExitFailed;
    }
    TVoxel& model = *document.VoxelFile();
    // An OUT without an extension also ends here and is written as VXL.
    if (!voxOut) {
        return SaveModelOrReport(document, out);
    }
    // Skipped for a .vox input, whose palette was resolved during the import, so both ends of a
    // .vox to .vox run use the same colours.
    if (!voxIn && !ResolvePalette(args, &model, palette)) {
        return ExitFailed;
    }
    const TFileResult written = ExportVoxFile(model, palette, out);
    if (!written) {
        std::fprintf(stderr, "quolm-cli: %s\n", written.Message.c_str());
        return ExitFailed;
    }
    std::printf("%s\n", written.Message.c_str());
    return ExitOk;
}

// Writes the model built into the program to OUT. The bytes are loaded as a model and saved again,
// not copied, so the file goes through the same save as a converted one.
int RunBuiltin(const TWords& words) {
    const TArgs args(words, {}, {});
    args.ExpectPositional(1, "OUT");
    auto model = std::make_unique<TVoxel>();
    const std::vector<std::uint8_t>& bytes = BuiltinModel();
    model->LoadFromBytes(bytes.data(), bytes.size());
    return SaveModelOrReport(std::move(model), args.Positional[0]);
}

} // namespace quolm::cli
