// Loading and saving VXL files, each set beside a reference measured in the same run: a plain
// read of the same file into memory plus one memcpy of the model's grid bytes. That is the
// least any loader does: take the file's bytes and fill a grid of that size.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "BenchModels.h"
#include "RatioReport.h"
#include "platform/SaveFile.h"

namespace quolm::bench {

namespace {

constexpr double Aim = 4.0; // load and save each within this many references
constexpr double NoAim = std::numeric_limits<double>::infinity();

struct TBenchCase {
    std::string Label; // "full section"
    std::unique_ptr<TVoxel> Model;
    std::vector<TVoxelPacked> Grid;  // every section's cells, the reference's memcpy source
    std::string LoadPath;            // written once, read by every load
    std::string SavePath;            // replaced by every save
    std::string WritePath;           // replaced by every durable write
    std::vector<std::uint8_t> Bytes; // the file's bytes, for the loads from memory
    benchmark::TimeUnit Unit = benchmark::kMillisecond;
};

void Reference(benchmark::State& state, const TBenchCase& c) {
    for (auto _ : state) {
        std::size_t size = 0;
        std::unique_ptr<std::uint8_t[]> bytes = ReadWholeFile(c.LoadPath, size);
        // A fresh grid, as a load has to fill one; left uninitialised so only the copy counts.
        std::unique_ptr<TVoxelPacked[]> grid(new TVoxelPacked[c.Grid.size()]);
        std::memcpy(grid.get(), c.Grid.data(), c.Grid.size() * sizeof(TVoxelPacked));
        benchmark::DoNotOptimize(bytes.get());
        benchmark::DoNotOptimize(grid.get());
        benchmark::ClobberMemory();
        state.PauseTiming(); // freeing is not part of either operation
        bytes.reset();
        grid.reset();
        state.ResumeTiming();
    }
}

void LoadFile(benchmark::State& state, const TBenchCase& c) {
    for (auto _ : state) {
        auto model = std::make_unique<TVoxel>(); // a load always starts on a new model
        model->LoadFromFile(c.LoadPath);
        if (!model->Loaded) {
            state.SkipWithError(("load failed: " + model->ErrorMessage).c_str());
            break;
        }
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void SaveFile(benchmark::State& state, TBenchCase& c) {
    for (auto _ : state) {
        c.Model->SaveToFile(c.SavePath);
        if (c.Model->ErrorCode != 0) {
            state.SkipWithError(("save failed: " + c.Model->ErrorMessage).c_str());
            break;
        }
    }
}

// What a save costs the file system alone: the file's bytes written to a new file, flushed to
// disk and moved over the old one, as every save does.
void DurableWrite(benchmark::State& state, const TBenchCase& c) {
    for (auto _ : state) {
        quolm::TSaveFile file(c.WritePath);
        if (file.Write(c.Bytes.data(), c.Bytes.size()) != c.Bytes.size() || !file.Commit()) {
            state.SkipWithError("the durable write failed");
            break;
        }
    }
}

// The same two operations without the file system: where the model code's own time goes.
void LoadBytes(benchmark::State& state, const TBenchCase& c) {
    for (auto _ : state) {
        auto model = std::make_unique<TVoxel>();
        model->LoadFromBytes(c.Bytes.data(), c.Bytes.size());
        if (!model->Loaded) {
            state.SkipWithError(("load failed: " + model->ErrorMessage).c_str());
            break;
        }
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void SaveBytes(benchmark::State& state, TBenchCase& c) {
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = c.Model->SaveToBytes();
        benchmark::DoNotOptimize(bytes.data());
        state.PauseTiming();
        bytes = {};
        state.ResumeTiming();
    }
}

TBenchCase MakeCase(const TBenchFolder& folder, std::string label, std::string fileStem,
                    std::unique_ptr<TVoxel> model, benchmark::TimeUnit unit) {
    TBenchCase c;
    c.Label = std::move(label);
    c.Model = std::move(model);
    c.LoadPath = folder.File(fileStem + ".vxl");
    c.SavePath = folder.File(fileStem + "-saved.vxl");
    c.WritePath = folder.File(fileStem + "-written.vxl");
    c.Unit = unit;
    c.Grid = AllCells(*c.Model);
    c.Model->SaveToFile(c.LoadPath);
    if (c.Model->ErrorCode != 0) {
        throw std::runtime_error("Cannot write " + c.LoadPath + ": " + c.Model->ErrorMessage);
    }
    std::size_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes = ReadWholeFile(c.LoadPath, size);
    c.Bytes.assign(bytes.get(), bytes.get() + size);
    return c;
}

void Register(TBenchCase& c, std::vector<TRatio>& ratios) {
    const std::string reference = "reference/" + c.Label;
    auto add = [&](const std::string& name, auto function) {
        benchmark::RegisterBenchmark(name.c_str(), function, std::ref(c))
            ->Unit(c.Unit)
            ->UseRealTime();
    };
    add(reference, [](benchmark::State& s, TBenchCase& c) { Reference(s, c); });
    add("load/" + c.Label, [](benchmark::State& s, TBenchCase& c) { LoadFile(s, c); });
    add("save/" + c.Label, [](benchmark::State& s, TBenchCase& c) { SaveFile(s, c); });
    add("durable write/" + c.Label, [](benchmark::State& s, TBenchCase& c) { DurableWrite(s, c); });
    add("load from memory/" + c.Label, [](benchmark::State& s, TBenchCase& c) { LoadBytes(s, c); });
    add("save to memory/" + c.Label, [](benchmark::State& s, TBenchCase& c) { SaveBytes(s, c); });

    ratios.push_back({"load " + c.Label, "load/" + c.Label, reference, Aim});
    ratios.push_back({"save " + c.Label, "save/" + c.Label, reference, Aim});
    ratios.push_back({"durable write of " + c.Label + " (the save's own floor)",
                      "durable write/" + c.Label, reference, NoAim});
    ratios.push_back(
        {"load " + c.Label + " from memory", "load from memory/" + c.Label, reference, NoAim});
    ratios.push_back(
        {"save " + c.Label + " to memory", "save to memory/" + c.Label, reference, NoAim});
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    try {
        TBenchFolder folder;
        // One full section: every cell a voxel. A typical model: ten sections, a third filled.
        TBenchCase full =
            MakeCase(folder, "full section", "full", MakeRandomModel(1, 255, 255, 255, 1, 17),
                     benchmark::kMillisecond);
        TBenchCase typical =
            MakeCase(folder, "typical model", "typical", MakeRandomModel(10, 40, 40, 30, 3, 29),
                     benchmark::kMicrosecond);
        std::vector<TRatio> ratios;
        Register(full, ratios);
        Register(typical, ratios);
        return RunWithRatios(argc, argv, ratios);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_model: %s\n", e.what());
        return 1;
    }
}
