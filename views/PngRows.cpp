#include "views/PngRows.h"

#include <cstring>

namespace quolm {

namespace {

constexpr std::size_t MaxPaletteColours = 256;
constexpr std::size_t TableSize = 1024; // a quarter full at most: short probes
constexpr std::uint32_t ColourBits = 0xFFFFFF;
constexpr std::uint32_t Taken = 0x1000000; // marks a used slot of the table

std::size_t Slot(std::uint32_t key) {
    return ((key * 0x9E3779B1u) >> 22) & (TableSize - 1);
}

constexpr std::size_t Block = 16;

// Whether the block of pixels from `p` on all have the colour `colour`: one vector
// comparison on most processors.
bool BlockIs(const std::uint32_t* p, std::uint32_t colour) {
    std::uint32_t lanes[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < Block; k += 4) {
        for (std::size_t j = 0; j < 4; ++j) {
            lanes[j] |= p[k + j] ^ colour;
        }
    }
    return ((lanes[0] | lanes[1] | lanes[2] | lanes[3]) & ColourBits) == 0;
}

// How many pixels from `p` on have the colour `colour`, at most `n`; looks at a block at a
// time while they all do.
std::size_t RunLength(const std::uint32_t* p, std::size_t n, std::uint32_t colour) {
    std::size_t i = 1; // the first pixel is of the colour
    while (i < n && i < 4 && ((p[i] ^ colour) & ColourBits) == 0) {
        ++i; // most runs at the edges of shapes are short
    }
    if (i == 4) {
        for (; i + Block <= n && BlockIs(p + i, colour); i += Block) {
        }
        while (i < n && ((p[i] ^ colour) & ColourBits) == 0) {
            ++i;
        }
    }
    return i;
}

} // namespace

// Row by row: a block of pixels the same as the block above has its colours found already (and
// its indexes kept above); the rest is taken run by run.
TPngRows::TPngRows(const TCanvas& canvas, bool keepIndexes) : Canvas(canvas) {
    Keys.assign(TableSize, 0);
    Indexes.assign(TableSize, 0);
    const std::size_t w = std::size_t(canvas.Width());
    if (keepIndexes) {
        PixelIndexes.resize(w * std::size_t(canvas.Height()));
    }
    for (int y = 0; y < canvas.Height(); ++y) {
        const std::uint32_t* row = canvas.Pixels() + std::size_t(y) * w;
        std::uint8_t* indexes = keepIndexes ? PixelIndexes.data() + std::size_t(y) * w : nullptr;
        for (std::size_t x = 0; x < w;) {
            if (y > 0 && x + Block <= w &&
                std::memcmp(row + x, row + x - w, Block * sizeof *row) == 0) {
                if (indexes) {
                    std::memcpy(indexes + x, indexes + x - w, Block);
                }
                x += Block;
                continue;
            }
            const std::uint32_t colour = row[x] & ColourBits;
            std::size_t slot = Slot(colour | Taken);
            while (Keys[slot] != 0 && Keys[slot] != (colour | Taken)) {
                slot = (slot + 1) & (TableSize - 1);
            }
            if (Keys[slot] == 0) {
                if (Colours.size() == MaxPaletteColours) {
                    Colours.clear(); // too many colours for a palette
                    Keys.clear();
                    Indexes.clear();
                    PixelIndexes.clear();
                    return;
                }
                Keys[slot] = colour | Taken;
                Indexes[slot] = std::uint8_t(Colours.size());
                Colours.push_back(colour);
            }
            const std::size_t run = RunLength(row + x, w - x, colour);
            if (indexes) {
                std::memset(indexes + x, Indexes[slot], run);
            }
            x += run;
        }
    }
}

std::size_t TPngRows::RowBytes() const {
    return 1 + std::size_t(Canvas.Width()) * (Indexed() ? 1 : 3);
}

std::uint8_t TPngRows::IndexOf(std::uint32_t colour) const {
    std::size_t slot = Slot(colour | Taken);
    while (Keys[slot] != (colour | Taken)) {
        slot = (slot + 1) & (TableSize - 1);
    }
    return Indexes[slot];
}

void TPngRows::Write(int first, int count, std::uint8_t* out) const {
    const std::size_t bytes = RowBytes() - 1;
    std::vector<std::uint8_t> above(bytes, 0), current(bytes); // above the top row: zeros
    if (first > 0) {
        PlainRow(first - 1, above.data());
    }
    for (int y = first; y < first + count; ++y, out += bytes + 1) {
        PlainRow(y, current.data());
        out[0] = PngUpFilter;
        const std::uint8_t* now = current.data();
        const std::uint8_t* before = above.data();
        std::uint8_t* filtered = out + 1;
        for (std::size_t i = 0; i < bytes; ++i) {
            filtered[i] = std::uint8_t(now[i] - before[i]);
        }
        above.swap(current);
    }
}

void TPngRows::PlainRow(int y, std::uint8_t* out) const {
    if (Indexed()) {
        IndexRow(y, out);
    } else {
        ColourRow(y, out);
    }
}

void TPngRows::IndexRow(int y, std::uint8_t* out) const {
    const std::size_t w = std::size_t(Canvas.Width());
    if (!PixelIndexes.empty()) {
        std::memcpy(out, PixelIndexes.data() + std::size_t(y) * w, w);
        return;
    }
    const std::uint32_t* row = Canvas.Pixels() + std::size_t(y) * w;
    for (std::size_t x = 0; x < w;) {
        const std::uint32_t colour = row[x] & ColourBits;
        const std::size_t run = RunLength(row + x, w - x, colour);
        std::memset(out + x, IndexOf(colour), run);
        x += run;
    }
}

void TPngRows::ColourRow(int y, std::uint8_t* out) const {
    const std::size_t w = std::size_t(Canvas.Width());
    const std::uint32_t* row = Canvas.Pixels() + std::size_t(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
        out[3 * x] = std::uint8_t(row[x] >> 16);
        out[3 * x + 1] = std::uint8_t(row[x] >> 8);
        out[3 * x + 2] = std::uint8_t(row[x]);
    }
}

} // namespace quolm
