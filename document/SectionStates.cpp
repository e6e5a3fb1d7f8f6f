#include "document/SectionStates.h"

#include <algorithm>

namespace quolm {

TSectionStates::TSectionStates(TVoxelDocument& doc) : Doc(doc) {
    Subscription = Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
}

TSectionStates::~TSectionStates() {
    Doc.Unsubscribe(Subscription);
}

TSectionEditorState& TSectionStates::Of(TVoxelSection& section) {
    auto& state = States[&section];
    if (!state) {
        state = std::make_unique<TSectionEditorState>(section);
        state->SetSpectrum(Shown);
    } else if (!state->FitsSection()) {
        // Resized (or undone to another size): new views, the cursor back at the centre.
        state->CreateViews();
    }
    return *state;
}

TSectionEditorState* TSectionStates::Active() {
    TVoxelSection* s = Doc.ActiveSection();
    return s ? &Of(*s) : nullptr;
}

const TSectionEditorState* TSectionStates::Active() const {
    return const_cast<TSectionStates*>(this)->Active();
}

void TSectionStates::SetSpectrum(TSpectrumMode mode) {
    Shown = mode;
    for (auto& [section, state] : States) {
        state->SetSpectrum(mode);
    }
}

void TSectionStates::MoveCursor(const TCell& cell) {
    TSectionEditorState* state = Active();
    if (!state) {
        return;
    }
    state->SetX(cell.X);
    state->SetY(cell.Y);
    state->SetZ(cell.Z);
    Doc.Announce(ChangeCursor);
}

void TSectionStates::DocumentChanged(const TDocumentChange& c) {
    if (c.Has(ChangeModel)) {
        States.clear();
        return;
    }
    if (c.Has(ChangeSectionList)) {
        // The states of sections no longer in the model go (their sections may be held by the
        // history, and come back as new ones).
        const auto& sections = Doc.VoxelFile()->Sections;
        std::erase_if(States, [&sections](const auto& entry) {
            return std::none_of(sections.begin(), sections.end(),
                                [&entry](const auto& s) { return s.get() == entry.first; });
        });
    }
}

} // namespace quolm
