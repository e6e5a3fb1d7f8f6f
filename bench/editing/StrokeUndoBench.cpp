// The step of a 10-cell stroke in a full-size section costs in proportion to its cells, not to
// the section: recording it (the ten steps of the stroke through the document and its end, into
// a history that grows, and into one at its budget), undoing it and redoing it, each beside
// writing the same ten cells straight into the section, measured in the same run; and the bytes
// the step keeps for each cell.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "RatioReport.h"
#include "document/VoxelDocument.h"

namespace quolm::bench {

namespace {

constexpr int Side = 255;
constexpr int StrokeCells = 10;

// A document holding one 255^3 section, a third of its cells filled; the same every run.
std::unique_ptr<TVoxelDocument> MakeDocument() {
    auto model = std::make_unique<TVoxel>();
    auto s = std::make_unique<TVoxelSection>("Bench", 0, Side, Side, Side);
    std::uint32_t state = 777;
    for (TVoxelPacked& w : s->Cells()) {
        state = state * 1664525u + 1013904223u;
        if ((state >> 8) % 3 == 0) {
            w = UsedMask | ((state >> 12) & 0xFFFFu);
        }
    }
    model->Sections.push_back(std::move(s));
    model->Loaded = true;
    auto doc = std::make_unique<TVoxelDocument>();
    doc->ReplaceModel(std::move(model), "bench.vxl", false);
    return doc;
}

// The ten cells of the n-th stroke: a short line across the middle slice.
TCell StrokeCell(unsigned n, int i) {
    return {127, int(60 + (n * 7 + unsigned(i)) % 130), int(100 + (n % 50))};
}

TVoxelUnpacked Ink(unsigned n) {
    return {std::uint8_t(16 + n % 200), std::uint8_t(n % 240), 0, 1};
}

// The reference: the stroke's ten cells written `times` times straight into the section.
void WriteCells(benchmark::State& state, int times) {
    const auto doc = MakeDocument();
    TVoxelSection& s = *doc->ActiveSection();
    unsigned n = 0;
    for (auto _ : state) {
        for (int t = 0; t < times; ++t) {
            const TVoxelUnpacked ink = Ink(n + unsigned(t));
            for (int i = 0; i < StrokeCells; ++i) {
                const TCell c = StrokeCell(n, i);
                s.SetVoxel(c.X, c.Y, c.Z, ink);
            }
        }
        ++n;
        benchmark::ClobberMemory();
    }
}

void DrawStroke(TVoxelDocument& doc, unsigned n) {
    const TVoxelUnpacked ink = Ink(n);
    for (int i = 0; i < StrokeCells; ++i) {
        const TCell c = StrokeCell(n, i);
        doc.StrokeStep(TCellBox::Of(c), [&](TVoxelSection& s) { s.SetVoxel(c.X, c.Y, c.Z, ink); });
    }
    doc.EndStroke();
}

void RecordStroke(benchmark::State& state) {
    const auto doc = MakeDocument();
    unsigned n = 0;
    for (auto _ : state) {
        DrawStroke(*doc, n++);
        benchmark::ClobberMemory();
    }
    const TEdit* step = doc->History().Top();
    state.counters["bytes_per_cell"] = step ? double(step->Bytes()) / StrokeCells : 0.0;
}

// The same once the history is at its budget, as after a long session: each new step takes the
// room of the oldest, which goes, instead of new pages (a budget of 64 MiB, beyond the caches,
// stands in for the editor's 512).
void RecordStrokeAtBudget(benchmark::State& state) {
    const auto doc = MakeDocument();
    doc->SetHistoryBudget(std::size_t(64) << 20);
    unsigned n = 0;
    std::size_t before = 0;
    do { // until a step in drops one out
        before = doc->History().Count();
        DrawStroke(*doc, n++);
    } while (doc->History().Count() > before);
    for (auto _ : state) {
        DrawStroke(*doc, n++);
        benchmark::ClobberMemory();
    }
}

// One undo and one redo of the stroke's step (the pause and resume of a timer would cost more
// than either).
void UndoAndRedoStroke(benchmark::State& state) {
    const auto doc = MakeDocument();
    DrawStroke(*doc, 1);
    for (auto _ : state) {
        doc->UndoStep();
        doc->RedoStep();
        benchmark::ClobberMemory();
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    benchmark::RegisterBenchmark("WriteTenCells", WriteCells, 1);
    benchmark::RegisterBenchmark("WriteTenCellsTwice", WriteCells, 2);
    benchmark::RegisterBenchmark("RecordTenCellStroke", RecordStroke);
    benchmark::RegisterBenchmark("RecordTenCellStrokeAtBudget", RecordStrokeAtBudget);
    benchmark::RegisterBenchmark("UndoAndRedoTenCellStroke", UndoAndRedoStroke);
    const std::vector<TRatio> ratios = {
        {"10-cell stroke, drawn and recorded", "RecordTenCellStroke", "WriteTenCells", 10.0},
        {"10-cell stroke, drawn and recorded, history at its budget", "RecordTenCellStrokeAtBudget",
         "WriteTenCells", 10.0},
        {"10-cell stroke, undone and redone", "UndoAndRedoTenCellStroke", "WriteTenCellsTwice",
         10.0},
    };
    const std::vector<TCounterAim> counters = {
        {"10-cell stroke's step", "RecordTenCellStroke", "bytes_per_cell", 64.0}};
    return RunWithRatios(argc, argv, ratios, counters);
}
