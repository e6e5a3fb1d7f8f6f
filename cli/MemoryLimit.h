#pragma once
// How much memory a model's voxel grids may need before the tool refuses to read it: a quarter
// of the machine's (and no more than a load may take on it), unless --max-memory SIZE, an
// option of every command, says otherwise.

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

} // namespace quolm::cli
