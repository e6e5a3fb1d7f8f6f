#pragma once
// Running a program image on one file until the user closes it.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace quolm::plugin {

enum class TStartFrom {
    Automatic,       // from memory; from a file in a private folder where memory cannot run it
    TemporaryFolder, // always a file in a private folder
    Memory           // always an anonymous in-memory file
};

// The program could not be started: "CreateProcess error:<code>", with the system's error
// number as Code.
struct TStartError : std::runtime_error {
    explicit TStartError(int code)
        : std::runtime_error("CreateProcess error:" + std::to_string(code)), Code(code) {}
    int Code;
};

// Runs the program `image` with the single argument `argument` in `workingFolder` (the
// caller's own when empty) and returns when it has ended. No file of the program exists once
// it runs: from memory there never is one, and a file started from is removed at once. Throws
// TStartError when the program cannot be started, std::runtime_error when its file cannot be
// written.
void RunProgramImage(const unsigned char* image, std::size_t size, const std::string& argument,
                     const std::string& workingFolder, TStartFrom from = TStartFrom::Automatic);

} // namespace quolm::plugin
