#pragma once
// The right pane of Fennick's window: the four views in a two-by-two splitter, the model as
// they draw it, which of them is active, and the document updates that redraw them.

#include <QAction>
#include <QList>
#include <QWidget>
#include <array>
#include <functional>

#include "animation/HVADoc.h"
#include "animation/PosedDrawing.h"

namespace quolm {

class CHVAViewBase;

class CHVAViews : public QWidget {
    Q_OBJECT
public:
    // Runs a change of the document as one undoable step (CMainFrame::RecordChange).
    using RecordHandler = std::function<bool(const QString& text, const std::function<bool()>&)>;

    CHVAViews(CHVADoc& doc, RecordHandler record, QWidget* parent = nullptr);
    ~CHVAViews() override;

    CHVADoc& Document() { return Doc; }
    // What the views draw: the document's model, frame, flags and palettes.
    THvaScene Scene() const;

    // The panes in order: top left, top right, bottom left, bottom right.
    CHVAViewBase* View(int pane) const { return Panes[std::size_t(pane)]; }
    // The view the view commands act on: the last one that got the focus or a click.
    CHVAViewBase* ActiveView() const { return Active; }
    void SetActive(CHVAViewBase* view);

    // A finished drag: A := t x A for the selected sections in the frames of the apply mode.
    void ApplyDrag(int editMode, const TMatrix& t);
    // The status bar's position pane; an empty text clears it.
    void ShowPosition(const QString& text);
    void SyncCursors();
    // A view changed its zoom or grid.
    void ViewChanged(CHVAViewBase* view);
    // The onion skin's frames on each side, 0 for none, and whether the ghosts wrap round the
    // ends of the animation; every view is drawn again.
    void SetOnionFrames(int frames, bool wrap = false);
    int OnionFrames() const { return Onion; }
    bool OnionWraps() const { return OnionWrap; }
    // Every view shows the whole animation (when a model opens, View > Fit All).
    void FitAll();
    // A mouse button went down in a view (playback stops for it).
    void ViewPressed() { emit Pressed(); }

    // The frame navigation, offered again in the views' context menu.
    QList<QAction*> FrameActions;

signals:
    void PositionChanged(const QString& text);
    // The active view changed, or its zoom or grid: the commands' states follow.
    void ViewStateChanged();
    void Pressed();

private:
    void OnDocumentUpdate(int hint);

    CHVADoc& Doc;
    RecordHandler Record;
    TPosedModel Posed;
    int ObserverId = 0;
    std::array<CHVAViewBase*, 4> Panes{};
    CHVAViewBase* Active = nullptr;
    int Onion = 0;
    bool OnionWrap = false;
};

} // namespace quolm
