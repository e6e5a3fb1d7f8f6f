#include "views/PngRows.h"

#include <algorithm>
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

// Row by row: a block of pixels the same as the block above has its colours found already (and
// its indexes kept above); the rest is taken run by run. The band's colours in the order they
// first appear, each pixel's index among them kept in `indexes` when given; false past 256.
bool ScanBand(const TCanvas& canvas, int first, int end, std::uint8_t* indexes,
              std::vector<std::uint32_t>& colours) {
    std::vector<std::uint32_t> keys(TableSize, 0);
    std::vector<std::uint8_t> slots(TableSize, 0);
    const std::size_t w = std::size_t(canvas.Width());
    for (int y = first; y < end; ++y) {
        const std::uint32_t* row = canvas.Pixels() + std::size_t(y) * w;
        std::uint8_t* rowIndexes = indexes ? indexes + std::size_t(y) * w : nullptr;
        for (std::size_t x = 0; x < w;) {
            if (y > first && x + Block <= w &&
                std::memcmp(row + x, row + x - w, Block * sizeof *row) == 0) {
                if (rowIndexes) {
                    std::memcpy(rowIndexes + x, rowIndexes + x - w, Block);
                }
                x += Block;
                continue;
            }
            const std::uint32_t colour = row[x] & ColourBits;
            std::size_t slot = Slot(colour | Taken);
            while (keys[slot] != 0 && keys[slot] != (colour | Taken)) {
                slot = (slot + 1) & (TableSize - 1);
            }
            if (keys[slot] == 0) {
                if (colours.size() == MaxPaletteColours) {
                    return false; // too many colours for a palette
                }
                keys[slot] = colour | Taken;
                slots[slot] = std::uint8_t(colours.size());
                colours.push_back(colour);
            }
            const std::size_t run = RunLength(row + x, w - x, colour);
            if (rowIndexes) {
                std::memset(rowIndexes + x, slots[slot], run);
            }
            x += run;
        }
    }
    return true;
}

} // namespace

// The bands are scanned on their own; the picture's palette is their colours in band order, the
// ones seen before left out: the order in which the colours first appear in the whole picture,
// the same palette for any number of bands.
TPngRows::TPngRows(const TCanvas& canvas, bool keepIndexes, const TParallelFor& parallelFor,
                   int bands)
    : Canvas(canvas) {
    const std::size_t w = std::size_t(canvas.Width());
    const int count = std::clamp(bands, 1, std::max(1, canvas.Height()));
    if (keepIndexes) {
        PixelIndexes.resize(w * std::size_t(canvas.Height()));
    }
    BandStarts.resize(std::size_t(count));
    for (int b = 0; b < count; ++b) {
        BandStarts[std::size_t(b)] = int(std::int64_t(canvas.Height()) * b / count);
    }
    std::vector<std::vector<std::uint32_t>> colours(static_cast<std::size_t>(count));
    std::vector<char> fits(std::size_t(count), 0);
    const auto scan = [&](std::size_t b) {
        const int end = b + 1 < BandStarts.size() ? BandStarts[b + 1] : canvas.Height();
        fits[b] = ScanBand(canvas, BandStarts[b], end, keepIndexes ? PixelIndexes.data() : nullptr,
                           colours[b])
                      ? 1
                      : 0;
    };
    if (count == 1 || !parallelFor) {
        for (std::size_t b = 0; b < std::size_t(count); ++b) {
            scan(b);
        }
    } else {
        parallelFor(std::size_t(count), scan);
    }
    Keys.assign(TableSize, 0);
    Indexes.assign(TableSize, 0);
    Remap.resize(std::size_t(count));
    Identity.assign(std::size_t(count), 1);
    for (std::size_t b = 0; b < std::size_t(count); ++b) {
        if (!fits[b]) {
            Unindexed();
            return;
        }
        for (std::size_t local = 0; local < colours[b].size(); ++local) {
            const std::uint32_t colour = colours[b][local];
            std::size_t slot = Slot(colour | Taken);
            while (Keys[slot] != 0 && Keys[slot] != (colour | Taken)) {
                slot = (slot + 1) & (TableSize - 1);
            }
            if (Keys[slot] == 0) {
                if (Colours.size() == MaxPaletteColours) {
                    Unindexed();
                    return;
                }
                Keys[slot] = colour | Taken;
                Indexes[slot] = std::uint8_t(Colours.size());
                Colours.push_back(colour);
            }
            Remap[b][local] = Indexes[slot];
            Identity[b] &= Indexes[slot] == local ? 1 : 0;
        }
    }
}

void TPngRows::Unindexed() {
    Colours.clear();
    Keys.clear();
    Indexes.clear();
    std::vector<std::uint8_t>().swap(PixelIndexes);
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
        // The index among its band's colours, then among the picture's.
        const std::size_t band =
            std::size_t(std::upper_bound(BandStarts.begin(), BandStarts.end(), y) -
                        BandStarts.begin()) -
            1;
        const std::uint8_t* kept = PixelIndexes.data() + std::size_t(y) * w;
        if (Identity[band]) {
            std::memcpy(out, kept, w);
        } else {
            const std::array<std::uint8_t, 256>& remap = Remap[band];
            for (std::size_t x = 0; x < w; ++x) {
                out[x] = remap[kept[x]];
            }
        }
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
