// The palette panel, the active colour and normal, and the spectrum switch.

#include <QAction>
#include <QFrame>
#include <QLabel>

#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "views/PalettePanel.h"

namespace quolm {

namespace {

// Gives the index in decimal and as three hexadecimal digits: 10 becomes "10 (0x00A)" and 255
// becomes "255 (0x0FF)". Upper-casing also turns the prefix into "0X", which the last step puts
// back.
QString IndexCaption(int i) {
    return QString("%1 (0x%2)").arg(i).arg(i, 3, 16, QChar('0')).toUpper().replace("0X", "0x");
}

} // namespace

void TFrmMain::ShowActiveValue(int i, TColor colour) {
    // A TColor holds red in its lowest byte, then green, then blue: 0x0000FF is shown as #ff0000.
    const QColor shown(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    pnlActiveColour->setStyleSheet(
        QString("QFrame#pnlActiveColour { background-color: %1; }").arg(shown.name()));
    lblActiveColour->setText(IndexCaption(i));
    cnvPalette->repaint();
}

void TFrmMain::SetActiveColour(int i) {
    if (i < 0 || i > 255) {
        return;
    }
    ActiveColour = i;
    ShowActiveValue(i, ColourTable[i]);
}

void TFrmMain::SetActiveNormal(int i) {
    if (i < 0 || i > ColourTable.NormalsCount()) {
        return;
    }
    ActiveNormal = i;
    // The colours that stand for normals share ColourTable with the palette and start at
    // ColourNormalsBase, while the caption shows the normal's own number.
    ShowActiveValue(i, ColourTable[ColourNormalsBase + i]);
}

void TFrmMain::cnvPaletteMouseUp(int x, int y) {
    const int i = PaletteIndexAt(x, y, cnvPalette->width(), cnvPalette->height());
    if (SpectrumMode == ModeNormals) {
        SetActiveNormal(i);
    } else {
        SetActiveColour(i);
    }
}

// SpectrumMode is set before the palette is repainted, and the voxel file gets the mode before the
// views are refreshed, so both draw in the new mode.
void TFrmMain::SetSpectrum(TSpectrumMode mode) {
    SpectrumMode = mode;
    lblPalette->setText(mode == ModeNormals ? " Palette > Normals " : " Palette > Colours ");
    cnvPalette->repaint();
    VoxelFile()->SetSpectrum(mode);
    RefreshViews();
}

} // namespace quolm
