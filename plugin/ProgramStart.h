#pragma once
// Starting a program with exactly one argument, never through a shell, and waiting for it.

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace quolm::plugin {

// The started process, or the system's error code when it could not be started.
struct TStarted {
    pid_t Process = -1;
    int Error = 0;
    bool ExecFailed = false; // the error came from running the program, not from its folder
};

// Starts the program open as `program` (a descriptor, so no name can be swapped before the
// start) with the argument `argument` in `workingFolder` (the caller's own when empty), with
// the caller's environment and none of its other open files. Returns once the program runs.
// The environment also asks the program to show its window maximised
// (QUOLM_SHOW_WINDOW=maximized), as the animation editor's starter does.
TStarted StartProgramFd(int program, const std::string& argument, const std::string& workingFolder);

// The same for a program that exists only in memory: `size` bytes of `image` go into an
// anonymous in-memory file, which is run directly. Error is set, without ExecFailed, when no
// such file can be made.
TStarted StartProgramImage(const unsigned char* image, std::size_t size,
                           const std::string& argument, const std::string& workingFolder);

// Writes all `size` bytes to `fd`; false (errno says why) when it cannot.
bool WriteAllBytes(int fd, const unsigned char* data, std::size_t size);

// Waits, without a time limit, until the process has ended.
void WaitForProcess(pid_t process);

} // namespace quolm::plugin
