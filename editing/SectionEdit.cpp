#include "editing/SectionEdit.h"

#include <cstring>
#include <mutex>

namespace quolm {

namespace {

// The states the history let go (steps the budget dropped, or that Redo could no longer
// reach), a few of them kept for the next ones: a whole-section step then writes into memory
// that is there already instead of into new pages, as the ring of states before the history
// did. The latest two are kept, the last given the first taken; small states are not kept: they
// cost next to nothing to make.
class TSpareStates {
public:
    TSpareStates() { Spare.reserve(MaxSpare); }

    std::unique_ptr<TSectionSnapshot> Take() {
        {
            std::lock_guard lock(Mutex);
            if (!Spare.empty()) {
                std::unique_ptr<TSectionSnapshot> state = std::move(Spare.back());
                Spare.pop_back();
                return state;
            }
        }
        return std::make_unique<TSectionSnapshot>();
    }

    void Give(TSectionSnapshot* state) noexcept {
        std::unique_ptr<TSectionSnapshot> owned(state);
        if (owned->HeldBytes() < WorthKeeping) {
            return;
        }
        owned->Empty();
        std::unique_ptr<TSectionSnapshot> oldest; // the spare it replaces goes after the lock
        std::lock_guard lock(Mutex);
        if (Spare.size() == MaxSpare) {
            oldest = std::move(Spare.front());
            Spare.erase(Spare.begin());
        }
        Spare.push_back(std::move(owned)); // within the room reserved: no allocation
    }

private:
    // Two: the state a dropped step took with it, and one more for a command's before and
    // after.
    static constexpr std::size_t MaxSpare = 2;
    static constexpr std::size_t WorthKeeping = std::size_t(1) << 20;
    std::mutex Mutex;
    std::vector<std::unique_ptr<TSectionSnapshot>> Spare;
};

// It lives as long as the program: states go back to it until the very end.
TSpareStates& Spares() {
    static auto* spares = new TSpareStates;
    return *spares;
}

// The editors' views of a section find out for themselves that its dimensions changed.
void Restore(TVoxelSection& section, const TSectionSnapshot& state) {
    RestoreSectionSnapshotResizing(section, state);
}

} // namespace

TSharedSnapshot TakeSnapshot(const TVoxelSection& section) {
    std::unique_ptr<TSectionSnapshot> state = Spares().Take();
    try {
        SaveSectionSnapshot(section, *state);
    } catch (...) {
        Spares().Give(state.release());
        throw;
    }
    return TSharedSnapshot(state.release(), [](const TSectionSnapshot* done) {
        Spares().Give(const_cast<TSectionSnapshot*>(done));
    });
}

TSectionEdit::TSectionEdit(int section, TSharedSnapshot before, TSharedSnapshot after)
    : StateBefore(std::move(before)), StateAfter(std::move(after)) {
    Section = section;
}

void TSectionEdit::Undo(TVoxel& model) {
    Restore(*model.Sections[std::size_t(Section)], *StateBefore);
}

void TSectionEdit::Redo(TVoxel& model) {
    Restore(*model.Sections[std::size_t(Section)], *StateAfter);
}

std::size_t TSectionEdit::Bytes() const {
    std::size_t bytes = sizeof(*this) + StateAfter->StoredBytes();
    if (StateBefore.use_count() == 1) {
        bytes += StateBefore->StoredBytes();
    }
    return bytes;
}

TSectionsEdit::TSectionsEdit(std::vector<std::unique_ptr<TSectionEdit>> parts,
                             const TVoxelHeader& before, const TVoxelHeader& after)
    : Parts(std::move(parts)), HeaderBefore(before), HeaderAfter(after) {}

bool TSectionsEdit::Empty() const {
    return Parts.empty() && std::memcmp(&HeaderBefore, &HeaderAfter, sizeof HeaderBefore) == 0;
}

void TSectionsEdit::Undo(TVoxel& model) {
    for (auto& part : Parts) {
        part->Undo(model);
    }
    model.Header = HeaderBefore;
}

void TSectionsEdit::Redo(TVoxel& model) {
    for (auto& part : Parts) {
        part->Redo(model);
    }
    model.Header = HeaderAfter;
}

std::size_t TSectionsEdit::Bytes() const {
    std::size_t bytes = sizeof(*this);
    for (const auto& part : Parts) {
        bytes += part->Bytes();
    }
    return bytes;
}

} // namespace quolm
