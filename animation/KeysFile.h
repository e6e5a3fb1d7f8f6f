#pragma once
// The key frames file beside an animation: tank.hva.keys for tank.hva. The games do not read it;
// an animation without one has no keys. It is a small text file:
//
//     # Key frames of tank.hva (frames count from 0). The games do not read this file.
//     quolm-hva-keys 1
//     frames 24
//     sections 3
//     keys 0 0:linear 8:inout 23:linear
//     keys 2 0:in 12:out
//
// The first line that is neither empty nor a comment (# to the end of the line) names the format
// and its version. "frames" and "sections" give the counts of the animation the keys belong to
// and come before the keys. Each "keys" line gives one section (counted from 0) and its keys in
// ascending frame order, each key as FRAME:EASE, the ease (linear, in, out or inout) being that
// of the span from this key to the next. A section without keys has no line. Words are
// separated by blanks; numbers are decimal. Qt-free.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "animation/KeyFrames.h"
#include "hva/HVA.h"

namespace quolm {

inline constexpr const char* KeysFileMagic = "quolm-hva-keys";
inline constexpr int KeysFileVersion = 1;
// A keys file larger than this is refused unread: real ones hold a few hundred bytes.
inline constexpr std::size_t MaxKeysFileSize = std::size_t{16} << 20;

// tank.hva.keys for tank.hva.
std::string KeysPathOf(const std::string& animationPath);

// The text of the keys file for the keys of an animation of `frames` x `sections`; `fileName`
// (the animation's name without its folder) goes into the heading comment.
std::string SerialiseKeys(const TAnimationKeys& keys, std::uint32_t frames, std::uint32_t sections,
                          const std::string& fileName);

struct TKeysParse {
    bool Ok = false;
    TAnimationKeys Keys;
    std::string Error; // "line 5: ...", when not Ok
};

// Keys from the text of a keys file, for an animation of `frames` x `sections`. Refused (with
// the line and what is wrong) unless the text is exactly of the format and its counts are the
// animation's.
TKeysParse ParseKeys(std::string_view text, std::uint32_t frames, std::uint32_t sections);

struct TKeysRead {
    bool Found = false;  // a keys file is beside the animation
    TAnimationKeys Keys; // what it holds; no keys when it is missing or refused
    std::string Problem; // why it was refused, naming the file; empty when read or missing
};

// The keys beside the animation `animationPath` of `frames` x `sections`.
TKeysRead ReadKeysBeside(const std::string& animationPath, std::uint32_t frames,
                         std::uint32_t sections);

// Writes the animation to `path` together with its keys to KeysPathOf(path): both are written
// whole beside their targets first, then the animation replaces its file, then the keys
// theirs. Without keys a keys file beside `path` (of an earlier animation) is removed. On a
// failure Message says which file and whether the animation itself was saved (Code
// THvaError::Write, and KeysOnly when only the keys failed). With `animationRead` the animation
// replaces its file only while that is still as it was read (nothing is written otherwise).
struct TAnimationSave {
    THvaResult Result;
    bool KeysOnly = false; // the animation was saved; its keys were not
};
TAnimationSave SaveAnimationFiles(const std::string& path, const VoxelAnimation& animation,
                                  const TAnimationKeys& keys,
                                  const std::optional<TFileStamp>& animationRead = std::nullopt);

} // namespace quolm
