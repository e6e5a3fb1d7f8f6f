/*
 * Turns the active section into points and the points into a stored picture, which the paint
 * callback only copies to the screen. Refresh, zoom and resize build the points anew and then
 * draw; the rotate buttons, shading and colour changes draw from the points already there. While
 * Starting is set, a resize only marks a refresh as due. PrepareStartRefresh can then build the
 * points ahead, and StartEnded runs the one refresh that takes them. Document changes in between
 * make those points unusable.
 */
#include "app/Preview3DPanel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/PaintBox.h"
#include "normals/NormalTables.h"
#include "platform/MessageBox.h"
#include "platform/qt/ToolButtons.h"

namespace quolm {

namespace {

constexpr TToolButtonLook StripLook{QSize(18, 20), false};

// Calls back when the watched widget has a new size.
class TResizeWatcher : public QObject {
public:
    // The watched widget is the parent and so owns the watcher, which is why the caller can create
    // it with new and keep no pointer.
    TResizeWatcher(QWidget* watched, std::function<void()> onResize)
        : QObject(watched), OnResize(std::move(onResize)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            OnResize();
        }
        // The base filter returns false, so the resize still reaches the widget itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> OnResize;
};

} // namespace

TPreview3DPanel::TPreview3DPanel(TEditorContext& context, QFrame* panel)
    : QObject(panel), Context(context), Preview3D(std::make_unique<TVoxel3DView>()) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    auto* strip = new QWidget(panel);
    strip->setObjectName("Panel1");
    // The strip never widens the right bar: a narrow bar cuts it off at the right.
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);
    btn3DRefreshView = MakeToolButton("btn3DRefreshView", {}, "Refresh View", strip, StripLook);
    btn3DRefreshView->setIcon(strip->style()->standardIcon(QStyle::SP_BrowserReload));
    btn3DRotateX = MakeToolButton("btn3DRotateX", "X", "Rotate X", strip, StripLook);
    btn3DRotateY = MakeToolButton("btn3DRotateY", "Y", "Rotate Y", strip, StripLook);
    btn3DRotateZ = MakeToolButton("btn3DRotateZ", "Z", "Rotate Z", strip, StripLook);
    spin3Djmp = new QSpinBox(strip);
    spin3Djmp->setObjectName("spin3Djmp");
    spin3Djmp->setToolTip("Rotate Step Size");
    spin3Djmp->setRange(1, 99); // two characters at most
    spin3Djmp->setValue(10);
    spin3Djmp->setFixedSize(38, 20);
    btn3DLit = MakeToolButton("btn3DLit", "Lit", "Shade by normals", strip, {QSize(22, 20), true});
    for (QWidget* w : std::initializer_list<QWidget*>{btn3DRefreshView, btn3DRotateX, btn3DRotateY,
                                                      btn3DRotateZ, spin3Djmp, btn3DLit}) {
        row->addWidget(w);
    }
    row->addStretch(1);
    layout->addWidget(strip);
    pb = new TPaintBox("pb", panel);
    pb->OnPaint = [this](TPaintBox&, TCanvas& canvas) {
        // The picture can be smaller than the box, for example after a resize whose redraw failed
        // or with no section open; the fill covers what it leaves bare.
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), ButtonFaceColour);
        canvas.DrawBitmap(0, 0, Preview3DPicture);
    };
    layout->addWidget(pb, 1);

    popup3dview = new QMenu(panel);
    popup3dview->setObjectName("popup3dview");
    mnu3DZoomIn = popup3dview->addAction("Zoom &In");
    mnu3DZoomIn->setObjectName("mnu3DZoomIn");
    mnu3DZoomOut = popup3dview->addAction("Zoom &Out");
    mnu3DZoomOut->setObjectName("mnu3DZoomOut");
    pb->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pb, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup3dview->popup(pb->mapToGlobal(at)); });

    connect(btn3DRefreshView, &QToolButton::clicked, this, [this] { btn3DRefreshViewClick(); });
    connect(btn3DRotateX, &QToolButton::clicked, this, [this] { btn3DRotateXClick(); });
    connect(btn3DRotateY, &QToolButton::clicked, this, [this] { btn3DRotateYClick(); });
    connect(btn3DRotateZ, &QToolButton::clicked, this, [this] { btn3DRotateZClick(); });
    connect(btn3DLit, &QToolButton::clicked, this, [this] { btn3DLitClick(); });
    connect(mnu3DZoomIn, &QAction::triggered, this, [this] { mnu3DZoomInClick(); });
    connect(mnu3DZoomOut, &QAction::triggered, this, [this] { mnu3DZoomOutClick(); });
    // The picture is the image's size, so it follows the image rather than the panel around it.
    new TResizeWatcher(pb, [this] { pnlView3Resize(); });
    Subscription = Context.Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
}

TPreview3DPanel::~TPreview3DPanel() {
    // The callback captures this, so it must not stay subscribed once the panel is gone.
    Context.Doc.Unsubscribe(Subscription);
}

void TPreview3DPanel::SetEditable(bool value) {
    for (QWidget* w : std::initializer_list<QWidget*>{btn3DRotateX, btn3DRotateY, btn3DRotateZ,
                                                      btn3DRefreshView, spin3Djmp, btn3DLit}) {
        w->setEnabled(value);
    }
}

bool TPreview3DPanel::RebuildPoints(const TVoxelSection& s) {
    // The section as it was when the points were built ahead, at the same zoom: a rebuild gives
    // exactly those points again.
    const std::unique_ptr<TVoxel3DView> ahead = std::move(Ahead);
    // The move has emptied Ahead whether or not its points fit, so they serve one rebuild at most.
    // AheadFrom is compared as an address only and says nothing about the contents;
    // DocumentChanged sets it to null after an edit, and null never equals &s.
    if (ahead && AheadFrom == &s && ahead->AsBuilt() && ahead->Scale == Preview3D->Scale) {
        Preview3D->TakePointsOf(*ahead);
        return true;
    }
    if (!Preview3D->Rebuild(s, GameNormalsXYZ(s.Tailer.NormalsMode))) {
        MessageDlg("Not enough memory to show this section in the 3-D preview. The preview is "
                   "left as it was.",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return false;
    }
    return true;
}

void TPreview3DPanel::btn3DRefreshViewClick() {
    const TVoxelSection* s = Context.Section();
    if (!s || !RebuildPoints(*s)) {
        return;
    }
    // The -1 keeps this call out of the (0, 0) case, which RotatePreview3D hands to Render instead
    // of Rotate.
    RotatePreview3D(0, -1); // a step of 0 degrees: the new points as they are
}

void TPreview3DPanel::RotatePreview3D(int amountA, int amountB) {
    const TVoxelSection* s = Context.Section();
    if (!s) {
        return;
    }
    // The first step after a start or a new model finds no points. The refresh builds them and
    // draws them through a nested call of this method, then this call goes on with its own step;
    // if the build failed, it stops here, the message already shown.
    if (!Preview3D->Built()) {
        btn3DRefreshViewClick();
        if (!Preview3D->Built()) {
            return;
        }
    }
    // Drawn aside first, so that a failure leaves the picture shown as it was.
    TCanvas picture(pb->width(), pb->height());
    // With both amounts 0 nothing is turned, which lets shading and palette changes redraw the
    // points at their present angle.
    const bool drawn =
        amountA == 0 && amountB == 0
            ? Preview3D->Render(picture, picture.Width(), picture.Height())
            : Preview3D->Rotate(picture, picture.Width(), picture.Height(), s, amountA, amountB);
    if (!drawn) {
        MessageDlg("Not enough memory to draw the 3-D preview. The preview is left as it was.",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    // The stored picture is replaced only here and in Forget; update() then queues a paint that
    // copies it.
    Preview3DPicture = std::move(picture);
    pb->update();
}

void TPreview3DPanel::btn3DRotateXClick() {
    // The spin box keeps the step within 1 to 99, so it is never 0 and the points are really
    // turned: a step of 10 arrives as amounts 0 and -10.
    RotatePreview3D(0, -spin3Djmp->value());
}

void TPreview3DPanel::btn3DRotateYClick() {
    RotatePreview3D(-spin3Djmp->value(), 0);
}

void TPreview3DPanel::btn3DRotateZClick() {
    RotatePreview3D(spin3Djmp->value(), 0);
}

// Shading changes the colours only: the points stay turned as they are.
void TPreview3DPanel::btn3DLitClick() {
    Preview3D->Lit = btn3DLit->isChecked();
    RotatePreview3D(0, 0);
}

void TPreview3DPanel::mnu3DZoomInClick() {
    Preview3D->ZoomIn();
    // The points are built for one scale, so a zoom needs a rebuild and not just a redraw. Points
    // built ahead at another scale are refused by RebuildPoints.
    btn3DRefreshViewClick();
}

void TPreview3DPanel::mnu3DZoomOutClick() {
    Preview3D->ZoomOut();
    btn3DRefreshViewClick();
}

void TPreview3DPanel::pnlView3Resize() {
    // However many resizes arrive during the start, they leave one flag and so cost one refresh.
    if (Starting) {
        RefreshDue = true;
        return;
    }
    btn3DRefreshViewClick();
}

void TPreview3DPanel::PrepareStartRefresh() {
    const TVoxelSection* s = Context.Section();
    if (!Starting || !RefreshDue || !s) {
        return;
    }
    auto ahead = std::make_unique<TVoxel3DView>();
    // Set before Rebuild, since RebuildPoints takes these points only if their scale equals that
    // of the view on show.
    ahead->Scale = Preview3D->Scale;
    if (!ahead->Rebuild(*s, GameNormalsXYZ(s->Tailer.NormalsMode))) {
        return; // the refresh at the end builds them, or says why it cannot
    }
    ahead->PrepareOrder();
    // Handed over only when complete: after a failed build, Ahead and AheadFrom keep their former
    // values. The section's address is stored with the points to tell later whose they are.
    Ahead = std::move(ahead);
    AheadFrom = s;
}

void TPreview3DPanel::StartEnded() {
    // Cleared before the refresh, so that any later resize draws directly instead of setting a
    // flag nobody would look at again.
    Starting = false;
    if (RefreshDue) {
        RefreshDue = false;
        btn3DRefreshViewClick();
    }
}

void TPreview3DPanel::ShowColours() {
    std::array<TColor, 256> colours{};
    // Reads exactly 256 colours with no check, so All() must hold at least that many.
    std::copy_n(Context.Colours.All().begin(), colours.size(), colours.begin());
    Preview3D->SetPalette(colours);
    if (Preview3D->Built()) {
        RotatePreview3D(0, 0); // the same points in the new colours
    }
}

void TPreview3DPanel::Forget() {
    Preview3D->Forget();
    // An empty canvas leaves just the background to paint until the next successful draw.
    Preview3DPicture = TCanvas();
    pb->update();
}

void TPreview3DPanel::DocumentChanged(const TDocumentChange& c) {
    // An edit does not redraw the preview here: it only stops the points built ahead from being
    // used, and the picture on show waits for the next refresh or rebuild.
    if (c.Has(ChangeCells | ChangeSection | ChangeSectionList | ChangeHeader | ChangeActive |
              ChangeModel)) {
        AheadFrom = nullptr; // the points built ahead are not the section's any more
    }
    if (c.Has(ChangeModel)) {
        Forget();                            // nothing of the model before stays on show
        // Outside the start this leaves the flag as it was. With Starting true and no resize yet,
        // false becomes true, so StartEnded refreshes even if the box never changes size.
        RefreshDue = RefreshDue || Starting; // a model the start brings is shown when it ends
    }
}

} // namespace quolm
