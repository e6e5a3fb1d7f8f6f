#pragma once
// The raw file calls behind platform/RawFile.h, platform/ReadOnlyFile.h and
// platform/SmallTextFile.h, which each system's side gives (platform/RawFilePosix.cpp,
// platform/windows/RawFile.cpp): an open file is the system's own handle kept as a number, and a
// failed call gives its error as the standard code. What a failure means and how it is told is
// decided above them, the same on every system. Only the platform's own sources include this.

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/FileStamp.h"

namespace quolm::sys {

using TFileHandle = std::intptr_t;
constexpr TFileHandle NoFile = -1;

// The most bytes one read or write asks for: the count stays within 32 bits.
constexpr std::size_t MostAtOnce = std::size_t(1) << 30;

enum class TOpenAs {
    Read,
    ReadWrite,
    ReadWriteCreate, // made with the permission bits asked for when missing; never through a link
};

// The regular file at `path`. A symbolic link is followed unless `followLinks` is false, when it
// is refused. NoFile when the system refuses (`error`), or when something else is there
// (`notRegular` too, and `error` EISDIR, ELOOP or EINVAL).
TFileHandle OpenRegular(const std::string& path, TOpenAs as, bool followLinks, unsigned mode,
                        std::error_code& error, bool& notRegular);
// A new file in `folder` named `prefix` and six characters no other file there has, which `path`
// gets. NoFile with the system's `error`.
TFileHandle CreateUnique(const std::string& folder, const std::string& prefix, std::string& path,
                         std::error_code& error);
// The regular file at `path` for reading, through symbolic links, and its stamp; a pipe or a
// device is refused without waiting for it. NoFile when the system refuses (`error`), or when
// something else is there (`notRegular` too, and `error` EISDIR or EINVAL).
TFileHandle OpenForReading(const std::string& path, TFileStamp& stamp, std::error_code& error,
                           bool& notRegular);

// Why a file was not opened to be read whole.
enum class TNotOpened {
    Refused,    // the system refused it: `error` says why
    Link,       // a symbolic link, where links are not followed
    NotAFile,   // something else is there, which FileKindOf tells
    NotRegular, // the open file is no regular file
};
// The regular file at `path` for reading it whole, and its size; with `followLinks` false a
// symbolic link is refused, and a pipe or a device is refused without waiting for it.
TFileHandle OpenWhole(const std::string& path, bool followLinks, std::uint64_t& size,
                      TNotOpened& why, std::error_code& error);

// One read of at most `size` bytes at `offset`, whatever other reads of the file are doing: how
// many came (0 at the end of the file), or 0 with `error` set. An interrupted call is made again.
std::size_t ReadAt(TFileHandle file, std::uint64_t offset, void* data, std::size_t size,
                   std::error_code& error);
// One write of at most `size` bytes at `offset`: how many went, or 0 with `error` set.
std::size_t WriteAt(TFileHandle file, std::uint64_t offset, const void* data, std::size_t size,
                    std::error_code& error);
std::error_code Truncate(TFileHandle file, std::uint64_t size);
std::error_code Sync(TFileHandle file);
std::error_code Close(TFileHandle file);
std::error_code StampOfOpen(TFileHandle file, TFileStamp& stamp);
// Nothing where the system has no permission bits.
void SetMode(TFileHandle file, unsigned mode);
// The exclusive advisory lock, taken now or not at all.
bool TryLock(TFileHandle file);
std::error_code Rename(const std::string& from, const std::string& to);

} // namespace quolm::sys
