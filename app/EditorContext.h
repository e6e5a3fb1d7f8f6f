#pragma once
// What the main window's parts share: the document they edit, what they show of each section,
// the tool session, the selection, the colours every view draws with and the view mode. The window
// owns it; each part holds a reference.

#include "document/SectionStates.h"
#include "document/SelectionEditor.h"
#include "document/ToolTarget.h"
#include "document/VoxelDocument.h"
#include "editing/ToolSession.h"
#include "views/ColourTable.h"
#include "views/PaintView.h"

namespace quolm {

struct TEditorContext {
    explicit TEditorContext(TVoxelDocument& doc)
        : Doc(doc), States(doc), Target(doc, States),
          ToolsHearing(doc.Subscribe([this](const TDocumentChange& c) {
              // The rectangle's first corner belongs to the section as it was.
              if (c.FromHistory ||
                  c.Has(ChangeSection | ChangeSectionList | ChangeActive | ChangeModel)) {
                  Tools.ForgetRectangle();
              }
          })),
          Selection(doc, States) {}
    ~TEditorContext() { Doc.Unsubscribe(ToolsHearing); }
    TEditorContext(const TEditorContext&) = delete;
    TEditorContext& operator=(const TEditorContext&) = delete;

    TVoxelDocument& Doc;
    // What the window shows of each section; it hears the document first.
    TSectionStates States;
    TToolTarget Target;
    TToolSession Tools;
    int ToolsHearing;
    // It hears the document before the window's parts: they find it up to date.
    TSelectionEditor Selection;
    TColourTable Colours;
    TViewMode ViewMode = ModeEmphasiseDepth;
    // A model is open and its controls are on.
    bool IsEditable = false;

    TVoxelSection* Section() const { return Doc.ActiveSection(); }
    // What the window shows of the active section: its cursor, views, pan and zoom.
    TSectionEditorState* State() { return States.Active(); }
    const TSectionEditorState* State() const { return States.Active(); }
    // The same, with the editing controls on.
    TSectionEditorState* EditableState() { return IsEditable ? States.Active() : nullptr; }
    // A section to edit, with the editing controls on.
    TVoxelSection* EditableSection() const { return IsEditable ? Doc.ActiveSection() : nullptr; }
    TSpectrumMode Spectrum() const { return Tools.Spectrum; }
    // The axis the editing view looks along, and its orientation (0 with no section).
    int EditingAxis() const { return State() ? State()->Views[0]->GetAxis() : 0; }
    TVoxelViewOrient EditingOrient() const {
        return State() ? State()->Views[0]->GetOrient() : OrientBackToFront;
    }
};

} // namespace quolm
