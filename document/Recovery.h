#pragma once
// Recovery copies: while a model has unsaved changes, a copy of it is kept in the user's state
// folder, so that work survives a crash. Each copy sits beside a small text file naming the
// model's own file, and a lock file: a copy belongs to the editor that holds its lock, and the
// system lets the lock go when that editor ends, however it ends. Only the copies of editors
// that are gone are offered (or removed); those of running editors are left to them.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/RawFile.h"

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
    // Where the copy of `original` goes: named after the file, unique for its full path. (An
    // editor whose copy of that file another running editor holds writes beside it, under the
    // same name and ".1", ".2", ... before ".vxl".)
    std::string CopyPathFor(const std::string& original) const;
    // Replaces this editor's copy of `original` by `bytes`, atomically, in a folder only the
    // user can enter (0700), as files only the user can read (0600; on Windows the folder's
    // permissions say who may read them); a symbolic link in the
    // folder is replaced, never followed. The copy is this store's until it is removed or the
    // store goes. Throws std::system_error.
    void Write(const std::string& original, const std::vector<std::uint8_t>& bytes);
    // Removes this editor's copy of `original`, if it has one.
    void Remove(const std::string& original);
    // The copies worth offering: newer than their file, or whose file is gone; newest first;
    // never one whose lock another running editor holds. Each offered copy is this store's
    // from then on: Adopt, Discard or Release it. Copies older than MaxAge, and leftovers
    // without their text file, are removed; so are copies whose text file cannot be read as a
    // small regular file (not a link, a device, a FIFO or a large file), each with a line in
    // `refused` saying why.
    std::vector<TRecoveryCopy> Offers(std::vector<std::string>* refused = nullptr);
    // An offered copy becomes this editor's copy of its file: written over, removed with it.
    void Adopt(const TRecoveryCopy& copy);
    // An offered copy the user let go: removed.
    void Discard(const TRecoveryCopy& copy);
    // An offered copy left for a later start: its lock is let go.
    void Release(const TRecoveryCopy& copy);
    // Whether this store holds the copy at `copy`.
    bool Holds(const std::string& copy) const { return Held.count(copy) != 0; }

    // The longest text file naming a model's file.
    static constexpr std::size_t MaxSidecarBytes = 64 * 1024;

private:
    // Takes the lock of the copy at `copy` for this store; false when another editor holds it.
    bool Own(const std::string& copy);
    // Removes a copy this store holds, its text file and its lock file.
    void RemoveHeld(const std::string& copy);
    // Whether this store wrote (or adopted) the copy.
    bool IsMine(const std::string& copy) const;

    std::string Root;
    std::map<std::string, TRawFile> Held;    // copy -> its lock file, locked
    std::map<std::string, std::string> Mine; // original (absolute) -> the copy written for it
};

} // namespace quolm
