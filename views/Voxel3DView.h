#pragma once
// The 3-D preview: the filled voxels of one section as a cloud of points that turns in place,
// drawn as square dots from back to front over a plain background with two axis lines. It is
// redrawn only on request; edits reach it at the next Rebuild.
//
// Optionally the dots are lit: each palette colour is scaled by 0.35 + 0.65 * max(0, n . l),
// n the voxel's normal from the table given to Rebuild (turned with the points), l the light
// from the viewer's upper left. Off by default, and off means exactly the plain picture.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/CellAllocator.h"
#include "model/VoxelSection.h"
#include "platform/Canvas.h"
#include "views/Voxel3DPoint.h"

namespace quolm {

constexpr TColor Preview3DBackground = RGB(128, 167, 224);
constexpr TColor Preview3DAxisColour = RGB(98, 137, 224);

// The lit shading: a colour channel c becomes min(255, floor(c * factor + 0.5)).
constexpr double Preview3DAmbient = 0.35;
constexpr double Preview3DDiffuse = 0.65;
// Towards the light, in the picture's axes (x right, y down, z towards the viewer).
std::array<double, 3> Preview3DLight();

class TVoxel3DView {
public:
    TVoxel3DView();
    ~TVoxel3DView();
    TVoxel3DView(const TVoxel3DView&) = delete;
    TVoxel3DView& operator=(const TVoxel3DView&) = delete;

    // Multiplier of the voxel coordinates at the next build (0 counts as 1).
    double Scale = 2.0;
    // Side of the square per point; 0 or less draws single pixels.
    double DotSize = 2.0;
    // Shade the dots by their normals.
    bool Lit = false;

    // One step of the zoom menu: Scale one more (or less), DotSize 1.5 more (or less). The
    // points take it at the next build.
    void ZoomIn() {
        Scale += 1.0;
        DotSize += 1.5;
    }
    void ZoomOut() {
        Scale -= 1.0;
        DotSize -= 1.5;
    }

    // The section's filled voxels as new points, z outermost, then y, then x; undoes every
    // rotation. `normalVectors` is the section's normals table, x, y, z per normal index, used
    // when Lit (an index beyond it draws its dot unshaded). False when the memory for the points
    // could not be had: then there are no points and the next rotation builds again.
    bool Rebuild(const TVoxelSection& section, std::span<const float> normalVectors = {});
    // The points are as the last build made them: built, unturned since, and Scale the same. A
    // build of the same section as it was then gives the same points again.
    bool AsBuilt() const;
    // Takes the points `other` built, as they are turned, with their order when it was worked
    // out, and leaves `other` unbuilt. This view's zoom, shading and colours stay its own.
    void TakePointsOf(TVoxel3DView& other);
    // Works out the order the next render draws the points in on a thread of its own, so that
    // it is ready when that render comes (a large section takes a good part of a second to
    // order); whatever changes the points, and the render, wait for it to end. Nothing before
    // the first build.
    void PrepareOrder();

    // The rotation step: (a div 2) degrees, the division truncating toward zero.
    void SetAngle(int a);
    // Turn every point (and the normals) in place by the current step.
    void RotateAboutX();
    void RotateAboutY();
    void RotateAboutZ();
    // The rotation of the buttons: amountA > 0 about Z, amountA < 0 about Y, then amountB < 0
    // about X, each by SetAngle(-amount). Nothing before the first build.
    void Turn(int amountA, int amountB);

    // Paints the points into the top-left width x height pixels of `canvas`. False, with the
    // canvas untouched, when the memory for the picture could not be had (or a side exceeds
    // 2^20 pixels). A dot's radius is taken as at most 2^22 pixels.
    bool Render(TCanvas& canvas, int width, int height) const;
    // Without a section or before the first build: nothing. Otherwise Turn, then Render when
    // either amount is not zero. False only when that render failed.
    bool Rotate(TCanvas& canvas, int width, int height, const TVoxelSection* section, int amountA,
                int amountB);

    // The colours of palette indexes 0..255 for the next render (the program's palette until
    // this is called).
    void SetPalette(const std::array<TColor, 256>& colours) { Palette3D = colours; }
    const std::array<TColor, 256>& Palette() const { return Palette3D; }
    // Forgets the points (the section they came from is gone); the next rotation builds again.
    void Forget();

    bool Built() const { return IsBuilt; }
    int Count() const { return int(Points.size()); }
    std::span<const TVoxel3DPoint> PointList() const { return Points; }

private:
    // What a dot needs of its point, in the order the dots are drawn: its centre rounded to
    // pixels from the middle of the picture, its colour and its normal.
    struct TDot {
        std::int32_t X, Y;
        std::uint8_t Colour, Normal;
    };
    struct TPreparation;

    void ClearPoints();
    void BuildPoints(const TVoxelSection& section);
    // The points changed: their order is made again when it is next needed.
    void PointsChanged();
    // Waits for the order being prepared, if one is.
    void Settle() const;
    // Dots in the depth order of the points, unless they are there already. Throws
    // std::bad_alloc.
    void MakeDots() const;
    // The colour of each normal index's dots: the shading factor, 1 where there is none.
    std::array<float, 256> ShadeFactors() const;

    // Every point is written right after the list is made: no zeros first, and large pages.
    std::vector<TVoxel3DPoint, TCellAllocator<TVoxel3DPoint>> Points;
    bool IsBuilt = false;
    bool TurnedSinceBuild = false;
    double BuiltScale = 0;
    mutable std::vector<TDot> Dots; // empty until made for the points as they are
    mutable bool DotsMade = false;
    mutable std::unique_ptr<TPreparation> Preparing;
    double Cos = 1.0, Sin = 0.0;
    // Every rotation since the build, row after row: a normal n turns to Turned * n.
    std::array<double, 9> Turned{};
    std::vector<float> NormalVectors;
    std::array<TColor, 256> Palette3D{};
};

} // namespace quolm
