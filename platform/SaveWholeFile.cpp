/*
 * Writes whole contents through TSaveFile, to one path or to a set of paths, and turns a short
 * write or a refused commit into a thrown system_error. A set goes in two phases: the new contents
 * are all written first, and only then are the files committed one by one and the stale ones
 * removed. A failure while writing therefore throws before any target of the set is committed. A
 * failure after the first commit or removal is thrown as TFilesPartlySaved with the count reached.
 */
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/SaveFile.h"

namespace quolm {

void SaveWholeFile(const std::string& path, const void* data, std::size_t size,
                   TSaveOptions options) {
    TSaveFile file(path, options);
    // A short write or a refused commit means the disk (or a size limit) is full; every other
    // failure has thrown with its own reason already.
    if (file.Write(data, size) != size || !file.Commit()) {
        const std::error_code reason =
            file.Error() ? file.Error() : std::error_code(ENOSPC, std::generic_category());
        throw std::system_error(reason, "Cannot write '" + path + "'");
    }
}

namespace {

// A stale file of a set goes; a folder or any other kind of thing of that name stays.
void RemoveIfFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The status is of the link itself, and remove does not follow it either: a symbolic link goes
    // and what it points to stays.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !(fs::is_regular_file(status) || fs::is_symlink(status))) {
        return;
    }
    if (!fs::remove(path, error) && error && error != std::errc::no_such_file_or_directory) {
        throw std::system_error(error, "Cannot remove '" + path + "'");
    }
}

} // namespace

void SaveWholeFiles(const std::vector<TWholeFile>& files, TSaveOptions options) {
    std::vector<std::unique_ptr<TSaveFile>> written;
    // Runs in step with `written`, not with `files`, as removals are in neither: for A, a removal
    // of B, then C, index 1 is C here but B in `files`.
    std::vector<const TWholeFile*> targets;
    for (const TWholeFile& f : files) {
        if (f.Remove) {
            continue;
        }
        // A fresh copy for each file, so that one entry's Unchanged does not carry over to the
        // next.
        TSaveOptions own = options;
        if (f.Unchanged) {
            own.Unchanged = f.Unchanged;
        }
        auto file = std::make_unique<TSaveFile>(f.Path, own);
        if (file->Write(f.Data, f.Size) != f.Size) {
            const std::error_code reason =
                file->Error() ? file->Error() : std::error_code(ENOSPC, std::generic_category());
            throw std::system_error(reason, "Cannot write '" + f.Path + "'");
        }
        written.push_back(std::move(file));
        targets.push_back(&f);
    }
    std::size_t saved = 0;
    try {
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (!written[i]->Commit()) {
                const std::error_code reason =
                    written[i]->Error() ? written[i]->Error()
                                        : std::error_code(ENOSPC, std::generic_category());
                throw std::system_error(reason, "Cannot write '" + targets[i]->Path + "'");
            }
            ++saved;
        }
        // Removals wait until every commit has succeeded, so a failed commit leaves the stale
        // files where they are.
        for (const TWholeFile& f : files) {
            if (f.Remove) {
                RemoveIfFile(f.Path);
                ++saved;
            }
        }
    } catch (const std::system_error& e) {
        // With nothing saved the first error goes on as it is. If the second of three commits
        // fails, `saved` is 1 and the caller learns that the set is now mixed.
        if (saved == 0) {
            throw;
        }
        throw TFilesPartlySaved(e, saved);
    }
}

} // namespace quolm
