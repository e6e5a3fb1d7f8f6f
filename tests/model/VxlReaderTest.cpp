// Damaged and hostile files: each gives its result code and message, and nothing crashes.

#include <cstring>
#include <gtest/gtest.h>

#include "ModelTestUtil.h"
#include "model/SectionEditorState.h"
#include "platform/MessageBox.h"
#include "platform/SystemMemory.h"
#include "tests/support/FailingAllocations.h"

namespace quolm {
namespace {

using test::MakeModel;
using test::Voxel;

// A valid two-section file whose bytes the tests damage.
struct Fixture {
    std::vector<std::uint8_t> Bytes;
    std::size_t Body = 802 + 2 * 28;
    std::size_t Tailers() const { return Bytes.size() - 2 * 92; }

    Fixture() {
        auto model = MakeModel({{2, 2, 10}, {3, 1, 4}});
        model->Sections[0]->SetVoxel(0, 0, 4, Voxel(7, 1));
        model->Sections[0]->SetVoxel(0, 0, 5, Voxel(8, 2));
        model->Sections[1]->SetVoxel(2, 0, 0, Voxel(9, 3));
        Bytes = model->SaveToBytes();
    }
    void Put32(std::size_t at, std::int32_t v) { std::memcpy(Bytes.data() + at, &v, 4); }
    // The first span's bytes of section 1: 04 02 (7 1) (8 2) 02 04 00 00.
    std::size_t SpanData() const { return Body + 8 * 4; }
};

struct Loaded {
    std::unique_ptr<TVoxel> Model = std::make_unique<TVoxel>();
    // The boxes a front end shows from the result, in order: each warning, then the failure
    // ("Debug:" and the reader's message, or the header's notice as it stands).
    std::vector<std::string> Messages;
    TFileResult Result;
};

Loaded Load(const std::vector<std::uint8_t>& bytes, std::uint64_t gridLimit = MaxModelGridBytes) {
    ScriptedResponder boxes;
    Loaded loaded;
    loaded.Model->GridByteLimit = gridLimit;
    loaded.Result = loaded.Model->LoadFromBytes(bytes.data(), bytes.size());
    // The reader itself shows nothing.
    EXPECT_TRUE(boxes.Shown.empty());
    for (const std::string& warning : loaded.Result.Warnings) {
        loaded.Messages.push_back("Debug:\n" + warning);
    }
    if (!loaded.Result.Ok()) {
        loaded.Messages.push_back(loaded.Result.Notice ? loaded.Result.Message
                                                       : "Debug:\n" + loaded.Result.Message);
    }
    return loaded;
}

TEST(VxlReader, TheFixtureLoads) {
    Fixture f;
    Loaded r = Load(f.Bytes);
    EXPECT_TRUE(r.Model->Loaded);
    EXPECT_EQ(r.Model->ErrorCode, 0);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(r.Model->Sections[1]->GetVoxel(2, 0, 0), Voxel(9, 3));
}

TEST(VxlReader, ShortHeaderShowsTheNotice) {
    std::vector<std::uint8_t> bytes(500, 0);
    Loaded r = Load(bytes);
    EXPECT_FALSE(r.Model->Loaded);
    EXPECT_EQ(r.Model->ErrorCode, 1);
    EXPECT_TRUE(r.Model->Sections.empty());
    // A notice, not the error box: the front end shows it in its splash form.
    EXPECT_EQ(r.Result.Kind, TResultKind::NotAModel);
    EXPECT_TRUE(r.Result.Notice);
    EXPECT_EQ(r.Result.Code, 1);
    EXPECT_EQ(r.Messages, std::vector<std::string>{"Error: Could not read Voxel Header"});
}

TEST(VxlReader, EveryTruncationIsAShortRead) {
    Fixture f;
    for (std::size_t cut = 802; cut < f.Bytes.size(); cut += 7) {
        std::vector<std::uint8_t> part(f.Bytes.begin(), f.Bytes.begin() + std::ptrdiff_t(cut));
        Loaded r = Load(part);
        EXPECT_FALSE(r.Model->Loaded) << cut;
        EXPECT_EQ(r.Model->ErrorCode, 1) << cut;
    }
}

TEST(VxlReader, DamagedSectionsGiveTheirCodes) {
    struct Case {
        const char* What;
        void (*Damage)(Fixture&);
        int Code;
        int Section;
    };
    const Case cases[] = {
        {"closing count differs", [](Fixture& f) { f.Bytes[f.SpanData() + 6] = 3; }, 5, 1},
        {"start offset past the span data", [](Fixture& f) { f.Put32(f.Body, 5); }, 6, 1},
        {"negative start offset", [](Fixture& f) { f.Put32(f.Body, -7); }, 6, 1},
        {"end before start",
         [](Fixture& f) {
             f.Put32(f.Body + 16, -1);
             f.Put32(f.Body, 5);
         },
         3, 1},
        {"tables before the body block", [](Fixture& f) { f.Put32(f.Tailers() + 92, -100000); }, 6,
         2},
        {"table offset past the file", [](Fixture& f) { f.Put32(f.Tailers() + 92 + 4, 1 << 30); },
         1, 2},
        {"zero x size", [](Fixture& f) { f.Bytes[f.Tailers() + 88] = 0; }, 6, 1},
        {"span data longer than the file", [](Fixture& f) { f.Put32(f.Body + 16, 0x7FFFFFF0); }, 1,
         1},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.Damage(f);
        Loaded r = Load(f.Bytes);
        EXPECT_FALSE(r.Model->Loaded) << c.What;
        EXPECT_EQ(r.Model->ErrorCode, c.Code) << c.What;
        const std::string message =
            "Could not read Voxel Section Tailer[" + std::to_string(c.Section) + "]";
        EXPECT_EQ(r.Model->ErrorMessage, message) << c.What;
        ASSERT_FALSE(r.Messages.empty()) << c.What;
        EXPECT_EQ(r.Messages.back(), "Debug:\n" + message) << c.What;
        EXPECT_TRUE(r.Model->Sections.back()->Cells().empty()) << c.What;
    }
}

TEST(VxlReader, SpanPastTheTopShowsErrThenFails) {
    Fixture f;
    f.Bytes[f.SpanData()] = 9; // skip 9, then 2 voxels in a column of 10
    Loaded r = Load(f.Bytes);
    EXPECT_EQ(r.Model->ErrorCode, 6);
    ASSERT_EQ(r.Messages.size(), 2u);
    EXPECT_EQ(r.Messages[0], "Debug:\nErr");
    EXPECT_EQ(r.Messages[1], "Debug:\nCould not read Voxel Section Tailer[1]");
}

TEST(VxlReader, MillionsOfClaimedSectionsCostNothing) {
    Fixture f;
    f.Put32(20, 0x7FFFFFFF);
    Loaded r = Load(f.Bytes);
    EXPECT_EQ(r.Model->ErrorCode, 1);
    EXPECT_EQ(r.Model->Sections.size(), 1u);
}

// A file of `n` sections of 255 x 255 x 255 that all share one empty table: about half a
// megabyte that asks for 66 MB of grid per section.
// With `oneVoxel`, column (0, 0) of every section holds a voxel at z = 0, so that each grid is
// allocated when it is read.
std::vector<std::uint8_t> LargeEmptySections(int n, bool oneVoxel = false) {
    std::vector<std::uint8_t> bytes(802 + 28 * std::size_t(n), 0);
    const std::uint8_t span[] = {0, 1, 16, 2, 1};
    std::uint32_t sections = std::uint32_t(n), body = 255 * 255 * 8 + (oneVoxel ? 5 : 0);
    std::memcpy(bytes.data() + 20, &sections, 4);
    std::memcpy(bytes.data() + 28, &body, 4);
    const std::size_t tables = bytes.size();
    bytes.resize(tables + 255 * 255 * 8, 0xFF); // one table of -1 entries for everybody
    if (oneVoxel) {
        const std::int32_t start = 0, end = 4;
        std::memcpy(bytes.data() + tables, &start, 4);
        std::memcpy(bytes.data() + tables + 255 * 255 * 4, &end, 4);
        bytes.insert(bytes.end(), span, span + 5);
    }
    for (int k = 0; k < n; ++k) {
        TVoxelSectionTailer t{};
        t.SpanEndOfs = 255 * 255 * 4;
        t.XSize = t.YSize = t.ZSize = 255;
        t.NormalsMode = 2;
        const auto* p = reinterpret_cast<const std::uint8_t*>(&t);
        bytes.insert(bytes.end(), p, p + 92);
    }
    return bytes;
}

TEST(VxlReader, GridsBeyondTheLimitFailWithAClearMessage) {
    const int n = 4;
    const std::vector<std::uint8_t> bytes = LargeEmptySections(n);
    const std::uint64_t oneGrid = 255ull * 255 * 255 * 4;
    Loaded ok = Load(bytes, oneGrid * n);
    EXPECT_TRUE(ok.Model->Loaded);
    Loaded r = Load(bytes, oneGrid * 2 + 1);
    EXPECT_FALSE(r.Model->Loaded);
    EXPECT_EQ(r.Model->ErrorCode, 6);
    EXPECT_EQ(r.Model->Sections.size(), 3u);
    EXPECT_NE(r.Model->ErrorMessage.find("Could not read Voxel Section Tailer[3]: "),
              std::string::npos);
    EXPECT_NE(r.Model->ErrorMessage.find("MiB of memory"), std::string::npos);
}

// The budget is half the machine's memory, at most 4 GiB, so that a small file cannot make the
// reader take more memory than the machine has.
TEST(VxlReader, BudgetIsHalfThePhysicalMemoryAtMostFourGiB) {
    constexpr std::uint64_t GiB = 1ull << 30;
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {1 * GiB, GiB / 2},  {3 * GiB, 3 * GiB / 2}, {8 * GiB, 4 * GiB},
        {64 * GiB, 4 * GiB}, {0, 4 * GiB}, // unknown
    };
    for (const auto& [physical, budget] : cases) {
        EXPECT_EQ(GridByteLimitFor(physical), budget) << physical;
    }
    EXPECT_EQ(TVoxel().GridByteLimit, GridByteLimitFor(PhysicalMemoryBytes()));
}

TEST(VxlReader, RefusedAllocationSaysNotEnoughMemory) {
    const std::vector<std::uint8_t> bytes = LargeEmptySections(2, true);
    Loaded r;
    {
        test::TFailingAllocations failing(32 << 20); // the tables pass, the grids do not
        r = Load(bytes);
    }
    EXPECT_FALSE(r.Model->Loaded);
    EXPECT_EQ(r.Model->ErrorCode, 6);
    EXPECT_EQ(r.Model->ErrorMessage, "Could not read Voxel Section Tailer[1]: not enough memory");
    EXPECT_EQ(r.Messages,
              std::vector<std::string>{"Debug:\nCould not read Voxel Section Tailer[1]: not "
                                       "enough memory"});
}

TEST(VxlReader, ZeroHeightSectionLoadsWithEmptyViews) {
    auto model = MakeModel({{2, 2, 1}});
    auto bytes = model->SaveToBytes();
    bytes[bytes.size() - 2] = 0; // ZSize 0
    Loaded r = Load(bytes);
    ASSERT_TRUE(r.Model->Loaded);
    const TSectionEditorState s(*r.Model->Sections[0]);
    EXPECT_EQ(s.Views[0]->Height, 0);
    EXPECT_EQ(s.Views[2]->Cell(1, 1).Colour, EmptyCell);
}

} // namespace
} // namespace quolm
