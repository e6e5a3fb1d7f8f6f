/*
 * Draws the normals sphere and turns clicks on it into normal numbers, with painting, picking and
 * Update each calling Prepare first, so that Sphere works from the current section, view and box
 * size.
 */
#include "app/NormalPickerPanel.h"

#include <QMouseEvent>

#include "app/NormalsXYZ.h"
#include "app/PaintBox.h"

namespace quolm {

namespace {

constexpr int PickerSide = 133; // the left bar's width inside its margins

} // namespace

TNormalPickerPanel::TNormalPickerPanel(TEditorContext& context, QWidget* parent)
    : QObject(parent), Context(context) {
    cnvNormalPicker = new TPaintBox("cnvNormalPicker", parent);
    cnvNormalPicker->setFixedSize(PickerSide, PickerSide);
    cnvNormalPicker->setToolTip("The direction of a normal, seen as the editing view sees the "
                                "section: a click picks the normal nearest to it");
    cnvNormalPicker->OnPaint = [this](TPaintBox&, TCanvas& canvas) {
        Prepare();
        Sphere.Paint(canvas, Context.Colours, Context.Tools.ActiveNormal);
    };
    cnvNormalPicker->OnMouseUp = [this](TPaintBox&, QMouseEvent& e) {
        Prepare();
        const int normal = Sphere.PickAt(e.pos().x(), e.pos().y());
        // A negative result means that no normal was picked; OnPicked may also be unset, and the
        // click then does nothing.
        if (normal >= 0 && OnPicked) {
            OnPicked(normal);
        }
    };
    cnvNormalPicker->hide();
}

void TNormalPickerPanel::Prepare() {
    const TVoxelSection* s = Context.Section();
    Sphere.SetTable(s ? NormalsXYZ(s->Tailer.NormalsMode) : std::span<const float>());
    if (const TSectionEditorState* shown = Context.State()) {
        // Without an editor state the axes set last stay in use, while the table above is replaced
        // every time, by an empty one when there is no section.
        Sphere.SetAxes(ScreenAxesOf(*shown->Views[0]));
    }
    Sphere.SetBox(cnvNormalPicker->width(), cnvNormalPicker->height());
}

void TNormalPickerPanel::Update() {
    cnvNormalPicker->setVisible(Context.Spectrum() == ModeNormals);
    Prepare();
    cnvNormalPicker->repaint();
}

} // namespace quolm
