/*
 * Keeps an animation's state together with its history and tells observers of changes. Record
 * copies the whole state before a change and, if the change reports true, stores the copy as a
 * TAnimationStep; undo and redo swap that copy with the live state through Exchange. Section
 * selection, visibility, frame moves and house colours notify observers without making a step.
 */
#include "animation/HVADoc.h"

#include "animation/HvaMaths.h"

#include <algorithm>

namespace quolm {

CHVADoc::CHVADoc() = default;
CHVADoc::~CHVADoc() = default;

int CHVADoc::AddObserver(Observer observer) {
    // Ids count up and are not handed out again, so an old id cannot remove a later observer.
    Observers.emplace_back(NextObserverId, std::move(observer));
    return NextObserverId++;
}

void CHVADoc::RemoveObserver(int id) {
    std::erase_if(Observers, [id](const auto& entry) { return entry.first == id; });
}

void CHVADoc::UpdateAllViews(const THvaChange& change) {
    // A copy, so that an observer may remove itself while being told.
    const auto observers = Observers;
    // An observer added during this loop first hears the next change; one removed by another is
    // still told of this one.
    for (const auto& entry : observers) {
        entry.second(change);
    }
}

void CHVADoc::UpdateAllViews(int hint) {
    THvaChange change;
    change.Kinds = hint;
    UpdateAllViews(change);
}

TAnimationStep::TAnimationStep(std::string name, THvaState other)
    : Text(std::move(name)), Other(std::move(other)) {}

// Undo and Redo are the same swap. After a change from A to B, Other holds A; undoing puts A in
// the document and B in Other, ready for Redo.
void TAnimationStep::Undo(CHVADoc& doc) {
    doc.Exchange(Other);
}

void TAnimationStep::Redo(CHVADoc& doc) {
    doc.Exchange(Other);
}

std::size_t TAnimationStep::Bytes() const {
    const VoxelAnimation& a = Other.Animation;
    // The keys take a few words a key; a tree node each.
    std::size_t keys = 0;
    for (std::size_t s = 0; s < Other.Keys.SectionCount(); ++s) {
        keys += Other.Keys.Of(s).size() * 48;
    }
    // An estimate rather than a measurement. The cast comes before the product, so that frames x
    // sections is not worked out in 32 bits.
    return sizeof(*this) + Text.capacity() + keys +
           std::size_t(a.FrameCount()) * a.SectionCount() * sizeof(TMatrix) +
           std::size_t(a.SectionCount()) * (VoxelAnimation::MaxNameLength + 1);
}

void CHVADoc::SetModified(bool modified) {
    const bool was = Modified();
    if (modified) {
        Steps.MarkUnsaved();
    } else {
        Steps.MarkSaved();
    }
    if (Modified() != was) {
        UpdateAllViews(HintModified);
    }
}

bool CHVADoc::Record(const std::string& name, const std::function<bool()>& change) {
    // The inner name is dropped and no second step is made; the outer change's own result decides
    // whether the whole is recorded.
    if (Recording > 0) {
        return change(); // part of the step being recorded
    }
    THvaState before = State;
    const bool was = Modified();
    ++Recording;
    bool changed = false;
    try {
        changed = change();
    } catch (...) {
        // Without this the next Record would take itself for a nested one and make no step.
        --Recording;
        throw;
    }
    --Recording;
    if (!changed) {
        return false;
    }
    Steps.Record(std::make_unique<TAnimationStep>(name, std::move(before)));
    UpdateAllViews(HintHistory | (Modified() != was ? HintModified : 0));
    return true;
}

std::string CHVADoc::UndoName() const {
    const TAnimationStep* step = Steps.Top();
    return step ? step->Name() : std::string();
}

std::string CHVADoc::RedoName() const {
    const TAnimationStep* step = Steps.Next();
    return step ? step->Name() : std::string();
}

bool CHVADoc::Undo() {
    const bool was = Modified();
    if (!Steps.Undo(*this)) {
        return false;
    }
    UpdateAllViews(HintHistory | (Modified() != was ? HintModified : 0));
    return true;
}

bool CHVADoc::Redo() {
    const bool was = Modified();
    if (!Steps.Redo(*this)) {
        return false;
    }
    UpdateAllViews(HintHistory | (Modified() != was ? HintModified : 0));
    return true;
}

bool CHVADoc::RenameSection(std::size_t section, const std::string& name) {
    if (section >= SectionCount() || name.size() > VoxelAnimation::MaxNameLength ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    // The result of Record is ignored: true means that the name is valid, even when it is the
    // present one and no step is made.
    Record("Rename section", [&] {
        if (State.Animation.SectionName(section) == name) {
            return false;
        }
        State.Animation.SetSectionName(section, name);
        THvaChange change;
        change.Kinds = HintNames;
        change.Sections = {section};
        UpdateAllViews(change);
        return true;
    });
    return true;
}

void CHVADoc::SetSelection(const std::vector<bool>& selected) {
    if (selected.size() != SectionFlags.size() || selected == SectionFlags) {
        return;
    }
    // SelectedNumber caches the count of set flags and has to change together with them.
    SectionFlags = selected;
    SelectedNumber = std::uint32_t(std::count(selected.begin(), selected.end(), true));
    UpdateAllViews(HintSelection);
}

bool CHVADoc::ClickSelects(bool ctrl) const {
    return Mode == EditSelection || ctrl || SelectedNumber == 0;
}

void CHVADoc::ClickSelect(std::optional<std::size_t> hit, bool ctrl) {
    // No hit becomes an index past the end, which the range test below drops. A plain click on
    // empty space thus clears the selection, while one with ctrl leaves it; ctrl on a section adds
    // it and does not toggle.
    const std::size_t section = hit.value_or(SectionFlags.size());
    std::vector<bool> selected = SectionFlags;
    if (!ctrl) {
        std::fill(selected.begin(), selected.end(), false);
    }
    if (section < selected.size()) {
        selected[section] = true;
    }
    SetSelection(selected);
}

void CHVADoc::SetHidden(std::size_t section, bool hidden) {
    if (section < HiddenSections.size() && HiddenSections[section] != hidden) {
        HiddenSections[section] = hidden;
        UpdateAllViews(HintVisibility);
    }
}

void CHVADoc::SetCurrentFrame(std::uint32_t frame) {
    if (frame < FrameCount()) {
        // Set before SelectFrames, which tells the observers, so they already read the new anchor.
        Anchor = frame;
        SelectFrames({frame, frame}, frame);
    }
}

void CHVADoc::ExtendFrameSelection(std::uint32_t frame) {
    if (frame >= FrameCount()) {
        return;
    }
    // The anchor holds while the selection it made is still the one shown; otherwise the
    // selection grows from the frame shown.
    const TFrameRange selected = SelectedFrames();
    // With anchor 3, extending to 6 selects 3 to 6, and then extending to 1 selects 1 to 3. If
    // ShowFrame moves to 9 in between, the stored range no longer holds the shown frame and the
    // anchor becomes 9.
    if (!(selected == State.FrameSelection &&
          (Anchor == selected.First || Anchor == selected.Last))) {
        Anchor = State.CurrentFrame;
    }
    SelectFrames(RangeBetween(Anchor, frame), frame);
}

void CHVADoc::ShowFrame(std::uint32_t frame) {
    if (frame < FrameCount()) {
        State.CurrentFrame = frame;
        UpdateAllViews(HintFrame);
    }
}

void CHVADoc::SelectFrames(TFrameRange range, std::uint32_t frame) {
    State.FrameSelection = range;
    State.CurrentFrame = frame;
    UpdateAllViews(HintFrame);
}

TFrameRange CHVADoc::SelectedFrames() const {
    const TFrameRange& s = State.FrameSelection;
    // Tested on reading, since frame commands change the count or the current frame without
    // updating the stored range. With no frames the result is still a range of one, so it does not
    // prove that a frame exists.
    if (s.First <= s.Last && s.Last < FrameCount() && s.Contains(State.CurrentFrame)) {
        return s;
    }
    return {State.CurrentFrame, State.CurrentFrame};
}

void CHVADoc::SetEditMode(TEditMode mode) {
    Mode = mode;
}

void CHVADoc::SetApplyMode(TApplyMode mode) {
    Apply = mode;
}

std::pair<std::uint32_t, std::uint32_t> CHVADoc::AppliedFrames() const {
    const std::uint32_t frames = FrameCount();
    const std::uint32_t current = State.CurrentFrame;
    if (current >= frames) {
        return {0, 0};
    }
    // The end is exclusive: at frame 2 of 6 the cases below give {0, 6}, {2, 6} and {2, 3}.
    switch (Apply) {
    case ApplyAllFrames:
        return {0, frames};
    case ApplyFollowingFrames:
        return {current, frames};
    case ApplyCurrentFrame:
        break;
    }
    return {current, current + 1};
}

bool CHVADoc::ApplyTransform(const TMatrix& transform) {
    const auto [first, last] = AppliedFrames();
    // No section chosen, or no frame to change (an animation of no frames): nothing changes.
    if (SelectedNumber == 0 || first == last) {
        return false;
    }
    return Record("Transform", [&, first = first, last = last] {
        THvaChange change;
        // THvaChange includes its last frame, hence last - 1; the test above has ruled out an
        // empty range.
        change.Frames = {first, last - 1};
        change.Sections = SelectedSections();
        for (std::size_t s : change.Sections) {
            for (std::uint32_t f = first; f < last; ++f) {
                State.Animation.SetTransform(f, s,
                                             Multiply(transform, State.Animation.Transform(f, s)));
            }
        }
        // KeyPoses comes after the new matrices are stored, because it tweens spans anew from the
        // key poses. Only the shown frame is passed as the one to key, however many frames were
        // changed.
        change.Kinds = HintMatrices | KeyPoses(change.Sections, {first, last - 1},
                                               {State.CurrentFrame, State.CurrentFrame});
        UpdateAllViews(change);
        return true;
    });
}

std::vector<std::size_t> CHVADoc::SelectedSections() const {
    std::vector<std::size_t> sections;
    for (std::size_t s = 0; s < SectionCount() && s < SectionFlags.size(); ++s) {
        if (SectionFlags[s]) {
            sections.push_back(s);
        }
    }
    return sections;
}

void CHVADoc::SetHouseColour(int k) {
    if (!HasSections()) {
        return;
    }
    ApplyHouseColour(k, Remap[0], Remap[1], ModelPalette, &Highlight);
    UpdateAllViews(HintColours);
}

void CHVADoc::Exchange(THvaState& other) {
    std::swap(State, other);
    if (State.CurrentFrame >= FrameCount()) {
        State.CurrentFrame = FrameCount() == 0 ? 0 : FrameCount() - 1;
    }
    // The anchor is not part of THvaState, so the swap leaves it behind; it is set anew once the
    // current frame is back in range.
    Anchor = SelectedFrames().First;
    UpdateAllViews(HintFrame | HintMatrices | HintNames | HintKeys);
}

} // namespace quolm
