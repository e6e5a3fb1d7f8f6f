#pragma once
// A box of section cells, corners included: what an edit wrote, for observers that redraw or
// rebuild only that part.

#include <algorithm>

namespace quolm {

struct TCell {
    int X = 0, Y = 0, Z = 0;
    bool operator==(const TCell&) const = default;
};

struct TCellBox {
    TCell Low{0, 0, 0};
    TCell High{-1, -1, -1}; // below Low: no cell

    static TCellBox Of(const TCell& c) { return {c, c}; }
    // The box with corners `a` and `b`, in any order.
    static TCellBox Between(const TCell& a, const TCell& b) {
        TCellBox box = Of(a);
        box.Add(b);
        return box;
    }
    bool Empty() const { return High.X < Low.X || High.Y < Low.Y || High.Z < Low.Z; }
    bool IsOneCell() const { return !Empty() && Low == High; }
    bool Contains(const TCell& c) const {
        return c.X >= Low.X && c.Y >= Low.Y && c.Z >= Low.Z && c.X <= High.X && c.Y <= High.Y &&
               c.Z <= High.Z;
    }
    // The cells on each axis (0 for an empty box).
    int SizeX() const { return Empty() ? 0 : High.X - Low.X + 1; }
    int SizeY() const { return Empty() ? 0 : High.Y - Low.Y + 1; }
    int SizeZ() const { return Empty() ? 0 : High.Z - Low.Z + 1; }
    void Add(const TCell& c) {
        if (Empty()) {
            Low = High = c;
            return;
        }
        Low = {std::min(Low.X, c.X), std::min(Low.Y, c.Y), std::min(Low.Z, c.Z)};
        High = {std::max(High.X, c.X), std::max(High.Y, c.Y), std::max(High.Z, c.Z)};
    }
    void Add(const TCellBox& box) {
        if (!box.Empty()) {
            Add(box.Low);
            Add(box.High);
        }
    }
    bool operator==(const TCellBox&) const = default;
};

} // namespace quolm
