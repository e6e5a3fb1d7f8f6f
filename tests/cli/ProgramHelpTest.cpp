// The programs say what they are: --help and --version print and exit 0 without a window or a
// display, every command's --help shows its forms and the options every command takes, and
// the README's usage lines are the commands' own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/ChildProcess.h"
#include "cli/Commands.h"
#include "platform/ProgramVersion.h"

namespace quolm {
namespace {

// No display for the programs run while it lives: the windows' programs must not need one.
class WithoutDisplay {
public:
    WithoutDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            if (const char* value = std::getenv(name)) {
                Saved.emplace_back(name, value);
            }
            unsetenv(name);
        }
    }
    ~WithoutDisplay() {
        for (const auto& [name, value] : Saved) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> Saved;
};

struct TProgram {
    const char* Name;
    const char* Path;
};

std::vector<TProgram> Programs() {
    std::vector<TProgram> programs = {{"quolm-cli", QUOLM_CLI_PATH}};
#ifdef QUOLM_EDITOR_PATH
    programs.push_back({"quolm", QUOLM_EDITOR_PATH});
    programs.push_back({"fennick", QUOLM_FENNICK_PATH});
#endif
    return programs;
}

TEST(ProgramHelp, HelpAndVersionPrintAndExitWithoutADisplay) {
    const WithoutDisplay noDisplay;
    for (const TProgram& p : Programs()) {
        const TChildRun help = RunProgram(p.Path, {"--help"});
        ASSERT_TRUE(help.Started) << help.Failure;
        EXPECT_EQ(help.ExitStatus, 0) << p.Name << ": " << help.Err;
        EXPECT_EQ(help.Out.rfind(std::string("Usage: ") + p.Name + " ", 0), 0u) << help.Out;
        EXPECT_NE(help.Out.find("--version"), std::string::npos) << p.Name;
        EXPECT_EQ(help.Err, "") << p.Name;

        const TChildRun version = RunProgram(p.Path, {"--version"});
        EXPECT_EQ(version.ExitStatus, 0) << p.Name << ": " << version.Err;
        EXPECT_EQ(version.Out, std::string(p.Name) + " " + ProgramVersion() + "\n");
    }
#ifdef QUOLM_EDITOR_PATH
    // After a file name too, and before "--" only.
    const TChildRun late = RunProgram(QUOLM_EDITOR_PATH, {"tank.vxl", "--version"});
    EXPECT_EQ(late.ExitStatus, 0);
    EXPECT_EQ(late.Out, std::string("quolm ") + ProgramVersion() + "\n");
    const TChildRun named = RunProgram(QUOLM_FENNICK_PATH, {"-h"});
    EXPECT_EQ(named.ExitStatus, 0);
    EXPECT_EQ(named.Out.rfind("Usage: fennick [FILE.hva]\n", 0), 0u) << named.Out;
#endif
}

TEST(ProgramHelp, EachCommandsHelpShowsItsFormsAndWhatEveryCommandTakes) {
    for (const cli::TCommand& c : cli::Commands()) {
        const TChildRun run = RunProgram(QUOLM_CLI_PATH, {c.Name, "--help"});
        EXPECT_EQ(run.ExitStatus, 0) << c.Name;
        EXPECT_EQ(run.Out.rfind(std::string("Usage: quolm-cli ") + c.Synopsis + "\n", 0), 0u)
            << run.Out;
        if (c.Batch) {
            EXPECT_NE(run.Out.find(std::string("\n       quolm-cli ") + c.Batch + "\n"),
                      std::string::npos)
                << run.Out;
        }
        EXPECT_NE(run.Out.find(c.Summary), std::string::npos) << c.Name;
        EXPECT_NE(run.Out.find("--max-memory SIZE"), std::string::npos) << c.Name;
        EXPECT_NE(run.Out.find("Exit status: 0"), std::string::npos) << c.Name;
    }
    const TChildRun all = RunProgram(QUOLM_CLI_PATH, {"--help"});
    for (const cli::TCommand& c : cli::Commands()) {
        EXPECT_NE(all.Out.find(std::string("\n  ") + c.Synopsis + "\n"), std::string::npos)
            << c.Name;
        if (c.Batch) {
            EXPECT_NE(all.Out.find(std::string("\n  ") + c.Batch + "\n"), std::string::npos)
                << c.Name;
        }
    }
}

// The usage lines of the README's "quolm-cli" block, each joined from its lines: the text of a
// line up to the description beside it (two spaces or more), and the lines under it that go
// on with options.
std::vector<std::string> ReadmeUsageLines() {
    std::ifstream in(std::string(QUOLM_SOURCE_DIR) + "/README.md");
    std::string line;
    bool section = false, block = false;
    std::vector<std::string> usages;
    static const std::regex gap(" {2,}");
    const auto firstPart = [](const std::string& text) {
        std::smatch m;
        return std::regex_search(text, m, gap) ? text.substr(0, std::size_t(m.position(0))) : text;
    };
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            section = line == "## quolm-cli";
            continue;
        }
        if (section && line.rfind("```", 0) == 0) {
            if (block) {
                break; // the first block of the section holds them
            }
            block = true;
            continue;
        }
        if (!block) {
            continue;
        }
        const std::size_t indent = line.find_first_not_of(' ');
        if (line.rfind("quolm-cli ", 0) == 0) {
            usages.push_back(firstPart(line.substr(10)));
        } else if (!usages.empty() && indent != std::string::npos && indent < 30 &&
                   std::string("[(-").find(line[indent]) != std::string::npos) {
            usages.back() += " " + firstPart(line.substr(indent));
        }
    }
    return usages;
}

TEST(ProgramHelp, TheReadmesUsageLinesAreTheCommandsOwn) {
    const std::vector<std::string> usages = ReadmeUsageLines();
    ASSERT_FALSE(usages.empty());
    for (const cli::TCommand& c : cli::Commands()) {
        for (const char* form : {c.Synopsis, c.Batch}) {
            if (form) {
                EXPECT_NE(std::find(usages.begin(), usages.end(), form), usages.end())
                    << "README.md lacks: quolm-cli " << form;
            }
        }
    }
    std::size_t batches = 0;
    for (const cli::TCommand& c : cli::Commands()) {
        batches += c.Batch ? 1 : 0;
    }
    const auto forms = std::count_if(usages.begin(), usages.end(),
                                     [](const std::string& u) { return u[0] != '-'; });
    EXPECT_EQ(std::size_t(forms), cli::Commands().size() + batches) << "one line for each form";
    EXPECT_NE(std::find(usages.begin(), usages.end(), "--version"), usages.end());
}

} // namespace
} // namespace quolm
