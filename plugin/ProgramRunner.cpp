#include "ProgramRunner.h"

#include <cerrno>

#include "plugin/PrivateProgramFile.h"
#include "plugin/ProgramStart.h"

namespace quolm::plugin {

namespace {

// Whether a failed start from memory means that memory cannot run programs here (no
// in-memory files, or a system that refuses to run them), so that a file may yet.
bool MemoryCannotRun(const TStarted& started) {
    if (!started.ExecFailed) {
        return started.Error != 0; // the in-memory file could not be made at all
    }
    switch (started.Error) {
    case EACCES:
    case EPERM:
    case ENOSYS:
    case ENOENT: // no way to run a descriptor (no /proc, no execveat)
    case EINVAL:
        return true;
    default:
        return false; // the program itself cannot run (ENOEXEC, ENOMEM, ...)
    }
}

} // namespace

void RunProgramImage(const unsigned char* image, std::size_t size, const std::string& argument,
                     const std::string& workingFolder, TStartFrom from) {
    if (from != TStartFrom::TemporaryFolder) {
        const TStarted started = StartProgramImage(image, size, argument, workingFolder);
        if (started.Error == 0) {
            WaitForProcess(started.Process);
            return;
        }
        if (from == TStartFrom::Memory || !MemoryCannotRun(started)) {
            throw TStartError(started.Error);
        }
    }
    TStarted started;
    {
        TPrivateProgramFile file(image, size);
        started = file.Start(argument, workingFolder); // the file is gone once it returns
    }
    if (started.Error != 0) {
        throw TStartError(started.Error);
    }
    WaitForProcess(started.Process);
}

} // namespace quolm::plugin
