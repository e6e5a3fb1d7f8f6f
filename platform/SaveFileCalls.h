#pragma once
// What a save (platform/SaveFile.cpp) asks of each system's side (platform/SaveFilePosix.cpp,
// platform/windows/SaveFile.cpp) beside the raw file calls: the names of folders, the checks of
// a target that each system makes its own way, the pipes and devices written through, and the
// move of the new file into place. Failed calls give the standard codes; what they mean and how
// the save tells them is decided above, the same on every system. Only the platform's own
// sources include this.

#include <cstddef>
#include <string>
#include <system_error>

#include "platform/FileKind.h"

namespace quolm::sys {

// The folder `path` is in, as the system writes it: "." for a bare name; a root keeps its
// separator.
std::string FolderOf(const std::string& path);

// Whether `path` is a symbolic link itself.
bool IsSymbolicLink(const std::string& path);

// The code for a target of kind `kind` (a file, a pipe or a device) that may not be written:
// marked read-only, or not writable for this user; 0 when it may be.
int ReadOnlyError(const std::string& target, TFileKind kind);

// Whether anything is at `path`, for the nearest folder that is there on the way to a new file.
bool IsThere(const std::string& path);
// Whether `folder` is a folder in which this user may make a new file.
bool TakesNewFiles(const std::string& folder);

// The code a save is refused with when its target changed since it was read.
int ChangedSinceReadError();

// Opens the pipe or the device `target` of kind `kind` to be written through, waiting a while for
// a pipe's reader (or for a free connection of its server). -1 with `error` set when it cannot be
// opened: ENXIO for a pipe that no program reads.
int OpenThrough(const std::string& target, TFileKind kind, std::error_code& error);
// Writes the bytes, as many as the pipe or the device takes; stops at the first error, which
// `error` then holds (a reader that went away is EPIPE, and no signal ends the program).
std::size_t WriteThrough(int target, const void* data, std::size_t size, std::error_code& error);
// Closes it; the error of the last bytes, where the system tells one.
std::error_code CloseThrough(int target);

// Puts the complete new file `from` in the place of `to` at once, keeping what the system carries
// over of the file replaced. On an error `fromStays` tells that `to` is gone, so that `from` is
// all there is of the file's content.
std::error_code MoveIntoPlace(const std::string& from, const std::string& to, bool& fromStays);

} // namespace quolm::sys
