#pragma once
// A whole model: the VXL file header and its sections, with the reader and the writer.

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "model/VoxelSection.h"
#include "platform/FileResult.h"
#include "platform/SaveFile.h"

namespace quolm {

#pragma pack(push, 1)
struct TVoxelHeader {
    char FileType[16]; // "Voxel Animation" and a NUL
    std::uint32_t Unknown;
    std::uint32_t NumSections;
    std::uint32_t NumTailers;
    std::uint32_t BodySize;
    std::uint8_t StartPaletteRemap;
    std::uint8_t EndPaletteRemap;
    std::uint8_t Palette[256][3]; // red, green, blue, full 0..255 range
};
#pragma pack(pop)
static_assert(sizeof(TVoxelHeader) == 802, "the VXL file header is 802 bytes");

// Result codes of a load or a save.
enum TVxlResult : std::uint8_t {
    VxlOk = 0,
    VxlShortRead = 1,
    VxlShortWrite = 2,
    VxlEmptySpanData = 3,
    VxlSpanCountMismatch = 5,
    VxlBadSection = 6,
};

// The voxel grids of one model may take at most this many bytes; a file that claims more fails
// to load instead of exhausting memory.
constexpr std::uint64_t MaxModelGridBytes = 4ull << 30;

// The budget of a load's voxel grids on a machine with `physicalBytes` of memory: half of it,
// and never more than MaxModelGridBytes (which is also the budget when the size is unknown, 0).
std::uint64_t GridByteLimitFor(std::uint64_t physicalBytes);

class TVxlInput;
class TVxlOutput;

class TVoxel {
public:
    TVoxel();
    ~TVoxel();
    TVoxel(const TVoxel&) = delete;
    TVoxel& operator=(const TVoxel&) = delete;

    // Reads a whole file. Loaded tells success, ErrorCode and ErrorMessage the failure; the
    // result says the same for a front end, with the system's reason when the file cannot be
    // read at all. Nothing is shown.
    TFileResult LoadFromFile(const std::string& name);
    // Reads a whole model from bytes in memory (same codes and messages as LoadFromFile).
    TFileResult LoadFromBytes(const std::uint8_t* data, std::size_t size,
                              const std::string& name = {});
    // Writes the whole model; ErrorCode tells the result and ErrorReason the system's reason
    // for a short write. The file is replaced only when every write succeeded; a FIFO or a
    // device is written directly. A target the system refuses (one that may not be written,
    // see platform/SaveFile.h) is a CannotWrite result.
    // `options` as platform/SaveFile.h has them (a save only over the file read, ...). A model
    // read without its grids (ReadsGrids false) is never saved.
    TFileResult SaveToFile(const std::string& name, const TSaveOptions& options = {});
    // The bytes SaveToFile writes, built in memory (updates BodySize and the tailers' offsets).
    std::vector<std::uint8_t> SaveToBytes();

    bool Loaded = false;
    // The most bytes the voxel grids of a load may take; checked before each grid is allocated.
    std::uint64_t GridByteLimit;
    std::uint8_t ErrorCode = 0;
    std::string ErrorMessage;
    // Why the system cut the last save short (ENOSPC "No space left on device", EDQUOT,
    // EFBIG); no error when the save succeeded or failed for another reason.
    std::error_code ErrorReason;
    std::string Filename;
    // What the reader noticed in a model it read all the same (a span running past its
    // column's end: "Err").
    std::vector<std::string> Warnings;
    // false: a load reads and checks every section as it always does, but counts the voxels
    // (VoxelCounts, one per section) instead of keeping them; the sections stay empty and take
    // no grid memory, and the model cannot be saved.
    bool ReadsGrids = true;
    std::vector<std::uint64_t> VoxelCounts;
    TVoxelHeader Header{};
    std::vector<std::unique_ptr<TVoxelSection>> Sections;

private:
    void Load(TVxlInput& input);
    void Save(TVxlOutput& output);
    void Fail(std::uint8_t code, const std::string& message);
    // The result of the load just done.
    TFileResult LoadResult() const;
};

} // namespace quolm
