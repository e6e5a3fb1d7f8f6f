// View > Palette and View > House Colour: what the views and the palette panel draw a model's
// colour indexes with, shown in the status bar; the palette choice is kept in the settings.

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include "app/Configuration.h"
#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

// Indexed by TPaletteChoice, so the order must match that enum. Each word is both the value stored
// under "Palette" and the tail of a menu item's object name, as in mnuPalettemodel; changing one
// orphans saved settings and breaks the lookups in ShowDisplayPalette.
const char* const ChoiceNames[] = {"builtin", "model", "file"};

// The settings file, looked up each time so that the user's config folder (XDG_CONFIG_HOME)
// is the one in force.
std::unique_ptr<QSettings> ColourSettings() {
    // The caller owns the object, and its destructor writes pending values. A setValue on the
    // temporary is therefore on its way to disk by the end of that statement.
    return std::make_unique<QSettings>(QFile::decodeName(TConfiguration::FileName().c_str()),
                                       QSettings::IniFormat);
}

// The object name is how ShowDisplayPalette finds the item again. The group is exclusive, so
// checking one item unchecks the previous one.
QAction* CheckableItem(QMenu* menu, QActionGroup* group, const QString& name,
                       const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

// The colour table, the menus' check marks and the status bar for the palette chosen.
void ShowDisplayPalette(TFrmMain& window) {
    // Needs every menu item and the status label to exist already, as the lookups below are used
    // without a null check.
    const TVoxel& model = *window.VoxelFile();
    const TDisplayPalette& display = window.DisplayPalette;
    // Without a loaded model there is no palette to point at, and the remap range falls back to 16
    // to 31.
    const std::uint8_t* own = model.Loaded ? &model.Header.Palette[0][0] : nullptr;
    const int start = model.Loaded ? model.Header.StartPaletteRemap : 16;
    const int end = model.Loaded ? model.Header.EndPaletteRemap : 31;
    window.ColourTable.SetPalette(display.Compose(own, start, end));

    const bool hasOwn = HasPalette(own);
    window.findChild<QAction*>("mnuPalettemodel")->setEnabled(hasOwn);
    // setChecked does not emit triggered, so moving the mark here cannot start another palette
    // change.
    window.findChild<QAction*>(QString("mnuPalette") + ChoiceNames[display.Choice])
        ->setChecked(true);
    const QString house = display.House < 0 ? "None" : HouseColourName(display.House);
    // Spaces are dropped exactly as when the items were made: no house colour gives mnuHouseNone,
    // and a two-word name is joined into one.
    window.findChild<QAction*>("mnuHouse" + QString(house).remove(' '))->setChecked(true);
    // Only the wording changes when the model lacks a palette; Choice stays PaletteModel and its
    // item stays checked, though disabled.
    const std::string palette = display.Choice == PaletteModel && !hasOwn
                                    ? "Built-in (the model has no palette)"
                                    : display.Describe();
    window.findChild<QLabel*>("pnlDisplayPalette")
        ->setText(QString::fromStdString(" Palette: " + palette + " ") + "| House: " + house + " ");
}

} // namespace

void TFrmMain::SetUpColoursAndMagica() {
    // Held in a replaceable callable. Cancelling gives an empty string, which
    // mnuLoadPaletteFileClick tests for.
    ChoosePaletteFile = [this](const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder,
                                            "Palette Files (*.pal);;All Files (*)")
            .toStdString();
    };
    QAction* before = findChild<QAction*>("mnuSpectrumItem");
    // The action that follows mnuSpectrumItem: with that item at index 3, this is index 4. If it
    // is the last one, value() gives null and insertMenu appends. Both submenus go in before this
    // action, so Palette precedes House Colour.
    QAction* after = mnuView->actions().value(mnuView->actions().indexOf(before) + 1);
    auto* palette = new QMenu("&Palette", mnuView);
    palette->setObjectName("mnuPalette");
    mnuView->insertMenu(after, palette)->setObjectName("mnuPaletteItem");
    auto* choices = new QActionGroup(this);
    const QString captions[] = {"Built-in", "Model's Own"};
    for (int choice = PaletteBuiltin; choice <= PaletteModel; ++choice) {
        connect(CheckableItem(palette, choices, QString("mnuPalette") + ChoiceNames[choice],
                              captions[choice]),
                &QAction::triggered, this,
                [this, choice] { SetPaletteChoice(TPaletteChoice(choice)); });
    }
    // Clicking checks this item before any file is read, so the cancel and failure paths have to
    // move the mark back.
    QAction* file = CheckableItem(palette, choices, "mnuPalettefile", "Load Palette File...");
    connect(file, &QAction::triggered, this, [this] { mnuLoadPaletteFileClick(); });

    auto* house = new QMenu("&House Colour", mnuView);
    house->setObjectName("mnuHouseColour");
    mnuView->insertMenu(after, house)->setObjectName("mnuHouseColourItem");
    auto* houses = new QActionGroup(this);
    // -1 stands for no house colour, which gives one item more than HouseColourCount.
    for (int k = -1; k < HouseColourCount; ++k) {
        const QString caption = k < 0 ? "None" : HouseColourName(k);
        connect(CheckableItem(house, houses, "mnuHouse" + QString(caption).remove(' '), caption),
                &QAction::triggered, this, [this, k] { SetHouseColour(k); });
    }

    auto* shown = new QLabel(this);
    shown->setObjectName("pnlDisplayPalette");
    shown->setFrameShape(QFrame::Panel);
    shown->setFrameShadow(QFrame::Sunken);
    const auto* bar = findChild<QWidget*>("pnlStatusbar");
    // Index 0 is the caption and 1 the file name, so 2 lands right after them. This relies on the
    // order in BuildStatusBar.
    if (auto* status = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr) {
        status->insertWidget(2, shown); // after the open file
    } else {
        statusBar()->addPermanentWidget(shown);
    }

    const auto settings = ColourSettings();
    const QString choice = settings->value("Palette", "builtin").toString();
    const QString last = settings->value("PaletteFile").toString();
    // Kept whatever the choice is, so that the file dialog can open in the last folder used.
    DisplayPalette.FileName = last.toStdString();
    if (choice == "model") {
        DisplayPalette.Choice = PaletteModel;
    } else if (choice == "file" && !last.isEmpty()) {
        // The qualifier picks the free function. The member of the same name would show a message
        // and write the settings; here a failed load is silent and leaves the stored choice for
        // the next start.
        const TPaletteLoad load = quolm::LoadPaletteFile(last.toStdString());
        if (load.Ok) { // a palette file gone since stays unused until it is chosen again
            DisplayPalette.Choice = PaletteFile;
            DisplayPalette.FilePalette = load.Palette;
        }
    }
    ShowDisplayPalette(*this);
    SetUpMagicaMenu();
}

// For PaletteFile, FilePalette must be filled in first, as LoadPaletteFile does, because the
// colours are composed before this returns.
void TFrmMain::SetPaletteChoice(TPaletteChoice choice) {
    DisplayPalette.Choice = choice;
    ColourSettings()->setValue("Palette", ChoiceNames[choice]);
    ApplyDisplayPalette();
}

// Nothing is stored until the load has succeeded, so a bad file leaves the palette, its name and
// the settings as they were.
bool TFrmMain::LoadPaletteFile(const std::string& file) {
    const TPaletteLoad load = quolm::LoadPaletteFile(file);
    if (!load.Ok) {
        MessageDlg(load.Error + ". The current palette stays.", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        ApplyDisplayPalette(); // puts the check mark back on the palette in use
        return false;
    }
    DisplayPalette.FilePalette = load.Palette;
    DisplayPalette.FileName = file;
    ColourSettings()->setValue("PaletteFile", QString::fromStdString(file));
    SetPaletteChoice(PaletteFile);
    return true;
}

void TFrmMain::mnuLoadPaletteFileClick() {
    const QString last = QString::fromStdString(DisplayPalette.FileName);
    const std::string file =
        ChoosePaletteFile("Load Palette File", last.isEmpty() ? QString() : QFileInfo(last).path());
    if (file.empty()) {
        ApplyDisplayPalette();
        return;
    }
    LoadPaletteFile(file);
}

// Takes -1 for none, or an index below HouseColourCount. Unlike the palette choice, it is not
// written to the settings.
void TFrmMain::SetHouseColour(int house) {
    DisplayPalette.House = house;
    ApplyDisplayPalette();
}

// Works on a copy with the house colour switched off, so the display keeps its own. The remap
// range is passed as 0, 0 because no house colour is chosen.
TRgbPalette TFrmMain::PaletteInUse() const {
    TDisplayPalette plain = DisplayPalette;
    plain.House = -1;
    return plain.Compose(VoxelFile()->Loaded ? &VoxelFile()->Header.Palette[0][0] : nullptr, 0, 0);
}

void TFrmMain::ApplyDisplayPalette() {
    // Comes first: it refills ColourTable, which the active colour below is read from.
    ShowDisplayPalette(*this);
    ShowPreview3DColours();
    // The active colour panel follows once a colour has been shown in it.
    if (SpectrumMode == ModeColours && !lblActiveColour->text().isEmpty()) {
        ShowActiveValue(ActiveColour, ColourTable[ActiveColour]);
    } else {
        cnvPalette->repaint();
    }
    RepaintViews();
}

} // namespace quolm
