/*
 * Opens a regular file and reads it by position, after any unfinished rewrite of it has been dealt
 * with. The constructor keeps the handle and the stamp, from which the size is taken, and the read
 * methods share them. ReadSome loops over the raw reads; ReadAt turns its count into true, false
 * or an exception.
 */
#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include "platform/RawFileCalls.h"
#include "platform/RewriteJournal.h"

namespace quolm {

// The rewrite is finished in the initializer list, before the body opens the file, so the stamp
// and size describe the finished content.
TReadOnlyFile::TReadOnlyFile(const std::string& path, bool finishRewrite)
    : FilePath(path), Told(finishRewrite ? FinishUnfinishedRewrite(path) : std::nullopt) {
    std::error_code error;
    bool notRegular = false;
    Handle = sys::OpenForReading(path, Opened, error, notRegular);
    if (Handle == sys::NoFile) {
        throw std::system_error(error, "Cannot open file '" + path + "'" +
                                           (notRegular ? ": not a regular file" : ""));
    }
    FileSize = Opened.Size;
}

TReadOnlyFile::~TReadOnlyFile() {
    sys::Close(Handle);
}

std::int64_t TReadOnlyFile::ReadSome(std::uint64_t offset, void* buffer, std::size_t size) const {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const std::uint64_t at = offset + done;
        if (at > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            break; // past any file
        }
        std::error_code error;
        const std::size_t n =
            sys::ReadAt(Handle, at, out + done, std::min(size - done, sys::MostAtOnce), error);
        if (error) {
            // Bytes already read by this call go unreported; errno carries the reason to ReadAt.
            errno = error.value();
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    return std::int64_t(done);
}

bool TReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    const std::int64_t got = ReadSome(offset, buffer, size);
    if (got < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot read file '" + FilePath + "'");
    }
    return std::size_t(got) == size;
}

} // namespace quolm
