#include "views/DepthHeap.h"

namespace quolm {

void TDepthHeap::Build(std::span<const TVoxel3DPoint> points) {
    Entries.clear();
    Entries.resize(points.size() + 1); // position 0 unused: the children of p are 2p and 2p + 1
    for (std::size_t i = 0; i < points.size(); ++i) {
        Entries[i + 1] = {points[i].Z, std::uint32_t(i)};
    }
    Size = points.size();
    for (std::size_t p = Size / 2; p >= 1; --p) {
        SiftDown(p);
    }
}

} // namespace quolm
