// The tool's commands, their forms and what each does, as the help lists them.

#include "cli/Commands.h"

namespace quolm::cli {

// Holds the one table that ties a command's name to its form, its description and the function
// that runs it. An entry lists these in that order, and some entries add a second form, for a call
// on several files. The functions are stored here, not called. The forms are text and nothing here
// parses them: a command declares its options again in its own TArgs, as ParseLint does for
// --game, --jobs and --fail-on, and its ranges where it reads them, such as 1 to 64 for --cell in
// RunRender. A change to an option therefore has to be made in both places.
const std::vector<TCommand>& Commands() {
    // Built once, on the first call, which C++ guarantees even when threads race to it. Members
    // are filled by position, so a string in the wrong place ends up as the wrong text; an entry
    // without the fifth string, such as info, leaves that member at its default. Neighbouring
    // string literals are joined with nothing between them, so a piece that goes on must carry its
    // own space, as "[--jobs N] " does before "[--fail-on". A comma forgotten between two members
    // joins them in the same way and shifts the ones after it. The order written here is the order
    // of the vector.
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
         RunConvert,
         "convert IN... --out-dir DIR --to vxl|vox [--jobs N] [--game ts|ra2] "
         "[--palette builtin|model|FILE.pal]"},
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
         "does, posed by a frame of its animation (--frame counts from 0: the animation "
         "editor's frame 1 is --frame 0)",
         RunModelRender},
        {"facings",
         "facings MODEL.vxl OUT.png [--facings 8|16|32] [--hva FILE.hva] [--frame N] [--yaw A] "
         "[--pitch A] [--zoom Z] [--size W H] [--lit] [--no-shadow] "
         "[--palette builtin|model|FILE.pal] [--house COLOUR|#RRGGBB] [--no-parts] "
         "[--turret-offset D] [--turret-facing F]",
         "a sheet of the unit at the games' facings 0, 256/N, ... in the games' view, W x H each "
         "(--frame counts from 0: the animation editor's frame 1 is --frame 0)",
         RunFacings},
        {"remove-redundant", "remove-redundant FILE (OUT | --in-place) [--section N|all]",
         "removes the voxels hidden inside the model", RunRemoveRedundant,
         "remove-redundant FILE... (--out-dir DIR [--jobs N] | --in-place --jobs N) "
         "[--section N|all]"},
        {"autonormals",
         "autonormals FILE (OUT | --in-place) (--scheme S.normals | --ts-table onormals.ini) "
         "[--section N|all]",
         "gives the visible voxels normals from a scheme or from the Tiberian Sun table",
         RunAutonormals,
         "autonormals FILE... (--out-dir DIR [--jobs N] | --in-place --jobs N) "
         "(--scheme S.normals | --ts-table onormals.ini) [--section N|all]"},
        {"flip", "flip FILE (OUT | --in-place) --axis x|y|z [--section N|all]",
         "reverses sections along one axis", RunFlip,
         "flip FILE... (--out-dir DIR [--jobs N] | --in-place --jobs N) --axis x|y|z "
         "[--section N|all]"},
        {"scale", "scale FILE (OUT | --in-place) --factor N [--section N|all]",
         "enlarges sections and their content by a whole factor", RunScale,
         "scale FILE... (--out-dir DIR [--jobs N] | --in-place --jobs N) --factor N "
         "[--section N|all]"},
        {"resize", "resize FILE (OUT | --in-place) --size X Y Z [--section N|all]",
         "gives sections new sizes, keeping the cells that fit", RunResize,
         "resize FILE... (--out-dir DIR [--jobs N] | --in-place --jobs N) --size X Y Z "
         "[--section N|all]"},
        {"recolour", "recolour FILE (OUT | --in-place) --from A --to B [--section N|all]",
         "replaces the colour index A by B in the voxels of the sections", RunRecolour,
         "recolour FILE... (--out-dir DIR [--jobs N] | --in-place --jobs N) --from A --to B "
         "[--section N|all]"},
        {"copy-box",
         "copy-box SRC.vxl --section N --box X0 Y0 Z0 X1 Y1 Z1 DST.vxl (OUT | --in-place) "
         "--to-section M --at X Y Z [--empty-too] [--turn x|y|z ...] [--flip x|y|z ...] "
         "[--keep-normals]",
         "pastes a box of a section's cells into a section of DST, its cell X0 Y0 Z0 on X Y Z, "
         "turned and flipped in the order given, its normals with it",
         RunCopyBox},
        {"builtin", "builtin OUT", "writes the built-in model that New starts from", RunBuiltin},
        {"sample", "sample OUT",
         "writes the sample model, a small tank of hull, turret and barrel, and its "
         "animation beside it (OUT with .hva)",
         RunSample},
        {"hva-info", "hva-info FILE [--json]",
         "an animation's name, frame count, section names and first frame", RunHvaInfo},
        {"hva-render",
         "hva-render FILE.hva [OUT.png] [--model FILE.vxl] [--frame F] "
         "[--direction top|bottom|front|back|left|right|oblique] [--zoom 1-8] [--house COLOUR] "
         "[--onion K [--onion-wrap]] [--all-frames OUTDIR] [--sheet OUT.png] [--max-frames N]",
         "draws animation frames as the animation editor's views do, 512 x 512 each; frames "
         "count from 0 (the animation editor's frame 1 is --frame 0, frame-000.png, and the "
         "sheet's label 0)",
         RunHvaRender},
        {"hva-tween",
         "hva-tween FILE.hva (OUT | --in-place) (--from A --to B [--ease linear|in|out|inout] | "
         "--keys) [--section N ...]",
         "fills the frames between key frames A and B as the animation editor's Tween Range "
         "does; frames count from 0 (the animation editor's frame 1 is 0); --keys tweens every "
         "span between the key frames saved beside FILE.hva (FILE.hva.keys) with its own ease",
         RunHvaTween},
        {"hva-new", "hva-new MODEL.vxl OUT.hva [--frames N]",
         "a new animation of N frames (1 unless given) in which every section stands where the "
         "model places it, as the animation editor's File > New makes it",
         RunHvaNew},
    };
    // The reference stays valid after the return because the vector is static, and being const it
    // never grows or moves its entries, so a pointer to one may be kept while the program runs.
    // Callers share this single table and cannot change it. A new command needs an entry above and
    // a function with the signature of RunInfo, taking the words and returning the exit code,
    // declared in the one header included here.
    return commands;
}

} // namespace quolm::cli
