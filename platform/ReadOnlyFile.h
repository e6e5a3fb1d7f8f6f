#pragma once
// A file opened for reading at any position: regular files only, so that a folder, a FIFO or
// a device is refused at once instead of blocking or reading without end.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quolm {

class TReadOnlyFile {
public:
    // Throws std::system_error, whose text names the file, when it cannot be opened or is not
    // a regular file.
    explicit TReadOnlyFile(const std::string& path);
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

private:
    std::string FilePath;
    int Fd = -1;
    std::uint64_t FileSize = 0;
};

} // namespace quolm
