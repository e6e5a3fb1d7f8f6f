// The editing tools: their buttons and option panels, and the mouse on the three views.

#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "editing/DrawingTools.h"
#include "editing/UndoSystem.h"
#include "platform/MessageBox.h"
#include "views/ViewNavigation.h"

namespace quolm {

namespace {

// Builds the tool buttons with their option panels and turns the mouse on the three views into
// edits and cursor moves. In view 0 a press starts a stroke, and the press, each move and the
// release call ToolStep, which maps the pixel to a cell and applies ToolMode there. On release
// cnvView0Click runs before cnvView0MouseUp: it records the undo step and advances the rectangle,
// then the other takes the last step and ends the stroke. Views 1 and 2 only place the cursor.
// MouseIsDown, StrokeRepainted, RectangleState and MouseVoxel carry the state between events.
QToolButton* ToolButton(const char* name, const QString& text, const QString& hint,
                        QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(64, 22);
    return button;
}

// The panel starts hidden and appears when its tool is chosen; HideToolOptions puts it away again.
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

QWidget* TFrmMain::BuildTools(QWidget* parent) {
    auto* tools = new QWidget(parent);
    tools->setObjectName("pnlTools");
    auto* column = new QVBoxLayout(tools);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    btnPaint = ToolButton("btnPaint", "Draw", "Draw", tools);
    BtnFill = ToolButton("BtnFill", "Fill", "Fill", tools);
    btnRect = ToolButton("btnRect", "Rect", "Rectangle", tools);
    btnErase = ToolButton("btnErase", "Erase", "Erase", tools);
    SpeedButton3 = ToolButton("SpeedButton3", "Brush", "Brush", tools);
    SpeedButton4 = ToolButton("SpeedButton4", "Pick", "Color Select Tool", tools);
    btnLine = ToolButton("btnLine", "Line", "Line Tool", tools);
    btnZoom = ToolButton("btnZoom", "Zoom", "Magnify (disabled for now)", tools);
    btnLine->setEnabled(false);
    btnZoom->setEnabled(false);
    // A QButtonGroup is exclusive by default, so checking one tool unchecks the one before it, and
    // no code here has to uncheck a button.
    auto* group = new QButtonGroup(tools);
    QToolButton* buttons[] = {btnPaint,     BtnFill,      btnRect, btnErase,
                              SpeedButton3, SpeedButton4, btnLine, btnZoom};
    for (int i = 0; i < 8; ++i) {
        group->addButton(buttons[i]);
        // Two buttons to a row: number 5, SpeedButton4, goes to row 2, column 1.
        grid->addWidget(buttons[i], i / 2, i % 2);
    }
    // setChecked does not emit clicked, so this only shows Draw as pressed and leaves ToolMode
    // alone.
    btnPaint->setChecked(true);
    column->addLayout(grid);

    connect(btnPaint, &QToolButton::clicked, this, [this] { SelectTool(ToolDraw); });
    connect(BtnFill, &QToolButton::clicked, this, [this] { SelectTool(ToolFill); });
    connect(btnErase, &QToolButton::clicked, this, [this] { SelectTool(ToolErase); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SelectTool(ToolColourSelect); });
    // Outline mode applies at once, even if the user never picks from the panel. RectangleState
    // goes back to 0 so that a corner left from an unfinished rectangle is not used for the next
    // one.
    connect(btnRect, &QToolButton::clicked, this, [this] {
        HideToolOptions();
        ToolMode = ToolRectangle;
        pnlRect->show();
        RectangleState = 0;
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        HideToolOptions();
        ToolMode = ToolBrush;
        BrushSize = 0;
        pnlBrush->show();
    });
    for (QToolButton* unsupported : {btnLine, btnZoom}) {
        connect(unsupported, &QToolButton::clicked, this, [this] {
            HideToolOptions();
            ShowMessage("Not supported yet!");
        });
    }

    pnlRect = OptionPanel("pnlRect", tools);
    btnRect1 = ToolButton("btnRect1", "Outline", "Rectangle", pnlRect);
    btnRect2 = ToolButton("btnRect2", "Filled", "Filled rectangle", pnlRect);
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
    auto* brushGroup = new QButtonGroup(pnlBrush);
    // Sizes run from 0 to 3 in code and from 1 to 4 in names and captions, so btnBrush1 selects
    // size 0.
    for (int size = 0; size < 4; ++size) {
        const QString name = QString("btnBrush%1").arg(size + 1);
        btnBrush[size] = ToolButton(name.toLatin1().constData(), QString::number(size + 1),
                                    QString("Brush size %1").arg(size + 1), pnlBrush);
        // Four buttons of 31 with three gaps of 1 take 127 pixels, within the 129 of a row of two
        // tools (64 + 1 + 64).
        btnBrush[size]->setFixedSize(31, 22);
        brushGroup->addButton(btnBrush[size]);
        pnlBrush->layout()->addWidget(btnBrush[size]);
        connect(btnBrush[size], &QToolButton::clicked, this, [this, size] { SelectBrush(size); });
    }
    btnBrush[0]->setChecked(true);
    column->addWidget(pnlBrush);

    pnlZoom = OptionPanel("pnlZoom", tools); // the magnifier's options: never shown
    for (const char* zoom : {"1x", "2x", "4x"}) {
        auto* b =
            ToolButton((QString("BtnZoom") + zoom).toLatin1().constData(), zoom, zoom, pnlZoom);
        pnlZoom->layout()->addWidget(b);
    }
    column->addWidget(pnlZoom);
    return tools;
}

// For tools without options. It sets the mode only; the button's checked state comes from the
// click itself.
void TFrmMain::SelectTool(TToolMode mode) {
    HideToolOptions();
    ToolMode = mode;
}

// Takes a size from 0 to 3, which also indexes btnBrush. It checks both buttons itself, so that
// they agree with the mode even when no click led here.
void TFrmMain::SelectBrush(int size) {
    ToolMode = ToolBrush;
    BrushSize = size;
    btnBrush[std::size_t(size)]->setChecked(true);
    SpeedButton3->setChecked(true);
    pnlBrush->hide();
}

// Changes the shape only and leaves RectangleState as it is, so the choice does not lose or set a
// corner.
void TFrmMain::SelectRectangle(bool filled) {
    ToolMode = filled ? ToolRectangleFilled : ToolRectangle;
    pnlRect->hide();
    btnRect->setText(filled ? btnRect2->text() : btnRect1->text()); // the chosen glyph
    (filled ? btnRect2 : btnRect1)->setChecked(true);
    btnRect->setChecked(true);
}

void TFrmMain::HideToolOptions() {
    pnlRect->hide();
    pnlBrush->hide();
    pnlZoom->hide();
}

void TFrmMain::ConnectViewMouse() {
    TPaintBox* view0 = ViewPaintBoxes[0];
    view0->OnMouseDown = [this](TPaintBox&, QMouseEvent& e) {
        cnvView0MouseDown(e.pos().x(), e.pos().y(), e.button(), e.modifiers());
    };
    view0->OnMouseMove = [this](TPaintBox&, QMouseEvent& e) {
        cnvView0MouseMove(e.pos().x(), e.pos().y(), e.modifiers());
    };
    // The click has to come before the release handler. For a rectangle it moves RectangleState on
    // first, so the last step of the first click already draws from the stored corner, and that of
    // the second click sets a corner again on the cell just drawn.
    view0->OnMouseUp = [this](TPaintBox& box, QMouseEvent& e) {
        // A release inside the view after a press in it is also a click.
        if (e.button() == Qt::LeftButton && PressedInView && box.rect().contains(e.pos())) {
            cnvView0Click();
        }
        PressedInView = false;
        cnvView0MouseUp(e.pos().x(), e.pos().y(), e.button(), e.modifiers());
    };
    for (int v = 1; v <= 2; ++v) {
        ViewPaintBoxes[v]->OnMouseUp = [this, v](TPaintBox&, QMouseEvent& e) {
            SideViewMouseUp(v, e.pos().x(), e.pos().y(), e.button());
        };
    }
}

// Returns true only if the pixel lies on the grid of view v and its cell is inside the section;
// the cell is then in MouseVoxel[v]. Off the grid it returns false in silence and keeps the old
// cell there, so the entry may be used only after a true result.
bool TFrmMain::MouseToCell(int v, int px, int py) {
    if (!ActiveSection()) {
        return false;
    }
    // Off the grid, a click or a drag reaches no cell (the mapping would clamp to the edge).
    if (!PixelOnGrid(*ActiveSection()->Views[v], ActiveSection()->ViewInfo[v], px, py)) {
        return false;
    }
    TMouseVoxel& m = MouseVoxel[std::size_t(v)];
    // The qualifier is needed: inside the class the plain name finds this method and hides the
    // free function of the same name.
    quolm::MouseToCell(*ActiveSection()->Views[v], ActiveSection()->ViewInfo[v], px, py, m.X, m.Y,
                       m.Z);
    bool inside = true;
    const int coords[3] = {m.X, m.Y, m.Z};
    const char* messages[3] = {"X range error", "Y range error", "Z range error"};
    for (int axis = 0; axis < 3; ++axis) {
        // Valid cells run from 0 to the size less one: with a size of 10, 9 passes and 10 is
        // reported. Every axis is tested, so one pixel can bring up more than one message.
        if (coords[axis] < 0 || coords[axis] >= ActiveSection()->Size(axis)) {
            ShowMessage(messages[axis]);
            inside = false;
        }
    }
    return inside;
}

// Needs an active section; the callers have checked for one.
void TFrmMain::MoveCursorTo(int x, int y, int z) {
    ActiveSection()->SetX(x);
    ActiveSection()->SetY(y);
    ActiveSection()->SetZ(z);
    RefreshViews();
}

void TFrmMain::cnvView0MouseDown(int px, int py, Qt::MouseButton button,
                                 Qt::KeyboardModifiers keys) {
    if (button != Qt::LeftButton || !ActiveSection()) {
        return;
    }
    PressedInView = true;
    MouseIsDown = true;
    // Makes the first ToolStep of this stroke repaint all views once.
    StrokeRepainted = false;
    // With Ctrl held nothing is drawn: the release moves the cursor instead.
    if (!(keys & Qt::ControlModifier)) {
        ToolStep(px, py);
    }
}

// Draws only between a left press in the view and its release. Ctrl is read anew at each move, so
// holding it down pauses the stroke.
void TFrmMain::cnvView0MouseMove(int px, int py, Qt::KeyboardModifiers keys) {
    if (MouseIsDown && !(keys & Qt::ControlModifier)) {
        ToolStep(px, py);
    }
}

void TFrmMain::cnvView0Click() {
    if (!ActiveSection()) {
        return;
    }
    HideToolOptions();
    // A step that changed nothing (a pick, a colour drawn over itself) records nothing and
    // leaves the model unchanged.
    const TUndoSystem& undo = *UndoSystem();
    // At position 0 the comparison is skipped and the step is recorded outright. Otherwise the
    // section is compared with the slot at the current position, and one whole stroke becomes one
    // undo step, however many cells it touched.
    if (undo.Position() == 0 ||
        !SectionMatchesSnapshot(*ActiveSection(), undo.Slot(undo.Position()))) {
        SaveSectionSnapshot(*ActiveSection(), UndoSystem()->Push());
        UpdateUndoRedoButtons();
        SetChanged(true);
    }
    if (ToolMode == ToolRectangle || ToolMode == ToolRectangleFilled) {
        // Alternates 0, 1, 0: the first click leaves the corner set, the second completes the
        // rectangle.
        RectangleState = 1 - RectangleState;
    }
}

void TFrmMain::cnvView0MouseUp(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    if (!ActiveSection()) {
        return;
    }
    const bool inside = MouseToCell(0, px, py);
    // Ctrl must be the only modifier here, whereas the press and move handlers merely test whether
    // it is among those held.
    if (button == Qt::LeftButton && keys == Qt::ControlModifier) {
        if (inside) {
            const TMouseVoxel& m = MouseVoxel[0];
            MoveCursorTo(m.X, m.Y, m.Z);
        }
        MouseIsDown = false;
        return;
    }
    if (MouseIsDown) {
        ToolStep(px, py);
        MouseIsDown = false;
        // The steps repainted at most the editing view after their change, so the side views catch
        // up here, when the stroke ends.
        RefreshViews();
    }
}

void TFrmMain::SideViewMouseUp(int v, int px, int py, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !ActiveSection()) {
        return;
    }
    if (MouseToCell(v, px, py)) {
        const TMouseVoxel& m = MouseVoxel[std::size_t(v)];
        MoveCursorTo(m.X, m.Y, m.Z);
    }
}

void TFrmMain::ToolStep(int px, int py) {
    if (!MouseToCell(0, px, py)) {
        return;
    }
    // A copy, not a reference, because MouseVoxel[0] is overwritten by the next mouse event.
    const TMouseVoxel c = MouseVoxel[0];
    Edit1->setText(QString("%1 %2 %3").arg(c.X).arg(c.Y).arg(c.Z));
    TVoxelSection& s = *ActiveSection();
    TVoxelView& editing = *s.Views[0];
    const int depthAxis = editing.GetAxis();
    const TVoxelUnpacked ink{std::uint8_t(ActiveColour), std::uint8_t(ActiveNormal), 0, 1};
    // The first step of a stroke repaints every view without its cursor lines; later steps
    // change only the editing view.
    if (!StrokeRepainted && ToolMode != ToolColourSelect) {
        StrokeRepainted = true;
        RepaintViews();
    }
    switch (ToolMode) {
    case ToolDraw:
        DrawVoxel(s, c.X, c.Y, c.Z, SpectrumMode, ActiveColour, ActiveNormal);
        // One voxel changed, so only the ray through it is worked out again. Brush and fill can
        // change many cells and refresh the whole view instead.
        editing.RefreshRayThrough(c.X, c.Y, c.Z);
        RepaintView(0);
        break;
    case ToolErase:
        s.SetVoxel(c.X, c.Y, c.Z, TVoxelUnpacked{});
        editing.RefreshRayThrough(c.X, c.Y, c.Z);
        RepaintView(0);
        break;
    case ToolBrush:
        PaintBrush(s, c.X, c.Y, c.Z, depthAxis, BrushSize, ink);
        editing.Refresh();
        RepaintView(0);
        break;
    case ToolFill:
        // The depth axis of the editing view keeps the fill within the slice the user is looking
        // at.
        FloodFillSlice(s, c.X, c.Y, c.Z, ink, depthAxis);
        editing.Refresh();
        RepaintView(0);
        break;
    case ToolRectangle:
    case ToolRectangleFilled:
        // In state 0 the cell becomes the corner and is inked; in state 1 the rectangle runs from
        // that corner to the cell. Clicking (2,3,0) and then (6,5,0) stores the first and draws
        // between the two. Nothing is repainted here after the change: RefreshViews does that at
        // the release.
        if (RectangleState == 0) {
            RectangleStart = c;
            s.SetVoxel(c.X, c.Y, c.Z, ink);
            editing.Refresh();
        } else if (!DrawRectangle(s, RectangleStart.X, RectangleStart.Y, RectangleStart.Z, c.X, c.Y,
                                  c.Z, ink, ToolMode == ToolRectangleFilled)) {
            MessageDlg("Impossible to draw 3D rectangles!!!", TMsgDlgType::mtError,
                       TMsgDlgButtons::mbOK);
        }
        break;
    // Reads the voxel and changes none, so cnvView0Click finds the section equal to its snapshot
    // and records no step.
    case ToolColourSelect:
        PickFrom(s.GetVoxel(c.X, c.Y, c.Z));
        break;
    case ToolMagnify:
        break;
    }
}

} // namespace quolm
