#pragma once
// A program written to a file of its own, in a folder only this user can enter, made for one
// start. The folder is held open from its making to the start, so that renaming it (in a
// temporary folder where others may rename) cannot put another program in its place; the
// file and the folder go as soon as the program runs, or when the object goes.

#include <cstddef>
#include <string>

#include "plugin/ProgramStart.h"

namespace quolm::plugin {

class TPrivateProgramFile {
public:
    // Makes the folder under the temporary folder and writes `size` bytes of `image` into a
    // "TIH….exe" file in it that only its owner can read, write and run. Throws
    // std::runtime_error when the folder or the file cannot be made or written (nothing stays).
    TPrivateProgramFile(const unsigned char* image, std::size_t size);
    ~TPrivateProgramFile();
    TPrivateProgramFile(const TPrivateProgramFile&) = delete;
    TPrivateProgramFile& operator=(const TPrivateProgramFile&) = delete;

    // Where the file and its folder were made.
    const std::string& Path() const { return Program; }
    const std::string& Folder() const { return PrivateFolder; }

    // Starts the file written, found through the folder held open, as StartProgramFd does;
    // once it runs, the file and the folder are removed.
    TStarted Start(const std::string& argument, const std::string& workingFolder);

private:
    void Remove() noexcept;

    std::string PrivateFolder;
    std::string Program;
    std::string Name; // the file's name in the folder
    int FolderFd = -1;
};

} // namespace quolm::plugin
