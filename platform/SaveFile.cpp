// The save as every system has it (see platform/SaveFile.h): what is refused and how it is told,
// the rewrite in place through a journal, the checks that the file is still the one read, and
// the full disk, over the raw file calls (platform/RawFile.h) and the few calls each system
// makes its own way (platform/SaveFileCalls.h).

#include "platform/SaveFile.h"

#include <cerrno>
#include <optional>

#include "platform/FileKind.h"
#include "platform/RewriteJournal.h"
#include "platform/SaveFileCalls.h"
#include "platform/SaveLeftovers.h"

namespace quolm {

namespace {

// The system's code for a target that is not a file, a pipe or a device.
int RefusalCode(TFileKind kind) {
    switch (kind) {
    case TFileKind::Folder:
        return EISDIR;
    case TFileKind::DanglingLink:
        return ENOENT;
    case TFileKind::LinkLoop:
        return ELOOP;
    default:
        return EINVAL;
    }
}

void RefuseReadOnly(const std::string& target, TFileKind kind) {
    if (const int error = sys::ReadOnlyError(target, kind)) {
        throw TSaveRefused(error, "'" + target + "' is read-only");
    }
}

} // namespace

TSaveRefused::TSaveRefused(int error, std::string text)
    : std::system_error(error, std::generic_category()), Text(std::move(text)) {}

std::string SaveRefusal(const std::string& target) {
    try {
        const std::string path = SaveTargetPath(target);
        const TFileKind kind = FileKindOf(path);
        switch (kind) {
        case TFileKind::Regular:
        case TFileKind::Fifo:
        case TFileKind::CharDevice:
            RefuseReadOnly(path, kind);
            return {};
        case TFileKind::Missing:
        case TFileKind::Unknown:
            break;
        default:
            return NotAFileText(target);
        }
    } catch (const TSaveRefused& e) {
        return e.what();
    }
    // A new file: the nearest folder that is there must take it (the others are made in it).
    std::string folder = sys::FolderOf(target);
    while (!sys::IsThere(folder) && sys::FolderOf(folder) != folder) {
        folder = sys::FolderOf(folder);
    }
    if (!sys::TakesNewFiles(folder)) {
        return "'" + target + "' cannot be created: the folder '" + folder + "' may not be written";
    }
    return {};
}

TSaveFile::TSaveFile(const std::string& target, TSaveOptions options)
    : Target(target), Unchanged(options.Unchanged) {
    const bool replaceLink = !options.FollowLinks && sys::IsSymbolicLink(target);
    const TFileKind kind = replaceLink ? TFileKind::Missing : FileKindOf(target);
    switch (kind) {
    case TFileKind::Missing:
    case TFileKind::Unknown: // creating the new file tells what is wrong
        break;
    case TFileKind::Regular:
    case TFileKind::Fifo:
    case TFileKind::CharDevice:
        RefuseReadOnly(target, kind);
        break;
    default:
        throw TSaveRefused(RefusalCode(kind), NotAFileText(target));
    }
    if (kind == TFileKind::Fifo || kind == TFileKind::CharDevice) {
        Direct = true;
        std::error_code error;
        Fd = sys::OpenThrough(target, kind, error);
        if (Fd < 0) {
            if (kind == TFileKind::Fifo && error == std::errc::no_such_device_or_address) {
                throw TSaveRefused(ENXIO, "'" + target + "' is a named pipe that no program reads");
            }
            throw std::system_error(error, "Cannot open '" + target + "' for writing");
        }
        return;
    }
    if (options.FollowLinks) {
        Target = SaveTargetPath(target);
    }
    if (kind == TFileKind::Regular && !replaceLink) {
        // The file is old or new before it is saved again, never torn.
        if (std::optional<std::string> finished = FinishUnfinishedRewrite(Target)) {
            Told.push_back(std::move(*finished));
        }
    }
    CheckUnchanged();
    RemoveSaveLeftovers(sys::FolderOf(Target));
    if (CreateNewFile(target, !replaceLink && kind == TFileKind::Regular, options.Mode)) {
        Before = StampOf(Target).value_or(TFileStamp{});
    }
}

void TSaveFile::CheckUnchanged() const {
    if (!Unchanged) {
        return;
    }
    const std::optional<TFileStamp> now = StampOf(Target);
    if (!now || !now->Unchanged(*Unchanged)) {
        throw TSaveRefused(sys::ChangedSinceReadError(),
                           "'" + Target +
                               "' changed since it was read (another program wrote it); it was "
                               "left as it was");
    }
}

void TSaveFile::CreateBeside(const std::string& shownName, bool exists, unsigned mode) {
    // A fixed short name, so that a target whose name has the longest length allowed saves too.
    const std::string folder = sys::FolderOf(Target);
    try {
        NewFile = TRawFile::CreateUnique(folder, SaveFilePrefix, TempPath);
    } catch (const std::system_error& e) {
        if (IsReadOnlyFolderError(e.code())) {
            throw TSaveRefused(e.code().value(),
                               exists ? "Cannot save '" + shownName + "': the folder '" + folder +
                                            "' is read-only, so no new file can be made beside "
                                            "it; the file was left as it was"
                                      : "Cannot create the file '" + shownName + "': the folder '" +
                                            folder + "' is read-only");
        }
        throw std::system_error(e.code(), "Cannot create the file '" + shownName + "'");
    }
    // Held while it is written: a save in this folder then knows its writer lives.
    NewFile.TryLock();
    NewFile.SetMode(mode);
}

TSaveFile::~TSaveFile() {
    if (Fd >= 0) {
        sys::CloseThrough(Fd);
    }
    if (!Committed && !TempPath.empty()) {
        RemoveFile(TempPath); // on Windows, removed once the new file's handle closes
    }
}

std::size_t TSaveFile::Write(const void* data, std::size_t size) {
    std::error_code error;
    const std::size_t done =
        Direct ? sys::WriteThrough(Fd, data, size, error) : NewFile.Append(data, size, error);
    if (error && !IsFullDisk(error)) { // only a pipe or a device gives them back
        throw std::system_error(error, "Cannot write the file '" + Target + "'");
    }
    if (error) {
        LastError = error;
    }
    return done;
}

bool TSaveFile::Commit() {
    if (Direct) {
        // A pipe or a device cannot be synced, and there is nothing to rename.
        const int fd = Fd;
        Fd = -1;
        if (const std::error_code error = sys::CloseThrough(fd)) {
            if (IsFullDisk(error)) {
                LastError = error;
                return false;
            }
            throw std::system_error(error, "Cannot write the file '" + Target + "'");
        }
        Committed = true;
        return true;
    }
    if (const std::error_code full = NewFile.Sync()) {
        LastError = full;
        return false;
    }
    if (InPlace) {
        return CommitInPlace();
    }
    if (const std::error_code full = NewFile.Close()) {
        LastError = full;
        return false;
    }
    return CommitByRename();
}

bool TSaveFile::CommitByRename() {
    CheckUnchanged();
    bool newFileStays = false;
    if (const std::error_code error = sys::MoveIntoPlace(TempPath, Target, newFileStays)) {
        if (newFileStays) {
            Committed = true; // the old file is gone: the new content must stay
            throw std::system_error(error, "Cannot replace the file '" + Target +
                                               "'; its new content is kept in '" + TempPath + "'");
        }
        throw std::system_error(error, "Cannot replace the file '" + Target + "'");
    }
    Committed = true;
    // Makes the rename durable; it cannot be undone any more, so a failure is ignored.
    SyncFolder(sys::FolderOf(Target));
    return true;
}

// The complete new content becomes the journal of the rewrite, then is copied into the target
// itself, which keeps its identity (inode, or file index), its other names and its owner. Should
// the copy fail or stop, the journal stays beside it and the next open or save of the file
// finishes it.
bool TSaveFile::CommitInPlace() {
    CheckUnchanged();
    const std::optional<TFileStamp> now = StampOf(Target);
    if (!now || !now->SameFile(Before)) {
        // Another file took its place meanwhile.
        throw std::system_error(EBUSY, std::generic_category(),
                                "Cannot write the file '" + Target + "'");
    }
    std::string journal;
    try {
        journal = ArmRewrite(NewFile, TempPath, Target, *now);
    } catch (const std::system_error& e) {
        if (IsFullDisk(e.code())) {
            LastError = e.code();
            return false; // the target is untouched
        }
        throw;
    }
    TempPath.clear(); // the journal is no leftover: it stays until the rewrite is done
    Committed = true;
    try {
        CompleteRewrite(NewFile, journal, Target);
    } catch (const std::system_error& e) {
        throw std::system_error(e.code(), "Cannot write the file '" + Target +
                                              "'; its new content is kept in '" + journal +
                                              "' and goes into it when it is next opened or saved");
    }
    NewFile = TRawFile();
    return true;
}

} // namespace quolm
