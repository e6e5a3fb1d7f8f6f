// The span encoding, the file layout and the built-in model.

#include <cstring>
#include <gtest/gtest.h>

#include "ModelTestUtil.h"
#include "platform/MessageBox.h"

namespace quolm {
namespace {

using test::MakeModel;
using test::Voxel;

// Copies the bytes because an offset into the file need not be aligned for an integer. The caller
// makes sure that four bytes follow the offset.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The span data of the single column of a 1 x 1 x zSize model.
std::vector<std::uint8_t> ColumnBytes(int zSize, const std::vector<int>& usedZ) {
    auto model = MakeModel({{1, 1, zSize}});
    for (int z : usedZ) {
        // The values carry the height: z 4 is written as 0x24 and 0x44, so the expected bytes show
        // which voxel went where.
        model->Sections[0]->SetVoxel(0, 0, z, Voxel(0x20 + z, 0x40 + z));
    }
    const auto file = model->SaveToBytes();
    // The file header takes 802 bytes and the section header 28, then come one start and one end
    // entry of 4 bytes each. The span data follows and runs up to the 92-byte tailer.
    const std::size_t data = 802 + 28 + 8;
    return std::vector<std::uint8_t>(file.begin() + data, file.end() - 92);
}

TEST(VxlSpans, ColumnsEncodeAsMaximalRunsWithAClosingSpan) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        int ZSize;
        std::vector<int> Used;
        Bytes Expected;
    };
    // A span is the number of cells skipped, the voxel count, a colour and normal for each voxel,
    // and the count again. In the first row 4 are skipped and 4 written, which leaves 2 cells at
    // the top, closed by 2 0 0. A column whose last voxel is at the top needs no closing span, and
    // an empty column has no bytes at all.
    const Case cases[] = {
        {10, {4, 5, 6, 7}, {4, 4, 0x24, 0x44, 0x25, 0x45, 0x26, 0x46, 0x27, 0x47, 4, 2, 0, 0}},
        {4, {0, 1, 2, 3}, {0, 4, 0x20, 0x40, 0x21, 0x41, 0x22, 0x42, 0x23, 0x43, 4}},
        {10, {9}, {9, 1, 0x29, 0x49, 1}},
        {10, {0}, {0, 1, 0x20, 0x40, 1, 9, 0, 0}},
        {6, {0, 2, 3}, {0, 1, 0x20, 0x40, 1, 1, 2, 0x22, 0x42, 0x23, 0x43, 2, 2, 0, 0}},
        {5, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnBytes(c.ZSize, c.Used), c.Expected) << "ZSize " << c.ZSize;
    }
}

TEST(VxlLayout, TablesAndOffsetsFollowTheColumnOrder) {
    auto model = MakeModel({{2, 3, 4}, {1, 1, 1}});
    model->Sections[0]->SetVoxel(1, 2, 3, Voxel(5, 6)); // column 2 * 2 + 1 = 5
    const auto file = model->SaveToBytes();
    // SaveToBytes also updates the offsets and the body size in the model itself, so these are
    // read after it.
    const TVoxelSectionTailer& t0 = model->Sections[0]->Tailer;
    EXPECT_EQ(t0.SpanStartOfs, 0);
    // Six columns of 4 bytes make 24 bytes of starts, then 24 bytes of ends, so the span data
    // begins at 48.
    EXPECT_EQ(t0.SpanEndOfs - t0.SpanStartOfs, 24);
    EXPECT_EQ(t0.SpanDataOfs - t0.SpanStartOfs, 48);
    const std::int32_t firstBody = 48 + 5; // tables, then 03 01 pair 01
    EXPECT_EQ(model->Sections[1]->Tailer.SpanStartOfs, firstBody);
    const std::size_t body = 802 + 2 * 28;
    for (int column = 0; column < 6; ++column) {
        // Entries count from the start of the section's span data, and the end is the last byte,
        // not one past it: 5 bytes give 0 and 4. An empty column has -1 in both tables.
        EXPECT_EQ(Int32At(file, body + 4 * column), column == 5 ? 0 : -1);
        EXPECT_EQ(Int32At(file, body + 24 + 4 * column), column == 5 ? 4 : -1);
    }
    // The second section is empty and adds just its two table entries, so the body is 53 + 8 = 61
    // bytes.
    EXPECT_EQ(model->Header.BodySize, std::uint32_t(firstBody + 8));
    EXPECT_EQ(file.size(), 802 + 2 * 28 + model->Header.BodySize + 2 * 92);
}

TEST(VxlLayout, EmptySectionHasOnlyTables) {
    auto model = MakeModel({{3, 4, 5}});
    const auto file = model->SaveToBytes();
    // Twelve columns with a start and an end of 4 bytes each make 96 bytes, the 24 entries checked
    // below.
    EXPECT_EQ(model->Header.BodySize, 8u * 3 * 4);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(Int32At(file, 802 + 28 + 4 * i), -1);
    }
    TVoxel back;
    back.LoadFromBytes(file.data(), file.size());
    ASSERT_TRUE(back.Loaded);
    for (TVoxelPacked word : back.Sections[0]->Cells()) {
        EXPECT_EQ(word, 0u);
    }
}

TEST(VxlRoundTrip, WrittenReadAndWrittenAgainIsByteIdentical) {
    // Skips and counts are single bytes, so a height of 255 is the most that one span can
    // describe.
    auto model = MakeModel({{7, 5, 9}, {16, 3, 255}, {1, 1, 1}});
    test::FillRandom(*model->Sections[0], 1, 40);
    test::FillRandom(*model->Sections[1], 2, 70);
    model->Sections[0]->Word(3, 3, 3) |= 0x7F000000; // flags are never written
    model->Sections[2]->SetVoxel(0, 0, 0, Voxel(1, 2));
    const auto first = model->SaveToBytes();

    TVoxel back;
    back.LoadFromBytes(first.data(), first.size());
    ASSERT_TRUE(back.Loaded);
    ASSERT_EQ(back.Sections.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& a = model->Sections[k]->Cells();
        const auto& b = back.Sections[k]->Cells();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The mask removes the flags from the original only. The cells read back must have
            // none, while colour, normal and the used bit must agree.
            ASSERT_EQ(a[i] & 0x00FFFFFF, b[i]) << "section " << k << " cell " << i;
        }
    }
    // Saving again also compares the headers, tables and tailers, which the loop over the cells
    // does not look at.
    EXPECT_EQ(back.SaveToBytes(), first);
}

TEST(BuiltinModel, ReadsBackWithItsFields) {
    const auto& bytes = BuiltinModel();
    // 802 for the header, 28 for the section header, 814 for the body and 92 for the tailer. The
    // body is 800 bytes of tables and one column of 14 bytes.
    ASSERT_EQ(bytes.size(), 1736u);
    TVoxel model;
    model.LoadFromBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(model.Loaded);
    EXPECT_STREQ(model.Header.FileType, "Voxel Animation");
    EXPECT_EQ(model.Header.Unknown, 1u);
    EXPECT_EQ(model.Header.NumSections, 1u);
    EXPECT_EQ(model.Header.NumTailers, 1u);
    EXPECT_EQ(model.Header.BodySize, 814u);
    EXPECT_EQ(model.Header.StartPaletteRemap, 16);
    EXPECT_EQ(model.Header.EndPaletteRemap, 31);
    const std::uint8_t firstColours[4][3] = {{0, 0, 0}, {171, 0, 171}, {0, 171, 171}, {0, 171, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::memcmp(model.Header.Palette[i], firstColours[i], 3), 0) << i;
    }
    EXPECT_EQ(model.Header.Palette[16][0], 255);
    EXPECT_EQ(model.Header.Palette[31][0], 35);
    EXPECT_EQ(model.Header.Palette[32][1], 255);
    EXPECT_EQ(model.Header.Palette[63][2], 0);
    EXPECT_EQ(model.Header.Palette[202][0], 167);
    EXPECT_EQ(model.Header.Palette[230][2], 255);
    EXPECT_EQ(model.Header.Palette[255][1], 255);

    const TVoxelSection& s = *model.Sections[0];
    EXPECT_EQ(s.GetName(), "DUMMY01");
    const std::uint8_t nameTail[8] = {0x11, 0, 0, 0, 0x91, 0, 0, 0};
    // The name and its terminator fill the first 8 bytes. The other 8 are not all zero and must be
    // kept, or the saved file would differ.
    EXPECT_EQ(std::memcmp(s.Header.Name + 8, nameTail, 8), 0);
    EXPECT_EQ(s.Header.Number, 0u);
    EXPECT_EQ(s.Header.Unknown1, 1u);
    EXPECT_EQ(s.Header.Unknown2, 0u);
    // Sizes of 10, 10 and 10 give 1000 + 100 + 10.
    EXPECT_EQ(s.XSize() * 100 + s.YSize() * 10 + s.ZSize(), 1110);
    // The mode and the scale differ from a new section's 2 and 0.83333, which shows that they come
    // from the file.
    EXPECT_EQ(s.Tailer.NormalsMode, 4);
    EXPECT_EQ(s.Tailer.Scale, 0.0f);
    EXPECT_EQ(s.Tailer.MaxBounds[1], 10.0f);
    // 100 columns of 4 bytes put the end table at 400 and the span data at 800.
    EXPECT_EQ(s.Tailer.SpanEndOfs, 400);
    EXPECT_EQ(s.Tailer.SpanDataOfs, 800);
    int used = 0;
    for (int z = 0; z < 10; ++z) {
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                const TVoxelUnpacked v = s.GetVoxel(x, y, z);
                if (v.Used) {
                    ++used;
                    EXPECT_TRUE(x == 0 && y == 0 && z >= 4 && z <= 7);
                    EXPECT_EQ(v, Voxel(252, 2));
                }
            }
        }
    }
    // The loop judges only the voxels it meets, so the count is what reveals a missing one.
    EXPECT_EQ(used, 4);
    EXPECT_EQ(model.SaveToBytes(), bytes); // the writer reproduces it exactly
}

TEST(ProgramPalette, QuotedEntriesAndSixBitComponents) {
    const auto& p = ProgramPalette();
    const std::uint8_t quoted[4][4] = {
        {0, 0, 0, 0}, {1, 42, 0, 42}, {15, 63, 63, 63}, {16, 63, 0, 0}};
    for (const auto& q : quoted) {
        // An entry has three bytes, so entry 15 starts at byte 45. The index is converted for the
        // message because a byte would print as a character.
        EXPECT_EQ(p[q[0] * 3], q[1]) << int(q[0]);
        EXPECT_EQ(p[q[0] * 3 + 1], q[2]) << int(q[0]);
        EXPECT_EQ(p[q[0] * 3 + 2], q[3]) << int(q[0]);
    }
    for (std::uint8_t c : p) {
        // Six bits hold 0 to 63.
        EXPECT_LE(c, 63);
    }
}

} // namespace
} // namespace quolm
