/*
 * Puts the kinds of file into words and builds message texts from them. NotAFileText sets the path
 * before what NotAFileReason answers, which in turn asks FileKindOf and mostly wraps FileKindName;
 * an empty text passes through and means a regular file.
 */
#include "platform/FileKind.h"

namespace quolm {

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
        // With no default label, a compiler can warn when a new kind has no name here.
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
    // These names already say that no file is reached, so ", not a file" is left off.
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
