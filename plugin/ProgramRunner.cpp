#include "ProgramRunner.h"

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/TempFile.h"
#include "plugin/PrivateProgramFile.h"
#include "plugin/ProgramStart.h"

namespace quolm::plugin {

namespace {

[[noreturn]] void ThrowStartError(int error) {
    throw std::runtime_error("CreateProcess error:" + std::to_string(error));
}

// Starts the program from a file of its own; a refused start (EACCES: the folder cannot run
// programs after all) is reported so the caller can try memory instead.
TStarted StartFromFile(const TPrivateProgramFile& file, const std::string& argument,
                       const std::string& workingFolder) {
    TStarted started;
    // Another thread's fork may briefly hold the just-written file open (ETXTBSY).
    for (int attempt = 0; attempt < 5; ++attempt) {
        started = StartProgramFile(file.Path(), argument, workingFolder);
        if (started.Error != ETXTBSY) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return started;
}

} // namespace

void RunProgramImage(const unsigned char* image, std::size_t size, const std::string& argument,
                     const std::string& workingFolder, TStartFrom from) {
    if (from == TStartFrom::Automatic && !FolderAllowsPrograms(TempFolder())) {
        from = TStartFrom::Memory;
    }
    if (from != TStartFrom::Memory) {
        TPrivateProgramFile file(image, size);
        const TStarted started = StartFromFile(file, argument, workingFolder);
        if (started.Error == 0) {
            WaitForProcess(started.Process);
            return; // the file and its folder go here
        }
        if (started.Error != EACCES || from == TStartFrom::TemporaryFolder) {
            ThrowStartError(started.Error);
        }
    }
    const TStarted started = StartProgramImage(image, size, argument, workingFolder);
    if (started.Error != 0) {
        ThrowStartError(started.Error);
    }
    WaitForProcess(started.Process);
}

} // namespace quolm::plugin
