#include "PrivateProgramFile.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/FileNames.h"
#include "platform/TempFile.h"

namespace quolm::plugin {

namespace {

[[noreturn]] void ThrowWriteError(int error) {
    throw std::runtime_error("Cannot write the animation editor program to the temporary folder: " +
                             std::string(std::strerror(error)));
}

// "TIH" and hexadecimal digits, as the system's temporary names are.
std::string ProgramName() {
    char name[32];
    std::snprintf(name, sizeof name, "TIH%04X.exe", unsigned(std::rand() & 0xFFFF));
    return name;
}

} // namespace

TPrivateProgramFile::TPrivateProgramFile(const unsigned char* image, std::size_t size) {
    // mkdtemp makes the folder with mode 0700: nobody else can look into it or swap the file.
    std::string pattern = TempFolder() + "/OstrandXXXXXX";
    std::vector<char> folder(pattern.begin(), pattern.end());
    folder.push_back('\0');
    if (!mkdtemp(folder.data())) {
        ThrowWriteError(errno);
    }
    PrivateFolder = folder.data();
    try {
        FolderFd = open(PrivateFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (FolderFd < 0 || fstat(FolderFd, &st) != 0) {
            ThrowWriteError(errno);
        }
        if (st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
            ThrowWriteError(EPERM); // not the folder just made
        }
        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            Name = ProgramName();
            fd = openat(FolderFd, Name.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU);
            if (fd < 0 && errno != EEXIST) {
                break;
            }
        }
        if (fd < 0) {
            ThrowWriteError(errno);
        }
        Program = PrivateFolder + "/" + Name;
        const bool written = WriteAllBytes(fd, image, size);
        const int error = errno;
        // Closed before the start: a file still open for writing cannot be run (ETXTBSY).
        if (close(fd) != 0 || !written) {
            ThrowWriteError(written ? errno : error);
        }
    } catch (...) {
        Remove();
        throw;
    }
}

TPrivateProgramFile::~TPrivateProgramFile() {
    Remove();
}

TStarted TPrivateProgramFile::Start(const std::string& argument, const std::string& workingFolder) {
    TStarted started;
    const int program = openat(FolderFd, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (program < 0) {
        started.Error = errno;
        return started;
    }
    // Another thread's fork may briefly hold the just-written file open (ETXTBSY).
    for (int attempt = 0; attempt < 5; ++attempt) {
        started = StartProgramFd(program, argument, workingFolder);
        if (started.Error != ETXTBSY) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(program);
    Remove(); // the program runs, or cannot: its file is needed no more
    return started;
}

void TPrivateProgramFile::Remove() noexcept {
    if (FolderFd >= 0) {
        if (!Name.empty()) {
            unlinkat(FolderFd, Name.c_str(), 0);
        }
        // The folder goes by its name only while that name still leads to it.
        struct stat held {
        }, named{};
        if (fstat(FolderFd, &held) == 0 && lstat(PrivateFolder.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            rmdir(PrivateFolder.c_str());
        }
        close(FolderFd);
        FolderFd = -1;
    } else if (!PrivateFolder.empty()) {
        rmdir(PrivateFolder.c_str()); // made, but never opened: still empty
    }
    PrivateFolder.clear();
}

} // namespace quolm::plugin
