// A stand-in for the animation editor: writes what it was started with to the file named by
// $QUOLM_RECORD_TO and, when $QUOLM_RECORDER_WAIT names a file, stays open until it exists.

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ModeOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        return "none";
    }
    char text[8];
    std::snprintf(text, sizeof text, "%o", unsigned(st.st_mode & 07777));
    return text;
}

// The open files beyond the standard streams (the listing's own handle not counted).
int InheritedFiles() {
    DIR* dir = opendir("/proc/self/fd");
    int count = 0;
    while (dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        count += fd > 2 && fd != dirfd(dir) ? 1 : 0;
    }
    closedir(dir);
    return count;
}

} // namespace

int main(int argc, char** argv) {
    const char* record = std::getenv("QUOLM_RECORD_TO");
    if (!record) {
        return 2;
    }
    char cwd[PATH_MAX] = "";
    char exe[PATH_MAX] = "";
    [[maybe_unused]] const char* ignored = getcwd(cwd, sizeof cwd);
    [[maybe_unused]] const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    const std::string program = exe;
    const int inherited = InheritedFiles();
    {
        std::ofstream out(record, std::ios::app);
        out << "build=" << RECORDER_BUILD << "\n"
            << "argc=" << argc << "\n";
        for (int i = 1; i < argc; ++i) {
            out << "arg=" << argv[i] << "\n";
        }
        out << "cwd=" << cwd << "\n"
            << "exe=" << program << "\n"
            << "exe-mode=" << ModeOf(program) << "\n"
            << "folder-mode=" << ModeOf(program.substr(0, program.find_last_of('/'))) << "\n"
            << "inherited=" << inherited << "\n";
        const char* show = std::getenv("QUOLM_SHOW_WINDOW");
        out << "show=" << (show ? show : "") << "\n";
    }
    if (const char* wait = std::getenv("QUOLM_RECORDER_WAIT")) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (access(wait, F_OK) != 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return 0;
}
