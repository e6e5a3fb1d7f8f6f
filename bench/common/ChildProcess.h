#pragma once
// A benchmark's own program run again as a child, so that what it measures starts in fresh
// memory, as a modder's command does.

#include <string>
#include <vector>

namespace quolm::bench {

struct TChildRun {
    double StartSeconds = 0; // the steady clock's time since its epoch when the child started
    double WallSeconds = 0;  // the whole process, start to end
    std::string Out;         // what it printed on its standard output
};

// Runs `arguments` (the program first) with its standard output caught; throws, with what it
// printed, unless it starts and exits 0.
TChildRun RunChild(const std::vector<std::string>& arguments);

} // namespace quolm::bench
