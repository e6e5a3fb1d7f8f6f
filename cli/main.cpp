// quolm-cli: inspect, check, convert and batch-edit models without a window.

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/MemoryLimit.h"
#include "cli/Report.h"
#include "platform/ProgramFiles.h"

namespace quolm::cli {

const std::vector<TCommand>& Commands() {
    static const std::vector<TCommand> commands = {
        {"info", "info FILE [--json]", "the header fields and a summary of every section", RunInfo},
        {"check", "check FILE [--json]", "loads FILE; prints ok, or the result code and message",
         RunCheck},
        {"lint",
         "lint PATH... [--recursive] [--game ts|ra2] [--json] [--jobs N] "
         "[--fail-on error|warning|never] [--fix]",
         "checks models (and the animations beside them) for what the games trip over; "
         "folders give their *.vxl files",
         RunLint},
        {"convert", "convert IN OUT [--game ts|ra2] [--palette builtin|model|FILE.pal]",
         "loads IN and writes it to OUT, each a VXL model or a MagicaVoxel .vox file by its "
         "extension; a .vox import takes the game's normals and the palette's nearest colours",
         RunConvert},
        {"render",
         "render FILE OUT.png [--section N] [--view 0|1|2] [--mode full|depth|cross] "
         "[--spectrum colours|normals] [--cell N] [--no-cursor] "
         "[--palette builtin|model|FILE.pal] [--house COLOUR|#RRGGBB]",
         "draws one view of a section exactly as the editor paints it", RunRender},
        {"preview",
         "preview FILE OUT.png [--section N] [--size W H] [--rotate-x A] [--rotate-y A] "
         "[--rotate-z A] [--zoom-in K | --zoom-out K] [--lit]",
         "draws a section as the editor's 3-D preview does, turned by steps of A as its buttons",
         RunPreview},
        {"model-render",
         "model-render MODEL.vxl OUT.png [--hva FILE.hva] [--frame N] [--yaw A] [--pitch A] "
         "[--zoom Z] [--size W H] [--lit] [--no-shadow] [--palette builtin|model|FILE.pal] "
         "[--house COLOUR|#RRGGBB] [--no-parts] [--turret-offset D] [--turret-facing F]",
         "draws the whole unit (with the turret and barrel files beside it) as the model view "
         "does, posed by a frame of its animation",
         RunModelRender},
        {"facings",
         "facings MODEL.vxl OUT.png [--facings 8|16|32] [--hva FILE.hva] [--frame N] [--yaw A] "
         "[--pitch A] [--zoom Z] [--size W H] [--lit] [--no-shadow] "
         "[--palette builtin|model|FILE.pal] [--house COLOUR|#RRGGBB] [--no-parts] "
         "[--turret-offset D] [--turret-facing F]",
         "a sheet of the unit at the games' facings 0, 256/N, ... in the games' view, W x H each",
         RunFacings},
        {"remove-redundant", "remove-redundant FILE (OUT | --in-place) [--section N|all]",
         "removes the voxels hidden inside the model", RunRemoveRedundant},
        {"autonormals",
         "autonormals FILE (OUT | --in-place) (--scheme S.normals | --ts-table onormals.ini) "
         "[--section N|all]",
         "gives the visible voxels normals from a scheme or from the Tiberian Sun table",
         RunAutonormals},
        {"flip", "flip FILE (OUT | --in-place) --axis x|y|z [--section N|all]",
         "reverses sections along one axis", RunFlip},
        {"scale", "scale FILE (OUT | --in-place) --factor N [--section N|all]",
         "enlarges sections and their content by a whole factor", RunScale},
        {"resize", "resize FILE (OUT | --in-place) --size X Y Z [--section N|all]",
         "gives sections new sizes, keeping the cells that fit", RunResize},
        {"recolour", "recolour FILE (OUT | --in-place) --from A --to B [--section N|all]",
         "replaces the colour index A by B in the voxels of the sections", RunRecolour},
        {"copy-box",
         "copy-box SRC.vxl --section N --box X0 Y0 Z0 X1 Y1 Z1 DST.vxl (OUT | --in-place) "
         "--to-section M --at X Y Z [--empty-too] [--turn x|y|z ...] [--flip x|y|z ...] "
         "[--keep-normals]",
         "pastes a box of a section's cells into a section of DST, its cell X0 Y0 Z0 on X Y Z, "
         "turned and flipped in the order given, its normals with it",
         RunCopyBox},
        {"builtin", "builtin OUT", "writes the built-in model that New starts from", RunBuiltin},
        {"sample", "sample OUT", "writes the sample model, a small tank of three sections",
         RunSample},
        {"hva-info", "hva-info FILE [--json]",
         "an animation's name, frame count, section names and first frame", RunHvaInfo},
        {"hva-render",
         "hva-render FILE.hva [OUT.png] [--model FILE.vxl] [--frame F] "
         "[--direction top|bottom|front|back|left|right|oblique] [--zoom 1-8] [--house COLOUR] "
         "[--onion K] [--all-frames OUTDIR] [--sheet OUT.png] [--max-frames N]",
         "draws animation frames as the animation editor's views do, 512 x 512 each", RunHvaRender},
        {"hva-tween",
         "hva-tween FILE.hva (OUT | --in-place) --from A --to B [--section N ...] "
         "[--ease linear|in|out|inout]",
         "fills the frames between key frames A and B (from 0) as the animation editor's Tween "
         "Range does",
         RunHvaTween},
    };
    return commands;
}

namespace {

void PrintHelp(std::FILE* out) {
    std::fprintf(out, "Usage: quolm-cli COMMAND [ARGUMENTS]\n\nCommands:\n");
    for (const TCommand& c : Commands()) {
        std::fprintf(out, "  %s\n      %s\n", c.Synopsis, c.Summary);
    }
    std::fprintf(out,
                 "\nconvert, recolour, autonormals, remove-redundant, flip, scale and resize also "
                 "take several FILEs (or IN files) with --out-dir DIR (convert: and --to "
                 "vxl|vox) and --jobs N; the others also --in-place with --jobs N.\n");
    std::fprintf(out, "\nOptions may stand anywhere after the command. Every command takes "
                      "--max-memory SIZE (such as 8GB): a model whose voxel grids need more "
                      "memory is not read; without it, a quarter of the machine's memory. Exit "
                      "status: 0 on success, 1 when a file cannot be read or written, 2 for a "
                      "wrong call.\n");
}

} // namespace

int Main(const std::vector<std::string>& argv) {
    if (argv.size() < 2) {
        PrintHelp(stderr);
        return ExitUsage;
    }
    const std::string& name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(stdout);
        return ExitOk;
    }
    for (const TCommand& c : Commands()) {
        if (name != c.Name) {
            continue;
        }
        TWords words(argv.begin() + 2, argv.end());
        for (const std::string& w : words) {
            if (w == "--help") {
                std::printf("Usage: quolm-cli %s\n%s\n", c.Synopsis, c.Summary);
                return ExitOk;
            }
        }
        try {
            TakeMemoryLimit(words);
            return c.Run(words);
        } catch (const TUsageError& e) {
            std::fprintf(stderr, "quolm-cli %s: %s\nUsage: quolm-cli %s\n", c.Name, e.what(),
                         c.Synopsis);
            return ExitUsage;
        } catch (const TFileFailure& e) {
            std::fprintf(stderr, "quolm-cli %s: %s\n", c.Name, e.what());
            return ExitFailed;
        }
    }
    std::fprintf(stderr, "quolm-cli: unknown command '%s'\n\n", name.c_str());
    PrintHelp(stderr);
    return ExitUsage;
}

} // namespace quolm::cli

int main(int argc, char** argv) {
    try {
        quolm::UseUtf8Output();
        return quolm::cli::Main(quolm::CommandLineWords(argc, argv));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "quolm-cli: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
    }
    return quolm::cli::ExitFailed;
}
