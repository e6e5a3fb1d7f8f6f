/*
 * Builds repeatable random voxel models, flattens their cells into one array, reads files whole
 * and keeps a temporary folder for as long as its object lives. A model starts as the built-in
 * one, then gets new sections filled from a seeded generator, with its header counts matched last.
 * Failures to read a file or create the folder are thrown as exceptions.
 */
#include "BenchModels.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/TempFile.h"
#include "resources/Resources.h"

namespace quolm::bench {

namespace {

// A fixed linear congruential generator: every run benchmarks the same bytes.
struct TRandom {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped,
        // leaving 24-bit values.
        return State >> 8;
    }
};

} // namespace

std::unique_ptr<TVoxel> MakeRandomModel(int sections, int xSize, int ySize, int zSize, int oneIn,
                                        std::uint32_t seed) {
    auto model = std::make_unique<TVoxel>();
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model->LoadFromBytes(builtin.data(), builtin.size()); // header, palette and Loaded
    model->Sections.clear();
    TRandom random{seed};
    for (int k = 0; k < sections; ++k) {
        auto section = std::make_unique<TVoxelSection>("Section" + std::to_string(k),
                                                       std::uint32_t(k), xSize, ySize, zSize);
        for (TVoxelPacked& cell : section->Cells()) {
            if (random.Next() % std::uint32_t(oneIn) == 0) {
                // A second draw, because the first is known to be a multiple of oneIn: with oneIn
                // 2 its low byte would always be even.
                const std::uint32_t bits = random.Next();
                cell = PackVoxel(TVoxelUnpacked{std::uint8_t(bits), std::uint8_t(bits >> 8), 0, 1});
            }
        }
        model->Sections.push_back(std::move(section));
    }
    // The header still holds the built-in model's counts until here.
    model->Header.NumSections = model->Header.NumTailers = std::uint32_t(sections);
    return model;
}

std::vector<TVoxelPacked> AllCells(const TVoxel& model) {
    std::vector<TVoxelPacked> cells;
    for (const auto& section : model.Sections) {
        cells.insert(cells.end(), section->Cells().begin(), section->Cells().end());
    }
    return cells;
}

std::unique_ptr<std::uint8_t[]> ReadWholeFile(const std::string& path, std::size_t& size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        if (fd >= 0) {
            close(fd);
        }
        throw std::system_error(error, std::generic_category(), "Cannot read " + path);
    }
    size = std::size_t(st.st_size);
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    std::size_t done = 0;
    while (done < size) {
        // A read may return fewer bytes than asked, so each continues at done; 0 means the file
        // ended before the size fstat gave.
        const ssize_t n = read(fd, bytes.get() + done, size - done);
        if (n <= 0) {
            close(fd);
            throw std::runtime_error("Cannot read " + path);
        }
        done += std::size_t(n);
    }
    close(fd);
    return bytes;
}

TBenchFolder::TBenchFolder() {
    std::string pattern = TempFolder() + "/quolm-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "Cannot create " + pattern);
    }
    Path = pattern;
}

TBenchFolder::~TBenchFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

} // namespace quolm::bench
