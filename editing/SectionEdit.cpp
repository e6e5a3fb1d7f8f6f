#include "editing/SectionEdit.h"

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

TSectionsEdit::TSectionsEdit(std::vector<std::unique_ptr<TSectionEdit>> parts)
    : Parts(std::move(parts)) {}

void TSectionsEdit::Undo(TVoxel& model) {
    for (auto& part : Parts) {
        part->Undo(model);
    }
}

void TSectionsEdit::Redo(TVoxel& model) {
    for (auto& part : Parts) {
        part->Redo(model);
    }
}

std::size_t TSectionsEdit::Bytes() const {
    std::size_t bytes = sizeof(*this);
    for (const auto& part : Parts) {
        bytes += part->Bytes();
    }
    return bytes;
}

} // namespace quolm
