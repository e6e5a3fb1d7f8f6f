// The main window's regions: tool bar, left bar, editing view, splitter, right bar, status bar.
// The parts made their controls; the regions place them.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/Captions.h"
#include "app/ColourPanel.h"
#include "app/FrmMain.h"
#include "app/NormalPickerPanel.h"
#include "app/PaintBox.h"
#include "app/Preview3DPanel.h"
#include "app/SliceViews.h"
#include "app/ToolPanel.h"

namespace quolm {

namespace {

// Assembles the main window from widgets that the tool, colour and slice-view objects have already
// made and from some it creates itself. BuildLayout drives the work: menus, then the tool bar,
// then a column with the left bar and splitter above the status bar. Each region builder returns
// one widget to be placed and keeps in members the controls that other methods fill or disable
// later, such as cboSections and pnlX. SliceViews, ToolPanel, ColourPanel and pnlMainWindow are
// used without a check, so they must exist before BuildLayout runs.
QLabel* StatusPanel(const QString& name, const QString& text, int width, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // A width of 0 leaves the label free to stretch with the layout, as pnlOpenFile needs; the
    // position cells pass 41 and stay fixed and centred.
    if (width > 0) {
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

} // namespace

void TFrmMain::BuildLayout() {
    // The menus come first because BuildToolBar takes its items from the table that BuildMenus
    // fills and hangs mnuReopen on its own button.
    BuildMenus();
    BuildToolBar();
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(BuildLeftBar());
    splViews = new QSplitter(Qt::Horizontal, central);
    splViews->setObjectName("splViews");
    splViews->setHandleWidth(3);
    // Dragging the handle stops at a side's minimum width, 140 pixels for the right bar, instead
    // of folding that side away.
    splViews->setChildrenCollapsible(false);
    splViews->addWidget(BuildCentre());
    splViews->addWidget(BuildRightBar());
    // The indexes follow the order of the two addWidget calls: 0 is the centre and 1 the right
    // bar. Widening the window therefore gives the extra space to the centre.
    splViews->setStretchFactor(0, 1);
    splViews->setStretchFactor(1, 0);
    connect(splViews, &QSplitter::splitterMoved, this, [this] { SliceViews->RepaintViews(); });
    row->addWidget(splViews, 1);
    outer->addLayout(row, 1);
    outer->addWidget(BuildStatusBar());
    setCentralWidget(central);
}

QWidget* TFrmMain::BuildLeftBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("pnlLeftBar");
    bar->setFixedWidth(137);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(CaptionBar("lblSection", " Section ", bar));
    cboSections = new QComboBox(bar);
    cboSections->setObjectName("cboSections");
    // The activated signal comes only from a user's choice. When DocumentChanged refills the list
    // and calls setCurrentIndex, nothing is sent back to the document as a new selection.
    connect(cboSections, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { cboSectionsClick(); });
    layout->addWidget(cboSections);
    butSectionEditHeader = new QPushButton("Edit header", bar);
    butSectionEditHeader->setObjectName("butSectionEditHeader");
    butSectionEditHeader->setFlat(true);
    layout->addWidget(butSectionEditHeader);
    layout->addWidget(CaptionBar("lblTools", " Tools ", bar));
    layout->addWidget(ToolPanel->Panel());
    layout->addWidget(ColourPanel->Caption());
    // The palette is the only item here with a stretch, so it takes the height the other controls
    // leave.
    layout->addWidget(ColourPanel->Palette(), 1);
    layout->addWidget(ColourPanel->ActiveRow());
    layout->addWidget(ColourPanel->NormalPicker()->Box());
    return bar;
}

QWidget* TFrmMain::BuildCentre() {
    pnlMainWindow->setObjectName("pnlMainWindow");
    auto* layout = new QVBoxLayout(pnlMainWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SliceViews->Label(0));
    layout->addWidget(SliceViews->Box(0), 1);
    // Box 3 gets a parent but no place in a layout. The right bar puts the 3-D preview under label
    // 3 instead, while SetIsEditable still loops over boxes 0 to 3.
    SliceViews->Box(3)->setParent(pnlMainWindow);

    // The panel is in no layout, so it lies over the views at the top left corner of pnlMainWindow
    // and takes no room from them.
    ZZPanel = new QFrame(pnlMainWindow);
    ZZPanel->setObjectName("ZZPanel");
    ZZPanel->setFixedSize(65, 16);
    ZZPanel->setStyleSheet("background-color: navy;");
    Edit1 = new QLineEdit(ZZPanel);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(0, 0, 65, 16);
    Edit1->setFrame(false);
    Edit1->setReadOnly(true);
    Edit1->setEnabled(false);
    Edit1->setToolTip("Position debug window");
    Edit1->setStyleSheet("background-color: navy; color: yellow; font-weight: bold;");
    // The field is disabled; the panel under it takes the right button for both.
    Edit1->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* debug = new QMenu(ZZPanel);
    debug->setObjectName("debug");
    QAction* close = debug->addAction("Close");
    close->setObjectName("Close1");
    // Closing only hides the panel, so it can be shown again with its field and menu intact.
    connect(close, &QAction::triggered, ZZPanel, &QWidget::hide);
    ZZPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the panel's own coordinates, while popup wants screen
    // coordinates.
    connect(ZZPanel, &QWidget::customContextMenuRequested, debug,
            [this, debug](const QPoint& at) { debug->popup(ZZPanel->mapToGlobal(at)); });
    ZZPanel->hide();
    return pnlMainWindow;
}

QWidget* TFrmMain::BuildRightBar() {
    pnlRightBar = new QWidget(this);
    pnlRightBar->setObjectName("pnlRightBar");
    pnlRightBar->setMinimumWidth(140);
    auto* layout = new QVBoxLayout(pnlRightBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Views 1 and 2 and the preview frame below them all have stretch 1, so they share the height
    // left by the labels.
    for (int v = 1; v <= 2; ++v) {
        layout->addWidget(SliceViews->Label(v));
        layout->addWidget(SliceViews->Box(v), 1);
    }
    layout->addWidget(SliceViews->Label(3));
    pnlView3 = new QFrame(pnlRightBar);
    pnlView3->setObjectName("pnlView3");
    pnlView3->setFrameShape(QFrame::Panel);
    pnlView3->setFrameShadow(QFrame::Sunken);
    pnlView3->setLineWidth(2);
    // SetIsEditable uses PreviewPanel, cboSections and the menu members unchecked, so it must not
    // run before the layout is built.
    PreviewPanel = new TPreview3DPanel(Context, pnlView3);
    layout->addWidget(pnlView3, 1);
    return pnlRightBar;
}

QWidget* TFrmMain::BuildStatusBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName("pnlStatusbar");
    bar->setFixedHeight(21);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CaptionBar("lblOpenFile", " Open File > ", bar));
    pnlOpenFile = StatusPanel("pnlOpenFile", " -none-", 0, bar);
    pnlOpenFile->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(pnlOpenFile, 1);
    layout->addSpacing(5);
    layout->addWidget(CaptionBar("lblPosition", " Position > ", bar));
    // The letters stand in the cells until ShowStatusCursor writes numbers over them, which it
    // does only when there is a section state.
    pnlX = StatusPanel("pnlX", "X", 41, bar);
    pnlY = StatusPanel("pnlY", "Y", 41, bar);
    pnlZ = StatusPanel("pnlZ", "Z", 41, bar);
    layout->addWidget(pnlX);
    layout->addWidget(pnlY);
    layout->addWidget(pnlZ);
    return bar;
}

} // namespace quolm
