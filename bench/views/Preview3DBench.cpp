// The 3-D preview of a solid 100 x 100 x 100 section (a million points), each figure beside a
// reference measured in the same run: the depth ordering beside a std::sort of the same million
// depth keys, and a whole refresh (or a rotate-and-render) beside one sequential pass over the
// points' coordinates plus that sort.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <vector>

#include "RatioReport.h"
#include "views/DepthHeap.h"
#include "views/Voxel3DView.h"

namespace quolm::bench {

namespace {

constexpr int Side = 100;
constexpr int Picture = 400; // holds the whole unturned block at the default zoom

// One section serves every benchmark here. It is made on the first call, and the fixed seed gives
// each run the same cells, so figures from two runs describe the same input.
const TVoxelSection& Solid() {
    static const std::unique_ptr<TVoxelSection> s = [] {
        auto section = std::make_unique<TVoxelSection>("Solid", 0, Side, Side, Side);
        std::uint32_t state = 12345;
        for (TVoxelPacked& w : section->Cells()) {
            // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. Its lowest
            // bits repeat in very short cycles, so the cell takes bits 8 to 23 instead.
            state = state * 1664525u + 1013904223u;
            w = UsedMask | ((state >> 8) & 0xFFFFu);
        }
        return section;
    }();
    return *s;
}

// The points as the refresh builds them, or after one click of Rotate X at the default step.
const TVoxel3DView& Built(bool turned) {
    static std::unique_ptr<TVoxel3DView> views[2];
    // The bool is the index: false picks slot 0, true slot 1, each filled on first use and then
    // kept. Callers fetch the view before their timed loop, so building it is not measured.
    std::unique_ptr<TVoxel3DView>& view = views[turned];
    if (!view) {
        view = std::make_unique<TVoxel3DView>();
        view->Rebuild(Solid());
        view->Turn(0, turned ? -10 : 0);
    }
    return *view;
}

// The keys keep the order of the point list, so std::sort starts from the same arrangement that
// DepthOrder feeds to the heap.
std::vector<double> DepthKeys(bool turned) {
    std::vector<double> keys;
    for (const TVoxel3DPoint& p : Built(turned).PointList()) {
        keys.push_back(double(p.Z)); // a copy: the points are packed
    }
    return keys;
}

void SortDepthKeys(benchmark::State& state, bool turned) {
    const std::vector<double> keys = DepthKeys(turned);
    std::vector<double> work;
    for (auto _ : state) {
        state.PauseTiming();
        // The sort leaves work ordered, so without a new copy every iteration after the first
        // would time sorting sorted data. The copy is made with the clock stopped.
        work = keys;
        state.ResumeTiming();
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}

void PassPlusSort(benchmark::State& state, bool turned) {
    const std::span<const TVoxel3DPoint> points = Built(turned).PointList();
    const std::vector<double> keys = DepthKeys(turned);
    std::vector<double> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = keys;
        state.ResumeTiming();
        double sum = 0;
        for (const TVoxel3DPoint& p : points) {
            sum += p.X + p.Y + p.Z;
        }
        // The sum has no other use. Handing it over here keeps the compiler from dropping the
        // coordinate pass.
        benchmark::DoNotOptimize(sum);
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}

TDepthList DepthsOf(std::span<const TVoxel3DPoint> points) {
    return {reinterpret_cast<const std::uint8_t*>(points.data()) + offsetof(TVoxel3DPoint, Z),
            sizeof(TVoxel3DPoint), points.size()};
}

// The preview's order of the points, and the plain heap of their depths it gives the same
// order as.
void Order(benchmark::State& state, bool turned, bool plain) {
    const TDepthList depths = DepthsOf(Built(turned).PointList());
    for (auto _ : state) {
        const std::vector<std::uint32_t> order =
            plain ? PlainDepthOrder(depths) : DepthOrder(depths);
        benchmark::DoNotOptimize(order.data());
    }
}

void Refresh(benchmark::State& state) {
    TVoxel3DView view;
    TCanvas canvas(Picture, Picture);
    for (auto _ : state) {
        // The points are built anew inside the loop, so this measures both the rebuild and the
        // drawing.
        view.Rebuild(Solid());
        view.Rotate(canvas, Picture, Picture, &Solid(), 0, -1);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}

void RotateAndRender(benchmark::State& state) {
    TVoxel3DView view;
    // Built once before the loop, so that only Rotate is timed, unlike in Refresh.
    view.Rebuild(Solid());
    TCanvas canvas(Picture, Picture);
    for (auto _ : state) {
        view.Rotate(canvas, Picture, Picture, &Solid(), 0, -10);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}

void Register() {
    for (const bool turned : {false, true}) {
        const std::string suffix = turned ? "/turned" : "/unturned";
        benchmark::RegisterBenchmark(("SortDepthKeys" + suffix).c_str(), SortDepthKeys, turned)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PassPlusSort" + suffix).c_str(), PassPlusSort, turned)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DepthOrder" + suffix).c_str(), Order, turned, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PlainDepthOrder" + suffix).c_str(), Order, turned, true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Refresh", Refresh)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RotateAndRender", RotateAndRender)->Unit(benchmark::kMillisecond);
}

} // namespace

} // namespace quolm::bench

// Register has to run first, since RunWithRatios can only run what is registered. Each row names a
// measured benchmark and then its reference, both with the same suffix, so turned points are never
// set against unturned ones.
int main(int argc, char** argv) {
    quolm::bench::Register();
    return quolm::bench::RunWithRatios(
        argc, argv,
        {
            {"refresh: depth ordering of 1M points", "DepthOrder/unturned",
             "SortDepthKeys/unturned", 3.0},
            {"refresh: rebuild and render of 1M points", "Refresh", "PassPlusSort/unturned", 10.0},
            {"rotate: depth ordering of 1M turned points", "DepthOrder/turned",
             "SortDepthKeys/turned", 3.0},
            {"rotate: rotate and render of 1M points", "RotateAndRender", "PassPlusSort/turned",
             10.0},
        });
}
