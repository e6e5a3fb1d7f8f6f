#pragma once
// quolm-cli run as a process in a scratch folder of the test's own: its exit status and what
// it printed.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "resources/Resources.h"
#include "tests/support/CliUnderTest.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {

namespace fs = std::filesystem;

struct TRun {
    int Status;
    std::string Out, Err;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("cli"); }
    void TearDown() override { fs::remove_all(Dir); }

    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) {
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return q + "'";
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    TRun Run(const std::vector<std::string>& args) {
        std::string command;
        for (const std::string& word : test::CliUnderTest(QUOLM_CLI_PATH).Command(args)) {
            command += (command.empty() ? "" : " ") + Quote(word);
        }
        const fs::path out = Dir / "stdout.txt", err = Dir / "stderr.txt";
        command += " >" + Quote(out) + " 2>" + Quote(err);
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
    }

    fs::path Builtin() {
        const fs::path p = Dir / "builtin.vxl";
        Write(p, BuiltinModel());
        return p;
    }

    fs::path Dir;
};

} // namespace quolm
