/*
 * Finds the folder for the user's state from the environment, and makes a folder that only its
 * owner can enter.
 */
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quolm {

std::string UserStateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // An empty or relative value is passed over, and HOME is used instead.
    if (state && *state == '/') {
        return state;
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/state";
}

void MakePrivateFolder(const std::string& folder) {
    // Only the parents are made here, with default modes; mkdir then creates the last folder
    // closed to others from the start.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot create the folder '" + folder + "'");
    }
    struct stat st {};
    // lstat does not follow links, so a symbolic link found under this name is refused even when
    // it leads to a folder.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        throw std::system_error(EACCES, std::generic_category(),
                                "'" + folder + "' is not a folder of this user's own");
    }
    // A folder that was there already may have a wider mode, such as 0755.
    if ((st.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot make the folder '" + folder + "' private");
    }
}

} // namespace quolm
