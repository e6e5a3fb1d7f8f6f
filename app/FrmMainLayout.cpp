// The main window's regions: tool bar, left bar, editing view, splitter, right bar, status bar.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/FrmMain.h"
#include "app/PaintBox.h"

namespace quolm {

namespace {

// The navy caption bars with yellow text of the left bar and the status bar.
QLabel* CaptionBar(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setStyleSheet("background-color: navy; color: yellow;");
    return label;
}

QLabel* ViewCaption(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    return label;
}

QLabel* StatusPanel(const QString& name, const QString& text, int width, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    if (width > 0) {
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

} // namespace

void TFrmMain::BuildLayout() {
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
    splViews->setChildrenCollapsible(false);
    splViews->addWidget(BuildCentre());
    splViews->addWidget(BuildRightBar());
    splViews->setStretchFactor(0, 1);
    splViews->setStretchFactor(1, 0);
    connect(splViews, &QSplitter::splitterMoved, this, [this] { RepaintViews(); });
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
    connect(cboSections, QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { cboSectionsClick(); });
    layout->addWidget(cboSections);
    butSectionEditHeader = new QPushButton("Edit header", bar);
    butSectionEditHeader->setObjectName("butSectionEditHeader");
    butSectionEditHeader->setFlat(true);
    layout->addWidget(butSectionEditHeader);
    layout->addWidget(CaptionBar("lblTools", " Tools ", bar));
    pnlTools = BuildTools(bar);
    layout->addWidget(pnlTools);
    lblPalette = CaptionBar("lblPalette", " Palette > Colours", bar);
    layout->addWidget(lblPalette);
    cnvPalette = new TPaintBox("cnvPalette", bar);
    layout->addWidget(cnvPalette, 1);
    auto* pnlPalette = new QWidget(bar);
    pnlPalette->setObjectName("pnlPalette");
    auto* paletteRow = new QHBoxLayout(pnlPalette);
    paletteRow->setContentsMargins(0, 0, 0, 0);
    pnlActiveColour = new QFrame(pnlPalette);
    pnlActiveColour->setObjectName("pnlActiveColour");
    pnlActiveColour->setFixedSize(33, 17);
    pnlActiveColour->setFrameShape(QFrame::Panel);
    pnlActiveColour->setFrameShadow(QFrame::Sunken);
    pnlActiveColour->setAutoFillBackground(true);
    lblActiveColour = new QLabel(pnlPalette);
    lblActiveColour->setObjectName("lblActiveColour");
    paletteRow->addWidget(pnlActiveColour);
    paletteRow->addWidget(lblActiveColour, 1);
    layout->addWidget(pnlPalette);
    return bar;
}

QWidget* TFrmMain::BuildCentre() {
    pnlMainWindow = new QWidget(this);
    pnlMainWindow->setObjectName("pnlMainWindow");
    auto* layout = new QVBoxLayout(pnlMainWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ViewLabels[0] = ViewCaption("lblView0", " Editing View : Front to Back", pnlMainWindow);
    layout->addWidget(ViewLabels[0]);
    ViewPaintBoxes[0] = new TPaintBox("cnvView0", pnlMainWindow);
    ViewPaintBoxes[0]->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(ViewPaintBoxes[0], 1);
    // The fourth paint box is hidden; its paint handler draws nothing.
    ViewPaintBoxes[3] = new TPaintBox("cnvView3", pnlMainWindow);
    ViewPaintBoxes[3]->hide();
    ViewLabels[3] = new QLabel(" View : 3D", this);
    ViewLabels[3]->setObjectName("lblView3");

    pnlBusyMsg = new QFrame(pnlMainWindow);
    pnlBusyMsg->setObjectName("pnlBusyMsg");
    pnlBusyMsg->setFixedSize(217, 49);
    pnlBusyMsg->setFrameShape(QFrame::Panel);
    pnlBusyMsg->setFrameShadow(QFrame::Raised);
    pnlBusyMsg->setAutoFillBackground(true);
    auto* busyRow = new QHBoxLayout(pnlBusyMsg);
    auto* imgBusyMsg = new QLabel(pnlBusyMsg);
    imgBusyMsg->setObjectName("imgBusyMsg");
    imgBusyMsg->setFixedWidth(25);
    imgBusyMsg->setPixmap(style()->standardPixmap(QStyle::SP_BrowserReload));
    lblBusyMsg = new QLabel(pnlBusyMsg);
    lblBusyMsg->setObjectName("lblBusyMsg");
    lblBusyMsg->setAlignment(Qt::AlignCenter);
    busyRow->addWidget(imgBusyMsg);
    busyRow->addWidget(lblBusyMsg, 1);
    pnlBusyMsg->hide();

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
    connect(close, &QAction::triggered, ZZPanel, &QWidget::hide);
    ZZPanel->setContextMenuPolicy(Qt::CustomContextMenu);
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
    ViewLabels[1] = ViewCaption("lblView1", " View : Left to Right", pnlRightBar);
    ViewPaintBoxes[1] = new TPaintBox("cnvView1", pnlRightBar);
    ViewLabels[2] = ViewCaption("lblView2", " View : Top to Bottom", pnlRightBar);
    ViewPaintBoxes[2] = new TPaintBox("cnvView2", pnlRightBar);
    for (int v = 1; v <= 2; ++v) {
        ViewPaintBoxes[v]->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(ViewLabels[v]);
        layout->addWidget(ViewPaintBoxes[v], 1);
    }
    layout->addWidget(ViewLabels[3]);
    pnlView3 = new QFrame(pnlRightBar);
    pnlView3->setObjectName("pnlView3");
    pnlView3->setFrameShape(QFrame::Panel);
    pnlView3->setFrameShadow(QFrame::Sunken);
    pnlView3->setLineWidth(2);
    BuildPreview3DPanel();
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
    pnlX = StatusPanel("pnlX", "X", 41, bar);
    pnlY = StatusPanel("pnlY", "Y", 41, bar);
    pnlZ = StatusPanel("pnlZ", "Z", 41, bar);
    layout->addWidget(pnlX);
    layout->addWidget(pnlY);
    layout->addWidget(pnlZ);
    return bar;
}

} // namespace quolm
