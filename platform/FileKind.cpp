/*
 * Sorts a path by what stat finds at its end, and by errno where stat fails.
 */
#include "platform/FileKind.h"

#include <cerrno>
#include <sys/stat.h>

namespace quolm {

TFileKind FileKindOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ELOOP) {
            return TFileKind::LinkLoop;
        }
        // ENOTDIR means that a part on the way is not a folder, so nothing can lie at the path.
        if (errno != ENOENT && errno != ENOTDIR) {
            return TFileKind::Unknown;
        }
        // stat fails alike for an absent path and a link without a target; lstat looks at the link
        // itself.
        struct stat link {};
        const bool isLink = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        return isLink ? TFileKind::DanglingLink : TFileKind::Missing;
    }
    if (S_ISREG(st.st_mode)) {
        return TFileKind::Regular;
    }
    if (S_ISDIR(st.st_mode)) {
        return TFileKind::Folder;
    }
    if (S_ISFIFO(st.st_mode)) {
        return TFileKind::Fifo;
    }
    if (S_ISCHR(st.st_mode)) {
        return TFileKind::CharDevice;
    }
    if (S_ISBLK(st.st_mode)) {
        return TFileKind::BlockDevice;
    }
    if (S_ISSOCK(st.st_mode)) {
        return TFileKind::Socket;
    }
    return TFileKind::Unknown;
}

const char* NullDevicePath() {
    return "/dev/null";
}

} // namespace quolm
