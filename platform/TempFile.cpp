/*
 * Picks a temporary folder and creates an empty file in it, handing back only the file's name;
 * nothing here deletes that file again.
 */
#include "TempFile.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quolm {

std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    struct stat st {};
    if (dir && *dir && stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) {
        return dir;
    }
    return "/tmp";
}

std::string MakeTempFileName() {
    return MakeTempFileNameIn(TempFolder());
}

std::string MakeTempFileNameIn(std::string folder) {
    if (folder.empty()) {
        return {};
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    // mkstemps keeps the ".tmp" suffix and replaces the six X with random characters.
    std::string pattern = folder + "TIHXXXXXX.tmp";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Needs a writable, zero-terminated buffer, since the name is filled in there; 4 is the length
    // of ".tmp".
    int fd = mkstemps(name.data(), 4);
    if (fd < 0) {
        return {};
    }
    // The file stays on disk, so its name remains taken.
    close(fd);
    return std::string(name.data());
}

} // namespace quolm
