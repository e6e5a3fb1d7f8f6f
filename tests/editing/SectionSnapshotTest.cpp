// Section snapshots: every bit of a section's records and cells survives, compactly.

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "editing/SectionSnapshot.h"
#include "tests/model/ModelTestUtil.h"

namespace quolm {
namespace {

// Every cell a random word with all 32 bits in play, `percent` of them non-zero; some of the
// non-zero ones are empty cells that still carry colour, normal or flags.
void FillWords(TVoxelSection& s, std::uint32_t seed, int percent) {
    test::TTestRandom r{seed};
    for (TVoxelPacked& w : s.Cells()) {
        w = r.Below(100) < percent ? (r.Next() << 8) ^ r.Next() ^ 1u : 0u;
    }
}

void SetRecords(TVoxelSection& s, int seed) {
    s.SetName("Turret" + std::to_string(seed));
    s.Header.Number = 7 + seed;
    s.Header.Unknown1 = 0xDEADBEEF;
    s.Header.Unknown2 = std::uint32_t(seed);
    s.Tailer.SpanStartOfs = 100 + seed;
    s.Tailer.SpanEndOfs = -3;
    s.Tailer.SpanDataOfs = 12345;
    s.Tailer.Scale = 0.125f * seed;
    s.Tailer.Transform[1][3] = -2.5f;
    s.Tailer.MinBounds[2] = -9.0f;
    s.Tailer.MaxBounds[0] = 4.75f;
    s.Tailer.NormalsMode = std::uint8_t(seed % 2 ? 2 : 4);
}

struct TRoundTripCase {
    int X, Y, Z, Percent;
    TSnapshotForm Form;
    bool SolidSlab = false; // the first x slab wholly non-zero
    // Every 64th block of 32 cells empty: what a sample of one block in 64 reads says nothing
    // of the rest, so that a large grid judged from it is misjudged.
    bool SampleMisled = false;
};

TEST(SectionSnapshot, RestoresRecordsAndEveryCellBit) {
    const TRoundTripCase cases[] = {
        {3, 5, 7, 0, TSnapshotForm::Zero},
        {3, 5, 7, 10, TSnapshotForm::Sparse},
        {3, 5, 7, 100, TSnapshotForm::Raw},
        {1, 1, 1, 100, TSnapshotForm::Raw},
        {8, 8, 8, 40, TSnapshotForm::Sparse},
        {8, 8, 8, 99, TSnapshotForm::Raw},
        {31, 2, 17, 25, TSnapshotForm::Sparse},
        {2, 255, 1, 3, TSnapshotForm::Sparse},
        {9, 10, 11, 5, TSnapshotForm::Sparse, true},
        // Grids of a million cells and more: compacted in one pass, or copied, as a sample
        // says; when it misleads, the words outgrow their room, or prove too many to compact.
        {128, 128, 64, 0, TSnapshotForm::Zero},
        {128, 128, 64, 10, TSnapshotForm::Sparse},
        {128, 128, 64, 100, TSnapshotForm::Raw},
        {130, 100, 90, 60, TSnapshotForm::Sparse},
        {128, 128, 64, 50, TSnapshotForm::Sparse, false, true},
        {128, 128, 64, 99, TSnapshotForm::Raw, false, true},
    };
    for (const TRoundTripCase& c : cases) {
        TVoxelSection s("S", 0, c.X, c.Y, c.Z);
        FillWords(s, std::uint32_t(c.X * 1000 + c.Percent), c.Percent);
        if (c.Percent == 100) {
            s.Cells().back() = 0xFFFFFFFFu; // bits 17-23 too
        }
        for (int i = 0; c.SolidSlab && i < c.Y * c.Z; ++i) {
            s.Cells()[std::size_t(i)] = 0x01000000u | std::uint32_t(i); // flags only, or more
        }
        for (std::size_t i = 0; c.SampleMisled && i < s.Cells().size(); i += 64 * 32) {
            std::fill_n(s.Cells().begin() + std::ptrdiff_t(i),
                        std::min<std::size_t>(32, s.Cells().size() - i), 0u);
        }
        SetRecords(s, 1);
        const TSectionCells cells = s.Cells();
        const TVoxelSectionHeader header = s.Header;
        const TVoxelSectionTailer tailer = s.Tailer;

        TSectionSnapshot snapshot;
        SaveSectionSnapshot(s, snapshot);
        EXPECT_EQ(snapshot.Form(), c.Form) << c.X << "x" << c.Y << "x" << c.Z << " " << c.Percent;
        // The section matches what was recorded, and no longer once one bit or field differs.
        EXPECT_TRUE(SectionMatchesSnapshot(s, snapshot));
        for (const std::size_t i : {std::size_t(0), s.Cells().size() / 2, s.Cells().size() - 1}) {
            s.Cells()[i] ^= 0x100u;
            EXPECT_FALSE(SectionMatchesSnapshot(s, snapshot)) << i;
            s.Cells()[i] ^= 0x100u;
        }
        const float bound = s.Tailer.MaxBounds[1];
        s.Tailer.MaxBounds[1] = bound + 1;
        EXPECT_FALSE(SectionMatchesSnapshot(s, snapshot));
        s.Tailer.MaxBounds[1] = bound;
        EXPECT_TRUE(SectionMatchesSnapshot(s, snapshot));
        FillWords(s, 99, 50);
        SetRecords(s, 2);
        ASSERT_TRUE(RestoreSectionSnapshot(s, snapshot));
        EXPECT_EQ(s.GetName(), "Turret1");
        EXPECT_EQ(std::memcmp(&s.Header, &header, sizeof header), 0);
        EXPECT_EQ(std::memcmp(&s.Tailer, &tailer, sizeof tailer), 0);
        EXPECT_TRUE(s.Cells() == cells) << c.X << "x" << c.Y << "x" << c.Z << " " << c.Percent;
    }
}

// A tenth-filled section takes at most a byte a cell; one with nothing in it almost nothing;
// a full one no more than its raw words.
TEST(SectionSnapshot, StoresCellsCompactly) {
    TVoxelSection s("S", 0, 100, 100, 100);
    const std::size_t cells = s.Cells().size();
    TSectionSnapshot snapshot;
    SaveSectionSnapshot(s, snapshot);
    EXPECT_LT(snapshot.StoredBytes(), 200u);

    test::FillRandom(s, 5, 10);
    SaveSectionSnapshot(s, snapshot);
    EXPECT_EQ(snapshot.Form(), TSnapshotForm::Sparse);
    EXPECT_LE(snapshot.StoredBytes(), cells);

    FillWords(s, 6, 100);
    SaveSectionSnapshot(s, snapshot);
    EXPECT_EQ(snapshot.Form(), TSnapshotForm::Raw);
    EXPECT_LE(snapshot.StoredBytes(), 4 * cells + 200);
}

TEST(SectionSnapshot, ReusedSnapshotForgetsTheEarlierState) {
    TVoxelSection s("S", 0, 6, 6, 6);
    FillWords(s, 3, 100);
    TSectionSnapshot snapshot;
    SaveSectionSnapshot(s, snapshot);
    s.Clear();
    s.SetVoxel(1, 2, 3, test::Voxel(9, 9));
    const TSectionCells sparse = s.Cells();
    SaveSectionSnapshot(s, snapshot);
    FillWords(s, 4, 100);
    ASSERT_TRUE(RestoreSectionSnapshot(s, snapshot));
    EXPECT_EQ(s.Cells(), sparse);
}

TEST(SectionSnapshot, RefusesAnEmptySnapshotOrOtherDimensions) {
    TVoxelSection small("Small", 0, 4, 4, 4);
    FillWords(small, 1, 30);
    TSectionSnapshot snapshot;
    TVoxelSection other("Other", 1, 4, 4, 5);
    FillWords(other, 2, 30);
    const TSectionCells cells = other.Cells();

    EXPECT_FALSE(RestoreSectionSnapshot(other, snapshot)) << "nothing recorded";
    SaveSectionSnapshot(small, snapshot);
    EXPECT_FALSE(RestoreSectionSnapshot(other, snapshot));
    TVoxelSection flat("Flat", 2, 16, 4, 1); // as many cells, other dimensions
    EXPECT_FALSE(RestoreSectionSnapshot(flat, snapshot));
    EXPECT_EQ(other.Cells(), cells);
    EXPECT_EQ(other.GetName(), "Other");
    snapshot.Empty();
    EXPECT_TRUE(snapshot.IsEmpty());
    EXPECT_FALSE(RestoreSectionSnapshot(small, snapshot));
}

} // namespace
} // namespace quolm
