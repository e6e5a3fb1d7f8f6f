/*
 * Asks the system what a path names and turns the answer into message text. FileKindOf does the
 * lookup, NotAFileReason builds a phrase from the kind, and NotAFileText puts the quoted path
 * before it. An empty text stands for a regular file in both. Nothing is cached, so each call
 * looks at the path anew.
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
        // These two codes mean that nothing was found; others, such as a refused permission, leave
        // open whether something is there.
        if (errno != ENOENT && errno != ENOTDIR) {
            return TFileKind::Unknown;
        }
        // stat() fails the same way for an absent path and for a link whose target is gone.
        // lstat() looks at the link itself and so tells them apart.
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

const char* FileKindName(TFileKind kind) {
    switch (kind) {
    case TFileKind::Missing:
        return "nothing";
    case TFileKind::Regular:
        return "a file";
    case TFileKind::Folder:
        return "a folder";
    case TFileKind::Fifo:
        return "a FIFO (named pipe)";
    case TFileKind::CharDevice:
        return "a character device";
    case TFileKind::BlockDevice:
        return "a block device";
    case TFileKind::Socket:
        return "a socket";
    case TFileKind::DanglingLink:
        return "a symbolic link to a file that does not exist";
    case TFileKind::LinkLoop:
        return "a loop of symbolic links";
    case TFileKind::Unknown:
        // Leaves the switch for the final return, which also serves a value outside the
        // enumeration.
        break;
    }
    return "not a file";
}

std::string NotAFileReason(const std::string& path) {
    const TFileKind kind = FileKindOf(path);
    switch (kind) {
    case TFileKind::Regular:
        return {};
    case TFileKind::Missing:
        return "does not exist";
    case TFileKind::Unknown:
        return "is not a file that can be read";
    // The names of the link kinds already say what is wrong, so they go without the ", not a file"
    // that a folder or a device gets.
    case TFileKind::DanglingLink:
    case TFileKind::LinkLoop:
        return std::string("is ") + FileKindName(kind);
    default:
        return std::string("is ") + FileKindName(kind) + ", not a file";
    }
}

std::string NotAFileText(const std::string& path) {
    const std::string reason = NotAFileReason(path);
    return reason.empty() ? reason : "'" + path + "' " + reason;
}

} // namespace quolm
