/*
 * Adds and removes sections while keeping the list order, each section's Header.Number and the
 * model's two counts in step. Both functions check their arguments first and change the list
 * before the numbers and counts, which are then derived from it or moved by one.
 */
#include "model/SectionList.h"

#include <memory>

namespace quolm {

namespace {

// The tailer stores each size in a single byte.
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

bool InsertSection(TVoxel& model, int index, const std::string& name, int xSize, int ySize,
                   int zSize) {
    if (index < 0 || std::size_t(index) > model.Sections.size() || !ValidSize(xSize) ||
        !ValidSize(ySize) || !ValidSize(zSize)) {
        return false;
    }
    // Built in full before the list changes, so running out of memory leaves the model as it was.
    auto section = std::make_unique<TVoxelSection>(name, std::uint32_t(index), xSize, ySize, zSize);
    section->CreateViews();
    model.Sections.insert(model.Sections.begin() + index, std::move(section));
    // The new section was built with its own index as number, so renumbering starts after it:
    // inserting at 1 among three sections turns the old 1 and 2 into 2 and 3.
    RenumberFrom(model, std::size_t(index) + 1);
    ++model.Header.NumSections;
    ++model.Header.NumTailers;
    return true;
}

bool DeleteSection(TVoxel& model, int index) {
    if (index < 0 || std::size_t(index) >= model.Sections.size()) {
        return false;
    }
    model.Sections.erase(model.Sections.begin() + index);
    RenumberFrom(model, std::size_t(index));
    --model.Header.NumSections;
    --model.Header.NumTailers;
    return true;
}

} // namespace quolm
