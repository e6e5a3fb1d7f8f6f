#pragma once
// A program written to a file of its own, in a folder only this user can enter, made for one
// run and removed with everything in it when the object goes.

#include <cstddef>
#include <string>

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

    const std::string& Path() const { return Program; }
    const std::string& Folder() const { return PrivateFolder; }

private:
    void Remove() noexcept;

    std::string PrivateFolder;
    std::string Program;
};

// Whether programs may be started from files in `folder` (false on a noexec mount).
bool FolderAllowsPrograms(const std::string& folder);

} // namespace quolm::plugin
