#pragma once
// Steps that change the model's structure or its records: a section added or removed, and the
// file's and the sections' header values.

#include <cstdint>
#include <memory>
#include <vector>

#include "editing/Edit.h"

namespace quolm {

// The records the header dialog edits: the file header and each section's header and tailer.
struct TModelRecords {
    TVoxelHeader Header{};
    struct TSection {
        TVoxelSectionHeader Header{};
        TVoxelSectionTailer Tailer{};
    };
    std::vector<TSection> Sections;
    bool operator==(const TModelRecords& other) const;
};

TModelRecords RecordsOf(const TVoxel& model);
// Writes the records back; the model has as many sections as the records name.
void PutRecords(TVoxel& model, const TModelRecords& records);

class TRecordsEdit : public TEdit {
public:
    TRecordsEdit(TModelRecords before, TModelRecords after);
    void Undo(TVoxel& model) override { PutRecords(model, Before); }
    void Redo(TVoxel& model) override { PutRecords(model, After); }
    std::size_t Bytes() const override;

private:
    TModelRecords Before, After;
};

// A section added at `index` or removed from it. Redo puts it in or takes it out as the
// section list's routines do (renumbering the sections after it and counting them in the file
// header); Undo brings the numbers and the header back as they were.
class TSectionListEdit : public TEdit {
public:
    // Made before the change; `adding` is the section to add, nullptr for a removal.
    TSectionListEdit(const TVoxel& model, int index, std::unique_ptr<TVoxelSection> adding);
    void Undo(TVoxel& model) override;
    // The list must have room for a section put in (reserve it first).
    void Redo(TVoxel& model) override;
    std::size_t Bytes() const override;

private:
    bool Added;
    int Index;
    std::unique_ptr<TVoxelSection> Held; // the section while it is out of the model
    std::vector<std::uint32_t> NumbersBefore;
    TVoxelHeader HeaderBefore{};
};

// The sections' numbers, in order.
std::vector<std::uint32_t> SectionNumbers(const TVoxel& model);

} // namespace quolm
