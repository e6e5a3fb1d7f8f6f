// Refreshing and painting the views of a full-size section, each beside a reference measured
// in the same run: one sequential pass that reads every cell of the same grid (for Refresh),
// and one FillRect of the whole canvas (for PaintView).

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>

#include "RatioReport.h"
#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"
#include "views/PaintView.h"

namespace quolm::bench {

namespace {

// 255^3 makes 16,581,375 cells. CanvasSide depends on this value: 255 cells of 4 pixels give 1020.
constexpr int Side = 255;

// A 255^3 section, one cell in `oneIn` filled at random (0: none); the same every run.
std::unique_ptr<TVoxelSection> MakeSection(int oneIn) {
    auto s = std::make_unique<TVoxelSection>("Bench", 0, Side, Side, Side);
    if (oneIn > 0) {
        std::uint32_t state = 12345;
        for (TVoxelPacked& w : s->Cells()) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t r = state >> 8;
            if (r % std::uint32_t(oneIn) == 0) {
                w = UsedMask | ((r >> 4) & 0xFFFFu);
            }
        }
    }
    return s;
}

// Only 0 is told apart from the rest: any other value shares one section, filled as the first such
// call asked. After Section(3), Section(5) would still return the section with a third filled.
TVoxelSection& Section(int oneIn) {
    static std::unique_ptr<TVoxelSection> empty, third;
    auto& s = oneIn == 0 ? empty : third;
    if (!s) {
        s = MakeSection(oneIn);
    }
    return *s;
}

// What the editor shows of it: the cursor at the centre, the three views.
TSectionEditorState& Shown(int oneIn) {
    static std::unique_ptr<TSectionEditorState> empty, third;
    auto& shown = oneIn == 0 ? empty : third;
    if (!shown) {
        shown = std::make_unique<TSectionEditorState>(Section(oneIn));
    }
    return *shown;
}

// The least any projection does: read every cell once, in memory order.
void ReadEveryCell(benchmark::State& state, int oneIn) {
    const TVoxelSection& s = Section(oneIn);
    for (auto _ : state) {
        std::size_t used = 0;
        for (TVoxelPacked w : s.Cells()) {
            used += IsUsed(w);
        }
        // The count is used nowhere else; without this the compiler could remove the whole pass.
        benchmark::DoNotOptimize(used);
    }
}

void RefreshView(benchmark::State& state, int oneIn, int view) {
    TSectionEditorState& s = Shown(oneIn);
    for (auto _ : state) {
        s.Views[view]->Refresh();
        benchmark::ClobberMemory();
    }
}

void RefreshAllViews(benchmark::State& state, int oneIn) {
    TSectionEditorState& s = Shown(oneIn);
    for (auto _ : state) {
        for (auto& view : s.Views) {
            view->Refresh();
        }
        benchmark::ClobberMemory();
    }
}

// A 255 x 255 view at 4 pixels a cell fills a 1020 x 1020 canvas exactly.
constexpr int CanvasSide = 1020;

void FillWholeCanvas(benchmark::State& state) {
    TCanvas canvas(CanvasSide, CanvasSide);
    for (auto _ : state) {
        // One call covers all 1,040,400 pixels, which is the cheapest way this canvas offers here
        // to touch what PaintView touches.
        canvas.FillRect(0, 0, CanvasSide, CanvasSide, EmptyCellColour);
        benchmark::DoNotOptimize(canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

void PaintTopView(benchmark::State& state, TViewMode mode) {
    TSectionEditorState& s = Shown(3);
    TColourTable colours;
    colours.LoadPalette();
    TCanvas canvas(CanvasSide, CanvasSide);
    TViewInfo info;
    info.CellSize = 4;
    TViewPaintOptions options;
    options.Mode = mode;
    for (auto _ : state) {
        PaintView(canvas, s.Views[2].get(), info, colours, options);
        benchmark::DoNotOptimize(canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

void Register() {
    const std::pair<const char*, int> fills[] = {{"empty", 0}, {"third", 3}};
    for (const auto& [label, oneIn] : fills) {
        // Gives names such as "RefreshView1/third". main puts the same strings together again from
        // the same parts, so the labels and the count of views must agree in both places.
        const std::string suffix = std::string("/") + label;
        benchmark::RegisterBenchmark(("ReadEveryCell" + suffix).c_str(), ReadEveryCell, oneIn)
            ->Unit(benchmark::kMillisecond);
        for (int v = 0; v < 3; ++v) {
            benchmark::RegisterBenchmark(("RefreshView" + std::to_string(v) + suffix).c_str(),
                                         RefreshView, oneIn, v)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("RefreshAllViews" + suffix).c_str(), RefreshAllViews, oneIn)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("FillWholeCanvas", FillWholeCanvas)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PaintView/depth", PaintTopView, ModeEmphasiseDepth)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PaintView/full", PaintTopView, ModeFull)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

} // namespace quolm::bench

// Builds ten rows: for each of the two fills three single views and one for all views together,
// then two for painting. Every refresh is paired with the reading pass over the same fill.
int main(int argc, char** argv) {
    using quolm::bench::TRatio;
    quolm::bench::Register();
    std::vector<TRatio> ratios;
    for (const char* fill : {"empty", "third"}) {
        const std::string f = fill;
        for (int v = 0; v < 3; ++v) {
            ratios.push_back({"refresh view " + std::to_string(v) + ", " + f,
                              "RefreshView" + std::to_string(v) + "/" + f, "ReadEveryCell/" + f,
                              3.0});
        }
        // The three refreshes together are held to the same 3.0 against one single pass as each
        // view is alone.
        ratios.push_back(
            {"refresh all three views, " + f, "RefreshAllViews/" + f, "ReadEveryCell/" + f, 3.0});
    }
    ratios.push_back(
        {"paint 255 x 255 at 4 px, emphasise depth", "PaintView/depth", "FillWholeCanvas", 4.0});
    ratios.push_back({"paint 255 x 255 at 4 px, full", "PaintView/full", "FillWholeCanvas", 4.0});
    return quolm::bench::RunWithRatios(argc, argv, ratios);
}
