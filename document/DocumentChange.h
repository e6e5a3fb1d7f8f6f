#pragma once
// What changed in the open model, as its observers hear it: which parts, which section, which
// cells. Views redraw from this, and only what it names.

#include "editing/CellBox.h"

namespace quolm {

enum TChangeKind : unsigned {
    ChangeCells = 1u << 0,       // cells of one section, those in Cells
    ChangeSection = 1u << 1,     // a whole section: every cell and its records
    ChangeSectionList = 1u << 2, // sections added or removed
    ChangeHeader = 1u << 3,      // header values of the model or of a section
    ChangePalette = 1u << 4,     // the model's own palette
    ChangeActive = 1u << 5,      // another section became active
    ChangeModel = 1u << 6,       // another model replaced the open one
    ChangeFileName = 1u << 7,    // the model's file
    ChangeModified = 1u << 8,    // Changed went on or off
    ChangeHistory = 1u << 9,     // what Undo and Redo can do
    ChangeCursor = 1u << 10,     // the active section's cursor: the slices the views show
    ChangeNames = 1u << 11,      // section names
    ChangeSelection = 1u << 12,  // the selection, or the block floating over the section
};

// Every part of the model at once.
constexpr unsigned ChangeEverything = ChangeSection | ChangeSectionList | ChangeHeader |
                                      ChangePalette | ChangeActive | ChangeModel | ChangeFileName |
                                      ChangeModified | ChangeHistory | ChangeNames;

struct TDocumentChange {
    unsigned Kinds = 0;
    int Section = -1;         // the section concerned (its place in the model), -1 for none
    TCellBox Cells;           // ChangeCells: the cells written
    bool InStroke = false;    // ChangeCells: a step of a stroke that goes on
    bool FromHistory = false; // an undo or a redo made the change

    bool Has(unsigned kinds) const { return (Kinds & kinds) != 0; }
};

} // namespace quolm
