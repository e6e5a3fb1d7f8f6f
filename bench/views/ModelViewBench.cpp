// The model view, each figure beside a reference measured in the same run:
// - a full redraw at 800 x 600 of a 13-section, 60 000-voxel animation model, and of a solid
//   2.8-million-voxel section (and of the same at 200 x 150, where each voxel is under a
//   pixel), and of 2.8 million voxels scattered through two sections, beside one pass over the
//   voxels drawn (the surface: each voxel's depth from its place) plus a std::sort of those depths;
// - finding one section's surface again after an edit, beside one pass over its cells.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "RatioReport.h"
#include "animation/HvaMaths.h"
#include "normals/NormalTables.h"
#include "normals/SectionSurface.h"
#include "views/ModelView.h"

namespace quolm::bench {

namespace {

constexpr int Width = 800, Height = 600;
constexpr int Sections = 13, SolidSide = 141; // 141^3: 2 803 221 voxels

std::uint32_t Next(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Random colours and normals; one cell in `oneIn` left empty (none with 0).
std::unique_ptr<TVoxelSection> FilledSection(int x, int y, int z, int oneIn, std::uint32_t& state) {
    auto s = std::make_unique<TVoxelSection>("Bench", 0, x, y, z);
    s->Tailer.NormalsMode = 4;
    for (TVoxelPacked& w : s->Cells()) {
        const std::uint32_t r = Next(state);
        if (oneIn == 0 || r % std::uint32_t(oneIn) != 0) {
            w = UsedMask | (((r >> 4) & 0xFFu) << 8) | ((r >> 12) % 244u);
        }
    }
    s->Tailer.Scale = 1.0f / 12;
    for (int a = 0; a < 3; ++a) {
        s->Tailer.MinBounds[a] = -s->Size(a) / 2.0f;
        s->Tailer.MaxBounds[a] = s->Size(a) / 2.0f;
    }
    return s;
}

struct TBenchModel {
    TVoxel Model;
    VoxelAnimation Animation;
    TModelView View{{&FindSectionSurface, &GameNormalsXYZ}};

    // The whole model in view, lit, from the view's start direction.
    void Show() {
        View.Scene.SetModel(&Model);
        if (Animation.FrameCount() > 0) {
            View.Scene.SetAnimation(&Animation);
        }
        View.Look.Lit = true;
        View.Fit(Width, Height);
    }
    std::size_t SurfaceVoxels() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < View.Scene.SectionCount(); ++i) {
            n += View.Scene.Surface(i).Voxels.size();
        }
        return n;
    }
};

// 13 sections of 20 x 20 x 12 cells, 24 in 25 filled, spread over the picture by the
// animation's first frame and turned a little each.
const TBenchModel& Animated() {
    static const std::unique_ptr<TBenchModel> bench = [] {
        auto b = std::make_unique<TBenchModel>();
        std::uint32_t state = 12345;
        b->Animation.Resize(1, Sections);
        for (int i = 0; i < Sections; ++i) {
            b->Model.Sections.push_back(FilledSection(20, 20, 12, 25, state));
            const TVec3 place{float(i % 4 - 1.5f) * 30 * 12, float(i / 4 - 1.5f) * 30 * 12,
                              float(i % 3) * 10 * 12};
            b->Animation.SetTransform(0, std::size_t(i),
                                      Multiply(Translation(place), Rot(0, 0, 0.3 * i)));
        }
        b->Show();
        return b;
    }();
    return *bench;
}

// Two sections of 255 x 255 x 43 cells, one cell in two a voxel: nearly every voxel lies open
// to the air, and each covers a pixel or two.
const TBenchModel& Scattered() {
    static const std::unique_ptr<TBenchModel> bench = [] {
        auto b = std::make_unique<TBenchModel>();
        std::uint32_t state = 4242;
        for (int i = 0; i < 2; ++i) {
            b->Model.Sections.push_back(FilledSection(255, 255, 43, 2, state));
        }
        b->Show();
        return b;
    }();
    return *bench;
}

const TBenchModel& Solid() {
    static const std::unique_ptr<TBenchModel> bench = [] {
        auto b = std::make_unique<TBenchModel>();
        std::uint32_t state = 777;
        b->Model.Sections.push_back(FilledSection(SolidSide, SolidSide, SolidSide, 0, state));
        b->Show();
        return b;
    }();
    return *bench;
}

void Redraw(benchmark::State& state, const TBenchModel& (*model)(), int width, int height) {
    TModelView& view = const_cast<TBenchModel&>(model()).View;
    view.Fit(width, height);
    TCanvas canvas(width, height);
    for (auto _ : state) {
        view.Render(canvas);
        benchmark::DoNotOptimize(canvas.Pixels());
        benchmark::ClobberMemory();
    }
    state.counters["surface voxels"] = double(model().SurfaceVoxels());
}

// The least a depth-ordered drawing of the surface does: each voxel's depth from its place,
// then the depths sorted.
void PassAndSort(benchmark::State& state, const TBenchModel& (*model)()) {
    const TBenchModel& b = model();
    const TModelScene& scene = b.View.Scene;
    const TMatrix3 view = b.View.Camera.Rotation();
    std::vector<float> depths;
    for (auto _ : state) {
        depths.clear();
        for (std::size_t i = 0; i < scene.SectionCount(); ++i) {
            const TSectionPlacement p = scene.Placement(i);
            const TVector3 row = Transposed(view * p.Linear).Column(2);
            const double base = Dot(Transposed(view).Column(2), p.Centre);
            for (const TSurfaceVoxel& v : scene.Surface(i).Voxels) {
                depths.push_back(float(base + row.X * (v.X + 0.5) * p.Step.X +
                                       row.Y * (v.Y + 0.5) * p.Step.Y +
                                       row.Z * (v.Z + 0.5) * p.Step.Z));
            }
        }
        std::sort(depths.begin(), depths.end());
        benchmark::DoNotOptimize(depths.data());
    }
    state.counters["surface voxels"] = double(depths.size());
}

void FindSurface(benchmark::State& state) {
    const TVoxelSection& section = *Solid().Model.Sections[0];
    for (auto _ : state) {
        TSectionSurface surface = FindSectionSurface(section);
        benchmark::DoNotOptimize(surface.Voxels.data());
    }
}

void PassOverCells(benchmark::State& state) {
    const TSectionCells& cells = Solid().Model.Sections[0]->Cells();
    for (auto _ : state) {
        const auto used =
            std::count_if(cells.begin(), cells.end(), [](TVoxelPacked w) { return IsUsed(w); });
        benchmark::DoNotOptimize(used);
    }
}

void Register() {
    benchmark::RegisterBenchmark("Redraw/animated", Redraw, &Animated, Width, Height)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PassAndSort/animated", PassAndSort, &Animated)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Redraw/solid", Redraw, &Solid, Width, Height)
        ->Unit(benchmark::kMillisecond);
    // A quarter of the size: each voxel under a pixel, drawn as a point.
    benchmark::RegisterBenchmark("Redraw/solid, small", Redraw, &Solid, Width / 4, Height / 4)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PassAndSort/solid", PassAndSort, &Solid)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Redraw/scattered", Redraw, &Scattered, Width, Height)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PassAndSort/scattered", PassAndSort, &Scattered)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FindSurface/solid", FindSurface)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PassOverCells/solid", PassOverCells)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    quolm::bench::Register();
    return quolm::bench::RunWithRatios(argc, argv,
                                       {{"redraw 13 sections, 60 000 voxels, 800 x 600",
                                         "Redraw/animated", "PassAndSort/animated", 10.0},
                                        {"redraw a solid 2.8 million voxels, 800 x 600",
                                         "Redraw/solid", "PassAndSort/solid", 10.0},
                                        {"redraw a solid 2.8 million voxels, 200 x 150",
                                         "Redraw/solid, small", "PassAndSort/solid", 10.0},
                                        {"redraw 2.8 million scattered voxels, 800 x 600",
                                         "Redraw/scattered", "PassAndSort/scattered", 10.0},
                                        {"surface of the solid section after an edit",
                                         "FindSurface/solid", "PassOverCells/solid", 3.0}});
}
