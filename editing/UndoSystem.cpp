#include "editing/UndoSystem.h"

#include <algorithm>

namespace quolm {

void TUndoSystem::Clear() {
    for (TSectionSnapshot& slot : Slots) {
        slot = TSectionSnapshot{};
    }
    Pos = 0;
    Redos = 0;
}

TSectionSnapshot& TUndoSystem::Push() {
    if (Pos == SlotCount - 1) {
        // Slots 1..19 move down to 0..18; the oldest one's buffers come round to slot 19 and
        // are reused for the new state.
        std::rotate(Slots.begin(), Slots.begin() + 1, Slots.end());
        Pos = SlotCount - 2;
    }
    ++Pos;
    Redos = 0;
    Slots[std::size_t(Pos)].Empty();
    return Slots[std::size_t(Pos)];
}

const TSectionSnapshot* TUndoSystem::Undo() {
    if (Pos <= 0) {
        return nullptr;
    }
    --Pos;
    ++Redos;
    return &Slots[std::size_t(Pos)];
}

const TSectionSnapshot* TUndoSystem::Redo() {
    if (Redos <= 0) {
        return nullptr;
    }
    ++Pos;
    --Redos;
    return &Slots[std::size_t(Pos)];
}

std::size_t TUndoSystem::StoredBytes() const {
    std::size_t bytes = 0;
    for (const TSectionSnapshot& slot : Slots) {
        bytes += slot.StoredBytes();
    }
    return bytes;
}

} // namespace quolm
