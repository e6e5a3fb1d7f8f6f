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

void RemapNormals(std::span<TVoxelPacked> cells, const TNormalRemap& remap) {
    for (TVoxelPacked& word : cells) {
        if (IsUsed(word)) {
            word = (word & ~TVoxelPacked(0xFF)) | remap[PackedNormal(word)];
        }
    }
}

} // namespace quolm
