// Decoding the span data of a file built byte by byte: the reader writes every cell of a grid
// whose memory it does not clear first, so each column's empty cells must come out empty
// however the spans lay them out, even when fresh memory holds other bytes.

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "model/Voxel.h"
#include "tests/support/FailingAllocations.h"

namespace quolm {
namespace {

constexpr int ZSize = 10;

struct TColumnCase {
    const char* What;
    std::vector<std::uint8_t> Spans; // empty: a column without span data (-1, -1)
    std::vector<int> Voxels;         // the z of each voxel the column holds
    int EndCut = 0;                  // the end entry lies this many bytes before the spans' end
};

// Each voxel's colour is its z plus 10 times its column plus 1; its normal is its z.
std::uint8_t ColourOf(int column, int z) {
    return std::uint8_t(1 + z + 10 * column);
}

// The spans of `runs` (z of the first voxel, count) in column `column`, as a file holds them,
// with a closing span over empty top cells when `close`.
std::vector<std::uint8_t> Spans(int column, const std::vector<std::pair<int, int>>& runs,
                                bool close) {
    std::vector<std::uint8_t> bytes;
    int z = 0;
    for (const auto& [from, count] : runs) {
        bytes.push_back(std::uint8_t(from - z));
        bytes.push_back(std::uint8_t(count));
        for (int k = from; k < from + count; ++k) {
            bytes.push_back(ColourOf(column, k));
            bytes.push_back(std::uint8_t(k));
        }
        bytes.push_back(std::uint8_t(count));
        z = from + count;
    }
    if (close) {
        bytes.insert(bytes.end(), {std::uint8_t(ZSize - z), 0, 0});
    }
    return bytes;
}

// A one-section VXL file of cases.size() x 1 x ZSize cells, column x holding cases[x].
std::vector<std::uint8_t> FileOf(const std::vector<TColumnCase>& cases) {
    const std::size_t columns = cases.size();
    std::vector<std::int32_t> starts, ends;
    std::vector<std::uint8_t> data;
    for (const TColumnCase& c : cases) {
        if (c.Spans.empty()) {
            starts.push_back(-1);
            ends.push_back(-1);
            continue;
        }
        starts.push_back(std::int32_t(data.size()));
        data.insert(data.end(), c.Spans.begin(), c.Spans.end());
        ends.push_back(std::int32_t(data.size()) - 1 - c.EndCut);
    }
    TVoxelHeader header{};
    std::memcpy(header.FileType, "Voxel Animation", 16);
    header.NumSections = header.NumTailers = 1;
    header.BodySize = std::uint32_t(8 * columns + data.size());
    TVoxelSectionHeader section{};
    std::memcpy(section.Name, "Cases", 5);
    TVoxelSectionTailer tailer{};
    tailer.SpanStartOfs = 0;
    tailer.SpanEndOfs = std::int32_t(4 * columns);
    tailer.SpanDataOfs = std::int32_t(8 * columns);
    tailer.XSize = std::uint8_t(columns);
    tailer.YSize = 1;
    tailer.ZSize = ZSize;
    tailer.NormalsMode = 4;

    std::vector<std::uint8_t> file(sizeof header + sizeof section + 8 * columns + data.size() +
                                   sizeof tailer);
    std::size_t at = 0;
    const auto append = [&](const void* from, std::size_t size) {
        if (size > 0) {
            std::memcpy(file.data() + at, from, size);
        }
        at += size;
    };
    append(&header, sizeof header);
    append(&section, sizeof section);
    append(starts.data(), 4 * columns);
    append(ends.data(), 4 * columns);
    append(data.data(), data.size());
    append(&tailer, sizeof tailer);
    return file;
}

const std::vector<TColumnCase>& ColumnCases() {
    static const std::vector<TColumnCase> cases = {
        {"a run in the middle and the closing span", Spans(0, {{4, 2}}, true), {4, 5}},
        {"every cell", Spans(1, {{0, 10}}, false), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"the bottom and the top cell", Spans(2, {{0, 1}, {9, 1}}, false), {0, 9}},
        {"no span data", {}, {}},
        {"a span of no voxels between two runs",
         {1, 1, ColourOf(4, 1), 1, 1, /* skip 2, no voxels: */ 2, 0, 0, /* skip 1: */ 1, 2,
          ColourOf(4, 5), 5, ColourOf(4, 6), 6, 2, 3, 0, 0},
         {1, 5, 6}},
        {"a skip past the top ends the column",
         {2, 1, ColourOf(5, 2), 2, 1, /* skip 200: */ 200, 0, 0},
         {2}},
        {"the end offset stops before the second run", Spans(6, {{0, 1}, {5, 2}}, true), {0}, 10},
        {"many short runs", Spans(7, {{1, 1}, {3, 1}, {5, 1}, {7, 1}}, true), {1, 3, 5, 7}},
        {"a run up to the top", Spans(8, {{7, 3}}, false), {7, 8, 9}},
    };
    return cases;
}

TEST(SpanDecoding, EveryCellIsWrittenAndTheEmptyOnesAreEmpty) {
    const std::vector<std::uint8_t> file = FileOf(ColumnCases());
    // Twice: once into fresh memory and once into memory a freed grid of the same size leaves.
    for (int pass = 0; pass < 2; ++pass) {
        TVoxel model;
        {
            const test::TDirtyAllocations dirty;
            model.LoadFromBytes(file.data(), file.size());
        }
        ASSERT_TRUE(model.Loaded) << model.ErrorMessage;
        const TVoxelSection& s = *model.Sections[0];
        ASSERT_TRUE(s.HasGridMemory());
        for (int x = 0; x < int(ColumnCases().size()); ++x) {
            const TColumnCase& c = ColumnCases()[std::size_t(x)];
            for (int z = 0; z < ZSize; ++z) {
                const bool used = std::find(c.Voxels.begin(), c.Voxels.end(), z) != c.Voxels.end();
                const TVoxelUnpacked expected =
                    used ? TVoxelUnpacked{ColourOf(x, z), std::uint8_t(z), 0, 1} : TVoxelUnpacked{};
                EXPECT_EQ(s.GetVoxel(x, 0, z), expected) << c.What << ", z " << z;
            }
        }
    }
}

TEST(SpanDecoding, ALargeGridInDirtyMemoryReadsBackAsSaved) {
    // Large enough for large pages, most columns empty, a few full.
    TVoxel original;
    const std::vector<std::uint8_t> cases = FileOf(ColumnCases());
    original.LoadFromBytes(cases.data(), cases.size());
    ASSERT_TRUE(original.Loaded);
    original.Sections[0] = std::make_unique<TVoxelSection>("Big", 0, 200, 180, 60);
    TVoxelSection& big = *original.Sections[0];
    for (int x = 0; x < 200; x += 7) {
        for (int y = 0; y < 180; y += 3) {
            for (int z = (x + y) % 5; z < 60; z += 1 + (x * y) % 4) {
                big.SetVoxel(x, y, z, {std::uint8_t(x + z), std::uint8_t(y), 0, 1});
            }
        }
    }
    const std::vector<std::uint8_t> file = original.SaveToBytes();
    TVoxel loaded;
    {
        const test::TDirtyAllocations dirty;
        loaded.LoadFromBytes(file.data(), file.size());
    }
    ASSERT_TRUE(loaded.Loaded) << loaded.ErrorMessage;
    EXPECT_TRUE(loaded.Sections[0]->Cells() == big.Cells());
    EXPECT_EQ(loaded.SaveToBytes(), file);
}

TEST(SpanDecoding, ASpanThatRunsOutOfTheDataFailsTheSection) {
    struct TCase {
        const char* What;
        std::vector<std::uint8_t> Spans;
        int Code;
    };
    const TCase cases[] = {
        {"voxels past the end", {0, 3, 1, 1, 2, 2}, VxlBadSection},
        {"the closing count past the end", {0, 2, 1, 1, 2, 2}, VxlBadSection},
        {"a skip without its count", {4}, VxlBadSection},
        {"a closing count that differs", {0, 2, 1, 1, 2, 2, 3, 8, 0, 0}, VxlSpanCountMismatch},
        {"a whole span and a cut one", {0, 1, 1, 1, 1, 0, 4, 9}, VxlBadSection},
    };
    for (const TCase& c : cases) {
        const std::vector<std::uint8_t> file = FileOf({{c.What, c.Spans, {}}});
        TVoxel model;
        model.LoadFromBytes(file.data(), file.size());
        EXPECT_FALSE(model.Loaded) << c.What;
        EXPECT_EQ(model.ErrorCode, c.Code) << c.What;
        EXPECT_FALSE(model.Sections[0]->HasGridMemory()) << c.What;
        EXPECT_TRUE(model.Warnings.empty()) << c.What;
    }
}

// A large grid's columns are decoded in ranges at once; of two faults the one told is the one
// met first going column by column, y then x, whichever range met it: here the first lies in
// a range of high x and the second in the range of low x.
TEST(SpanDecoding, OfTwoFaultsInALargeGridTheFirstInTheFilesOrderIsTold) {
    constexpr int NX = 128, NY = 80, NZ = 255; // 2.6 million cells: two ranges at least
    TVoxel original;
    const std::vector<std::uint8_t> cases = FileOf(ColumnCases());
    original.LoadFromBytes(cases.data(), cases.size());
    ASSERT_TRUE(original.Loaded);
    original.Sections[0] = std::make_unique<TVoxelSection>("Big", 0, NX, NY, NZ);
    for (int x = 0; x < NX; ++x) {
        for (int y = 0; y < NY; ++y) {
            original.Sections[0]->SetVoxel(x, y, 5, {std::uint8_t(1 + x), std::uint8_t(y), 0, 1});
        }
    }
    const std::vector<std::uint8_t> file = original.SaveToBytes();
    TVoxelSectionTailer tailer;
    std::memcpy(&tailer, file.data() + file.size() - sizeof tailer, sizeof tailer);
    const std::size_t bodyStart = sizeof(TVoxelHeader) + sizeof(TVoxelSectionHeader);
    const std::size_t columns = std::size_t(NX) * NY;
    const std::size_t dataAt = bodyStart + std::size_t(tailer.SpanEndOfs) + 4 * columns;
    // Where column (x, y)'s spans begin: a skip of 5, a count of 1, the voxel, the count.
    const auto spansOf = [&](int x, int y) {
        std::int32_t start;
        std::memcpy(&start,
                    file.data() + bodyStart + std::size_t(tailer.SpanStartOfs) +
                        4 * (std::size_t(y) * NX + std::size_t(x)),
                    sizeof start);
        return dataAt + std::size_t(start);
    };
    enum TFault { CountDiffers, RunsPastTheColumn };
    const auto spoil = [&](std::vector<std::uint8_t>& bytes, int x, int y, TFault fault) {
        const std::size_t at = spansOf(x, y);
        ASSERT_EQ(bytes[at], 5);
        ASSERT_EQ(bytes[at + 1], 1);
        if (fault == CountDiffers) {
            bytes[at + 4] = 2;
        } else {
            bytes[at] = NZ - 1;
            bytes[at + 1] = 2;
        }
    };
    struct TCase {
        const char* What;
        TFault First, Second;
        int Code;
        std::size_t Warnings;
    };
    const TCase table[] = {
        {"a count that differs first", CountDiffers, RunsPastTheColumn, VxlSpanCountMismatch, 0},
        {"a span past its column first", RunsPastTheColumn, CountDiffers, VxlBadSection, 1},
    };
    for (const TCase& c : table) {
        std::vector<std::uint8_t> bytes = file;
        spoil(bytes, 120, 3, c.First); // column 3 * 128 + 120
        spoil(bytes, 2, 10, c.Second); // column 10 * 128 + 2, later in the file's order
        TVoxel model;
        model.LoadFromBytes(bytes.data(), bytes.size());
        EXPECT_FALSE(model.Loaded) << c.What;
        EXPECT_EQ(model.ErrorCode, c.Code) << c.What;
        EXPECT_EQ(model.Warnings.size(), c.Warnings) << c.What;
        EXPECT_FALSE(model.Sections[0]->HasGridMemory()) << c.What;
    }
    // Unspoilt, every column reads back.
    TVoxel model;
    model.LoadFromBytes(file.data(), file.size());
    ASSERT_TRUE(model.Loaded) << model.ErrorMessage;
    EXPECT_TRUE(model.Sections[0]->Cells() == original.Sections[0]->Cells());
}

} // namespace
} // namespace quolm
