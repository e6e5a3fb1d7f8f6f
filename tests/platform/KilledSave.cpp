// A child for the tests of killed saves: saves TEXT to TARGET and is killed at the AT-th write
// of PHASE (new: the new content beside the file; rewrite: the copy into a file of several
// names), with nothing cleaned up, as a killed process leaves it.
// Usage: killed-save TARGET new|rewrite AT TEXT

#include <string>

#include "platform/ProgramFiles.h"
#include "platform/SaveFile.h"
#include "platform/WriteFaults.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words = quolm::CommandLineWords(argc, argv);
    if (words.size() != 5) {
        return 2;
    }
    const quolm::TWritePhase phase =
        words[2] == "rewrite" ? quolm::TWritePhase::RewriteInPlace : quolm::TWritePhase::NewContent;
    quolm::SetWriteFault(quolm::TWriteFault{phase, std::stoi(words[3]), quolm::TWriteFault::Stop});
    quolm::SaveWholeFile(words[1], words[4].data(), words[4].size());
    return 0; // the save was not killed
}
