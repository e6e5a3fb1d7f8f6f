#pragma once
// Steps that keep whole sections: the section's state before and after a command (its header,
// tailer, dimensions and every cell), for commands that touch much of a section (a transform,
// a resize, the automatic normals). Consecutive steps of one section share the state between
// them. A step over several sections keeps one such pair for each section it changed.

#include <memory>
#include <vector>

#include "editing/Edit.h"
#include "editing/SectionSnapshot.h"

namespace quolm {

using TSharedSnapshot = std::shared_ptr<const TSectionSnapshot>;

// The present state of the section.
TSharedSnapshot TakeSnapshot(const TVoxelSection& section);

class TSectionEdit : public TEdit {
public:
    TSectionEdit(int section, TSharedSnapshot before, TSharedSnapshot after);
    void Undo(TVoxel& model) override;
    void Redo(TVoxel& model) override;
    // The state after it counts whole; the state before only when no other step shares it.
    std::size_t Bytes() const override;
    const TSharedSnapshot& After() const { return StateAfter; }

private:
    TSharedSnapshot StateBefore, StateAfter;
};

// The file header goes back and forth with the sections too.
class TSectionsEdit : public TEdit {
public:
    TSectionsEdit(std::vector<std::unique_ptr<TSectionEdit>> parts, const TVoxelHeader& before,
                  const TVoxelHeader& after);
    void Undo(TVoxel& model) override;
    void Redo(TVoxel& model) override;
    std::size_t Bytes() const override;
    bool Empty() const;

private:
    std::vector<std::unique_ptr<TSectionEdit>> Parts;
    TVoxelHeader HeaderBefore, HeaderAfter;
};

} // namespace quolm
