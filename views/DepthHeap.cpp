/*
 * Sifts positions Size / 2 down to 1, so both subtrees are already heaps.
 */
#include "views/DepthHeap.h"

namespace quolm {

void TDepthHeap::Build(std::vector<TDepthEntry> entries) {
    Entries = std::move(entries);
    Size = Entries.empty() ? 0 : Entries.size() - 1;
    for (std::size_t p = Size / 2; p >= 1; --p) {
        SiftDown(p);
    }
}

} // namespace quolm
