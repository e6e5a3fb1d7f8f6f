// Drawing the posed model of an animation frame, beside references measured in the same run:
// one sequential pass over the same voxels' span data (for one frame's drawing), and one
// frame's drawing (for the 30 frames quolm-cli hva-render --all-frames draws, for the editor's
// four views, and for onion skins of three frames on each side). Playback keeps up with 60
// frames a second while the four views draw a frame within a sixtieth of a second, which is
// measured beside them.

#include <benchmark/benchmark.h>
#include <cstdint>

#include "RatioReport.h"
#include "animation/FramePictures.h"
#include "animation/OnionSkin.h"
#include "animation/Playback.h"

#include "views/PngWriter.h"
#include <chrono>

namespace quolm::bench {

namespace {

constexpr int Sections = 13, Frames = 30;

// A 13-section model of about 60 000 voxels (20 x 20 x 12 cells, 24 in 25 filled, the same
// every run) and an animation of 30 frames that spreads the sections over the picture at zoom
// 3 and turns them a little each frame.
struct TBenchScene {
    TBenchScene() {
        std::uint32_t state = 12345;
        for (int i = 0; i < Sections; ++i) {
            TVoxelSection section("Bench", std::uint32_t(i), 20, 20, 12);
            for (TVoxelPacked& w : section.Cells()) {
                state = state * 1664525u + 1013904223u;
                if ((state >> 8) % 25 != 0) {
                    w = UsedMask | (((state >> 16) & 0xFFu) << 8);
                }
            }
            section.Tailer.Scale = 1.0f / 12;
            for (int j = 0; j < 3; ++j) {
                section.Tailer.MinBounds[j] = -section.Size(j) / 2.0f;
                section.Tailer.MaxBounds[j] = section.Size(j) / 2.0f;
            }
            Model.Sections.push_back(PoseSection(section));
        }
        Animation.Resize(Frames, Sections);
        for (int f = 0; f < Frames; ++f) {
            for (int i = 0; i < Sections; ++i) {
                const TVec3 place{float(i % 4 - 1.5f) * 30 * 12, float(i / 4 - 1.5f) * 30 * 12,
                                  float(i % 3) * 10 * 12};
                Animation.SetTransform(f, i,
                                       Multiply(Translation(place), Rot(0, 0, 0.05 * f + 0.3 * i)));
            }
        }
        for (int c = 0; c < 256; ++c) {
            Palette[c] = {std::uint8_t(c), std::uint8_t(255 - c), std::uint8_t(c / 2)};
        }
        Highlight = HighlightPalette(Palette);
        Selected.assign(Sections, false);
        Selected[3] = true;
        Hidden.assign(Sections, false);
    }
    THvaScene Scene() const {
        return {&Model, &Animation, 0, &Selected, &Hidden, &Palette, &Highlight};
    }
    std::size_t VoxelCount() const {
        std::size_t n = 0;
        for (const TPosedSection& s : Model.Sections) {
            n += s.VoxelCount();
        }
        return n;
    }

    TPosedModel Model;
    VoxelAnimation Animation;
    TRgbPalette Palette, Highlight;
    std::vector<bool> Selected, Hidden;
};

const TBenchScene& Bench() {
    static const TBenchScene scene;
    return scene;
}

// The least a drawing does: read every voxel's colour once, run by run, column by column.
void ReadSpanData(benchmark::State& state) {
    const TBenchScene& b = Bench();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (const TPosedSection& s : b.Model.Sections) {
            for (std::size_t c = 0; c + 1 < s.ColumnStart.size(); ++c) {
                for (std::uint32_t r = s.ColumnStart[c]; r < s.ColumnStart[c + 1]; ++r) {
                    const TSpanRun& run = s.Runs[r];
                    for (int k = 0; k < run.Count; ++k) {
                        sum += s.Colours[run.FirstColour + std::uint32_t(k)];
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["voxels"] = double(b.VoxelCount());
}

THvaViewState ObliqueView() {
    THvaViewState view(THvaPane::Oblique);
    view.Grid = true;
    return view;
}

void DrawOneFrame(benchmark::State& state) {
    THvaViewState view = ObliqueView();
    const THvaScene scene = Bench().Scene();
    for (auto _ : state) {
        view.DrawPicture(scene);
        benchmark::DoNotOptimize(view.Picture.Pixels());
        benchmark::ClobberMemory();
    }
}

// What --all-frames does after loading: every frame's picture, and with `encode` its PNG bytes.
void DrawAllFrames(benchmark::State& state, bool encode) {
    const THvaViewState view = ObliqueView();
    const THvaScene scene = Bench().Scene();
    for (auto _ : state) {
        ForEachFramePicture(scene, view, [&](std::uint32_t, const TCanvas& picture) {
            if (encode) {
                benchmark::DoNotOptimize(EncodePng(picture).data());
            } else {
                benchmark::DoNotOptimize(picture.Pixels());
            }
            benchmark::ClobberMemory();
            return true;
        });
    }
}

// The editor's views at the middle frame: one view alone, or the four panes, with or without
// onion skins of three frames each side.
void DrawViews(benchmark::State& state, int views, int onion) {
    static const THvaPane Panes[4] = {THvaPane::Oblique, THvaPane::YZ, THvaPane::XZ, THvaPane::XY};
    std::vector<THvaViewState> shown;
    for (int v = 0; v < views; ++v) {
        shown.emplace_back(Panes[v]);
        shown.back().Grid = true;
    }
    THvaScene scene = Bench().Scene();
    scene.CurrentFrame = Frames / 2;
    scene.OnionFrames = onion;
    for (auto _ : state) {
        for (THvaViewState& view : shown) {
            view.DrawPicture(scene);
            benchmark::DoNotOptimize(view.Picture.Pixels());
        }
        benchmark::ClobberMemory();
    }
}

// The time one frame of playback at 60 frames a second has: the clock runs a sixtieth of a
// second (the frame the playback clock shows moves on by one).
void SixtiethOfASecond(benchmark::State& state) {
    THvaPlayback playback;
    for (auto _ : state) {
        const auto start = THvaPlayback::TClock::now();
        playback.Start({0, Frames - 1}, 0, MaxPlaybackSpeed, start);
        while (playback.FrameAt(THvaPlayback::TClock::now()) == 0) {
        }
    }
}

void Register() {
    benchmark::RegisterBenchmark("ReadSpanData", ReadSpanData)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DrawOneFrame", DrawOneFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DrawAllFrames", DrawAllFrames, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DrawAllFrames/png", DrawAllFrames, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OneView", DrawViews, 1, 0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FourViews", DrawViews, 4, 0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OneViewOnion3", DrawViews, 1, MaxOnionFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FourViewsOnion3", DrawViews, 4, MaxOnionFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SixtiethOfASecond", SixtiethOfASecond)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(30);
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    quolm::bench::Register();
    return quolm::bench::RunWithRatios(
        argc, argv,
        {{"draw 13 sections, 60 000 voxels, zoom 3", "DrawOneFrame", "ReadSpanData", 20.0},
         {"draw all 30 frames", "DrawAllFrames", "DrawOneFrame", 30.0},
         {"draw and PNG-encode all 30 frames", "DrawAllFrames/png", "DrawOneFrame", 30.0},
         {"one frame in the four views", "FourViews", "OneView", 4.0},
         {"one view with onion skins of 3 frames each side", "OneViewOnion3", "OneView", 7.0},
         {"the four views with onion skins of 3 frames each side", "FourViewsOnion3", "OneView",
          28.0},
         {"playback at 60 frames a second: the four views against a frame's time", "FourViews",
          "SixtiethOfASecond", 1.0},
         {"playback at 60 frames a second with onion skins of 3: the four views against a "
          "frame's time",
          "FourViewsOnion3", "SixtiethOfASecond", 1.0}});
}
