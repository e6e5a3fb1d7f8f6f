/*
 * Exercises the packed voxel word, the section that stores a grid of such words, and the editor
 * state that shows a section. SetVoxel packs a voxel into its word and GetVoxel unpacks it, while
 * Cells and Word expose the raw words, so a test can write through one side and check the other.
 * The editor state refers to a section owned by the test and keeps its own cursor and views. After
 * a Resize those no longer fit, and CreateViews has to run before they are used again.
 */
#include <bit>
#include <gtest/gtest.h>
#include <stdexcept>

#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"

namespace quolm {
namespace {

TEST(VoxelPacking, PacksAndUnpacksEveryField) {
    // The top byte holds Flags, bit 16 holds Used, and the low two bytes hold the first and second
    // fields: 0x56, 01, 0x12, 0x34.
    EXPECT_EQ(PackVoxel({0x12, 0x34, 0x56, 1}), 0x56011234u);
    EXPECT_EQ(UnpackVoxel(0x00FE0000), (TVoxelUnpacked{0, 0, 0, 0})); // bits 17-23 ignored
    // Used has a single bit in the word, so 7 comes back as 1.
    EXPECT_EQ(UnpackVoxel(PackVoxel({1, 2, 3, 7})), (TVoxelUnpacked{1, 2, 3, 1}));
    for (int used = 0; used <= 1; ++used) {
        for (int value : {0, 1, 127, 128, 255}) {
            const auto v = std::uint8_t(value);
            // 255 is odd, so v and 255 - v always differ and swapping the first two fields would
            // show.
            const TVoxelUnpacked voxel{v, std::uint8_t(255 - v), v, std::uint8_t(used)};
            EXPECT_EQ(UnpackVoxel(PackVoxel(voxel)), voxel);
        }
    }
}

TEST(VoxelSection, NewSectionHasDefaultRecords) {
    TVoxelSection s("Sec", 3, 4, 5, 6);
    EXPECT_EQ(s.GetName(), "Sec");
    EXPECT_EQ(s.Header.Number, 3u);
    EXPECT_EQ(s.Header.Unknown1, 1u);
    EXPECT_EQ(s.Header.Unknown2, 2u);
    EXPECT_EQ(s.Tailer.NormalsMode, 2);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.Tailer.Scale), 0x3F55551Du);
    // A bound is half the size times the scale of 0.83333: 4 / 2 * 0.83333 = 1.66666 along X.
    EXPECT_FLOAT_EQ(s.Tailer.MaxBounds[0], 1.66666f);
    EXPECT_FLOAT_EQ(s.Tailer.MaxBounds[1], 2.083325f);
    EXPECT_FLOAT_EQ(s.Tailer.MaxBounds[2], 2.49999f);
    EXPECT_FLOAT_EQ(s.Tailer.MinBounds[2], -2.49999f);
    EXPECT_FLOAT_EQ(s.Tailer.Transform[1][1], 1.0f);
    EXPECT_FLOAT_EQ(s.Tailer.Transform[0][1], 0.0f);
    EXPECT_EQ(s.Tailer.SpanStartOfs, 0);
    for (TVoxelPacked word : s.Cells()) {
        EXPECT_EQ(word, 0u);
    }
}

TEST(VoxelSection, ResizeKeepsOverlapAndResetsCursorAndTransform) {
    TVoxelSection s("A", 0, 10, 10, 10);
    TSectionEditorState shown(s);
    s.Tailer.Transform[0][3] = 7.5f; // the translation survives a resize
    // A scale other than the default, so that the check after Resize proves it was put back.
    s.Tailer.Scale = 2.0f;
    // x = 4 is the last column that a width of 5 keeps; x = 5 below is the first one cut off.
    s.SetVoxel(4, 9, 9, {1, 2, 0, 1});
    s.SetVoxel(5, 0, 0, {3, 4, 0, 1});
    s.Resize(5, 20, 10);
    // What an editor shows of it follows: new views, the cursor at the centre.
    EXPECT_FALSE(shown.FitsSection());
    shown.CreateViews();
    EXPECT_EQ(s.XSize(), 5);
    EXPECT_EQ(s.YSize(), 20);
    EXPECT_EQ(s.GetVoxel(4, 9, 9), (TVoxelUnpacked{1, 2, 0, 1}));
    EXPECT_EQ(s.GetVoxel(4, 15, 9), (TVoxelUnpacked{}));
    // The centre is the size halved and rounded down: 5 / 2 = 2, 20 / 2 = 10, 10 / 2 = 5.
    EXPECT_EQ(shown.X, 2);
    EXPECT_EQ(shown.Y, 10);
    EXPECT_EQ(shown.Z, 5);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.Tailer.Scale), 0x3F55551Du);
    EXPECT_FLOAT_EQ(s.Tailer.MaxBounds[0], 2.083325f);
    EXPECT_FLOAT_EQ(s.Tailer.MaxBounds[1], 8.3333f);
    EXPECT_FLOAT_EQ(s.Tailer.MaxBounds[2], 4.16665f);
    EXPECT_FLOAT_EQ(s.Tailer.Transform[0][3], 7.5f);
    ASSERT_NE(shown.Views[0], nullptr);
    EXPECT_EQ(shown.Views[0]->Width, 20);
}

TEST(VoxelSection, AccessOutsideTheGridRaisesAndChangesNothing) {
    TVoxelSection s("A", 0, 3, 4, 5);
    EXPECT_THROW(s.GetVoxel(-1, 0, 0), std::out_of_range);
    EXPECT_THROW(s.GetVoxel(3, 0, 0), std::out_of_range);
    EXPECT_THROW(s.GetVoxel(0, 4, 0), std::out_of_range);
    EXPECT_THROW(s.GetVoxel(0, 0, 5), std::out_of_range);
    EXPECT_THROW(s.SetVoxel(0, 0, -1, {9, 9, 9, 1}), std::out_of_range);
    for (TVoxelPacked word : s.Cells()) {
        EXPECT_EQ(word, 0u);
    }
    // The far corner, size - 1 on each axis, is still inside the grid.
    s.SetVoxel(2, 3, 4, {9, 8, 7, 1});
    EXPECT_EQ(s.Word(2, 3, 4), 0x07010908u);
    s.Clear();
    EXPECT_EQ(s.GetVoxel(2, 3, 4), (TVoxelUnpacked{}));
}

TEST(VoxelSection, CursorClampsToTheGrid) {
    TVoxelSection s("A", 0, 10, 4, 1);
    TSectionEditorState shown(s);
    shown.SetX(-5);
    EXPECT_EQ(shown.X, 0);
    shown.SetX(1000);
    EXPECT_EQ(shown.X, 9);
    shown.SetY(3);
    EXPECT_EQ(shown.Y, 3);
    // With a size of 1 the one valid index is 0, so even 1 is clamped.
    shown.SetZ(1);
    EXPECT_EQ(shown.Z, 0);
    TVoxelSection empty;
    TSectionEditorState emptyShown(empty);
    emptyShown.SetX(5);
    EXPECT_EQ(emptyShown.X, 0);
}

TEST(VoxelSection, NamesKeepAtMostSixteenCharacters) {
    TVoxelSection s;
    s.SetName("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(s.GetName(), "ABCDEFGHIJKLMNOP");
    s.SetName("abc");
    EXPECT_EQ(s.GetName(), "abc");
    // The shorter name has to overwrite the old one to its end: index 3 held D and index 15 held
    // P.
    EXPECT_EQ(s.Header.Name[3], '\0');
    EXPECT_EQ(s.Header.Name[15], '\0');
}

TEST(VoxelSection, ScrollBoxKeepsTheViewsProportions) {
    struct Case {
        int W, H, BoxW, BoxH;
    };
    // The longer side comes out as 50 for the small views and 150 for the large ones. The other
    // side follows in proportion, rounded to nearest: 20 * 150 / 255 = 11.76 gives 12.
    for (const Case c : {Case{10, 10, 50, 50}, Case{100, 200, 75, 150}, Case{255, 20, 150, 12},
                         Case{1, 1, 50, 50}, Case{200, 255, 118, 150}}) {
        const TScrollBoxSize box = ScrollBoxSizeFor(c.W, c.H);
        EXPECT_EQ(box.Width, c.BoxW) << c.W << " x " << c.H;
        EXPECT_EQ(box.Height, c.BoxH) << c.W << " x " << c.H;
    }
}

TEST(VoxelSection, CreateViewsCentresCursorAndResetsViewRecords) {
    TVoxelSection s("A", 0, 7, 8, 9);
    TSectionEditorState shown(s);
    shown.CreateViews();
    // Disturb a view record, a scroll box flag and the cursor, so that the second CreateViews has
    // something to reset.
    shown.ViewInfo[1].CellSize = 3;
    shown.ScrollBoxVisible[2] = true;
    shown.SetX(0);
    shown.CreateViews();
    EXPECT_EQ(shown.X, 3);
    EXPECT_EQ(shown.Y, 4);
    EXPECT_EQ(shown.Z, 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown.ViewInfo[i].CellSize, 15);
        EXPECT_FALSE(shown.ViewInfo[i].Initialised);
        EXPECT_FALSE(shown.ScrollBoxVisible[i]);
        EXPECT_EQ(shown.Views[i]->GetAxis(), i);
        EXPECT_EQ(shown.Views[i]->GetDirection(), dirTowards);
    }
    EXPECT_EQ(shown.Views[0]->Width, 8); // axis X: YSize wide, ZSize high
    EXPECT_EQ(shown.Views[0]->Height, 9);
    EXPECT_EQ(shown.Views[1]->Width, 7);
    EXPECT_EQ(shown.Views[2]->Height, 8);
}

} // namespace
} // namespace quolm
