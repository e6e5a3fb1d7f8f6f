// The VXL reader: every offset, count and size taken from the file is checked before use.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>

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

struct TSpanDecoder {
    TVoxelSection& Section;
    const std::vector<std::uint8_t>& Data;
    int& SpansPastColumn;
    std::uint64_t* Counted; // when set, voxels are counted here instead of kept

    bool Has(std::int64_t pos) const { return pos >= 0 && pos < std::int64_t(Data.size()); }

    // Decodes one column's spans into the grid; gives a result code.
    std::uint8_t Column(int x, int y, std::int64_t pos, std::int64_t end) {
        const int zSize = Section.ZSize();
        TVoxelPacked* column = Counted ? nullptr : Section.Column(x, y);
        int z = 0;
        while (z < zSize && pos <= end) {
            if (!Has(pos + 1)) {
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
            }
            for (int i = 0; i < count; ++i) {
                if (z >= zSize || !Has(pos + 1)) {
                    return VxlBadSection; // a voxel outside the grid or the span data
                }
                if (column) {
                    column[z] = PackVoxel(TVoxelUnpacked{Data[pos], Data[pos + 1], 0, 1});
                } else {
                    ++*Counted;
                }
                pos += 2;
                ++z;
            }
            if (!Has(pos)) {
                return VxlBadSection;
            }
            if (Data[pos] != count) {
                return VxlSpanCountMismatch;
            }
            pos += 1;
        }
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
            Allocate(nx, ny, nz); // memory only once a column's voxels are decoded into it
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
                std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
                const std::int64_t got = file.ReadAt(dataPos, data.data(), data.size());
                if (got < 0) {
                    return VxlBadSection;
                }
                if (got != length) {
                    return VxlShortRead;
                }
                TSpanDecoder decoder{*this, data, budget.SpansPastColumn,
                                     budget.CountOnly ? &budget.Voxels : nullptr};
                for (int y = 0; y < ny; ++y) {
                    for (int x = 0; x < nx; ++x) {
                        const std::size_t i = std::size_t(y) * nx + x;
                        if (starts[i] == NoColumn || ends[i] == NoColumn) {
                            continue;
                        }
                        const std::uint8_t result = decoder.Column(x, y, starts[i], ends[i]);
                        if (result != VxlOk) {
                            return result;
                        }
                    }
                }
            }
            CreateViews();
            return VxlOk;
        } catch (const std::bad_alloc&) {
            budget.OutOfMemory = true;
            return VxlBadSection;
        } catch (const std::out_of_range&) {
            return VxlBadSection;
        }
    }();
    if (code != VxlOk) {
        Views = {};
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
