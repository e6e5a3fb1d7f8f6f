#pragma once
// Whole-file reads and writes for the HVA library, on POSIX calls. Qt-free.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quolm {

// Writes `size` bytes as the whole content of the file `path` without ever leaving a damaged
// file under that name (a TSaveFile: a new file beside it, renamed over it once complete).
// Throws std::system_error (the system's error code; the text names `path`) on failure.
void WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

// Opens `path` for reading: a regular file only (a folder, a FIFO or a device is refused
// without blocking). Throws std::system_error whose text names `path`.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    std::uint64_t Size() const { return Size_; }
    // Reads exactly `size` bytes from byte `offset`; false when the file ends first.
    // Throws std::system_error when the system reports a read error.
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

private:
    std::string Path_;
    int Fd_ = -1;
    std::uint64_t Size_ = 0;
};

} // namespace quolm
