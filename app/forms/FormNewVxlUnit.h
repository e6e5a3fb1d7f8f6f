#pragma once
// The size dialog: the three sizes of a new model's section, or the new size of a section.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quolm {

class TFrmNew : public QDialog {
public:
    explicit TFrmNew(QWidget* parent = nullptr);

    // The two callers' captions and group layouts.
    void LayoutForResize();
    void LayoutForNewFile();

    // Runs when the dialog is shown: the boxes take X, Y and Z.
    void FormActivate();
    void btnOKClick();
    void btnCancelClick();

    // In: the current sizes; out: the sizes entered.
    int X = 0;
    int Y = 0;
    int Z = 0;
    // OK succeeded and at least one size differs from the size the dialog was shown with.
    bool SizeChanged = false;

    QGroupBox* grpCurrentSize;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label7;
    QLineEdit* txtCurrentX;
    QLineEdit* txtCurrentY;
    QLineEdit* txtCurrentZ;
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
    // Places the groups and buttons for the caption now set: at their design places, moved
    // apart where a text needs more room.
    void Arrange(bool newFile);
    // After a failed y or z check, every box that holds an integer still sets its size.
    void StoreIntegerBoxes();

    int ShownX = 0;
    int ShownY = 0;
    int ShownZ = 0;
};

} // namespace quolm
