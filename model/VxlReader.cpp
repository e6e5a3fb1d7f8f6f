// The VXL reader: every offset, count and size taken from the file is checked before use.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "model/CellAllocator.h"
#include "model/Voxel.h"
#include "model/VxlInput.h"
#include "platform/UsableProcessors.h"

namespace quolm {

namespace {

// Marks a column without voxels in both offset tables; the writer stores -1 there too.
constexpr std::int32_t NoColumn = -1;

// Reads `count` little-endian 32-bit entries; returns false on a short read.
bool ReadTable(TVxlInput& file, std::int64_t position, std::size_t count,
               std::vector<std::int32_t>& table, bool& osError) {
    table.resize(count);
    // The bytes land in the table unswapped, so the little-endian entries need a little-endian
    // machine.
    const std::size_t bytes = count * sizeof(std::int32_t);
    const std::int64_t got = file.ReadAt(position, table.data(), bytes);
    // Lets the caller tell a failed read, or a position ReadAt refuses, from input that merely
    // ends too early.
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

// What the decoding of a section's columns read: the span data, the column tables (column
// y * NX + x), the grid's sides, and the grid they are decoded into (x outermost, z innermost).
struct TColumnJob {
    const std::uint8_t* Data;
    std::int64_t Size;
    const std::int32_t* Starts;
    const std::int32_t* Ends;
    int NX, NY, NZ;
    TVoxelPacked* Grid;
};

// The first fault met, with the column it was met in (columns counted y * NX + x).
struct TColumnFault {
    std::uint8_t Code = VxlOk;
    std::size_t Column = std::size_t(-1);
    int SpansPastColumn = 0;
};

// Decodes the columns of x in [x0, x1), in the order y then x, up to the first fault.
TColumnFault DecodeColumnRange(const TColumnJob& job, int x0, int x1) {
    TColumnFault fault;
    TSpanDecoder decoder{job.Data, job.Size, fault.SpansPastColumn};
    const std::size_t nz = std::size_t(job.NZ);
    for (int y = 0; y < job.NY; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(job.NX) + std::size_t(x);
            TVoxelPacked* column =
                job.Grid + (std::size_t(x) * std::size_t(job.NY) + std::size_t(y)) * nz;
            if (job.Starts[i] == NoColumn || job.Ends[i] == NoColumn) {
                std::fill(column, column + nz, TVoxelPacked(0));
                continue;
            }
            const std::uint8_t result = decoder.Column(column, job.NZ, job.Starts[i], job.Ends[i]);
            if (result != VxlOk) {
                fault.Code = result;
                fault.Column = i;
                return fault;
            }
        }
    }
    fault.SpansPastColumn = 0; // counted only with the fault it ended on
    return fault;
}

// Each thread decodes at least this many cells (a thread's start costs about as much as
// filling a few hundred thousand cells where the memory is in use already), and no more than
// this many threads run.
constexpr std::size_t CellsPerThread = std::size_t(1) << 20;
constexpr std::size_t MostThreads = 8;

// Decodes every column into the grid. Each column reads only its own spans and writes only
// its own cells, so a large grid is split into ranges of x (each a run of the grid's memory)
// decoded at once; the fault told is the one a decoding column by column in the order y then
// x meets first, whatever the threads.
TColumnFault DecodeColumns(const TColumnJob& job) {
    const std::size_t cells = std::size_t(job.NX) * std::size_t(job.NY) * std::size_t(job.NZ);
    const std::size_t most =
        std::min({std::size_t(UsableProcessors()), MostThreads, std::size_t(job.NX)});
    const int ranges =
        int(std::clamp<std::size_t>(cells / CellsPerThread, 1, std::max<std::size_t>(most, 1)));
    std::vector<TColumnFault> faults(static_cast<std::size_t>(ranges));
    const auto range = [&](int r) {
        faults[std::size_t(r)] =
            DecodeColumnRange(job, job.NX * r / ranges, job.NX * (r + 1) / ranges);
    };
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(ranges - 1)); // before any starts: none is left unjoined
    int inlineFrom = 1; // the ranges from here on that no thread took run here
    for (; inlineFrom < ranges; ++inlineFrom) {
        try {
            threads.emplace_back(range, inlineFrom);
        } catch (const std::system_error&) {
            break; // no more threads to be had
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    range(0);
    for (int r = inlineFrom; r < ranges; ++r) {
        range(r);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    TColumnFault first;
    for (const TColumnFault& f : faults) {
        if (f.Code != VxlOk && f.Column < first.Column) {
            first = f;
        }
    }
    return first;
}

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
                if (budget.CountOnly) {
                    // Each column is decoded into one column's room and counted there: the same
                    // checks, and no grid.
                    std::vector<TVoxelPacked> scratch(static_cast<std::size_t>(nz));
                    TSpanDecoder decoder{data.data(), length, budget.SpansPastColumn};
                    for (std::size_t i = 0; i < columns; ++i) {
                        if (starts[i] == NoColumn || ends[i] == NoColumn) {
                            continue;
                        }
                        const std::uint8_t result =
                            decoder.Column(scratch.data(), nz, starts[i], ends[i]);
                        if (result != VxlOk) {
                            return result;
                        }
                        budget.Voxels += std::uint64_t(
                            std::count_if(scratch.begin(), scratch.end(),
                                          [](TVoxelPacked w) { return (w & UsedMask) != 0; }));
                    }
                    return VxlOk;
                }
                AllocateCellsUnset();
                const TColumnFault fault = DecodeColumns(
                    {data.data(), length, starts.data(), ends.data(), nx, ny, nz, Data.data()});
                budget.SpansPastColumn += fault.SpansPastColumn;
                return fault.Code;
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
