/*
 * Combines a voxel model, an optional animation frame and a heading into cached surfaces and,
 * worked out afresh at each call, a section's placement in the world. Changes to any of these
 * raise one shared counter, by which a caller can tell that an earlier drawing is stale. Surfaces
 * and hidden flags run parallel to the model's sections, so a change in their number has to be
 * followed by SectionsChanged.
 */
#include "views/ModelScene.h"

#include <algorithm>
#include <cmath>

namespace quolm {

TVector3 TSectionPlacement::VoxelCentre(double i, double j, double k) const {
    // With Size 4, index 0 lies at -1.5 steps and index 3 at +1.5; the fractional index -0.5 gives
    // -2, the grid's edge.
    const TVector3 d{(i + 0.5 - Size[0] / 2.0) * Step.X, (j + 0.5 - Size[1] / 2.0) * Step.Y,
                     (k + 0.5 - Size[2] / 2.0) * Step.Z};
    return Centre + Linear * d;
}

TModelScene::TModelScene(TSceneSources sources) : Sources(sources) {}

void TModelScene::SetModel(const TVoxel* model) {
    Shown = model;
    // SectionsChanged keeps existing flags, so without this the former model's hidden sections
    // would carry over.
    HiddenFlags.clear();
    SectionsChanged();
}

void TModelScene::SectionsChanged() {
    const std::size_t count = Shown ? Shown->Sections.size() : 0;
    Surfaces.assign(count, TSectionSurface{});
    HiddenFlags.resize(count, false);
    ++Changes;
    for (std::size_t i = 0; i < count; ++i) {
        FindSurface(i);
    }
}

void TModelScene::SectionChanged(std::size_t index) {
    if (index < Surfaces.size()) {
        ++Changes;
        FindSurface(index);
    }
}

void TModelScene::FindSurface(std::size_t index) {
    // Emptied first, so that a throw from the source cannot leave the old surface in place.
    Surfaces[index] = TSectionSurface{};
    if (Sources.FindSurface) {
        Surfaces[index] = Sources.FindSurface(*Shown->Sections[index]);
    }
}

void TModelScene::SetAnimation(const VoxelAnimation* animation) {
    Animation = animation;
    ++Changes;
}

bool TModelScene::Posed() const {
    // The frame count test also guards the modulo in Placement against zero.
    return Animation && Shown && Animation->FrameCount() > 0 &&
           Animation->SectionCount() == Shown->Sections.size();
}

void TModelScene::SetFrame(std::uint32_t frame) {
    FrameShown = frame;
    ++Changes;
}

void TModelScene::SetHidden(std::size_t index, bool hidden) {
    if (index < HiddenFlags.size() && HiddenFlags[index] != hidden) {
        HiddenFlags[index] = hidden;
        ++Changes;
    }
}

bool TModelScene::Hidden(std::size_t index) const {
    return index < HiddenFlags.size() && HiddenFlags[index];
}

void TModelScene::SetHeading(double bearing) {
    Bearing = bearing;
    ++Changes;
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
            // Column 3, the translation, is left out of the test, so a zero matrix with an offset
            // still counts as zero and keeps that offset.
            zero = zero && (c == 3 || t.Transform[r][c] == 0.0f);
        }
    }
    if (zero) {
        for (int r = 0; r < 3; ++r) {
            // Indices 0, 5 and 10 are the diagonal of the 3 x 4 matrix stored by rows.
            m[std::size_t(r * 5)] = 1.0f;
        }
    }
    return m;
}

} // namespace

TSectionPlacement TModelScene::Placement(std::size_t index) const {
    const TVoxelSection& section = *Shown->Sections[index];
    const TVoxelSectionTailer& t = section.Tailer;
    const TMatrix pose =
        Posed() ? Animation->Transform(FrameShown % Animation->FrameCount(), index) : OwnMatrix(t);
    TMatrix3 r;
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            r(row, c) = pose[std::size_t(row * 4 + c)];
        }
    }
    // Only the translation is scaled; the bounds' middle goes in as it stands.
    const TVector3 offset = TVector3{pose[3], pose[7], pose[11]} * double(t.Scale);
    const TVector3 middle{(double(t.MinBounds[0]) + t.MaxBounds[0]) / 2,
                          (double(t.MinBounds[1]) + t.MaxBounds[1]) / 2,
                          (double(t.MinBounds[2]) + t.MaxBounds[2]) / 2};
    const TMatrix3 turn = HeadingTurn(Bearing);
    TSectionPlacement p;
    p.Linear = turn * r;
    // The heading is applied last, so the sections turn together about the world's origin.
    p.Centre = turn * (r * middle + offset);
    const int sizes[3] = {section.GridSizeX(), section.GridSizeY(), section.GridSizeZ()};
    double steps[3];
    for (int a = 0; a < 3; ++a) {
        p.Size[a] = sizes[a];
        // Bounds -8 to 8 over 16 cells give a step of 1; an empty axis gets 0 instead of a
        // division by zero.
        steps[a] = sizes[a] > 0 ? (double(t.MaxBounds[a]) - t.MinBounds[a]) / sizes[a] : 0.0;
    }
    p.Step = {steps[0], steps[1], steps[2]};
    return p;
}

const std::vector<float>& TModelScene::NormalTable(int normalsMode) const {
    auto it = NormalTables.find(normalsMode);
    // An empty table is kept too, so its mode is not asked for again. Map nodes stay put, so
    // returned references survive later insertions.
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
    // The smaller count keeps both lookups in range while the model's sections have changed but
    // the scene has not been told.
    const std::size_t sections = Shown ? std::min(Surfaces.size(), Shown->Sections.size()) : 0;
    for (std::size_t i = 0; i < sections; ++i) {
        const TSectionSurface& s = Surfaces[i];
        if (s.Empty() || Hidden(i)) {
            continue;
        }
        const TSectionPlacement p = Placement(i);
        // Each bit of c picks an end of one axis: c = 5 takes High in i and k, Low in j.
        for (int c = 0; c < 8; ++c) {
            // The outer faces of the outermost voxels: half a voxel beyond their centres.
            const double i0 = (c & 1) ? s.High[0] + 0.5 : s.Low[0] - 0.5;
            const double j0 = (c & 2) ? s.High[1] + 0.5 : s.Low[1] - 0.5;
            const double k0 = (c & 4) ? s.High[2] + 0.5 : s.Low[2] - 0.5;
            const TVector3 corner = p.VoxelCentre(i0, j0, k0);
            // Broken bounds or matrices can give NaN or infinity, which would spoil a fit made
            // from these corners.
            if (std::isfinite(corner.X) && std::isfinite(corner.Y) && std::isfinite(corner.Z)) {
                corners.push_back(corner);
            }
        }
    }
    return corners;
}

} // namespace quolm
