// The 3-D preview's points: building them from a section and turning them in place.

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <system_error>
#include <thread>

#include "views/ColourTable.h"
#include "views/Voxel3DView.h"

namespace quolm {

namespace {

constexpr std::size_t StartCapacity = 5000;
constexpr std::array<double, 9> Identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

} // namespace

// The thread that works out the order ahead of the render.
struct TVoxel3DView::TPreparation {
    std::thread Worker;
};

TVoxel3DView::TVoxel3DView() {
    TColourTable colours;
    colours.LoadPalette();
    std::copy_n(colours.All().begin(), Palette3D.size(), Palette3D.begin());
    Points.reserve(StartCapacity);
    Turned = Identity;
}

TVoxel3DView::~TVoxel3DView() {
    Settle();
}

void TVoxel3DView::Settle() const {
    if (Preparing) {
        Preparing->Worker.join();
        Preparing.reset();
    }
}

void TVoxel3DView::PointsChanged() {
    Settle();
    std::vector<TDot>().swap(Dots);
    DotsMade = false;
}

void TVoxel3DView::PrepareOrder() {
    Settle();
    if (!IsBuilt || DotsMade) {
        return;
    }
    try {
        auto preparing = std::make_unique<TPreparation>();
        preparing->Worker = std::thread([this] {
            try {
                MakeDots();
            } catch (const std::bad_alloc&) {
                // The render finds the order missing and tries again, or says it cannot draw.
            }
        });
        Preparing = std::move(preparing);
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
        // No thread to be had: the render works the order out itself.
    }
}

void TVoxel3DView::ClearPoints() {
    PointsChanged();
    decltype(Points)().swap(Points); // the memory goes before the next list is made
    Points.reserve(StartCapacity);
}

void TVoxel3DView::Forget() {
    ClearPoints();
    Turned = Identity;
    IsBuilt = false;
}

bool TVoxel3DView::Rebuild(const TVoxelSection& section, std::span<const float> normalVectors) {
    try {
        ClearPoints();
        NormalVectors.assign(normalVectors.begin(), normalVectors.end());
        BuildPoints(section);
    } catch (const std::bad_alloc&) {
        decltype(Points)().swap(Points);
        IsBuilt = false;
        return false;
    }
    return true;
}

void TVoxel3DView::TakePointsOf(TVoxel3DView& other) {
    Settle();
    other.Settle();
    Points.swap(other.Points);
    NormalVectors.swap(other.NormalVectors);
    Dots.swap(other.Dots);
    std::swap(DotsMade, other.DotsMade);
    std::swap(Turned, other.Turned);
    std::swap(IsBuilt, other.IsBuilt);
    std::swap(TurnedSinceBuild, other.TurnedSinceBuild);
    std::swap(BuiltScale, other.BuiltScale);
    other.Forget();
}

bool TVoxel3DView::AsBuilt() const {
    return IsBuilt && !TurnedSinceBuild && Scale == BuiltScale;
}

// The points go z outermost, then y, then x, but the grid keeps x outermost and z innermost:
// the cells are read in the grid's own order, each point written straight to its place in the
// list. The points of each row (y, z) are counted first, which gives where each row's points
// begin and the list's size, so the list is made once: no copies while it grows, and never
// more memory than the points themselves.
void TVoxel3DView::BuildPoints(const TVoxelSection& section) {
    const std::span<const TVoxelPacked> cells = section.Cells();
    const int sizeX = section.GridSizeX(), sizeY = section.GridSizeY(), sizeZ = section.GridSizeZ();
    const std::size_t rowCount = std::size_t(sizeY) * std::size_t(sizeZ);
    std::vector<std::uint32_t> next(rowCount, 0); // row y * sizeZ + z
    const TVoxelPacked* cell = cells.data();
    for (int x = 0; x < sizeX; ++x) {
        for (std::size_t row = 0; row < rowCount; ++row, ++cell) {
            next[row] += IsUsed(*cell) ? 1 : 0;
        }
    }
    std::uint32_t used = 0;
    for (int z = 0; z < sizeZ; ++z) {
        for (int y = 0; y < sizeY; ++y) {
            std::uint32_t& row = next[std::size_t(y) * std::size_t(sizeZ) + std::size_t(z)];
            const std::uint32_t count = row;
            row = used;
            used += count;
        }
    }
    Points.clear();
    Points.resize(used); // left unset: every one is written below
    const double scale = Scale != 0 ? Scale : 1.0;
    TVoxel3DPoint* points = Points.data();
    cell = cells.data();
    for (int x = 0; x < sizeX; ++x) {
        std::uint32_t* row = next.data();
        for (int y = 0; y < sizeY; ++y) {
            for (int z = 0; z < sizeZ; ++z, ++cell, ++row) {
                if (IsUsed(*cell)) {
                    points[(*row)++] = {x * scale, y * scale, z * scale, PackedColour(*cell),
                                        PackedNormal(*cell)};
                }
            }
        }
    }
    Turned = Identity;
    IsBuilt = true;
    TurnedSinceBuild = false;
    BuiltScale = Scale;
}

void TVoxel3DView::SetAngle(int a) {
    const double phi = double(a / 2) * std::numbers::pi / 180.0;
    Cos = std::cos(phi);
    Sin = std::sin(phi);
}

namespace {

bool IsIdentity(double c, double s) {
    return c == 1.0 && s == 0.0; // a step of 0 degrees leaves every coordinate as it is
}

// (u, v) := (c u - s v, s u + c v) on two rows of the rotation so far.
void TurnRows(std::array<double, 9>& turned, int rowU, int rowV, double c, double s) {
    for (int column = 0; column < 3; ++column) {
        double& u = turned[std::size_t(rowU * 3 + column)];
        double& v = turned[std::size_t(rowV * 3 + column)];
        const double u0 = u, v0 = v;
        u = c * u0 - s * v0;
        v = s * u0 + c * v0;
    }
}

} // namespace

// The points are packed records: their fields are read and written by name, never through
// references, which would assume aligned doubles.
void TVoxel3DView::RotateAboutX() {
    if (IsIdentity(Cos, Sin)) {
        return;
    }
    PointsChanged();
    TurnedSinceBuild = true;
    for (TVoxel3DPoint& p : Points) {
        const double y = p.Y, z = p.Z;
        p.Y = Cos * y - Sin * z;
        p.Z = Sin * y + Cos * z;
    }
    TurnRows(Turned, 1, 2, Cos, Sin);
}

void TVoxel3DView::RotateAboutY() {
    if (IsIdentity(Cos, Sin)) {
        return;
    }
    PointsChanged();
    TurnedSinceBuild = true;
    for (TVoxel3DPoint& p : Points) {
        const double x = p.X, z = p.Z;
        p.X = Cos * x - Sin * z;
        p.Z = Sin * x + Cos * z;
    }
    TurnRows(Turned, 0, 2, Cos, Sin);
}

void TVoxel3DView::RotateAboutZ() {
    if (IsIdentity(Cos, Sin)) {
        return;
    }
    PointsChanged();
    TurnedSinceBuild = true;
    for (TVoxel3DPoint& p : Points) {
        const double x = p.X, y = p.Y;
        p.X = Cos * x + Sin * y;
        p.Y = Cos * y - Sin * x;
    }
    TurnRows(Turned, 0, 1, Cos, -Sin); // the plane's turn with the sine negated
}

void TVoxel3DView::Turn(int amountA, int amountB) {
    if (!IsBuilt) {
        return;
    }
    if (amountA > 0) {
        SetAngle(-amountA);
        RotateAboutZ();
    }
    if (amountA < 0) {
        SetAngle(-amountA);
        RotateAboutY();
    }
    if (amountB < 0) {
        SetAngle(-amountB);
        RotateAboutX();
    }
}

bool TVoxel3DView::Rotate(TCanvas& canvas, int width, int height, const TVoxelSection* section,
                          int amountA, int amountB) {
    if (!section || !IsBuilt) {
        return true;
    }
    Turn(amountA, amountB);
    if (amountA == 0 && amountB == 0) {
        return true;
    }
    return Render(canvas, width, height);
}

} // namespace quolm
