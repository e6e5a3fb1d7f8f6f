// Fit: the zoom and pan that show the whole animation in a view.

#include <algorithm>
#include <cmath>

#include "animation/HvaViewState.h"

namespace quolm {
namespace {

// Pixels between the model and the window's edges after a fit.
constexpr int FitMargin = 8;

// Starts inside out, so the first point added sets all four sides and Empty holds until then.
struct TBox {
    float Left = INFINITY, Top = INFINITY, Right = -INFINITY, Bottom = -INFINITY;
    bool Empty() const { return !(Left <= Right && Top <= Bottom); }
    void Add(float x, float y) {
        Left = std::min(Left, x);
        Right = std::max(Right, x);
        Top = std::min(Top, y);
        Bottom = std::max(Bottom, y);
    }
};

// The logical box (x across, y down) of every shown section's bounds in every frame.
TBox SceneBox(const THvaScene& scene, const TMatrix& orientation) {
    TBox box;
    // PosedMatrix takes the frame from the scene, so a copy steps through the frames.
    THvaScene posed = scene;
    for (std::uint32_t f = 0; f < scene.Animation->FrameCount(); ++f) {
        posed.CurrentFrame = f;
        for (std::size_t i = 0; i < scene.SectionCount(); ++i) {
            if (scene.IsHidden(i)) {
                continue;
            }
            const TPosedSection& s = scene.Model->Sections[i];
            const TMatrix m = PosedMatrix(posed, orientation, i);
            for (int k = 0; k < 8; ++k) {
                const TVec3 q{(k & 1) ? s.MaxBounds[0] : s.MinBounds[0],
                              (k & 2) ? s.MaxBounds[1] : s.MinBounds[1],
                              (k & 4) ? s.MaxBounds[2] : s.MinBounds[2]};
                const TVec3 p = ApplyScaled(m, q, s.Scale);
                // A single infinite coordinate would stretch the box until no zoom fits.
                if (std::isfinite(p.x) && std::isfinite(p.z)) {
                    box.Add(p.x, -p.z);
                }
            }
        }
    }
    return box;
}

} // namespace

// Measures the box in the current Orientation, so a later turn can need another fit. When all
// sections are hidden the box is empty and zoom and pan stay as they were.
bool THvaViewState::Fit(const THvaScene& scene, int w, int h) {
    if (!scene.CanPose()) {
        return false;
    }
    const TBox box = SceneBox(scene, Orientation);
    if (box.Empty()) {
        return false;
    }
    // A voxel's square reaches 2 units past its corner.
    const double width = double(box.Right) - box.Left + 2,
                 height = double(box.Bottom) - box.Top + 2;
    const double roomX = std::max(w - 2 * FitMargin, 1), roomY = std::max(h - 2 * FitMargin, 1);
    int zoom = HvaMinZoom;
    // Tries the largest zoom first; the smallest is the fallback and is not tested. With 384
    // pixels of room, 100 units fit at 3 pixels a unit (300) but not at 4 (400).
    for (int z = HvaMaxZoom; z > HvaMinZoom; --z) {
        const TLogicalMapping m = PictureMapping(z);
        const double pixels = double(m.Pixels) / m.Units;
        if (width * pixels <= roomX && height * pixels <= roomY) {
            zoom = z;
            break;
        }
    }
    Zoom = zoom;
    const TLogicalMapping m = PictureMapping(zoom);
    const double pixels = double(m.Pixels) / m.Units;
    const double centreX = (double(box.Left) + box.Right + 2) / 2;
    const double centreY = (double(box.Top) + box.Bottom + 2) / 2;
    // Logical 0 is drawn at the window's centre plus the pan, so the pan is minus the box's centre
    // in pixels. A box from -10 to 28 has its centre at 10, with the 2 extra units; at 3 pixels a
    // unit the pan is -30.
    PanX = int(std::clamp(std::lround(-centreX * pixels), long(-MaxPan), long(MaxPan)));
    PanY = int(std::clamp(std::lround(-centreY * pixels), long(-MaxPan), long(MaxPan)));
    return true;
}

} // namespace quolm
