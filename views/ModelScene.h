#pragma once
// What the model view shows: a unit as the games assemble it, its body (the model) and the
// turret and barrel files beside it when there are any, every section placed by its transform,
// scale and bounds and posed by a frame of its file's animation when there is one, with the
// surface of each kept and found again only for a section that changed. Sections can be hidden,
// the whole unit turned to a heading and the turret on its own facing, as the games turn them.
//
// The world is x east, y south, z up (views/ModelCamera.h). A section's matrix M (the frame's
// when its file's animation is used, else the section's own) places a cell as the games do:
// Mirror (R b + s (k . t)), with R the 3 x 3 part of M, t its translation, s the section's
// scale, k the size of a cell along each axis (bounds over size), b the cell's place within the
// bounds and Mirror the turn of the model's y, which is the unit's left, into the world. Cells
// are stretched to fill the bounds, which for the games' own files (one unit a cell) is the
// engine's one unit a cell. Sections of another scale than the body's first are drawn larger or
// smaller by the ratio of their scales, as the games draw them.

#include <cstdint>
#include <map>
#include <vector>

#include "hva/VoxelAnimation.h"
#include "model/SectionSurface.h"
#include "model/Voxel.h"
#include "views/ModelMaths.h"

namespace quolm {

// What the scene takes from the surface analysis and the normals tables, which live beside the
// views: normals' FindSectionSurface and GameNormalsXYZ.
struct TSceneSources {
    TSectionSurface (*FindSurface)(const TVoxelSection&) = nullptr;
    std::vector<float> (*NormalTable)(int normalsMode) = nullptr; // x, y, z per normal index
};

// Where a section's voxels lie: the centre of voxel (i, j, k) is Centre + Linear * d with
// d = ((i + 1/2 - Size_x / 2) Step_x, (j + 1/2 - Size_y / 2) Step_y, (k + 1/2 - Size_z / 2)
// Step_z).
struct TSectionPlacement {
    TMatrix3 Linear;
    TVector3 Centre;
    TVector3 Step;
    int Size[3] = {0, 0, 0};

    TVector3 VoxelCentre(double i, double j, double k) const;
};

// The files of a unit, as the games name them: name.vxl, nametur.vxl, namebarl.vxl.
enum class TUnitPart : std::uint8_t { Body = 0, Turret = 1, Barrel = 2 };
constexpr int UnitPartCount = 3;

// When a new model's surfaces are found: at once, or only when they are wanted (a view that
// is not on show lists the sections without them).
enum class TSurfaces { Now, Later };

class TModelScene {
public:
    explicit TModelScene(TSceneSources sources);

    // The model to show, the unit's body, or none. It stays the caller's and must live while it
    // is shown. Every section's surface is found (Later: its sections are listed, their
    // surfaces empty until FindDueSurfaces); no section is hidden; the turret and barrel go.
    // Throws std::bad_alloc when a surface cannot be had (that section then shows nothing).
    void SetModel(const TVoxel* model, TSurfaces when = TSurfaces::Now);
    const TVoxel* Model() const { return Parts[0].Model; }
    // Sections of the body were added, removed or replaced: every surface again; the hidden
    // flags stay with the indices that remain.
    void SectionsChanged();
    // The voxels of the body's section `index` changed: only its surface is found again. An
    // index beyond the sections does nothing.
    void SectionChanged(std::size_t index);

    // The animation that poses the body, or none; it stays the caller's. It is used when it
    // has frames and exactly as many sections as the model.
    void SetAnimation(const VoxelAnimation* animation);
    bool Posed() const { return Posed(TUnitPart::Body); }
    bool Posed(TUnitPart part) const;
    // The frame shown, taken modulo each file's frame count.
    void SetFrame(std::uint32_t frame);
    std::uint32_t Frame() const { return FrameShown; }

    // The turret or barrel file of the unit with its animation (either may be null: a null
    // model takes the part away); both stay the caller's. Its sections are found (or listed,
    // as SetModel does); none hidden. Nothing happens for the body, which SetModel sets.
    void SetPart(TUnitPart part, const TVoxel* model, const VoxelAnimation* animation,
                 TSurfaces when = TSurfaces::Now);
    // Whether some sections' surfaces wait to be found (set with TSurfaces::Later).
    bool SurfacesDue() const;
    // Finds the surfaces that wait, each once.
    void FindDueSurfaces();
    const TVoxel* PartModel(TUnitPart part) const { return Parts[int(part)].Model; }
    // Its animation changed in place (read again): the part's animation is looked at again.
    void AnimationChanged();

    void SetHidden(std::size_t index, bool hidden);
    bool Hidden(std::size_t index) const;

    // The unit's heading: the compass bearing of its front (+x), degrees clockwise from north;
    // 90 (east), the start, leaves it as the model holds it.
    void SetHeading(double bearing);
    double Heading() const { return Bearing; }
    // The turret and the barrel: shifted forward of the body's origin by `offset` (in 1/1024 of
    // a map cell, as the games' rules give it) and turned by `facing` (in the games' 256ths of a
    // turn, clockwise seen from above) from the body's front.
    void SetTurret(double offset, double facing);
    double TurretOffset() const { return TurretShift; }
    double TurretFacing() const { return TurretTurn; }

    // Every section of the unit, the body's first, then the turret's, then the barrel's, as the
    // scene last heard of them; `index` below SectionCount().
    std::size_t SectionCount() const;
    std::size_t BodySectionCount() const { return Parts[0].Surfaces.size(); }
    TUnitPart PartOf(std::size_t index) const;
    // The section's index within its own file.
    std::size_t IndexInPart(std::size_t index) const;
    // The section, or null when its file no longer has it (before the scene hears of it).
    const TVoxelSection* Section(std::size_t index) const;
    const TSectionSurface& Surface(std::size_t index) const;
    TSectionPlacement Placement(std::size_t index) const;
    // The table of a normals mode, x, y, z per index; empty for a mode without one.
    const std::vector<float>& NormalTable(int normalsMode) const;
    // The eight corners of the box around the surface of every shown section, in the world.
    std::vector<TVector3> SurfaceCorners() const;
    // Grows with every change of what the scene shows.
    std::uint64_t Revision() const { return Changes; }

private:
    struct TPart {
        const TVoxel* Model = nullptr;
        const VoxelAnimation* Animation = nullptr;
        std::vector<TSectionSurface> Surfaces;
        std::vector<bool> HiddenFlags;
        bool SurfacesDue = false;
    };
    // The part and the index within it of a section of the unit.
    std::pair<int, std::size_t> Locate(std::size_t index) const;
    void FindSurface(TPart& part, std::size_t index);
    void FindSurfaces(TPart& part, TSurfaces when = TSurfaces::Now);
    // The scale the body's cells are drawn at one unit a cell: its first valid one.
    double ReferenceScale() const;

    TSceneSources Sources;
    TPart Parts[UnitPartCount];
    std::uint32_t FrameShown = 0;
    double Bearing = 90;
    double TurretShift = 0, TurretTurn = 0;
    mutable std::map<int, std::vector<float>> NormalTables;
    std::uint64_t Changes = 0;
};

// How far 1/1024 of a map cell is in the world of a unit whose body's cells are `scale` units
// (the world counting one unit a cell of that scale): a map cell is a ground diamond 48 pixels
// across in Tiberian Sun (normals mode 2) and 60 in Red Alert 2 (mode 4), and the engine draws
// a unit of the models' space 12 pixels long.
double MapCellShare(int normalsMode, double scale);

} // namespace quolm
