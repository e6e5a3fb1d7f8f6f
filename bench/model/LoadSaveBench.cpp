// A one-shot convert of a large model: its load and its save, each run in a process of its own
// so that its memory is fresh, as a modder's command gets it. Set beside references measured
// in the same run:
// - the time of the load and the save against reading the file and writing it again as a save
//   writes (a new file beside the old one, flushed to disk and moved over it), both timed in
//   their own processes; and against reading it and writing it plainly (a cat and a cp);
// - the process's peak memory, above that of the same program doing nothing, against the
//   grid plus twice the file.
// quolm-cli convert's own time and memory are shown beside them.

#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "BenchModels.h"
#include "ChildProcess.h"
#include "RatioReport.h"
#include "platform/SaveFile.h"

extern char** environ;

namespace quolm::bench {

namespace {

using TClock = std::chrono::steady_clock;

constexpr double Aim = 6.0;         // load and save within this many references
constexpr double MemoryAim = 1.0;   // peak memory within the grid plus twice the file
constexpr int Runs = 3, Rounds = 5; // runs per measurement; the median of the rounds counts
constexpr double NoAim = std::numeric_limits<double>::infinity();

struct TChildResult {
    double Seconds = 0;     // what the child measured of its own work
    double WallSeconds = 0; // the whole process, start to end
    double PeakBytes = 0;   // the most memory it held at once, as it measured it
};

// The most memory this process has held at once since it started its program. (The system's
// resource usage counts the memory of the parent it was started from as well.)
double OwnPeakBytes() {
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    double kib = 0;
    while (status && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kib = std::strtod(line + 6, nullptr);
        }
    }
    if (status) {
        std::fclose(status);
    }
    return kib * 1024;
}

// Runs `arguments` (the program first); gives what the child printed of its own work and its
// peak memory, and its whole time.
TChildResult Spawn(const std::vector<std::string>& arguments) {
    const TChildRun run = RunChild(arguments);
    TChildResult result;
    result.WallSeconds = run.WallSeconds;
    char* rest = nullptr;
    result.Seconds = std::strtod(run.Out.c_str(), &rest);
    result.PeakBytes = std::strtod(rest, nullptr);
    return result;
}

// What a child run does, given its input and output files; gives the seconds it took.
double LoadAndSave(const std::string& in, const std::string& out) {
    const TClock::time_point start = TClock::now();
    TVoxel model;
    model.LoadFromFile(in);
    if (!model.Loaded) {
        throw std::runtime_error("load failed: " + model.ErrorMessage);
    }
    model.SaveToFile(out);
    if (model.ErrorCode != 0) {
        throw std::runtime_error("save failed: " + model.ErrorMessage);
    }
    return std::chrono::duration<double>(TClock::now() - start).count();
}

double ReadAndWrite(const std::string& in, const std::string& out) {
    const TClock::time_point start = TClock::now();
    std::size_t size = 0;
    const std::unique_ptr<std::uint8_t[]> bytes = ReadWholeFile(in, size);
    TSaveFile file(out);
    if (file.Write(bytes.get(), size) != size || !file.Commit()) {
        throw std::runtime_error("cannot write " + out);
    }
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// quolm-cli convert in a process of its own; gives its whole time.
double Convert(const std::string& in, const std::string& out, double& peakBytes) {
    const TClock::time_point start = TClock::now();
    pid_t pid = 0;
    const char* argv[] = {QUOLM_CLI_PATH, "convert", in.c_str(), out.c_str(), nullptr};
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        throw std::runtime_error("cannot start quolm-cli");
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("quolm-cli convert failed");
    }
    // Counts this small process's memory too, which quolm-cli started from.
    peakBytes = double(usage.ru_maxrss) * 1024;
    return std::chrono::duration<double>(TClock::now() - start).count();
}

double ReadAndPlainWrite(const std::string& in, const std::string& out) {
    const TClock::time_point start = TClock::now();
    std::size_t size = 0;
    const std::unique_ptr<std::uint8_t[]> bytes = ReadWholeFile(in, size);
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.get(), size) != ssize_t(size) || close(fd) != 0) {
        throw std::runtime_error("cannot write " + out);
    }
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// The child's side: `--child WHAT IN OUT`; prints the seconds its work took and the most
// memory it held.
int RunChild(int argc, char** argv) {
    const std::string what = argv[2];
    if (what == "idle") {
        std::printf("0 %.0f\n", OwnPeakBytes());
        return 0;
    }
    if (argc < 5) {
        return 2;
    }
    try {
        double peak = 0;
        const double seconds = what == "load-save"    ? LoadAndSave(argv[3], argv[4])
                               : what == "read-write" ? ReadAndWrite(argv[3], argv[4])
                               : what == "convert"    ? Convert(argv[3], argv[4], peak)
                                                      : ReadAndPlainWrite(argv[3], argv[4]);
        std::printf("%.9f %.0f\n", seconds, what == "convert" ? peak : OwnPeakBytes());
        return 0;
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
}

struct TLargeModel {
    TBenchFolder Folder;
    std::string In = Folder.File("large.vxl");
    std::string Out = Folder.File("large-saved.vxl");
    double GridBytes = 0, FileBytes = 0, Voxels = 0;

    TLargeModel() {
        // Two sections of 255 x 255 x 64 cells, every other cell a voxel at random: a 33 MB
        // grid of 4.2 million voxels in many short runs, a 15 MB file.
        const std::unique_ptr<TVoxel> model = MakeRandomModel(2, 255, 255, 64, 2, 41);
        for (const auto& section : model->Sections) {
            GridBytes += double(section->CellCount() * sizeof(TVoxelPacked));
            for (const TVoxelPacked cell : section->Cells()) {
                Voxels += IsUsed(cell) ? 1 : 0;
            }
        }
        model->SaveToFile(In);
        if (model->ErrorCode != 0) {
            throw std::runtime_error("Cannot write " + In + ": " + model->ErrorMessage);
        }
        std::size_t size = 0;
        ReadWholeFile(In, size);
        FileBytes = double(size);
    }
};

const std::string Self = "/proc/self/exe";

void Child(benchmark::State& state, const TLargeModel& m, const char* what, bool wall) {
    for (auto _ : state) {
        const TChildResult r = Spawn({Self, "--child", what, m.In, m.Out});
        state.SetIterationTime(wall ? r.WallSeconds : r.Seconds);
    }
}

void PeakMemory(benchmark::State& state, const TLargeModel& m) {
    TChildResult idle, loadSave, convert;
    for (auto _ : state) {
        idle = Spawn({Self, "--child", "idle"});
        loadSave = Spawn({Self, "--child", "load-save", m.In, m.Out});
        convert = Spawn({Self, "--child", "convert", m.In, m.Out});
        state.SetIterationTime(loadSave.Seconds);
    }
    const double allowed = m.GridBytes + 2 * m.FileBytes;
    const double mib = 1024.0 * 1024.0;
    state.counters["grid MiB"] = m.GridBytes / mib;
    state.counters["file MiB"] = m.FileBytes / mib;
    state.counters["voxels"] = m.Voxels;
    state.counters["load+save MiB"] = (loadSave.PeakBytes - idle.PeakBytes) / mib;
    state.counters["idle MiB"] = idle.PeakBytes / mib;
    state.counters["convert MiB"] = convert.PeakBytes / mib;
    state.counters["peak/allowed"] = (loadSave.PeakBytes - idle.PeakBytes) / allowed;
    state.counters["convert peak/allowed"] = convert.PeakBytes / allowed;
}

} // namespace

} // namespace quolm::bench

int main(int argc, char** argv) {
    using namespace quolm::bench;
    if (argc >= 3 && std::string(argv[1]) == "--child") {
        return RunChild(argc, argv);
    }
    try {
        const TLargeModel model;
        const auto add = [&](const char* name, auto function, auto... arguments) {
            benchmark::RegisterBenchmark(name, function, std::cref(model), arguments...)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Runs)
                ->Repetitions(Rounds);
        };
        add("read and write/large model", Child, "read-write", false);
        add("read and plain write/large model", Child, "read-plain", false);
        add("load and save/large model", Child, "load-save", false);
        add("whole process, read and write/large model", Child, "read-write", true);
        add("whole process, quolm-cli convert/large model", Child, "convert", false);
        benchmark::RegisterBenchmark("peak memory/large model", PeakMemory, std::cref(model))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        const std::vector<TRatio> ratios = {
            {"load and save of a large model, against reading and writing its file",
             "load and save/large model", "read and write/large model", Aim},
            {"the same, against reading it and writing it without a flush (a cat and a cp)",
             "load and save/large model", "read and plain write/large model", NoAim},
            {"quolm-cli convert of it, against a process that reads and writes it",
             "whole process, quolm-cli convert/large model",
             "whole process, read and write/large model", NoAim},
        };
        const std::vector<TCounterAim> counters = {
            {"peak memory of the load and save, against the grid plus twice the file",
             "peak memory/large model", "peak/allowed", MemoryAim},
        };
        return RunWithRatios(argc, argv, ratios, counters);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_load_save: %s\n", e.what());
        return 1;
    }
}
