// The header dialog's controls.

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/forms/FrmHeader.h"
#include "app/forms/TextFit.h"

namespace quolm {

namespace {

// The name becomes the Qt object name, so `findChild` and style sheets can reach the field by it.
// The parent owns the edit; the returned pointer is only for access. A read-only edit refuses
// typing but still takes `setText` from code.
QLineEdit* Edit(QWidget* parent, const char* name, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

// The widest number the dialog shows: 15 significant digits, a sign and a point.
constexpr const char* WidestNumber = "-0.000000000000000";

// The design size of 0 by 0 adds no floor of its own, which leaves the widest number to decide the
// width.
int NumberWidth(const QLineEdit& edit) {
    return BoxFitSize(edit, QSize(0, 0), {WidestNumber}).width();
}

} // namespace

// Both panels must be in the layout before the window size is fixed, since that step makes room
// for their contents. The timer starts last, when every control it could touch exists.
TFrmHeader::TFrmHeader(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmHeader");
    setWindowTitle("Voxel Header (mostly read-only for now)");
    // With `CustomizeWindowHint` only the hints listed here apply: the window asks for a title but
    // no close button, so the Close button below is the visible way out. Escape still rejects the
    // dialog, as in any `QDialog`.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QHBoxLayout(this);
    QWidget* model = BuildModelPanel();
    // A minimum width set by hand replaces the panel's own: take the larger.
    model->setMinimumWidth(std::max(190, model->minimumSizeHint().width()));
    layout->addWidget(model, 0, Qt::AlignTop);
    layout->addWidget(BuildSectionPanel(), 1);
    // The design's size, or larger where the texts and numbers need room to show whole.
    FixWindowSize(*this, QSize(566, 358));

    Timer = new QTimer(this);
    // Ticks arrive once a second from the event loop, whether or not `AttachModel` has run, so
    // `VoxelFile` may still be null in a tick.
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    Timer->start();
}

QWidget* TFrmHeader::BuildModelPanel() {
    auto* panel = new QGroupBox("Voxel header (read-only)", this);
    auto* form = new QFormLayout(panel);
    txtFileType = Edit(panel, "txtFileType", true);
    txtUnknown = Edit(panel, "txtUnknown", true);
    txtNumSections = Edit(panel, "txtNumSections", true);
    txtNumSections2 = Edit(panel, "txtNumSections2", true);
    txtStartRemap = Edit(panel, "txtStartRemap", true);
    txtEndRemap = Edit(panel, "txtEndRemap", true);
    txtFileType->setMinimumSize(BoxFitSize(*txtFileType, QSize(0, 0), {"Voxel Animation"}));
    form->addRow("File type", txtFileType);
    form->addRow("Unknown", txtUnknown);
    auto* sections = new QHBoxLayout;
    sections->addWidget(txtNumSections);
    sections->addWidget(txtNumSections2);
    form->addRow("Num sections", sections);
    auto* remap = new QLabel("Palette remapping (for house colors)", panel);
    // Without wrapping, this long line would set the panel's minimum width, which the constructor
    // reads.
    remap->setWordWrap(true);
    form->addRow(remap);
    form->addRow("Start", txtStartRemap);
    form->addRow("End", txtEndRemap);
    return panel;
}

QWidget* TFrmHeader::BuildSectionPanel() {
    auto* panel = new QGroupBox("Voxel Sections", this);
    auto* column = new QVBoxLayout(panel);
    cmbSection = new QComboBox(panel);
    cmbSection->setObjectName("cmbSection");
    cmbSection->setEditable(false);
    column->addWidget(cmbSection);
    auto* middle = new QHBoxLayout;
    column->addLayout(middle);
    // The combo is still empty here, so nothing fires while the panel is being built. Adding the
    // first item later moves the index from -1 to 0 and does call `cmbSectionChange`.
    connect(cmbSection, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { cmbSectionChange(); });

    auto* form = new QFormLayout;
    middle->addLayout(form, 1);
    txtName = Edit(panel, "txtName", false);
    // The limit counts UTF-16 units, not bytes: a character outside Latin-1 may need more than one
    // byte once encoded.
    txtName->setMaxLength(255);
    txtNumber = Edit(panel, "txtNumber", false);
    txtUnknown1 = Edit(panel, "txtUnknown1", false);
    txtUnknown2 = Edit(panel, "txtUnknown2", false);
    txtNormalMode = Edit(panel, "txtNormalMode", false);
    lblSize = new QLabel(panel);
    lblSize->setObjectName("lblSize");
    form->addRow("Name", txtName);
    form->addRow("Index", txtNumber);
    form->addRow("Unknown", txtUnknown1);
    form->addRow("", txtUnknown2);
    form->addRow("Normals mode", txtNormalMode);
    form->addRow("Size", lblSize);
    // `textChanged` also fires when code sets a different text, unlike `textEdited`. Filling these
    // fields therefore runs `txtChange` after each one, while the later fields still hold their
    // old texts, unless signals are blocked.
    for (QLineEdit* edit : {txtName, txtNumber, txtUnknown1, txtUnknown2, txtNormalMode}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { txtChange(); });
    }

    txtTrailer = new QPlainTextEdit(panel);
    txtTrailer->setObjectName("txtTrailer");
    txtTrailer->setReadOnly(true);
    txtTrailer->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtTrailer->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* scale = new QVBoxLayout;
    scale->addWidget(new QLabel("Scale (read-only)", panel));
    scale->addWidget(txtTrailer);
    middle->addLayout(scale, 1);

    column->addWidget(BuildBoundsPanel(panel));
    // What a field holds that is not taken, said beside the fields.
    lblProblem = new QLabel(panel);
    lblProblem->setObjectName("lblProblem");
    lblProblem->setStyleSheet("color: #b00000;");
    lblProblem->setWordWrap(true);
    column->addWidget(lblProblem);

    grdTrans = new QTableWidget(3, 4, panel);
    grdTrans->setObjectName("grdTrans");
    grdTrans->horizontalHeader()->hide();
    grdTrans->verticalHeader()->hide();
    // The hidden headers still govern the cell sizes, so stretching them divides the table's area
    // among the columns and rows.
    grdTrans->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdTrans->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdTrans->setFixedHeight(84);
    // Every column shows its whole number.
    const int cell = NumberWidth(*txtName);
    grdTrans->horizontalHeader()->setMinimumSectionSize(cell);
    // The frame takes its width on both sides: with cells of 130 and a frame of 1, the minimum is
    // 4 * 130 + 2 * 1 = 522 pixels.
    grdTrans->setMinimumWidth(4 * cell + 2 * grdTrans->frameWidth());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // A cell has no item until one is set, and `item(r, c)` would return null. The table
            // takes ownership of each item.
            grdTrans->setItem(r, c, new QTableWidgetItem);
        }
    }
    // Connected after the loop because `setItem` itself emits `cellChanged`; earlier, the handler
    // would run on a half-filled table.
    connect(grdTrans, &QTableWidget::cellChanged, this, [this] { grdTransSetEditText(); });
    column->addWidget(new QLabel("Transformation matrix", panel));
    column->addWidget(grdTrans);

    auto* close = new QPushButton("Close", panel);
    close->setObjectName("butClose");
    connect(close, &QPushButton::clicked, this, [this] { butCloseClick(); });
    column->addWidget(close, 0, Qt::AlignRight);
    return panel;
}

// Grid column 0 holds the captions and columns 1 to 3 the axes; row 0 is the scale, row 1 the axis
// letters, rows 2 and 3 the minima and maxima. For Y (a = 1), `txtMinY` lands in row 2, column 2.
// The caller places the returned group.
QWidget* TFrmHeader::BuildBoundsPanel(QWidget* parent) {
    auto* group = new QGroupBox("Scale and bounds", parent);
    group->setObjectName("grpBounds");
    auto* grid = new QGridLayout(group);
    txtScale = Edit(group, "txtScale", false);
    grid->addWidget(new QLabel("Scale", group), 0, 0);
    grid->addWidget(txtScale, 0, 1);
    butOneUnit = new QPushButton("One unit per cell", group);
    butOneUnit->setObjectName("butOneUnit");
    butOneUnit->setToolTip("Bounds of the section's size: centred in x and y, z from 0");
    grid->addWidget(butOneUnit, 0, 2, 1, 2);
    const char* axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        auto* name = new QLabel(axes[a], group);
        name->setAlignment(Qt::AlignCenter);
        grid->addWidget(name, 1, 1 + a);
        const QString axis = QString(axes[a]);
        // The temporary byte array lives until the end of this statement, long enough for `Edit`
        // to copy the name into the object name.
        txtMinBounds[std::size_t(a)] = Edit(group, ("txtMin" + axis).toLatin1().constData(), false);
        txtMaxBounds[std::size_t(a)] = Edit(group, ("txtMax" + axis).toLatin1().constData(), false);
        grid->addWidget(txtMinBounds[std::size_t(a)], 2, 1 + a);
        grid->addWidget(txtMaxBounds[std::size_t(a)], 3, 1 + a);
    }
    grid->addWidget(new QLabel("Min", group), 2, 0);
    grid->addWidget(new QLabel("Max", group), 3, 0);
    const int width = NumberWidth(*txtScale);
    txtScale->setMinimumWidth(width);
    for (QLineEdit* edit : txtMinBounds) {
        edit->setMinimumWidth(width);
        connect(edit, &QLineEdit::textChanged, this, [this] { txtBoundsChange(); });
    }
    for (QLineEdit* edit : txtMaxBounds) {
        edit->setMinimumWidth(width);
        connect(edit, &QLineEdit::textChanged, this, [this] { txtBoundsChange(); });
    }
    // All seven edits share one handler, which reads the scale before the bounds, so a scale that
    // is no number also holds back the bounds after it.
    connect(txtScale, &QLineEdit::textChanged, this, [this] { txtBoundsChange(); });
    connect(butOneUnit, &QPushButton::clicked, this, [this] { butOneUnitClick(); });
    return group;
}

} // namespace quolm
