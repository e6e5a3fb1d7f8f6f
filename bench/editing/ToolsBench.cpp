// The drawing tools on a full-size section, each beside one sequential pass over the same
// section's cells measured in the same run.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

#include "RatioReport.h"
#include "editing/DrawingTools.h"
#include "model/SectionEditorState.h"
#include "views/PaintView.h"

namespace quolm::bench {

namespace {

constexpr int Side = 255;

// A 255^3 section, a third of its cells filled at random; the same every run.
TVoxelSection& ThirdFilled() {
    static std::unique_ptr<TVoxelSection> s;
    if (!s) {
        s = std::make_unique<TVoxelSection>("Bench", 0, Side, Side, Side);
        std::uint32_t state = 777;
        for (TVoxelPacked& w : s->Cells()) {
            state = state * 1664525u + 1013904223u;
            if ((state >> 8) % 3 == 0) {
                w = UsedMask | ((state >> 12) & 0xFFFFu);
            }
        }
    }
    return *s;
}

// What the editor shows of it: the cursor at the centre, the three views.
TSectionEditorState& ThirdShown() {
    static TSectionEditorState shown(ThirdFilled());
    return shown;
}

void ReadEveryCell(benchmark::State& state) {
    const TVoxelSection& s = ThirdFilled();
    for (auto _ : state) {
        std::size_t used = 0;
        for (TVoxelPacked w : s.Cells()) {
            used += IsUsed(w);
        }
        benchmark::DoNotOptimize(used);
    }
}

// One step of a Draw stroke as the editing view runs it: write the cell, bring the editing
// view's projection up to date, paint the view at 4 pixels a cell.
void DrawStep(benchmark::State& state) {
    TVoxelSection& s = ThirdFilled();
    TColourTable colours;
    colours.LoadPalette();
    TCanvas canvas(Side * 4, Side * 4);
    TViewInfo info;
    info.CellSize = 4;
    TViewPaintOptions options;
    options.MouseIsDown = true;
    TVoxelView& view = *ThirdShown().Views[0]; // along X, at the slice x = 127
    int y = 0, z = 0, colour = 0;
    for (auto _ : state) {
        DrawVoxel(s, ThirdShown().X, y, z, ModeColours, colour, 0);
        view.RefreshRayThrough(ThirdShown().X, y, z);
        PaintView(canvas, &view, info, colours, options);
        benchmark::DoNotOptimize(canvas.Pixels());
        y = (y + 7) % Side;
        z = (z + 3) % Side;
        colour = (colour + 1) % 256;
    }
}

// A fill of a whole empty 255 x 255 slice.
void FillEmptySlice(benchmark::State& state) {
    static TVoxelSection s("Slice", 0, Side, Side, 3);
    const TVoxelUnpacked a{10, 1, 0, 1}, b{20, 2, 0, 1};
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        for (TVoxelPacked& w : s.Cells()) {
            w = 0;
        }
        state.ResumeTiming();
        FloodFillSlice(s, 100, 100, 1, first ? a : b, 2);
        first = !first;
        benchmark::ClobberMemory();
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    benchmark::RegisterBenchmark("ReadEveryCell", ReadEveryCell)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DrawStep", DrawStep)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FillEmptySlice", FillEmptySlice)->Unit(benchmark::kMillisecond);
    return RunWithRatios(
        argc, argv,
        {{"one Draw step with refresh and paint", "DrawStep", "ReadEveryCell", 0.25},
         {"fill of an empty 255 x 255 slice", "FillEmptySlice", "ReadEveryCell", 1.0}});
}
