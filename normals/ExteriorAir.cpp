#include "normals/ExteriorAir.h"

#include <new>
#include <optional>

#include "normals/ColumnBytes.h"
#include "normals/ExteriorAirSets.h"

namespace quolm {

TExteriorAirSets::TExteriorAirSets(const TVoxelSection& section)
    : SizeX(section.GridSizeX()), SizeY(section.GridSizeY()), SizeZ(section.GridSizeZ()),
      Range(BitRange(0, SizeZ - 1)), Inner(BitRange(1, SizeZ - 2)),
      State(std::size_t(SizeX) * std::size_t(SizeY)), Queued(State.size(), 0) {
    Pending.reserve(State.size());
}

// One sweep through the columns in memory order does most of the spreading; the work list
// takes the air that winds back towards lower coordinates. Each column is read a few times,
// so the cost grows with the cell count, not with how far the air winds.
void TExteriorAirSets::Flood(const TVoxelSection& section) {
    ReadAir(section);
    SeedFromTheBoundary();
    Sweep();
    Drain();
}

void TExteriorAirSets::ReadAir(const TVoxelSection& section) {
    TColumnBytes air{}; // the bytes above the column stay 0
    for (int x = 0; x < SizeX; ++x) {
        for (int y = 0; y < SizeY; ++y) {
            const TVoxelPacked* column = section.Column(x, y);
            for (int z = 0; z < SizeZ; ++z) {
                air[std::size_t(z)] = (column[z] & UsedMask) == 0 ? 1 : 0;
            }
            State[Index(x, y)] = TColumnState{BitsOfBytes(air, SizeZ), TColumnBits{}};
        }
    }
}

// All air of the columns in the outer layer, and the runs at both ends of the others.
void TExteriorAirSets::SeedFromTheBoundary() {
    TColumnBits ends{};
    ends.Set(0);
    ends.Set(SizeZ - 1);
    for (int x = 0; x < SizeX; ++x) {
        for (int y = 0; y < SizeY; ++y) {
            TColumnState& c = State[Index(x, y)];
            if (x == 0 || y == 0 || x == SizeX - 1 || y == SizeY - 1) {
                c.Marked = c.Open;
                c.Open = TColumnBits{};
            } else {
                c.Take(ends);
            }
        }
    }
}

void TExteriorAirSets::Enqueue(int x, int y) {
    const std::size_t c = Index(x, y);
    if (!Queued[c]) {
        Queued[c] = 1;
        Pending.push_back(std::uint32_t(x) << 8 | std::uint32_t(y));
    }
}

// Each column takes the marks of its front and left neighbours, which the sweep has passed,
// and hands its own back to them; a neighbour that gains marks goes on the list.
void TExteriorAirSets::Sweep() {
    for (int x = 0; x < SizeX; ++x) {
        for (int y = 0; y < SizeY; ++y) {
            TColumnState& c = State[Index(x, y)];
            if (x > 0) {
                c.Take(State[Index(x - 1, y)].Marked);
            }
            if (y > 0) {
                c.Take(State[Index(x, y - 1)].Marked);
            }
            const TColumnBits marks = c.Marked;
            if (x > 0 && State[Index(x - 1, y)].Take(marks)) {
                Enqueue(x - 1, y);
            }
            if (y > 0 && State[Index(x, y - 1)].Take(marks)) {
                Enqueue(x, y - 1);
            }
        }
    }
}

void TExteriorAirSets::Drain() {
    while (!Pending.empty()) {
        const int x = int(Pending.back() >> 8), y = int(Pending.back() & 0xFF);
        Pending.pop_back();
        Queued[Index(x, y)] = 0;
        const TColumnBits marks = State[Index(x, y)].Marked; // stays put while neighbours change
        const auto spreadTo = [&](int nx, int ny) {
            if (State[Index(nx, ny)].Take(marks)) {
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

void WriteExteriorMarks(TVoxelSection& section, const TExteriorAirSets& sets) {
    for (int x = 0; x < sets.SizeX; ++x) {
        for (int y = 0; y < sets.SizeY; ++y) {
            TColumnBytes marks;
            BitsToBytes(sets.Marked(x, y), ExteriorMark, marks);
            TVoxelPacked* column = section.Column(x, y);
            for (int z = 0; z < sets.SizeZ; ++z) {
                column[z] = (column[z] & ~FlagsBits) | (TVoxelPacked(marks[std::size_t(z)]) << 24);
            }
        }
    }
}

namespace {

inline bool IsUnmarkedAir(TVoxelPacked cell) {
    return (cell & (UsedMask | ExteriorMarkBit)) == 0;
}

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

std::optional<TExteriorAirSets> FloodExteriorAir(const TVoxelSection& section) {
    std::optional<TExteriorAirSets> sets;
    if (section.Cells().empty()) {
        return sets;
    }
    try {
        sets.emplace(section);
    } catch (const std::bad_alloc&) {
        return sets;
    }
    sets->Flood(section);
    return sets;
}

void MarkExteriorAir(TVoxelSection& section) {
    if (section.CellCount() == 0) {
        return;
    }
    const std::optional<TExteriorAirSets> sets = FloodExteriorAir(section);
    if (sets) {
        WriteExteriorMarks(section, *sets);
    } else {
        MarkExteriorAirByPasses(section); // the sets' memory could not be had
    }
}

} // namespace quolm
