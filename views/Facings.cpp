/*
 * Turns facing numbers into scene headings and renders them one after another as tiles.
 * FacingBearing gives the angle, ShowFacing applies it to the live view, and DrawFacingsSheet
 * steps the same scene through the facings, copying one reused tile into the sheet each time.
 * FitEveryFacing changes only the camera, which the sheet takes as it finds it, so fitting has to
 * come first.
 */
#include "views/Facings.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace quolm {

double FacingBearing(int k, int n) {
    if (n <= 0) {
        return 0;
    }
    k %= n;
    if (k < 0) {
        k += n;
    }
    // Past the half turn the angle is counted backwards: of 8 facings, 3 gives 135 and 5 gives
    // -360 * 3 / 8 = -135.
    return 2 * k > n ? -360.0 * (n - k) / n : 360.0 * k / n;
}

void ShowFacing(TModelView& view, int k, int n) {
    view.Scene.SetHeading(FacingBearing(k, n));
    view.Camera.TurnToGameView();
}

TSheetLayout FacingsLayout(int facings) {
    if (facings <= 0) {
        return {};
    }
    const int columns = std::min(facings, FacingsPerSheetRow);
    return {columns, (facings + columns - 1) / columns};
}

// The unit is treated as an upright cylinder about the origin, whose outline is the same at every
// heading.
void FitEveryFacing(TModelView& view, int width, int height) {
    const std::vector<TVector3> corners = view.Scene.SurfaceCorners();
    if (corners.empty() || width <= 0 || height <= 0) {
        return;
    }
    double radius = 0, low = corners.front().Z, high = low;
    for (const TVector3& c : corners) {
        radius = std::max(radius, std::hypot(c.X, c.Y));
        low = std::min(low, c.Z);
        high = std::max(high, c.Z);
    }
    TModelCamera& camera = view.Camera;
    camera.Target = {0, 0, (low + high) / 2};
    const double across = 2 * radius;
    // The cylinder's side is foreshortened by the cosine of the pitch and its round top by the
    // sine.
    const double down = (high - low) * std::fabs(CosDegrees(camera.Pitch)) +
                        2 * radius * std::fabs(SinDegrees(camera.Pitch));
    double zoom = MaxZoom;
    if (across > 0) {
        zoom = std::min(zoom, 0.9 * width / across);
    }
    if (down > 0) {
        zoom = std::min(zoom, 0.9 * height / down);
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
            view.Scene.SetHeading(FacingBearing(k, facings));
            drawn = renderer.Render(tile, view.Scene, view.Camera, view.Look, false);
            sheet.DrawBitmap(k % layout.Columns * tileWidth, k / layout.Columns * tileHeight, tile);
        }
    } catch (const std::bad_alloc&) {
        drawn = false;
    }
    // Reached after an allocation failure too, so the caller's heading survives.
    view.Scene.SetHeading(heading);
    return drawn;
}

} // namespace quolm
