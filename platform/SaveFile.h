#pragma once
// Writes a file so that the old one survives any failure: the bytes go to a new file beside
// the target, which replaces the target only when every write succeeded.

#include <cstddef>
#include <string>

namespace quolm {

class TSaveFile {
public:
    // Creates the new file beside `target` (beside the file a symbolic link points to).
    // Throws std::system_error when the folder refuses a new file.
    explicit TSaveFile(const std::string& target);
    // Removes the new file unless Commit succeeded.
    ~TSaveFile();
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;

    // Writes all bytes and returns how many were written: fewer when the disk or a size limit
    // is full. Any other operating-system error throws std::system_error.
    std::size_t Write(const void* data, std::size_t size);
    // Flushes the new file to disk and moves it over the target. Returns false when the disk
    // filled up meanwhile (the target is then untouched); other errors throw std::system_error.
    bool Commit();

    const std::string& TargetPath() const { return Target; }

private:
    std::string Target;
    std::string TempPath;
    int Fd = -1;
    bool Committed = false;
};

} // namespace quolm

namespace quolm {

// Writes `size` bytes as the whole content of `path` through a TSaveFile. Throws
// std::system_error (the text names `path`) when the file cannot be written whole.
void SaveWholeFile(const std::string& path, const void* data, std::size_t size);

} // namespace quolm
