/*
 * Holds the open model, its active section, the undo history and the observers, and leads changes
 * through a few edit functions. Each of these first ends an open stroke, then makes its change,
 * records it as a step and sends a notice that names what changed. A stroke is different:
 * StrokeStep changes cells at once, and FinishStroke later turns the whole of it into one step.
 * Active is a bare pointer into the model's list, so the functions here that replace the model or
 * step through the list clear it first and choose the section again by index.
 */
#include "document/VoxelDocument.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "editing/SectionEdit.h"
#include "model/SectionList.h"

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
    // Each function has its own allocation, so that it stays in place when the list grows while it
    // runs.
    Observers.emplace_back(NextObserver, std::make_unique<TObserver>(std::move(observer)));
    return NextObserver++;
}

void TVoxelDocument::Unsubscribe(int id) {
    for (auto& [entry, observer] : Observers) {
        if (entry == id) {
            entry = 0; // it hears nothing more; gone once no change is being told
            ObserversLeft = true;
        }
    }
    // During a telling the entry is only marked, since erasing it would shift the places Notify is
    // counting through; the last telling to end erases it.
    if (Notifying == 0) {
        DropObserversThatLeft();
    }
}

void TVoxelDocument::DropObserversThatLeft() {
    if (ObserversLeft) {
        std::erase_if(Observers, [](const auto& entry) { return entry.first == 0; });
        ObserversLeft = false;
    }
}

void TVoxelDocument::Notify(const TDocumentChange& change) {
    if (change.Kinds == 0 || Observers.empty()) {
        return;
    }
    // An observer may subscribe or leave while it hears the change: one that comes hears the
    // next change, one that leaves hears no more, and each keeps its place until the telling
    // is over (an observer's function stays where it is while it runs).
    struct TTelling {
        TVoxelDocument& Doc;
        explicit TTelling(TVoxelDocument& doc) : Doc(doc) { ++Doc.Notifying; }
        ~TTelling() {
            // Tellings nest when an observer causes another change, so only the outermost one
            // clears the list. As a destructor this also runs when an observer throws.
            if (--Doc.Notifying == 0) {
                Doc.DropObserversThatLeft();
            }
        }
    } telling(*this);
    // The count is fixed before the first call, which leaves out observers that subscribe during
    // this telling. The loop goes by index because such a newcomer may make the vector move its
    // entries.
    const std::size_t count = Observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Observers[i].first != 0) {
            (*Observers[i].second)(change);
        }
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

void TVoxelDocument::SetChanged(bool value) {
    const bool was = Changed();
    if (value) {
        Steps.MarkUnsaved();
    } else {
        Steps.MarkSaved();
    }
    // Observers hear of this only when the state turns over, so saving a model with nothing
    // unsaved sends no notice.
    if (Changed() != was) {
        Notify(Told(ChangeModified, ActiveIndex()));
    }
}

void TVoxelDocument::Announce(unsigned kinds) {
    Notify(Told(kinds, ActiveIndex()));
}

void TVoxelDocument::SetCurrentFile(const std::string& file) {
    File = file;
    Notify(Told(ChangeFileName, ActiveIndex()));
}

// Clamps the index: with three sections 3 gives 2, and -1 gives 0. An empty model has no active
// section and gives -1. It sends no notice; that is left to the caller, which knows what else
// changed.
int TVoxelDocument::Activate(int index) {
    const int count = int(Model->Sections.size());
    if (count == 0) {
        Active = nullptr;
        return -1;
    }
    index = std::clamp(index, 0, count - 1);
    Active = Model->Sections[std::size_t(index)].get();
    return index;
}

void TVoxelDocument::ReplaceModel(std::unique_ptr<TVoxel> model, const std::string& file,
                                  bool changed) {
    // The pointer, the stroke and the steps all refer to the old model, so they go before it does.
    // The stroke is forgotten and not finished, as its step would have no history to go into.
    Active = nullptr;
    Stroke.Forget();
    Steps.Clear();
    if (changed) {
        Steps.MarkUnsaved();
    }
    Model = model ? std::move(model) : std::make_unique<TVoxel>();
    File = file;
    // The new model has no file stamp yet; Adopt sets one afterwards, which is why it must come
    // after this call.
    FileRead.reset();
    FileReadPath.clear();
    Activate(0);
    Notify(Told(ChangeEverything, ActiveIndex()));
}

bool TVoxelDocument::SelectSection(int index) {
    if (index < 0 || index >= int(Model->Sections.size())) {
        return false;
    }
    // An open stroke belongs to the section being left and becomes a step of its own before the
    // switch.
    FinishStroke();
    Activate(index);
    Notify(Told(ChangeActive | ChangeHistory, index));
    return true;
}

// Expects the change to be made and Active to be set to the section that follows it.
// `activeBefore` and `wasChanged` must be taken before the change, or the notice would miss a new
// active section or a model that has just become unsaved.
void TVoxelDocument::Record(std::unique_ptr<TEdit> step, unsigned kinds, int activeBefore,
                            bool wasChanged) {
    step->Kinds = kinds;
    step->ActiveBefore = activeBefore;
    step->ActiveAfter = ActiveIndex();
    const bool list = (kinds & ChangeSectionList) != 0;
    // A change of the list names no section: any may have moved.
    TDocumentChange notice = Told(kinds | ChangeHistory, list ? -1 : step->Section);
    notice.Cells = step->Cells;
    // Places are compared, not sections: adding a section at the active place 1 leaves 1 active,
    // and then ChangeSectionList alone tells observers to look again.
    if (step->ActiveAfter != activeBefore) {
        notice.Kinds |= ChangeActive;
    }
    Steps.Record(std::move(step));
    // Asked after the step is recorded, because recording is what can turn the state to unsaved.
    if (Changed() != wasChanged) {
        notice.Kinds |= ChangeModified;
    }
    Notify(notice);
}

TEditOutcome TVoxelDocument::EditSection(unsigned kinds,
                                         const std::function<bool(TVoxelSection&)>& change) {
    if (!Active) {
        return TEditOutcome::Unchanged;
    }
    FinishStroke();
    const int index = ActiveIndex();
    // Taken after the stroke is finished, which sends its own notice when it makes the model
    // unsaved.
    const bool wasChanged = Changed();
    std::unique_ptr<TSectionEdit> step;
    TSharedSnapshot before;
    try {
        // The state before is the state the last step left, when that step kept this section.
        const auto* last = dynamic_cast<const TSectionEdit*>(Steps.Top());
        before = last && last->Section == index ? last->After() : TakeSnapshot(*Active);
        // The function answers for itself: on false the section is not compared and no step is
        // kept, so it must return true whenever it changed something.
        if (!change(*Active)) {
            return TEditOutcome::Unchanged;
        }
    } catch (const std::bad_alloc&) {
        return TEditOutcome::NoMemory;
    } catch (...) {
        // Any other failure may have changed the section: what it wrote is one step.
        if (before && !SectionMatchesSnapshot(*Active, *before)) {
            Record(std::make_unique<TSectionEdit>(index, before, TakeSnapshot(*Active)),
                   kinds | ChangeSection, index, wasChanged);
        }
        throw;
    }
    try {
        step = std::make_unique<TSectionEdit>(index, before, TakeSnapshot(*Active));
    } catch (const std::bad_alloc&) {
        // No step can be kept of it: the section goes back to what it was.
        RestoreSectionSnapshotResizing(*Active, *before);
        return TEditOutcome::NoMemory;
    }
    Record(std::move(step), kinds, index, wasChanged);
    return TEditOutcome::Changed;
}

TEditOutcome TVoxelDocument::EditSections(unsigned kinds,
                                          const std::function<bool(TVoxel&)>& change) {
    FinishStroke();
    const int active = ActiveIndex();
    const bool wasChanged = Changed();
    std::unique_ptr<TSectionsEdit> step;
    std::vector<TSharedSnapshot> before;
    const TVoxelHeader headerBefore = Model->Header;
    try {
        for (const auto& section : Model->Sections) {
            // The function may change any section, so a snapshot is taken of each one beforehand.
            before.push_back(TakeSnapshot(*section));
        }
        if (!change(*Model)) {
            return TEditOutcome::Unchanged;
        }
    } catch (const std::bad_alloc&) {
        return TEditOutcome::NoMemory;
    } catch (...) {
        // Any other failure may have changed sections: what it wrote is one step.
        if (!ListChanged(before.size(), active)) {
            RecordPartial(before, headerBefore, kinds, active, wasChanged);
        }
        throw;
    }
    if (ListChanged(before.size(), active)) {
        return TEditOutcome::Changed;
    }
    try {
        std::vector<std::unique_ptr<TSectionEdit>> parts;
        for (std::size_t i = 0; i < Model->Sections.size() && i < before.size(); ++i) {
            // Sections that still match their snapshot are left out: when only the second of three
            // changed, the step holds one part, for index 1.
            if (!SectionMatchesSnapshot(*Model->Sections[i], *before[i])) {
                parts.push_back(std::make_unique<TSectionEdit>(int(i), before[i],
                                                               TakeSnapshot(*Model->Sections[i])));
            }
        }
        step = std::make_unique<TSectionsEdit>(std::move(parts), headerBefore, Model->Header);
    } catch (const std::bad_alloc&) {
        // Goes over every section, as it is not known here which ones the function changed, and
        // the header is put back with them.
        for (std::size_t i = 0; i < Model->Sections.size() && i < before.size(); ++i) {
            RestoreSectionSnapshotResizing(*Model->Sections[i], *before[i]);
        }
        Model->Header = headerBefore;
        return TEditOutcome::NoMemory;
    }
    // Even after the function returned true, a step with neither a changed section nor a changed
    // header is not recorded.
    if (step->Empty()) {
        return TEditOutcome::Unchanged;
    }
    Record(std::move(step), kinds, active, wasChanged);
    return TEditOutcome::Changed;
}

// Keeps what a failed edit managed to write, so that undo can take it back. ChangeSection is added
// because the kinds the caller named may not cover what was written by then.
void TVoxelDocument::RecordPartial(std::vector<TSharedSnapshot>& before,
                                   const TVoxelHeader& headerBefore, unsigned kinds, int active,
                                   bool wasChanged) {
    std::vector<std::unique_ptr<TSectionEdit>> parts;
    for (std::size_t i = 0; i < Model->Sections.size() && i < before.size(); ++i) {
        if (!SectionMatchesSnapshot(*Model->Sections[i], *before[i])) {
            parts.push_back(std::make_unique<TSectionEdit>(int(i), before[i],
                                                           TakeSnapshot(*Model->Sections[i])));
        }
    }
    auto step = std::make_unique<TSectionsEdit>(std::move(parts), headerBefore, Model->Header);
    if (!step->Empty()) {
        Record(std::move(step), kinds | ChangeSection, active, wasChanged);
    }
}

// Steps name their sections by index, and once the list has shifted those indexes would reach
// other sections; hence the history is dropped whole.
bool TVoxelDocument::ListChanged(std::size_t sectionsBefore, int active) {
    if (Model->Sections.size() == sectionsBefore) {
        return false;
    }
    // The sections' list changed outside a step of its own: no step can take that back, so the
    // history starts again from the model as it is, which counts as changed.
    Stroke.Forget();
    Steps.Clear();
    Steps.MarkUnsaved();
    // Active may point to a section that has left the list, so the choice is made by the index it
    // had before the edit.
    Activate(active);
    Notify(Told(ChangeEverything, ActiveIndex()));
    return true;
}

void TVoxelDocument::RecoverFromFailedEdit() {
    // Every edit keeps what it wrote as a step even when it fails; a stroke ends here as one.
    FinishStroke();
    // Told even when no stroke was open, so that views show the model as the failure left it.
    Notify(Told(ChangeSection | ChangeHistory, ActiveIndex()));
}

TEditOutcome TVoxelDocument::AddSection(int index, std::unique_ptr<TVoxelSection> section) {
    // An index equal to the number of sections is allowed and appends. The added section becomes
    // the active one.
    if (!section || index < 0 || index > int(Model->Sections.size())) {
        return TEditOutcome::Unchanged;
    }
    return EditSectionList(index, std::move(section), index);
}

// `select` counts in the list as it is after the removal. Removing the last of three with `select`
// 2 gives 1 by clamping, and removing the only section leaves none active.
TEditOutcome TVoxelDocument::RemoveSection(int index, int select) {
    if (index < 0 || index >= int(Model->Sections.size())) {
        return TEditOutcome::Unchanged;
    }
    return EditSectionList(index, nullptr, select);
}

TEditOutcome TVoxelDocument::EditSectionList(int index, std::unique_ptr<TVoxelSection> adding,
                                             int select) {
    FinishStroke();
    const int active = ActiveIndex();
    const bool wasChanged = Changed();
    std::unique_ptr<TSectionListEdit> step;
    try {
        // Had in full before the list changes, so that running out of memory changes nothing.
        Model->Sections.reserve(Model->Sections.size() + 1);
        step = std::make_unique<TSectionListEdit>(*Model, index, std::move(adding));
    } catch (const std::bad_alloc&) {
        return TEditOutcome::NoMemory;
    }
    Active = nullptr;
    // The first change is made by Redo itself, so that doing and redoing cannot come to differ.
    step->Redo(*Model);
    Activate(select);
    Record(std::move(step), ChangeSectionList, active, wasChanged);
    return TEditOutcome::Changed;
}

TEditOutcome TVoxelDocument::EditRecords(const TModelRecords& records) {
    FinishStroke();
    TModelRecords before = RecordsOf(*Model);
    // Records for another number of sections do not fit this model and are turned down as a whole.
    if (before == records || records.Sections.size() != Model->Sections.size()) {
        return TEditOutcome::Unchanged;
    }
    const int active = ActiveIndex();
    const bool wasChanged = Changed();
    auto step = std::make_unique<TRecordsEdit>(std::move(before), records);
    step->Redo(*Model);
    Record(std::move(step), ChangeHeader | ChangeNames, active, wasChanged);
    return TEditOutcome::Changed;
}

bool TVoxelDocument::UndoStep() {
    // A stroke still open becomes the newest step first, so undo takes back that stroke and not
    // the step before it.
    FinishStroke();
    return TakeStep(true);
}

bool TVoxelDocument::RedoStep() {
    FinishStroke();
    return TakeStep(false);
}

bool TVoxelDocument::TakeStep(bool undo) {
    if (undo ? !Steps.CanUndo() : !Steps.CanRedo()) {
        return false;
    }
    const int active = ActiveIndex();
    const bool wasChanged = Changed();
    // The step may take the active section out of the model: nothing points into it meanwhile.
    Active = nullptr;
    const TEdit* step = nullptr;
    try {
        step = undo ? Steps.Undo(*Model) : Steps.Redo(*Model);
    } catch (const std::bad_alloc&) {
        // The step could not be taken for lack of memory: the section that was active is chosen
        // again, and nothing is told.
        Activate(active);
        return false;
    }
    // Undo returns to the section that was active before the step and redo to the one after it,
    // whichever has been selected since.
    const int now = Activate(undo ? step->ActiveBefore : step->ActiveAfter);
    const bool list = (step->Kinds & ChangeSectionList) != 0;
    TDocumentChange notice = Told(step->Kinds | ChangeHistory, list ? -1 : step->Section);
    notice.Cells = step->Cells;
    notice.FromHistory = true;
    if (now != active) {
        notice.Kinds |= ChangeActive;
    }
    if (Changed() != wasChanged) {
        notice.Kinds |= ChangeModified;
    }
    Notify(notice);
    return true;
}

void TVoxelDocument::StrokeStep(const TCellBox& cells, TCellWriter change) {
    if (!Active) {
        return;
    }
    const int index = ActiveIndex();
    // Kept before the change, while the cells still hold their old values; the step for undo is
    // made from these at the stroke's end.
    Stroke.Keep(index, *Active, cells);
    change(*Active);
    if (!Observers.empty()) { // a stroke takes a step for every cell the mouse crosses
        TDocumentChange notice = Told(ChangeCells, index);
        notice.Cells = cells;
        notice.InStroke = true;
        Notify(notice);
    }
}

void TVoxelDocument::EndStroke() {
    FinishStroke();
}

void TVoxelDocument::FinishStroke() {
    // With no stroke open this does nothing, so every command can call it first without asking.
    if (!Stroke.Open()) {
        return;
    }
    const int index = Stroke.SectionIndex();
    // Read while the stroke is open; the notice needs it after the stroke has ended.
    const TCellBox reach = Stroke.Reach();
    if (index < 0 || index >= int(Model->Sections.size())) {
        Stroke.Forget();
        return;
    }
    const bool wasChanged = Changed();
    std::unique_ptr<TCellsEdit> step;
    try {
        step = Stroke.Finish(*Model->Sections[std::size_t(index)]);
    } catch (const std::bad_alloc&) {
        Stroke.Forget(); // the cells stay as drawn, but no step can be kept of them
    }
    // Views that waited for the stroke's end catch up.
    TDocumentChange notice = Told(ChangeCells, index);
    notice.Cells = reach;
    // No step is recorded when memory ran out or Finish gave none, but the notice still goes out
    // for the cells drawn.
    if (step) {
        step->Kinds = ChangeCells;
        step->ActiveBefore = step->ActiveAfter = index;
        Steps.Record(std::move(step));
        notice.Kinds |= ChangeHistory;
        if (Changed() != wasChanged) {
            notice.Kinds |= ChangeModified;
        }
    }
    Notify(notice);
}

TDocumentResult TVoxelDocument::Load(const std::string& file, std::uint64_t gridByteLimit) {
    std::unique_ptr<TVoxel> model;
    // Read works only on its arguments, so the open model stays as it is until Adopt takes the new
    // one.
    TDocumentResult result = Read(file, model, gridByteLimit);
    return Adopt(file, std::move(model), std::move(result));
}

TDocumentResult TVoxelDocument::Adopt(const std::string& file, std::unique_ptr<TVoxel> model,
                                      TDocumentResult result) {
    // After a failed read the model handed in is dropped, and the open one stays with its history
    // and its file.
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
    // Zero leaves the limit a new model starts with.
    if (gridByteLimit != 0) {
        model->GridByteLimit = gridByteLimit;
    }
    return model->LoadFromFile(file);
}

TDocumentResult TVoxelDocument::SaveTo(const std::string& file, bool onlyOverTheFileRead) {
    FinishStroke();
    TSaveOptions options;
    if (onlyOverTheFileRead && FileRead) {
        // The file read, by its name or by another of its links: it must still be as read.
        std::error_code error;
        // The first test needs both files to exist; comparing the resolved paths also works when
        // the file read has been deleted since.
        const bool sameName = std::filesystem::equivalent(file, FileReadPath, error) ||
                              std::filesystem::weakly_canonical(file, error) ==
                                  std::filesystem::weakly_canonical(FileReadPath, error);
        const std::optional<TFileStamp> there = StampOf(file);
        // The third test, by stamp, finds the same file under another link. A save to any other
        // file is not held to the stamp.
        if (sameName || (there && there->SameFile(*FileRead))) {
            options.Unchanged = FileRead;
        }
    }
    const TDocumentResult result = Model->SaveToFile(file, options);
    if (result.Ok()) {
        SetChanged(false);
        // The stamp is taken anew, so the next save is compared with what this one wrote and not
        // with the file first read. File, the document's own name, stays as it is; SetCurrentFile
        // changes that.
        FileRead = StampOf(file);
        FileReadPath = file;
    }
    return result;
}

} // namespace quolm
