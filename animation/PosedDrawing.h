#pragma once
// Drawing the posed model of one animation frame into a canvas, back to front without a depth
// buffer, and finding the section under a point. Shared by the four views, the animation
// browser and quolm-cli hva-render.
//
// Sections are drawn in ascending depth key; inside a section each axis is walked in the
// direction that visits far voxels first, so nearer voxels overwrite farther ones. Positions
// advance in 16.16 fixed point; each voxel is a filled square of 2 x 2 logical units at the
// corner of its cell that lies farthest back.

#include <cstdint>
#include <vector>

#include "animation/HvaMaths.h"
#include "animation/PosedModel.h"
#include "hva/VoxelAnimation.h"
#include "platform/Canvas.h"

namespace quolm {

// What the document shows: read only, owned by the caller. Null or short flag vectors count as
// all false; a null highlight palette draws selected sections in the palette.
struct THvaScene {
    const TPosedModel* Model = nullptr;
    const VoxelAnimation* Animation = nullptr;
    std::uint32_t CurrentFrame = 0;
    const std::vector<bool>* Selected = nullptr;
    const std::vector<bool>* Hidden = nullptr;
    const TRgbPalette* Palette = nullptr;
    const TRgbPalette* Highlight = nullptr;
    // Onion skins: the frames on each side of CurrentFrame drawn as faint ghosts (0 to 3),
    // wrapping round the ends of a looped animation when OnionWrap is set.
    int OnionFrames = 0;
    bool OnionWrap = false;

    std::size_t SectionCount() const { return Model ? Model->Sections.size() : 0; }
    bool IsSelected(std::size_t i) const {
        return Selected && i < Selected->size() && (*Selected)[i];
    }
    bool IsHidden(std::size_t i) const { return Hidden && i < Hidden->size() && (*Hidden)[i]; }
    // The model can be posed: it has sections, the animation has frames and at least as many
    // sections as the model.
    bool CanPose() const;
    // CurrentFrame mod the frame count (0 when there are no frames).
    std::uint32_t PoseFrame() const;
};

// An isotropic mapping of logical units onto pixels: logical (0, 0) falls on pixel
// (OriginX, OriginY) and Units logical units span Pixels pixels. A logical edge L lies at pixel
// Origin + L * Pixels / Units, rounded to the nearest pixel (halves away from zero).
struct TLogicalMapping {
    int OriginX = 0, OriginY = 0;
    int Pixels = 1, Units = 1;

    int PixelX(int logical) const { return OriginX + Scaled(logical); }
    int PixelY(int logical) const { return OriginY + Scaled(logical); }
    int Scaled(int logical) const;
};

// The views' mapping: a window of (512 div zoom) units fills the 512 x 512 picture, logical
// (0, 0) on pixel (256, 256).
TLogicalMapping PictureMapping(int zoom);

// orientation x A(frame, i): how section i is posed in view space.
TMatrix PosedMatrix(const THvaScene& scene, const TMatrix& orientation, std::size_t i);
// The section's depth key: the view-space y of its bounding corner that lies farthest forward.
float DepthKey(const TPosedSection& section, const TMatrix& posed);
// Every section index, ascending by depth key (equal keys in index order): the drawing order.
std::vector<std::size_t> DepthOrder(const THvaScene& scene, const TMatrix& orientation);

// Draws the sections of the scene's frame seen with `orientation`, hidden ones left out and
// selected ones in the highlight palette. Nothing when the scene cannot be posed.
void DrawPosedModel(TCanvas& canvas, const TLogicalMapping& mapping, const THvaScene& scene,
                    const TMatrix& orientation);

// The section that a point at logical (ux, uy) hits, taking the sections from front to back and
// leaving hidden ones out: one whose voxel at logical (X, Y) has ux in {X, X + 1} and uy in
// {Y, Y + 1}. -1 when none is hit or the scene cannot be posed.
int SectionAtLogical(const THvaScene& scene, const TMatrix& orientation, int ux, int uy);

} // namespace quolm
