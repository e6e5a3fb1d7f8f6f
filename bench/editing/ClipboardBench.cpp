// Selection and the clipboard on a full-size section, each beside a reference measured in the
// same run: select all, copy, paste and delete of a 255^3 section beside one sequential pass
// over its cells, and moving a floating 64^3 block by one cell beside one refresh of the editing
// view.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

#include "RatioReport.h"
#include "editing/FloatingBlockView.h"
#include "editing/Selection.h"
#include "editing/VoxelBlock.h"
#include "model/SectionEditorState.h"
#include "views/PaintView.h"

namespace quolm::bench {

namespace {

constexpr int Side = 255;

// A 255^3 section, a third of its cells filled at random; the same every run.
std::unique_ptr<TVoxelSection> ThirdFilled(std::uint32_t seed) {
    auto s = std::make_unique<TVoxelSection>("Bench", 0, Side, Side, Side);
    std::uint32_t state = seed;
    for (TVoxelPacked& w : s->Cells()) {
        state = state * 1664525u + 1013904223u;
        if ((state >> 8) % 3 == 0) {
            w = UsedMask | ((state >> 12) & 0xFFFFu);
        }
    }
    return s;
}

TVoxelSection& Source();

// What the editor shows of the source: the cursor at the centre, the three views.
TSectionEditorState& SourceShown() {
    static TSectionEditorState shown(Source());
    return shown;
}

TVoxelSection& Source() {
    static const std::unique_ptr<TVoxelSection> s = ThirdFilled(777);
    return *s;
}

const TSelection& All() {
    static const TSelection all = [] {
        TSelection s(Source());
        s.SelectAll();
        return s;
    }();
    return all;
}

void ReadEveryCell(benchmark::State& state) {
    const TVoxelSection& s = Source();
    for (auto _ : state) {
        std::size_t used = 0;
        for (TVoxelPacked w : s.Cells()) {
            used += IsUsed(w);
        }
        benchmark::DoNotOptimize(used);
    }
}

void SelectAll(benchmark::State& state) {
    TSelection selection(Source());
    for (auto _ : state) {
        selection.SelectAll();
        benchmark::DoNotOptimize(selection.Count());
    }
}

void CopyAll(benchmark::State& state) {
    for (auto _ : state) {
        const TVoxelBlock block = CopySelection(Source(), All());
        benchmark::DoNotOptimize(block.StoredCells().data());
    }
}

// Two different blocks pasted in turn, so that every paste changes the cells.
void PasteAll(benchmark::State& state) {
    static const TVoxelBlock a = CopySelection(Source(), All());
    static const TVoxelBlock b = [] {
        const auto other = ThirdFilled(4242);
        TSelection all(*other);
        all.SelectAll();
        return CopySelection(*other, all);
    }();
    TVoxelSection target("Target", 0, Side, Side, Side);
    PasteBlock(target, b, {0, 0, 0}, true);
    bool first = true;
    for (auto _ : state) {
        const TPasteResult result = PasteBlock(target, first ? a : b, {0, 0, 0}, true);
        benchmark::DoNotOptimize(result.Copied);
        first = !first;
    }
}

// Delete with every cell selected, on a fresh copy of the section each time.
void DeleteAll(benchmark::State& state) {
    TVoxelSection target("Target", 0, Side, Side, Side);
    const auto source = Source().Cells();
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(source.begin(), source.end(), target.Cells().begin());
        state.ResumeTiming();
        benchmark::DoNotOptimize(EraseSelection(target, All()));
    }
}

void RefreshEditingView(benchmark::State& state) {
    TSectionEditorState& s = SourceShown();
    for (auto _ : state) {
        s.Views[0]->Refresh();
        benchmark::ClobberMemory();
    }
}

// A 64^3 block of the section floating over the editing view (along x, at the slice
// x = 127), moved one cell at a time: up, deeper, down, back.
struct TFloating {
    TFloating() : View(*SourceShown().Views[0]) {
        TSelection box(Source());
        box.SelectBox({{100, 60, 60}, {163, 123, 123}}, TCombine::Replace);
        Block = CopySelection(Source(), box);
    }
    TCell Next() {
        static const TCell moves[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
        const TCell m = moves[Step++ % 4];
        At = {At.X + m.X, At.Y + m.Y, At.Z + m.Z};
        return At;
    }
    TVoxelBlock Block;
    TFloatingBlockView View;
    TCell At{100, 90, 70};
    unsigned Step = 0;
};

void MoveFloatingBlock(benchmark::State& state) {
    SourceShown().Views[0]->Refresh();
    TFloating floating;
    for (auto _ : state) {
        const TViewCellRect changed = floating.View.Show(floating.Block, floating.Next(), false);
        benchmark::DoNotOptimize(changed);
        benchmark::ClobberMemory();
    }
}

// The same, and the changed cells painted again at 4 pixels a cell.
void MoveFloatingBlockAndRepaint(benchmark::State& state) {
    SourceShown().Views[0]->Refresh();
    TFloating floating;
    TColourTable colours;
    colours.LoadPalette();
    TCanvas canvas(Side * 4, Side * 4);
    TViewInfo info;
    info.CellSize = 4;
    const TViewPaintOptions options;
    PaintView(canvas, &floating.View.View(), info, colours, options);
    for (auto _ : state) {
        const TViewCellRect changed = floating.View.Show(floating.Block, floating.Next(), false);
        PaintViewCells(canvas, floating.View.View(), info, colours, options, changed);
        benchmark::DoNotOptimize(canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    benchmark::RegisterBenchmark("ReadEveryCell", ReadEveryCell)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SelectAll", SelectAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CopyAll", CopyAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PasteAll", PasteAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DeleteAll", DeleteAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RefreshEditingView", RefreshEditingView)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MoveFloatingBlock", MoveFloatingBlock)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MoveFloatingBlockAndRepaint", MoveFloatingBlockAndRepaint)
        ->Unit(benchmark::kMicrosecond);
    return RunWithRatios(
        argc, argv,
        {{"select all of 255^3", "SelectAll", "ReadEveryCell", 4.0},
         {"copy all of 255^3", "CopyAll", "ReadEveryCell", 4.0},
         {"paste 255^3 into 255^3", "PasteAll", "ReadEveryCell", 4.0},
         {"delete all of 255^3", "DeleteAll", "ReadEveryCell", 4.0},
         {"move a floating 64^3 block one cell", "MoveFloatingBlock", "RefreshEditingView", 2.0},
         {"move it and paint the changed cells", "MoveFloatingBlockAndRepaint",
          "RefreshEditingView", 2.0}});
}
