#pragma once
// The frame of the batch commands: load FILE, act on one section or on all, write OUT (or FILE
// itself with --in-place), and say what changed.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "cli/Args.h"
#include "cli/Commands.h"

namespace quolm {
class TVoxelSection;
}

namespace quolm::cli {

struct TBatchCommand {
    const char* Name;
    std::set<std::string> Flags;       // the command's own flags
    std::map<std::string, int> Valued; // the command's own options and their word counts
    // Checks the command's own options before anything is read; throws TUsageError.
    std::function<void(const TArgs&)> CheckOptions;
    // Acts on one section; gives the line that reports it (without the section prefix).
    // Throws TBatchError when the section cannot take the change.
    std::function<std::string(TVoxelSection&, const TArgs&)> Act;
};

// A section the change does not fit; nothing is written.
struct TBatchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int RunBatch(const TBatchCommand& command, const TWords& words);

} // namespace quolm::cli
