// The VXL writer. The file is built in memory, then written step by step, so that a short
// write is reported with the message of the step that failed.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "model/Voxel.h"
#include "platform/LargePages.h"
#include "platform/SaveFile.h"

namespace quolm {

namespace {

void PutInt32(std::vector<std::uint8_t>& file, std::size_t at, std::int32_t value) {
    std::memcpy(file.data() + at, &value, sizeof value);
}

template <typename T> void Append(std::vector<std::uint8_t>& file, const T& record) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    file.insert(file.end(), bytes, bytes + sizeof record);
}

// The most bytes one column's spans take: runs of one voxel with one empty cell between them
// (five bytes for every two cells) and the closing span.
std::size_t ColumnByteBound(int nz) {
    return 5 * ((std::size_t(nz) + 1) / 2) + 3;
}

// The body offsets of the file are signed 32-bit numbers.
constexpr std::size_t MaxBodyBytes = 0x7FFFFFFF;

// The most bytes a file of these sections takes, whatever their cells hold; a body past the
// limit of the offsets counts only as far as one byte past it, since it is refused then.
std::size_t FileByteBound(const std::vector<std::unique_ptr<TVoxelSection>>& sections) {
    std::size_t records = sizeof(TVoxelHeader), body = 0;
    for (const auto& section : sections) {
        const std::size_t columns = std::size_t(section->XSize()) * section->YSize();
        records += sizeof(TVoxelSectionHeader) + sizeof(TVoxelSectionTailer);
        body += columns * (8 + ColumnByteBound(section->ZSize()));
    }
    return records + std::min(body, MaxBodyBytes + 1);
}

} // namespace

// One column's cells as the writer needs them: bit masks of the cells that begin and that end
// a run of voxels, and each cell's (colour, normal) byte pair, padded so that runs can be
// copied in fixed chunks. Walking the masks' bits keeps the work per run, not per cell.
struct TColumnRuns {
    static constexpr int Chunk = 8; // voxels copied per step
    static constexpr int Words = 4; // 256 cells
    std::array<std::uint64_t, Words> Starts{};
    std::array<std::uint64_t, Words> Ends{};
    std::array<std::uint16_t, 64 * Words + Chunk> Pairs{};

    // Reads the column; false when it holds no voxel.
    bool Load(const TVoxelPacked* column, int nz) {
        std::array<std::uint64_t, Words + 1> used{}; // one more, always empty, above the top
        for (int word = 0; word * 64 < nz; ++word) {
            std::uint64_t bits = 0;
            for (int z = 64 * word; z < std::min(nz, 64 * word + 64); ++z) {
                const TVoxelPacked cell = column[z];
                bits |= std::uint64_t((cell & UsedMask) >> 16) << (z & 63);
                // colour byte first, then the normal byte, as the file stores them
                Pairs[std::size_t(z)] =
                    std::uint16_t(PackedColour(cell) | (PackedNormal(cell) << 8));
            }
            used[std::size_t(word)] = bits;
        }
        std::uint64_t any = 0;
        for (std::size_t w = 0; w < Words; ++w) {
            const std::uint64_t below = w > 0 ? used[w - 1] >> 63 : 0;
            const std::uint64_t above = used[w + 1] << 63;
            Starts[w] = used[w] & ~((used[w] << 1) | below);
            Ends[w] = used[w] & ~((used[w] >> 1) | above);
            any |= used[w];
        }
        return any != 0;
    }
    void CopyChunk(std::uint8_t* out, int z) const {
        std::memcpy(out, &Pairs[std::size_t(z)], 2 * Chunk);
    }
    // Writes the column's spans to `out`; gives the end of what was written.
    std::uint8_t* Encode(std::uint8_t* out, int nz) {
        int z = 0; // just above the previous run
        std::size_t ws = 0, we = 0;
        std::uint64_t s = Starts[0], e = Ends[0];
        for (;;) {
            while (s == 0 && ++ws < Words) {
                s = Starts[ws];
            }
            if (s == 0) {
                break;
            }
            while (e == 0) {
                e = Ends[++we]; // every run that starts also ends
            }
            const int from = int(64 * ws) + std::countr_zero(s);
            const int to = int(64 * we) + std::countr_zero(e) + 1;
            s &= s - 1;
            e &= e - 1;
            const int run = to - from;
            out[0] = std::uint8_t(from - z); // skip
            out[1] = std::uint8_t(run);
            // Most runs fit one chunk, copied whole: the bytes past the run are overwritten
            // next or never used.
            CopyChunk(out + 2, from);
            for (int i = Chunk; i < run; i += Chunk) {
                CopyChunk(out + 2 + 2 * i, from + i);
            }
            out += 2 + 2 * run;
            *out++ = std::uint8_t(run);
            z = to;
        }
        if (z < nz) { // the closing span over the empty top cells
            out[0] = std::uint8_t(nz - z);
            out[1] = 0;
            out[2] = 0;
            out += 3;
        }
        return out;
    }
};

void TVoxelSection::WriteBody(std::vector<std::uint8_t>& file) {
    const int nx = XSize(), ny = YSize(), nz = ZSize();
    const std::int64_t columns = std::int64_t(nx) * ny;
    const std::int64_t p = std::int64_t(file.size());
    Tailer.SpanStartOfs = std::int32_t(p - 8 * columns);
    Tailer.SpanEndOfs = std::int32_t(p - 4 * columns);
    Tailer.SpanDataOfs = std::int32_t(p);
    const std::size_t startTable = std::size_t(Tailer.SpanStartOfs);
    const std::size_t endTable = std::size_t(Tailer.SpanEndOfs);

    // A column's spans are assembled here first, with room for a whole last chunk.
    std::vector<std::uint8_t> spans(ColumnByteBound(nz) + 2 * TColumnRuns::Chunk);
    TColumnRuns runs;
    const TVoxelSection& grid = *this; // read only: a grid without memory stays so
    const bool mayHoldVoxels = HasGridMemory();
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            std::int32_t start = -1, end = -1;
            if (mayHoldVoxels && runs.Load(grid.Column(x, y), nz)) {
                std::uint8_t* last = runs.Encode(spans.data(), nz);
                start = std::int32_t(std::int64_t(file.size()) - p);
                file.insert(file.end(), spans.data(), last);
                end = std::int32_t(std::int64_t(file.size()) - p - 1);
            }
            const std::size_t entry = 4 * (std::size_t(y) * nx + x);
            PutInt32(file, startTable + entry, start);
            PutInt32(file, endTable + entry, end);
        }
    }
}

// One write of the save, with the message that reports it when it comes up short.
struct TVxlWriteStep {
    std::size_t Offset;
    std::size_t Length;
    std::string Message;
};

struct TVxlLayout {
    std::vector<std::uint8_t> Bytes;
    std::vector<TVxlWriteStep> Steps;
    std::string TooLarge; // set when the offsets would not fit the file's 32-bit fields
};

namespace {

TVxlLayout BuildFile(TVoxelHeader& header, std::vector<std::unique_ptr<TVoxelSection>>& sections) {
    TVxlLayout out;
    std::vector<std::uint8_t>& file = out.Bytes;
    // Room for the largest file these sections can make, so that the bytes are never moved
    // while the file grows; only the pages written take memory, large pages where it is large.
    file.reserve(FileByteBound(sections));
    AdviseLargePages(file.data(), file.capacity());
    auto step = [&](std::size_t from, std::string message) {
        out.Steps.push_back({from, file.size() - from, std::move(message)});
    };

    file.resize(sizeof(TVoxelHeader)); // filled in once the body size is known
    step(0, "Could not write Voxel Header (pass 2)");
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const std::size_t from = file.size();
        Append(file, sections[k]->Header);
        step(from, "Could not write Voxel Section Header #" + std::to_string(k + 1) + "(pass 2)");
    }
    const std::size_t bodyStart = file.size();
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const std::size_t from = file.size();
        const std::size_t columns = std::size_t(sections[k]->XSize()) * sections[k]->YSize();
        file.resize(file.size() + 8 * columns);
        sections[k]->WriteBody(file);
        step(from, "Could not write Voxel Section Body #" + std::to_string(k + 1) + " (pass 1)");
        if (file.size() - bodyStart > MaxBodyBytes && out.TooLarge.empty()) {
            out.TooLarge = out.Steps.back().Message + ": the model is too large for a VXL file";
        }
    }
    const std::size_t bodyEnd = file.size();
    for (std::size_t j = 0; j < sections.size(); ++j) {
        TVoxelSectionTailer& tailer = sections[j]->Tailer;
        tailer.SpanStartOfs -= std::int32_t(bodyStart);
        tailer.SpanEndOfs -= std::int32_t(bodyStart);
        tailer.SpanDataOfs -= std::int32_t(bodyStart);
        const std::size_t from = file.size();
        Append(file, tailer);
        step(from, "Could not write Voxel Section Tailer #" + std::to_string(j) + "(pass 2)");
    }
    header.BodySize = std::uint32_t(bodyEnd - bodyStart);
    std::memcpy(file.data(), &header, sizeof header);
    return out;
}

} // namespace

std::vector<std::uint8_t> TVoxel::SaveToBytes() {
    return BuildFile(Header, Sections).Bytes;
}

TFileResult TVoxel::SaveToFile(const std::string& name, const TSaveOptions& options) {
    if (!Loaded || !ReadsGrids) {
        // A model that never loaded (or was read without its voxels) has nothing a file could
        // hold.
        return FileFailure(TResultKind::NothingToSave, name, "there is no model to save");
    }
    std::vector<std::string> notices;
    ErrorCode = VxlOk;
    ErrorMessage.clear();
    ErrorReason = {};
    Filename = name;
    try {
        TVxlLayout layout = BuildFile(Header, Sections);
        if (!layout.TooLarge.empty()) {
            Fail(VxlShortWrite, layout.TooLarge);
        } else {
            TSaveFile file(name, options);
            notices = file.Notices();
            for (const TVxlWriteStep& step : layout.Steps) {
                if (file.Write(layout.Bytes.data() + step.Offset, step.Length) != step.Length) {
                    ErrorReason = file.Error();
                    Fail(VxlShortWrite, step.Message);
                    break;
                }
            }
            if (ErrorCode == VxlOk && !file.Commit()) {
                ErrorReason = file.Error();
                // The header's place was filled last.
                Fail(VxlShortWrite, layout.Steps.front().Message);
            }
        }
    } catch (const std::system_error& e) {
        TFileResult refused = SystemFailure(TResultKind::CannotWrite, name, e);
        refused.Notices = notices;
        return refused;
    }
    if (ErrorCode == VxlOk) {
        TFileResult written;
        written.File = name;
        written.Notices = notices;
        return written;
    }
    TFileResult result = FileFailure(TResultKind::WriteFailed, name, ErrorMessage, ErrorCode);
    result.Notices = notices;
    if (ErrorReason) {
        result.Reason = ErrorReason.message();
    }
    return result;
}

} // namespace quolm
