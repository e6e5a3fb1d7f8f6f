#include "platform/SaveFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quolm {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

bool IsFullDisk(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

std::string ResolveLinks(const std::string& target) {
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(target.c_str(), resolved)) {
            return resolved;
        }
    }
    return target;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t NewFileMode(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

TSaveFile::TSaveFile(const std::string& target) : Target(ResolveLinks(target)) {
    const std::size_t slash = Target.find_last_of('/');
    const std::string base = slash == std::string::npos ? Target : Target.substr(slash + 1);
    const std::string folder = FolderOf(Target);
    std::string pattern = folder + "/." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Fd = mkstemp(name.data());
    if (Fd < 0) {
        ThrowErrno(errno, "Cannot create the file '" + Target + "'");
    }
    TempPath = name.data();
    fchmod(Fd, NewFileMode(Target));
}

TSaveFile::~TSaveFile() {
    if (Fd >= 0) {
        close(Fd);
    }
    if (!Committed && !TempPath.empty()) {
        unlink(TempPath.c_str());
    }
}

std::size_t TSaveFile::Write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(Fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (IsFullDisk(errno)) {
                break;
            }
            ThrowErrno(errno, "Cannot write the file '" + Target + "'");
        }
        if (n == 0) {
            break;
        }
        done += std::size_t(n);
    }
    return done;
}

bool TSaveFile::Commit() {
    if (fsync(Fd) != 0) {
        if (IsFullDisk(errno)) {
            return false;
        }
        ThrowErrno(errno, "Cannot write the file '" + Target + "'");
    }
    const int fd = Fd;
    Fd = -1;
    if (close(fd) != 0) {
        if (IsFullDisk(errno)) {
            return false;
        }
        ThrowErrno(errno, "Cannot write the file '" + Target + "'");
    }
    if (rename(TempPath.c_str(), Target.c_str()) != 0) {
        ThrowErrno(errno, "Cannot replace the file '" + Target + "'");
    }
    Committed = true;
    // Makes the rename durable; it cannot be undone any more, so a failure is ignored.
    const int folder = open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

} // namespace quolm
