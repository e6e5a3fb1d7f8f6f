#pragma once
// The open model: its sections, the active one, its file, whether it has unsaved changes, and
// the undo history of the active section. Front ends load and save through it and observe it.

#include <functional>
#include <memory>
#include <string>

#include "document/DocumentResult.h"
#include "editing/UndoSystem.h"
#include "model/Voxel.h"

namespace quolm {

// Plain callbacks; each may be empty.
struct TDocumentObservers {
    std::function<void()> ModelReplaced;
    std::function<void()> ActiveSectionChanged;
    std::function<void()> SectionsChanged;
    std::function<void()> FileNameChanged;
    std::function<void()> ChangedFlagChanged;
};

class TVoxelDocument {
public:
    TVoxelDocument();
    ~TVoxelDocument();
    TVoxelDocument(const TVoxelDocument&) = delete;
    TVoxelDocument& operator=(const TVoxelDocument&) = delete;

    TVoxel* VoxelFile() const { return Model.get(); }
    TVoxelSection* ActiveSection() const { return Active; }
    // The active section's place in the model, -1 when none is active.
    int ActiveIndex() const;
    TUndoSystem* UndoSystem() { return &Undo; }
    const std::string& CurrentFile() const { return File; }
    bool Changed() const { return IsChanged; }

    void SetChanged(bool value);
    void SetCurrentFile(const std::string& file);
    // Takes `model` as the open one; no section is active until one is selected.
    void ReplaceModel(std::unique_ptr<TVoxel> model);
    // Makes section `index` active with a fresh history whose base is its present state;
    // false (nothing changes) when there is no such section.
    bool SelectSection(int index);
    // Forgets the active section (its grid is about to go).
    void ClearActiveSection();
    // Sections were added or removed: observers rebuild their lists.
    void SectionsListChanged();
    // Records the active section's present state as one step of the history.
    void RecordStep();

    // Reads `file` into a new model, which replaces the open one only when it loaded; the
    // open model stays as it was otherwise. The file name is left to the caller. A
    // `gridByteLimit` other than 0 replaces the model's own limit of its grids' memory.
    TDocumentResult Load(const std::string& file, std::uint64_t gridByteLimit = 0);
    // Reads `file` into `model` (a new one); the result tells how that went.
    static TDocumentResult Read(const std::string& file, std::unique_ptr<TVoxel>& model,
                                std::uint64_t gridByteLimit = 0);
    // Writes the open model to `file`; Changed is cleared only when every byte was written.
    TDocumentResult SaveTo(const std::string& file);

    TDocumentObservers Observers;

private:
    static void Notify(const std::function<void()>& observer);

    std::unique_ptr<TVoxel> Model;
    TVoxelSection* Active = nullptr;
    TUndoSystem Undo;
    std::string File;
    bool IsChanged = false;
};

} // namespace quolm
