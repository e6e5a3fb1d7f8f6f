/*
 * Edits a model's section list while keeping section numbers equal to their places and the header
 * counts in step. InsertSection and DeleteSection check their arguments, then rely on PutSection
 * and TakeSection, which check nothing themselves.
 */
#include "model/SectionList.h"

#include <memory>

namespace quolm {

namespace {

constexpr int MaxSize = 255;

bool ValidSize(int size) {
    return size >= 1 && size <= MaxSize;
}

void RenumberFrom(TVoxel& model, std::size_t first) {
    for (std::size_t i = first; i < model.Sections.size(); ++i) {
        model.Sections[i]->Header.Number = std::uint32_t(i);
    }
}

} // namespace

void PutSection(TVoxel& model, int index, std::unique_ptr<TVoxelSection> section) {
    model.Sections.insert(model.Sections.begin() + index, std::move(section));
    // Starts past the new section, which must already carry index as its number, as one from
    // MakeSection does. Inserting at 1 among three turns the old 1 and 2 into 2 and 3.
    RenumberFrom(model, std::size_t(index) + 1);
    ++model.Header.NumSections;
    ++model.Header.NumTailers;
}

std::unique_ptr<TVoxelSection> TakeSection(TVoxel& model, int index) {
    // The move leaves a null pointer in the slot, which the erase then removes; the section keeps
    // its old number.
    std::unique_ptr<TVoxelSection> section = std::move(model.Sections[std::size_t(index)]);
    model.Sections.erase(model.Sections.begin() + index);
    RenumberFrom(model, std::size_t(index));
    --model.Header.NumSections;
    --model.Header.NumTailers;
    return section;
}

bool InsertSection(TVoxel& model, int index, const std::string& name, int xSize, int ySize,
                   int zSize) {
    // Made before the model is touched, so a failed allocation leaves the list as it was.
    std::unique_ptr<TVoxelSection> section = MakeSection(model, index, name, xSize, ySize, zSize);
    if (!section) {
        return false;
    }
    model.Sections.reserve(model.Sections.size() + 1); // the insert cannot fail afterwards
    PutSection(model, index, std::move(section));
    return true;
}

std::unique_ptr<TVoxelSection> MakeSection(const TVoxel& model, int index, const std::string& name,
                                           int xSize, int ySize, int zSize) {
    // An index equal to the section count is allowed and appends.
    if (index < 0 || std::size_t(index) > model.Sections.size() || !ValidSize(xSize) ||
        !ValidSize(ySize) || !ValidSize(zSize)) {
        return nullptr;
    }
    auto section = std::make_unique<TVoxelSection>(name, std::uint32_t(index), xSize, ySize, zSize);
    return section;
}

bool DeleteSection(TVoxel& model, int index) {
    if (index < 0 || std::size_t(index) >= model.Sections.size()) {
        return false;
    }
    // The returned pointer is dropped here, which frees the section.
    TakeSection(model, index);
    return true;
}

} // namespace quolm
