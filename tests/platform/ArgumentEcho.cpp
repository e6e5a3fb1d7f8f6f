// A child for the process tests: prints each word it was given on a line of its own, its
// standard input after them, and exits with the number of words.

#include <cstdio>

#include "platform/ProgramFiles.h"

int main(int argc, char** argv) {
    quolm::UseUtf8Output();
    const std::vector<std::string> words = quolm::CommandLineWords(argc, argv);
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::printf("[%s]\n", words[i].c_str());
    }
    std::fprintf(stderr, "%zu words\n", words.size() - 1);
    int c = 0;
    while ((c = std::getchar()) != EOF) {
        std::putchar(c);
    }
    return int(words.size() - 1);
}
