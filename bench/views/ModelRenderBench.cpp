// quolm-cli model-render of a 2.8-million-voxel model, set beside loading the same model, each
// run in a process of its own so that its memory is fresh, as a modder's command gets it:
// - a solid section of 141 x 141 x 141 cells (the model view's benchmark model): a small
//   surface of voxels a few pixels across, held to the aim;
// - shown beside it, two sections of 255 x 255 x 43 cells, one cell in two a voxel at random:
//   nearly every voxel lies open to the air and covers a pixel or two, so the surface is found
//   and drawn for all 2.8 million.
// The render is the command's own work in the child (load, surface, drawing, PNG), the load a
// plain read of the file into a model. The command's steps are timed one by one as well. The
// whole processes of quolm-cli model-render and
// quolm-cli check are shown beside them.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "RatioReport.h"
#include "cli/Commands.h"
#include "cli/JobPool.h"
#include "cli/ModelPicture.h"
#include "document/VoxelDocument.h"
#include "model/Voxel.h"
#include "normals/NormalTables.h"
#include "normals/SectionSurface.h"
#include "platform/TempFile.h"
#include "resources/Resources.h"
#include "views/ModelView.h"

namespace quolm::bench {

namespace {

using TClock = std::chrono::steady_clock;

constexpr double Aim = 3.0;         // model-render within this many loads of the model
constexpr int Runs = 6, Rounds = 5; // runs per measurement; the median of the rounds counts
constexpr double NoAim = std::numeric_limits<double>::infinity();

// Runs `arguments` (the program first); gives the whole process's time, and in `out` what it
// printed.
double Spawn(const std::vector<std::string>& arguments, std::string& out) {
    TChildRun run = RunChild(arguments);
    out = std::move(run.Out);
    return run.WallSeconds;
}

double Load(const std::string& in) {
    const TClock::time_point start = TClock::now();
    TVoxel model;
    model.LoadFromFile(in);
    if (!model.Loaded) {
        throw std::runtime_error("load failed: " + model.ErrorMessage);
    }
    return std::chrono::duration<double>(TClock::now() - start).count();
}

double ModelRender(const std::string& in, const std::string& out) {
    const TClock::time_point start = TClock::now();
    if (cli::RunModelRender({in, out}) != 0) {
        throw std::runtime_error("model-render failed");
    }
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// The command's steps one by one, as it takes them: the load, the scene (the surfaces) and the
// fit, the drawing, the PNG. Prints the seconds of each.
void Steps(const std::string& in, const std::string& out) {
    double seconds[4];
    TClock::time_point start = TClock::now();
    const auto lap = [&](int step) {
        const TClock::time_point now = TClock::now();
        seconds[step] = std::chrono::duration<double>(now - start).count();
        start = now;
    };
    cli::TWorkerPool& pool =
        cli::ProcessWorkerPool(std::min(cli::DefaultJobs(), cli::ModelPictureThreads));
    TVoxelDocument document;
    if (!cli::LoadModelOrReport(in, document)) {
        throw std::runtime_error("load failed");
    }
    lap(0);
    TModelView view({&FindSectionSurface, &GameNormalsXYZ});
    view.Scene.SetModel(document.VoxelFile());
    view.Fit(800, 600);
    lap(1);
    TCanvas canvas;
    canvas.SetSizeForOverwrite(800, 600);
    if (!cli::DrawModelPicture(canvas, view, pool)) {
        throw std::runtime_error("render failed");
    }
    lap(2);
    if (cli::SaveModelPictureOrReport(canvas, out, pool) != 0) {
        throw std::runtime_error("PNG failed");
    }
    lap(3);
    std::printf("%.9f %.9f %.9f %.9f\n", seconds[0], seconds[1], seconds[2], seconds[3]);
}

// The child's side: `--child load IN`, `--child render IN OUT` or `--child steps IN OUT`;
// prints the seconds its work took.
int RunChild(int argc, char** argv) {
    const std::string what = argv[2];
    try {
        if (what == "steps" && argc >= 5) {
            Steps(argv[3], argv[4]);
            return 0;
        }
        const double seconds = what == "load"                  ? Load(argv[3])
                               : what == "render" && argc >= 5 ? ModelRender(argv[3], argv[4])
                                                               : -1;
        if (seconds < 0) {
            return 2;
        }
        std::printf("%.9f\n", seconds);
        return 0;
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
}

// A fixed linear congruential generator: every run benchmarks the same bytes.
struct TRandom {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
};

// Sections of one size, one cell in `oneIn` a voxel at random (every cell with 1), random
// colours (never 0) and normals, one unit a cell.
void WriteModel(const std::string& path, int sections, int side, int height, int oneIn,
                std::uint32_t seed, double& voxels) {
    TVoxel model;
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model.LoadFromBytes(builtin.data(), builtin.size()); // header, palette and Loaded
    model.Sections.clear();
    TRandom random{seed};
    voxels = 0;
    for (int k = 0; k < sections; ++k) {
        auto section = std::make_unique<TVoxelSection>("Section" + std::to_string(k),
                                                       std::uint32_t(k), side, side, height);
        for (TVoxelPacked& cell : section->Cells()) {
            if (random.Next() % std::uint32_t(oneIn) == 0) {
                const std::uint32_t bits = random.Next();
                const auto colour = std::uint8_t(1 + bits % 255);
                cell = PackVoxel(TVoxelUnpacked{colour, std::uint8_t((bits >> 8) % 244), 0, 1});
                ++voxels;
            }
        }
        section->Tailer.NormalsMode = 4;
        section->Tailer.Scale = 1.0f / 12;
        for (int a = 0; a < 3; ++a) {
            section->Tailer.MinBounds[a] = -section->Size(a) / 2.0f;
            section->Tailer.MaxBounds[a] = section->Size(a) / 2.0f;
        }
        model.Sections.push_back(std::move(section));
    }
    model.Header.NumSections = model.Header.NumTailers = std::uint32_t(sections);
    model.SaveToFile(path);
    if (model.ErrorCode != 0) {
        throw std::runtime_error("Cannot write " + path + ": " + model.ErrorMessage);
    }
}

struct TBenchModels {
    std::string Folder;
    std::string Solid, Scattered, Out;
    double SolidVoxels = 0, ScatteredVoxels = 0;

    TBenchModels() {
        std::string pattern = TempFolder() + "/quolm-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Cannot create " + pattern);
        }
        Folder = pattern;
        Solid = Folder + "/solid.vxl";
        Scattered = Folder + "/scattered.vxl";
        Out = Folder + "/out.png";
        WriteModel(Solid, 1, 141, 141, 1, 777, SolidVoxels);         // 2 803 221 voxels
        WriteModel(Scattered, 2, 255, 43, 2, 4242, ScatteredVoxels); // about 2.8 million
    }
    ~TBenchModels() {
        for (const std::string& f : {Solid, Scattered, Out}) {
            std::remove(f.c_str());
        }
        rmdir(Folder.c_str());
    }
};

const std::string Self = "/proc/self/exe";

// The child's own measure of its work.
void Child(benchmark::State& state, const std::vector<std::string>& arguments, double voxels) {
    std::string out;
    for (auto _ : state) {
        Spawn(arguments, out);
        state.SetIterationTime(std::strtod(out.c_str(), nullptr));
    }
    state.counters["voxels"] = voxels;
}

// The command's steps, each as a counter in milliseconds.
void ChildSteps(benchmark::State& state, const std::vector<std::string>& arguments) {
    std::string out;
    double sums[4] = {};
    for (auto _ : state) {
        Spawn(arguments, out);
        char* at = out.data();
        double total = 0;
        for (double& sum : sums) {
            const double seconds = std::strtod(at, &at);
            sum += seconds;
            total += seconds;
        }
        state.SetIterationTime(total);
    }
    const char* names[] = {"load ms", "scene ms", "draw ms", "png ms"};
    for (int i = 0; i < 4; ++i) {
        state.counters[names[i]] = sums[i] * 1e3 / double(state.iterations());
    }
}

// The whole process of quolm-cli.
void Whole(benchmark::State& state, const std::vector<std::string>& arguments) {
    std::string out;
    for (auto _ : state) {
        state.SetIterationTime(Spawn(arguments, out));
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    if (argc >= 4 && std::string(argv[1]) == "--child") {
        return RunChild(argc, argv);
    }
    try {
        const TBenchModels m;
        const auto add = [&](const char* name, auto function, auto... arguments) {
            benchmark::RegisterBenchmark(name, function, arguments...)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Runs)
                ->Repetitions(Rounds)
                ->ReportAggregatesOnly(true);
        };
        using TWords = std::vector<std::string>;
        add("load/solid", Child, TWords{Self, "--child", "load", m.Solid}, m.SolidVoxels);
        add("model-render/solid", Child, TWords{Self, "--child", "render", m.Solid, m.Out},
            m.SolidVoxels);
        add("load/scattered", Child, TWords{Self, "--child", "load", m.Scattered},
            m.ScatteredVoxels);
        add("model-render/scattered", Child, TWords{Self, "--child", "render", m.Scattered, m.Out},
            m.ScatteredVoxels);
        add("model-render steps/solid", ChildSteps,
            TWords{Self, "--child", "steps", m.Solid, m.Out});
        add("model-render steps/scattered", ChildSteps,
            TWords{Self, "--child", "steps", m.Scattered, m.Out});
        add("quolm-cli check/scattered", Whole, TWords{QUOLM_CLI_PATH, "check", m.Scattered});
        add("quolm-cli model-render/scattered", Whole,
            TWords{QUOLM_CLI_PATH, "model-render", m.Scattered, m.Out});
        const std::vector<TRatio> ratios = {
            {"model-render of a solid 2.8-million-voxel section, against loading it",
             "model-render/solid", "load/solid", Aim},
            {"model-render of 2.8 million scattered voxels, against loading them",
             "model-render/scattered", "load/scattered", NoAim},
            {"the whole quolm-cli model-render of them, against quolm-cli check",
             "quolm-cli model-render/scattered", "quolm-cli check/scattered", NoAim},
        };
        return RunWithRatios(argc, argv, ratios);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_model_render: %s\n", e.what());
        return 1;
    }
}
