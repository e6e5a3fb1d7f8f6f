// The 3-D preview below the side views: its tool strip, its picture and its zoom pop-up. The
// picture changes only when the user asks (refresh, rotate, zoom, Lit) or the panel is resized.

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "normals/NormalTables.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

// Makes one flat button of the strip. The fixed size suits a single letter or an icon, and the
// parent widget owns the button.
QToolButton* StripButton(const char* name, const QString& text, const QString& hint,
                         QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(18, 20);
    return button;
}

// Calls back when the watched widget has a new size.
class TResizeWatcher : public QObject {
public:
    // The watcher becomes a child of the widget it watches, so Qt deletes both together and the
    // caller need not keep it.
    TResizeWatcher(QWidget* watched, std::function<void()> onResize)
        : QObject(watched), OnResize(std::move(onResize)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // Qt has already given the widget its new size when this event arrives, so the
            // callback can read the new width and height.
            OnResize();
        }
        // The event is not swallowed: the widget still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> OnResize;
};

} // namespace

// Builds the strip, the image below it and the zoom pop-up, then connects them. The image must
// exist before the pop-up and the resize watcher are attached to it.
void TFrmMain::BuildPreview3DPanel() {
    auto* layout = new QVBoxLayout(pnlView3);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    Panel1 = new QWidget(pnlView3);
    Panel1->setObjectName("Panel1");
    // The strip never widens the right bar: a narrow bar cuts it off at the right.
    Panel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* strip = new QHBoxLayout(Panel1);
    strip->setContentsMargins(0, 0, 0, 1);
    strip->setSpacing(0);
    btn3DRefreshView = StripButton("btn3DRefreshView", {}, "Refresh View", Panel1);
    btn3DRefreshView->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btn3DRotateX = StripButton("btn3DRotateX", "X", "Rotate X", Panel1);
    btn3DRotateY = StripButton("btn3DRotateY", "Y", "Rotate Y", Panel1);
    btn3DRotateZ = StripButton("btn3DRotateZ", "Z", "Rotate Z", Panel1);
    spin3Djmp = new QSpinBox(Panel1);
    spin3Djmp->setObjectName("spin3Djmp");
    spin3Djmp->setToolTip("Rotate Step Size");
    // The minimum of 1 also means that a rotate button never asks for a turn of 0.
    spin3Djmp->setRange(1, 99); // two characters at most
    spin3Djmp->setValue(10);
    spin3Djmp->setFixedSize(38, 20);
    btn3DLit = StripButton("btn3DLit", "Lit", "Shade by normals", Panel1);
    // Checkable, so that the button itself shows whether shading is on; btn3DLitClick reads that
    // state.
    btn3DLit->setCheckable(true);
    btn3DLit->setFixedWidth(22);
    // The order of this list is the order on the strip, from left to right.
    for (QWidget* w : std::initializer_list<QWidget*>{btn3DRefreshView, btn3DRotateX, btn3DRotateY,
                                                      btn3DRotateZ, spin3Djmp, btn3DLit}) {
        strip->addWidget(w);
    }
    strip->addStretch(1);
    layout->addWidget(Panel1);
    pb = new TPaintBox("pb", pnlView3);
    // Painting only copies the finished picture. The fill comes first to cover whatever the
    // picture does not, which is the whole area while there is no picture.
    pb->OnPaint = [this](TPaintBox&, TCanvas& canvas) {
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), ButtonFaceColour);
        canvas.DrawBitmap(0, 0, Preview3DPicture);
    };
    // The stretch of 1 gives the image all the height the strip leaves.
    layout->addWidget(pb, 1);

    popup3dview = new QMenu(this);
    popup3dview->setObjectName("popup3dview");
    mnu3DZoomIn = popup3dview->addAction("Zoom &In");
    mnu3DZoomIn->setObjectName("mnu3DZoomIn");
    mnu3DZoomOut = popup3dview->addAction("Zoom &Out");
    mnu3DZoomOut->setObjectName("mnu3DZoomOut");
    pb->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position within the image, while a pop-up is placed in screen
    // coordinates.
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
}

void TFrmMain::SetPreview3DEditable(bool value) {
    for (QWidget* w : std::initializer_list<QWidget*>{btn3DRotateX, btn3DRotateY, btn3DRotateZ,
                                                      btn3DRefreshView, spin3Djmp, btn3DLit}) {
        w->setEnabled(value);
    }
}

// Builds the preview's points again from the active section, with the normals table its
// NormalsMode selects, and then has them drawn. This is how edits to the section reach the
// preview, since drawing alone uses the points built earlier.
void TFrmMain::btn3DRefreshViewClick() {
    if (!ActiveSection() || !Preview3D) {
        return;
    }
    if (!Preview3D->Rebuild(*ActiveSection(),
                            GameNormalsXYZ(ActiveSection()->Tailer.NormalsMode))) {
        MessageDlg("Not enough memory to show this section in the 3-D preview. The preview is "
                   "left as it was.",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    RotatePreview3D(0, -1); // a step of 0 degrees: the new points as they are
}

// The way to the screen for refresh, rotation, Lit and new colours alike. It draws at the size of
// the image, with both amounts 0 meaning draw without turning. The shown picture is replaced only
// after the drawing succeeded.
void TFrmMain::RotatePreview3D(int amountA, int amountB) {
    if (!ActiveSection() || !Preview3D) {
        return;
    }
    // The first use may come before a refresh, so the points are built here on demand. If that
    // fails, the refresh has already told the user and there is nothing to turn.
    if (!Preview3D->Built()) {
        btn3DRefreshViewClick();
        if (!Preview3D->Built()) {
            return;
        }
    }
    // Drawn aside first, so that a failure leaves the picture shown as it was.
    TCanvas picture(pb->width(), pb->height());
    const bool drawn = amountA == 0 && amountB == 0
                           ? Preview3D->Render(picture, picture.Width(), picture.Height())
                           : Preview3D->Rotate(picture, picture.Width(), picture.Height(),
                                               ActiveSection(), amountA, amountB);
    if (!drawn) {
        MessageDlg("Not enough memory to draw the 3-D preview. The preview is left as it was.",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    // The picture is handed over before the repaint is requested, because OnPaint shows whatever
    // Preview3DPicture holds.
    Preview3DPicture = std::move(picture);
    pb->update();
}

void TFrmMain::btn3DRotateXClick() {
    // With the spin box at its starting value of 10, this passes (0, -10).
    RotatePreview3D(0, -spin3Djmp->value());
}

void TFrmMain::btn3DRotateYClick() {
    RotatePreview3D(-spin3Djmp->value(), 0);
}

void TFrmMain::btn3DRotateZClick() {
    RotatePreview3D(spin3Djmp->value(), 0);
}

// Shading changes the colours only: the points stay turned as they are.
void TFrmMain::btn3DLitClick() {
    if (Preview3D) {
        // The flag is set before drawing. With no active section nothing is drawn, but the flag
        // stays set for the next picture.
        Preview3D->Lit = btn3DLit->isChecked();
        RotatePreview3D(0, 0);
    }
}

void TFrmMain::mnu3DZoomInClick() {
    Preview3D->ZoomIn();
    // Goes through a full refresh, not just a redraw, so the points are built again after the zoom
    // has changed.
    btn3DRefreshViewClick();
}

void TFrmMain::mnu3DZoomOutClick() {
    Preview3D->ZoomOut();
    btn3DRefreshViewClick();
}

// Hands the first 256 entries of ColourTable to the preview, to be called after the table has
// changed.
void TFrmMain::ShowPreview3DColours() {
    if (!Preview3D) {
        return;
    }
    std::array<TColor, 256> colours{};
    std::copy_n(ColourTable.All().begin(), colours.size(), colours.begin());
    Preview3D->SetPalette(colours);
    // RotatePreview3D would build missing points, so without this test a mere change of colours
    // would bring up a picture nobody asked for.
    if (Preview3D->Built()) {
        RotatePreview3D(0, 0); // the same points in the new colours
    }
}

// Drops both the points and the picture, for when the section they came from no longer applies.
// With an empty canvas in place, the next paint shows only the background fill.
void TFrmMain::ForgetPreview3D() {
    if (Preview3D) {
        Preview3D->Forget();
    }
    Preview3DPicture = TCanvas();
    pb->update();
}

// A resize builds the points again as well as drawing at the new size. The watcher may fire while
// no section is active or Preview3D does not exist yet; the refresh then returns without doing
// anything.
void TFrmMain::pnlView3Resize() {
    btn3DRefreshViewClick();
}

} // namespace quolm
