#pragma once
// What the model view shows: every section of a model, placed by its transform, scale and
// bounds and posed by a frame of an animation when there is one, with the surface of each kept
// and found again only for a section that changed. Sections can be hidden, and the whole unit
// turned to a heading, as the game turns it.
//
// A section's matrix poses the middle of its bounds b as R b + Scale t (R the 3 x 3 part, t the
// translation): the frame's matrix when the animation is used, else the section's own. The
// world is x east, y south, z up (views/ModelCamera.h).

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

class TModelScene {
public:
    explicit TModelScene(TSceneSources sources);

    // The model to show, or none. It stays the caller's and must live while it is shown. Every
    // section's surface is found; no section is hidden. Throws std::bad_alloc when a surface
    // cannot be had (that section then shows nothing).
    void SetModel(const TVoxel* model);
    const TVoxel* Model() const { return Shown; }
    // Sections were added, removed or replaced: every surface again; the hidden flags stay
    // with the indices that remain.
    void SectionsChanged();
    // The voxels of section `index` changed: only its surface is found again. An index beyond
    // the sections does nothing.
    void SectionChanged(std::size_t index);

    // The animation that poses the sections, or none; it stays the caller's. It is used when
    // it has frames and exactly as many sections as the model.
    void SetAnimation(const VoxelAnimation* animation);
    bool Posed() const;
    // The frame shown, taken modulo the frame count.
    void SetFrame(std::uint32_t frame);
    std::uint32_t Frame() const { return FrameShown; }

    void SetHidden(std::size_t index, bool hidden);
    bool Hidden(std::size_t index) const;

    // The unit's heading: the compass bearing of its front (+x), degrees clockwise from north;
    // 90 (east), the start, leaves it as the model holds it.
    void SetHeading(double bearing);
    double Heading() const { return Bearing; }

    // The sections as the scene last heard of them; `index` below SectionCount() and below the
    // model's own count of sections.
    std::size_t SectionCount() const { return Surfaces.size(); }
    const TSectionSurface& Surface(std::size_t index) const { return Surfaces[index]; }
    TSectionPlacement Placement(std::size_t index) const;
    // The table of a normals mode, x, y, z per index; empty for a mode without one.
    const std::vector<float>& NormalTable(int normalsMode) const;
    // The eight corners of the box around the surface of every shown section, in the world.
    std::vector<TVector3> SurfaceCorners() const;
    // Grows with every change of what the scene shows.
    std::uint64_t Revision() const { return Changes; }

private:
    void FindSurface(std::size_t index);

    TSceneSources Sources;
    const TVoxel* Shown = nullptr;
    const VoxelAnimation* Animation = nullptr;
    std::uint32_t FrameShown = 0;
    double Bearing = 90;
    std::vector<TSectionSurface> Surfaces;
    std::vector<bool> HiddenFlags;
    mutable std::map<int, std::vector<float>> NormalTables;
    std::uint64_t Changes = 0;
};

} // namespace quolm
