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
#include "tests/support/PngDecoder.h"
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

    // The picture in `file` is the picture `expected` holds: the same pixels, and from the
    // program built beside these tests the very same bytes. Another build (the Windows one)
    // may compress them otherwise.
    static void ExpectPicture(const fs::path& file, const std::string& expected,
                              const std::string& what = {}) {
        const std::string written = Slurp(file);
        if (test::CliUnderTest(QUOLM_CLI_PATH).Program == QUOLM_CLI_PATH) {
            EXPECT_EQ(written, expected) << what;
        }
        const test::TDecodedPng got = test::DecodePng({written.begin(), written.end()});
        const test::TDecodedPng want = test::DecodePng({expected.begin(), expected.end()});
        ASSERT_TRUE(want.Ok()) << want.Error << " " << what;
        ASSERT_TRUE(got.Ok()) << got.Error << " " << what;
        EXPECT_EQ(got.Width, want.Width) << what;
        EXPECT_EQ(got.Height, want.Height) << what;
        EXPECT_TRUE(got.Pixels == want.Pixels) << "the pixels differ: " << what;
    }

    fs::path Builtin() {
        const fs::path p = Dir / "builtin.vxl";
        Write(p, BuiltinModel());
        return p;
    }

    fs::path Dir;
};

} // namespace quolm
