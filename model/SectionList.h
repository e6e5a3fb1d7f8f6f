#pragma once
// Inserting and deleting sections of a model, keeping section numbers and header counts in step.

#include <memory>
#include <string>

#include "model/Voxel.h"

namespace quolm {

// Inserts a new empty section (name, sizes X x Y x Z, default records) at `index`,
// 0 to the number of sections; the sections from there on move up one place and take their
// new index as their number, and NumSections and NumTailers grow by one. Returns false,
// changing nothing, when the index or a size (1..255) is out of range. Throws std::bad_alloc,
// changing nothing, when the section cannot be had.
bool InsertSection(TVoxel& model, int index, const std::string& name, int xSize, int ySize,
                   int zSize);

// The new section InsertSection puts in, made without changing the model; nullptr when the
// index or a size is out of range.
std::unique_ptr<TVoxelSection> MakeSection(const TVoxel& model, int index, const std::string& name,
                                           int xSize, int ySize, int zSize);
// Puts `section` in at `index` (0 to the number of sections) as InsertSection does, and takes
// the section at `index` out as DeleteSection does, giving it to the caller. The list must have
// room for the one put in (reserve it first).
void PutSection(TVoxel& model, int index, std::unique_ptr<TVoxelSection> section);
std::unique_ptr<TVoxelSection> TakeSection(TVoxel& model, int index);

// Frees the section at `index`; the sections after it move down one place and take their new
// index as their number, and NumSections and NumTailers shrink by one. Returns false, changing
// nothing, when there is no section at that index.
bool DeleteSection(TVoxel& model, int index);

} // namespace quolm
