#pragma once
// Recovery copies: while a model has unsaved changes, a copy of it is kept in the user's state
// folder, so that work survives a crash. Each copy sits beside a small text file naming the
// model's own file.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace quolm {

struct TRecoveryCopy {
    std::string Copy;     // the recovery copy, a VXL file
    std::string Original; // the model's own file (may not exist: "unnamed.vxl")
};

class TRecoveryStore {
public:
    // Copies older than this are removed when the store is searched.
    static constexpr std::chrono::hours MaxAge{24 * 30};

    explicit TRecoveryStore(std::string folder);
    // Quolm/recovery in the user's state folder: $XDG_STATE_HOME/Quolm/recovery, or
    // ~/.local/state/Quolm/recovery; on Windows %LOCALAPPDATA%\Quolm\recovery.
    static std::string DefaultFolder();

    const std::string& Folder() const { return Root; }
    // Where the copy of `original` goes: named after the file, unique for its full path.
    std::string CopyPathFor(const std::string& original) const;
    // Replaces the copy of `original` by `bytes`, atomically, in a folder only the user can
    // enter (0700), as files only the user can read (0600; on Windows the folder's permissions
    // say who may read them); a symbolic link in the folder is
    // replaced, never followed. Throws std::system_error.
    void Write(const std::string& original, const std::vector<std::uint8_t>& bytes) const;
    // Removes the copy of `original`, if there is one.
    void Remove(const std::string& original) const;
    // The copies worth offering: newer than their file, or whose file is gone; newest first.
    // Copies older than MaxAge, and leftovers without their text file, are removed; so are
    // copies whose text file cannot be read as a small regular file (not a link, a device, a
    // FIFO or a large file), each with a line in `refused` saying why.
    std::vector<TRecoveryCopy> Offers(std::vector<std::string>* refused = nullptr) const;

    // The longest text file naming a model's file.
    static constexpr std::size_t MaxSidecarBytes = 64 * 1024;

private:
    std::string Root;
};

} // namespace quolm
