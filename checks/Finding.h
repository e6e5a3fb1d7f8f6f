#pragma once
// What a check found in a model or its animation: one finding per fault and place, with what a
// front end needs to list it and to take the user to it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editing/CellBox.h"

namespace quolm {

// Ordered: a fail level reaches every finding at or above it. An error is what a game refuses,
// crashes on or draws broken; a warning what the game draws otherwise than the editor shows
// it; a note only tidiness.
enum class TSeverity : std::uint8_t { Note = 0, Warning = 1, Error = 2 };

// "note", "warning", "error".
const char* SeverityName(TSeverity severity);

struct TFinding {
    std::string Check; // the check's id, e.g. "normal-past-table"
    TSeverity Severity = TSeverity::Warning;
    std::string File;          // the file it concerns: the model's, or the animation's
    int Section = -1;          // the section's index in the model; -1 for the whole file
    std::string SectionName;   // its name as the model holds it (empty for the whole file)
    std::string Message;       // one sentence, without the file or the section
    std::optional<TCell> Cell; // where in the section: the first cell concerned
    int Frame = -1;            // the animation's first frame concerned, -1 for none
    std::uint64_t Count = 0;   // how many voxels, frames or bytes it covers, when it counts them
    bool Fixable = false;      // MendModel can put it right without the user's judgement
};

// One check as the help and the documents list it.
struct TCheckInfo {
    const char* Id;
    // The usual one: a few checks give a lower one for a milder case (normals-game is an error
    // for one game, a note for the other).
    TSeverity Severity;
    bool Fixable;
    const char* Summary;
};

// Every check, in the order a model's findings come in.
const std::vector<TCheckInfo>& CheckCatalogue();

} // namespace quolm
