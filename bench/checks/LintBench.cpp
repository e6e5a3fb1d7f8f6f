// Checking models, each set beside a reference measured in the same run:
// - quolm-cli lint over a thousand model files with as many jobs as cores, against the time of
//   one job divided by the number of cores (what perfect sharing would give);
// - one file's checks (its layout, the animation beside it and every check of the model),
//   against one load of the same file.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "BenchModels.h"
#include "RatioReport.h"
#include "checks/AnimationBeside.h"
#include "checks/FileFacts.h"
#include "checks/ModelChecks.h"
#include "hva/HVA.h"
#include "platform/ChildProcess.h"
#include "platform/UsableProcessors.h"
#include "resources/Resources.h"

namespace quolm::bench {

namespace {

// Writes a temporary set of models from a fixed seed, registers benchmarks over them in pairs, a
// measured one and its reference, and hands the pairs to RunWithRatios. The lint pairs time a
// whole child process and report that time by hand, while the load and checks pairs work inside
// this process on three single models. The benchmarks hold references into TMod, so it has to
// exist before they are registered and live until they have run. Each ratio names its two
// benchmarks by string, so those strings must agree with the registered ones.
constexpr int ModelFiles = 1000;

// A linear congruential generator that wraps modulo 2^32. The lowest bits of such a generator
// repeat after short cycles, so Next drops eight of them and returns 0 to 2^24 - 1.
struct TRandom {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
    // Both ends are included: Between(0, 3) takes Next() % 4 and gives 0 to 3. high must not be
    // below low, or the modulus becomes zero or wraps.
    int Between(int low, int high) { return low + int(Next() % std::uint32_t(high - low + 1)); }
};

// A section as units are made: a solid rounded body, a few stray voxels, here and there a
// voxel of colour 0.
std::unique_ptr<TVoxelSection> MakeUnitSection(int k, int sx, int sy, int sz, TRandom& random) {
    auto s =
        std::make_unique<TVoxelSection>("Part" + std::to_string(k), std::uint32_t(k), sx, sy, sz);
    s->Tailer.NormalsMode = 4;
    const double cx = (sx - 1) / 2.0, cy = (sy - 1) / 2.0, cz = (sz - 1) / 2.0;
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            for (int z = 0; z < sz; ++z) {
                // The added half keeps the divisor above zero for a side of one cell and lets the
                // body reach the faces: with sx = 32, cx is 15.5 and x = 0 gives dx = -15.5 / 16,
                // about -0.97, still inside near the axis.
                const double dx = (x - cx) / (cx + 0.5), dy = (y - cy) / (cy + 0.5),
                             dz = (z - cz) / (cz + 0.5);
                if (dx * dx + dy * dy + dz * dz <= 1.0) {
                    s->SetVoxel(
                        x, y, z,
                        {std::uint8_t(16 + z % 16), std::uint8_t(random.Next() % 244), 0, 1});
                }
            }
        }
    }
    // None to three strays, all in the layer z = 0, where one may replace a voxel of the body.
    // Their colour is drawn from 0 to 40, which is how colour 0 gets in.
    for (int stray = random.Between(0, 3); stray > 0; --stray) {
        s->SetVoxel(random.Between(0, sx - 1), random.Between(0, sy - 1), 0,
                    {std::uint8_t(random.Between(0, 40)), 3, 0, 1});
    }
    return s;
}

// Loads the built-in model for everything but the sections, then puts new ones in their place.
// With largest = 32 the sides are 10 to 32 in x and y and 8 to 16 in z.
std::unique_ptr<TVoxel> MakeUnit(TRandom& random, int sections, int largest) {
    auto model = std::make_unique<TVoxel>();
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model->LoadFromBytes(builtin.data(), builtin.size());
    model->Sections.clear();
    for (int k = 0; k < sections; ++k) {
        model->Sections.push_back(MakeUnitSection(
            k, random.Between(largest / 3, largest), random.Between(largest / 3, largest),
            random.Between(largest / 4, largest / 2), random));
    }
    // The sections were replaced directly, so both header counts are set to agree with them before
    // the model is saved.
    model->Header.NumSections = model->Header.NumTailers = std::uint32_t(sections);
    return model;
}

// Either failure throws, so that nothing is measured over an incomplete set of files. The
// animation gets one section for each of the model's, under the same name.
void WriteUnit(TVoxel& model, const std::string& path, bool withAnimation) {
    model.SaveToFile(path);
    if (model.ErrorCode != 0) {
        throw std::runtime_error("Cannot write " + path + ": " + model.ErrorMessage);
    }
    if (withAnimation) {
        VoxelAnimation animation;
        animation.Resize(4, std::uint32_t(model.Sections.size()));
        for (std::size_t s = 0; s < model.Sections.size(); ++s) {
            animation.SetSectionName(s, model.Sections[s]->GetName());
        }
        // Cuts the last four characters, so path must end in an extension of that length:
        // "unit7.vxl" becomes "unit7.hva".
        const THvaResult written =
            WriteHVAFile(path.substr(0, path.size() - 4) + ".hva", animation);
        if (!written) {
            throw std::runtime_error(written.Message);
        }
    }
}

// Folder stays the first member: the paths below are initialised from it, in order of declaration.
struct TMod {
    TBenchFolder Folder;
    std::string Root = Folder.File("mod");
    unsigned Cores = UsableProcessors(); // those taskset gives it, on a shared machine
    std::string Typical = Folder.File("typical.vxl");
    std::string Large = Folder.File("large.vxl");
    std::string Noise = Folder.File("noise.vxl");

    TMod() {
        // One sequence feeds every unit, so an extra draw anywhere changes all the units made
        // after it.
        TRandom random{24};
        std::filesystem::create_directories(Root);
        for (int i = 0; i < ModelFiles; ++i) {
            // Twenty folders of fifty models each, which is why lint is run with --recursive.
            const std::string folder = Root + "/" + std::to_string(i % 20);
            std::filesystem::create_directories(folder);
            std::unique_ptr<TVoxel> unit = MakeUnit(random, random.Between(1, 4), 32);
            WriteUnit(*unit, folder + "/unit" + std::to_string(i) + ".vxl", i % 5 != 0);
        }
        // The single models are written beside Root, not in it, so that lint still counts exactly
        // ModelFiles files.
        std::unique_ptr<TVoxel> typical = MakeUnit(random, 3, 32);
        WriteUnit(*typical, Typical, true);
        std::unique_ptr<TVoxel> large = MakeUnit(random, 2, 160);
        WriteUnit(*large, Large, true);
        // The worst a section can be: 255 x 255 x 255, a third of its cells at random, every
        // few voxels a piece of their own.
        std::unique_ptr<TVoxel> noise = MakeRandomModel(1, 255, 255, 255, 3, 5);
        WriteUnit(*noise, Noise, true);
    }
};

// Times the whole process, its start and end included. The clock is read before the output is
// searched, so the search costs nothing in the figure.
double LintSeconds(const TMod& mod, unsigned jobs) {
    const auto start = std::chrono::steady_clock::now();
    const TChildRun run = RunProgram(
        QUOLM_CLI_PATH, {"lint", mod.Root, "--recursive", "--jobs", std::to_string(jobs)});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Success is judged by the summary in the output: a run that checked any fewer models than
    // were written throws instead of giving a flattering time.
    if (!run.Started ||
        run.Out.find(std::to_string(ModelFiles) + " files checked") == std::string::npos) {
        throw std::runtime_error("lint did not run: " + run.Failure + run.Err);
    }
    return elapsed.count();
}

void Lint(benchmark::State& state, const TMod& mod, unsigned jobs) {
    for (auto _ : state) {
        state.SetIterationTime(LintSeconds(mod, jobs));
    }
}

// The reference: one job's time shared out perfectly over `jobs`.
void LintOneJobShared(benchmark::State& state, const TMod& mod, unsigned jobs) {
    // Runs lint with one job and divides: 8 s over 4 jobs gives a reference of 2 s, so a parallel
    // run of 3 s stands at 1.5.
    for (auto _ : state) {
        state.SetIterationTime(LintSeconds(mod, 1) / jobs);
    }
}

void Load(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        auto model = std::make_unique<TVoxel>();
        model->LoadFromFile(path);
        if (!model->Loaded) {
            state.SkipWithError("the model did not load");
            break;
        }
        // Freeing the model is kept out of the time, so the reference is the load alone.
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

// The model is loaded once, outside the loop, but the file facts and the animation are read again
// in each iteration and count as part of the checks.
void Checks(benchmark::State& state, const std::string& path) {
    TVoxel model;
    model.LoadFromFile(path);
    for (auto _ : state) {
        const TVxlFileFacts facts = ReadVxlFileFacts(path);
        const TAnimationBeside animation = ReadAnimationBeside(path);
        TModelCheckInput input;
        input.Model = &model;
        input.File = path;
        input.FileFacts = &facts;
        input.Animation = &animation;
        std::vector<TFinding> findings = CheckModel(input);
        benchmark::DoNotOptimize(findings.data());
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    try {
        TMod mod;
        // std::cref passes the path by reference into mod instead of copying it, and the returned
        // benchmark lets the caller chain its unit.
        const auto add = [](const char* name, auto function, const auto& argument) {
            return benchmark::RegisterBenchmark(name, function, std::cref(argument));
        };
        std::vector<TRatio> ratios;
        // Every core, and four: on a machine that others share, four cores are more likely
        // to be free, and the figure shows whether the work itself shares out.
        for (const unsigned jobs : {mod.Cores, std::min(4u, mod.Cores)}) {
            const std::string shared = "lint 1000 files/1 job, shared over " + std::to_string(jobs);
            const std::string parallel = "lint 1000 files/" + std::to_string(jobs) + " jobs";
            for (const auto& [name, function] :
                 {std::pair{shared, &LintOneJobShared}, std::pair{parallel, &Lint}}) {
                // SetIterationTime takes effect only with UseManualTime. The count is fixed at
                // three because each iteration is a full lint of the whole set.
                benchmark::RegisterBenchmark(name.c_str(), function, std::cref(mod), jobs)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3);
            }
            ratios.push_back({"lint of 1000 files on " + std::to_string(jobs) +
                                  " jobs, against one job's time / " + std::to_string(jobs),
                              parallel, shared, 1.5});
        }
        add("load/typical model", Load, mod.Typical)->Unit(benchmark::kMicrosecond);
        add("checks/typical model", Checks, mod.Typical)->Unit(benchmark::kMicrosecond);
        add("load/large model", Load, mod.Large)->Unit(benchmark::kMillisecond);
        add("checks/large model", Checks, mod.Large)->Unit(benchmark::kMillisecond);
        add("load/full section of noise", Load, mod.Noise)->Unit(benchmark::kMillisecond);
        add("checks/full section of noise", Checks, mod.Noise)->Unit(benchmark::kMillisecond);
        std::printf("%u cores\n", mod.Cores);
        // An aim of 5 lets the checks take up to five times the load of the same file.
        ratios.push_back({"checks of a typical model, against its load", "checks/typical model",
                          "load/typical model", 5});
        ratios.push_back({"checks of a large model, against its load", "checks/large model",
                          "load/large model", 5});
        ratios.push_back({"checks of a full section of noise, against its load",
                          "checks/full section of noise", "load/full section of noise", 5});
        return RunWithRatios(argc, argv, ratios);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_checks: %s\n", e.what());
        return 1;
    }
}
