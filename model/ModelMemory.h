#pragma once
// How much memory a model's voxel grids take once every section is edited, told before the
// model is read, so that a small file that asks for gigabytes can be questioned first.

#include <cstdint>
#include <string>

namespace quolm {

class TVxlInput;

// Bytes of the grid of one section of these sizes.
std::uint64_t SectionGridBytes(int xSize, int ySize, int zSize);

// The grids of every section the input's header announces and whose tailer is there, from the
// header and the tailers alone; 0 when not even the header is there.
std::uint64_t VxlGridBytes(TVxlInput& input);
// The same for a file; 0 when it cannot be read (loading it then says why).
std::uint64_t VxlFileGridBytes(const std::string& path);

// What a model may take without asking: a quarter of the machine's memory (`physicalBytes`;
// when the system does not say, 0, as much as a load may take at most).
std::uint64_t MemoryAllowanceFor(std::uint64_t physicalBytes);
// MemoryAllowanceFor this machine.
std::uint64_t MemoryAllowance();

// "4.2 GB", "310 MB", "12 KB", "800 bytes": decimal units, two or three figures.
std::string MemorySizeText(std::uint64_t bytes);

} // namespace quolm
