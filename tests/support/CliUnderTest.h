#pragma once
// The quolm-cli that the command-line tests run: the one built beside them, or the program that
// QUOLM_TEST_CLI names, started by QUOLM_TEST_CLI_RUNNER when that is set (wine for the Windows
// build), so that the same tests check the same bytes from another build.

#include <cstdlib>
#include <string>
#include <vector>

namespace quolm::test {

struct TCliUnderTest {
    std::string Runner; // empty: the program is started itself
    std::string Program;

    // The words that start it with `arguments`, the program (or its runner) first.
    std::vector<std::string> Command(const std::vector<std::string>& arguments) const {
        std::vector<std::string> words;
        if (!Runner.empty()) {
            words.push_back(Runner);
        }
        words.push_back(Program);
        words.insert(words.end(), arguments.begin(), arguments.end());
        return words;
    }
};

inline TCliUnderTest CliUnderTest(const std::string& builtBeside) {
    const char* program = std::getenv("QUOLM_TEST_CLI");
    const char* runner = std::getenv("QUOLM_TEST_CLI_RUNNER");
    if (!program || !*program) {
        return {{}, builtBeside};
    }
    return {runner ? runner : "", program};
}

} // namespace quolm::test
