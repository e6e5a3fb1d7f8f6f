#include "LoadForm.h"

#include "SplashPicture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace quolm {

namespace {

constexpr int FormWidth = 350;
constexpr int FormHeight = 158;
constexpr int StatusWidth = 145;
// The texts are part of the picture: drawn in a fixed size, they fit its layout whatever the
// font of the rest of the program.
constexpr int TextPixels = 12;

void SetPixelSize(QWidget& widget) {
    QFont font = widget.font();
    font.setPixelSize(TextPixels);
    widget.setFont(font);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, QRect geometry, QColor colour) {
    auto* label = new QLabel(text, parent);
    SetPixelSize(*label);
    label->setGeometry(geometry);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label; // labels do not fill their background, so the picture shows through
}

void SetBold(QWidget& widget, int pixelSize = 0) {
    QFont font = widget.font();
    font.setBold(true);
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    widget.setFont(font);
}

} // namespace

TLoadFrm::TLoadFrm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle("Loading...");
    setFixedSize(FormWidth, FormHeight);

    imgPicture = new QLabel(this);
    imgPicture->setGeometry(rect());
    imgPicture->setPixmap(QPixmap::fromImage(PaintSplashPicture(size())));

    const QColor grey(128, 128, 128);
    lblVersionCaption = MakeLabel(this, "Current version:", QRect(104, 60, 90, 16), grey);
    lblVersionCaption->adjustSize();
    lblVersion =
        MakeLabel(this, "1.7", QRect(lblVersionCaption->geometry().right() + 5, 60, 30, 16), grey);
    SetBold(*lblVersion);
    lblCredits = MakeLabel(this, "A voxel editor for Tiberian Sun and Red Alert 2 models",
                           QRect(104, 80, 238, 32), QColor(176, 184, 200));
    lblCredits->setWordWrap(true);

    loading = MakeLabel(this, QString(), QRect(104, 128, StatusWidth, 16), QColor(192, 192, 192));
    SetBold(*loading, 13);
    SetStatus("Please wait. Loading");

    butOK = new QPushButton("OK", this);
    butOK->setGeometry(310, 134, 33, 17);
    butOK->setFlat(true);
    SetPixelSize(*butOK);
    QPalette white = butOK->palette();
    white.setColor(QPalette::ButtonText, Qt::white);
    butOK->setPalette(white);
    butOK->hide();
    connect(butOK, &QPushButton::clicked, this, [this] { OKClick(); });

    // Moving it now also keeps Qt from centring it over its parent instead.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TLoadFrm::SetStatus(const QString& text) {
    loading->setText(text);
    // The label grows with a longer text, such as a notice, up to the form's right edge.
    const int wanted = loading->fontMetrics().horizontalAdvance(text) + 2;
    loading->resize(
        std::clamp(wanted, StatusWidth, std::max(StatusWidth, FormWidth - loading->x())),
        loading->height());
}

void TLoadFrm::MoveStatusTo(int x) {
    loading->move(x, loading->y());
    SetStatus(loading->text());
}

void TLoadFrm::ShowOkButton() {
    butOK->show();
}

void TLoadFrm::OKClick() {
    close();
}

void TLoadFrm::LayoutAsNotice(const QString& text) {
    MoveStatusTo(56);
    SetStatus(text);
    ShowOkButton();
}

void TLoadFrm::LayoutAsAbout() {
    ShowOkButton();
    SetStatus(QString());
}

void TLoadFrm::ShowNotice(QWidget* parent, const QString& text) {
    TLoadFrm form(parent);
    form.LayoutAsNotice(text);
    form.exec();
}

void TLoadFrm::ShowAbout(QWidget* parent) {
    TLoadFrm form(parent);
    form.LayoutAsAbout();
    form.exec();
}

} // namespace quolm
