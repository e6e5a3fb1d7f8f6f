#pragma once
// The voxel squares of a back-to-front walk, painted into a canvas. Internal to the drawing.
//
// The part of a square that the very next square of the walk covers is not painted: the next
// one overwrites it straight away, so the picture is exactly the one of painting every square,
// with fewer pixel writes. Along a column neighbouring voxels often share a square, or overlap
// by half of one (a row or a column of the pair apart).

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "animation/PosedDrawing.h"

namespace quolm::detail {

// Pixel edges of every logical coordinate that can touch the canvas, clamped to it.
class TPixelEdges {
public:
    TPixelEdges(int origin, int extent, const TLogicalMapping& m) {
        // Beyond these logical coordinates a 2 x 2 square lies wholly outside the canvas.
        Low = -(std::max(origin, 0) * m.Units / std::max(m.Pixels, 1)) - 4;
        High = (std::max(extent - origin, 0) * m.Units / std::max(m.Pixels, 1)) + 4;
        Edges.resize(std::size_t(High - Low + 1));
        for (int l = Low; l <= High; ++l) {
            Edges[std::size_t(l - Low)] = std::clamp(origin + m.Scaled(l), 0, extent);
        }
    }
    // Whether the square from logical l to l + 2 can touch the canvas.
    bool Holds(std::int64_t l) const { return l >= Low && l + 2 <= High; }
    int operator[](std::int64_t l) const { return Edges[std::size_t(l - Low)]; }

private:
    int Low = 0, High = 0;
    std::vector<int> Edges;
};

class TSquarePainter {
public:
    TSquarePainter(TCanvas& canvas, const TLogicalMapping& mapping)
        : Columns(mapping.OriginX, canvas.Width(), mapping),
          Rows(mapping.OriginY, canvas.Height(), mapping), Pixels(canvas.Pixels()),
          Stride(std::size_t(canvas.Width())) {}

    // The 2 x 2 square at logical (x, y) in `pixel` (0xFFRRGGBB).
    void Square(std::int64_t x, std::int64_t y, std::uint32_t pixel) {
        if (!Columns.Holds(x) || !Rows.Holds(y)) {
            Flush(); // wholly outside: it covers nothing of the pending square
            return;
        }
        const TRect next{Columns[x], Rows[y], Columns[x + 2], Rows[y + 2], pixel};
        if (HasPending && (x != PendingX || y != PendingY)) {
            FillUncovered(Pending, next);
        }
        Pending = next;
        PendingX = x;
        PendingY = y;
        HasPending = true;
    }
    // Paints the last square whole; call at the end of every walk.
    void Flush() {
        if (HasPending) {
            Fill(Pending.Left, Pending.Top, Pending.Right, Pending.Bottom, Pending.Pixel);
            HasPending = false;
        }
    }

private:
    struct TRect {
        int Left, Top, Right, Bottom;
        std::uint32_t Pixel;
    };

    // Paints `p` less what `next` covers of it where that leaves one band of whole rows or
    // whole columns (the next square lies above or below, left or right, or over all of it);
    // otherwise all of `p`.
    void FillUncovered(const TRect& p, const TRect& next) {
        int left = p.Left, top = p.Top, right = p.Right, bottom = p.Bottom;
        if (next.Left == left && next.Right == right) {
            if (!Trim(top, bottom, next.Top, next.Bottom)) {
                return;
            }
        } else if (next.Top == top && next.Bottom == bottom) {
            if (!Trim(left, right, next.Left, next.Right)) {
                return;
            }
        }
        Fill(left, top, right, bottom, p.Pixel);
    }
    // Cuts [first, last) to what [coveredFirst, coveredLast) leaves of it at one end; false
    // when nothing is left. Left whole when the covered part lies inside.
    static bool Trim(int& first, int& last, int coveredFirst, int coveredLast) {
        if (coveredFirst <= first) {
            first = std::max(first, coveredLast);
        } else if (coveredLast >= last) {
            last = std::min(last, coveredFirst);
        }
        return first < last;
    }

    void Fill(int left, int top, int right, int bottom, std::uint32_t pixel) {
        if (left >= right) {
            return;
        }
        const std::array<std::uint32_t, 4> quad{pixel, pixel, pixel, pixel};
        const int width = right - left, height = bottom - top;
        if (width >= 4 && width <= 8 && height >= 4 && height <= 8) {
            // Zoom 2 to 4: the first four rows and the last four, overlapping, without a
            // branch that depends on the size (which changes from square to square).
            std::uint32_t* first = Pixels + std::size_t(top) * Stride + left;
            std::uint32_t* last = Pixels + std::size_t(bottom - 4) * Stride + left;
            std::uint32_t* firstEnd = first + width - 4;
            std::uint32_t* lastEnd = last + width - 4;
            for (int r = 0; r < 4; ++r) {
                const std::size_t down = std::size_t(r) * Stride;
                std::memcpy(first + down, quad.data(), sizeof quad);
                std::memcpy(firstEnd + down, quad.data(), sizeof quad);
                std::memcpy(last + down, quad.data(), sizeof quad);
                std::memcpy(lastEnd + down, quad.data(), sizeof quad);
            }
            return;
        }
        if (width >= 4 && width <= 8 && height > 0 && height < 4) { // half a square
            std::uint32_t* line = Pixels + std::size_t(top) * Stride + left;
            for (int r = 0; r < height; ++r, line += Stride) {
                std::memcpy(line, quad.data(), sizeof quad);
                std::memcpy(line + width - 4, quad.data(), sizeof quad);
            }
            return;
        }
        std::uint32_t* line = Pixels + std::size_t(std::max(top, 0)) * Stride;
        for (int row = top; row < bottom; ++row, line += Stride) {
            FillRow(line, left, right, quad);
        }
    }

    // A square is a handful of pixels wide: four at a time, the last four overlapping the ones
    // before, is much faster than a loop or a call to fill.
    static void FillRow(std::uint32_t* line, int left, int right,
                        const std::array<std::uint32_t, 4>& quad) {
        const int width = right - left;
        if (width >= 4 && width <= 8) { // zoom 2 to 4: two stores, no loop
            std::memcpy(line + left, quad.data(), sizeof quad);
            std::memcpy(line + right - 4, quad.data(), sizeof quad);
            return;
        }
        if (width < 4) {
            for (int x = left; x < right; ++x) {
                line[x] = quad[0];
            }
            return;
        }
        for (int x = left; x + 4 < right; x += 4) {
            std::memcpy(line + x, quad.data(), sizeof quad);
        }
        std::memcpy(line + right - 4, quad.data(), sizeof quad);
    }

    TPixelEdges Columns, Rows;
    std::uint32_t* Pixels;
    std::size_t Stride;
    TRect Pending{};
    std::int64_t PendingX = 0, PendingY = 0;
    bool HasPending = false;
};

} // namespace quolm::detail
