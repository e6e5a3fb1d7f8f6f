#pragma once
// The few system services the save path, its rewrite journal and its locks need, without the
// system's names: a file open at positions, its advisory lock, and the folder operations. The
// logic above it (platform/SaveFile, platform/RewriteJournal, platform/SaveLeftovers) is the
// same on every system, and so is most of this one's (platform/RawFile.cpp, over each system's
// calls in platform/RawFileCalls.h).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FileStamp.h"

namespace quolm {

class TRawFile {
public:
    TRawFile() = default;
    ~TRawFile();
    TRawFile(TRawFile&& other) noexcept;
    TRawFile& operator=(TRawFile&& other) noexcept;
    TRawFile(const TRawFile&) = delete;
    TRawFile& operator=(const TRawFile&) = delete;

    // An existing regular file, for reading (and writing when `writable`). A symbolic link is
    // followed unless `followLinks` is false, when it is refused. Throws std::system_error
    // naming the file.
    static TRawFile Open(const std::string& path, bool writable, bool followLinks = true);
    // The regular file at `path`, made with the permission bits `mode` when it is missing; a
    // symbolic link is never followed. Throws std::system_error.
    static TRawFile OpenOrCreate(const std::string& path, unsigned mode);
    // A new file in `folder` named `prefix` and six characters no other file there has; `path`
    // gets its name. Throws std::system_error with the system's code.
    static TRawFile CreateUnique(const std::string& folder, const std::string& prefix,
                                 std::string& path);

    bool IsOpen() const { return Handle >= 0; }
    const std::string& Path() const { return Name; }
    // The system's handle, for the platform's own calls on it.
    std::intptr_t NativeHandle() const { return Handle; }

    TFileStamp Stamp() const;
    // Reads up to `size` bytes at `offset`, fewer at the end of the file. Throws.
    std::size_t ReadAt(std::uint64_t offset, void* data, std::size_t size) const;
    // Appends bytes after the last ones appended, and gives how many: fewer when the disk or a
    // size limit is full, with `full` telling which. Other errors throw.
    std::size_t Append(const void* data, std::size_t size, std::error_code& full);
    // Writes every byte at `offset`; throws when the system does not take them all.
    void WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    void Truncate(std::uint64_t size);
    // Puts the content on the disk; gives the code of a full disk, throws other errors.
    std::error_code Sync();
    void SetMode(unsigned mode);
    // The exclusive advisory lock of the file, held until the file is closed (by the system when
    // the process ends, however it ends): taken now or not at all, or within `wait`.
    bool TryLock();
    bool LockWithin(std::chrono::milliseconds wait);
    // Closes the file; gives the code of a full disk (the last data may not have gone), throws
    // other errors.
    std::error_code Close();

private:
    TRawFile(std::intptr_t handle, std::string path) : Handle(handle), Name(std::move(path)) {}
    std::intptr_t Handle = -1;
    std::string Name;
    std::uint64_t Appended = 0;
};

// Gives `from` the name `to`, replacing what `to` names, at once. Throws std::system_error.
void RenameFile(const std::string& from, const std::string& to);
// Removes the name; false when it could not be removed (missing, not allowed).
bool RemoveFile(const std::string& path) noexcept;
// Makes the last renames and removals in `folder` durable; a failure is ignored.
void SyncFolder(const std::string& folder) noexcept;
// The names in `folder`; none when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);
// Whether the error is a full disk or a size limit (the save says so instead of throwing).
bool IsFullDisk(const std::error_code& error);
// The code a folder that may not be written gives (read-only, no permission).
bool IsReadOnlyFolderError(const std::error_code& error);
// The time now on the clock the file times use, in nanoseconds.
std::int64_t FileClockNowNs();

} // namespace quolm
