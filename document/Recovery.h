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
    // $XDG_STATE_HOME/Quolm/recovery, or ~/.local/state/Quolm/recovery.
    static std::string DefaultFolder();

    const std::string& Folder() const { return Root; }
    // Where the copy of `original` goes: named after the file, unique for its full path.
    std::string CopyPathFor(const std::string& original) const;
    // Replaces the copy of `original` by `bytes`, atomically. Throws std::system_error.
    void Write(const std::string& original, const std::vector<std::uint8_t>& bytes) const;
    // Removes the copy of `original`, if there is one.
    void Remove(const std::string& original) const;
    // The copies worth offering: newer than their file, or whose file is gone; newest first.
    // Copies older than MaxAge, and leftovers without their text file, are removed.
    std::vector<TRecoveryCopy> Offers() const;

private:
    std::string Root;
};

} // namespace quolm
