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

// Shows a section's name, numbers, scale, bounds and matrix as text and writes valid edits into
// Edited, the copy of the model's records taken in AttachModel. Selecting a section fills the
// fields with signals blocked; the change handlers parse the texts, store what passes, set Wrote
// and stop storing at the first refused value. Refusals are kept on the field widgets by
// MarkFields, and ShowProblem puts one of them in lblProblem. The float helpers share this locale,
// so a decimal comma written by one is read by the other. AttachModel must run first, as without a
// model no section counts as selected.
QLocale NumberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::string NameOf(const TModelRecords::TSection& section) {
    return FixedFieldText(section.Header.Name, sizeof section.Header.Name);
}

void SetNameOf(TModelRecords::TSection& section, const std::string& name) {
    // Cleared first so that no tail of a longer old name survives: "GUN" over "TURRET" would
    // otherwise read "GUNRET". A name that fills the field has no terminating zero.
    std::fill(std::begin(section.Header.Name), std::end(section.Header.Name), '\0');
    std::copy_n(name.begin(), std::min(name.size(), sizeof section.Header.Name),
                section.Header.Name);
}

} // namespace

QString HeaderFloatText(float value) {
    // Fifteen digits show the float's exact neighbourhood: 0.1f appears as 0.100000001490116 and
    // parses back to the same float, so an untouched field does not look edited.
    return NumberLocale().toString(double(value), 'g', 15);
}

bool ParseHeaderFloat(const QString& text, float& value) {
    bool ok = false;
    const double parsed = NumberLocale().toDouble(text.trimmed(), &ok);
    // The range is tested while the value is still a double, because a number such as 1e300 has no
    // finite float to convert to. On failure the caller's value is left alone.
    if (!ok || std::abs(parsed) > double(std::numeric_limits<float>::max())) {
        return false;
    }
    value = float(parsed);
    return true;
}

bool ParseHeaderInteger(const QString& text, std::uint32_t& value) {
    bool ok = false;
    const qlonglong parsed = text.trimmed().toLongLong(&ok, 10);
    // Both signed and unsigned 32-bit spellings are accepted, from -2147483648 to 4294967295;
    // parsing in 64 bits makes the test possible before narrowing.
    if (!ok || parsed < std::numeric_limits<std::int32_t>::min() ||
        parsed > qlonglong(std::numeric_limits<std::uint32_t>::max())) {
        return false;
    }
    // A negative number wraps to its 32-bit pattern: "-1" is stored as 4294967295 and is shown
    // that way next time.
    value = std::uint32_t(parsed);
    return true;
}

int TFrmHeader::SectionCount() const {
    if (!VoxelFile) {
        return 0;
    }
    // The header's count and the number of records held can differ; the smaller one keeps every
    // index below it valid in Edited.Sections.
    return int(std::min<std::size_t>(Edited.Header.NumSections, Edited.Sections.size()));
}

TModelRecords::TSection* TFrmHeader::SelectedSection() {
    const int index = cmbSection->currentIndex();
    // The pointer refers into Edited.Sections, so it must not be kept across AttachModel, which
    // replaces Edited. An empty combo box has index -1 and gives null.
    return index >= 0 && index < SectionCount() ? &Edited.Sections[std::size_t(index)] : nullptr;
}

void TFrmHeader::AttachModel(const TVoxel* voxelFile, int section) {
    // Set before the combo box is filled, since SectionCount returns 0 without it. The model is
    // dereferenced on the next line, so it must not be null.
    VoxelFile = voxelFile;
    Edited = RecordsOf(*voxelFile);
    const TVoxelHeader& header = Edited.Header;
    // The length is capped at 16 because a file type that fills its field has no terminating zero.
    txtFileType->setText(
        QString::fromLatin1(header.FileType, qsizetype(strnlen(header.FileType, 16))));
    txtFileType->setCursorPosition(0);
    txtUnknown->setText(QString::number(header.Unknown));
    txtNumSections->setText(QString::number(header.NumSections));
    txtNumSections2->setText(QString::number(header.NumTailers));
    txtStartRemap->setText(QString::number(header.StartPaletteRemap));
    txtEndRemap->setText(QString::number(header.EndPaletteRemap));
    // Clearing and refilling the box would signal selection changes halfway through; the section
    // is shown once instead, by the explicit call at the end.
    const QSignalBlocker quiet(cmbSection);
    cmbSection->clear();
    for (int i = 0; i < SectionCount(); ++i) {
        cmbSection->addItem(Latin1(ShownName(NameOf(Edited.Sections[std::size_t(i)]))));
    }
    // A section out of range falls back to the first one: with 3 sections, both -1 and 3 select 0.
    const int shown = section >= 0 && section < SectionCount() ? section : 0;
    cmbSection->setCurrentIndex(SectionCount() > 0 ? shown : -1);
    cmbSectionChange();
}

void TFrmHeader::cmbSectionChange() {
    const TModelRecords::TSection* section = SelectedSection();
    if (!section) {
        return;
    }
    const std::pair<QLineEdit*, QString> edits[] = {
        {txtName, Latin1(NameOf(*section))},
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
        // The matrix handler reads all twelve cells at once, so a signal from a half-filled grid
        // could mix the old section's numbers into the new one.
        const QSignalBlocker quiet(grdTrans);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                grdTrans->item(r, c)->setText(HeaderFloatText(tailer.Transform[r][c]));
            }
        }
    }
    ShowScaleAndBounds(*section, true);
    // The marks describe texts typed for the section shown before, which the stored values have
    // just replaced.
    for (QWidget* field : {static_cast<QWidget*>(txtNumber), static_cast<QWidget*>(txtUnknown1),
                           static_cast<QWidget*>(txtUnknown2), static_cast<QWidget*>(txtNormalMode),
                           static_cast<QWidget*>(txtScale), static_cast<QWidget*>(grdTrans)}) {
        MarkFields({field}, {});
    }
    for (int a = 0; a < 3; ++a) {
        MarkFields({txtMinBounds[std::size_t(a)], txtMaxBounds[std::size_t(a)]}, {});
    }
    ShowProblem();
}

void TFrmHeader::ShowScaleAndBounds(const TModelRecords::TSection& section, bool edits) {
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
    // Without edits only the read-out is refreshed. The handler for typed bounds relies on this:
    // rewriting the fields would move the cursor and wipe out a refused text still being
    // corrected.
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

void TFrmHeader::MarkFields(std::initializer_list<QWidget*> fields, const QString& problem) {
    for (QWidget* field : fields) {
        // The message is stored on the widget itself, where ShowProblem finds it later. An empty
        // message clears the mark, the tooltip and the colour.
        field->setProperty("problem", problem);
        field->setToolTip(problem);
        field->setStyleSheet(problem.isEmpty() ? QString() : "background-color: #ffd0d0;");
    }
}

void TFrmHeader::ShowProblem() {
    // The order here is the priority: if both the number and the scale are refused, the label
    // shows the number's problem and the scale's stays in its tooltip until the first is cleared.
    for (QWidget* field :
         {static_cast<QWidget*>(txtNumber), static_cast<QWidget*>(txtUnknown1),
          static_cast<QWidget*>(txtUnknown2), static_cast<QWidget*>(txtNormalMode),
          static_cast<QWidget*>(txtScale), static_cast<QWidget*>(txtMinBounds[0]),
          static_cast<QWidget*>(txtMinBounds[1]), static_cast<QWidget*>(txtMinBounds[2]),
          static_cast<QWidget*>(txtMaxBounds[0]), static_cast<QWidget*>(txtMaxBounds[1]),
          static_cast<QWidget*>(txtMaxBounds[2]), static_cast<QWidget*>(grdTrans)}) {
        const QString problem = field->property("problem").toString();
        if (!problem.isEmpty()) {
            lblProblem->setText(problem);
            return;
        }
    }
    lblProblem->clear();
}

namespace {

QString NotANumber(const QString& text, float kept) {
    return QString("'%1' is not a number; the section keeps %2").arg(text, HeaderFloatText(kept));
}

} // namespace

void TFrmHeader::txtBoundsChange() {
    TModelRecords::TSection* section = SelectedSection();
    if (!section) {
        return;
    }
    TVoxelSectionTailer& tailer = section->Tailer;
    // The two tables must keep the same order: scale at 0, minimums at 1 to 3, maximums at 4 to 6.
    // The code below finds axis a at 1 + a and 4 + a, and the write loop stops by this order.
    float* const fields[] = {&tailer.Scale,        &tailer.MinBounds[0], &tailer.MinBounds[1],
                             &tailer.MinBounds[2], &tailer.MaxBounds[0], &tailer.MaxBounds[1],
                             &tailer.MaxBounds[2]};
    QLineEdit* const texts[] = {txtScale,        txtMinBounds[0], txtMinBounds[1], txtMinBounds[2],
                                txtMaxBounds[0], txtMaxBounds[1], txtMaxBounds[2]};
    // Every field first, so that a pair of bounds is judged together.
    float values[7] = {};
    bool parsed[7] = {};
    for (int i = 0; i < 7; ++i) {
        parsed[i] = ParseHeaderFloat(texts[i]->text(), values[i]);
        MarkFields({texts[i]}, parsed[i] ? QString() : NotANumber(texts[i]->text(), *fields[i]));
    }
    // What the checks call errors is not taken: a scale of 0 or below, a minimum that is not
    // below its maximum (the bounds of one axis are written together or not at all).
    bool taken[7];
    std::copy(std::begin(parsed), std::end(parsed), std::begin(taken));
    // Both tests are worded so that NaN fails them, as it compares false with everything. A text
    // that did not parse is skipped here to keep its own message.
    if (parsed[0] && !(std::isfinite(values[0]) && values[0] > 0)) {
        taken[0] = false;
        MarkFields({txtScale}, "The scale must be a number above 0; the section keeps " +
                                   HeaderFloatText(tailer.Scale));
    }
    const char axes[] = {'X', 'Y', 'Z'};
    for (int a = 0; a < 3; ++a) {
        // A bound that did not parse is replaced by the stored one for the comparison. With -5 to
        // 5 stored, a typed minimum of 7 beside an unreadable maximum is judged as 7 to 5 and
        // refused.
        const float low = parsed[1 + a] ? values[1 + a] : tailer.MinBounds[a];
        const float high = parsed[4 + a] ? values[4 + a] : tailer.MaxBounds[a];
        if ((parsed[1 + a] || parsed[4 + a]) && !(low < high)) {
            taken[1 + a] = taken[4 + a] = false;
            MarkFields({texts[1 + a], texts[4 + a]},
                       QString("The minimum of %1 must be below its maximum; the section keeps "
                               "%2 to %3")
                           .arg(axes[a])
                           .arg(HeaderFloatText(tailer.MinBounds[a]),
                                HeaderFloatText(tailer.MaxBounds[a])));
        }
    }
    for (int i = 0; i < 7; ++i) {
        if (!taken[i]) {
            break; // the values after a refused one stay as they were
        }
        // Only a real difference sets Wrote, so a pass over unchanged texts does not count as an
        // edit.
        if (*fields[i] != values[i]) {
            *fields[i] = values[i];
            Wrote = true;
        }
    }
    ShowScaleAndBounds(*section, false);
    ShowProblem();
}

void TFrmHeader::butOneUnitClick() {
    TModelRecords::TSection* section = SelectedSection();
    if (!section) {
        return;
    }
    TVoxelSectionTailer& tailer = section->Tailer;
    // Makes the bounds span one unit per voxel, with X and Y centred on zero and Z starting at
    // zero: a 10x8x6 section gets -5 to 5, -4 to 4 and 0 to 6.
    for (int a = 0; a < 3; ++a) {
        const float size = float(a == 0 ? tailer.XSize : a == 1 ? tailer.YSize : tailer.ZSize);
        tailer.MinBounds[a] = a == 2 ? 0.0f : -size / 2.0f;
        tailer.MaxBounds[a] = tailer.MinBounds[a] + size;
    }
    Wrote = true;
    // The fields must take the new bounds before the next call, which reads them back from the
    // texts; with the old texts still there it would overwrite what was just computed.
    ShowScaleAndBounds(*section, true);
    txtBoundsChange(); // the marks of the fields it set
}

void TFrmHeader::txtChange() {
    TModelRecords::TSection* section = SelectedSection();
    if (!section) {
        return;
    }
    SetNameOf(*section, txtName->text().toLatin1().toStdString());
    Wrote = true;
    std::uint32_t value = 0;
    std::uint32_t* const fields[] = {&section->Header.Number, &section->Header.Unknown1,
                                     &section->Header.Unknown2};
    QLineEdit* const texts[] = {txtNumber, txtUnknown1, txtUnknown2};
    QLineEdit* const all[] = {txtNumber, txtUnknown1, txtUnknown2, txtNormalMode};
    // All four marks are cleared up front because the loop below may stop before it reaches the
    // later fields.
    for (QLineEdit* edit : all) {
        MarkFields({edit}, {});
    }
    bool stopped = false;
    for (int i = 0; i < 3 && !stopped; ++i) {
        if (!ParseHeaderInteger(texts[i]->text(), value)) {
            // The values after an invalid one stay as they were.
            MarkFields({texts[i]}, QString("'%1' is not a whole number; the section keeps %2")
                                       .arg(texts[i]->text())
                                       .arg(*fields[i]));
            stopped = true;
            break;
        }
        *fields[i] = value;
    }
    if (!stopped) {
        // Only the games' two tables: any other mode is what the checks call an error.
        const bool number = ParseHeaderInteger(txtNormalMode->text(), value);
        // The value is tested at full width before the cast to a byte; otherwise 258 would be
        // stored as 2.
        if (number && (value == 2 || value == 4)) {
            section->Tailer.NormalsMode = std::uint8_t(value);
        } else {
            MarkFields({txtNormalMode},
                       QString("The normals mode must be 2 (Tiberian Sun) or 4 (Red Alert 2); "
                               "the section keeps %1")
                           .arg(section->Tailer.NormalsMode));
        }
    }
    ShowProblem();
}

void TFrmHeader::grdTransSetEditText() {
    TModelRecords::TSection* section = SelectedSection();
    if (!section) {
        return;
    }
    MarkFields({grdTrans}, {});
    // Cells are stored row by row as they parse. If row 2, column 3 is the first bad one, the six
    // cells before it are already written and stay so; a missing item counts as bad.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QTableWidgetItem* cell = grdTrans->item(r, c);
            float value = 0;
            if (!cell || !ParseHeaderFloat(cell->text(), value)) {
                MarkFields({grdTrans}, QString("Row %1, column %2 of the matrix: '%3' is not a "
                                               "number; it and the cells after it are not taken")
                                           .arg(r + 1)
                                           .arg(c + 1)
                                           .arg(cell ? cell->text() : QString()));
                ShowProblem();
                return;
            }
            section->Tailer.Transform[r][c] = value;
            Wrote = true;
        }
    }
    ShowProblem();
}

void TFrmHeader::TimerTimer() {
    const int selected = cmbSection->currentIndex();
    const QSignalBlocker quiet(cmbSection);
    // Names are taken from Edited, so a name typed in this dialog reaches the list on the next
    // tick. Items are renamed in place, and the count test guards against a list shorter than the
    // sections.
    for (int i = 0; i < SectionCount() && i < cmbSection->count(); ++i) {
        cmbSection->setItemText(i, Latin1(ShownName(NameOf(Edited.Sections[std::size_t(i)]))));
    }
    cmbSection->setCurrentIndex(selected);
}

void TFrmHeader::butCloseClick() {
    close();
}

} // namespace quolm
