#pragma once
// Small posed models for the animation view tests: cubic sections of one unit per voxel, with
// a palette whose entries are easy to tell apart.

#include <initializer_list>
#include <vector>

#include "animation/HvaViewState.h"
#include "model/VoxelSection.h"

namespace quolm::test {

struct TVoxelAt {
    int X, Y, Z;
    std::uint8_t Colour;
};

// A section of side n, bounds 0..n on every axis, holding the given voxels.
inline TPosedSection CubeSection(int n, std::initializer_list<TVoxelAt> voxels,
                                 float scale = 1.0f) {
    TVoxelSection section("Cube", 0, n, n, n);
    for (const TVoxelAt& v : voxels) {
        section.SetVoxel(v.X, v.Y, v.Z, {v.Colour, 0, 0, 1});
    }
    section.Tailer.Scale = scale;
    for (int j = 0; j < 3; ++j) {
        section.Tailer.MinBounds[j] = 0;
        section.Tailer.MaxBounds[j] = float(n);
    }
    return PoseSection(section);
}

// Entry i is (i, 255 - i, 7): distinct, and its highlight (i + 48, 255, 23) differs from it.
inline TRgbPalette TestPalette() {
    TRgbPalette p;
    for (int i = 0; i < 256; ++i) {
        p[i] = {std::uint8_t(i), std::uint8_t(255 - i), 7};
    }
    return p;
}

inline TColor PaletteColour(const TRgbPalette& p, int i) {
    return RGB(p[i].R, p[i].G, p[i].B);
}

// A document's worth of data for a scene: the model, F frames of identity matrices, flags.
struct TSceneFixture {
    TSceneFixture(std::vector<TPosedSection> sections, std::uint32_t frames = 1) {
        Model.Sections = std::move(sections);
        Animation.Resize(frames, std::uint32_t(Model.Sections.size()));
        Selected.assign(Model.Sections.size(), false);
        Hidden.assign(Model.Sections.size(), false);
    }
    THvaScene Scene(std::uint32_t frame = 0) const {
        return {&Model, &Animation, frame, &Selected, &Hidden, &Palette, &Highlight};
    }

    TPosedModel Model;
    VoxelAnimation Animation;
    std::vector<bool> Selected, Hidden;
    TRgbPalette Palette = TestPalette();
    TRgbPalette Highlight = HighlightPalette(TestPalette());
};

// The pixels of `canvas` that are not `background`, as (x, y) pairs.
inline std::vector<std::pair<int, int>> PaintedPixels(const TCanvas& canvas, TColor background) {
    std::vector<std::pair<int, int>> painted;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.PixelAt(x, y) != background) {
                painted.emplace_back(x, y);
            }
        }
    }
    return painted;
}

// Every pixel of the rectangle [left, right) x [top, bottom), row by row.
inline std::vector<std::pair<int, int>> RectPixels(int left, int top, int right, int bottom) {
    std::vector<std::pair<int, int>> pixels;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

} // namespace quolm::test
