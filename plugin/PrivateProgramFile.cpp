#include "PrivateProgramFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#include "platform/FileNames.h"
#include "platform/TempFile.h"
#include "plugin/ProgramStart.h"

namespace quolm::plugin {

namespace {

[[noreturn]] void ThrowWriteError(int error) {
    throw std::runtime_error("Cannot write the animation editor program to the temporary folder: " +
                             std::string(std::strerror(error)));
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
        const std::string reserved = MakeTempFileNameIn(PrivateFolder);
        if (reserved.empty()) {
            ThrowWriteError(errno);
        }
        Program = ChangeFileExt(reserved, ".exe");
        if (std::rename(reserved.c_str(), Program.c_str()) != 0) {
            const int error = errno;
            unlink(reserved.c_str());
            Program.clear();
            ThrowWriteError(error);
        }
        const int fd = open(Program.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            ThrowWriteError(errno);
        }
        const bool written = WriteAllBytes(fd, image, size) && fchmod(fd, S_IRWXU) == 0;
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

void TPrivateProgramFile::Remove() noexcept {
    // The folder is ours alone; whatever is in it goes with it (links are removed, not followed).
    std::error_code ignored;
    std::filesystem::remove_all(PrivateFolder, ignored);
}

bool FolderAllowsPrograms(const std::string& folder) {
    struct statvfs info {};
    return statvfs(folder.c_str(), &info) != 0 || (info.f_flag & ST_NOEXEC) == 0;
}

} // namespace quolm::plugin
