#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace quolm {

void TCanvas::SetSize(int width, int height) {
    W = std::max(width, 0);
    H = std::max(height, 0);
    Data.assign(std::size_t(W) * std::size_t(H), PixelFromColor(0));
}

void TCanvas::SetSizeForOverwrite(int width, int height) {
    W = std::max(width, 0);
    H = std::max(height, 0);
    Data.clear();
    Data.resize(std::size_t(W) * std::size_t(H));
}

TColor TCanvas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= W || y >= H) {
        return ColorInvalid;
    }
    return ColorFromPixel(Data[std::size_t(y) * std::size_t(W) + std::size_t(x)]);
}

bool TCanvas::Clip(int& left, int& top, int& right, int& bottom) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, W);
    bottom = std::min(bottom, H);
    return left < right && top < bottom;
}

void TCanvas::FillRect(int left, int top, int right, int bottom, TColor brush) {
    if (!Clip(left, top, right, bottom)) {
        return;
    }
    const std::uint32_t pixel = PixelFromColor(brush);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = Data.data() + std::size_t(y) * std::size_t(W);
        std::fill(row + left, row + right, pixel);
    }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom, TColor pen, TColor brush) {
    if (right <= left || bottom <= top) {
        return;
    }
    FillRect(left, top, right, top + 1, pen);
    FillRect(left, bottom - 1, right, bottom, pen);
    FillRect(left, top + 1, left + 1, bottom - 1, pen);
    FillRect(right - 1, top + 1, right, bottom - 1, pen);
    // Differences taken in 64 bits: a rectangle spanning the whole int range must not overflow.
    if ((long long)right - left > 2 && (long long)bottom - top > 2) {
        FillRect(left + 1, top + 1, right - 1, bottom - 1, brush);
    }
}

void TCanvas::SetPixel(int x, int y, TColor colour) {
    if (x < 0 || y < 0 || x >= W || y >= H) {
        return;
    }
    Data[std::size_t(y) * std::size_t(W) + std::size_t(x)] = PixelFromColor(colour);
}

// Step k of n along the major axis moves the minor axis by k * m / n rounded to nearest (halves
// away from the start). Only the steps whose major coordinate lies on the surface are visited,
// so a line far outside costs nothing.
void TCanvas::Line(int x1, int y1, int x2, int y2, TColor pen) {
    const long long dx = (long long)x2 - x1, dy = (long long)y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long m = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (n == 0) {
        return;
    }
    const long long majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long majorLimit = xMajor ? W : H, minorLimit = xMajor ? H : W;

    // Steps k with 0 <= majorStart + majorStep * k < majorLimit, within 0..n - 1.
    long long first = majorStep > 0 ? -majorStart : majorStart - majorLimit + 1;
    long long last = majorStep > 0 ? majorLimit - 1 - majorStart : majorStart;
    first = std::max(first, 0LL);
    last = std::min(last, n - 1);
    const std::uint32_t pixel = PixelFromColor(pen);
    for (long long k = first; k <= last; ++k) {
        const long long major = majorStart + majorStep * k;
        // 128 bits: k * m alone may exceed 64 bits for end points far off the surface.
        const long long offset = (long long)((__int128(2) * k * m + n) / (__int128(2) * n));
        const long long minor = minorStart + minorStep * offset;
        if (minor < 0 || minor >= minorLimit) {
            continue;
        }
        const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
        Data[std::size_t(y) * std::size_t(W) + std::size_t(x)] = pixel;
    }
}

void TCanvas::FocusRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    // Each border pixel is inverted once, also where the edges meet or coincide.
    auto invertRow = [&](int y, int from, int to) {
        if (y < 0 || y >= H) {
            return;
        }
        from = std::max(from, 0);
        to = std::min(to, W);
        for (int x = from + ((from + y) & 1); x < to; x += 2) {
            Invert(x, y);
        }
    };
    auto invertColumn = [&](int x, int from, int to) {
        if (x < 0 || x >= W) {
            return;
        }
        from = std::max(from, 0);
        to = std::min(to, H);
        for (int y = from + ((from + x) & 1); y < to; y += 2) {
            Invert(x, y);
        }
    };
    invertRow(top, left, right);
    if (bottom - 1 != top) {
        invertRow(bottom - 1, left, right);
    }
    invertColumn(left, top + 1, bottom - 1);
    if (right - 1 != left) {
        invertColumn(right - 1, top + 1, bottom - 1);
    }
}

void TCanvas::DrawBitmap(int x, int y, const TCanvas& source) {
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    const long long right = std::min<long long>((long long)x + source.W, W);
    const long long bottom = std::min<long long>((long long)y + source.H, H);
    if (left >= right || top >= bottom) {
        return;
    }
    if (&source == this) { // overlapping rows: copy from a snapshot of the picture
        const TCanvas copy = source;
        DrawBitmap(x, y, copy);
        return;
    }
    for (long long row = top; row < bottom; ++row) {
        const std::uint32_t* from =
            source.Data.data() + std::size_t(row - y) * source.W + std::size_t(left - x);
        std::copy(from, from + (right - left), Data.data() + std::size_t(row) * W + left);
    }
}

} // namespace quolm
