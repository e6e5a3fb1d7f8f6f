// The clipboard bytes of a block: blocks of every shape come back as they were, sparse and
// uniform blocks take few bytes, and damaged bytes give an error without a large allocation.
//
// The program links the failing allocations of tests/support.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "editing/BlockBytes.h"
#include "tests/support/FailingAllocations.h"

using quolm::test::TFailingAllocations;

namespace quolm {
namespace {

// The normal takes the low byte and the colour the byte above it, so Voxel(4, 8) is UsedMask |
// 0x0408. Both arguments must be 0 to 255; a larger normal would spill into the colour.
constexpr TVoxelPacked Voxel(int colour, int normal) {
    return UsedMask | TVoxelPacked(colour << 8) | TVoxelPacked(normal);
}

// The callback runs once for each stored cell, in storage order, and gets that cell's index. Mixed
// relies on this, as its callback draws from a generator at each call.
TVoxelBlock Filled(int x, int y, int z, const std::function<TVoxelPacked(std::size_t)>& cell) {
    TVoxelBlock block(x, y, z);
    std::size_t i = 0;
    for (TVoxelPacked& w : block.StoredCells()) {
        w = cell(i++);
    }
    return block;
}

// The fixed seed gives the same 315 cells on each run, so a failure can be repeated.
TVoxelBlock Mixed() {
    std::mt19937 random(11);
    TVoxelBlock block = Filled(7, 5, 9, [&](std::size_t i) -> TVoxelPacked {
        const unsigned r = random();
        // Indexes 0 to 5, 37 to 42 and so on share one voxel, which puts short repeats among the
        // random cells.
        if (i % 37 < 6) {
            return BlockMemberMask | Voxel(4, 8); // runs of one voxel
        }
        // The low two bits choose the kind: 0 is outside the block, 1 an empty member, 2 and 3 a
        // voxel. Colour and normal come from higher bits, so they don't depend on the kind.
        switch (r % 4) {
        case 0:
            return 0;
        case 1:
            return BlockMemberMask;
        default:
            return BlockMemberMask | Voxel(int(r >> 8) & 0xFF, int(r >> 16) & 0xFF);
        }
    });
    // A negative offset, one too big for a byte, and the largest signed 16-bit value.
    block.Offset = {-3, 200, 32767};
    block.NormalsMode = 2;
    return block;
}

TEST(BlockBytes, BlocksComeBackAsTheyWere) {
    const TVoxelBlock blocks[] = {
        Mixed(),
        Filled(1, 1, 1, [](std::size_t) { return BlockMemberMask | Voxel(0, 0); }),
        Filled(1, 1, 1, [](std::size_t) { return TVoxelPacked(0); }),
        Filled(3, 1, 300 / 3, [](std::size_t i) { return i % 2 ? BlockMemberMask : 0; }),
        Filled(2, 2, 2, [](std::size_t i) { return BlockMemberMask | Voxel(int(i), 255); }),
    };
    for (const TVoxelBlock& block : blocks) {
        const std::vector<std::uint8_t> bytes = WriteBlockBytes(block);
        TVoxelBlock read;
        const TBlockReadResult result = ReadBlockBytes(bytes, read);
        ASSERT_TRUE(result.Ok()) << result.Error;
        EXPECT_EQ(read, block);
    }
    EXPECT_THROW(WriteBlockBytes(TVoxelBlock()), std::invalid_argument);
    // 32767 comes back in Mixed, but 40000 doesn't fit a signed 16-bit number and must be refused,
    // not wrapped.
    TVoxelBlock far(1, 1, 1);
    far.Offset = {0, 40000, 0};
    EXPECT_THROW(WriteBlockBytes(far), std::invalid_argument);
}

TEST(BlockBytes, SparseAndUniformBlocksAreSmall) {
    const TVoxelBlock uniform =
        Filled(255, 255, 255, [](std::size_t) { return BlockMemberMask | Voxel(9, 3); });
    const std::vector<std::uint8_t> bytes = WriteBlockBytes(uniform);
    // The header takes 19 bytes, which leaves at most 12 for the runs of 16,581,375 equal cells.
    EXPECT_LT(bytes.size(), 32u);
    TVoxelBlock read;
    ASSERT_TRUE(ReadBlockBytes(bytes, read).Ok());
    EXPECT_EQ(read, uniform);

    TVoxelBlock sparse(100, 100, 100);
    sparse.SetMember(50, 50, 50, Voxel(1, 2));
    sparse.SetMember(99, 99, 99, Voxel(1, 2));
    EXPECT_LT(WriteBlockBytes(sparse).size(), 48u);
}

TEST(BlockBytes, DamagedBytesGiveAnErrorAndLeaveTheBlock) {
    const std::vector<std::uint8_t> good = WriteBlockBytes(Mixed());
    // The header of a 255 x 255 x 255 block.
    std::vector<std::uint8_t> huge(good.begin(), good.begin() + 19);
    // Bytes 9 to 11 are the x, y and z sizes.
    huge[9] = huge[10] = huge[11] = 255;
    // The first vector is taken by value, so good and huge stay intact for the later cases.
    auto with = [](std::vector<std::uint8_t> bytes, std::vector<std::uint8_t> tail) {
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        const char* Says;
    };
    // A run is a kind byte and a count in groups of seven bits, lowest first, with the top bit set
    // while more follow. So 0x81 0x80 0x80 0x08 is 1 + 8 * 2^21 = 16,777,217, past the 16,581,375
    // cells, while 0xFF 0x7F is 16,383, too few.
    std::vector<Case> cases = {
        {"nothing", {}, "not the bytes of a Quolm block"},
        {"another magic", with({'Q', 'u', 'o', 'l', 'm', 'B', 'l', 'x'}, good), "not the bytes"},
        {"a later version", good, "version 2"},
        {"no cells on y", good, "is not 1 to 255 cells"},
        {"a byte after the last run", with(good, {0}), "1 bytes follow"},
        {"an unknown run", with(huge, {4, 1}), "unknown run kind 4 at byte 19"},
        {"a run of no cells", with(huge, {0, 0}), "counts 0 cells"},
        {"a run past the last cell", with(huge, {0, 0x81, 0x80, 0x80, 0x08}), "are left"},
        {"a count of five bytes", with(huge, {0, 0x80, 0x80, 0x80, 0x80, 0x01}), "too long"},
        {"runs short of the cells", with(huge, {0, 0xFF, 0x7F}), "cut short"},
        {"a voxel's bytes cut", with(huge, {3, 2, 7, 7, 7}), "cut short"},
        {"a long literal run", with(huge, {3, 0xFF, 0xFF, 0x01, 1}), "cut short"},
    };
    // The new magic was put before the whole of good; dropping good's own first eight bytes leaves
    // a block that differs in its magic alone.
    cases[1].Bytes.erase(cases[1].Bytes.begin() + 8, cases[1].Bytes.begin() + 16);
    cases[2].Bytes[8] = 2;
    cases[3].Bytes[10] = 0;
    // Every proper prefix must fail. The empty Says is found in any message, so just the refusal
    // counts here.
    for (std::size_t n = 0; n < good.size(); ++n) {
        cases.push_back({"cut", std::vector<std::uint8_t>(good.begin(), good.begin() + n), ""});
    }
    const TVoxelBlock before = Filled(1, 2, 3, [](std::size_t) { return BlockMemberMask; });
    for (const Case& c : cases) {
        TVoxelBlock block = before;
        TBlockReadResult result;
        {
            // A damaged block is refused before the cells it states are allocated.
            TFailingAllocations failing(1 << 20);
            EXPECT_NO_THROW(result = ReadBlockBytes(c.Bytes, block)) << c.Name;
        }
        // The checks stand outside the braces so that failing allocations are over before messages
        // are built.
        EXPECT_FALSE(result.Ok()) << c.Name;
        EXPECT_NE(result.Error.find(c.Says), std::string::npos) << c.Name << ": " << result.Error;
        EXPECT_EQ(block, before) << c.Name;
    }
}

} // namespace
} // namespace quolm
