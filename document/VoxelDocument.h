#pragma once
// The open model: its sections, the active one, its file, whether it has unsaved changes, and
// the undo history of the active section. Every change to the model runs through it: it
// records the undo step, marks the model changed and tells its observers what changed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentChange.h"
#include "document/DocumentResult.h"
#include "editing/StrokeTarget.h"
#include "editing/UndoSystem.h"
#include "model/Voxel.h"

namespace quolm {

// How an edit meets the undo history.
enum class TUndoRule {
    Record,  // one step that Undo takes back
    Restart, // the history cannot undo it: it starts again from the state after the edit
};

enum class TEditOutcome { Changed, Unchanged, NoMemory };

class TVoxelDocument : public TStrokeTarget {
public:
    using TObserver = std::function<void(const TDocumentChange&)>;

    TVoxelDocument();
    ~TVoxelDocument() override;
    TVoxelDocument(const TVoxelDocument&) = delete;
    TVoxelDocument& operator=(const TVoxelDocument&) = delete;

    TVoxel* VoxelFile() const { return Model.get(); }
    TVoxelSection* ActiveSection() const { return Active; }
    // The active section's place in the model, -1 when none is active.
    int ActiveIndex() const;
    const std::string& CurrentFile() const { return File; }
    bool Changed() const { return IsChanged; }
    // The active section's history (an empty one when no section is active).
    const TUndoSystem& History() const { return *Undo; }
    bool CanUndo() const { return Active && Undo->CanUndo(); }
    bool CanRedo() const { return Active && Undo->CanRedo(); }
    // Every section keeps its history while another is active, as long as all of them take
    // no more than this many bytes; beyond it the histories of the sections used longest ago
    // go first (the active one stays).
    std::size_t HistoryBudget = DefaultHistoryBudget;
    static constexpr std::size_t DefaultHistoryBudget = 512u << 20;
    // The bytes all kept histories take, and how many sections have one.
    std::size_t HistoryBytes() const;
    int KeptHistories() const { return int(Histories.size()); }

    // Observers hear of every change; the id takes one away again.
    int Subscribe(TObserver observer);
    void Unsubscribe(int id);

    void SetChanged(bool value);
    // Tells observers `kinds` of the active section for a change beside the model's data (the
    // selection, a block floating over it).
    void Announce(unsigned kinds);
    void SetCurrentFile(const std::string& file);
    // Takes `model` as the open one, belonging to `file` and with unsaved changes or not; its
    // first section becomes active with a fresh history.
    void ReplaceModel(std::unique_ptr<TVoxel> model, const std::string& file, bool changed);
    // Makes section `index` active, with the history it had when it was active last, or a
    // fresh one whose base is its present state; false (nothing changes) when there is no such
    // section.
    bool SelectSection(int index);
    // Records the active section's present state as one step of the history.
    void RecordStep();

    // Runs `change` on the active section (it gives whether it changed anything), records it
    // by `rule`, marks the model changed and tells observers `kinds`. A change that runs out
    // of memory is neither recorded nor told: it must leave the section as it was.
    TEditOutcome EditSection(unsigned kinds, TUndoRule rule,
                             const std::function<bool(TVoxelSection&)>& change);
    // A change to the model as a whole (sections added or removed, several sections, header
    // values): the history starts again, on section `select` (clamped to the sections left).
    TEditOutcome EditModel(unsigned kinds, int select, const std::function<bool(TVoxel&)>& change);
    // After an edit or a stroke that failed half-way (it threw): what it wrote into the active
    // section becomes one step of the history, the model counts as changed when the section
    // differs from its last step, and observers hear that the whole section may have changed.
    void RecoverFromFailedEdit();
    // The history's steps on the active section; false when there is none to take.
    bool UndoStep();
    bool RedoStep();

    // The tools' strokes on the active section.
    const TVoxelSection* EditedSection() const override { return Active; }
    void StrokeStep(const std::function<TCellBox(TVoxelSection&)>& change) override;
    void RecordStroke() override;
    void EndStroke() override;
    void MoveCursor(const TCell& cell) override;

    // Reads `file` into a new model, which replaces the open one (belonging to `file`, with
    // nothing unsaved) only when it loaded; the open model stays as it was otherwise. A
    // `gridByteLimit` other than 0 replaces the model's own limit of its grids' memory.
    TDocumentResult Load(const std::string& file, std::uint64_t gridByteLimit = 0);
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
    void Notify(TDocumentChange change);
    // Marks the model changed; gives the kinds to tell for it (none when it was already).
    unsigned MarkChanged();
    void StartHistory();
    // The active section's history, made if it has none, and the others kept within budget.
    void UseHistoryOf(TVoxelSection* section);
    void KeepHistoriesWithinBudget();
    void ForgetHistories();

    struct TKeptHistory {
        const TVoxelSection* Section;
        std::unique_ptr<TUndoSystem> History;
    };

    std::unique_ptr<TVoxel> Model;
    TVoxelSection* Active = nullptr;
    // The histories kept, the one used last at the back; Undo is the active section's.
    std::vector<TKeptHistory> Histories;
    TUndoSystem NoHistory;
    TUndoSystem* Undo = &NoHistory;
    std::string File;
    std::optional<TFileStamp> FileRead;
    std::string FileReadPath;
    bool IsChanged = false;
    TCellBox StrokeCells;
    std::vector<std::pair<int, TObserver>> Observers;
    int NextObserver = 1;
};

} // namespace quolm
