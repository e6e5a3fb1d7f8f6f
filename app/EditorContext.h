#pragma once
// What the main window's parts share: the document they edit, the tool session, the selection,
// the colours every view draws with and the view mode. The window owns it; each part holds a
// reference.

#include "document/SelectionEditor.h"
#include "document/VoxelDocument.h"
#include "editing/ToolSession.h"
#include "views/ColourTable.h"
#include "views/PaintView.h"

namespace quolm {

struct TEditorContext {
    explicit TEditorContext(TVoxelDocument& doc)
        : Doc(doc), ToolsHearing(doc.Subscribe([this](const TDocumentChange& c) {
              // The rectangle's first corner belongs to the section as it was.
              if (c.Has(ChangeSection | ChangeSectionList | ChangeActive | ChangeModel)) {
                  Tools.ForgetRectangle();
              }
          })),
          Selection(doc) {}
    ~TEditorContext() { Doc.Unsubscribe(ToolsHearing); }
    TEditorContext(const TEditorContext&) = delete;
    TEditorContext& operator=(const TEditorContext&) = delete;

    TVoxelDocument& Doc;
    TToolSession Tools;
    int ToolsHearing;
    // It hears the document before the window's parts: they find it up to date.
    TSelectionEditor Selection;
    TColourTable Colours;
    TViewMode ViewMode = ModeEmphasiseDepth;
    // A model is open and its controls are on.
    bool IsEditable = false;

    TVoxelSection* Section() const { return Doc.ActiveSection(); }
    // A section to edit, with the editing controls on.
    TVoxelSection* EditableSection() const { return IsEditable ? Doc.ActiveSection() : nullptr; }
    TSpectrumMode Spectrum() const { return Tools.Spectrum; }
};

} // namespace quolm
