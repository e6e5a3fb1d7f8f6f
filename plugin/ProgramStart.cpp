#include "ProgramStart.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U // Linux 6.3; older kernels refuse it with EINVAL
#endif

namespace quolm::plugin {

namespace {

// Closes `fd` when the scope ends.
struct TFd {
    int Value = -1;
    ~TFd() {
        if (Value >= 0) {
            close(Value);
        }
    }
};

// The caller's environment with the ask for a maximised window that the starter makes of the
// animation editor (in place of any such entry of the caller's own). Built before a fork: the
// child may not allocate.
class TChildEnvironment {
public:
    TChildEnvironment() {
        static const std::string Entry = "QUOLM_SHOW_WINDOW=maximized";
        const std::string name = Entry.substr(0, Entry.find('=') + 1);
        for (char** e = environ; e && *e; ++e) {
            if (std::strncmp(*e, name.c_str(), name.size()) != 0) {
                Entries.push_back(*e);
            }
        }
        Entries.push_back(const_cast<char*>(Entry.c_str()));
        Entries.push_back(nullptr);
    }
    char* const* Get() const { return Entries.data(); }

private:
    std::vector<char*> Entries;
};

} // namespace

bool WriteAllBytes(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written == 0) {
            errno = EIO; // nothing written and no error: errno would say nothing
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

TStarted StartProgramFd(int program, const std::string& argument,
                        const std::string& workingFolder) {
    TStarted started;
    // The child reports a failed start through this pipe: the step and the error; a successful
    // exec closes it.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        started.Error = errno;
        return started;
    }
    TFd readEnd{pipeEnds[0]};
    TFd writeEnd{pipeEnds[1]};
    const char* name = "fennick";
    char* const argv[] = {const_cast<char*>(name), const_cast<char*>(argument.c_str()), nullptr};
    const TChildEnvironment environment;
    const pid_t child = fork();
    if (child < 0) {
        started.Error = errno;
        return started;
    }
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        int failure[2] = {0, 0}; // 0: the working folder, 1: running the program
        if (workingFolder.empty() || chdir(workingFolder.c_str()) == 0) {
            fexecve(program, argv, environment.Get());
            failure[0] = 1;
        }
        failure[1] = errno;
        [[maybe_unused]] const ssize_t ignored = write(writeEnd.Value, failure, sizeof failure);
        _exit(127);
    }
    close(writeEnd.Value);
    writeEnd.Value = -1;
    int failure[2] = {0, 0};
    ssize_t got;
    do {
        got = read(readEnd.Value, failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    if (got == sizeof failure) {
        WaitForProcess(child);
        started.ExecFailed = failure[0] == 1;
        started.Error = failure[1];
        return started;
    }
    started.Process = child;
    return started;
}

TStarted StartProgramImage(const unsigned char* image, std::size_t size,
                           const std::string& argument, const std::string& workingFolder) {
    TStarted started;
    // Asked for as executable: a system that seals in-memory files against it by default
    // would refuse the start otherwise. Older systems know no such flag.
    TFd program{memfd_create("fennick", MFD_CLOEXEC | MFD_EXEC)};
    if (program.Value < 0 && errno == EINVAL) {
        program.Value = memfd_create("fennick", MFD_CLOEXEC);
    }
    if (program.Value < 0 || !WriteAllBytes(program.Value, image, size)) {
        started.Error = errno;
        return started;
    }
    return StartProgramFd(program.Value, argument, workingFolder);
}

void WaitForProcess(pid_t process) {
    int status = 0;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace quolm::plugin
