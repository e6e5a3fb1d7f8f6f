// Drawing the posed model of an animation frame, beside references measured in the same run:
// one sequential pass over the same voxels' span data (for one frame's drawing), and one
// frame's drawing (for the 30 frames quolm-cli hva-render --all-frames draws, for the editor's
// four views, and for onion skins of three frames on each side). Playback keeps up with 60
// frames a second while the four views draw a frame within a sixtieth of a second, which is
// measured beside them.
// quolm-cli hva-render --all-frames draws and encodes its 30 frames on every core the program
// may use, set beside drawing the 30 frames alone on one: run it with taskset -c 0,1 for two
// cores. Its frames are of a unit painted as units are (each section in a ramp of colours,
// shaded by height), the frames of 42 colours; their files should stay within 6 KB each.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "BenchModels.h"
#include "RatioReport.h"
#include "animation/FramePictures.h"
#include "animation/OnionSkin.h"
#include "animation/Playback.h"
#include "cli/FramePngs.h"
#include "cli/JobPool.h"
#include "platform/SaveFile.h"
#include "views/PngWriter.h"

namespace quolm::bench {

namespace {

constexpr int Sections = 13, Frames = 30;

// A 13-section model of about 60 000 voxels (20 x 20 x 12 cells, 24 in 25 filled, the same
// every run) and an animation of 30 frames that spreads the sections over the picture at zoom
// 3 and turns them a little each frame.
// With `painted`, each section's voxels take one ramp of eight colours by their height, as a
// unit's are painted; otherwise every voxel has a colour of its own at random.
struct TBenchScene {
    explicit TBenchScene(bool painted = false) {
        std::uint32_t state = 12345;
        for (int i = 0; i < Sections; ++i) {
            TVoxelSection section("Bench", std::uint32_t(i), 20, 20, 12);
            for (int x = 0; x < 20; ++x) {
                for (int y = 0; y < 20; ++y) {
                    for (int z = 0; z < 12; ++z) {
                        state = state * 1664525u + 1013904223u;
                        const std::uint32_t colour =
                            painted ? 16 + 8 * std::uint32_t(i % 4) + std::uint32_t(z * 8 / 12)
                                    : (state >> 16) & 0xFFu;
                        if ((state >> 8) % 25 != 0) {
                            section.Word(x, y, z) = UsedMask | (colour << 8);
                        }
                    }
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

const TBenchScene& PaintedUnit() {
    static const TBenchScene scene(true);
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

// Every frame's picture on one thread, and with `encode` its PNG bytes.
void DrawAllFrames(benchmark::State& state, const TBenchScene& bench, bool encode) {
    const THvaViewState view = ObliqueView();
    const THvaScene scene = bench.Scene();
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

// What --all-frames does after loading: every frame drawn and encoded on the threads of the
// job pool, and with `files` written to its file as the command does.
void AllFramesPng(benchmark::State& state, const TBenchScene& bench, bool files) {
    const THvaViewState view = ObliqueView();
    const THvaScene scene = bench.Scene();
    const TBenchFolder folder;
    std::vector<std::size_t> sizes(Frames);
    for (auto _ : state) {
        cli::ForEachFramePng(
            scene, view, cli::DefaultJobs(),
            [&](std::uint32_t f, std::vector<std::uint8_t>& png) {
                sizes[f] = png.size();
                if (files) {
                    SaveWholeFile(folder.File("frame-" + std::to_string(f) + ".png"), png.data(),
                                  png.size());
                }
            },
            [](std::uint32_t) { return true; });
    }
    state.counters["largest frame bytes"] = double(*std::max_element(sizes.begin(), sizes.end()));
    state.counters["jobs"] = cli::DefaultJobs();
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
    benchmark::RegisterBenchmark("DrawAllFrames", DrawAllFrames, std::cref(Bench()), false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DrawAllFrames/png", DrawAllFrames, std::cref(Bench()), true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DrawAllFrames/unit", DrawAllFrames, std::cref(PaintedUnit()),
                                 false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AllFramesPng/unit", AllFramesPng, std::cref(PaintedUnit()), false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("AllFramesPng/unit/files", AllFramesPng, std::cref(PaintedUnit()),
                                 true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("AllFramesPng", AllFramesPng, std::cref(Bench()), false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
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
    std::printf("%u cores for the job pool\n", quolm::cli::DefaultJobs());
    return quolm::bench::RunWithRatios(
        argc, argv,
        {{"draw 13 sections, 60 000 voxels, zoom 3", "DrawOneFrame", "ReadSpanData", 20.0},
         {"draw all 30 frames", "DrawAllFrames", "DrawOneFrame", 30.0},
         {"draw and PNG-encode all 30 frames on one thread", "DrawAllFrames/png", "DrawOneFrame",
          30.0},
         {"hva-render --all-frames of 30 frames of a painted unit, drawn and encoded on the job "
          "pool, against drawing them alone",
          "AllFramesPng/unit", "DrawAllFrames/unit", 1.3},
         {"the same with the files written (each flushed to disk)", "AllFramesPng/unit/files",
          "DrawAllFrames/unit", std::numeric_limits<double>::infinity()},
         {"the same for frames of every colour at random (too many for a palette)", "AllFramesPng",
          "DrawAllFrames", std::numeric_limits<double>::infinity()},
         {"one frame in the four views", "FourViews", "OneView", 4.0},
         {"one view with onion skins of 3 frames each side", "OneViewOnion3", "OneView", 7.0},
         {"the four views with onion skins of 3 frames each side", "FourViewsOnion3", "OneView",
          28.0},
         {"playback at 60 frames a second: the four views against a frame's time", "FourViews",
          "SixtiethOfASecond", 1.0},
         {"playback at 60 frames a second with onion skins of 3: the four views against a "
          "frame's time",
          "FourViewsOnion3", "SixtiethOfASecond", 1.0}},
        {{"the largest frame's file of the painted unit", "AllFramesPng/unit",
          "largest frame bytes", 6 * 1024}});
}
