/*
 * Runs a program as a child process and gathers its output and the way it ended in a TChildRun.
 * Standard output and error go to two temporary files, which are read back after waitpid has
 * reported the end. Until the spawn succeeds Started stays false and Failure tells why; a failed
 * wait leaves Started true with Failure set.
 */
#include "platform/ChildProcess.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quolm {

namespace {

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TTempFile = std::unique_ptr<std::FILE, TFileCloser>;

// The child wrote through a duplicate of this descriptor and so moved the shared file position;
// the rewind goes back to the first byte.
std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

struct TSpawnActions {
    posix_spawn_file_actions_t Actions;
    TSpawnActions() { posix_spawn_file_actions_init(&Actions); }
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&Actions); }
};

} // namespace

TChildRun RunSelf(const std::vector<std::string>& arguments) {
    return RunProgram("/proc/self/exe", arguments);
}

TChildRun RunProgram(const std::string& path, const std::vector<std::string>& arguments) {
    TChildRun run;
    // Unnamed files that vanish when closed: a child may print more than a pipe holds.
    const TTempFile out(std::tmpfile()), err(std::tmpfile());
    if (!out || !err) {
        run.Failure = std::string("cannot make a temporary file: ") + std::strerror(errno);
        return run;
    }
    // Only the child of this job gets them (the dup2 below clears the flag on its copies).
    fcntl(fileno(out.get()), F_SETFD, FD_CLOEXEC);
    fcntl(fileno(err.get()), F_SETFD, FD_CLOEXEC);
    TSpawnActions actions;
    posix_spawn_file_actions_addopen(&actions.Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions.Actions, fileno(out.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions.Actions, fileno(err.get()), STDERR_FILENO);
    std::vector<std::string> words{"quolm-cli"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change or go away before the spawn.
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, path.c_str(), &actions.Actions, nullptr, argv.data(), environ);
    // posix_spawn returns the error number itself instead of setting errno.
    if (spawned != 0) {
        run.Failure = "cannot start " + path + ": " + std::strerror(spawned);
        return run;
    }
    run.Started = true;
    int status = 0;
    // A signal handled by this process can interrupt the wait while the child still runs, so EINTR
    // means waiting again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            run.Failure = "cannot wait for " + path + ": " + std::strerror(errno);
            return run;
        }
    }
    if (WIFEXITED(status)) {
        run.ExitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.Signal = WTERMSIG(status);
    }
    run.Out = ReadAll(out.get());
    run.Err = ReadAll(err.get());
    return run;
}

} // namespace quolm
