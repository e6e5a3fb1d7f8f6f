#pragma once
// The header dialog: the model's file header (read-only) and each section's header and
// tailer; the section's name, number, unknown values, normals mode, matrix, scale and bounds
// are written into a copy of the model's records while the user types, which the window then
// hands to the document as one step.

#include <QDialog>
#include <array>
#include <initializer_list>
#include <memory>

#include "editing/StructureEdits.h"
#include "model/Voxel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace quolm {

class TFrmHeader : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHeader(QWidget* parent = nullptr);

    // Shows a copy of the model's records, opening on section `section` (the window's active
    // one).
    void AttachModel(const TVoxel* voxelFile, int section = 0);
    // The records as the user left them.
    const TModelRecords& Records() const { return Edited; }
    void cmbSectionChange();
    // The five section edits back into the section, in order, up to the first invalid number.
    void txtChange();
    // The twelve matrix cells back into the section, row by row, up to the first invalid one.
    void grdTransSetEditText();
    // Scale and the six bounds back into the section, in that order, up to the first invalid
    // number.
    void txtBoundsChange();
    // Bounds of one unit per cell: the size, centred in x and y, z from 0.
    void butOneUnitClick();
    void TimerTimer();
    void butCloseClick();

    // Whether anything was written into the records.
    bool Wrote = false;

    QLineEdit* txtFileType = nullptr;
    QLineEdit* txtUnknown = nullptr;
    QLineEdit* txtNumSections = nullptr;
    QLineEdit* txtNumSections2 = nullptr;
    QLineEdit* txtStartRemap = nullptr;
    QLineEdit* txtEndRemap = nullptr;
    QComboBox* cmbSection = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtNumber = nullptr;
    QLineEdit* txtUnknown1 = nullptr;
    QLineEdit* txtUnknown2 = nullptr;
    QLineEdit* txtNormalMode = nullptr;
    QLabel* lblSize = nullptr;
    QTableWidget* grdTrans = nullptr;
    QPlainTextEdit* txtTrailer = nullptr;
    QLineEdit* txtScale = nullptr;
    std::array<QLineEdit*, 3> txtMinBounds{};
    std::array<QLineEdit*, 3> txtMaxBounds{};
    QPushButton* butOneUnit = nullptr;
    // The first field whose text is not taken, and why: a text that is no number, or a value
    // the checks call an error (a scale of 0 or below, a minimum not below its maximum, a
    // normals mode neither 2 nor 4). The field is marked and names the reason in its tip.
    QLabel* lblProblem = nullptr;
    QTimer* Timer = nullptr;

private:
    QWidget* BuildModelPanel();
    QWidget* BuildSectionPanel();
    QWidget* BuildBoundsPanel(QWidget* parent);
    // The memo of the scale and bounds, and (unless only the memo follows an edit) their edits.
    void ShowScaleAndBounds(const TModelRecords::TSection& section, bool edits);
    TModelRecords::TSection* SelectedSection();
    // Marks `fields` with `problem` (empty: the fields are taken) and shows the first problem
    // of the dialog's fields.
    void MarkFields(std::initializer_list<QWidget*> fields, const QString& problem);
    void ShowProblem();
    int SectionCount() const;

    const TVoxel* VoxelFile = nullptr;
    TModelRecords Edited;
};

// The dialog's number texts: a float in the general form with 15 significant digits and the
// locale's decimal separator, and the parsing back (false for text that is not a number).
QString HeaderFloatText(float value);
bool ParseHeaderFloat(const QString& text, float& value);
// A decimal integer of 32 bits, signed or not; false for anything else.
bool ParseHeaderInteger(const QString& text, std::uint32_t& value);

} // namespace quolm
