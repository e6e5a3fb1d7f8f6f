#pragma once
// The insert-section dialog: the new section's name, its size and where it goes.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quolm {

class TFrmNewSectionSize : public QDialog {
public:
    explicit TFrmNewSectionSize(QWidget* parent = nullptr);

    // Runs when the dialog is shown.
    void FormActivate();
    void btnOKClick();
    void btnCancelClick();

    // "Before" was chosen.
    bool InsertBefore = false;
    // True unless the dialog was closed by a successful OK.
    bool Cancelled = true;
    int X = 10;
    int Y = 10;
    int Z = 10;
    // The name in upper case, zero-padded; a 16-character name has no terminating zero.
    char SectionName[16] = {};

    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblCaption;
    QLabel* lblX;
    QLabel* lblY;
    QLabel* lblZ;
    QLineEdit* txtX;
    QLineEdit* txtY;
    QLineEdit* txtZ;
    QLabel* lblPosition;
    QRadioButton* chkBefore;
    QRadioButton* chkAfter;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape clicks Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Checks txtName, upper-cases it and fills SectionName; false after showing why not.
    bool CheckName();
};

} // namespace quolm
