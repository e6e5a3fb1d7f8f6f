// The normals tools on full-size sections, each set beside one sequential pass over the same
// 255 x 255 x 255 grid (every cell read and written once) measured in the same run.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

#include "BenchSections.h"
#include "RatioReport.h"
#include "normals/ExteriorAir.h"
#include "normals/NormalsData.h"
#include "normals/NormalsScheme.h"
#include "normals/OstmerNormals.h"

namespace quolm::bench {

namespace {

// The largest ratio to the sequential pass that a case may reach without being flagged: with a 4
// ms pass, 36 ms gives 9 and stays within it, 50 ms gives 12.5 and does not.
constexpr double Aim = 10.0;
// No finite ratio exceeds infinity, so such a case is reported but never flagged.
constexpr double NoAim = std::numeric_limits<double>::infinity();

// One instance serves all cases, so what one case leaves in a section is what the next one finds
// there.
struct TSections {
    std::unique_ptr<TVoxelSection> Random = MakeRandomSection(33, 17);
    std::unique_ptr<TVoxelSection> Serpentine = MakeSerpentineSection();
    std::unique_ptr<TVoxelSection> Sphere = MakeSphereSection(120);
    // Must stay below Sphere: members are initialised in declaration order, and this one reads
    // through that pointer.
    TSectionCells SphereCells = Sphere->Cells();
    std::string OnormalsPath;
    TNormalsScheme Scheme;
};

void SequentialPass(benchmark::State& state, TSections& s) {
    TSectionCells& cells = s.Random->Cells();
    for (auto _ : state) {
        for (TVoxelPacked& cell : cells) {
            // XOR makes every pass change every cell, and a second pass undoes the first: 0x105
            // becomes 0x80000105, then 0x105 again.
            cell ^= 0x80000000; // a flag bit: the pass reads and writes every cell
        }
        benchmark::ClobberMemory();
    }
}

void MarkRandom(benchmark::State& state, TSections& s) {
    for (auto _ : state) {
        MarkExteriorAir(*s.Random);
        benchmark::ClobberMemory();
    }
}

void MarkRandomByPasses(benchmark::State& state, TSections& s) {
    for (auto _ : state) {
        MarkExteriorAirByPasses(*s.Random);
        benchmark::ClobberMemory();
    }
}

void MarkSerpentine(benchmark::State& state, TSections& s) {
    for (auto _ : state) {
        MarkExteriorAir(*s.Serpentine);
        benchmark::ClobberMemory();
    }
}

void RemoveFromSphere(benchmark::State& state, TSections& s) {
    for (auto _ : state) {
        state.PauseTiming(); // every run starts on the whole sphere
        // The removal thins the section in place, so without this copy later iterations would time
        // a sphere already stripped. The copy itself stays outside the measured time.
        s.Sphere->Cells() = s.SphereCells;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RemoveRedundantVoxels(*s.Sphere));
    }
}

void FaceMasksOfSphere(benchmark::State& state, TSections& s) {
    // RemoveFromSphere leaves a thinned sphere behind, so the whole one is put back first. This
    // happens once, before timing, not per iteration.
    s.Sphere->Cells() = s.SphereCells;
    for (auto _ : state) {
        ComputeFaceMasks(*s.Sphere);
        benchmark::ClobberMemory();
    }
}

void SchemeOnSphere(benchmark::State& state, TSections& s) {
    s.Sphere->Cells() = s.SphereCells;
    for (auto _ : state) {
        // Fresh for each iteration, so counts never add up across runs.
        TSchemeApplyCounts counts;
        ApplyNormalsScheme(*s.Sphere, s.Scheme, counts);
        benchmark::DoNotOptimize(counts);
    }
}

void AutomaticNormalsOnSphere(benchmark::State& state, TSections& s) {
    s.Sphere->Cells() = s.SphereCells;
    for (auto _ : state) {
        RunOstmerNormals(*s.Sphere, s.OnormalsPath);
        benchmark::ClobberMemory();
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm;
    using namespace quolm::bench;
    TSections sections;
    // The process id keeps benchmarks running at the same time out of each other's folder.
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("quolm-bench-normals-" + std::to_string(getpid())))
                                   .string();
    std::filesystem::create_directories(folder);
    sections.OnormalsPath = folder + "/onormals.ini";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything opens the file by its path.
    std::ofstream(sections.OnormalsPath) << MakeOnormalsIniText();
    std::ofstream(folder + "/ts.normals") << MakeNormalsSchemeText(NormalsModeTiberianSun);
    LoadNormalsScheme(folder + "/ts.normals", sections.Scheme);

    struct TCase {
        const char* Name;
        void (*Run)(benchmark::State&, TSections&);
        double Aim;
        int Iterations; // 0: as many as the library likes
    } cases[] = {
        {"sequential pass", SequentialPass, NoAim, 0},
        {"MarkExteriorAir, random third filled", MarkRandom, Aim, 0},
        {"MarkExteriorAir, serpentine tunnel", MarkSerpentine, Aim, 0},
        {"RemoveRedundantVoxels, sphere r=120", RemoveFromSphere, Aim, 0},
        {"automatic normals, sphere r=120", AutomaticNormalsOnSphere, Aim, 0},
        {"ComputeFaceMasks, sphere r=120", FaceMasksOfSphere, NoAim, 0},
        {"ApplyNormalsScheme, sphere r=120", SchemeOnSphere, NoAim, 0},
        {"MarkExteriorAir by passes only, random third", MarkRandomByPasses, NoAim, 3},
    };
    // The reference: one sequential read-and-write pass over the 255^3 grid.
    std::vector<TRatio> ratios;
    for (const TCase& c : cases) {
        // std::ref passes the sections uncopied, which their unique_ptr members require; they must
        // therefore outlive RunWithRatios. Wall-clock time is what counts, not CPU time.
        auto* b = benchmark::RegisterBenchmark(c.Name, c.Run, std::ref(sections))
                      ->Unit(benchmark::kMillisecond)
                      ->UseRealTime();
        if (c.Iterations > 0) {
            b->Iterations(c.Iterations);
        }
        // The reference is not compared with itself, so eight cases give seven ratios. The string
        // here must match that case's registered name exactly.
        if (c.Run != SequentialPass) {
            ratios.push_back({c.Name, c.Name, "sequential pass", c.Aim});
        }
    }
    const int status = RunWithRatios(argc, argv, ratios);
    // With an error code, remove_all reports failure without throwing, so a failed clean-up cannot
    // replace the benchmark's status. It comes after the run because the automatic normals case is
    // given a path in this folder.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
