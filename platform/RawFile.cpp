// What platform/RawFile.h does on every system, over each system's raw file calls
// (platform/RawFileCalls.h): the loops of reads and writes, the full disk told apart from the
// errors that throw, the write faults of the tests, and the messages.

#include "platform/RawFile.h"

#include <algorithm>
#include <thread>

#include "platform/RawFileCalls.h"
#include "platform/WriteFaults.h"

namespace quolm {

namespace {

// Keeps one request within 2^30 bytes: 2.5 GiB goes as 1 GiB, 1 GiB and 0.5 GiB when each call
// takes all it is offered.
std::size_t Chunk(std::size_t left) {
    return std::min(left, sys::MostAtOnce);
}

// A full disk is given back for the save to tell; any other error throws.
std::error_code FullDiskOrThrow(const std::error_code& error, const std::string& name) {
    if (error && !IsFullDisk(error)) {
        throw std::system_error(error, "Cannot write the file '" + name + "'");
    }
    // Success comes back too, as an empty code, so a caller that gets a set code knows it means a
    // full disk.
    return error;
}

std::intptr_t OpenOrThrow(const std::string& path, sys::TOpenAs as, bool followLinks,
                          unsigned mode) {
    std::error_code error;
    bool notRegular = false;
    const sys::TFileHandle file = sys::OpenRegular(path, as, followLinks, mode, error, notRegular);
    if (file == sys::NoFile) {
        throw std::system_error(error, "Cannot open the file '" + path + "'" +
                                           (notRegular ? ": not a regular file" : ""));
    }
    return file;
}

} // namespace

TRawFile::~TRawFile() {
    // The result of this close is dropped, so an error that shows only at closing is seen only
    // through Close().
    if (Handle != sys::NoFile) {
        sys::Close(Handle);
    }
}

TRawFile::TRawFile(TRawFile&& other) noexcept
    : Handle(other.Handle), Name(std::move(other.Name)), Appended(other.Appended) {
    // The source must give up the handle, or both destructors would close the same one.
    other.Handle = sys::NoFile;
}

TRawFile& TRawFile::operator=(TRawFile&& other) noexcept {
    // Without this test a self-move would close the handle and lose it.
    if (this != &other) {
        if (Handle != sys::NoFile) {
            sys::Close(Handle);
        }
        Handle = other.Handle;
        Name = std::move(other.Name);
        // The append position goes with the handle, so the next Append carries on where the source
        // stopped.
        Appended = other.Appended;
        other.Handle = sys::NoFile;
    }
    return *this;
}

TRawFile TRawFile::Open(const std::string& path, bool writable, bool followLinks) {
    const sys::TOpenAs as = writable ? sys::TOpenAs::ReadWrite : sys::TOpenAs::Read;
    return TRawFile(OpenOrThrow(path, as, followLinks, 0), path);
}

TRawFile TRawFile::OpenOrCreate(const std::string& path, unsigned mode) {
    return TRawFile(OpenOrThrow(path, sys::TOpenAs::ReadWriteCreate, false, mode), path);
}

TRawFile TRawFile::CreateUnique(const std::string& folder, const std::string& prefix,
                                std::string& path) {
    std::error_code error;
    std::string made;
    const sys::TFileHandle file = sys::CreateUnique(folder, prefix, made, error);
    if (file == sys::NoFile) {
        throw std::system_error(error, "Cannot create a file in '" + folder + "'");
    }
    // Set only on success: the caller's path stays as it was when this throws.
    path = made;
    return TRawFile(file, made);
}

TFileStamp TRawFile::Stamp() const {
    TFileStamp stamp;
    if (const std::error_code error = sys::StampOfOpen(Handle, stamp)) {
        throw std::system_error(error, "Cannot look at the file '" + Name + "'");
    }
    return stamp;
}

// Loops because one call may bring fewer bytes than asked for. With 10 bytes in the file, 8 asked
// for at offset 6 come as 4 and then 0, which ends the loop with 4.
std::size_t TRawFile::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        std::error_code error;
        const std::size_t n =
            sys::ReadAt(Handle, offset + done, out + done, Chunk(size - done), error);
        if (error) {
            throw std::system_error(error, "Cannot read the file '" + Name + "'");
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    return done;
}

// The position is counted in this object from 0, not taken from the file's length. After 100 bytes
// appended, the next 50 go to offsets 100 to 149; WriteAt does not move it.
std::size_t TRawFile::Append(const void* data, std::size_t size, std::error_code& full) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // A nonzero code takes the place of the system call. It is asked for on each pass, so a
        // fault can also strike after part of the data has gone.
        const int fault = WriteFaultAt(TWritePhase::NewContent);
        std::error_code error(fault, std::generic_category());
        const std::size_t n = fault != 0 ? 0
                                         : sys::WriteAt(Handle, Appended + done, bytes + done,
                                                        Chunk(size - done), error);
        if (error && IsFullDisk(error)) {
            // Touched only here, so the caller must pass it in empty to be able to read it
            // afterwards.
            full = error;
            break;
        }
        if (error) {
            throw std::system_error(error, "Cannot write the file '" + Name + "'");
        }
        // Nothing taken and no error: stop with a short count instead of looping forever.
        if (n == 0) {
            break;
        }
        done += n;
    }
    // Moves on by what really went, also on a full disk; an exception skips this and leaves the
    // old position.
    Appended += done;
    return done;
}

// A full disk throws here too, unlike in Append, and the bytes written by earlier passes stay in
// the file.
void TRawFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const int fault = WriteFaultAt(TWritePhase::RewriteInPlace);
        std::error_code error(fault, std::generic_category());
        const std::size_t n = fault != 0 ? 0
                                         : sys::WriteAt(Handle, offset + done, bytes + done,
                                                        Chunk(size - done), error);
        if (!error && n == 0) {
            error = std::make_error_code(std::errc::io_error); // nothing taken: it never will be
        }
        if (error) {
            throw std::system_error(error, "Cannot write the file '" + Name + "'");
        }
        done += n;
    }
}

void TRawFile::Truncate(std::uint64_t size) {
    if (const std::error_code error = sys::Truncate(Handle, size)) {
        throw std::system_error(error, "Cannot write the file '" + Name + "'");
    }
}

std::error_code TRawFile::Sync() {
    return FullDiskOrThrow(sys::Sync(Handle), Name);
}

void TRawFile::SetMode(unsigned mode) {
    sys::SetMode(Handle, mode);
}

bool TRawFile::TryLock() {
    return sys::TryLock(Handle);
}

// Tries the lock before looking at the clock, so a wait of 0 still makes one attempt. The steady
// clock keeps changes of the system time from stretching or cutting the wait, which may overrun by
// about one sleep.
bool TRawFile::LockWithin(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!TryLock()) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::error_code TRawFile::Close() {
    const sys::TFileHandle file = Handle;
    // Given up before the call, so that the destructor does not close the same number again even
    // when this throws; by then it may belong to another file.
    Handle = sys::NoFile;
    return FullDiskOrThrow(sys::Close(file), Name);
}

void RenameFile(const std::string& from, const std::string& to) {
    if (const std::error_code error = sys::Rename(from, to)) {
        throw std::system_error(error, "Cannot replace the file '" + to + "'");
    }
}

bool IsReadOnlyFolderError(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

} // namespace quolm
