#pragma once
// The batch form of the commands that write models: several inputs, each written into
// --out-dir DIR under its own name (convert: with the extension --to gives) or in place (with
// --jobs), up to --jobs N at once (every core by default). Each input runs as its own quolm-cli
// process in the command's one-file form, so it prints and fails exactly as that form does; a
// failing file is reported and the others go on. The output comes in the order of the inputs'
// names, then a summary; the exit status is 1 when any file failed.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "cli/Args.h"
#include "cli/Commands.h"

namespace quolm::cli {

struct TManyFilesCommand {
    const char* Name;
    std::set<std::string> Flags;       // the one-file form's flags
    std::map<std::string, int> Valued; // its options and their word counts
    bool TakesTo = false;              // convert: --to vxl|vox
    // Checks the command's own options once, before any file is read; throws TUsageError.
    std::function<void(const TArgs&)> CheckOptions;
};

// The batch's exit status when `words` ask for the batch form (--out-dir, --jobs, or
// convert's --to; --in-place with --jobs); nothing for the one-file form, which the caller runs.
std::optional<int> RunIfManyFiles(const TManyFilesCommand& command, const TWords& words);

} // namespace quolm::cli
