#pragma once
// Models, views and pixel counts for the model view's tests.

#include <array>
#include <functional>
#include <memory>

#include "normals/NormalTables.h"
#include "normals/SectionSurface.h"
#include "tests/model/ModelTestUtil.h"
#include "views/ModelView.h"

namespace quolm::test {

// Bounds from `low` to low + size * step on each axis, the given scale, the matrix the identity.
inline void PlaceSection(TVoxelSection& s, std::array<float, 3> low, float step = 1,
                         float scale = 1) {
    TVoxelSectionTailer& t = s.Tailer;
    for (int a = 0; a < 3; ++a) {
        t.MinBounds[a] = low[std::size_t(a)];
        t.MaxBounds[a] = low[std::size_t(a)] + step * float(s.Size(a));
    }
    t.Scale = scale;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            t.Transform[r][c] = r == c ? 1.0f : 0.0f;
        }
    }
}

// Bounds centred on the origin, one unit a voxel.
inline void CentreSection(TVoxelSection& s) {
    PlaceSection(s, {-s.XSize() / 2.0f, -s.YSize() / 2.0f, -s.ZSize() / 2.0f});
}

inline TModelView MakeModelView() {
    return TModelView({&FindSectionSurface, &GameNormalsXYZ});
}

inline TColor PaletteColour(const TModelLook& look, int index) {
    const TRgb c = look.Palette[std::size_t(index)];
    return RGB(c.R, c.G, c.B);
}

// A camera looking straight down, north up, at the origin.
inline TModelCamera TopCamera(double zoom) {
    TModelCamera camera;
    camera.Yaw = 0;
    camera.Pitch = 90;
    camera.Zoom = zoom;
    return camera;
}

inline int CountPixels(const TCanvas& c, const std::function<bool(int, int, TColor)>& pick) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            n += pick(x, y, c.PixelAt(x, y)) ? 1 : 0;
        }
    }
    return n;
}

} // namespace quolm::test
