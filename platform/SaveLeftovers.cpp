#include "platform/SaveLeftovers.h"

#include <cctype>
#include <cstring>

#include "platform/RawFile.h"

namespace quolm {

bool IsSaveFileName(const std::string& name) {
    const std::size_t prefix = std::strlen(SaveFilePrefix);
    if (name.size() != prefix + 6 || name.compare(0, prefix, SaveFilePrefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

std::size_t RemoveSaveLeftovers(const std::string& folder) {
    std::size_t removed = 0;
    const std::int64_t oldest =
        FileClockNowNs() -
        std::chrono::duration_cast<std::chrono::nanoseconds>(LeftoverAge).count();
    for (const std::string& name : FolderNames(folder)) {
        if (!IsSaveFileName(name)) {
            continue;
        }
        const std::string path = folder + "/" + name;
        try {
            TRawFile file = TRawFile::Open(path, false, false);
            // The lock is taken, so its writer is gone; removing it under the lock is safe.
            if (file.Stamp().ModifiedNs < oldest && file.TryLock() && RemoveFile(path)) {
                ++removed;
            }
        } catch (const std::exception&) {
            // a link, a folder, a file of another user: none of a save's leftovers
        }
    }
    return removed;
}

} // namespace quolm
