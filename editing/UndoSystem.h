#pragma once
// The undo history of the active section: a ring of twenty snapshots, each the state after one
// recorded step. The base state (taken when the section was selected) sits in slot 1, so at
// most 18 steps can be undone; every step past that drops the oldest snapshot.
//
// Recording a step:   SaveSectionSnapshot(section, undo.Push());
// Undo (if CanUndo):  RestoreSectionSnapshot(section, *undo.Undo()); then refresh the views.
// Redo (if CanRedo):  RestoreSectionSnapshot(section, *undo.Redo()); then refresh the views.

#include <array>
#include <cstddef>

#include "editing/SectionSnapshot.h"

namespace quolm {

class TUndoSystem {
public:
    static constexpr int SlotCount = 20;

    TUndoSystem() = default;

    // Forgets the whole history and gives back the snapshots' memory.
    void Clear();
    // Moves to the next slot (dropping the oldest snapshot when the ring is full, and every
    // state Redo could have reached) and returns it emptied; the caller saves into it.
    TSectionSnapshot& Push();
    // Steps back and returns the snapshot now current, or nullptr at Position 0. The window
    // calls it only when CanUndo: at Position 1 it would return slot 0, which holds no state
    // before the ring has overflowed (restoring it is refused) and the dropped state after.
    const TSectionSnapshot* Undo();
    // Steps forward and returns the snapshot now current, or nullptr when nothing to redo.
    const TSectionSnapshot* Redo();

    bool CanUndo() const { return Pos > 1; }
    bool CanRedo() const { return Redos > 0; }
    // The slot of the current state, 0 when the history is empty; at most 19.
    int Position() const { return Pos; }
    // How many slots above Position Redo can still reach.
    int RedoCount() const { return Redos; }

    const TSectionSnapshot& Slot(int index) const { return Slots[std::size_t(index)]; }
    // The bytes all snapshots of the history take.
    std::size_t StoredBytes() const;

private:
    std::array<TSectionSnapshot, SlotCount> Slots;
    int Pos = 0;
    int Redos = 0;
};

} // namespace quolm
