#include "editing/SectionEdit.h"

#include <cstring>

namespace quolm {

namespace {

// The editors' views of a section find out for themselves that its dimensions changed.
void Restore(TVoxelSection& section, const TSectionSnapshot& state) {
    RestoreSectionSnapshotResizing(section, state);
}

} // namespace

TSharedSnapshot TakeSnapshot(const TVoxelSection& section) {
    auto snapshot = std::make_shared<TSectionSnapshot>();
    SaveSectionSnapshot(section, *snapshot);
    return snapshot;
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
