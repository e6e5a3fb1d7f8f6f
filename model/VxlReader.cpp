// The VXL reader: every offset, count and size taken from the file is checked before use.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>

#include "model/CellAllocator.h"
#include "model/Voxel.h"
#include "model/VxlInput.h"

namespace quolm {

namespace {

constexpr std::int32_t NoColumn = -1;

// Reads `count` little-endian 32-bit entries; returns false on a short read.
bool ReadTable(TVxlInput& file, std::int64_t position, std::size_t count,
               std::vector<std::int32_t>& table, bool& osError) {
    table.resize(count);
    const std::size_t bytes = count * sizeof(std::int32_t);
    const std::int64_t got = file.ReadAt(position, table.data(), bytes);
    osError = got < 0;
    return got == std::int64_t(bytes);
}

// Decodes the spans of the columns into a grid whose cells are not set yet: every cell of a
// column is written once, the empty ones as 0. Each span is checked against the grid and the
// span data once, before its voxels are copied.
struct TSpanDecoder {
    const std::uint8_t* Data;
    std::int64_t Size;
    int& SpansPastColumn;

    // Decodes one column's spans, from offset `pos` to at most `end`; gives a result code.
    std::uint8_t Column(TVoxelPacked* column, int zSize, std::int64_t pos, std::int64_t end) {
        int z = 0;    // where the next span's skip counts from
        int done = 0; // the cells below this hold their values
        while (z < zSize && pos <= end) {
            if (pos < 0 || pos + 1 >= Size) {
                return VxlBadSection;
            }
            z += Data[pos];
            const int count = Data[pos + 1];
            pos += 2;
            if (z >= zSize) {
                break;
            }
            if (z + count > zSize) {
                ++SpansPastColumn;
                return VxlBadSection; // its voxels run out of the grid
            }
            if (pos + 2 * std::int64_t(count) >= Size) {
                return VxlBadSection; // its voxels or its closing count lie past the span data
            }
            std::fill(column + done, column + z, TVoxelPacked(0));
            const std::uint8_t* pair = Data + pos;
            for (int i = 0; i < count; ++i, pair += 2) {
                column[z + i] = UsedMask | (TVoxelPacked(pair[0]) << 8) | pair[1];
            }
            pos += 2 * std::int64_t(count);
            if (Data[pos] != count) {
                return VxlSpanCountMismatch;
            }
            pos += 1;
            z += count;
            done = z;
        }
        std::fill(column + done, column + zSize, TVoxelPacked(0));
        return VxlOk;
    }
};

} // namespace

std::uint8_t TVoxelSection::LoadFromFile(TVxlInput& file, std::int64_t headerPos,
                                         std::int64_t bodyStart, std::int64_t tailerPos,
                                         TGridBudget& budget) {
    const std::uint8_t code = [&]() -> std::uint8_t {
        try {
            if (file.ReadAt(tailerPos, &Tailer, sizeof Tailer) != std::int64_t(sizeof Tailer)) {
                return VxlShortRead;
            }
            if (file.ReadAt(headerPos, &Header, sizeof Header) != std::int64_t(sizeof Header)) {
                return VxlShortRead;
            }
            const int nx = Tailer.XSize, ny = Tailer.YSize, nz = Tailer.ZSize;
            if (nx == 0 || ny == 0) {
                return VxlBadSection; // there is no table to read
            }
            const std::uint64_t gridBytes = std::uint64_t(nx) * ny * nz * sizeof(TVoxelPacked);
            if (!budget.CountOnly) {
                if (gridBytes > budget.Remaining) {
                    budget.Exceeded = true;
                    return VxlBadSection;
                }
                budget.Remaining -= gridBytes;
            }

            const std::size_t columns = std::size_t(nx) * ny;
            std::vector<std::int32_t> starts, ends;
            bool osError = false;
            if (!ReadTable(file, bodyStart + Tailer.SpanStartOfs, columns, starts, osError)) {
                return osError ? VxlBadSection : VxlShortRead;
            }
            if (!ReadTable(file, bodyStart + Tailer.SpanEndOfs, columns, ends, osError)) {
                return osError ? VxlBadSection : VxlShortRead;
            }

            Clear();
            Allocate(nx, ny, nz); // memory only once there are voxels to decode into it
            const bool hasVoxels = std::any_of(starts.begin(), starts.end(),
                                               [](std::int32_t s) { return s != NoColumn; });
            if (hasVoxels) {
                std::int64_t last = NoColumn, first = NoColumn;
                for (std::size_t i = columns; i-- > 0;) {
                    if (ends[i] != NoColumn) {
                        last = ends[i];
                        break;
                    }
                }
                for (std::size_t i = 0; i < columns; ++i) {
                    if (starts[i] != NoColumn) {
                        first = starts[i];
                        break;
                    }
                }
                const std::int64_t length = last - first + 1;
                if (length < 1) {
                    return VxlEmptySpanData;
                }
                // The span data follows the end table; its length must be there before it is
                // allocated.
                const std::int64_t dataPos =
                    bodyStart + Tailer.SpanEndOfs + 4 * std::int64_t(columns);
                if (dataPos < 0) {
                    return VxlBadSection;
                }
                if (dataPos > file.Size() || length > file.Size() - dataPos) {
                    return VxlShortRead;
                }
                // Read whole into a buffer that is not zeroed first, in large pages when it is
                // large: a large model's span data otherwise faults in page by small page.
                std::vector<std::uint8_t, TCellAllocator<std::uint8_t>> data(
                    static_cast<std::size_t>(length));
                const std::int64_t got = file.ReadAt(dataPos, data.data(), std::size_t(length));
                if (got < 0) {
                    return VxlBadSection;
                }
                if (got != length) {
                    return VxlShortRead;
                }
                // Counting only, each column is decoded into one column's room and counted there:
                // the same checks, and no grid.
                std::vector<TVoxelPacked> scratch(budget.CountOnly ? std::size_t(nz) : 0);
                if (!budget.CountOnly) {
                    AllocateCellsUnset();
                }
                TSpanDecoder decoder{data.data(), length, budget.SpansPastColumn};
                for (int y = 0; y < ny; ++y) {
                    for (int x = 0; x < nx; ++x) {
                        const std::size_t i = std::size_t(y) * nx + x;
                        TVoxelPacked* column =
                            budget.CountOnly ? scratch.data() : Data.data() + Index(x, y, 0);
                        if (starts[i] == NoColumn || ends[i] == NoColumn) {
                            std::fill(column, column + nz, TVoxelPacked(0));
                            continue;
                        }
                        const std::uint8_t result = decoder.Column(column, nz, starts[i], ends[i]);
                        if (result != VxlOk) {
                            return result;
                        }
                        if (budget.CountOnly) {
                            budget.Voxels += std::uint64_t(
                                std::count_if(column, column + nz,
                                              [](TVoxelPacked w) { return (w & UsedMask) != 0; }));
                        }
                    }
                }
            }
            return VxlOk;
        } catch (const std::bad_alloc&) {
            budget.OutOfMemory = true;
            return VxlBadSection;
        } catch (const std::out_of_range&) {
            return VxlBadSection;
        }
    }();
    if (code != VxlOk) {
        Allocate(0, 0, 0);
    }
    return code;
}

void TVoxel::Load(TVxlInput& input) {
    const std::int64_t got = input.ReadAt(0, &Header, sizeof Header);
    if (got < 0) {
        throw std::system_error(EIO, std::generic_category(),
                                "Cannot read file '" + Filename + "'");
    }
    if (got != std::int64_t(sizeof Header)) {
        ErrorCode = VxlShortRead;
        ErrorMessage = "Error: Could not read Voxel Header";
        return;
    }
    const std::int64_t n = Header.NumSections;
    std::int64_t headerPos = sizeof(TVoxelHeader);
    const std::int64_t bodyStart = headerPos + std::int64_t(sizeof(TVoxelSectionHeader)) * n;
    std::int64_t tailerPos = bodyStart + std::int64_t(Header.BodySize);
    TGridBudget budget{GridByteLimit};
    budget.CountOnly = !ReadsGrids;

    // Sections are created one by one as they are read, so a header that claims more sections
    // than the file holds costs nothing.
    for (std::int64_t k = 1; k <= n; ++k) {
        Sections.push_back(std::make_unique<TVoxelSection>());
        budget.Voxels = 0;
        const std::uint8_t code =
            Sections.back()->LoadFromFile(input, headerPos, bodyStart, tailerPos, budget);
        if (!ReadsGrids) {
            VoxelCounts.push_back(budget.Voxels);
        }
        for (; budget.SpansPastColumn > 0; --budget.SpansPastColumn) {
            Warnings.push_back("Err");
        }
        ErrorCode = code;
        if (code != VxlOk) {
            ErrorMessage = "Could not read Voxel Section Tailer[" + std::to_string(k) + "]";
            if (budget.Exceeded) {
                ErrorMessage += ": the model's voxel grids would take more than " +
                                std::to_string(GridByteLimit >> 20) + " MiB of memory";
            } else if (budget.OutOfMemory) {
                ErrorMessage += ": not enough memory";
            }
            return;
        }
        headerPos += sizeof(TVoxelSectionHeader);
        tailerPos += sizeof(TVoxelSectionTailer);
    }
    Loaded = true;
}

} // namespace quolm
