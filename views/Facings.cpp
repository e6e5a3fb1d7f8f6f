/*
 * Turns a model to the game's facings, fits the camera to a whole turn and draws the facings as
 * tiles of one sheet. A tile number becomes a game facing in SheetFacing, then a heading in
 * degrees in GameFacingBearing. FitEveryFacing works from the camera's present rotation, so the
 * camera must be turned before it is called. DrawFacingsSheet passes that one camera to each tile
 * and changes only the scene's heading.
 */
#include "views/Facings.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "views/ModelShadow.h"

namespace quolm {

double GameFacingBearing(double facing) {
    // The engine turns a facing f into 224 - f 256ths of a turn anticlockwise from up the
    // picture: 32 + f clockwise.
    return std::remainder(45 + facing * 360 / GameFacings, 360.0);
}

// Tile numbers wrap both ways: with n = 8, k = -1 becomes 7, since % keeps the sign of k.
double SheetFacing(int k, int n) {
    if (n <= 0) {
        return 0;
    }
    k %= n;
    if (k < 0) {
        k += n;
    }
    return double(GameFacings) * k / n;
}

double FacingBearing(int k, int n) {
    return GameFacingBearing(SheetFacing(k, n));
}

void ShowGameFacing(TModelView& view, double facing) {
    view.Scene.SetHeading(GameFacingBearing(facing));
    view.Camera.TurnToGameView();
}

TSheetLayout FacingsLayout(int facings) {
    if (facings <= 0) {
        return {};
    }
    const int columns = std::min(facings, FacingsPerSheetRow);
    // Rows are rounded up: 10 facings in 8 columns give (10 + 7) / 8 = 2.
    return {columns, (facings + columns - 1) / columns};
}

// A corner counts only by its height and its distance from the vertical axis, so the fit does not
// depend on the current heading.
void FitEveryFacing(TModelView& view, int width, int height) {
    const std::vector<TVector3> corners = view.Scene.SurfaceCorners();
    if (corners.empty() || width <= 0 || height <= 0) {
        return;
    }
    double low = corners.front().Z, high = low;
    for (const TVector3& c : corners) {
        low = std::min(low, c.Z);
        high = std::max(high, c.Z);
    }
    TModelCamera& camera = view.Camera;
    camera.Target = {0, 0, (low + high) / 2};
    const TMatrix3 r = camera.Rotation();
    // The horizontal part of a picture row of the rotation is how far a level circle of radius 1
    // reaches that way. Seen from 30 degrees above, it reaches 1 across but 0.5 down.
    const double acrossPerUnit = std::hypot(r(0, 0), r(0, 1));
    const double downPerUnit = std::hypot(r(1, 0), r(1, 1));
    // Each corner turns on a circle about the vertical axis, and its shadow on a circle of the
    // same size about the place the axis's point at its height falls on the ground.
    double across = 0, down = 0; // from the picture's middle
    const auto circle = [&](TVector3 centre, double radius) {
        const TVector3 v = r * (centre - camera.Target);
        across = std::max(across, std::fabs(v.X) + radius * acrossPerUnit);
        down = std::max(down, std::fabs(v.Y) + radius * downPerUnit);
    };
    const TVector3 light = view.Look.Light.Direction();
    const bool shadow = view.Look.Shadow && CastsShadow(light);
    const TMatrix3 flat = shadow ? GroundFlattening(light) : TMatrix3{};
    for (const TVector3& c : corners) {
        const double radius = std::hypot(c.X, c.Y);
        circle({0, 0, c.Z}, radius);
        if (shadow) {
            circle(flat * TVector3{0, 0, c.Z}, radius);
        }
    }
    // Each side of the middle gets 0.45 of the tile, leaving a twentieth free at each edge: width
    // 200 and reach 30 allow 0.45 * 200 / 30 = 3. The tighter direction decides, and a zero reach
    // sets no limit.
    double zoom = MaxZoom;
    if (across > 0) {
        zoom = std::min(zoom, 0.45 * width / across);
    }
    if (down > 0) {
        zoom = std::min(zoom, 0.45 * height / down);
    }
    camera.Zoom = std::clamp(zoom, MinZoom, MaxZoom);
}

bool DrawFacingsSheet(TModelView& view, int facings, int tileWidth, int tileHeight,
                      TCanvas& sheet) {
    const TSheetLayout layout = FacingsLayout(facings);
    const double heading = view.Scene.Heading();
    bool drawn = true;
    try {
        sheet.SetSize(layout.Columns * tileWidth, layout.Rows * tileHeight);
        TCanvas tile(tileWidth, tileHeight);
        TModelRenderer renderer;
        for (int k = 0; k < facings && drawn; ++k) {
            // The scene itself is turned for each tile, so the caller's heading is saved before
            // the loop and put back after it, also when memory runs out.
            view.Scene.SetHeading(FacingBearing(k, facings));
            drawn = renderer.Render(tile, view.Scene, view.Camera, view.Look, false);
            // With 8 columns, k = 10 goes to column 2, row 1. A failed render ends the loop after
            // this copy.
            sheet.DrawBitmap(k % layout.Columns * tileWidth, k / layout.Columns * tileHeight, tile);
        }
    } catch (const std::bad_alloc&) {
        drawn = false;
    }
    view.Scene.SetHeading(heading);
    return drawn;
}

} // namespace quolm
