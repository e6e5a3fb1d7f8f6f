#pragma once
// The new files of saves that never finished. A save writes its new content into a file beside
// the target named ".quolm-" and six characters, and holds that file's lock while it writes; a
// killed save leaves the file behind. A save in a folder first removes the ones there whose
// writer is gone: nobody holds their lock and they are older than a minute (a writer that has
// just made its file may not hold the lock yet).

#include <chrono>
#include <cstdint>
#include <string>

namespace quolm {

// The name a save gives its new file, before its six characters.
inline constexpr const char* SaveFilePrefix = ".quolm-";
// Leftovers younger than this are kept: their writer may be starting.
inline constexpr std::chrono::seconds LeftoverAge{60};

// Whether `name` (a file name without its folder) is one a save gives its new file.
bool IsSaveFileName(const std::string& name);
// Removes from `folder` the new files of saves whose writers are gone; gives how many went.
// Never throws.
std::size_t RemoveSaveLeftovers(const std::string& folder);

} // namespace quolm
