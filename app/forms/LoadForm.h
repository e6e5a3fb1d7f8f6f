#pragma once
// The splash and about form: a picture with the version, the credits, a status line and an OK
// button. The main window runs the splash itself; this form only shows what it is told.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace quolm {

class TLoadFrm : public QDialog {
public:
    explicit TLoadFrm(QWidget* parent = nullptr);

    // The form as the notice (status at x = 56 with text, OK shown) and as the about box (OK
    // shown, no status); the static helpers below show it so, modally.
    void LayoutAsNotice(const QString& text);
    void LayoutAsAbout();
    static void ShowNotice(QWidget* parent, const QString& text);
    static void ShowAbout(QWidget* parent);

    void SetStatus(const QString& text);
    void MoveStatusTo(int x);
    void ShowOkButton();
    void OKClick();

    QLabel* imgPicture;
    QLabel* lblVersionCaption;
    QLabel* lblVersion;
    QLabel* lblCredits;
    QLabel* loading;
    QPushButton* butOK;
};

} // namespace quolm
