#pragma once
// Drawing a model scene: the surface voxels of every shown section as cubes, of which the
// faces that look at the viewer and lie open to the air are filled, depth-tested pixel by
// pixel. Flat in the palette's colours, or lit by each voxel's normal (views/ModelLight.h);
// voxels of colour 0 are not drawn, as in the games; the unit's shadow lies on the ground under
// it (views/ModelShadow.h). It remembers which voxel it drew at each pixel, for the pick.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Canvas.h"
#include "resources/Palettes.h"
#include "views/ModelCamera.h"
#include "views/ModelLight.h"
#include "views/ModelScene.h"
#include "platform/ParallelFor.h"

namespace quolm {

namespace detail {
struct TRasterTarget;
}

constexpr TColor ModelViewBackground = RGB(64, 72, 88);

struct TModelLook {
    TRgbPalette Palette = BuiltinPalette(); // the palette in use, its house colour applied
    bool Lit = false;
    TModelLight Light;
    bool Shadow = true; // cast by the light's direction, lit or not
    TColor Background = ModelViewBackground;
};

// A voxel of the unit: its section (in the scene's count, the body's first) and cell.
struct TModelHit {
    std::size_t Section = 0;
    int X = 0, Y = 0, Z = 0;
    friend bool operator==(const TModelHit&, const TModelHit&) = default;
};

class TModelRenderer {
public:
    // Draws the scene over the whole canvas; with `keepHits` it remembers the voxel at every
    // pixel. False, with the canvas untouched, when the memory for the depth (and hit) buffers
    // could not be had. With `parallelFor`, the picture is drawn in `bands` bands of rows at
    // once (each voxel's faces clipped to each band): the same pixels as drawn whole.
    bool Render(TCanvas& canvas, const TModelScene& scene, const TModelCamera& camera,
                const TModelLook& look, bool keepHits = true, const TParallelFor& parallelFor = {},
                int bands = 1);
    // The voxel the last render that kept its hits drew at pixel (x, y); none on the
    // background or outside the picture.
    std::optional<TModelHit> HitAt(int x, int y) const;

    // The bytes a picture's depth (and hit) buffers take a pixel.
    static constexpr std::uint64_t BytesPerPixel(bool keepHits = true) {
        return sizeof(float) + (keepHits ? sizeof(std::uint64_t) : 0);
    }

    int Width() const { return W; }
    int Height() const { return H; }

private:
    void DrawBand(const detail::TRasterTarget& target, const TModelScene& scene,
                  const TModelCamera& camera, const TModelLook& look);

    std::unique_ptr<float[]> Depth;
    std::unique_ptr<std::uint64_t[]> Owners; // 1 + the packed hit, 0 for the background
    std::size_t DepthSize = 0, OwnersSize = 0;
    int W = 0, H = 0;
};

} // namespace quolm
