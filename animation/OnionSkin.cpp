#include "animation/OnionSkin.h"

#include <algorithm>

namespace quolm {

std::vector<TOnionGhost> OnionGhosts(std::uint32_t current, std::uint32_t frames, int count,
                                     bool wrap) {
    std::vector<TOnionGhost> ghosts;
    if (current >= frames) {
        return ghosts;
    }
    const int most = std::clamp(count, 0, MaxOnionFrames);
    if (!wrap) {
        for (int d = most; d >= 1; --d) {
            const std::uint32_t distance = std::uint32_t(d);
            if (current >= distance) {
                ghosts.push_back({current - distance, d, true});
            }
            if (frames - 1 - current >= distance) {
                ghosts.push_back({current + distance, d, false});
            }
        }
        return ghosts;
    }
    // Nearest first, and at each distance the side that stays within the animation first, so
    // that in a short loop a frame is the ghost of the side it is nearer to without wrapping.
    std::vector<std::uint32_t> used{current};
    std::vector<TOnionGhost> nearestFirst;
    const auto take = [&](std::uint64_t frame, int d, bool earlier) {
        const std::uint32_t f = std::uint32_t(frame % frames);
        if (std::find(used.begin(), used.end(), f) == used.end()) {
            used.push_back(f);
            nearestFirst.push_back({f, d, earlier});
        }
    };
    for (int d = 1; d <= most; ++d) {
        const std::uint64_t distance = std::uint64_t(d) % frames;
        const std::uint64_t before = std::uint64_t(current) + frames - distance;
        const std::uint64_t after = std::uint64_t(current) + distance;
        if (current < std::uint32_t(d) && frames - 1 - current >= std::uint32_t(d)) {
            take(after, d, false); // only the earlier side wraps
            take(before, d, true);
        } else {
            take(before, d, true);
            take(after, d, false);
        }
    }
    ghosts.assign(nearestFirst.rbegin(), nearestFirst.rend());
    return ghosts;
}

TRgbPalette GhostPalette(const TRgbPalette& palette, const TOnionGhost& ghost, TColor background) {
    static constexpr int Strength[MaxOnionFrames + 1] = {0, 115, 80, 52}; // of 256
    const int strength = Strength[std::clamp(ghost.Distance, 1, MaxOnionFrames)];
    const TRgb tint = ghost.Earlier ? EarlierGhostTint : LaterGhostTint;
    const int back[3] = {int(background & 0xFF), int((background >> 8) & 0xFF),
                         int((background >> 16) & 0xFF)};
    TRgbPalette ghostly;
    for (int i = 0; i < 256; ++i) {
        const TRgb c = palette[std::size_t(i)];
        // Brightness 0..255, kept above a third so that dark colours still show.
        const int light = 85 + (c.R * 77 + c.G * 150 + c.B * 29) / 256 * 2 / 3;
        // Black has light 85 and white 85 + 170 = 255, so white takes the full tint.
        const int tinted[3] = {tint.R * light / 255, tint.G * light / 255, tint.B * light / 255};
        std::uint8_t mixed[3];
        for (int k = 0; k < 3; ++k) {
            // The difference may be negative, so the mix is done in int. White in an earlier ghost
            // at distance 1 over black gives red 255 * 115 / 256 = 114.
            mixed[k] = std::uint8_t(back[k] + (tinted[k] - back[k]) * strength / 256);
        }
        ghostly[std::size_t(i)] = {mixed[0], mixed[1], mixed[2]};
    }
    return ghostly;
}

void DrawOnionSkins(TCanvas& canvas, const TLogicalMapping& mapping, const THvaScene& scene,
                    const TMatrix& orientation, TColor background) {
    if (scene.OnionFrames <= 0 || !scene.CanPose() || !scene.Palette) {
        return;
    }
    const std::uint32_t frames = scene.Animation->FrameCount(), frame = scene.PoseFrame();
    std::vector<bool> hidden(scene.SectionCount());
    for (const TOnionGhost& ghost :
         OnionGhosts(frame, frames, scene.OnionFrames, scene.OnionWrap)) {
        const TRgbPalette palette = GhostPalette(*scene.Palette, ghost, background);
        // A section that stands in the ghost's frame exactly as in the frame shown is covered
        // whole by the frame, drawn over the ghosts: it is left out.
        for (std::size_t i = 0; i < hidden.size(); ++i) {
            hidden[i] = scene.IsHidden(i) || scene.Animation->Transform(ghost.Frame, i) ==
                                                 scene.Animation->Transform(frame, i);
        }
        THvaScene ghostScene = scene;
        ghostScene.CurrentFrame = ghost.Frame;
        ghostScene.Selected = nullptr;
        ghostScene.Hidden = &hidden;
        ghostScene.Palette = &palette;
        ghostScene.Highlight = nullptr;
        ghostScene.OnionFrames = 0;
        DrawPosedModel(canvas, mapping, ghostScene, orientation);
    }
}

} // namespace quolm
