#pragma once
// The colours: the palette panel of the left bar with the active colour or normal, the
// spectrum the views and tools work in, and what the colour indexes are drawn with (View >
// Palette and View > House Colour, kept in the settings and named in the status bar).

#include <QObject>
#include <functional>
#include <optional>

#include "app/EditorContext.h"
#include "resources/Palettes.h"

class QFrame;
class QLabel;
class QMenu;
class QWidget;

namespace quolm {

class TNormalPickerPanel;
class TPaintBox;
struct TStandIns;

class TColourPanel : public QObject {
    Q_OBJECT
public:
    TColourPanel(TEditorContext& context, TStandIns& standIns, QWidget* parent);
    ~TColourPanel() override;

    // The left bar's palette widgets: its caption, the palette and the active value's row.
    QLabel* Caption() const { return lblPalette; }
    TPaintBox* Palette() const { return cnvPalette; }
    QWidget* ActiveRow() const { return pnlPalette; }
    // The direction picker below them, shown in the Normals spectrum.
    TNormalPickerPanel* NormalPicker() const { return Picker; }
    // The View menu's Palette and House Colour submenus, and the status bar's panel.
    void BuildMenus(QMenu* view, QWidget* statusBar);

    void SetActiveColour(int i);
    void SetActiveNormal(int i);
    void cnvPaletteMouseUp(int x, int y);
    void SetSpectrum(TSpectrumMode mode);
    void SetPaletteChoice(TPaletteChoice choice);
    // Loads a palette file and shows it; a file that is not a palette is reported and the
    // current palette stays. Gives whether it was loaded.
    bool LoadPaletteFile(const std::string& file);
    void mnuLoadPaletteFileClick();
    // House colour k of the eight (-1: none) as the player colour.
    void SetHouseColour(int house);
    // Any player colour, or none; the games remap entries 16 to 31 with it.
    void SetPlayerColour(std::optional<TRgb> colour);
    // View > House Colour > Other Colour...: a colour from the colour picker.
    void mnuHouseOtherClick();
    // The palette colours map to and from in files: the choice without the house colour.
    TRgbPalette PaletteInUse() const;

    TDisplayPalette DisplayPalette;
    // The colour table changed: whatever draws with it draws again.
    std::function<void()> OnColoursChanged;
    // The spectrum changed: the views take the other index of every voxel.
    std::function<void()> OnSpectrumChanged;

private:
    // The colour table from the palette choice, the house colour and the open model.
    void ApplyDisplayPalette();
    void ShowActiveValue(int i, TColor colour);
    void DocumentChanged(const TDocumentChange& change);

    TEditorContext& Context;
    TStandIns& StandIns;
    QWidget* Window;
    QLabel* lblPalette = nullptr;
    TPaintBox* cnvPalette = nullptr;
    TNormalPickerPanel* Picker = nullptr;
    QWidget* pnlPalette = nullptr;
    QFrame* pnlActiveColour = nullptr;
    QLabel* lblActiveColour = nullptr;
    QLabel* pnlDisplayPalette = nullptr;
    QMenu* mnuPalette = nullptr;
    QMenu* mnuHouse = nullptr;
    int Subscription = 0;
};

} // namespace quolm
