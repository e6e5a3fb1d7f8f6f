#pragma once
// The document's commands that change poses beyond the frame commands: a typed transform
// number, a tween between two key frames, and copying and pasting poses. Each that changes
// the animation is one step of the history and updates the views with hint 16 (with 128 when
// keys changed). A typed number and a paste set poses by hand: the frame shown (the pasted
// frames) become keys of their sections, and the spans beside changed keys are tweened anew.
// Qt-free.

#include <optional>
#include <string>
#include <vector>

#include "animation/HVADoc.h"
#include "animation/PoseClipboard.h"
#include "animation/TransformParts.h"
#include "animation/Tween.h"

namespace quolm {

// Sets one number of every selected section's matrix in the frames of the apply mode, keeping
// the rest of each matrix. Returns whether any matrix changed.
bool SetTransformNumber(CHVADoc& doc, TTransformNumber number, double value);

// The sections a tween fills: the selected ones, or all when none is selected.
std::vector<std::size_t> TweenSections(const CHVADoc& doc);
// Tween Range needs two key frames with a frame between them.
bool TweenEnabled(const CHVADoc& doc);
// Fills the frames between `from` and `to` (TweenFrames), which become the keys of one span of
// the sections with that ease (CHVADoc::TweenSpan). Returns whether anything changed.
bool TweenRange(CHVADoc& doc, std::uint32_t from, std::uint32_t to,
                const std::vector<std::size_t>& sections, TEase ease);

// The selected sections' matrices in the selected frames; nothing without a selection.
std::optional<TPoses> CopySelectedPoses(const CHVADoc& doc);
// Pastes into the selected frames (PastePoses). The result says why nothing was pasted.
TPasteResult PasteIntoSelectedFrames(CHVADoc& doc, const TPoses& poses);

} // namespace quolm
