#pragma once
// Which file a path names and how it stood when it was looked at: its identity and its size and
// time of last change. Programs tell by it whether the file they read is still the one there,
// and whether two names are one file.

#include <cstdint>
#include <optional>
#include <string>

namespace quolm {

struct TFileStamp {
    std::uint64_t Device = 0, Inode = 0; // the file itself, whatever name it is reached by
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0; // the time of the last change of its content, in nanoseconds
    std::uint64_t Links = 1;     // how many names the file has

    bool SameFile(const TFileStamp& other) const {
        return Device == other.Device && Inode == other.Inode;
    }
    // The same file with the same content as far as its size and time tell.
    bool Unchanged(const TFileStamp& other) const {
        return SameFile(other) && Size == other.Size && ModifiedNs == other.ModifiedNs;
    }
};

// The stamp of what `path` names (through symbolic links unless `followLinks` is false); none
// when nothing is there or it cannot be looked at.
std::optional<TFileStamp> StampOf(const std::string& path, bool followLinks = true);

} // namespace quolm
