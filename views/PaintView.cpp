#include "views/PaintView.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

namespace quolm {

namespace {

// Pixel positions are worked out in 64 bits (a large zoom times 255 cells leaves the int range)
// and handed to the canvas clamped: anything beyond a billion pixels is off every surface.
int ClampPixel(long long v) {
    constexpr long long Far = 1LL << 30;
    return int(std::clamp(v, -Far, Far));
}

long long FloorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

long long CeilDiv(long long a, long long b) {
    return -FloorDiv(-a, b);
}

struct TPlacement {
    long long Size, OffsetX, OffsetY; // pixels per cell, position of the view's top-left corner
    long long Right, Bottom;          // the view's right and bottom edges, exclusive
};

void PaintMargins(TCanvas& canvas, const TPlacement& p, TColor empty) {
    const int bw = canvas.Width(), bh = canvas.Height();
    if (p.OffsetX > 0) {
        canvas.FillRect(0, 0, ClampPixel(p.OffsetX), bh, empty);
    }
    if (p.Right < bw) {
        canvas.FillRect(ClampPixel(p.Right), 0, bw, bh, empty);
    }
    if (p.OffsetY > 0) {
        canvas.FillRect(0, 0, bw, ClampPixel(p.OffsetY), empty);
    }
    if (p.Bottom < bh) {
        canvas.FillRect(0, ClampPixel(p.Bottom), bw, bh, empty);
    }
}

// The cells are painted one row of cells at a time: the pixel row that crosses the cells'
// borders and the one that crosses their insides are built once, then copied into each pixel
// row of that cell row. That costs about one write per pixel, like a single FillRect.
//
// A cell's two colours come from one table lookup by (in the slice, colour index), built for
// the view mode and spectrum at hand: the cells' colours look random, and branching on them
// would cost more than the rest of the painting.
class TCellPainter {
public:
    TCellPainter(TCanvas& canvas, const TVoxelView& view, const TPlacement& p,
                 const TColourTable& colours, const TViewPaintOptions& options)
        : Canvas(canvas), View(view), P(p) {
        const int offset = options.Spectrum == ModeNormals ? ColourNormalsBase : 0;
        const std::uint32_t empty = PixelFromColor(colours[ColourEmpty]);
        const std::uint32_t red = PixelFromColor(SliceOutlineColour);
        for (int k = 0; k <= EmptyCell; ++k) {
            const bool filled = k < EmptyCell;
            const std::uint32_t brush = filled ? PixelFromColor(colours[k + offset]) : empty;
            // Outside the slice: everything the ray found, except in a cross section.
            Looks[0][k] =
                options.Mode == ModeCrossSection ? TLook{empty, empty} : TLook{brush, brush};
            // In the slice (an empty ray never is, whatever its depth): outlined when the depth
            // is emphasised and the cell is large enough to show its colour inside the outline.
            const bool outlined =
                filled && options.Mode == ModeEmphasiseDepth && p.Size >= MinOutlinedCell;
            Looks[1][k] = outlined ? TLook{red, brush} : TLook{brush, brush};
        }
    }

    // Paints the cells of `only` (all of them when it is null) that lie on the canvas.
    void Paint(const TViewCellRect* only = nullptr) {
        const long long s = P.Size, bw = Canvas.Width(), bh = Canvas.Height();
        // Cells are kept when right >= 0 and left <= BW (and likewise for rows).
        FirstColumn = std::max(0LL, CeilDiv(-P.OffsetX - s, s));
        LastColumn = std::min<long long>(View.Width - 1, FloorDiv(bw - P.OffsetX, s));
        long long firstRow = std::max(0LL, CeilDiv(-P.OffsetY - s, s));
        long long lastRow = std::min<long long>(View.Height - 1, FloorDiv(bh - P.OffsetY, s));
        if (only) {
            FirstColumn = std::max<long long>(FirstColumn, only->Left);
            LastColumn = std::min<long long>(LastColumn, only->Right);
            firstRow = std::max<long long>(firstRow, only->Top);
            lastRow = std::min<long long>(lastRow, only->Bottom);
        }
        XFrom = std::max(0LL, P.OffsetX + FirstColumn * s);
        XTo = std::min(bw, P.OffsetX + (LastColumn + 1) * s);
        if (FirstColumn > LastColumn || firstRow > lastRow || XFrom >= XTo) {
            return;
        }
        Border.resize(std::size_t(bw));
        Inside.resize(std::size_t(bw));
        const bool framed = s > 2; // cells with pixel rows that are not border rows
        // Small cells are outlined on their top and left sides only: a line between two
        // cells, not two, so the colours still show.
        const bool thin = s < MinFullOutlineCell;
        for (long long j = firstRow; j <= lastRow; ++j) {
            BuildRows(int(j));
            const long long top = P.OffsetY + j * s, bottom = top + s;
            for (long long y = std::max(top, 0LL); y < std::min(bottom, bh); ++y) {
                const bool onBorder = !framed || y == top || (!thin && y == bottom - 1);
                const std::uint32_t* from = (onBorder ? Border : Inside).data();
                std::copy(from + XFrom, from + XTo, Canvas.Pixels() + y * bw + XFrom);
            }
        }
    }

private:
    struct TLook {
        std::uint32_t Edge, Brush; // border pixels, inside pixels
    };

    const TLook& Look(const TVoxelViewCell& c) const {
        const int k = std::min<int>(c.Colour, EmptyCell);
        return Looks[c.Depth == View.Slice][k];
    }

    // Fills Border and Inside for cell row j. The first and the last column may be cut by the
    // canvas's edges; the columns between lie wholly on it.
    void BuildRows(int j) {
        const long long s = P.Size;
        const std::size_t stride = std::size_t(View.Height);
        const TVoxelViewCell* cell = &View.Cell(int(FirstColumn), j);
        for (long long i = FirstColumn; i <= LastColumn; ++i, cell += stride) {
            const TLook look = Look(*cell);
            const long long left = P.OffsetX + i * s, right = left + s;
            const long long rightEdge = s < MinFullOutlineCell ? left : right - 1;
            if (i == FirstColumn || i == LastColumn) {
                const long long l = std::max(left, XFrom), r = std::min(right, XTo);
                for (long long x = l; x < r; ++x) {
                    Border[std::size_t(x)] = look.Edge;
                    Inside[std::size_t(x)] = x == left || x == rightEdge ? look.Edge : look.Brush;
                }
                continue;
            }
            std::fill_n(Border.data() + left, s, look.Edge);
            std::uint32_t* inside = Inside.data() + left;
            std::fill_n(inside, s, look.Brush);
            inside[0] = look.Edge;
            inside[rightEdge - left] = look.Edge;
        }
    }

    TCanvas& Canvas;
    const TVoxelView& View;
    const TPlacement& P;
    TLook Looks[2][EmptyCell + 1]; // [in the slice][colour index, EmptyCell for an empty ray]
    long long FirstColumn = 0, LastColumn = -1, XFrom = 0, XTo = 0;
    std::vector<std::uint32_t> Border, Inside;
};

// A pixel rectangle, right and bottom exclusive.
struct TPixelRect {
    long long Left, Top, Right, Bottom;
};

// The cursor lines, or only their pixels within `clip`. The lines are two pixels thick, so
// every pixel of a piece of one is on the piece's border: a piece inverts exactly the pixels
// the whole line inverts there.
void PaintCursorLines(TCanvas& canvas, const TVoxelView& view, const TPlacement& p,
                      const TPixelRect* clip = nullptr) {
    int column = 0, row = 0;
    view.GetCursorCell(column, row);
    const long long s = p.Size;
    auto frame = [&](TPixelRect r) {
        if (clip) {
            r = {std::max(r.Left, clip->Left), std::max(r.Top, clip->Top),
                 std::min(r.Right, clip->Right), std::min(r.Bottom, clip->Bottom)};
        }
        canvas.FocusRect(ClampPixel(r.Left), ClampPixel(r.Top), ClampPixel(r.Right),
                         ClampPixel(r.Bottom));
    };
    const long long across = p.OffsetY + row * s + s / 2 - 1;
    frame({std::max(p.OffsetX, 0LL), across, std::min<long long>(p.Right, canvas.Width()),
           across + 2});
    const long long down = p.OffsetX + column * s + s / 2 - 1;
    frame(
        {down, std::max(p.OffsetY, 0LL), down + 2, std::min<long long>(p.Bottom, canvas.Height())});
}

TPlacement PlacementOf(const TVoxelView& view, const TViewInfo& info) {
    TPlacement p;
    p.Size = std::max(info.CellSize, 1);
    p.OffsetX = info.OffsetX;
    p.OffsetY = info.OffsetY;
    p.Right = p.OffsetX + view.Width * p.Size;
    p.Bottom = p.OffsetY + view.Height * p.Size;
    return p;
}

} // namespace

void PaintView(TCanvas& canvas, const TVoxelView* view, const TViewInfo& info,
               const TColourTable& colours, const TViewPaintOptions& options) {
    if (!options.Enabled) {
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), ButtonFaceColour);
        return;
    }
    if (!options.Loaded || view == nullptr) {
        return;
    }
    const TPlacement p = PlacementOf(*view, info);
    PaintMargins(canvas, p, colours[ColourEmpty]);
    TCellPainter(canvas, *view, p, colours, options).Paint();
    if (!options.MouseIsDown) {
        PaintCursorLines(canvas, *view, p);
    }
}

void PaintViewCells(TCanvas& canvas, const TVoxelView& view, const TViewInfo& info,
                    const TColourTable& colours, const TViewPaintOptions& options,
                    const TViewCellRect& cells) {
    if (!options.Enabled || !options.Loaded || cells.Empty()) {
        return;
    }
    const TPlacement p = PlacementOf(view, info);
    TCellPainter(canvas, view, p, colours, options).Paint(&cells);
    if (!options.MouseIsDown) {
        const TPixelRect clip{p.OffsetX + cells.Left * p.Size, p.OffsetY + cells.Top * p.Size,
                              p.OffsetX + (cells.Right + 1) * p.Size,
                              p.OffsetY + (cells.Bottom + 1) * p.Size};
        PaintCursorLines(canvas, view, p, &clip);
    }
}

TCanvas RenderViewImage(const TVoxelView& view, int cellSize, const TColourTable& colours,
                        TSpectrumMode spectrum, TViewMode mode, bool cursorLines) {
    const long long s = std::max(cellSize, 1);
    const long long width = view.Width * s, height = view.Height * s;
    if (width > INT_MAX || height > INT_MAX) {
        throw std::length_error("The view image would be too large");
    }
    TCanvas canvas(static_cast<int>(width), static_cast<int>(height));
    TViewInfo info;
    info.CellSize = int(s);
    TViewPaintOptions options;
    options.Spectrum = spectrum;
    options.Mode = mode;
    options.MouseIsDown = !cursorLines;
    PaintView(canvas, &view, info, colours, options);
    return canvas;
}

} // namespace quolm
