#include "model/NormalRemap.h"

namespace quolm {

TNormalRemap IdentityNormalRemap() {
    TNormalRemap remap;
    for (std::size_t n = 0; n < remap.size(); ++n) {
        remap[n] = std::uint8_t(n);
    }
    return remap;
}

bool IsIdentity(const TNormalRemap& remap) {
    return remap == IdentityNormalRemap();
}

// Without a branch: a grid's cells are voxels and air at random.
void RemapNormals(std::span<TVoxelPacked> cells, const TNormalRemap& remap) {
    for (TVoxelPacked& word : cells) {
        const TVoxelPacked used = 0u - ((word >> 16) & 1);
        const TVoxelPacked normal = remap[PackedNormal(word)];
        word = (word & ~(used & 0xFFu)) | (normal & used);
    }
}

} // namespace quolm
