#pragma once
// The full-resize dialog: picks the factor by which a section and its content are enlarged.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quolm {

class TFrmFullResize : public QDialog {
public:
    explicit TFrmFullResize(QWidget* parent = nullptr);

    // Runs when the dialog is shown: both groups take X, Y and Z, then the factor is applied.
    void FormShow();
    // Runs on each change of UD: the New boxes show the sizes the factor gives.
    void UDClick();
    void btnOKClick();
    void btnCancelClick();

    int Scale = 2;
    // In: the current sizes; after OK: the scaled sizes.
    int X = 0;
    int Y = 0;
    int Z = 0;
    // A scaled size would exceed 255.
    bool SizeError = false;
    // The dialog was closed by a successful OK.
    bool Accepted = false;

    QGroupBox* grpCurrentSize;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label7;
    QLineEdit* txtCurrentX;
    QLineEdit* txtCurrentY;
    QLineEdit* txtCurrentZ;
    QLabel* Label1;
    QLineEdit* txtScale;
    QSpinBox* UD; // only its up and down arrows show, beside txtScale
    QGroupBox* grpNewSize;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* txtNewX;
    QLineEdit* txtNewY;
    QLineEdit* txtNewZ;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Places the controls at their design places, moved apart where a text needs more room.
    void LayOut();
};

} // namespace quolm
