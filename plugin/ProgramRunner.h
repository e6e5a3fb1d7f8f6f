#pragma once
// Running a program image on one file until the user closes it.

#include <cstddef>
#include <string>

namespace quolm::plugin {

enum class TStartFrom {
    Automatic,       // a file in a private folder; memory when that folder cannot run programs
    TemporaryFolder, // always a file in a private folder
    Memory           // always an anonymous in-memory file
};

// Runs the program `image` with the single argument `argument` in `workingFolder` (the
// caller's own when empty) and returns when it has ended; its program file is gone by then,
// whatever happened. Throws std::runtime_error "CreateProcess error:<code>" (the system's
// error number) when the program cannot be started.
void RunProgramImage(const unsigned char* image, std::size_t size, const std::string& argument,
                     const std::string& workingFolder, TStartFrom from = TStartFrom::Automatic);

} // namespace quolm::plugin
