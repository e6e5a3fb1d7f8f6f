// The undo ring on a full-size section: the bytes a snapshot takes, and the time of a push
// (Push + SaveSectionSnapshot) and of a restore, each beside one memcpy of the raw grid
// measured in the same run. The ring is filled before timing, so pushes reuse the buffers of
// the snapshots they drop, as they do once an editing session has gone on for a while.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "editing/UndoSystem.h"

namespace quolm::bench {

namespace {

constexpr int Side = 255;

struct TFill {
    const char* Label;
    int OneIn;              // one cell in OneIn holds a non-zero word; 0: none
    double BytesPerCellAim; // the most a snapshot of it should take
};
constexpr TFill Fills[] = {{"empty", 0, 0.01}, {"tenth", 10, 1.0}, {"full", 1, 4.01}};

// Colour, normal and the used bit at random; the same every run.
std::unique_ptr<TVoxelSection> MakeSection(int oneIn) {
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
    return s;
}

void MemcpyGrid(benchmark::State& state, int oneIn) {
    const auto s = MakeSection(oneIn);
    std::vector<TVoxelPacked> copy(s->Cells().size(), 1); // touched: no page faults in the loop
    for (auto _ : state) {
        std::memcpy(copy.data(), s->Cells().data(), copy.size() * sizeof(TVoxelPacked));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void Fill(TUndoSystem& undo, const TVoxelSection& s) {
    for (int i = 0; i < TUndoSystem::SlotCount; ++i) {
        SaveSectionSnapshot(s, undo.Push());
    }
}

void PushSnapshot(benchmark::State& state, int oneIn) {
    const auto s = MakeSection(oneIn);
    TUndoSystem undo;
    Fill(undo, *s);
    for (auto _ : state) {
        SaveSectionSnapshot(*s, undo.Push());
        benchmark::ClobberMemory();
    }
    const double cells = double(s->Cells().size());
    const std::size_t bytes = undo.Slot(undo.Position()).StoredBytes();
    state.counters["bytes_per_cell"] = double(bytes) / cells;
    state.counters["snapshot_MB"] = double(bytes) / 1e6;
    state.counters["ring_MB"] = double(undo.StoredBytes()) / 1e6;
}

void RestoreSnapshot(benchmark::State& state, int oneIn) {
    const auto s = MakeSection(oneIn);
    TUndoSystem undo;
    Fill(undo, *s);
    const TSectionSnapshot& current = undo.Slot(undo.Position());
    for (auto _ : state) {
        if (!RestoreSectionSnapshot(*s, current)) {
            state.SkipWithError("restore refused");
            break;
        }
        benchmark::ClobberMemory();
    }
}

void Register() {
    for (const TFill& f : Fills) {
        const std::string suffix = std::string("/") + f.Label;
        benchmark::RegisterBenchmark(("MemcpyGrid" + suffix).c_str(), MemcpyGrid, f.OneIn)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Push" + suffix).c_str(), PushSnapshot, f.OneIn)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Restore" + suffix).c_str(), RestoreSnapshot, f.OneIn)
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
        ratios.push_back({"push, " + label, "Push/" + label, "MemcpyGrid/" + label, 3.0});
        ratios.push_back({"restore, " + label, "Restore/" + label, "MemcpyGrid/" + label, 3.0});
        counters.push_back({"snapshot, " + label + " section", "Push/" + label, "bytes_per_cell",
                            f.BytesPerCellAim});
    }
    return RunWithRatios(argc, argv, ratios, counters);
}
