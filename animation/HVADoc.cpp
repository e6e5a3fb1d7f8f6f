#include "animation/HVADoc.h"

#include "animation/HvaMaths.h"

#include <algorithm>

namespace quolm {

CHVADoc::CHVADoc() = default;
CHVADoc::~CHVADoc() = default;

int CHVADoc::AddObserver(Observer observer) {
    Observers.emplace_back(NextObserverId, std::move(observer));
    return NextObserverId++;
}

void CHVADoc::RemoveObserver(int id) {
    std::erase_if(Observers, [id](const auto& entry) { return entry.first == id; });
}

void CHVADoc::UpdateAllViews(int hint) {
    // A copy, so that an observer may remove itself while being told.
    const auto observers = Observers;
    for (const auto& entry : observers) {
        entry.second(hint);
    }
}

bool CHVADoc::RenameSection(std::size_t section, const std::string& name) {
    if (section >= SectionCount() || name.size() > VoxelAnimation::MaxNameLength ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    if (Animation.SectionName(section) != name) {
        Animation.SetSectionName(section, name);
        Modified = true;
        UpdateAllViews(HintNames);
    }
    return true;
}

void CHVADoc::SetSelection(const std::vector<bool>& selected) {
    if (selected.size() != Selected.size() || selected == Selected) {
        return;
    }
    Selected = selected;
    SelectedCount = std::uint32_t(std::count(Selected.begin(), Selected.end(), true));
    UpdateAllViews(HintSelection);
}

bool CHVADoc::ClickSelects(bool ctrl) const {
    return EditMode == EditSelection || ctrl || SelectedCount == 0;
}

void CHVADoc::ClickSelect(std::optional<std::size_t> hit, bool ctrl) {
    const std::size_t section = hit.value_or(Selected.size());
    std::vector<bool> selected = Selected;
    if (!ctrl) {
        std::fill(selected.begin(), selected.end(), false);
    }
    if (section < selected.size()) {
        selected[section] = true;
    }
    SetSelection(selected);
}

void CHVADoc::SetHidden(std::size_t section, bool hidden) {
    if (section < Hidden.size() && Hidden[section] != hidden) {
        Hidden[section] = hidden;
        UpdateAllViews(HintVisibility);
    }
}

void CHVADoc::SetCurrentFrame(std::uint32_t frame) {
    if (frame < FrameCount()) {
        SelectionAnchor = frame;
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
    if (!(selected == FrameSelection &&
          (SelectionAnchor == selected.First || SelectionAnchor == selected.Last))) {
        SelectionAnchor = CurrentFrame;
    }
    SelectFrames(RangeBetween(SelectionAnchor, frame), frame);
}

void CHVADoc::ShowFrame(std::uint32_t frame) {
    if (frame < FrameCount()) {
        CurrentFrame = frame;
        UpdateAllViews(HintFrame);
    }
}

void CHVADoc::SelectFrames(TFrameRange range, std::uint32_t frame) {
    FrameSelection = range;
    CurrentFrame = frame;
    UpdateAllViews(HintFrame);
}

TFrameRange CHVADoc::SelectedFrames() const {
    const TFrameRange& s = FrameSelection;
    if (s.First <= s.Last && s.Last < FrameCount() && s.Contains(CurrentFrame)) {
        return s;
    }
    return {CurrentFrame, CurrentFrame};
}

void CHVADoc::SetEditMode(TEditMode mode) {
    EditMode = mode;
}

void CHVADoc::SetApplyMode(TApplyMode mode) {
    ApplyMode = mode;
}

std::pair<std::uint32_t, std::uint32_t> CHVADoc::AppliedFrames() const {
    const std::uint32_t frames = FrameCount();
    if (CurrentFrame >= frames) {
        return {0, 0};
    }
    switch (ApplyMode) {
    case ApplyAllFrames:
        return {0, frames};
    case ApplyFollowingFrames:
        return {CurrentFrame, frames};
    case ApplyCurrentFrame:
        break;
    }
    return {CurrentFrame, CurrentFrame + 1};
}

bool CHVADoc::ApplyTransform(const TMatrix& transform) {
    const auto [first, last] = AppliedFrames();
    // No section chosen, or no frame to change (an animation of no frames): nothing changes.
    if (SelectedCount == 0 || first == last) {
        return false;
    }
    const std::vector<std::size_t> sections = SelectedSections();
    for (std::size_t s : sections) {
        for (std::uint32_t f = first; f < last; ++f) {
            Animation.SetTransform(f, s, Multiply(transform, Animation.Transform(f, s)));
        }
    }
    Modified = true;
    UpdateAllViews(HintMatrices |
                   KeyPosesSetByHand(sections, {first, last - 1}, {CurrentFrame, CurrentFrame}));
    return true;
}

std::vector<std::size_t> CHVADoc::SelectedSections() const {
    std::vector<std::size_t> sections;
    for (std::size_t s = 0; s < SectionCount() && s < Selected.size(); ++s) {
        if (Selected[s]) {
            sections.push_back(s);
        }
    }
    return sections;
}

void CHVADoc::SetHouseColour(int k) {
    if (!HasSections()) {
        return;
    }
    ApplyHouseColour(k, RemapStart, RemapEnd, Palette, &HighlightPalette);
    UpdateAllViews(HintColours);
}

void CHVADoc::ExchangeAnimation(VoxelAnimation& animation, TAnimationKeys& keys,
                                std::uint32_t& currentFrame, TFrameRange& frameSelection) {
    std::swap(Animation, animation);
    std::swap(Keys, keys);
    std::swap(CurrentFrame, currentFrame);
    std::swap(FrameSelection, frameSelection);
    if (CurrentFrame >= FrameCount()) {
        CurrentFrame = FrameCount() == 0 ? 0 : FrameCount() - 1;
    }
    SelectionAnchor = SelectedFrames().First;
    UpdateAllViews(HintFrame | HintMatrices | HintNames | HintKeys);
}

} // namespace quolm
