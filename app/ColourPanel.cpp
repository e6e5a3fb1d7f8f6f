/*
 * Keeps the active colour or normal, the spectrum and the display palette, and carries each change
 * to the widgets, menus and views that show it. Changes to the palette or the player colour are
 * put in DisplayPalette and then go through ApplyDisplayPalette, which rebuilds the shared colour
 * table and brings check marks, status text and drawing into line with it. Clicks on the palette
 * and picks in the direction picker end in SetActiveColour or SetActiveNormal. Document changes
 * arrive through DocumentChanged. BuildMenus is called once the View menu has its spectrum item;
 * until then the menu and status parts of ApplyDisplayPalette are skipped.
 */
#include "app/ColourPanel.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <memory>

#include "app/Captions.h"
#include "app/Configuration.h"
#include "app/NormalPickerPanel.h"
#include "app/PaintBox.h"
#include "app/StandIns.h"
#include "platform/MessageBox.h"
#include "resources/PlayerColours.h"
#include "views/PaletteFile.h"
#include "views/PalettePanel.h"

namespace quolm {

namespace {

// Indexed by TPaletteChoice, so the order must follow that enumeration. Each word is both the
// value stored in the settings and the end of a menu item's object name, as in "mnuPalettemodel";
// changing one loses the stored choice and breaks the lookups in ApplyDisplayPalette.
const char* const ChoiceNames[] = {"builtin", "model", "file"};

// The settings file, looked up each time so that the user's config folder (XDG_CONFIG_HOME)
// is the one in force.
std::unique_ptr<QSettings> ColourSettings() {
    return std::make_unique<QSettings>(QFile::decodeName(TConfiguration::FileName().c_str()),
                                       QSettings::IniFormat);
}

QAction* CheckableItem(QMenu* menu, QActionGroup* group, const QString& name,
                       const QString& caption) {
    // The group is exclusive, and a click moves the check mark before the handler runs. A handler
    // that then changes nothing has to call ApplyDisplayPalette to put the mark back.
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

QString IndexCaption(int i) {
    // For 26 the text is first "26 (0x01a)", then "26 (0X01A)" in capitals, and at last "26
    // (0x01A)" with the small x restored.
    return QString("%1 (0x%2)").arg(i).arg(i, 3, 16, QChar('0')).toUpper().replace("0X", "0x");
}

} // namespace

TColourPanel::TColourPanel(TEditorContext& context, TStandIns& standIns, QWidget* parent)
    : QObject(parent), Context(context), StandIns(standIns), Window(parent) {
    lblPalette = CaptionBar("lblPalette", " Palette > Colours", parent);
    cnvPalette = new TPaintBox("cnvPalette", parent);
    // The handler reads the table, spectrum and active colour from Context at each painting, so a
    // repaint is enough to show a change in them.
    cnvPalette->OnPaint = [this](TPaintBox&, TCanvas& canvas) {
        PaintPalette(canvas, Context.Colours, Context.Spectrum(), Context.Tools.ActiveColour);
    };
    cnvPalette->OnMouseUp = [this](TPaintBox&, QMouseEvent& e) {
        cnvPaletteMouseUp(e.pos().x(), e.pos().y());
    };
    pnlPalette = new QWidget(parent);
    pnlPalette->setObjectName("pnlPalette");
    auto* row = new QHBoxLayout(pnlPalette);
    row->setContentsMargins(0, 0, 0, 0);
    pnlActiveColour = new QFrame(pnlPalette);
    pnlActiveColour->setObjectName("pnlActiveColour");
    pnlActiveColour->setFixedSize(33, 17);
    pnlActiveColour->setFrameShape(QFrame::Panel);
    pnlActiveColour->setFrameShadow(QFrame::Sunken);
    pnlActiveColour->setAutoFillBackground(true);
    lblActiveColour = new QLabel(pnlPalette);
    lblActiveColour->setObjectName("lblActiveColour");
    row->addWidget(pnlActiveColour);
    row->addWidget(lblActiveColour, 1);
    Picker = new TNormalPickerPanel(Context, parent);
    Picker->OnPicked = [this](int normal) { SetActiveNormal(normal); };
    Context.Colours.LoadPalette();
    Subscription = Context.Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
}

TColourPanel::~TColourPanel() {
    // The document would otherwise go on calling a function that holds a deleted panel.
    Context.Doc.Unsubscribe(Subscription);
}

void TColourPanel::BuildMenus(QMenu* view, QWidget* statusBar) {
    QAction* before = view->findChild<QAction*>("mnuSpectrumItem");
    // When the spectrum item is the last, value() gives null and insertMenu then appends at the
    // end. Both submenus go in before this same action, so House Colour lands after Palette.
    QAction* after = view->actions().value(view->actions().indexOf(before) + 1);
    mnuPalette = new QMenu("&Palette", view);
    mnuPalette->setObjectName("mnuPalette");
    view->insertMenu(after, mnuPalette)->setObjectName("mnuPaletteItem");
    auto* choices = new QActionGroup(this);
    const QString captions[] = {"Built-in", "Model's Own"};
    // The file choice is left out of the loop because its item must ask for a file before the
    // choice can change.
    for (int choice = PaletteBuiltin; choice <= PaletteModel; ++choice) {
        connect(CheckableItem(mnuPalette, choices, QString("mnuPalette") + ChoiceNames[choice],
                              captions[choice]),
                &QAction::triggered, this,
                [this, choice] { SetPaletteChoice(TPaletteChoice(choice)); });
    }
    QAction* file = CheckableItem(mnuPalette, choices, "mnuPalettefile", "Load Palette File...");
    connect(file, &QAction::triggered, this, [this] { mnuLoadPaletteFileClick(); });

    mnuHouse = new QMenu("&House Colour", view);
    mnuHouse->setObjectName("mnuHouseColour");
    view->insertMenu(after, mnuHouse)->setObjectName("mnuHouseColourItem");
    auto* houses = new QActionGroup(this);
    // -1 stands for no house colour. Spaces are taken out of the caption for the object name, and
    // ApplyDisplayPalette builds the name in the same way to find the item again.
    for (int k = -1; k < HouseColourCount; ++k) {
        const QString caption = k < 0 ? "None" : HouseColourName(k);
        connect(CheckableItem(mnuHouse, houses, "mnuHouse" + QString(caption).remove(' '), caption),
                &QAction::triggered, this, [this, k] { SetHouseColour(k); });
    }
    connect(CheckableItem(mnuHouse, houses, "mnuHouseOther", "Other Colour..."),
            &QAction::triggered, this, [this] { mnuHouseOtherClick(); });

    pnlDisplayPalette = new QLabel(statusBar);
    pnlDisplayPalette->setObjectName("pnlDisplayPalette");
    pnlDisplayPalette->setFrameShape(QFrame::Panel);
    pnlDisplayPalette->setFrameShadow(QFrame::Sunken);
    if (auto* status = qobject_cast<QBoxLayout*>(statusBar->layout())) {
        status->insertWidget(2, pnlDisplayPalette); // after the open file
    }

    const auto settings = ColourSettings();
    const QString choice = settings->value("Palette", "builtin").toString();
    // The last path is remembered whatever the choice is, so that the file dialog can open in its
    // folder.
    const QString last = settings->value("PaletteFile").toString();
    DisplayPalette.FileName = last.toStdString();
    // Any other word, or "file" without a path, leaves DisplayPalette.Choice as it was.
    if (choice == "model") {
        DisplayPalette.Choice = PaletteModel;
    } else if (choice == "file" && !last.isEmpty()) {
        const TPaletteLoad load = quolm::LoadPaletteFile(last.toStdString());
        if (load.Ok()) { // a palette file gone since stays unused until it is chosen again
            DisplayPalette.Choice = PaletteFile;
            DisplayPalette.FilePalette = load.Palette;
        }
    }
    // Last, as it needs both menus, the status panel and the restored choice.
    ApplyDisplayPalette();
}

void TColourPanel::ShowActiveValue(int i, TColor colour) {
    // A TColor holds red in its lowest byte: 0x102030 gives red 0x30, green 0x20 and blue 0x10.
    const QColor shown(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    pnlActiveColour->setStyleSheet(
        QString("QFrame#pnlActiveColour { background-color: %1; }").arg(shown.name()));
    lblActiveColour->setText(IndexCaption(i));
    cnvPalette->repaint();
    Picker->Update();
}

void TColourPanel::SetActiveColour(int i) {
    // An index outside the palette is ignored and the active colour stays.
    if (i < 0 || i > 255) {
        return;
    }
    Context.Tools.ActiveColour = i;
    ShowActiveValue(i, Context.Colours[i]);
}

void TColourPanel::SetActiveNormal(int i) {
    if (i < 0 || i > Context.Colours.NormalsCount()) {
        return;
    }
    Context.Tools.ActiveNormal = i;
    // The normals' shades are in the same table as the colours, from ColourNormalsBase on, while
    // the caption shows the plain normal number.
    ShowActiveValue(i, Context.Colours[ColourNormalsBase + i]);
}

void TColourPanel::cnvPaletteMouseUp(int x, int y) {
    // The panel's present size goes in with the point, as the cells are found from it.
    const int i = PaletteIndexAt(x, y, cnvPalette->width(), cnvPalette->height());
    if (Context.Spectrum() == ModeNormals) {
        SetActiveNormal(i);
    } else {
        SetActiveColour(i);
    }
}

void TColourPanel::SetSpectrum(TSpectrumMode mode) {
    // The mode is set before the repaints, and the section states get it before OnSpectrumChanged,
    // so that listeners find both already changed.
    Context.Tools.Spectrum = mode;
    lblPalette->setText(mode == ModeNormals ? " Palette > Normals " : " Palette > Colours ");
    cnvPalette->repaint();
    Picker->Update();
    Context.States.SetSpectrum(mode);
    if (OnSpectrumChanged) {
        OnSpectrumChanged();
    }
}

void TColourPanel::SetPaletteChoice(TPaletteChoice choice) {
    DisplayPalette.Choice = choice;
    // The settings object lives only for this statement, and its destructor writes the value out.
    ColourSettings()->setValue("Palette", ChoiceNames[choice]);
    ApplyDisplayPalette();
}

bool TColourPanel::LoadPaletteFile(const std::string& file) {
    // The qualifier is needed: without it the name would mean this method, not the free function
    // that reads the file.
    const TPaletteLoad load = quolm::LoadPaletteFile(file);
    if (!load.Ok()) {
        MessageDlg(load.Message + ". The current palette stays.", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        ApplyDisplayPalette(); // puts the check mark back on the palette in use
        return false;
    }
    // Palette and path are replaced only after a good load, so a failed one leaves both as they
    // were. They must be in place before SetPaletteChoice, which composes the colour table.
    DisplayPalette.FilePalette = load.Palette;
    DisplayPalette.FileName = file;
    ColourSettings()->setValue("PaletteFile", QString::fromStdString(file));
    SetPaletteChoice(PaletteFile);
    return true;
}

void TColourPanel::mnuLoadPaletteFileClick() {
    const QString last = QString::fromStdString(DisplayPalette.FileName);
    const std::string file = StandIns.ChoosePaletteFile(
        "Load Palette File", last.isEmpty() ? QString() : QFileInfo(last).path());
    // An empty name means that no file was chosen. The click has already checked the file item, so
    // the mark is put back on the palette in use.
    if (file.empty()) {
        ApplyDisplayPalette();
        return;
    }
    LoadPaletteFile(file);
}

void TColourPanel::SetHouseColour(int house) {
    // -1 and numbers past the last house both give no player colour.
    SetPlayerColour(house >= 0 && house < HouseColourCount ? std::optional(HouseColourRgb(house))
                                                           : std::nullopt);
}

void TColourPanel::SetPlayerColour(std::optional<TRgb> colour) {
    DisplayPalette.House = colour;
    ApplyDisplayPalette();
}

void TColourPanel::mnuHouseOtherClick() {
    // The picker opens on the player colour in use, or on the blue house colour when there is
    // none.
    const TRgb now = DisplayPalette.House.value_or(HouseColourRgb(HouseBlue));
    // ChooseColour may be unset, which counts as nothing chosen.
    const std::optional<TColor> chosen =
        StandIns.ChooseColour ? StandIns.ChooseColour(RGB(now.R, now.G, now.B), "House Colour")
                              : std::nullopt;
    if (!chosen) {
        ApplyDisplayPalette(); // puts the check mark back on the colour in use
        return;
    }
    SetPlayerColour(TRgb{std::uint8_t(*chosen & 0xFF), std::uint8_t((*chosen >> 8) & 0xFF),
                         std::uint8_t((*chosen >> 16) & 0xFF)});
}

TRgbPalette TColourPanel::PaletteInUse() const {
    // The house colour is taken off a copy, so the display keeps it.
    TDisplayPalette plain = DisplayPalette;
    plain.House.reset();
    // VoxelFile must not give null here; a model that is not loaded is allowed and passes no
    // palette on.
    const TVoxel& model = *Context.Doc.VoxelFile();
    return plain.Compose(model.Loaded ? &model.Header.Palette[0][0] : nullptr);
}

void TColourPanel::ApplyDisplayPalette() {
    const TVoxel& model = *Context.Doc.VoxelFile();
    const std::uint8_t* own = model.Loaded ? &model.Header.Palette[0][0] : nullptr;
    // The table is set first, as the drawing and the callback further down use it.
    Context.Colours.SetPalette(DisplayPalette.Compose(own));

    const bool hasOwn = HasPalette(own);
    if (mnuPalette) {
        mnuPalette->findChild<QAction*>("mnuPalettemodel")->setEnabled(hasOwn);
        // setChecked does not emit triggered, so moving the mark does not come back into
        // SetPaletteChoice.
        mnuPalette->findChild<QAction*>(QString("mnuPalette") + ChoiceNames[DisplayPalette.Choice])
            ->setChecked(true);
    }
    const QString house = DisplayPalette.House
                              ? QString::fromStdString(PlayerColourText(*DisplayPalette.House))
                              : "None";
    if (mnuHouse) {
        // No house gives "None" and finds "mnuHouseNone". A player colour whose text matches no
        // item, such as one from the picker, checks Other Colour instead.
        QAction* item = mnuHouse->findChild<QAction*>("mnuHouse" + QString(house).remove(' '));
        (item ? item : mnuHouse->findChild<QAction*>("mnuHouseOther"))->setChecked(true);
    }
    // The choice stays on the model's palette even when this model has none, so a later model that
    // has its own shows it without a new choice.
    const std::string palette = DisplayPalette.Choice == PaletteModel && !hasOwn
                                    ? "Built-in (the model has no palette)"
                                    : DisplayPalette.Describe();
    if (pnlDisplayPalette) {
        pnlDisplayPalette->setText(QString::fromStdString(" Palette: " + palette + " ") +
                                   "| House: " + house + " ");
    }
    // The active colour panel follows once a colour has been shown in it.
    if (Context.Spectrum() == ModeColours && !lblActiveColour->text().isEmpty()) {
        // This repaints the palette as well, which is why only the other branch does it directly.
        ShowActiveValue(Context.Tools.ActiveColour, Context.Colours[Context.Tools.ActiveColour]);
    } else {
        cnvPalette->repaint();
    }
    // Called last, when the table, marks and texts agree.
    if (OnColoursChanged) {
        OnColoursChanged();
    }
}

void TColourPanel::DocumentChanged(const TDocumentChange& c) {
    if (c.Has(ChangeModel)) {
        // The new model's sections show the spectrum in use; its own palette and remap range
        // come with it.
        Context.States.SetSpectrum(Context.Spectrum());
    }
    if (c.Has(ChangeModel | ChangeActive | ChangeHeader)) {
        // With no section the normals table of mode 0 is used. It is built before
        // ApplyDisplayPalette runs, so that what OnColoursChanged draws again has the right
        // normals too.
        const TVoxelSection* s = Context.Section();
        Context.Colours.BuildNormalsSpectrum(NormalsCountForMode(s ? s->Tailer.NormalsMode : 0));
    }
    if (c.Has(ChangeModel | ChangePalette | ChangeHeader)) {
        ApplyDisplayPalette();
    } else if (c.Has(ChangeActive)) {
        // Only when the palette was not applied above, since that already repaints the panel.
        cnvPalette->repaint();
    }
    if (c.Has(ChangeModel | ChangeActive | ChangeHeader | ChangeSectionList)) {
        Picker->Update(); // another table, or another editing view
    }
}

} // namespace quolm
