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
#include "platform/ProgramVersion.h"

namespace quolm::cli {

namespace {

// Both help printers use these two notes, so the general help and a command's own help agree.
constexpr const char* MemoryNote =
    "Every command also takes --max-memory SIZE (such as 8GB or 512MB): a model whose voxel "
    "grids need more memory is not read, and a picture that needs more with its model is not "
    "made; without it, a quarter of the machine's memory.";
constexpr const char* ExitNote = "Exit status: 0 on success, 1 when a file cannot be read or "
                                 "written, 2 for a wrong call.";

// The stream is a parameter because the same text answers a request for help on standard output
// and follows a wrong call on standard error.
void PrintHelp(std::FILE* out) {
    std::fprintf(out, "Usage: quolm-cli COMMAND [ARGUMENTS]\n"
                      "       quolm-cli COMMAND --help\n"
                      "       quolm-cli --version\n"
                      "Inspects, checks, converts and edits the voxel models (VXL) of Tiberian "
                      "Sun and Red Alert 2 and their animations (HVA) without a window.\n"
                      "\nCommands:\n");
    // This is the table Main looks commands up in, so a command added there shows up here as well.
    for (const TCommand& c : Commands()) {
        std::fprintf(out, "  %s\n", c.Synopsis);
        // Batch is null for a command that has no form for several files.
        if (c.Batch) {
            std::fprintf(out, "  %s\n", c.Batch);
        }
        std::fprintf(out, "      %s\n", c.Summary);
    }
    std::fprintf(out,
                 "\nThe forms with FILE... (or IN...) write each file under its own name into "
                 "DIR (convert: with the extension --to gives), or in place, up to --jobs N at "
                 "once (every core by default).\n");
    std::fprintf(out, "\nOptions may stand anywhere after the command. %s %s\n", MemoryNote,
                 ExitNote);
}

// The command's forms, what it does, and what every command takes.
void PrintCommandHelp(const TCommand& c) {
    std::printf("Usage: quolm-cli %s\n", c.Synopsis);
    if (c.Batch) {
        std::printf("       quolm-cli %s\n", c.Batch);
    }
    std::printf("%s\n", c.Summary);
    if (c.Batch) {
        std::printf("\nWith FILE... (or IN...), each file is written under its own name into "
                    "DIR, or in place, up to --jobs N at once (every core by default).\n");
    }
    std::printf("\n%s\n%s\n", MemoryNote, ExitNote);
}

} // namespace

// Finds the command by its exact name, runs it and gives the exit status. Wrong calls and file
// failures are turned into a status here; other exceptions pass on to main below.
int Main(const std::vector<std::string>& argv) {
    // The first word is the program itself, so fewer than two words means that no command was
    // given.
    if (argv.size() < 2) {
        PrintHelp(stderr);
        return ExitUsage;
    }
    const std::string& name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(stdout);
        return ExitOk;
    }
    if (name == "--version") {
        std::printf("quolm-cli %s\n", ProgramVersion());
        return ExitOk;
    }
    for (const TCommand& c : Commands()) {
        if (name != c.Name) {
            continue;
        }
        // The program and the command are skipped: "quolm-cli COMMAND tank.vxl" leaves only
        // "tank.vxl".
        TWords words(argv.begin() + 2, argv.end());
        // Help is looked for among all the words before any of them is acted on, so "COMMAND FILE
        // --help" prints help without touching FILE, even when the other words make a wrong call.
        for (const std::string& w : words) {
            if (w == "--help") {
                PrintCommandHelp(c);
                return ExitOk;
            }
        }
        try {
            // The limit is taken before the command runs, so it is known before a model is loaded.
            // It stands inside the try so that a TUsageError from it is told with the command's
            // usage line, like one from the command.
            TakeMemoryLimit(words);
            return c.Run(words);
        } catch (const TUsageError& e) {
            std::fprintf(stderr, "quolm-cli %s: %s\nUsage: quolm-cli %s\n", c.Name, e.what(),
                         c.Synopsis);
            return ExitUsage;
        } catch (const TFileFailure& e) {
            // The call itself was right, so the usage line is left out.
            std::fprintf(stderr, "quolm-cli %s: %s\n", c.Name, e.what());
            return ExitFailed;
        }
    }
    // Reached only when no name matched, since a matching command returns or throws inside the
    // loop.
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
        // std::bad_alloc is itself a std::exception, so its handler has to come first to be
        // chosen.
        std::fprintf(stderr, "quolm-cli: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
    }
    // Both handlers above end up here, with the status of a failure rather than of a wrong call.
    return quolm::cli::ExitFailed;
}
