/*
 * Packs a block's cells into a byte header followed by runs, and unpacks them again. The writer
 * walks the stored cells once and picks a run kind from the cell it stands on and the one after
 * it. The reader checks the header, goes through the runs once without a target to check them, and
 * only then allocates the block and goes through them again to fill it. Both sides use fixed byte
 * positions, so a change of the layout has to be made in the writer, the reader and HeaderBytes
 * together.
 */
#include "editing/BlockBytes.h"

#include <cstring>
#include <stdexcept>

namespace quolm {

namespace {

constexpr char Magic[8] = {'Q', 'u', 'o', 'l', 'm', 'B', 'l', 'k'};
constexpr std::uint8_t Version = 1;
// Comes to 19, the position of the first run's kind byte.
constexpr std::size_t HeaderBytes = 8 + 1 + 3 + 6 + 1;
constexpr int MaxCountBytes = 4; // 255^3 cells need 24 bits, 4 groups of 7

enum TRunKind : std::uint8_t { RunOutside = 0, RunEmpty = 1, RunSame = 2, RunVoxels = 3 };

// The member bit alone. The reader adds UsedMask, colour and normal to it to make a voxel.
constexpr TVoxelPacked EmptyMember = BlockMemberMask;

bool IsVoxel(TVoxelPacked stored) {
    return (stored & BlockMemberMask) && IsUsed(stored);
}

class TWriter {
public:
    void Byte(std::uint32_t b) { Bytes.push_back(std::uint8_t(b)); }
    // The low byte goes first. The unsigned cast gives a negative number its two's complement
    // form: -2 becomes FE FF.
    void Int16(int v) {
        Byte(std::uint16_t(v) & 0xFF);
        Byte(std::uint16_t(v) >> 8);
    }
    // Writes seven bits at a time, lowest first, with the top bit set while more follow: 300
    // becomes AC 02.
    void Run(TRunKind kind, std::size_t count) {
        Byte(kind);
        do {
            const std::uint8_t low = std::uint8_t(count & 0x7F);
            count >>= 7;
            Byte(count ? low | 0x80 : low);
        } while (count);
    }
    void Voxel(TVoxelPacked stored) {
        Byte(PackedColour(stored));
        Byte(PackedNormal(stored));
    }
    std::vector<std::uint8_t> Bytes;
};

// Reads the runs after the header; writes the cells into `cells` unless it is null, so that a
// first pass checks the whole input before anything is allocated.
std::string ReadRuns(std::span<const std::uint8_t> bytes, std::size_t total, TVoxelPacked* cells) {
    std::size_t pos = HeaderBytes, done = 0;
    // Takes `pos` by reference, so the message names the position reached when it is called.
    auto cut = [&]() { return "the block is cut short at byte " + std::to_string(pos); };
    while (done < total) {
        if (pos >= bytes.size()) {
            return cut();
        }
        const std::size_t runAt = pos;
        const std::uint8_t kind = bytes[pos++];
        if (kind > RunVoxels) {
            return "unknown run kind " + std::to_string(kind) + " at byte " + std::to_string(runAt);
        }
        std::size_t count = 0;
        // A fifth byte is refused before it is read, so the shift stays at 21 or below and the
        // count within 28 bits.
        for (int shift = 0, n = 0;; shift += 7, ++n) {
            if (n == MaxCountBytes) {
                return "the cell count at byte " + std::to_string(runAt + 1) + " is too long";
            }
            if (pos >= bytes.size()) {
                return cut();
            }
            const std::uint8_t b = bytes[pos++];
            count |= std::size_t(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                break;
            }
        }
        // `done` never passes `total`, so the subtraction cannot wrap. This check also keeps the
        // second pass from writing beyond the cells allocated.
        if (count == 0 || count > total - done) {
            return "the run at byte " + std::to_string(runAt) + " counts " + std::to_string(count) +
                   " cells where " + std::to_string(total - done) + " are left";
        }
        // The bytes after the count: a run of 5 like voxels has 2, a run of 5 separate ones has
        // 10, and the other kinds have none.
        const std::size_t payload = kind == RunSame ? 2 : kind == RunVoxels ? 2 * count : 0;
        if (payload > bytes.size() - pos) {
            // Moved to the end so that the message names the place where the bytes ran out.
            pos = bytes.size();
            return cut();
        }
        if (cells) {
            TVoxelPacked* to = cells + done;
            const std::uint8_t* from = bytes.data() + pos;
            for (std::size_t i = 0; i < count; ++i) {
                switch (kind) {
                case RunOutside:
                    to[i] = 0;
                    break;
                case RunEmpty:
                    to[i] = EmptyMember;
                    break;
                case RunSame:
                    // Colour comes first and goes to bits 8 to 15, the normal to bits 0 to 7,
                    // matching the order in TWriter::Voxel.
                    to[i] = EmptyMember | UsedMask | (TVoxelPacked(from[0]) << 8) | from[1];
                    break;
                default:
                    to[i] =
                        EmptyMember | UsedMask | (TVoxelPacked(from[2 * i]) << 8) | from[2 * i + 1];
                    break;
                }
            }
        }
        pos += payload;
        done += count;
    }
    if (pos != bytes.size()) {
        return std::to_string(bytes.size() - pos) + " bytes follow the block's last cell";
    }
    return {};
}

} // namespace

std::vector<std::uint8_t> WriteBlockBytes(const TVoxelBlock& block) {
    if (block.CellCount() == 0) {
        throw std::invalid_argument("a block of no cells has no clipboard bytes");
    }
    const int offsets[3] = {block.Offset.X, block.Offset.Y, block.Offset.Z};
    for (int v : offsets) {
        if (v < -32768 || v > 32767) {
            throw std::invalid_argument("a block's offset of " + std::to_string(v) +
                                        " does not fit its clipboard bytes");
        }
    }
    TWriter out;
    out.Bytes.assign(Magic, Magic + sizeof Magic);
    out.Byte(Version);
    for (int axis = 0; axis < 3; ++axis) {
        out.Byte(std::uint32_t(block.Size(axis)));
    }
    for (int v : offsets) {
        out.Int16(v);
    }
    out.Byte(block.NormalsMode);

    const std::span<const TVoxelPacked> c = block.StoredCells();
    const std::size_t n = c.size();
    std::size_t i = 0;
    // Gives the index just past the last like cell, so `j - i` is the run's length and `j` the
    // next start.
    auto runOf = [&](std::size_t from, auto same) {
        std::size_t j = from;
        while (j < n && same(c[j])) {
            ++j;
        }
        return j;
    };
    while (i < n) {
        const TVoxelPacked w = c[i];
        // Cells outside the block are grouped by the missing member bit alone, and the reader
        // gives them back as 0.
        if (!(w & BlockMemberMask)) {
            const std::size_t j = runOf(i, [](TVoxelPacked v) { return !(v & BlockMemberMask); });
            out.Run(RunOutside, j - i);
            i = j;
        } else if (!IsUsed(w)) {
            const std::size_t j = runOf(i, [](TVoxelPacked v) { return v == EmptyMember; });
            out.Run(RunEmpty, j - i);
            i = j;
        } else if (i + 1 < n && c[i + 1] == w) {
            const std::size_t j = runOf(i, [w](TVoxelPacked v) { return v == w; });
            out.Run(RunSame, j - i);
            out.Voxel(w);
            i = j;
        } else {
            // Voxels one by one, up to a pair of like ones, which the run above takes better.
            std::size_t j = i + 1;
            // For voxels A B C C this stops at the first C: A and B go out as separate voxels,
            // then the next round writes C as a run of 2. The cell at `i` has already failed the
            // pair test, so the run holds at least one voxel.
            while (j < n && IsVoxel(c[j]) && !(j + 1 < n && c[j + 1] == c[j])) {
                ++j;
            }
            out.Run(RunVoxels, j - i);
            for (std::size_t k = i; k < j; ++k) {
                out.Voxel(c[k]);
            }
            i = j;
        }
    }
    // A member of a local object is not moved on return by itself; without std::move the bytes
    // would be copied.
    return std::move(out.Bytes);
}

TBlockReadResult ReadBlockBytes(std::span<const std::uint8_t> bytes, TVoxelBlock& block) {
    // The length is tested first, which keeps memcmp and the fixed positions read below within the
    // input.
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        return {"these are not the bytes of a Quolm block"};
    }
    if (bytes[8] != Version) {
        return {"a Quolm block of version " + std::to_string(bytes[8]) +
                " cannot be read (version 1 can)"};
    }
    const int sizes[3] = {bytes[9], bytes[10], bytes[11]};
    if (sizes[0] == 0 || sizes[1] == 0 || sizes[2] == 0) {
        return {"the block's size " + std::to_string(sizes[0]) + " x " + std::to_string(sizes[1]) +
                " x " + std::to_string(sizes[2]) + " is not 1 to 255 cells on each axis"};
    }
    auto int16At = [&](std::size_t at) {
        // The cast to a signed 16-bit number brings the sign back: FE FF reads as 0xFFFE and
        // becomes -2.
        return int(std::int16_t(std::uint16_t(bytes[at] | (bytes[at + 1] << 8))));
    };
    const std::size_t total = std::size_t(sizes[0]) * std::size_t(sizes[1]) * std::size_t(sizes[2]);
    if (std::string error = ReadRuns(bytes, total, nullptr); !error.empty()) {
        return {error};
    }
    TVoxelBlock read =
        TVoxelBlock::ForOverwrite(sizes[0], sizes[1], sizes[2]); // the runs tell every cell
    read.Offset = {int16At(12), int16At(14), int16At(16)};
    read.NormalsMode = bytes[18];
    // The result is not looked at because the same bytes and total passed the first pass.
    ReadRuns(bytes, total, read.StoredCells().data());
    // The caller's block is assigned only here, after every check, so the error returns above
    // leave it alone.
    block = std::move(read);
    return {};
}

} // namespace quolm
