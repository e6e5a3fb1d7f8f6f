// libFuzzer target: the clipboard's block reader on arbitrary bytes. A block read must have
// sizes of 1 to 255 and only members' words, and write bytes that read back to the same block
// and write again the same; a refused input must leave the block as it was. Any difference
// aborts.

#include "editing/BlockBytes.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>

using quolm::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quolm;
    const TVoxelBlock untouched(1, 1, 1);
    TVoxelBlock block = untouched;
    const TBlockReadResult result = ReadBlockBytes({data, size}, block);
    if (!result.Ok()) {
        Check(block == untouched);
        return 0;
    }
    for (int axis = 0; axis < 3; ++axis) {
        Check(block.Size(axis) >= 1 && block.Size(axis) <= 255);
    }
    for (TVoxelPacked w : block.StoredCells()) {
        Check((w & ~(BlockMemberMask | 0x1FFFFu)) == 0);
        Check((w & BlockMemberMask) || w == 0);
        Check(IsUsed(w) || (w & 0xFFFFu) == 0);
    }
    const std::vector<std::uint8_t> bytes = WriteBlockBytes(block);
    TVoxelBlock again;
    Check(ReadBlockBytes(bytes, again).Ok());
    Check(again == block);
    Check(WriteBlockBytes(again) == bytes);
    return 0;
}
