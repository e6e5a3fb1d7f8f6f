/*
 * Builds the tool buttons with their option panels and writes what the user picks into the tool
 * session, Context.Tools. A main button sets the tool, and some also show a panel whose own
 * buttons set the details and hide it again. The session reports back through OnError and OnPick;
 * picks from a tool and from SelectColourAt meet in PickFrom. Buttons are kept in step by
 * setChecked, which does not emit clicked, so the Select methods do not set off the click
 * handlers.
 */
#include "app/ToolPanel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

#include "app/PaintBox.h"
#include "app/SliceViews.h"
#include "platform/MessageBox.h"
#include "platform/qt/ToolButtons.h"

namespace quolm {

namespace {

constexpr TToolButtonLook ToolLook{QSize(64, 22), true};

// The panel is hidden at once, since a new child would otherwise show together with its parent.
QWidget* OptionPanel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setLayout(new QHBoxLayout);
    panel->layout()->setContentsMargins(0, 0, 0, 0);
    panel->layout()->setSpacing(1);
    panel->hide();
    return panel;
}

} // namespace

// The two handlers take the parameters, not the members Context and Views, which are declared
// after them and so are bound later.
TToolPanel::TToolPanel(TEditorContext& context, TSliceViews& views, QWidget* parent)
    : QObject(parent), SelectionMouse(context, views), ToolMouse(context, views), Context(context),
      Views(views) {
    pnlTools = BuildButtons(parent);
    Context.Tools.OnError = [](const std::string& text) {
        MessageDlg(text, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    };
    Context.Tools.OnPick = [this](const TVoxelUnpacked& voxel) { PickFrom(voxel); };
    ToolMouse.OnClick = [this] { HideToolOptions(); };
    // Needs the buttons that BuildButtons made: it sets the Smooth option and the brush caption
    // for the current spectrum.
    SpectrumChanged();
}

TToolPanel::~TToolPanel() = default;

QWidget* TToolPanel::BuildButtons(QWidget* parent) {
    auto* tools = new QWidget(parent);
    tools->setObjectName("pnlTools");
    auto* column = new QVBoxLayout(tools);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    btnPaint = MakeToolButton("btnPaint", "Draw", "Draw", tools, ToolLook);
    QToolButton* fill = MakeToolButton("BtnFill", "Fill", "Fill", tools, ToolLook);
    btnRect = MakeToolButton("btnRect", "Rect", "Rectangle", tools, ToolLook);
    QToolButton* erase = MakeToolButton("btnErase", "Erase", "Erase", tools, ToolLook);
    SpeedButton3 = MakeToolButton("SpeedButton3", "Brush", "Brush", tools, ToolLook);
    QToolButton* pick =
        MakeToolButton("SpeedButton4", "Pick", "Color Select Tool", tools, ToolLook);
    QToolButton* line = MakeToolButton("btnLine", "Line", "Line Tool", tools, ToolLook);
    QToolButton* zoom =
        MakeToolButton("btnZoom", "Zoom", "Magnify (disabled for now)", tools, ToolLook);
    QToolButton* select = MakeToolButton(
        "btnSelect", "Select", "Select a box (Shift adds, Ctrl takes away)", tools, ToolLook);
    QToolButton* selectColour = MakeToolButton(
        "btnSelectColour", "Wand", "Select the cells of one colour (Shift adds, Ctrl takes away)",
        tools, ToolLook);
    line->setEnabled(false);
    zoom->setEnabled(false);
    auto* group = new QButtonGroup(tools);
    QToolButton* buttons[] = {btnPaint, fill, btnRect, erase,  SpeedButton3,
                              pick,     line, zoom,    select, selectColour};
    for (int i = 0; i < 10; ++i) {
        group->addButton(buttons[i]);
        // Two columns, filled row by row: the brush at index 4 lands in row 2, column 0.
        grid->addWidget(buttons[i], i / 2, i % 2);
    }
    btnPaint->setChecked(true);
    column->addLayout(grid);

    connect(btnPaint, &QToolButton::clicked, this, [this] { SelectTool(ToolDraw); });
    connect(fill, &QToolButton::clicked, this, [this] { SelectTool(ToolFill); });
    connect(erase, &QToolButton::clicked, this, [this] { SelectTool(ToolErase); });
    connect(pick, &QToolButton::clicked, this, [this] { SelectTool(ToolColourSelect); });
    connect(select, &QToolButton::clicked, this, [this] { SelectTool(ToolSelect); });
    connect(selectColour, &QToolButton::clicked, this, [this] {
        SelectTool(ToolSelectColour);
        // SelectTool has just hidden the option panels, so the region panel can only be shown
        // after it.
        pnlRegion->show();
    });
    connect(btnRect, &QToolButton::clicked, this, [this] {
        HideToolOptions();
        Context.Tools.Tool = ToolRectangle;
        pnlRect->show();
        // State 1 is a rectangle waiting for its second click; going back to 0 forgets the first
        // one.
        Context.Tools.RectangleState = 0;
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        HideToolOptions();
        Context.Tools.Tool = ToolBrush;
        Context.Tools.BrushSize = 0;
        pnlBrush->show();
    });
    for (QToolButton* unsupported : {line, zoom}) {
        connect(unsupported, &QToolButton::clicked, this, [this] {
            HideToolOptions();
            ShowMessage("Not supported yet!");
        });
    }

    pnlRect = OptionPanel("pnlRect", tools);
    btnRect1 = MakeToolButton("btnRect1", "Outline", "Rectangle", pnlRect, ToolLook);
    btnRect2 = MakeToolButton("btnRect2", "Filled", "Filled rectangle", pnlRect, ToolLook);
    auto* rectGroup = new QButtonGroup(pnlRect);
    for (QToolButton* b : {btnRect1, btnRect2}) {
        rectGroup->addButton(b);
        pnlRect->layout()->addWidget(b);
    }
    btnRect1->setChecked(true);
    connect(btnRect1, &QToolButton::clicked, this, [this] { SelectRectangle(false); });
    connect(btnRect2, &QToolButton::clicked, this, [this] { SelectRectangle(true); });
    column->addWidget(pnlRect);

    pnlBrush = OptionPanel("pnlBrush", tools);
    // A QWidget refuses a second layout, so the row from OptionPanel has to be deleted before the
    // column is installed.
    delete pnlBrush->layout(); // the sizes in a row, the Smooth option below them
    auto* brushRows = new QVBoxLayout(pnlBrush);
    brushRows->setContentsMargins(0, 0, 0, 0);
    brushRows->setSpacing(1);
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(1);
    brushRows->addLayout(sizes);
    auto* brushGroup = new QButtonGroup(pnlBrush);
    for (int size = 0; size < 4; ++size) {
        // Names and captions count from 1 while BrushSize counts from 0: btnBrush3 selects size 2.
        const QByteArray name = QString("btnBrush%1").arg(size + 1).toLatin1();
        btnBrush[size] =
            MakeToolButton(name.constData(), QString::number(size + 1),
                           QString("Brush size %1").arg(size + 1), pnlBrush, {QSize(31, 22), true});
        brushGroup->addButton(btnBrush[size]);
        sizes->addWidget(btnBrush[size]);
        connect(btnBrush[size], &QToolButton::clicked, this, [this, size] { SelectBrush(size); });
    }
    btnBrush[0]->setChecked(true);
    btnBrushSmooth =
        MakeToolButton("btnBrushSmooth", "Smooth",
                       "Smooth normals: the brush gives each voxel it passes over the normal of "
                       "the surface around it (Normals spectrum)",
                       pnlBrush, {QSize(127, 22), true});
    // The Smooth button stays out of brushGroup, so it goes on and off without changing the chosen
    // size.
    brushRows->addWidget(btnBrushSmooth);
    connect(btnBrushSmooth, &QToolButton::clicked, this, [this](bool on) {
        SetBrushSmooth(on);
        pnlBrush->hide();
    });
    column->addWidget(pnlBrush);

    // Where the colour Select tool spreads.
    pnlRegion = OptionPanel("pnlRegion", tools);
    auto* regionGroup = new QButtonGroup(pnlRegion);
    const std::pair<const char*, TRegionScope> scopes[] = {{"Slice", TRegionScope::Slice},
                                                           {"Section", TRegionScope::Section}};
    for (const auto& [caption, scope] : scopes) {
        const QByteArray name = QString("btnRegion%1").arg(caption).toLatin1();
        QToolButton* b =
            MakeToolButton(name.constData(), caption,
                           QString("Select the connected cells of the colour in the %1")
                               .arg(QString(caption).toLower()),
                           pnlRegion, ToolLook);
        regionGroup->addButton(b);
        pnlRegion->layout()->addWidget(b);
        // The session's current scope decides which button starts checked, so the panel and the
        // tool agree from the start.
        b->setChecked(scope == Context.Tools.RegionScope);
        connect(b, &QToolButton::clicked, this, [this, scope = scope] {
            Context.Tools.RegionScope = scope;
            pnlRegion->hide();
        });
    }
    column->addWidget(pnlRegion);

    pnlZoom = OptionPanel("pnlZoom", tools); // the magnifier's options: never shown
    for (const char* factor : {"1x", "2x", "4x"}) {
        const QByteArray name = (QString("BtnZoom") + factor).toLatin1();
        pnlZoom->layout()->addWidget(
            MakeToolButton(name.constData(), factor, factor, pnlZoom, ToolLook));
    }
    column->addWidget(pnlZoom);
    return tools;
}

// The panels close first and OnToolChanged runs last, when Tool already holds the new mode. A
// caller that wants a panel open shows it after this returns.
void TToolPanel::SelectTool(TToolMode mode) {
    HideToolOptions();
    Context.Tools.Tool = mode;
    if (mode == ToolSelect) {
        Context.Selection.ResetSliceRange(); // a box starts in the cursor's slice
    }
    if (OnToolChanged) {
        OnToolChanged();
    }
}

// The size indexes btnBrush and must be 0 to 3. The main brush button is checked as well, because
// the call need not follow a click on it.
void TToolPanel::SelectBrush(int size) {
    Context.Tools.Tool = ToolBrush;
    Context.Tools.BrushSize = size;
    btnBrush[std::size_t(size)]->setChecked(true);
    SpeedButton3->setChecked(true);
    pnlBrush->hide();
}

// Switching the option on or off also makes the brush the active tool. The flag is stored whatever
// the spectrum; ShowBrushCaption decides whether it shows.
void TToolPanel::SetBrushSmooth(bool on) {
    Context.Tools.Tool = ToolBrush;
    Context.Tools.BrushSmooth = on;
    btnBrushSmooth->setChecked(on);
    SpeedButton3->setChecked(true);
    ShowBrushCaption();
}

// Only the button is disabled outside Normals. BrushSmooth keeps its value here, so the option is
// still on when that spectrum returns.
void TToolPanel::SpectrumChanged() {
    btnBrushSmooth->setEnabled(Context.Spectrum() == ModeNormals);
    ShowBrushCaption();
}

void TToolPanel::ShowBrushCaption() {
    // Both conditions are needed: with the flag on in another spectrum the button still reads
    // Brush.
    const bool smooth = Context.Tools.BrushSmooth && Context.Spectrum() == ModeNormals;
    SpeedButton3->setText(smooth ? "Smooth" : "Brush");
}

void TToolPanel::SelectRectangle(bool filled) {
    Context.Tools.Tool = filled ? ToolRectangleFilled : ToolRectangle;
    pnlRect->hide();
    // The main button takes over the caption of the option, so it reads Filled after
    // SelectRectangle(true).
    btnRect->setText(filled ? btnRect2->text() : btnRect1->text()); // the chosen glyph
    (filled ? btnRect2 : btnRect1)->setChecked(true);
    btnRect->setChecked(true);
}

void TToolPanel::HideToolOptions() {
    pnlRect->hide();
    pnlBrush->hide();
    pnlZoom->hide();
    pnlRegion->hide();
}

// Works from the cell stored by the last mapping in view v, not from the pointer, so that mapping
// must come first. Without a section, or with the cell outside the grid, nothing happens.
void TToolPanel::SelectColourAt(int v) {
    const TCell& m = Views.MouseCell[std::size_t(v)];
    const TVoxelSection* s = Context.Section();
    if (s && s->InGrid(m.X, m.Y, m.Z)) {
        PickFrom(s->GetVoxel(m.X, m.Y, m.Z));
    }
}

// An empty voxel brings up the error message and changes nothing. For a used one the change of the
// active colour or normal is left to OnPicked, and without it the pick has no effect.
void TToolPanel::PickFrom(const TVoxelUnpacked& voxel) {
    if (!voxel.Used) {
        MessageDlg("Select Colour triggered despite no colour under the cursor!",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    } else if (OnPicked) {
        OnPicked(voxel);
    }
}

} // namespace quolm
