/*
 * Lays out the four panes and gives them one common scene, made of the document's data, the posed
 * model and the onion skin settings. The panes call back here when they are activated, change
 * their zoom or finish a drag, and this class passes that on as signals or as a recorded change.
 * Document changes come in the other way, through an observer that redraws the panes as the hint
 * asks.
 */
#include "animeditor/HVAViews.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "animeditor/HVAViewBase.h"

namespace quolm {

CHVAViews::CHVAViews(CHVADoc& doc, RecordHandler record, QWidget* parent)
    : QWidget(parent), Doc(doc), Record(std::move(record)) {
    setObjectName("hvaViews");
    auto* rows = new QSplitter(Qt::Vertical, this);
    rows->setObjectName("hvaViewRows");
    auto* top = new QSplitter(Qt::Horizontal, rows);
    auto* bottom = new QSplitter(Qt::Horizontal, rows);
    Panes = {new CHVAView(*this, top), new CHVAYZView(*this, top), new CHVAXZView(*this, bottom),
             new CHVAXYView(*this, bottom)};
    for (QSplitter* row : {top, bottom}) {
        row->setChildrenCollapsible(false);
    }
    rows->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows);
    Active = Panes[0];
    // The observer holds this object's address, so the destructor must remove it by its id, and
    // the document has to outlive the views.
    ObserverId =
        Doc.AddObserver([this](const THvaChange& change) { OnDocumentUpdate(change.Kinds); });
    // The observer hears only later changes, so the first update is run by hand to pose a model
    // that is already open.
    OnDocumentUpdate(HintAll);
}

CHVAViews::~CHVAViews() {
    Doc.RemoveObserver(ObserverId);
}

THvaScene CHVAViews::Scene() const {
    // The scene points into Posed and the document rather than copying them, so it is built for
    // each use and not kept across a change.
    THvaScene scene{&Posed,        &Doc.Animation(), Doc.CurrentFrame(),      &Doc.Selected(),
                    &Doc.Hidden(), &Doc.Palette(),   &Doc.HighlightPalette(), Onion};
    scene.OnionWrap = OnionWrap;
    return scene;
}

void CHVAViews::SetOnionFrames(int frames, bool wrap) {
    if (frames != Onion || wrap != OnionWrap) {
        Onion = frames;
        OnionWrap = wrap;
        for (CHVAViewBase* view : Panes) {
            view->Redraw();
        }
    }
}

void CHVAViews::FitAll() {
    for (CHVAViewBase* view : Panes) {
        view->Fit();
    }
}

void CHVAViews::SetActive(CHVAViewBase* view) {
    if (view != Active) {
        Active = view;
        emit ViewStateChanged();
    }
}

void CHVAViews::ViewChanged(CHVAViewBase* view) {
    if (view == Active) {
        emit ViewStateChanged();
    }
}

void CHVAViews::ApplyDrag(int editMode, const TMatrix& t) {
    const QString text = editMode == DragTranslate ? "Move" : "Rotate";
    // The matrix is captured by reference, which holds only as long as the record handler runs the
    // change before it returns.
    Record(text, [this, &t] { return Doc.ApplyTransform(t); });
}

void CHVAViews::ShowPosition(const QString& text) {
    emit PositionChanged(text);
}

void CHVAViews::SyncCursors() {
    for (CHVAViewBase* view : Panes) {
        view->SyncCursor(Doc.EditMode());
    }
}

void CHVAViews::OnDocumentUpdate(int hint) {
    // Only a full update poses the model again; other hints draw with the pose already there.
    // Without a model the posed model becomes empty, so nothing of the former one stays.
    if (hint == HintAll) {
        Posed = Doc.Model() ? PoseModel(*Doc.Model()) : TPosedModel();
    }
    if (HintRedrawsViews(unsigned(hint))) {
        for (CHVAViewBase* view : Panes) {
            view->Redraw();
        }
    }
    // Done for every hint, whether or not the views were redrawn, so the cursors match the
    // document's edit mode.
    SyncCursors();
}

} // namespace quolm
