// A child process gets its words exactly, whatever they hold, reads nothing, and its output and
// exit status come back whole.

#include <gtest/gtest.h>

#include "platform/ChildProcess.h"

namespace quolm {
namespace {

TEST(ChildProcess, WordsArriveExactlyAndTheOutputComesBack) {
    const std::vector<std::string> words = {
        "plain",
        "two words",
        "a \"quoted\" word",
        "back\\slash\\",
        "\\\\server\\share\\",
        "",
        "\\\"",
        "\xd1\x82\xd0\xb5\xd1\x81\xd1\x82 \xc3\xbc", // "тест ü"
        "tab\there",
    };
    const TChildRun run = RunProgram(ARGUMENT_ECHO_PATH, words);
    ASSERT_TRUE(run.Started) << run.Failure;
    std::string expected;
    for (const std::string& w : words) {
        expected += "[" + w + "]\n";
    }
    EXPECT_EQ(run.Out, expected) << "standard input reads as empty";
    EXPECT_EQ(run.Err, std::to_string(words.size()) + " words\n");
    EXPECT_EQ(run.ExitStatus, int(words.size()));
    EXPECT_EQ(run.Signal, 0);

    const TChildRun none = RunProgram(ARGUMENT_ECHO_PATH, {});
    EXPECT_EQ(none.Out, "");
    EXPECT_EQ(none.ExitStatus, 0);
}

TEST(ChildProcess, AProgramThatIsNotThereIsNotStarted) {
    const TChildRun run = RunProgram(std::string(ARGUMENT_ECHO_PATH) + "-missing", {"x"});
    EXPECT_FALSE(run.Started);
    EXPECT_NE(run.Failure.find("cannot start"), std::string::npos) << run.Failure;
}

} // namespace
} // namespace quolm
