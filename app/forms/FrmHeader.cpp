// The header dialog: showing a section, and writing the edits back with silent stops.

#include "app/forms/FrmHeader.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ShownText.h"

namespace quolm {

namespace {

QLocale NumberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

QString HeaderFloatText(float value) {
    return NumberLocale().toString(double(value), 'g', 15);
}

bool ParseHeaderFloat(const QString& text, float& value) {
    bool ok = false;
    const double parsed = NumberLocale().toDouble(text.trimmed(), &ok);
    if (!ok || std::abs(parsed) > double(std::numeric_limits<float>::max())) {
        return false;
    }
    value = float(parsed);
    return true;
}

bool ParseHeaderInteger(const QString& text, std::uint32_t& value) {
    bool ok = false;
    const qlonglong parsed = text.trimmed().toLongLong(&ok, 10);
    if (!ok || parsed < std::numeric_limits<std::int32_t>::min() ||
        parsed > qlonglong(std::numeric_limits<std::uint32_t>::max())) {
        return false;
    }
    value = std::uint32_t(parsed);
    return true;
}

int TFrmHeader::SectionCount() const {
    if (!VoxelFile) {
        return 0;
    }
    const TVoxel& model = *VoxelFile;
    return int(std::min<std::size_t>(model.Header.NumSections, model.Sections.size()));
}

TVoxelSection* TFrmHeader::SelectedSection() const {
    const int index = cmbSection->currentIndex();
    return index >= 0 && index < SectionCount() ? VoxelFile->Sections[index].get() : nullptr;
}

void TFrmHeader::AttachModel(TVoxel* voxelFile, int section) {
    VoxelFile = voxelFile;
    const TVoxelHeader& header = voxelFile->Header;
    txtFileType->setText(
        QString::fromLatin1(header.FileType, qsizetype(strnlen(header.FileType, 16))));
    txtFileType->setCursorPosition(0);
    txtUnknown->setText(QString::number(header.Unknown));
    txtNumSections->setText(QString::number(header.NumSections));
    txtNumSections2->setText(QString::number(header.NumTailers));
    txtStartRemap->setText(QString::number(header.StartPaletteRemap));
    txtEndRemap->setText(QString::number(header.EndPaletteRemap));
    const QSignalBlocker quiet(cmbSection);
    cmbSection->clear();
    for (int i = 0; i < SectionCount(); ++i) {
        cmbSection->addItem(Latin1(ShownName(voxelFile->Sections[i]->GetName())));
    }
    const int shown = section >= 0 && section < SectionCount() ? section : 0;
    cmbSection->setCurrentIndex(SectionCount() > 0 ? shown : -1);
    cmbSectionChange();
}

void TFrmHeader::cmbSectionChange() {
    const TVoxelSection* section = SelectedSection();
    if (!section) {
        return;
    }
    const std::pair<QLineEdit*, QString> edits[] = {
        {txtName, Latin1(section->GetName())},
        {txtNumber, QString::number(section->Header.Number)},
        {txtUnknown1, QString::number(section->Header.Unknown1)},
        {txtUnknown2, QString::number(section->Header.Unknown2)},
        {txtNormalMode, QString::number(section->Tailer.NormalsMode)}};
    // Showing a section writes nothing back.
    for (const auto& [edit, text] : edits) {
        const QSignalBlocker quiet(edit);
        edit->setText(text);
        edit->setCursorPosition(0);
    }
    const TVoxelSectionTailer& tailer = section->Tailer;
    lblSize->setText(QString::asprintf("%dx%dx%d", tailer.XSize, tailer.YSize, tailer.ZSize));
    {
        const QSignalBlocker quiet(grdTrans);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                grdTrans->item(r, c)->setText(HeaderFloatText(tailer.Transform[r][c]));
            }
        }
    }
    ShowScaleAndBounds(*section, true);
}

void TFrmHeader::ShowScaleAndBounds(const TVoxelSection& section, bool edits) {
    const TVoxelSectionTailer& tailer = section.Tailer;
    QStringList lines{"Scale:   " + HeaderFloatText(tailer.Scale)};
    const char axes[] = {'X', 'Y', 'Z'};
    for (int a = 0; a < 3; ++a) {
        lines << "Scale " + QString(axes[a]) + " min: " + HeaderFloatText(tailer.MinBounds[a]);
    }
    for (int a = 0; a < 3; ++a) {
        lines << "Scale " + QString(axes[a]) + " max: " + HeaderFloatText(tailer.MaxBounds[a]);
    }
    txtTrailer->setPlainText(lines.join('\n'));
    if (!edits) {
        return;
    }
    auto show = [](QLineEdit* edit, float value) {
        const QSignalBlocker quiet(edit);
        edit->setText(HeaderFloatText(value));
        edit->setCursorPosition(0);
    };
    show(txtScale, tailer.Scale);
    for (int a = 0; a < 3; ++a) {
        show(txtMinBounds[std::size_t(a)], tailer.MinBounds[a]);
        show(txtMaxBounds[std::size_t(a)], tailer.MaxBounds[a]);
    }
}

void TFrmHeader::txtBoundsChange() {
    TVoxelSection* section = SelectedSection();
    if (!section) {
        return;
    }
    TVoxelSectionTailer& tailer = section->Tailer;
    float* const fields[] = {&tailer.Scale,        &tailer.MinBounds[0], &tailer.MinBounds[1],
                             &tailer.MinBounds[2], &tailer.MaxBounds[0], &tailer.MaxBounds[1],
                             &tailer.MaxBounds[2]};
    const QLineEdit* const texts[] = {txtScale,        txtMinBounds[0], txtMinBounds[1],
                                      txtMinBounds[2], txtMaxBounds[0], txtMaxBounds[1],
                                      txtMaxBounds[2]};
    for (int i = 0; i < 7; ++i) {
        float value = 0;
        if (!ParseHeaderFloat(texts[i]->text(), value)) {
            break; // the values after an invalid one stay as they were
        }
        *fields[i] = value;
        Wrote = true;
    }
    ShowScaleAndBounds(*section, false);
}

void TFrmHeader::butOneUnitClick() {
    TVoxelSection* section = SelectedSection();
    if (!section) {
        return;
    }
    TVoxelSectionTailer& tailer = section->Tailer;
    for (int a = 0; a < 3; ++a) {
        const float size = float(section->Size(a));
        tailer.MinBounds[a] = a == 2 ? 0.0f : -size / 2.0f;
        tailer.MaxBounds[a] = tailer.MinBounds[a] + size;
    }
    Wrote = true;
    ShowScaleAndBounds(*section, true);
}

void TFrmHeader::txtChange() {
    TVoxelSection* section = SelectedSection();
    if (!section) {
        return;
    }
    section->SetName(txtName->text().toLatin1().toStdString());
    Wrote = true;
    std::uint32_t value = 0;
    std::uint32_t* const fields[] = {&section->Header.Number, &section->Header.Unknown1,
                                     &section->Header.Unknown2};
    const QLineEdit* const texts[] = {txtNumber, txtUnknown1, txtUnknown2};
    for (int i = 0; i < 3; ++i) {
        if (!ParseHeaderInteger(texts[i]->text(), value)) {
            return; // the values after an invalid one stay as they were
        }
        *fields[i] = value;
    }
    if (ParseHeaderInteger(txtNormalMode->text(), value)) {
        section->Tailer.NormalsMode = std::uint8_t(value & 0xFF);
    }
}

void TFrmHeader::grdTransSetEditText() {
    TVoxelSection* section = SelectedSection();
    if (!section) {
        return;
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem* cell = grdTrans->item(r, c);
            float value = 0;
            if (!cell || !ParseHeaderFloat(cell->text(), value)) {
                return;
            }
            section->Tailer.Transform[r][c] = value;
            Wrote = true;
        }
    }
}

void TFrmHeader::TimerTimer() {
    const int selected = cmbSection->currentIndex();
    const QSignalBlocker quiet(cmbSection);
    for (int i = 0; i < SectionCount() && i < cmbSection->count(); ++i) {
        cmbSection->setItemText(i, Latin1(ShownName(VoxelFile->Sections[i]->GetName())));
    }
    cmbSection->setCurrentIndex(selected);
}

void TFrmHeader::butCloseClick() {
    close();
}

} // namespace quolm
