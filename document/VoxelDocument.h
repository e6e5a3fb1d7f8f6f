#pragma once
// The open model: its sections, the active one, its file and its history. Every change to the
// model runs through it as one step of the history, which it tells its observers of; the model
// has unsaved changes exactly when the history is away from the step it was saved (or opened)
// at.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentChange.h"
#include "document/DocumentResult.h"
#include "editing/CellBox.h"
#include "editing/CellWriter.h"
#include "editing/CellsEdit.h"
#include "editing/History.h"
#include "editing/SectionEdit.h"
#include "editing/StructureEdits.h"
#include "model/Voxel.h"

namespace quolm {

enum class TEditOutcome { Changed, Unchanged, NoMemory };

class TVoxelDocument {
public:
    using TObserver = std::function<void(const TDocumentChange&)>;

    TVoxelDocument();
    ~TVoxelDocument();
    TVoxelDocument(const TVoxelDocument&) = delete;
    TVoxelDocument& operator=(const TVoxelDocument&) = delete;

    TVoxel* VoxelFile() const { return Model.get(); }
    TVoxelSection* ActiveSection() const { return Active; }
    // The active section's place in the model, -1 when none is active.
    int ActiveIndex() const;
    const std::string& CurrentFile() const { return File; }
    bool Changed() const { return !Steps.AtSaved(); }
    // One history for the whole model, of at most its budget's bytes (the oldest steps go
    // first past it; 512 MiB unless set).
    const THistory& History() const { return Steps; }
    bool CanUndo() const { return Steps.CanUndo(); }
    bool CanRedo() const { return Steps.CanRedo(); }
    void SetHistoryBudget(std::size_t bytes) { Steps.SetBudget(bytes); }

    // Observers hear of every change; the id takes one away again.
    int Subscribe(TObserver observer);
    void Unsubscribe(int id);

    // The present state becomes the saved one (false), or no state is (true: a model taken from
    // elsewhere than its file).
    void SetChanged(bool value);
    // Tells observers `kinds` of the active section for a change beside the model's data (the
    // selection, a block floating over it).
    void Announce(unsigned kinds);
    void SetCurrentFile(const std::string& file);
    // Takes `model` as the open one, belonging to `file` and with unsaved changes or not; its
    // first section becomes active, and the history starts empty.
    void ReplaceModel(std::unique_ptr<TVoxel> model, const std::string& file, bool changed);
    // Makes section `index` active; false (nothing changes) when there is no such section.
    bool SelectSection(int index);

    // The commands. Each runs a change as one step of the history, and tells observers `kinds`.
    // A change that runs out of memory must leave the model as it was: it is neither recorded
    // nor told.
    // `change` on the active section (it gives whether it changed anything); the step keeps
    // the section's state before and after.
    TEditOutcome EditSection(unsigned kinds, const std::function<bool(TVoxelSection&)>& change);
    // `change` on the cells and records of any sections (never their list); the step keeps the
    // states of the sections it changed.
    TEditOutcome EditSections(unsigned kinds, const std::function<bool(TVoxel&)>& change);
    // `section` goes in at `index`, and becomes active; or the section at `index` goes, and
    // section `select` becomes active.
    TEditOutcome AddSection(int index, std::unique_ptr<TVoxelSection> section);
    TEditOutcome RemoveSection(int index, int select = 0);
    // New header values of the file and of its sections.
    TEditOutcome EditRecords(const TModelRecords& records);
    // The history's steps; false when there is none to take (or no memory for it).
    // After an edit or a stroke that failed half-way (it threw): what it wrote is a step of the
    // history already (a stroke's cells end as one here), and observers hear that the whole
    // section may have changed.
    void RecoverFromFailedEdit();
    bool UndoStep();
    bool RedoStep();

    // The tools' strokes on the active section: `change` writes within `cells`; the stroke is
    // one step of the cells it changed, recorded when it ends (or before anything else changes
    // the model).
    void StrokeStep(const TCellBox& cells, TCellWriter change);
    void EndStroke();

    // Reads `file` into a new model, which replaces the open one (belonging to `file`, with
    // nothing unsaved) only when it loaded; the open model stays as it was otherwise. A
    // `gridByteLimit` other than 0 replaces the model's own limit of its grids' memory.
    TDocumentResult Load(const std::string& file, std::uint64_t gridByteLimit = 0);
    // As Load, with `model` and `result` of a Read of `file` made elsewhere (on another thread).
    TDocumentResult Adopt(const std::string& file, std::unique_ptr<TVoxel> model,
                          TDocumentResult result);
    // Reads `file` into `model` (a new one); the result tells how that went.
    static TDocumentResult Read(const std::string& file, std::unique_ptr<TVoxel>& model,
                                std::uint64_t gridByteLimit = 0);
    // Writes the open model to `file`; Changed is cleared only when every byte was written.
    // With `onlyOverTheFileRead`, the file the model was read from is replaced only while it is
    // still as it was read: what another program wrote there since is never lost (the save is
    // refused, the file left as it was).
    TDocumentResult SaveTo(const std::string& file, bool onlyOverTheFileRead = false);
    // The file the model was read from, as it was read (none for a model made in memory).
    const std::optional<TFileStamp>& ReadStamp() const { return FileRead; }

private:
    void Notify(const TDocumentChange& change);
    // Observers that left while a change was being told go for good.
    void DropObserversThatLeft();
    // Records a step done, and tells observers of it.
    void Record(std::unique_ptr<TEdit> step, unsigned kinds, int activeBefore, bool wasChanged);
    // Undoes or redoes one step, and tells observers of it.
    bool TakeStep(bool undo);
    // When a change of several sections changed their list: the history starts again (true).
    bool ListChanged(std::size_t sectionsBefore, int active);
    // After a change of several sections failed half-way: what it wrote is one step.
    void RecordPartial(std::vector<TSharedSnapshot>& before, const TVoxelHeader& headerBefore,
                       unsigned kinds, int active, bool wasChanged);
    TEditOutcome EditSectionList(int index, std::unique_ptr<TVoxelSection> adding, int select);
    // Ends a stroke still open, so that the next change is a step of its own.
    void FinishStroke();
    // The section at `index` (clamped) becomes active; -1 when the model has none.
    int Activate(int index);

    std::unique_ptr<TVoxel> Model;
    TVoxelSection* Active = nullptr;
    THistory Steps;
    std::string File;
    TStrokeRecord Stroke;
    std::optional<TFileStamp> FileRead;
    std::string FileReadPath;
    // Each observer's id (0 once it left) and function.
    std::vector<std::pair<int, std::unique_ptr<TObserver>>> Observers;
    int NextObserver = 1;
    int Notifying = 0;          // how deep observers are being told a change
    bool ObserversLeft = false; // some left while hearing one
};

} // namespace quolm
