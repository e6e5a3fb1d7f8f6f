/*
 * Runs a model load from a file or from memory and turns its outcome into a TFileResult. Both
 * entry points first reset the error state, warnings and counts of an earlier load, then run Load.
 * LoadResult builds the answer from Loaded, ErrorCode and ErrorMessage, so it has meaning only
 * after Load.
 */
#include "model/Voxel.h"

#include <cstring>

#include <algorithm>

#include "model/VxlInput.h"
#include "platform/MessageBox.h"
#include "platform/SystemMemory.h"

namespace quolm {

std::uint64_t GridByteLimitFor(std::uint64_t physicalBytes) {
    if (physicalBytes == 0) {
        return MaxModelGridBytes;
    }
    // 6 GiB of memory gives 3 GiB; 16 GiB would give 8 and is held to 4.
    return std::min(MaxModelGridBytes, physicalBytes / 2);
}

TVoxel::TVoxel() : GridByteLimit(GridByteLimitFor(PhysicalMemoryBytes())) {}
TVoxel::~TVoxel() = default;

TFileResult TVoxel::LoadFromFile(const std::string& name) {
    ErrorCode = VxlOk;
    ErrorMessage.clear();
    Warnings.clear();
    Loaded = false;
    Filename = name;
    VoxelCounts.clear();
    TFileResult result;
    try {
        TVxlFileInput input(name);
        Load(input);
        // LoadResult starts a fresh result, so the stamp and the notice are added after it, while
        // input is still in scope.
        result = LoadResult();
        result.Stamp = input.File().Stamp();
        if (input.File().Notice()) {
            result.Notices.push_back(*input.File().Notice());
        }
    } catch (const std::system_error& e) {
        // LoadResult would call an unreadable file NotAModel; this result carries the system's
        // error instead.
        return SystemFailure(TResultKind::CannotOpen, name, e);
    }
    return result;
}

TFileResult TVoxel::LoadFromBytes(const std::uint8_t* data, std::size_t size,
                                  const std::string& name) {
    ErrorCode = VxlOk;
    ErrorMessage.clear();
    Warnings.clear();
    Loaded = false;
    Filename = name;
    VoxelCounts.clear();
    TVxlMemoryInput input(data, size);
    Load(input);
    return LoadResult();
}

TFileResult TVoxel::LoadResult() const {
    TFileResult result;
    result.File = Filename;
    result.Warnings = Warnings;
    if (Loaded) {
        return result;
    }
    result.Kind = TResultKind::NotAModel;
    result.Code = ErrorCode;
    result.Message = ErrorMessage;
    // The games' models begin with "Voxel Animation" and its closing zero.
    static constexpr char FileType[16] = "Voxel Animation";
    result.ForeignFile = std::memcmp(Header.FileType, FileType, sizeof FileType) != 0;
    // A header too short to read ends the load before any section: its message is a notice.
    result.Notice = ErrorCode == VxlShortRead && Sections.empty();
    return result;
}

void TVoxel::Fail(std::uint8_t code, const std::string& message) {
    ErrorCode = code;
    ErrorMessage = message;
}

} // namespace quolm
