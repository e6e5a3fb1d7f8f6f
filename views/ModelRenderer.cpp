#include "views/ModelRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <new>

#include "views/ModelRaster.h"
#include "views/ModelShadow.h"

namespace quolm {

namespace {

using detail::SubPixels;
using detail::TFaceShape;
using detail::THalfStep;

// Sections whose half voxel or middle lies beyond these (in fixed point) are not drawn: they
// cover nothing a picture can show, and the face arithmetic stays within 64 bits.
constexpr double MaxHalfStep = double(std::int64_t{1} << 28);
constexpr double MaxCentre = double(std::int64_t{1} << 40);

// Section, X, Y and Z are packed from the top down, eight bits for each coordinate, and 1 is added
// so that 0 can mean an empty pixel. Section 1, voxel (2, 3, 4) gives 16909060 + 1. HitAt undoes
// this and must change with it.
std::uint64_t PackHit(std::size_t section, const TSurfaceVoxel& v) {
    return ((std::uint64_t(section) << 24) | (std::uint64_t(v.X) << 16) |
            (std::uint64_t(v.Y) << 8) | v.Z) +
           1;
}

// One section as this picture shows it: where its voxels land and how their faces look.
struct TSectionPicture {
    std::int64_t CentreX = 0, CentreY = 0; // the voxel grid's middle, from the picture's centre
    float CentreDepth = 0;
    std::vector<THalfStep> Offsets[3]; // per axis and index: the voxel centre's share
    TFaceShape Faces[6];               // by SurfaceFaceBit order
    std::uint8_t FacesDrawn = 0;
    std::int64_t ReachX = 0, ReachY = 0; // how far a voxel reaches from its centre
};

// Converts pixels to fixed point, and fails before rounding when the value is beyond the limit, as
// llround has no defined result for what does not fit.
bool FixedOf(double pixels, double limit, std::int64_t& fixed) {
    const double v = pixels * double(SubPixels);
    if (!(std::fabs(v) <= limit)) { // also refuses NaN
        return false;
    }
    fixed = std::llround(v);
    return true;
}

// The voxel centres' shares and the reach of the section's half voxels, through `m` (world to
// view, times the section's linear part): false when any lies beyond what the fixed point holds.
bool PrepareOffsets(const TSectionPlacement& p, const TMatrix3& m, double zoom,
                    THalfStep (&half)[3], TSectionPicture& out) {
    for (int a = 0; a < 3; ++a) {
        const TVector3 h = m.Column(a) * (p.Step[a] * zoom * 0.5);
        if (!FixedOf(h.X, MaxHalfStep, half[a].X) || !FixedOf(h.Y, MaxHalfStep, half[a].Y) ||
            !std::isfinite(h.Z)) {
            return false;
        }
        half[a].Depth = float(h.Z);
        out.ReachX += std::abs(half[a].X);
        out.ReachY += std::abs(half[a].Y);
        out.Offsets[a].resize(std::size_t(p.Size[a]));
        for (int i = 0; i < p.Size[a]; ++i) {
            const std::int64_t k = 2 * i + 1 - p.Size[a]; // (i + 1/2 - size / 2) in halves
            out.Offsets[a][std::size_t(i)] = {k * half[a].X, k * half[a].Y, float(double(k) * h.Z)};
        }
    }
    return true;
}

bool PrepareCentre(TVector3 centre, TSectionPicture& out) {
    if (!FixedOf(centre.X, MaxCentre, out.CentreX) || !FixedOf(centre.Y, MaxCentre, out.CentreY) ||
        !std::isfinite(centre.Z)) {
        return false;
    }
    out.CentreDepth = float(centre.Z);
    return true;
}

bool Prepare(const TSectionPlacement& p, const TModelCamera& camera, TSectionPicture& out) {
    const TMatrix3 view = camera.Rotation();
    const TMatrix3 m = view * p.Linear;
    TMatrix3 inverse;
    if (!Invert(m, inverse)) {
        return false; // flattened: nothing to see
    }
    THalfStep half[3];
    if (!PrepareCentre(view * (p.Centre - camera.Target) * camera.Zoom, out) ||
        !PrepareOffsets(p, m, camera.Zoom, half, out)) {
        return false;
    }
    for (int f = 0; f < 6; ++f) {
        const int axis = f / 2;
        const bool high = f % 2 == 1;
        // The outward normal in view space is the inverse's row `axis`, signed by the side.
        if ((high ? inverse(axis, 2) : -inverse(axis, 2)) > 0) {
            out.Faces[f] = detail::MakeFaceShape(half, axis, high);
            out.FacesDrawn |= out.Faces[f].Drawn ? SurfaceFaceBit(axis, high) : 0;
        }
    }
    return true;
}

// The section flattened onto the ground along the light: the faces that look towards the light
// and lie open to the air cover its shadow once each. Depth plays no part: the shadow lies under
// every voxel.
bool PrepareShadow(const TSectionPlacement& p, const TModelCamera& camera, TVector3 light,
                   TSectionPicture& out) {
    TMatrix3 inverse;
    if (!Invert(p.Linear, inverse)) {
        return false;
    }
    const TMatrix3 flat = GroundFlattening(light);
    THalfStep half[3];
    if (!PrepareCentre(camera.Rotation() * (flat * p.Centre - camera.Target) * camera.Zoom, out) ||
        !PrepareOffsets(p, camera.Rotation() * flat * p.Linear, camera.Zoom, half, out)) {
        return false;
    }
    for (THalfStep& h : half) {
        h.Depth = 0;
    }
    out.CentreDepth = 0;
    for (auto& offsets : out.Offsets) {
        for (THalfStep& o : offsets) {
            o.Depth = 0;
        }
    }
    for (int f = 0; f < 6; ++f) {
        const int axis = f / 2;
        const bool high = f % 2 == 1;
        // The outward normal in the world is the inverse's row `axis`, signed by the side.
        const double towards =
            inverse(axis, 0) * light.X + inverse(axis, 1) * light.Y + inverse(axis, 2) * light.Z;
        if ((high ? towards : -towards) > 0) {
            out.Faces[f] = detail::MakeFaceShape(half, axis, high);
            out.FacesDrawn |= out.Faces[f].Drawn ? SurfaceFaceBit(axis, high) : 0;
        }
    }
    return true;
}

// The factors of every normal index of the section's table, its normals turned into the world
// with the section; indexes beyond the table get the ambient light alone.
std::array<std::array<float, 3>, 256> LightFactors(const TModelScene& scene, std::size_t index,
                                                   const TSectionPlacement& p,
                                                   const TModelLight& light) {
    std::array<std::array<float, 3>, 256> factors;
    factors.fill(light.AmbientFactors());
    TMatrix3 inverse;
    const TMatrix3 normals = Invert(p.Linear, inverse) ? Transposed(inverse) : p.Linear;
    const std::vector<float>& table = scene.NormalTable(scene.Section(index)->Tailer.NormalsMode);
    const std::size_t count = std::min<std::size_t>(table.size() / 3, factors.size());
    const TVector3 towards = light.Direction();
    for (std::size_t k = 0; k < count; ++k) {
        const TVector3 n{table[3 * k], table[3 * k + 1], table[3 * k + 2]};
        factors[k] = light.Factors(Normalised(normals * n), towards);
    }
    return factors;
}

std::uint32_t PixelOf(TRgb c) {
    return PixelFromColor(RGB(c.R, c.G, c.B));
}

// The voxel's centre in the picture, in fixed point from its middle; false when it lies so far
// outside that none of it can show.
inline bool VoxelAt(const TSectionPicture& pic, const TSurfaceVoxel& v, std::int64_t limitX,
                    std::int64_t lowY, std::int64_t highY, std::int64_t& x, std::int64_t& y,
                    float& depth) {
    if (v.X >= pic.Offsets[0].size() || v.Y >= pic.Offsets[1].size() ||
        v.Z >= pic.Offsets[2].size()) {
        return false;
    }
    const THalfStep& ox = pic.Offsets[0][v.X];
    const THalfStep& oy = pic.Offsets[1][v.Y];
    const THalfStep& oz = pic.Offsets[2][v.Z];
    x = pic.CentreX + ox.X + oy.X + oz.X;
    y = pic.CentreY + ox.Y + oy.Y + oz.Y;
    depth = pic.CentreDepth + ox.Depth + oy.Depth + oz.Depth;
    return x <= limitX && x >= -limitX && y <= highY && y >= lowY;
}

// The voxel centres' y (fixed point) from which a voxel reaching `reachY` may cover a pixel
// centre of the target's rows: lowY to highY.
void RowsReached(const detail::TRasterTarget& target, std::int64_t reachY, std::int64_t& lowY,
                 std::int64_t& highY) {
    const std::int64_t y0 = (1 - std::int64_t(target.Height)) * (SubPixels / 2);
    lowY = y0 + target.TopRow() * SubPixels - reachY;
    highY = y0 + target.BottomRow() * SubPixels + reachY;
}

void DrawSection(const detail::TRasterTarget& target, const TModelScene& scene, std::size_t index,
                 const TModelCamera& camera, const TModelLook& look) {
    const TSectionPlacement placement = scene.Placement(index);
    TSectionPicture pic;
    if (!Prepare(placement, camera, pic) || pic.FacesDrawn == 0) {
        return;
    }
    std::array<std::uint32_t, 256> plain;
    for (std::size_t c = 0; c < plain.size(); ++c) {
        plain[c] = PixelOf(look.Palette[c]);
    }
    std::array<std::array<float, 3>, 256> factors{};
    if (look.Lit) {
        factors = LightFactors(scene, index, placement, look.Light);
    }
    const std::int64_t limitX = target.Width * (SubPixels / 2) + pic.ReachX;
    std::int64_t lowY = 0, highY = 0;
    RowsReached(target, pic.ReachY, lowY, highY);
    // A voxel under a pixel across covers one pixel centre at most.
    const bool point = detail::CoversOneCentreAtMost(pic.ReachX, pic.ReachY);
    for (const TSurfaceVoxel& v : scene.Surface(index).Voxels) {
        const std::uint8_t faces = v.OpenFaces & pic.FacesDrawn;
        std::int64_t x = 0, y = 0;
        float depth = 0;
        if (faces == 0 || v.Colour == 0 || !VoxelAt(pic, v, limitX, lowY, highY, x, y, depth)) {
            continue;
        }
        const std::uint32_t pixel =
            look.Lit ? PixelOf(Shaded(look.Palette[v.Colour], factors[v.Normal])) : plain[v.Colour];
        const std::uint64_t owner = PackHit(index, v);
        if (point) {
            detail::FillPoint(target, pic.Faces, faces, pic.ReachX, pic.ReachY, x, y, depth, pixel,
                              owner);
        } else {
            for (unsigned bits = faces; bits != 0; bits &= bits - 1) {
                detail::FillFace(target, pic.Faces[std::countr_zero(bits)], x, y, depth, pixel,
                                 owner);
            }
        }
    }
}

// The section's shadow: the ground's shadow colour below everything, once per pixel however
// many faces cover it, and no voxel named there.
void DrawShadow(const detail::TRasterTarget& target, const TModelScene& scene, std::size_t index,
                const TModelCamera& camera, TVector3 light, std::uint32_t pixel,
                const detail::TDrawnTiles& drawn) {
    TSectionPicture pic;
    if (!PrepareShadow(scene.Placement(index), camera, light, pic) || pic.FacesDrawn == 0) {
        return;
    }
    const std::int64_t limitX = target.Width * (SubPixels / 2) + pic.ReachX;
    std::int64_t lowY = 0, highY = 0;
    RowsReached(target, pic.ReachY, lowY, highY);
    constexpr float Under = -std::numeric_limits<float>::max(); // nearer than the empty picture
    const bool point = detail::CoversOneCentreAtMost(pic.ReachX, pic.ReachY);
    for (const TSurfaceVoxel& v : scene.Surface(index).Voxels) {
        const std::uint8_t faces = v.OpenFaces & pic.FacesDrawn;
        std::int64_t x = 0, y = 0;
        float depth = 0;
        if (faces == 0 || v.Colour == 0 || !VoxelAt(pic, v, limitX, lowY, highY, x, y, depth)) {
            continue;
        }
        const detail::TPixelBox box = detail::CentresWithin(target, x, y, pic.ReachX, pic.ReachY);
        if (box.Empty() || drawn.Cover(box)) {
            continue; // nothing it could fill shows
        }
        if (point) {
            detail::FillPoint(target, pic.Faces, faces, pic.ReachX, pic.ReachY, x, y, Under, pixel,
                              0);
            continue;
        }
        for (unsigned bits = faces; bits != 0; bits &= bits - 1) {
            detail::FillFace(target, pic.Faces[std::countr_zero(bits)], x, y, Under, pixel, 0);
        }
    }
}

} // namespace

bool TModelRenderer::Render(TCanvas& canvas, const TModelScene& scene, const TModelCamera& camera,
                            const TModelLook& look, bool keepHits, const TParallelFor& parallelFor,
                            int bands) {
    const std::size_t area = std::size_t(canvas.Width()) * std::size_t(canvas.Height());
    try {
        // Each band sets its own rows, so the buffers are not filled here.
        if (area != DepthSize) {
            Depth.reset();
            DepthSize = 0;
            Depth = std::make_unique_for_overwrite<float[]>(area);
            DepthSize = area;
        }
        if (!keepHits) {
            Owners.reset();
            OwnersSize = 0;
        } else if (area != OwnersSize) {
            Owners.reset();
            OwnersSize = 0;
            Owners = std::make_unique_for_overwrite<std::uint64_t[]>(area);
            OwnersSize = area;
        }
    } catch (const std::bad_alloc&) {
        Depth.reset();
        Owners.reset();
        DepthSize = OwnersSize = 0;
        W = H = 0;
        return false;
    }
    W = canvas.Width();
    H = canvas.Height();
    if (area == 0) {
        return true;
    }
    const detail::TRasterTarget picture{W, H, canvas.Pixels(), Depth.get(),
                                        keepHits ? Owners.get() : nullptr};
    // Bands of whole tiles of the shadow's test; as many as asked for while each has rows.
    constexpr int TileRows = 8;
    const int tiles = (H + TileRows - 1) / TileRows;
    const int count = std::clamp(bands, 1, tiles);
    const auto drawBand = [&](std::size_t k) {
        detail::TRasterTarget band = picture;
        band.FirstRow = int(std::int64_t(tiles) * std::int64_t(k) / count) * TileRows;
        band.EndRow =
            std::min(H, int(std::int64_t(tiles) * std::int64_t(k + 1) / count) * TileRows);
        DrawBand(band, scene, camera, look);
    };
    if (count == 1 || !parallelFor) {
        for (int k = 0; k < count; ++k) {
            drawBand(std::size_t(k));
        }
    } else {
        parallelFor(std::size_t(count), drawBand);
    }
    return true;
}

void TModelRenderer::DrawBand(const detail::TRasterTarget& target, const TModelScene& scene,
                              const TModelCamera& camera, const TModelLook& look) {
    const std::size_t from = std::size_t(target.TopRow()) * std::size_t(W);
    const std::size_t to = std::size_t(target.BottomRow() + 1) * std::size_t(W);
    std::fill(target.Depth + from, target.Depth + to, -std::numeric_limits<float>::infinity());
    if (target.Owners) {
        std::fill(target.Owners + from, target.Owners + to, std::uint64_t{0});
    }
    std::fill(target.Pixels + from, target.Pixels + to, PixelFromColor(look.Background));
    if (!scene.Model()) {
        return;
    }
    // Sections their file no longer has (before the scene hears of it) are left out.
    const std::size_t sections = scene.SectionCount();
    const auto shown = [&scene](std::size_t i) {
        return !scene.Hidden(i) && !scene.Surface(i).Empty() && scene.Section(i);
    };
    for (std::size_t i = 0; i < sections; ++i) {
        if (shown(i)) {
            DrawSection(target, scene, i, camera, look);
        }
    }
    // The shadow lies under every voxel, so it goes where no face is, after them: the faces
    // drew the same pixels before it as after (each nearer than the shadow's depth), and a
    // voxel whose shadow falls wholly on faces is passed over.
    const TVector3 light = look.Light.Direction();
    if (look.Shadow && CastsShadow(light)) {
        const std::uint32_t shadow = PixelFromColor(ShadowOver(look.Background));
        const detail::TDrawnTiles drawn(target);
        for (std::size_t i = 0; i < sections; ++i) {
            if (shown(i)) {
                DrawShadow(target, scene, i, camera, light, shadow, drawn);
            }
        }
    }
}

std::optional<TModelHit> TModelRenderer::HitAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= W || y >= H || !Owners) {
        return std::nullopt;
    }
    const std::uint64_t owner = Owners[std::size_t(y) * std::size_t(W) + std::size_t(x)];
    if (owner == 0) {
        return std::nullopt;
    }
    const std::uint64_t packed = owner - 1;
    return TModelHit{std::size_t(packed >> 24), int((packed >> 16) & 0xFF),
                     int((packed >> 8) & 0xFF), int(packed & 0xFF)};
}

} // namespace quolm
