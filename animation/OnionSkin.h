#pragma once
// Onion skins: the frames before and after the one shown, drawn behind it as faint ghosts,
// the earlier ones tinted red, the later ones green, fainter the farther they are. Ghosts stop
// at the animation's ends, or wrap round them for a loop: at frame 0 the ghosts before are the
// last frames. Qt-free.

#include <cstdint>
#include <vector>

#include "animation/PosedDrawing.h"

namespace quolm {

constexpr int MaxOnionFrames = 3;
constexpr TRgb EarlierGhostTint{255, 90, 60};
constexpr TRgb LaterGhostTint{70, 255, 110};

struct TOnionGhost {
    std::uint32_t Frame = 0;
    int Distance = 0; // 1 for the neighbours
    bool Earlier = false;
    friend bool operator==(const TOnionGhost&, const TOnionGhost&) = default;
};

// The ghosts of up to `count` (clamped to 0..MaxOnionFrames) frames on each side of `current`
// within 0..frames - 1, in drawing order: the farthest first, so that nearer ghosts lie on top.
// With `wrap`, a side that runs past an end goes on from the other end; a frame is a ghost once
// at most (the nearer side's, a side within the animation before one that wraps) and never the
// frame shown.
std::vector<TOnionGhost> OnionGhosts(std::uint32_t current, std::uint32_t frames, int count,
                                     bool wrap = false);

// The palette a ghost is drawn with: each colour's brightness in the tint, mixed into the
// background by a strength that falls with the distance.
TRgbPalette GhostPalette(const TRgbPalette& palette, const TOnionGhost& ghost, TColor background);

// Draws the ghosts of the scene's OnionFrames around its frame, hidden sections left out and
// selected ones drawn as the others, for the frame to be drawn over them. Sections that stand
// in a ghost's frame exactly as in the frame shown are left out of that ghost (the frame
// covers them whole). Nothing when OnionFrames is 0 or the scene cannot pose.
void DrawOnionSkins(TCanvas& canvas, const TLogicalMapping& mapping, const THvaScene& scene,
                    const TMatrix& orientation, TColor background);

} // namespace quolm
