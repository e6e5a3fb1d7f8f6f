// quolm-cli hva-info: an animation's name, counts, section names and first frame.

#include <cstdio>
#include <string>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "hva/HVA.h"

namespace quolm::cli {

namespace {

// Lists every section by name, with its matrix in frame 0 as three rows of four numbers below it.
void PrintText(const VoxelAnimation& a) {
    std::printf("Name: %s\nFrames: %u\nSections: %u\n", TerminalText(a.Name()).c_str(),
                a.FrameCount(), a.SectionCount());
    for (std::uint32_t s = 0; s < a.SectionCount(); ++s) {
        std::printf("Section %u: %s\n", s, TerminalText(a.SectionName(s)).c_str());
        // Without frames there is no frame 0 to ask for, so the names are still listed but no
        // matrix follows them.
        if (a.FrameCount() == 0) {
            continue;
        }
        const TMatrix& m = a.Transform(0, s);
        // The matrix is read flat, row by row: row 2 takes the numbers at 8 to 11.
        for (int row = 0; row < 3; ++row) {
            std::printf("  %12g %12g %12g %12g\n", m[row * 4], m[row * 4 + 1], m[row * 4 + 2],
                        m[row * 4 + 3]);
        }
    }
}

// Builds the whole JSON text in one string and writes it in one go at the end.
void PrintJson(const VoxelAnimation& a) {
    std::string out = "{\n  \"name\": " + JsonString(a.Name()) + ",\n";
    out += "  \"frames\": " + std::to_string(a.FrameCount()) + ",\n";
    out += "  \"sections\": [";
    for (std::uint32_t s = 0; s < a.SectionCount(); ++s) {
        // The comma goes before each section but the first, so none is left dangling after the
        // last.
        out += s ? ",\n" : "\n";
        out += "    {\"name\": " + JsonString(a.SectionName(s)) + ", \"firstFrame\": ";
        if (a.FrameCount() == 0) {
            // The key stays in place with null as its value, so a reader finds firstFrame in every
            // section even when the animation has no frames.
            out += "null}";
            continue;
        }
        const TMatrix& m = a.Transform(0, s);
        out += "[";
        for (int row = 0; row < 3; ++row) {
            out += row ? ", [" : "[";
            for (int col = 0; col < 4; ++col) {
                out += (col ? ", " : "") + JsonNumber(m[row * 4 + col]);
            }
            out += "]";
        }
        out += "]}";
    }
    // With no sections the list closes at once as []; otherwise the bracket gets a line of its
    // own.
    out += a.SectionCount() == 0 ? "]\n}\n" : "\n  ]\n}\n";
    std::fputs(out.c_str(), stdout);
}

} // namespace

int RunHvaInfo(const TWords& words) {
    const TArgs args(words, {"--json"}, {});
    args.ExpectPositional(1, "FILE");
    VoxelAnimation animation;
    // A model, or a file whose size does not fit its counts, is not printed as an animation.
    const THvaResult result = ReadHVAFileExactly(args.Positional[0], animation);
    if (!result) {
        std::fprintf(stderr, "quolm-cli: %s\n", result.Message.c_str());
        return ExitFailed;
    }
    if (args.Has("--json")) {
        PrintJson(animation);
    } else {
        PrintText(animation);
    }
    return ExitOk;
}

} // namespace quolm::cli
