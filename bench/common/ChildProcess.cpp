/*
 * Runs a program with its standard output sent into a pipe, collects that output, then waits for
 * the process and checks how it ended. The output is read to its end before the wait, because a
 * child that fills the pipe would block and never exit.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quolm::bench {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Described(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& a : arguments) {
        text += (text.empty() ? "" : " ") + a;
    }
    return text;
}

} // namespace

TChildRun RunChild(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // The pointers borrow from arguments, which must hold at least the program's path: posix_spawn
    // does not search PATH.
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    TChildRun run;
    run.StartSeconds = SteadySeconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process holds a write end open, read would never report the end of the output.
    close(pipeEnds[1]);
    char buffer[256];
    // Zero from read means the child's end is closed; an interrupted read is tried again.
    for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) {
            run.Out.append(buffer, std::size_t(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    // posix_spawn returns its error number, and the throw waits until both pipe ends are closed.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(spawned));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.WallSeconds = SteadySeconds() - run.StartSeconds;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(Described(arguments) + " failed: " + run.Out);
    }
    return run;
}

} // namespace quolm::bench
