// quolm-cli copy-box: a box of one section's cells pasted into a section of another model (or
// of the same one), turned and flipped on the way, as Copy and Paste do in the window. The
// normals turn with the box and are taken to the target's table, unless --keep-normals.

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "document/VoxelDocument.h"
#include "editing/BlockTurns.h"
#include "editing/Selection.h"
#include "editing/VoxelBlock.h"
#include "model/Voxel.h"
#include "normals/NormalTurns.h"
#include "platform/CountText.h"

namespace quolm::cli {

namespace {

// Takes every --turn AXIS and --flip AXIS out of the words (they may be repeated, so the
// common option reader, which refuses a repeated option, never sees them).
std::vector<TBlockMove> TakeBlockMoves(TWords& words) {
    std::vector<TBlockMove> moves;
    TWords rest;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool turn = words[i] == "--turn";
        if (!turn && words[i] != "--flip") {
            rest.push_back(words[i]);
            continue;
        }
        if (i + 1 >= words.size()) {
            throw TUsageError("option " + words[i] + " needs 1 value");
        }
        const std::string& axis = words[++i];
        if (axis != "x" && axis != "y" && axis != "z") {
            throw TUsageError(words[i - 1] + " must be x, y or z, not '" + axis + "'");
        }
        moves.push_back({turn, axis[0] - 'x'});
    }
    words = rest;
    return moves;
}

TCell CellOption(const TArgs& args, const std::string& option, std::size_t first, int low,
                 int high) {
    const std::vector<std::string>& v = args.Values(option);
    return {ParseInt(v[first], low, high, option), ParseInt(v[first + 1], low, high, option),
            ParseInt(v[first + 2], low, high, option)};
}

std::string SectionName(const TVoxel& model, int index) {
    return "section " + std::to_string(index) + " (" +
           TerminalText(model.Sections[std::size_t(index)]->GetName()) + ")";
}

// The section of that index; a wrong call when the model has none.
TVoxelSection& SectionOf(TVoxel& model, int index, const std::string& option,
                         const std::string& file) {
    if (index >= int(model.Sections.size())) {
        throw TUsageError("'" + file + "' has " + CountText(model.Sections.size(), "section") +
                          "; " + option + " " + std::to_string(index) + " is not one");
    }
    return *model.Sections[std::size_t(index)];
}

} // namespace

int RunCopyBox(const TWords& given) {
    TWords words = given;
    const std::vector<TBlockMove> moves = TakeBlockMoves(words);
    const TArgs args(words, {"--in-place", "--empty-too", "--keep-normals"},
                     {{"--section", 1}, {"--box", 6}, {"--to-section", 1}, {"--at", 3}});
    const bool inPlace = args.Has("--in-place");
    args.ExpectFilesAndOut({"SRC.vxl", "DST.vxl"}, inPlace);
    const int from = ParseInt(args.Values("--section").front(), 0, 0x7FFFFFFF, "--section");
    const int to = ParseInt(args.Values("--to-section").front(), 0, 0x7FFFFFFF, "--to-section");
    const TCell corner = CellOption(args, "--box", 0, 0, 254);
    const TCell opposite = CellOption(args, "--box", 3, 0, 254);
    // Far enough for any part of a box to land, near enough that no sum overflows.
    const TCell at = CellOption(args, "--at", 0, -1000000, 1000000);
    const std::string& source = args.Positional[0];
    const std::string& target = args.Positional[1];

    TVoxelDocument fromDocument, toDocument;
    if (!LoadModelOrReport(source, fromDocument)) {
        return ExitFailed;
    }
    TVoxel& fromModel = *fromDocument.VoxelFile();
    const TVoxelSection& copied = SectionOf(fromModel, from, "--section", source);
    const TCellBox box = TCellBox::Between(corner, opposite);
    if (!copied.InGrid(box.High.X, box.High.Y, box.High.Z)) {
        throw TUsageError("the box reaches outside " + SectionName(fromModel, from) + " of " +
                          std::to_string(copied.GridSizeX()) + " x " +
                          std::to_string(copied.GridSizeY()) + " x " +
                          std::to_string(copied.GridSizeZ()) + " cells");
    }
    if (!LoadModelOrReport(target, toDocument)) {
        return ExitFailed;
    }
    TVoxel& toModel = *toDocument.VoxelFile();
    TVoxelSection& pasted = SectionOf(toModel, to, "--to-section", target);

    TPasteResult result;
    bool converted = false;
    try {
        TSelection selection(copied);
        selection.SelectBox(box, TCombine::Replace);
        TVoxelBlock block = CopySelection(copied, selection);
        // The box's cell X0 Y0 Z0 is followed through the turns and flips; it lands on --at.
        const TCell landing = MoveBlock(
            block, moves, {corner.X - box.Low.X, corner.Y - box.Low.Y, corner.Z - box.Low.Z});
        const TCell low{at.X - landing.X, at.Y - landing.Y, at.Z - landing.Z};
        if (!args.Has("--keep-normals")) {
            // One step from the normals as copied to the target's table, turned as the box.
            const int fromMode = copied.Tailer.NormalsMode, toMode = pasted.Tailer.NormalsMode;
            converted = NormalsNeedConverting(fromMode, toMode);
            const TNormalRemap remap =
                NormalsRemap(fromMode, converted ? toMode : fromMode, AxisTurnOf(moves));
            if (!IsIdentity(remap)) {
                RemapNormals(block.StoredCells(), remap);
            }
        }
        // As a box that reaches outside its source: the call does not fit the files.
        if (MeasurePaste(pasted, block, low).Cells.Empty()) {
            throw TUsageError("the box would land wholly outside " + SectionName(toModel, to) +
                              "; nothing was written");
        }
        result = PasteBlock(pasted, block, low, args.Has("--empty-too"));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "quolm-cli copy-box: not enough memory; nothing was written\n");
        return ExitFailed;
    }
    const int status = SaveModelOrReport(toDocument, inPlace ? target : args.Positional[2]);
    if (status == ExitOk) {
        const std::string line =
            "Section " + std::to_string(to) + " (" + TerminalText(pasted.GetName()) +
            "): " + CountText(result.Copied, "voxel") + " copied from " +
            SectionName(fromModel, from) + ", " + std::to_string(result.Clipped) +
            " clipped at its grid" +
            (converted ? "; " + NormalsConversionText(copied.Tailer.NormalsMode,
                                                      pasted.Tailer.NormalsMode)
                       : "");
        std::printf("%s\n", line.c_str());
    }
    return status;
}

} // namespace quolm::cli
