#pragma once
// Running this program again on one job, as its own process: what it prints is caught, so
// that many such runs at once can still be printed one after the other.

#include <string>
#include <vector>

namespace quolm {

struct TChildRun {
    bool Started = false;
    int ExitStatus = -1; // the exit status; -1 when it did not exit by itself
    int Signal = 0;      // the signal that ended it, if one did
    std::string Out, Err;
    std::string Failure; // why it could not be started or waited for
};

// Runs the program at `path` with `arguments` (argv[1] on), no shell, no standard input, and
// waits for it.
TChildRun RunProgram(const std::string& path, const std::vector<std::string>& arguments);
// The same with this program's own executable, even if its file was replaced since it started.
TChildRun RunSelf(const std::vector<std::string>& arguments);

} // namespace quolm
