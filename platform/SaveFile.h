#pragma once
// Writes a file so that the old one survives any failure: the bytes go to a new file beside
// the target, which replaces the target only when every write succeeded. A pipe or a device
// (a FIFO, /dev/null, a terminal, /dev/stdout) cannot be replaced that way: it is written
// through directly.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FileStamp.h"
#include "platform/RawFile.h"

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

struct TSaveOptions {
    // Whether a symbolic link at the target is followed (as the kernel would, see TSaveFile);
    // otherwise the link itself is replaced by the new file.
    bool FollowLinks = true;
    // The new file's permission bits; 0: those of the file replaced, or 0666 less the umask.
    unsigned Mode = 0;
    // Replace only the file that was read: when the target is no longer that file, or its size
    // or time changed since, the save is refused (TSaveRefused, ESTALE) and the file left as it
    // was; looked at before anything is written and again just before the file is replaced.
    std::optional<TFileStamp> Unchanged = std::nullopt;
};

class TSaveFile {
public:
    // A regular file or no file at all: creates the new file beside `target` (beside the file
    // a symbolic link points to), under a name whose length does not depend on the target's.
    // A FIFO or a character device: opens it for writing (a FIFO waits for its reader).
    // A symbolic link is followed only where the kernel's protected-symlinks rule would follow
    // it: it belongs to the writer, or its folder is not sticky and world-writable, or the
    // folder's owner owns it too.
    // The file replaced keeps its owner and group and its mode without set-user-ID and
    // set-group-ID; one that has other hard links, or whose owner the writer cannot give the
    // new file, is written in place once the new content is complete beside it.
    // A rewrite in place goes through a journal beside the file (platform/RewriteJournal.h), so
    // that it can always be finished; an unfinished rewrite of the target is finished first
    // (Notices says so). The new files of killed saves in the folder are removed first
    // (platform/SaveLeftovers.h).
    // Throws TSaveRefused when the target may not be written (no write permission in its mode,
    // even for root; a folder that may not be written, in which no new file can be made beside
    // it), is another kind of thing (a folder, a block device, a socket), is a dangling symbolic
    // link or a loop of links, a link another user planted in a shared folder, or changed since
    // it was read (options.Unchanged); std::system_error when the system refuses.
    explicit TSaveFile(const std::string& target, TSaveOptions options = {});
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
    // True for a FIFO or a character device, which is written directly.
    bool WritesThrough() const { return Direct; }
    // What was done to the target before the save: an unfinished rewrite finished.
    const std::vector<std::string>& Notices() const { return Told; }

private:
    // Each system's own part (platform/SaveFilePosix.cpp, platform/windows/SaveFile.cpp): makes
    // the new file through CreateBeside with the permission bits it is to have (`mode`, else those
    // of the file it replaces), and gives it what it takes over from the regular file it replaces,
    // when `mayReplace`; sets InPlace where that file is to be rewritten in place instead. Gives
    // whether a file is being replaced.
    bool CreateNewFile(const std::string& shownName, bool mayReplace, unsigned mode);
    void CreateBeside(const std::string& shownName, bool exists, unsigned mode);
    // Refuses (TSaveRefused) when the target is no longer the file that was read.
    void CheckUnchanged() const;
    bool CommitByRename();
    bool CommitInPlace();

    std::string Target;
    std::string TempPath;
    TRawFile NewFile; // the new content beside the target, locked while it is written
    int Fd = -1;      // a pipe or a device written through
    bool Direct = false;
    bool InPlace = false; // the target is rewritten in place from the complete new file
    bool Committed = false;
    TFileStamp Before; // the file InPlace rewrites, as it was
    std::optional<TFileStamp> Unchanged;
    std::error_code LastError;
    std::vector<std::string> Told;
};

} // namespace quolm

namespace quolm {

// Writes `size` bytes as the whole content of `path` through a TSaveFile. Throws
// std::system_error (the text names `path`) when the file cannot be written whole.
void SaveWholeFile(const std::string& path, const void* data, std::size_t size,
                   TSaveOptions options = {});

// One file of a set saved together: its bytes, or (Remove) no file at all any more.
struct TWholeFile {
    std::string Path;
    const void* Data = nullptr;
    std::size_t Size = 0;
    bool Remove = false; // the file is removed once the others are saved (none: nothing to do)
    // This file is replaced only while it is as it was read (TSaveOptions::Unchanged).
    std::optional<TFileStamp> Unchanged = std::nullopt;
};

// Thrown when some files of a set replaced their targets and a later one could not: Saved of
// them did, in the order given.
class TFilesPartlySaved : public std::system_error {
public:
    TFilesPartlySaved(const std::system_error& cause, std::size_t saved)
        : std::system_error(cause), Saved(saved) {}
    std::size_t Saved;
};

// Saves the files as SaveWholeFile does, so that no target is touched unless every file could
// be written: each is written whole beside its target first; only then do they replace their
// targets, in the order given, and the files to remove go. Throws std::system_error (naming
// the file) when a file cannot be written, before any target changed; TFilesPartlySaved when
// one could not replace its target or be removed after others had.
void SaveWholeFiles(const std::vector<TWholeFile>& files, TSaveOptions options = {});

// The file a save of `target` writes to: `target` itself, or the end of its symbolic links
// where they may be followed. Throws TSaveRefused for a link another user planted in a sticky
// world-writable folder, and for a loop of links.
std::string SaveTargetPath(const std::string& target);
// Why a save of `target` would be refused before anything is written (a read-only file, a
// folder, a planted link, a folder that cannot be written), or an empty text.
std::string SaveRefusal(const std::string& target);

} // namespace quolm
