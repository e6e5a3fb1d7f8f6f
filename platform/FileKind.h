#pragma once
// What a path names, so that the routines that read or write files can tell a folder, a device,
// a pipe or a broken link from a file, and say which one it is.

#include <string>

namespace quolm {

enum class TFileKind {
    Missing, // nothing at the path
    Regular, // a file (also through symbolic links)
    Folder,
    Fifo,       // a named pipe
    CharDevice, // a character device such as /dev/null or a terminal
    BlockDevice,
    Socket,
    DanglingLink, // a symbolic link to nothing
    LinkLoop,     // symbolic links that lead round in a circle
    Unknown,      // the system could not tell (a folder on the way that may not be read, ...)
};

// Follows symbolic links.
TFileKind FileKindOf(const std::string& path);

// The system's null device, which takes any bytes and gives none: "/dev/null", on Windows
// "NUL".
const char* NullDevicePath();

// "a folder", "a FIFO (named pipe)", ... as the message texts name the kinds.
const char* FileKindName(TFileKind kind);

// Why `path` cannot be read as a file: "does not exist", "is a folder, not a file", ..., or an
// empty text when it names a regular file.
std::string NotAFileReason(const std::string& path);
// The same after the quoted path: "'<path>' does not exist", or an empty text.
std::string NotAFileText(const std::string& path);

} // namespace quolm
