#pragma once
// How much memory a model's voxel grids, and a picture with them, may need before the tool
// refuses to read or draw it: a quarter of the machine's (and no more than a load may take on
// it), unless --max-memory SIZE, an option of every command, says otherwise.

#include <cstdint>
#include <string>
#include <vector>

namespace quolm::cli {

// Takes "--max-memory SIZE" out of the command's words and keeps its value for MemoryLimit.
// Throws TUsageError for a size that cannot be read.
void TakeMemoryLimit(std::vector<std::string>& words);
// The limit in bytes.
std::uint64_t MemoryLimit();
// Whether --max-memory set it.
bool MemoryLimitGiven();

// "8GB", "512MB", "3000000000", "1.5GB": decimal units (K, M, G, T, with or without B);
// throws TUsageError otherwise.
std::uint64_t ParseMemorySize(const std::string& text);

// Why `path` is not read when its grids need more than MemoryLimit ("'<path>' needs 4.2 GB of
// memory, ..."), or an empty text when they fit.
std::string MemoryRefusal(const std::string& path, std::uint64_t needed);
// Prints MemoryRefusal on standard error; false when there is one.
bool FitsMemoryOrReport(const std::string& path, std::uint64_t needed);

// The memory a picture of width x height takes while it is drawn into and written as PNG: its
// pixels and the encoded file, and `perPixel` more bytes a pixel that its drawing needs.
std::uint64_t PictureBytes(int width, int height, std::uint64_t perPixel = 0);
// Pictures count against MemoryLimit together with the model they show (`modelBytes`): why a
// picture of width x height needing `pictureBytes` is not made ("a picture of 16384 x 16384
// pixels needs 4.3 GB of memory, ..."), or an empty text when both fit.
std::string PictureMemoryRefusal(int width, int height, std::uint64_t pictureBytes,
                                 std::uint64_t modelBytes);
// Prints PictureMemoryRefusal on standard error; false when there is one.
bool PictureFitsOrReport(int width, int height, std::uint64_t pictureBytes,
                         std::uint64_t modelBytes);

} // namespace quolm::cli
