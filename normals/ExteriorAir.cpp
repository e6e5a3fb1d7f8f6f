#include "normals/ExteriorAir.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "normals/ColumnBits.h"

namespace quolm {

namespace {

inline bool IsUnmarkedAir(TVoxelPacked cell) {
    return (cell & (UsedMask | ExteriorMarkBit)) == 0;
}

// A column's air, split into the part not reached yet and the part marked. Marks spread over
// whole runs of air, so a run is either all open or all marked. Both halves share one cache
// line: spreading into a neighbour needs both.
struct alignas(64) TColumnState {
    TColumnBits Open, Marked;

    // Marks the open runs that meet `marks`; true if there were any.
    bool Take(const TColumnBits& marks) {
        const TColumnBits seeds = marks & Open;
        if (!seeds.Any()) {
            return false;
        }
        const TColumnBits runs = FillRuns(Open, seeds);
        Open.Remove(runs);
        Marked |= runs;
        return true;
    }
};

// Byte i of entry b is bit i of b: eight marks spread to one byte each.
constexpr std::array<std::uint64_t, 256> MakeByteSpread() {
    std::array<std::uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int i = 0; i < 8; ++i) {
            table[std::size_t(b)] |= std::uint64_t((b >> i) & 1) << (8 * i);
        }
    }
    return table;
}
constexpr std::array<std::uint64_t, 256> ByteSpread = MakeByteSpread();

// Eight bytes of 0 or 1 gathered into the bits of one byte, byte i to bit i.
inline std::uint64_t GatherBytes(const std::uint8_t* bytes) {
    std::uint64_t x;
    std::memcpy(&x, bytes, sizeof x);
    return (x * 0x0102040810204080ull) >> 56;
}

class TExteriorFlood {
public:
    // Throws std::bad_alloc, before anything is changed, when the bit sets cannot be had.
    explicit TExteriorFlood(TVoxelSection& section)
        : Section(section), SizeX(section.GridSizeX()), SizeY(section.GridSizeY()),
          SizeZ(section.GridSizeZ()), Columns(std::size_t(SizeX) * std::size_t(SizeY)),
          State(Columns), Queued(Columns, 0) {
        Pending.reserve(Columns); // a column is on the list at most once: no growth later
    }

    void Run() {
        ReadAir();
        SeedFromTheBoundary();
        Sweep();
        Drain();
        WriteMarks();
    }

private:
    std::size_t ColumnIndex(int x, int y) const { return std::size_t(x) * SizeY + y; }

    // The bytes of a column first, one per cell, in loops the compiler can vectorise; then
    // eight at a time into bits.
    void ReadAir() {
        std::array<std::uint8_t, 256> air{}; // the cells above the column stay 0
        for (int x = 0; x < SizeX; ++x) {
            for (int y = 0; y < SizeY; ++y) {
                const TVoxelPacked* column = Section.Column(x, y);
                for (int z = 0; z < SizeZ; ++z) {
                    air[std::size_t(z)] = (column[z] & UsedMask) == 0 ? 1 : 0;
                }
                TColumnBits& bits = State[ColumnIndex(x, y)].Open;
                for (int i = 0; i < 32; ++i) {
                    bits.W[i / 8] |= GatherBytes(air.data() + 8 * i) << (8 * (i % 8));
                }
            }
        }
    }

    // All air of the columns in the outer layer, and the runs at both ends of the others.
    void SeedFromTheBoundary() {
        TColumnBits ends;
        ends.Set(0);
        ends.Set(SizeZ - 1);
        for (int x = 0; x < SizeX; ++x) {
            for (int y = 0; y < SizeY; ++y) {
                const std::size_t c = ColumnIndex(x, y);
                if (x == 0 || y == 0 || x == SizeX - 1 || y == SizeY - 1) {
                    State[c].Marked = State[c].Open;
                    State[c].Open = TColumnBits{};
                } else {
                    State[c].Take(ends);
                }
            }
        }
    }

    bool Spread(const TColumnBits& marks, std::size_t to) { return State[to].Take(marks); }

    void Enqueue(int x, int y) {
        const std::size_t c = ColumnIndex(x, y);
        if (!Queued[c]) {
            Queued[c] = 1;
            Pending.push_back(std::uint32_t(x) << 8 | std::uint32_t(y));
        }
    }

    // Each column takes the marks of its front and left neighbours, which the sweep has
    // passed, and hands its own back to them; a neighbour that gains marks goes on the list.
    void Sweep() {
        for (int x = 0; x < SizeX; ++x) {
            for (int y = 0; y < SizeY; ++y) {
                const std::size_t c = ColumnIndex(x, y);
                if (x > 0) {
                    Spread(State[ColumnIndex(x - 1, y)].Marked, c);
                }
                if (y > 0) {
                    Spread(State[ColumnIndex(x, y - 1)].Marked, c);
                }
                const TColumnBits marks = State[c].Marked;
                if (x > 0 && Spread(marks, ColumnIndex(x - 1, y))) {
                    Enqueue(x - 1, y);
                }
                if (y > 0 && Spread(marks, ColumnIndex(x, y - 1))) {
                    Enqueue(x, y - 1);
                }
            }
        }
    }

    void Drain() {
        while (!Pending.empty()) {
            const int x = int(Pending.back() >> 8), y = int(Pending.back() & 0xFF);
            Pending.pop_back();
            const std::size_t c = ColumnIndex(x, y);
            Queued[c] = 0;
            const TColumnBits marks = State[c].Marked; // kept in registers while neighbours change
            const auto spreadTo = [&](int nx, int ny) {
                if (Spread(marks, ColumnIndex(nx, ny))) {
                    Enqueue(nx, ny);
                }
            };
            if (x > 0) {
                spreadTo(x - 1, y);
            }
            if (x + 1 < SizeX) {
                spreadTo(x + 1, y);
            }
            if (y > 0) {
                spreadTo(x, y - 1);
            }
            if (y + 1 < SizeY) {
                spreadTo(x, y + 1);
            }
        }
    }

    // Flags := ExteriorMark on the marked cells, 0 everywhere else: the marks spread to one
    // byte per cell first, so that the loop over the cells can be vectorised.
    void WriteMarks() {
        std::array<std::uint8_t, 256> marks;
        for (int x = 0; x < SizeX; ++x) {
            for (int y = 0; y < SizeY; ++y) {
                const TColumnBits& bits = State[ColumnIndex(x, y)].Marked;
                for (int i = 0; i < 32; ++i) {
                    const std::uint64_t bytes = ByteSpread[(bits.W[i / 8] >> (8 * (i % 8))) & 0xFF];
                    std::memcpy(marks.data() + 8 * i, &bytes, sizeof bytes);
                }
                TVoxelPacked* column = Section.Column(x, y);
                for (int z = 0; z < SizeZ; ++z) {
                    column[z] = (column[z] & ~FlagsBits) | (TVoxelPacked(marks[std::size_t(z)]) << 24);
                }
            }
        }
    }

    TVoxelSection& Section;
    const int SizeX, SizeY, SizeZ;
    const std::size_t Columns;
    std::vector<TColumnState> State;
    std::vector<std::uint8_t> Queued;
    std::vector<std::uint32_t> Pending;
};

bool HasMarkedNeighbour(const TVoxelSection& s, int x, int y, int z) {
    const int dx[6] = {1, 0, 0, -1, 0, 0};
    const int dy[6] = {0, 1, 0, 0, -1, 0};
    const int dz[6] = {0, 0, 1, 0, 0, -1};
    for (int i = 0; i < 6; ++i) {
        const int nx = x + dx[i], ny = y + dy[i], nz = z + dz[i];
        if (s.InGrid(nx, ny, nz) && (s.Word(nx, ny, nz) & ExteriorMarkBit) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

void MarkExteriorAirByPasses(TVoxelSection& s) {
    ClearVoxelFlags(s);
    const int sx = s.GridSizeX(), sy = s.GridSizeY(), sz = s.GridSizeZ();
    bool marked = true;
    while (marked) {
        marked = false;
        for (int x = 0; x < sx; ++x) {
            for (int y = 0; y < sy; ++y) {
                TVoxelPacked* column = s.Column(x, y);
                const bool outerColumn = x == 0 || y == 0 || x == sx - 1 || y == sy - 1;
                for (int z = 0; z < sz; ++z) {
                    if (!IsUnmarkedAir(column[z])) {
                        continue;
                    }
                    if (outerColumn || z == 0 || z == sz - 1 || HasMarkedNeighbour(s, x, y, z)) {
                        column[z] |= ExteriorMarkBit;
                        marked = true;
                    }
                }
            }
        }
    }
}

void MarkExteriorAir(TVoxelSection& section) {
    if (section.Cells().empty()) {
        return;
    }
    std::optional<TExteriorFlood> flood;
    try {
        flood.emplace(section);
    } catch (const std::bad_alloc&) {
        MarkExteriorAirByPasses(section);
        return;
    }
    flood->Run(); // allocates nothing more

}

} // namespace quolm
