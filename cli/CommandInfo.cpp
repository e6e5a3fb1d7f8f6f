// quolm-cli info: the header fields and a summary of every section.

#include <cstdio>
#include <string>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/Report.h"
#include "model/Voxel.h"

namespace quolm::cli {

namespace {

// Prints the header and sections of one model, as plain lines or as a JSON object. RunInfo parses
// the words, loads the model with its grids left out, reports what the read had to say, and hands
// the model to PrintText or PrintJson after a read that is Ok. Both printers walk the same fields
// in the same order, so a field added to one usually belongs in the other. They index VoxelCounts
// by the position in Sections and rely on the load to have filled a count for each section. Triple
// writes the bounds for both.
std::string Triple(const float v[3], bool json) {
    if (json) {
        std::string out = "[";
        for (int i = 0; i < 3; ++i) {
            out.append(i ? ", " : "").append(JsonNumber(v[i]));
        }
        return out.append("]");
    }
    // With %g a float takes at most 12 characters, as in -1.17549e-38, so three of them with
    // brackets and separators need 42 and the terminating zero one more.
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v[0], v[1], v[2]);
    return text;
}

void PrintText(const std::string& path, const TVoxel& m) {
    const TVoxelHeader& h = m.Header;
    std::printf("File: %s\n", path.c_str());
    std::printf("File type: %s\n", TerminalText(FixedFieldText(h.FileType, 16)).c_str());
    std::printf("Unknown: %u\nSections: %u\nTailers: %u\nBody size: %u\n", h.Unknown, h.NumSections,
                h.NumTailers, h.BodySize);
    std::printf("Palette remap: %d to %d\n", h.StartPaletteRemap, h.EndPaletteRemap);
    for (std::size_t k = 0; k < m.Sections.size(); ++k) {
        const TVoxelSection& s = *m.Sections[k];
        const TVoxelSectionTailer& t = s.Tailer;
        std::printf("Section %zu: %s\n", k, TerminalText(s.GetName()).c_str());
        std::printf("  Number: %u\n", s.Header.Number);
        std::printf("  Size: %d x %d x %d\n", s.XSize(), s.YSize(), s.ZSize());
        std::printf("  Normals mode: %d\n", t.NormalsMode);
        std::printf("  Scale: %g\n", t.Scale);
        std::printf("  Bounds: %s to %s\n", Triple(t.MinBounds, false).c_str(),
                    Triple(t.MaxBounds, false).c_str());
        // The cast gives %llu the exact type it requires, whatever integer type the counts are
        // kept in.
        std::printf("  Voxels: %llu\n", static_cast<unsigned long long>(m.VoxelCounts[k]));
    }
}

void PrintJson(const std::string& path, const TVoxel& m) {
    const TVoxelHeader& h = m.Header;
    std::string out = "{\n  \"file\": " + JsonPathString(path) + ",\n";
    out += "  \"fileType\": " + JsonString(FixedFieldText(h.FileType, 16)) + ",\n";
    out += "  \"unknown\": " + std::to_string(h.Unknown) + ",\n";
    out += "  \"numSections\": " + std::to_string(h.NumSections) + ",\n";
    out += "  \"numTailers\": " + std::to_string(h.NumTailers) + ",\n";
    out += "  \"bodySize\": " + std::to_string(h.BodySize) + ",\n";
    out += "  \"remap\": {\"start\": " + std::to_string(h.StartPaletteRemap) +
           ", \"end\": " + std::to_string(h.EndPaletteRemap) + "},\n";
    out += "  \"sections\": [";
    for (std::size_t k = 0; k < m.Sections.size(); ++k) {
        const TVoxelSection& s = *m.Sections[k];
        const TVoxelSectionTailer& t = s.Tailer;
        // The separator goes before a section, not after it: a bare line break for the first, a
        // comma and a line break from the second on. So no comma is left dangling before the
        // closing bracket.
        out += k ? ",\n" : "\n";
        out += "    {\"index\": " + std::to_string(k) + ", \"name\": " + JsonString(s.GetName()) +
               ", \"number\": " + std::to_string(s.Header.Number) + ", \"size\": [" +
               std::to_string(s.XSize()) + ", " + std::to_string(s.YSize()) + ", " +
               std::to_string(s.ZSize()) + "], \"normalsMode\": " + std::to_string(t.NormalsMode) +
               ", \"scale\": " + JsonNumber(t.Scale) +
               ", \"minBounds\": " + Triple(t.MinBounds, true) +
               ", \"maxBounds\": " + Triple(t.MaxBounds, true) +
               ", \"voxels\": " + std::to_string(m.VoxelCounts[k]) + "}";
    }
    // Without sections the bracket closes at once, giving []; otherwise it goes on a line of its
    // own below the last section.
    out += m.Sections.empty() ? "]\n}\n" : "\n  ]\n}\n";
    // Written by fputs, not as a printf format, so a % in a path or section name comes out as it
    // is.
    std::fputs(out.c_str(), stdout);
}

} // namespace

int RunInfo(const TWords& words) {
    const TArgs args(words, {"--json"}, {});
    args.ExpectPositional(1, "FILE");
    // Described from the file without its grids: the voxels are counted, not kept, so a model
    // of any size is described within any --max-memory.
    TVoxel model;
    model.ReadsGrids = false;
    const TFileResult read = model.LoadFromFile(args.Positional[0]);
    // Notices are reported before the result is tested, so they appear for a failed read too.
    ReportNotices(read);
    ReportFailure(read);
    if (!read.Ok()) {
        return ExitFailed;
    }
    if (args.Has("--json")) {
        PrintJson(args.Positional[0], model);
    } else {
        PrintText(args.Positional[0], model);
    }
    return ExitOk;
}

} // namespace quolm::cli
