#pragma once
// What the editor shows of each section of the open model, beside the model: each section's
// cursor, views, pan and zoom (TSectionEditorState), made when a section is first shown and
// made again when its dimensions change. It follows the document: another model forgets every
// state, and a section that leaves the model takes its state with it.

#include <map>
#include <memory>

#include "document/VoxelDocument.h"
#include "model/SectionEditorState.h"

namespace quolm {

class TSectionStates {
public:
    // Hears the document before anything made after it.
    explicit TSectionStates(TVoxelDocument& doc);
    ~TSectionStates();
    TSectionStates(const TSectionStates&) = delete;
    TSectionStates& operator=(const TSectionStates&) = delete;

    // The state of `section`, with views that fit its present dimensions.
    TSectionEditorState& Of(TVoxelSection& section);
    // The active section's; nullptr when none is active.
    TSectionEditorState* Active();
    const TSectionEditorState* Active() const;

    // The spectrum every section's views show, and new ones take.
    TSpectrumMode Spectrum() const { return Shown; }
    void SetSpectrum(TSpectrumMode mode);

    // Moves the active section's cursor (the three slices) to the cell, and tells observers.
    void MoveCursor(const TCell& cell);

private:
    void DocumentChanged(const TDocumentChange& change);

    TVoxelDocument& Doc;
    int Subscription = 0;
    std::map<const TVoxelSection*, std::unique_ptr<TSectionEditorState>> States;
    TSpectrumMode Shown = ModeColours;
};

} // namespace quolm
