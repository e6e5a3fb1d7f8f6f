/*
 * Holds the body, turret and barrel of a unit as one run of sections and works out where each lies
 * in the world. Setting a model lists its sections and finds their surfaces at once or leaves them
 * due; a change of voxels renews one surface, a change of sections the body's whole list. Queries
 * take an index into the joint run, which Locate splits into part and section by the lists as last
 * built, so a changed model must be announced before its new sections are seen. Placement joins
 * the section's matrix, bounds and scale with the heading and turret settings. Changes to the
 * scene raise one counter, by which a view can tell that its picture is out of date.
 */
#include "views/ModelScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace quolm {

TVector3 TSectionPlacement::VoxelCentre(double i, double j, double k) const {
    // With 4 cells of step 1, i = 0 gives -1.5 and i = 3 gives 1.5, even about the middle.
    // Fractions are welcome: i = -0.5 gives -2, the outer face of the first cell.
    const TVector3 d{(i + 0.5 - Size[0] / 2.0) * Step.X, (j + 0.5 - Size[1] / 2.0) * Step.Y,
                     (k + 0.5 - Size[2] / 2.0) * Step.Z};
    return Centre + Linear * d;
}

// Every mode but 4 takes the 48-pixel diamond. At mode 2 and scale 1/12 the side is 33.94 pixels,
// so the result is about 0.0331. The scale divides, so it must not be 0; ReferenceScale never
// returns that.
double MapCellShare(int normalsMode, double scale) {
    const double diamond = normalsMode == 4 ? 60 : 48; // pixels across a map cell
    const double side = diamond / std::numbers::sqrt2; // pixels along a map cell's side
    return side / 12 / scale / 1024;
}

TModelScene::TModelScene(TSceneSources sources) : Sources(sources) {}

void TModelScene::SetModel(const TVoxel* model, TSurfaces when) {
    // Fresh parts also drop the hidden flags, which FindSurfaces would otherwise keep, and the
    // body's animation, so SetAnimation has to follow this call. Frame, heading and turret
    // settings stay.
    for (TPart& part : Parts) {
        part = TPart{};
    }
    Parts[0].Model = model;
    FindSurfaces(Parts[0], when);
}

void TModelScene::SectionsChanged() {
    FindSurfaces(Parts[0]);
}

void TModelScene::FindSurfaces(TPart& part, TSurfaces when) {
    const std::size_t count = part.Model ? part.Model->Sections.size() : 0;
    part.Surfaces.assign(count, TSectionSurface{});
    // Unlike the surfaces, the flags are resized and not reset: sections that remain keep theirs
    // by index, and added ones start shown.
    part.HiddenFlags.resize(count, false);
    ++Changes;
    part.SurfacesDue = when == TSurfaces::Later;
    if (part.SurfacesDue) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        FindSurface(part, i);
    }
}

bool TModelScene::SurfacesDue() const {
    return std::any_of(std::begin(Parts), std::end(Parts),
                       [](const TPart& part) { return part.SurfacesDue; });
}

void TModelScene::FindDueSurfaces() {
    for (TPart& part : Parts) {
        if (part.SurfacesDue) {
            // Counted before the search, so a search that throws midway has still marked the scene
            // as changed.
            ++Changes;
            for (std::size_t i = 0; i < part.Surfaces.size(); ++i) {
                FindSurface(part, i);
            }
            part.SurfacesDue = false; // only once every one is found: one that threw waits on
        }
    }
}

void TModelScene::SectionChanged(std::size_t index) {
    if (index < Parts[0].Surfaces.size()) {
        ++Changes;
        if (!Parts[0].SurfacesDue) { // else it is found with the others that wait
            FindSurface(Parts[0], index);
        }
    }
}

namespace {

// The section without its voxels of colour 0, which the games do not draw: what lies behind
// them shows through.
std::unique_ptr<TVoxelSection> WithoutColourZero(const TVoxelSection& section) {
    auto copy = std::make_unique<TVoxelSection>(section.GetName(), 0, section.GridSizeX(),
                                                section.GridSizeY(), section.GridSizeZ());
    TSectionCells& cells = copy->Cells();
    const std::span<const TVoxelPacked> from = section.Cells();
    // Both sections have the same grid, so the cells go over one for one and keep their places.
    // Only the name, size and cells are handed on, not the Tailer.
    std::transform(from.begin(), from.end(), cells.begin(), [](TVoxelPacked w) {
        return IsUsed(w) && PackedColour(w) == 0 ? TVoxelPacked{0} : w;
    });
    return copy;
}

} // namespace

void TModelScene::FindSurface(TPart& part, std::size_t index) {
    // Emptied first, so that a search that throws leaves this section without a surface and not
    // with an outdated one.
    part.Surfaces[index] = TSectionSurface{};
    if (!Sources.FindSurface) {
        return;
    }
    const TVoxelSection& section = *part.Model->Sections[index];
    TSectionSurface surface = Sources.FindSurface(section);
    // Voxels of colour 0 on the outside are see-through: the surface behind them counts. Those
    // shut inside show nothing either way, so the copy is made only when one shows.
    if (std::any_of(surface.Voxels.begin(), surface.Voxels.end(),
                    [](const TSurfaceVoxel& v) { return v.Colour == 0; })) {
        // Lets go of the first result before the copy and the second surface take their memory.
        surface = TSectionSurface{};
        surface = Sources.FindSurface(*WithoutColourZero(section));
    }
    part.Surfaces[index] = std::move(surface);
}

void TModelScene::SetAnimation(const VoxelAnimation* animation) {
    Parts[0].Animation = animation;
    ++Changes;
}

// Tested afresh at each call, so model and animation may be set in turn. An animation of 2
// sections does not pose a model of 3 even in part: the whole file falls back on its own matrices.
// The test for frames also keeps Placement from taking a remainder by 0.
bool TModelScene::Posed(TUnitPart which) const {
    const TPart& part = Parts[int(which)];
    return part.Animation && part.Model && part.Animation->FrameCount() > 0 &&
           part.Animation->SectionCount() == part.Model->Sections.size();
}

void TModelScene::SetFrame(std::uint32_t frame) {
    FrameShown = frame;
    ++Changes;
}

void TModelScene::SetPart(TUnitPart which, const TVoxel* model, const VoxelAnimation* animation,
                          TSurfaces when) {
    if (which == TUnitPart::Body) {
        return;
    }
    TPart& part = Parts[int(which)];
    part = TPart{};
    part.Model = model;
    part.Animation = model ? animation : nullptr;
    FindSurfaces(part, when);
}

void TModelScene::AnimationChanged() {
    ++Changes;
}

// With 3 body, 1 turret and 2 barrel sections, index 4 becomes 1 after the body and 0 after the
// turret: {2, 0}. Index 6 is past the end and gives {3, 0}; callers must test the part before
// using it.
std::pair<int, std::size_t> TModelScene::Locate(std::size_t index) const {
    for (int p = 0; p < UnitPartCount; ++p) {
        const std::size_t count = Parts[p].Surfaces.size();
        if (index < count) {
            return {p, index};
        }
        index -= count;
    }
    return {UnitPartCount, index};
}

std::size_t TModelScene::SectionCount() const {
    std::size_t count = 0;
    for (const TPart& part : Parts) {
        count += part.Surfaces.size();
    }
    return count;
}

TUnitPart TModelScene::PartOf(std::size_t index) const {
    // An index past the end is put down to the barrel, to keep the value within the enum.
    return TUnitPart(std::min(Locate(index).first, UnitPartCount - 1));
}

std::size_t TModelScene::IndexInPart(std::size_t index) const {
    return Locate(index).second;
}

const TVoxelSection* TModelScene::Section(std::size_t index) const {
    const auto [p, i] = Locate(index);
    // The lists may be older than the model, so the index is tested against the model's present
    // sections too.
    if (p >= UnitPartCount || !Parts[p].Model || i >= Parts[p].Model->Sections.size()) {
        return nullptr;
    }
    return Parts[p].Model->Sections[i].get();
}

const TSectionSurface& TModelScene::Surface(std::size_t index) const {
    static const TSectionSurface none;
    const auto [p, i] = Locate(index);
    return p < UnitPartCount ? Parts[p].Surfaces[i] : none;
}

void TModelScene::SetHidden(std::size_t index, bool hidden) {
    const auto [p, i] = Locate(index);
    // Setting a flag to what it already is leaves the counter alone, so nothing is redrawn for it.
    if (p < UnitPartCount && Parts[p].HiddenFlags[i] != hidden) {
        Parts[p].HiddenFlags[i] = hidden;
        ++Changes;
    }
}

bool TModelScene::Hidden(std::size_t index) const {
    const auto [p, i] = Locate(index);
    return p < UnitPartCount && Parts[p].HiddenFlags[i];
}

void TModelScene::SetHeading(double bearing) {
    Bearing = bearing;
    ++Changes;
}

void TModelScene::SetTurret(double offset, double facing) {
    TurretShift = offset;
    TurretTurn = facing;
    ++Changes;
}

// Zero, negative and non-finite scales are passed over, and 1 stands in when none is left, so
// callers can divide by the result.
double TModelScene::ReferenceScale() const {
    if (const TVoxel* body = Parts[0].Model) {
        for (const auto& section : body->Sections) {
            const double s = section->Tailer.Scale;
            if (std::isfinite(s) && s > 0) {
                return s;
            }
        }
    }
    return 1;
}

namespace {

// The section's own matrix; one whose 3 x 3 part is all zero (as in the built-in model's file)
// places the section unturned.
TMatrix OwnMatrix(const TVoxelSectionTailer& t) {
    TMatrix m;
    bool zero = true;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            m[std::size_t(r * 4 + c)] = t.Transform[r][c];
            // The translation column does not count: a matrix with only a translation gets the
            // unit diagonal and keeps its shift.
            zero = zero && (c == 3 || t.Transform[r][c] == 0.0f);
        }
    }
    if (zero) {
        for (int r = 0; r < 3; ++r) {
            // Entries 0, 5 and 10 are the diagonal of the row-major 3 x 4 matrix.
            m[std::size_t(r * 5)] = 1.0f;
        }
    }
    return m;
}

// The model's y is the unit's left: the world's south is its right.
constexpr TMatrix3 Mirror() {
    TMatrix3 m;
    m.M = {1, 0, 0, 0, -1, 0, 0, 0, 1};
    return m;
}

} // namespace

// Needs an index for which Section gives a section; nothing is checked here, so SurfaceCorners
// asks first.
TSectionPlacement TModelScene::Placement(std::size_t index) const {
    const auto [p, i] = Locate(index);
    const TPart& part = Parts[p];
    const TVoxelSection& section = *part.Model->Sections[i];
    const TVoxelSectionTailer& t = section.Tailer;
    const bool posed = Posed(TUnitPart(p));
    const TMatrix pose =
        posed ? part.Animation->Transform(FrameShown % part.Animation->FrameCount(), i)
              : OwnMatrix(t);
    TMatrix3 r;
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            r(row, c) = pose[std::size_t(row * 4 + c)];
        }
    }
    const int sizes[3] = {section.GridSizeX(), section.GridSizeY(), section.GridSizeZ()};
    double steps[3];
    for (int a = 0; a < 3; ++a) {
        // Bounds from -10 to 10 over 10 cells give steps of 2; an axis without cells gets 0 in
        // place of a division by 0.
        steps[a] = sizes[a] > 0 ? (double(t.MaxBounds[a]) - t.MinBounds[a]) / sizes[a] : 0.0;
    }
    // The translation counts in the section's scale times the size of a cell.
    const double s = t.Scale;
    const TVector3 offset{pose[3] * s * steps[0], pose[7] * s * steps[1], pose[11] * s * steps[2]};
    const TVector3 middle{(double(t.MinBounds[0]) + t.MaxBounds[0]) / 2,
                          (double(t.MinBounds[1]) + t.MaxBounds[1]) / 2,
                          (double(t.MinBounds[2]) + t.MaxBounds[2]) / 2};
    // A barrel of scale 1/24 on a body of 1/12 is drawn at half size.
    const double ratio = s / ReferenceScale();
    const TMatrix3 heading = HeadingTurn(Bearing);
    TMatrix3 unit = heading;
    TVector3 origin;
    if (p != 0) {
        // The 90 is the bearing that turns nothing, so a facing of 0 points along the body. A
        // facing of 64 adds 64 * 360 / 256 = 90 degrees, a quarter turn, before the heading turns
        // the whole.
        unit = heading * HeadingTurn(90 + TurretTurn * 360 / 256);
        const int mode = Parts[0].Model && !Parts[0].Model->Sections.empty()
                             ? Parts[0].Model->Sections[0]->Tailer.NormalsMode
                             : t.NormalsMode;
        // Turned by the heading alone, so the turret's pivot stays put on the body as the facing
        // changes. A shift of 256 at mode 2 and scale 1/12 is about 8.49 units.
        origin = heading * TVector3{TurretShift * MapCellShare(mode, ReferenceScale()), 0, 0};
    }
    const TMatrix3 place = unit * Mirror();
    TSectionPlacement placement;
    placement.Linear = place * r;
    for (double& v : placement.Linear.M) {
        v *= ratio;
    }
    // The ratio scales the section's own middle and translation but not the origin, which
    // MapCellShare already gives in world units.
    placement.Centre = origin + place * (r * middle + offset) * ratio;
    for (int a = 0; a < 3; ++a) {
        placement.Size[a] = sizes[a];
    }
    placement.Step = {steps[0], steps[1], steps[2]};
    return placement;
}

// Each mode is asked for once, and an empty answer is kept as well. Map entries do not move, so
// references given out earlier outlast later additions. The first call for a mode writes to the
// map despite the const.
const std::vector<float>& TModelScene::NormalTable(int normalsMode) const {
    auto it = NormalTables.find(normalsMode);
    if (it == NormalTables.end()) {
        it = NormalTables
                 .emplace(normalsMode, Sources.NormalTable ? Sources.NormalTable(normalsMode)
                                                           : std::vector<float>{})
                 .first;
    }
    return it->second;
}

std::vector<TVector3> TModelScene::SurfaceCorners() const {
    std::vector<TVector3> corners;
    const std::size_t sections = SectionCount();
    for (std::size_t i = 0; i < sections; ++i) {
        const TSectionSurface& s = Surface(i);
        // Sections whose surfaces are still due are empty and add no corners until FindDueSurfaces
        // has run.
        if (s.Empty() || Hidden(i) || !Section(i)) {
            continue;
        }
        const TSectionPlacement p = Placement(i);
        // The bits of c pick the high side of x, y and z: c = 5 is high x, low y, high z.
        for (int c = 0; c < 8; ++c) {
            // The outer faces of the outermost voxels: half a voxel beyond their centres.
            const double i0 = (c & 1) ? s.High[0] + 0.5 : s.Low[0] - 0.5;
            const double j0 = (c & 2) ? s.High[1] + 0.5 : s.Low[1] - 0.5;
            const double k0 = (c & 4) ? s.High[2] + 0.5 : s.Low[2] - 0.5;
            const TVector3 corner = p.VoxelCentre(i0, j0, k0);
            // A section with broken bounds or matrix may give fewer than eight corners, or none,
            // so that it cannot spoil a box drawn around them all.
            if (std::isfinite(corner.X) && std::isfinite(corner.Y) && std::isfinite(corner.Z)) {
                corners.push_back(corner);
            }
        }
    }
    return corners;
}

} // namespace quolm
