#pragma once
// A file opened for reading at any position: regular files only, so that a folder, a FIFO or
// a device is refused at once instead of blocking or reading without end. An unfinished rewrite
// of the file (platform/RewriteJournal.h) is finished before it is opened.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileStamp.h"

namespace quolm {

class TReadOnlyFile {
public:
    // Throws std::system_error, whose text names the file, when it cannot be opened or is not
    // a regular file. Without `finishRewrite` an unfinished rewrite is left for the next open
    // (a look at a header only, before the file is read for real).
    explicit TReadOnlyFile(const std::string& path, bool finishRewrite = true);
    ~TReadOnlyFile();
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    // The file's size when it was opened.
    std::uint64_t Size() const { return FileSize; }
    // Reads up to `size` bytes at `offset`, fewer at the end of the file; -1 when the system
    // reports an error.
    std::int64_t ReadSome(std::uint64_t offset, void* buffer, std::size_t size) const;
    // Reads exactly `size` bytes at `offset`; false when the file ends first. Throws
    // std::system_error naming the file when the system reports an error.
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

    const std::string& Path() const { return FilePath; }
    // The file as it was opened, to tell later whether it is still the one read.
    const TFileStamp& Stamp() const { return Opened; }
    // What was done to the file before it was opened (an unfinished rewrite finished), if any.
    const std::optional<std::string>& Notice() const { return Told; }

private:
    std::string FilePath;
    std::intptr_t Handle = -1; // the system's own
    std::uint64_t FileSize = 0;
    TFileStamp Opened;
    std::optional<std::string> Told;
};

} // namespace quolm
