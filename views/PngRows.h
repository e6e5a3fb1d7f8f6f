#pragma once
// A picture as the rows of a PNG file: each row a filter byte, then its pixels. A picture of
// 256 colours or fewer is stored as palette indexes, one byte a pixel; any other as red, green
// and blue. The views' pictures are flat (large areas and runs of one colour), so both are
// found run by run rather than pixel by pixel, and every row is filtered by the row above it
// (the "up" filter): a background, a grid line or the side of a box gives zeros where it goes
// on down the picture. Measured on animation frames and model pictures, it compresses better
// than no filter or the left neighbour, with palette indexes too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Canvas.h"
#include "platform/ParallelFor.h"

namespace quolm {

// The PNG filter of every row.
constexpr std::uint8_t PngUpFilter = 2;

class TPngRows {
public:
    // Looks at every pixel once to find the picture's colours, and with `keepIndexes` keeps
    // each pixel's palette index as it goes (a byte a pixel), so that the rows need not look
    // again; with `parallelFor`, in `bands` bands of rows at once, the same palette and rows.
    // The canvas must outlive this.
    TPngRows(const TCanvas& canvas, bool keepIndexes, const TParallelFor& parallelFor = {},
             int bands = 1);

    bool Indexed() const { return !Colours.empty(); }
    // The colour of each palette index, 0xRRGGBB; empty when the picture is not indexed.
    const std::vector<std::uint32_t>& Palette() const { return Colours; }
    std::size_t RowBytes() const;
    std::size_t TotalBytes() const { return RowBytes() * std::size_t(Canvas.Height()); }

    // Rows first .. first + count - 1 as the file stores them, into `out` (count * RowBytes()
    // bytes). Safe to call on many threads at once.
    void Write(int first, int count, std::uint8_t* out) const;

private:
    // Row y's bytes before filtering.
    void PlainRow(int y, std::uint8_t* out) const;
    void IndexRow(int y, std::uint8_t* out) const;
    void ColourRow(int y, std::uint8_t* out) const;
    std::uint8_t IndexOf(std::uint32_t pixel) const;
    void Unindexed(); // too many colours for a palette

    const TCanvas& Canvas;
    std::vector<std::uint32_t> Colours;
    // An open-addressing table of the palette: pixel (its colour bits) to index.
    std::vector<std::uint32_t> Keys;
    std::vector<std::uint8_t> Indexes;
    std::vector<std::uint8_t> PixelIndexes;           // every pixel's index in its band, when kept
    std::vector<int> BandStarts;                      // the first row of each band
    std::vector<std::array<std::uint8_t, 256>> Remap; // per band: its index to the picture's
    std::vector<char> Identity;                       // per band: whether Remap changes none
};

} // namespace quolm
