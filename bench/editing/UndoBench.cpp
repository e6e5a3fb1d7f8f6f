// Whole-section steps of the history on a full-size section, each beside one memcpy of the raw
// grid measured in the same run: recording a command's step (its state after; the state before
// is the one the last step left), undoing it and redoing it, and the bytes a state takes.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "editing/History.h"
#include "editing/SectionEdit.h"

namespace quolm::bench {

namespace {

constexpr int Side = 255;

struct TFill {
    const char* Label;
    int OneIn;              // one cell in OneIn holds a non-zero word; 0: none
    double BytesPerCellAim; // the most a state of it should take
};
constexpr TFill Fills[] = {{"empty", 0, 0.01}, {"tenth", 10, 1.0}, {"full", 1, 4.01}};

// A model of one 255^3 section, its colour, normal and used bit at random; the same every run.
std::unique_ptr<TVoxel> MakeModel(int oneIn) {
    auto model = std::make_unique<TVoxel>();
    auto s = std::make_unique<TVoxelSection>("Bench", 0, Side, Side, Side);
    if (oneIn > 0) {
        std::uint32_t state = 777;
        for (TVoxelPacked& w : s->Cells()) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t r = state >> 8;
            if (r % std::uint32_t(oneIn) == 0) {
                w = UsedMask | ((r >> 5) & 0xFFFFu);
            }
        }
    }
    model->Sections.push_back(std::move(s));
    return model;
}

void MemcpyGrid(benchmark::State& state, int oneIn) {
    const auto model = MakeModel(oneIn);
    const TVoxelSection& s = *model->Sections[0];
    std::vector<TVoxelPacked> copy(s.Cells().size(), 1); // touched: no page faults in the loop
    for (auto _ : state) {
        std::memcpy(copy.data(), s.Cells().data(), copy.size() * sizeof(TVoxelPacked));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

// A command's step as the document records it after the command ran: the state after, beside
// the state the step before left. The history is filled to its budget before timing, so that
// recording reuses the memory of the steps the budget drops, as it does once an editing session
// has gone on for a while (the ring of states before the history was measured so too).
void RecordStep(benchmark::State& state, int oneIn) {
    const auto model = MakeModel(oneIn);
    const TVoxelSection& s = *model->Sections[0];
    THistory history;
    TSharedSnapshot last = TakeSnapshot(s);
    const auto record = [&] {
        auto step = std::make_unique<TSectionEdit>(0, last, TakeSnapshot(s));
        last = step->After();
        history.Record(std::move(step));
    };
    // Until the budget drops the oldest step, and one step more (small states never reach it).
    for (std::size_t recorded = 1; recorded <= 200; ++recorded) {
        record();
        if (history.Count() < recorded) {
            record();
            break;
        }
    }
    for (auto _ : state) {
        record();
        benchmark::ClobberMemory();
    }
    const double cells = double(s.Cells().size());
    const std::size_t bytes = last->StoredBytes();
    state.counters["bytes_per_cell"] = double(bytes) / cells;
    state.counters["state_MB"] = double(bytes) / 1e6;
}

// Undo and redo in turn of one step whose states differ in one cell in ten (in the header of
// an empty section: the states stay empty, as the ring's were).
void UndoRedo(benchmark::State& state, int oneIn, bool undo) {
    auto model = MakeModel(oneIn);
    TVoxelSection& s = *model->Sections[0];
    THistory history;
    TSharedSnapshot before = TakeSnapshot(s);
    if (oneIn == 0) {
        s.Header.Unknown1 ^= 1u;
    } else {
        for (std::size_t i = 0; i < s.CellCount(); i += 10) {
            s.Cells()[i] ^= 0x10u;
        }
    }
    history.Record(std::make_unique<TSectionEdit>(0, before, TakeSnapshot(s)));
    for (auto _ : state) {
        if (undo) {
            history.Undo(*model);
        } else {
            state.PauseTiming();
            history.Undo(*model);
            state.ResumeTiming();
            history.Redo(*model);
        }
        benchmark::ClobberMemory();
        if (undo) {
            state.PauseTiming();
            history.Redo(*model);
            state.ResumeTiming();
        }
    }
}

void Register() {
    for (const TFill& f : Fills) {
        const std::string suffix = std::string("/") + f.Label;
        benchmark::RegisterBenchmark(("MemcpyGrid" + suffix).c_str(), MemcpyGrid, f.OneIn)
            ->Unit(benchmark::kMillisecond);
        // A fixed count: the history of small states grows with every step recorded.
        benchmark::RegisterBenchmark(("Record" + suffix).c_str(), RecordStep, f.OneIn)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(300);
        benchmark::RegisterBenchmark(("Undo" + suffix).c_str(), UndoRedo, f.OneIn, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Redo" + suffix).c_str(), UndoRedo, f.OneIn, false)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    Register();
    std::vector<TRatio> ratios;
    std::vector<TCounterAim> counters;
    for (const TFill& f : Fills) {
        const std::string label = f.Label;
        // The ring these steps replaced pushed and restored within 3x a memcpy of the grid.
        ratios.push_back({"record, " + label, "Record/" + label, "MemcpyGrid/" + label, 3.0});
        ratios.push_back({"undo, " + label, "Undo/" + label, "MemcpyGrid/" + label, 3.0});
        ratios.push_back({"redo, " + label, "Redo/" + label, "MemcpyGrid/" + label, 3.0});
        counters.push_back({"state, " + label + " section", "Record/" + label, "bytes_per_cell",
                            f.BytesPerCellAim});
    }
    return RunWithRatios(argc, argv, ratios, counters);
}
