// MagicaVoxel import and export of a 200 x 200 x 200 model with a third of its cells filled,
// each set beside a reference measured in the same run: reading the .vox file's bytes plus one
// pass over the model's grid. That is the least either direction does: take the bytes, visit
// every cell.

#include <benchmark/benchmark.h>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "../model/BenchModels.h"
#include "RatioReport.h"
#include "normals/ShippedNormals.h"
#include "resources/Palettes.h"
#include "vox/VoxExport.h"
#include "vox/VoxImport.h"

namespace quolm::bench {

namespace {

constexpr double Aim = 6.0;
constexpr double NoAim = std::numeric_limits<double>::infinity();

struct TVoxCase {
    std::unique_ptr<TVoxel> Model;
    TRgbPalette Palette = BuiltinPalette();
    std::string VoxPath;    // the model exported once, read by every import
    std::string ExportPath; // replaced by every export to a file
};

// The whole file in one read into a buffer of its size.
std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) {
        throw std::runtime_error("Cannot read " + path);
    }
    return bytes;
}

void Reference(benchmark::State& state, const TVoxCase& c) {
    for (auto _ : state) {
        std::vector<char> bytes = ReadBytes(c.VoxPath);
        std::size_t used = 0;
        for (const auto& section : c.Model->Sections) {
            for (const TVoxelPacked cell : section->Cells()) {
                used += IsUsed(cell) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(used);
    }
}

void Import(benchmark::State& state, const TVoxCase& c, bool normals) {
    TVoxImportOptions options;
    options.Palette = c.Palette;
    for (auto _ : state) {
        auto model = std::make_unique<TVoxel>();
        const TVoxImportReport report = ImportVoxFile(c.VoxPath, options, *model);
        if (!report.Ok()) {
            state.SkipWithError(report.Message.c_str());
            break;
        }
        if (normals) {
            ApplyShippedNormals(*model, 4, "/nonexistent"); // the scheme made from the table
        }
        state.PauseTiming(); // freeing is not part of the import
        model.reset();
        state.ResumeTiming();
    }
}

void ExportBytes(benchmark::State& state, const TVoxCase& c) {
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = WriteVox(ExportVox(*c.Model, c.Palette).Scene);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void ExportFile(benchmark::State& state, const TVoxCase& c) {
    for (auto _ : state) {
        const TFileResult written = ExportVoxFile(*c.Model, c.Palette, c.ExportPath);
        if (!written) {
            state.SkipWithError(written.Message.c_str());
            break;
        }
    }
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    try {
        TBenchFolder folder;
        TVoxCase c;
        c.Model = MakeRandomModel(1, 200, 200, 200, 3, 41);
        c.VoxPath = folder.File("model.vox");
        c.ExportPath = folder.File("exported.vox");
        const quolm::TFileResult written = quolm::ExportVoxFile(*c.Model, c.Palette, c.VoxPath);
        if (!written) {
            throw std::runtime_error(written.Message);
        }
        auto add = [&](const char* name, auto function) {
            benchmark::RegisterBenchmark(name, function, std::cref(c))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        };
        add("reference", [](benchmark::State& s, const TVoxCase& c) { Reference(s, c); });
        add("import", [](benchmark::State& s, const TVoxCase& c) { Import(s, c, false); });
        add("export", [](benchmark::State& s, const TVoxCase& c) { ExportBytes(s, c); });
        add("export to a file", [](benchmark::State& s, const TVoxCase& c) { ExportFile(s, c); });
        add("import with normals",
            [](benchmark::State& s, const TVoxCase& c) { Import(s, c, true); });
        return RunWithRatios(
            argc, argv,
            {{"import of 200^3, a third filled", "import", "reference", Aim},
             {"export of 200^3, a third filled", "export", "reference", Aim},
             {"export to a file, flushed to disk", "export to a file", "reference", NoAim},
             {"import with the game's normals", "import with normals", "reference", NoAim}});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_vox: %s\n", e.what());
        return 1;
    }
}
