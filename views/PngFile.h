#pragma once
// What the PNG writers share: the picture's rows and the file around its zlib stream.

#include <cstdint>
#include <vector>

#include "views/PngDeflate.h"
#include "views/PngRows.h"

namespace quolm {

// Whether the rows keep every pixel's index as they find the palette (a byte a pixel): all but
// the very large pictures, for which a second look costs less than the memory.
bool KeepsIndexes(const TCanvas& canvas);

// Whether libdeflate compresses these rows whole: the build has it and they are not very many.
bool LibdeflateTakesWhole(const TPngRows& rows);

// The PNG file of the picture, its rows compressed by the deflater given.
std::vector<std::uint8_t> EncodeRows(const TCanvas& canvas, const TPngRows& rows,
                                     TPngDeflater deflater);

// The PNG file of the picture: its header, its palette when it has one, the zlib stream of
// its rows in IDAT chunks of at most PngMaxIdatLength bytes, and the end.
std::vector<std::uint8_t> PngFile(const TCanvas& canvas, const TPngRows& rows,
                                  const TZlibBytes& zlib);

} // namespace quolm
