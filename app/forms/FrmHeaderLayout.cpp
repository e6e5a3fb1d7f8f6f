// The header dialog's controls.

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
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

#include "app/forms/FrmHeader.h"

namespace quolm {

namespace {

QLineEdit* Edit(QWidget* parent, const char* name, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace

TFrmHeader::TFrmHeader(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmHeader");
    setWindowTitle("Voxel Header (mostly read-only for now)");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(566, 358);
    auto* layout = new QHBoxLayout(this);
    QWidget* model = BuildModelPanel();
    model->setFixedWidth(190);
    layout->addWidget(model);
    layout->addWidget(BuildSectionPanel(), 1);

    Timer = new QTimer(this);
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
    form->addRow("File type", txtFileType);
    form->addRow("Unknown", txtUnknown);
    auto* sections = new QHBoxLayout;
    sections->addWidget(txtNumSections);
    sections->addWidget(txtNumSections2);
    form->addRow("Num sections", sections);
    auto* remap = new QLabel("Palette remapping (for house colors)", panel);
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
    connect(cmbSection, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { cmbSectionChange(); });

    auto* form = new QFormLayout;
    middle->addLayout(form, 1);
    txtName = Edit(panel, "txtName", false);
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

    grdTrans = new QTableWidget(3, 4, panel);
    grdTrans->setObjectName("grdTrans");
    grdTrans->horizontalHeader()->hide();
    grdTrans->verticalHeader()->hide();
    grdTrans->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdTrans->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdTrans->setFixedHeight(84);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            grdTrans->setItem(r, c, new QTableWidgetItem);
        }
    }
    connect(grdTrans, &QTableWidget::cellChanged, this, [this] { grdTransSetEditText(); });
    column->addWidget(new QLabel("Transformation matrix", panel));
    column->addWidget(grdTrans);

    auto* close = new QPushButton("Close", panel);
    close->setObjectName("butClose");
    connect(close, &QPushButton::clicked, this, [this] { butCloseClick(); });
    column->addWidget(close, 0, Qt::AlignRight);
    return panel;
}

} // namespace quolm
