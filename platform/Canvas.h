#pragma once
// A paint box's canvas without a window: a 32-bit pixel surface with the drawing operations the
// views use. Pixels are 0xFFRRGGBB, row-major with a stride of Width(), so a widget can wrap
// them in a QImage (Format_RGB32) and blit them with one drawImage.
//
// Colours are passed as Windows colour values, 0x00BBGGRR; the top byte is ignored. Rectangles
// are (left, top, right, bottom) with right and bottom exclusive; a rectangle with right <= left
// or bottom <= top draws nothing. Every operation clips to the surface.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace quolm {

using TColor = std::uint32_t; // 0x00BBGGRR

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}

// What PixelAt answers for a point outside the surface.
constexpr TColor ColorInvalid = 0xFFFFFFFF;

constexpr std::uint32_t PixelFromColor(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr TColor ColorFromPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

// Leaves the elements a vector grows by unset: a picture about to be drawn over whole need not
// be filled first (at 800 x 600, the fill takes longer than a band of the drawing).
template <class T> struct TUnsetAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = TUnsetAllocator<U>; };
    TUnsetAllocator() = default;
    template <class U> TUnsetAllocator(const TUnsetAllocator<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... TArgs> void construct(U* p, TArgs&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<TArgs>(args)...);
    }
};

class TCanvas {
public:
    TCanvas() = default;
    TCanvas(int width, int height) { SetSize(width, height); }

    // New dimensions (negative ones count as 0); every pixel becomes black.
    void SetSize(int width, int height);
    // The size without the black: the pixels are unset until drawn, for a picture that is
    // drawn over whole at once.
    void SetSizeForOverwrite(int width, int height);
    int Width() const { return W; }
    int Height() const { return H; }

    // Width() * Height() pixels, 0xFFRRGGBB, row after row.
    const std::uint32_t* Pixels() const { return Data.data(); }
    std::uint32_t* Pixels() { return Data.data(); }
    // The colour of one pixel, or ColorInvalid outside the surface.
    TColor PixelAt(int x, int y) const;

    void FillRect(int left, int top, int right, int bottom, TColor brush);
    // A one-pixel outline in `pen` on the rectangle's own border pixels, the inside in `brush`.
    void Rectangle(int left, int top, int right, int bottom, TColor pen, TColor brush);
    // From (x1, y1) towards (x2, y2); the end point itself is not drawn.
    void Line(int x1, int y1, int x2, int y2, TColor pen);
    void SetPixel(int x, int y, TColor colour);
    // The dotted focus frame: every other pixel of the rectangle's border (those with x + y
    // even) is inverted, so drawing the same frame twice gives back the picture.
    void FocusRect(int left, int top, int right, int bottom);
    // Copies `source` with its top-left corner at (x, y).
    void DrawBitmap(int x, int y, const TCanvas& source);

private:
    // The rectangle cut down to the surface; false when nothing of it is left.
    bool Clip(int& left, int& top, int& right, int& bottom) const;
    void Invert(int x, int y) {
        Data[std::size_t(y) * std::size_t(W) + std::size_t(x)] ^= 0xFFFFFFu;
    }

    int W = 0, H = 0;
    std::vector<std::uint32_t, TUnsetAllocator<std::uint32_t>> Data;
};

} // namespace quolm
