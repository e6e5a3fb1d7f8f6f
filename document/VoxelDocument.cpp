#include "document/VoxelDocument.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "editing/SectionSnapshot.h"

namespace quolm {

namespace {

TDocumentChange Told(unsigned kinds, int section) {
    TDocumentChange change;
    change.Kinds = kinds;
    change.Section = section;
    return change;
}

} // namespace

TVoxelDocument::TVoxelDocument() : Model(std::make_unique<TVoxel>()) {}

TVoxelDocument::~TVoxelDocument() = default;

int TVoxelDocument::Subscribe(TObserver observer) {
    Observers.emplace_back(NextObserver, std::move(observer));
    return NextObserver++;
}

void TVoxelDocument::Unsubscribe(int id) {
    std::erase_if(Observers, [id](const auto& entry) { return entry.first == id; });
}

void TVoxelDocument::Notify(TDocumentChange change) {
    if (change.Kinds == 0) {
        return;
    }
    // A copy: an observer may subscribe or leave while it hears the change.
    const auto observers = Observers;
    for (const auto& [id, observer] : observers) {
        observer(change);
    }
}

int TVoxelDocument::ActiveIndex() const {
    for (std::size_t i = 0; i < Model->Sections.size(); ++i) {
        if (Model->Sections[i].get() == Active) {
            return int(i);
        }
    }
    return -1;
}

unsigned TVoxelDocument::MarkChanged() {
    if (IsChanged) {
        return 0;
    }
    IsChanged = true;
    return ChangeModified;
}

void TVoxelDocument::SetChanged(bool value) {
    if (IsChanged == value) {
        return;
    }
    IsChanged = value;
    Notify(Told(ChangeModified, ActiveIndex()));
}

void TVoxelDocument::Announce(unsigned kinds) {
    Notify(Told(kinds, ActiveIndex()));
}

void TVoxelDocument::SetCurrentFile(const std::string& file) {
    File = file;
    Notify(Told(ChangeFileName, ActiveIndex()));
}

void TVoxelDocument::StartHistory() {
    Undo->Clear();
    if (Active) {
        SaveSectionSnapshot(*Active, Undo->Push());
    }
}

std::size_t TVoxelDocument::HistoryBytes() const {
    std::size_t bytes = 0;
    for (const TKeptHistory& kept : Histories) {
        bytes += kept.History->StoredBytes();
    }
    return bytes;
}

void TVoxelDocument::ForgetHistories() {
    Histories.clear();
    NoHistory.Clear();
    Undo = &NoHistory;
}

void TVoxelDocument::UseHistoryOf(TVoxelSection* section) {
    Active = section;
    const auto found =
        std::find_if(Histories.begin(), Histories.end(),
                     [section](const TKeptHistory& k) { return k.Section == section; });
    if (found != Histories.end()) {
        // The one used last goes to the back.
        std::rotate(found, found + 1, Histories.end());
        Undo = Histories.back().History.get();
        return;
    }
    Histories.push_back({section, std::make_unique<TUndoSystem>()});
    Undo = Histories.back().History.get();
    StartHistory();
    KeepHistoriesWithinBudget();
}

void TVoxelDocument::KeepHistoriesWithinBudget() {
    // The active section's history is the last one and always stays.
    while (Histories.size() > 1 && HistoryBytes() > HistoryBudget) {
        Histories.erase(Histories.begin());
    }
}

void TVoxelDocument::ReplaceModel(std::unique_ptr<TVoxel> model, const std::string& file,
                                  bool changed) {
    Active = nullptr;
    ForgetHistories();
    Model = model ? std::move(model) : std::make_unique<TVoxel>();
    File = file;
    FileRead.reset();
    FileReadPath.clear();
    IsChanged = changed;
    StrokeCells = {};
    if (!Model->Sections.empty()) {
        UseHistoryOf(Model->Sections.front().get());
    }
    Notify(Told(ChangeEverything, ActiveIndex()));
}

bool TVoxelDocument::SelectSection(int index) {
    if (index < 0 || index >= int(Model->Sections.size())) {
        return false;
    }
    UseHistoryOf(Model->Sections[std::size_t(index)].get());
    Notify(Told(ChangeActive | ChangeHistory, index));
    return true;
}

void TVoxelDocument::RecordStep() {
    if (Active) {
        SaveSectionSnapshot(*Active, Undo->Push());
        KeepHistoriesWithinBudget();
        Notify(Told(ChangeHistory, ActiveIndex()));
    }
}

TEditOutcome TVoxelDocument::EditSection(unsigned kinds, TUndoRule rule,
                                         const std::function<bool(TVoxelSection&)>& change) {
    if (!Active) {
        return TEditOutcome::Unchanged;
    }
    try {
        if (!change(*Active)) {
            return TEditOutcome::Unchanged;
        }
    } catch (const std::bad_alloc&) {
        return TEditOutcome::NoMemory;
    }
    if (rule == TUndoRule::Record) {
        SaveSectionSnapshot(*Active, Undo->Push());
        KeepHistoriesWithinBudget();
    } else {
        StartHistory();
    }
    Notify(Told(kinds | ChangeHistory | MarkChanged(), ActiveIndex()));
    return TEditOutcome::Changed;
}

TEditOutcome TVoxelDocument::EditModel(unsigned kinds, int select,
                                       const std::function<bool(TVoxel&)>& change) {
    // The active section may go: nothing points into the model while it changes.
    TVoxelSection* const before = Active;
    Active = nullptr;
    bool changed = false;
    TEditOutcome outcome = TEditOutcome::Unchanged;
    try {
        changed = change(*Model);
    } catch (const std::bad_alloc&) {
        outcome = TEditOutcome::NoMemory;
    } catch (...) {
        // Any other failure may have changed the model: the sections are taken as they are.
        ForgetHistories();
        const auto kept = std::find_if(Model->Sections.begin(), Model->Sections.end(),
                                       [before](const auto& s) { return s.get() == before; });
        if (kept != Model->Sections.end()) {
            UseHistoryOf(before);
        } else if (!Model->Sections.empty()) {
            UseHistoryOf(Model->Sections.front().get());
        }
        Notify(Told(ChangeEverything | MarkChanged(), ActiveIndex()));
        throw;
    }
    if (!changed) {
        // Nothing changed (a change that ran out of memory must leave the model as it was).
        Active = before;
        return outcome;
    }
    const int count = int(Model->Sections.size());
    const int index = count == 0 ? -1 : std::clamp(select, 0, count - 1);
    // Any section may have changed, or gone: no history holds what it held before.
    ForgetHistories();
    if (index >= 0) {
        UseHistoryOf(Model->Sections[std::size_t(index)].get());
    }
    // Any section may have changed: the notice names none.
    Notify(Told(kinds | ChangeActive | ChangeHistory | MarkChanged(), -1));
    return TEditOutcome::Changed;
}

void TVoxelDocument::RecoverFromFailedEdit() {
    StrokeCells = {};
    if (!Active) {
        return;
    }
    unsigned kinds = ChangeSection | ChangeHistory;
    if (Undo->Position() == 0 || !SectionMatchesSnapshot(*Active, Undo->Slot(Undo->Position()))) {
        SaveSectionSnapshot(*Active, Undo->Push());
        KeepHistoriesWithinBudget();
        kinds |= MarkChanged();
    }
    Notify(Told(kinds, ActiveIndex()));
}

bool TVoxelDocument::UndoStep() {
    if (!CanUndo()) {
        return false;
    }
    RestoreSectionSnapshot(*Active, *Undo->Undo());
    // Moving through the history leaves Changed as it is.
    Notify(Told(ChangeSection | ChangeHistory, ActiveIndex()));
    return true;
}

bool TVoxelDocument::RedoStep() {
    if (!CanRedo()) {
        return false;
    }
    RestoreSectionSnapshot(*Active, *Undo->Redo());
    Notify(Told(ChangeSection | ChangeHistory, ActiveIndex()));
    return true;
}

void TVoxelDocument::StrokeStep(const std::function<TCellBox(TVoxelSection&)>& change) {
    if (!Active) {
        return;
    }
    TDocumentChange notice = Told(ChangeCells, ActiveIndex());
    notice.Cells = change(*Active);
    notice.InStroke = true;
    StrokeCells.Add(notice.Cells);
    Notify(notice);
}

void TVoxelDocument::RecordStroke() {
    if (!Active) {
        return;
    }
    // A stroke that changed no cell (a pick, a colour over itself) records nothing.
    if (Undo->Position() != 0 && SectionMatchesSnapshot(*Active, Undo->Slot(Undo->Position()))) {
        return;
    }
    SaveSectionSnapshot(*Active, Undo->Push());
    KeepHistoriesWithinBudget();
    Notify(Told(ChangeHistory | MarkChanged(), ActiveIndex()));
}

void TVoxelDocument::EndStroke() {
    TDocumentChange notice = Told(ChangeCells, ActiveIndex());
    notice.Cells = StrokeCells;
    StrokeCells = {};
    Notify(notice);
}

void TVoxelDocument::MoveCursor(const TCell& cell) {
    if (!Active) {
        return;
    }
    Active->SetX(cell.X);
    Active->SetY(cell.Y);
    Active->SetZ(cell.Z);
    Notify(Told(ChangeCursor, ActiveIndex()));
}

TDocumentResult TVoxelDocument::Load(const std::string& file, std::uint64_t gridByteLimit) {
    std::unique_ptr<TVoxel> model;
    TDocumentResult result = Read(file, model, gridByteLimit);
    if (result.Ok()) {
        ReplaceModel(std::move(model), file, false);
        FileRead = result.Stamp;
        FileReadPath = file;
    }
    return result;
}

TDocumentResult TVoxelDocument::Read(const std::string& file, std::unique_ptr<TVoxel>& model,
                                     std::uint64_t gridByteLimit) {
    model = std::make_unique<TVoxel>();
    if (gridByteLimit != 0) {
        model->GridByteLimit = gridByteLimit;
    }
    return model->LoadFromFile(file);
}

TDocumentResult TVoxelDocument::SaveTo(const std::string& file, bool onlyOverTheFileRead) {
    TSaveOptions options;
    if (onlyOverTheFileRead && FileRead) {
        // The file read, by its name or by another of its links: it must still be as read.
        std::error_code error;
        const bool sameName = std::filesystem::equivalent(file, FileReadPath, error) ||
                              std::filesystem::weakly_canonical(file, error) ==
                                  std::filesystem::weakly_canonical(FileReadPath, error);
        const std::optional<TFileStamp> there = StampOf(file);
        if (sameName || (there && there->SameFile(*FileRead))) {
            options.Unchanged = FileRead;
        }
    }
    const TDocumentResult result = Model->SaveToFile(file, options);
    if (result.Ok()) {
        SetChanged(false);
        FileRead = StampOf(file);
        FileReadPath = file;
    }
    return result;
}

} // namespace quolm
