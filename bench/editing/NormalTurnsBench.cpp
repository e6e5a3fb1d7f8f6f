// Normals that turn with their voxels and the Smooth brush, on a full-size section, each beside
// a reference measured in the same run: Flip X with its normals mirrored beside the same flip
// leaving them, and a smoothing stroke (its flood at the press and one step of the largest
// brush) beside one sequential pass over the cells.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

#include "RatioReport.h"
#include "editing/DrawingTools.h"
#include "editing/SectionTransforms.h"
#include "normals/NormalSmoothing.h"
#include "normals/NormalTurns.h"

namespace quolm::bench {

namespace {

constexpr int Side = 255;

// A 255^3 Tiberian Sun section, a third of its cells filled at random with normals 0..35.
TVoxelSection& ThirdFilled() {
    static std::unique_ptr<TVoxelSection> s;
    if (!s) {
        s = std::make_unique<TVoxelSection>("Bench", 0, Side, Side, Side);
        s->Tailer.NormalsMode = 2;
        std::uint32_t state = 777;
        for (TVoxelPacked& w : s->Cells()) {
            state = state * 1664525u + 1013904223u;
            if ((state >> 8) % 3 == 0) {
                w = UsedMask | ((state >> 12) & 0xFF00u) | ((state >> 20) % 36);
            }
        }
    }
    return *s;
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

void FlipLeavingNormals(benchmark::State& state) {
    TVoxelSection& s = ThirdFilled();
    for (auto _ : state) {
        FlipSectionAxis(s, 0);
        benchmark::ClobberMemory();
    }
}

void FlipTurningNormals(benchmark::State& state) {
    TVoxelSection& s = ThirdFilled();
    for (auto _ : state) {
        FlipSectionAxis(s, 0, &TurnedNormals);
        benchmark::ClobberMemory();
    }
}

void SmoothingPress(benchmark::State& state) {
    const TVoxelSection& s = ThirdFilled();
    for (auto _ : state) {
        const TNormalSmoother smoother(s);
        benchmark::DoNotOptimize(smoother.SmoothedNormal(s, 127, 127, 127));
    }
}

// One step of the largest brush (13 cells) in the middle of the section, along x.
void SmoothingStep(benchmark::State& state) {
    TVoxelSection& s = ThirdFilled();
    const TNormalSmoother smoother(s);
    const auto normalAt = [&](const TVoxelSection& section, const TCell& c) {
        return smoother.SmoothedNormal(section, c.X, c.Y, c.Z);
    };
    int y = 10;
    for (auto _ : state) {
        y = y < Side - 10 ? y + 1 : 10;
        benchmark::DoNotOptimize(SmoothBrush(s, 127, y, 127, 0, 3, normalAt));
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    benchmark::RegisterBenchmark("ReadEveryCell", ReadEveryCell)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FlipLeavingNormals", FlipLeavingNormals)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FlipTurningNormals", FlipTurningNormals)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SmoothingPress", SmoothingPress)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SmoothingStep", SmoothingStep)->Unit(benchmark::kMicrosecond);
    return RunWithRatios(
        argc, argv,
        {{"Flip X of 255^3, normals turned, beside the flip alone", "FlipTurningNormals",
          "FlipLeavingNormals", 1.5},
         {"the Smooth brush's press on 255^3 (its flood)", "SmoothingPress", "ReadEveryCell", 10.0},
         {"one step of the largest Smooth brush", "SmoothingStep", "ReadEveryCell", 0.01}});
}
