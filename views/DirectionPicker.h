#pragma once
// The direction picker beside the normals palette: a lit sphere with the table's normals as
// points on it, seen as the editing view sees the section (the sphere turns when the view
// does), the picked normal drawn as an arrow from its centre. A click picks the normal nearest
// to the point of the sphere under it.

#include <span>
#include <vector>

#include "platform/Canvas.h"
#include "views/ColourTable.h"
#include "views/ViewDirections.h"

namespace quolm {

struct TPickerPoint {
    double X = 0, Y = 0; // pixel centre in the box
    bool Facing = false; // on the half of the sphere that faces the viewer
};

class TDirectionPicker {
public:
    // The normals table, x, y, z per normal (the normals folder's GameNormalsXYZ); empty for a
    // normals mode without one.
    void SetTable(std::span<const float> xyz);
    void SetAxes(const TScreenAxes& axes) { Axes = axes; }
    // The sphere fills a box of this size, a small margin left round it.
    void SetBox(int width, int height);

    int NormalCount() const { return int(Table.size() / 3); }
    double CentreX() const { return Cx; }
    double CentreY() const { return Cy; }
    double Radius() const { return R; }

    // Where normal k lies in the box.
    TPickerPoint PointOf(int k) const;
    // The normal nearest to the point of the sphere under pixel (px, py), the lowest index among
    // equals; a pixel beyond the sphere's outline counts as the nearest point of the outline,
    // side-on to the view. -1 without a table.
    int PickAt(int px, int py) const;

    // The sphere, lit from the upper left; the normals as dots in their spectrum colours, those
    // behind the sphere faint; `active` as an arrow, dashed when it points away from the viewer
    // (none when it lies past the table).
    void Paint(TCanvas& canvas, const TColourTable& colours, int active) const;

private:
    std::array<double, 3> Vector(int k) const {
        const std::size_t i = std::size_t(k) * 3;
        return {Table[i], Table[i + 1], Table[i + 2]};
    }

    std::vector<float> Table;
    TScreenAxes Axes{{0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    double Cx = 0, Cy = 0, R = 0;
};

} // namespace quolm
