#pragma once
// Writes a file so that the old one survives any failure: the bytes go to a new file beside
// the target, which replaces the target only when every write succeeded. A pipe or a device
// (a FIFO, /dev/null, a terminal, /dev/stdout) cannot be replaced that way: it is written
// through directly.

#include <cstddef>
#include <string>
#include <system_error>

namespace quolm {

// A save refused before anything was written. Its text says all ("'<file>' is read-only"); the
// system's code beside it (EACCES, EISDIR, ENOENT, ELOOP, ...) tells the kind.
class TSaveRefused : public std::system_error {
public:
    TSaveRefused(int error, std::string text);
    const char* what() const noexcept override { return Text.c_str(); }

private:
    std::string Text;
};

class TSaveFile {
public:
    // A regular file or no file at all: creates the new file beside `target` (beside the file
    // a symbolic link points to), under a name whose length does not depend on the target's.
    // A FIFO or a character device: opens it for writing (a FIFO waits for its reader).
    // Throws TSaveRefused when the target may not be written (no write permission in its mode,
    // even for root), is another kind of thing (a folder, a block device, a socket), or is a
    // dangling symbolic link or a loop of links; std::system_error when the system refuses.
    explicit TSaveFile(const std::string& target);
    // Removes the new file unless Commit succeeded.
    ~TSaveFile();
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;

    // Writes all bytes and returns how many were written: fewer when the disk or a size limit
    // is full (Error tells which). Any other operating-system error throws std::system_error.
    std::size_t Write(const void* data, std::size_t size);
    // Flushes the new file to disk and moves it over the target (for a pipe or a device: closes
    // it). Returns false when the disk filled up meanwhile (the target is then untouched; Error
    // tells why); other errors throw std::system_error.
    bool Commit();

    // The system's reason for the last short Write or failed Commit (ENOSPC, EDQUOT, EFBIG), or
    // no error.
    std::error_code Error() const { return LastError; }
    // The file the bytes end up in: the target, or the file its symbolic links point to.
    const std::string& TargetPath() const { return Target; }
    // True for a FIFO or a character device, which is written directly.
    bool WritesThrough() const { return Direct; }

private:
    std::string Target;
    std::string TempPath;
    int Fd = -1;
    bool Direct = false;
    bool Committed = false;
    std::error_code LastError;
};

} // namespace quolm

namespace quolm {

// Writes `size` bytes as the whole content of `path` through a TSaveFile. Throws
// std::system_error (the text names `path`) when the file cannot be written whole.
void SaveWholeFile(const std::string& path, const void* data, std::size_t size);

} // namespace quolm
