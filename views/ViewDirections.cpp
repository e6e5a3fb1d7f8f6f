/*
 * Works out how a section view is turned and draws arrows in its terms. ScreenAxesOf reads the
 * view's axis, direction and reversals into three perpendicular unit vectors, which ToScreen and
 * FromScreen use to carry a vector either way. PaintCellNormalArrow joins the two halves: it
 * projects a normal with ToScreen, then draws it with PaintArrow, or with PaintEndOnArrow when too
 * little of its length shows.
 */
#include "views/ViewDirections.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace quolm {

namespace {

TAxisVector Along(int axis, int sign) {
    TAxisVector v{0, 0, 0};
    v[std::size_t(axis)] = sign;
    return v;
}

double Dot(const TAxisVector& a, const std::array<double, 3>& v) {
    return a[0] * v[0] + a[1] * v[1] + a[2] * v[2];
}

int Round(double v) {
    return int(std::lround(v));
}

} // namespace

TScreenAxes ScreenAxesOf(const TVoxelView& view) {
    const int axis = view.GetAxis();
    // The two axes across the view, lower one first: y and z for axis 0, x and z for axis 1, x and
    // y for axis 2. CellOf picks its columns and rows the same way, and the two must agree.
    const int p = axis == 0 ? 1 : 0, q = axis == 2 ? 1 : 2;
    const bool reverse[3] = {view.ReverseX, view.ReverseY, view.ReverseZ};
    TScreenAxes axes;
    axes.Right = Along(p, reverse[p] ? -1 : 1);
    // Rows grow downwards; a reversed row axis grows upwards.
    axes.Up = Along(q, reverse[q] ? 1 : -1);
    // With dirTowards the rays start at the low end of the axis, so the viewer is on its negative
    // side.
    axes.Towards = Along(axis, view.GetDirection() == dirTowards ? -1 : 1);
    return axes;
}

TScreenVector ToScreen(const TScreenAxes& axes, const std::array<double, 3>& v) {
    return {Dot(axes.Right, v), Dot(axes.Up, v), Dot(axes.Towards, v)};
}

// Undoes ToScreen without a matrix inverse, which holds only while the three axes are
// perpendicular and of length 1.
std::array<double, 3> FromScreen(const TScreenAxes& axes, const TScreenVector& v) {
    std::array<double, 3> out{};
    for (std::size_t k = 0; k < 3; ++k) {
        out[k] = axes.Right[k] * v.X + axes.Up[k] * v.Y + axes.Towards[k] * v.Depth;
    }
    return out;
}

void PaintArrow(TCanvas& canvas, double x0, double y0, double x1, double y1, double head,
                TColor pen, bool dashed) {
    const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
    if (dashed) {
        constexpr double Dash = 3;
        // Strokes and gaps of 3 pixels: a length of 8 gives 0 to 3 and 6 to 8. A zero length never
        // enters the loop, so nothing is divided by it.
        for (double at = 0; at < length; at += 2 * Dash) {
            const double to = std::min(at + Dash, length);
            canvas.Line(Round(x0 + dx * at / length), Round(y0 + dy * at / length),
                        Round(x0 + dx * to / length), Round(y0 + dy * to / length), pen);
        }
    } else {
        canvas.Line(Round(x0), Round(y0), Round(x1), Round(y1), pen);
    }
    canvas.SetPixel(Round(x1), Round(y1), pen);
    if (length < 1) {
        return;
    }
    // Two strokes back from the tip, 30 degrees either side of the shaft.
    const double ux = dx / length, uy = dy / length, c = std::cos(0.5236), s = std::sin(0.5236);
    const double size = std::min(head, length);
    for (const double side : {1.0, -1.0}) {
        // The shaft's direction reversed and turned to one side: for a shaft pointing right, (1,
        // 0), the strokes run along (-0.87, -0.5) and (-0.87, 0.5).
        const double bx = -(ux * c - side * uy * s), by = -(uy * c + side * ux * s);
        canvas.Line(Round(x1), Round(y1), Round(x1 + bx * size), Round(y1 + by * size), pen);
    }
}

void PaintEndOnArrow(TCanvas& canvas, double x, double y, double head, bool towards, TColor pen) {
    const double r = std::max(head / 2, 2.0);
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const double a0 = 6.2832 * i / steps, a1 = 6.2832 * (i + 1) / steps;
        canvas.Line(Round(x + r * std::cos(a0)), Round(y + r * std::sin(a0)),
                    Round(x + r * std::cos(a1)), Round(y + r * std::sin(a1)), pen);
    }
    if (towards) {
        canvas.FillRect(Round(x) - 1, Round(y) - 1, Round(x) + 2, Round(y) + 2, pen);
        return;
    }
    // About the sine of 45 degrees, so the cross's ends just reach the ring.
    const double d = r * 0.7;
    canvas.Line(Round(x - d), Round(y - d), Round(x + d), Round(y + d), pen);
    canvas.Line(Round(x - d), Round(y + d), Round(x + d), Round(y - d), pen);
}

double CellArrowLength(int cellSize) {
    return std::clamp(1.5 * cellSize, 16.0, 40.0);
}

void PaintCellNormalArrow(TCanvas& canvas, const TScreenAxes& axes, const TViewInfo& info,
                          int column, int row, const std::array<double, 3>& normal) {
    const double size = std::max(1, info.CellSize);
    const double x = info.OffsetX + (column + 0.5) * size, y = info.OffsetY + (row + 0.5) * size;
    const double length = CellArrowLength(info.CellSize);
    const TScreenVector s = ToScreen(axes, normal);
    const double tipX = x + s.X * length, tipY = y - s.Y * length;
    constexpr TColor Rim = RGB(255, 255, 255), Ink = RGB(0, 0, 0);
    // Under 4 pixels a shaft shows no readable direction. At the full 40 pixels that means less
    // than a tenth of the normal lies across the screen.
    const bool endOn = std::hypot(s.X, s.Y) * length < 4;
    // The four shifted white copies come first and the black one last; in another order the rim
    // would cover the ink.
    for (const auto& [dx, dy, pen] :
         {std::tuple{-1, 0, Rim}, {1, 0, Rim}, {0, -1, Rim}, {0, 1, Rim}, {0, 0, Ink}}) {
        if (endOn) {
            PaintEndOnArrow(canvas, x + dx, y + dy, 9, s.Depth >= 0, pen);
        } else {
            PaintArrow(canvas, x + dx, y + dy, tipX + dx, tipY + dy, 7, pen);
        }
    }
}

} // namespace quolm
