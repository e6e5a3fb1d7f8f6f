/*
 * Checks the one small form that serves as start-up splash, error notice and about box. Its
 * constructor lays out the splash, with a status text and the OK button hidden; MoveStatusTo and
 * SetStatus change the status, while LayoutAsNotice and LayoutAsAbout turn the same widgets into
 * the other two and reveal OK. Most tests read the layout without showing the form.
 */
#include <gtest/gtest.h>

#include "app/forms/LoadForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>

namespace quolm {
namespace {

TEST(LoadForm, SplashLayout) {
    TLoadFrm form;
    EXPECT_EQ(form.windowTitle(), "Loading...");
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.size(), QSize(350, 158));
    EXPECT_EQ(form.geometry().center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());

    // Designed 145 wide; a wider text widens it rather than being cut off.
    EXPECT_EQ(form.loading->pos(), QPoint(104, 128));
    EXPECT_EQ(form.loading->height(), 16);
    EXPECT_GE(form.loading->width(), 145);
    // Measured with the label's own font, so the check holds whatever font the machine supplies.
    EXPECT_GE(form.loading->width(),
              form.loading->fontMetrics().horizontalAdvance(form.loading->text()));
    EXPECT_EQ(form.loading->text(), "Please wait. Loading");
    EXPECT_TRUE(form.loading->font().bold());
    EXPECT_EQ(form.loading->font().pixelSize(), 13);
    EXPECT_EQ(form.loading->palette().color(QPalette::WindowText), QColor(192, 192, 192));

    EXPECT_EQ(form.butOK->geometry(), QRect(310, 134, 33, 17));
    EXPECT_EQ(form.butOK->text(), "OK");
    EXPECT_TRUE(form.butOK->isFlat());
    EXPECT_EQ(form.butOK->palette().color(QPalette::ButtonText), QColor(Qt::white));
    // The form is not shown here, so isVisible() would be false for its children in any case.
    // isHidden() tells whether the button itself was hidden.
    EXPECT_TRUE(form.butOK->isHidden());

    EXPECT_EQ(form.lblVersionCaption->text(), "Current version:");
    EXPECT_EQ(form.lblVersion->text(), "1.7");
    EXPECT_TRUE(form.lblVersion->font().bold());
    EXPECT_FALSE(form.lblCredits->text().isEmpty());
    // Every label sits inside the form and lets the picture show through.
    for (QLabel* label : {form.lblVersionCaption, form.lblVersion, form.lblCredits, form.loading}) {
        EXPECT_TRUE(form.rect().contains(label->geometry())) << label->text().toStdString();
        EXPECT_FALSE(label->autoFillBackground());
    }
}

TEST(LoadForm, PictureCoversTheFormAndIsDrawn) {
    TLoadFrm form;
    EXPECT_EQ(form.imgPicture->geometry(), form.rect());
    const QImage picture = form.imgPicture->pixmap().toImage();
    ASSERT_EQ(picture.size(), form.size());
    QSet<QRgb> colours;
    // Sampling every fourth pixel is enough to tell a drawing from a flat fill: 88 columns by 40
    // rows give 3520 samples.
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4) {
            colours.insert(picture.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 20); // a gradient, cubes and lettering, not a flat fill
    // This is the bottom right pixel of the 350 by 158 picture.
    EXPECT_LT(qGray(picture.pixel(349, 157)), 64); // dark, so the silver status reads well
}

TEST(LoadForm, SplashMovesItsStatus) {
    TLoadFrm form;
    // Takes the horizontal position alone; the label stays at height 128.
    form.MoveStatusTo(120);
    form.SetStatus("Everythink OK");
    EXPECT_EQ(form.loading->pos(), QPoint(120, 128));
    EXPECT_EQ(form.loading->text(), "Everythink OK");
    EXPECT_TRUE(form.butOK->isHidden());
}

TEST(LoadForm, NoticeShowsItsTextWholeAndTheOkButton) {
    TLoadFrm form;
    form.LayoutAsNotice("Error: Could not read Voxel Header");
    // A notice starts further left than the splash status, at 56 instead of 104, which gives a
    // long text 48 more pixels before the form's edge.
    EXPECT_EQ(form.loading->pos(), QPoint(56, 128));
    EXPECT_EQ(form.loading->text(), "Error: Could not read Voxel Header");
    EXPECT_FALSE(form.butOK->isHidden());
    // The label grows so that the notice is not cut off.
    EXPECT_GE(form.loading->width(),
              form.loading->fontMetrics().horizontalAdvance(form.loading->text()));
    // QRect::right() is the last pixel inside, 349 for this form, so a label starting at 56 may be
    // up to 294 pixels wide.
    EXPECT_LE(form.loading->geometry().right(), form.rect().right());
}

TEST(LoadForm, AboutShowsOkAndNoStatusAndClosesOnOk) {
    TLoadFrm form;
    form.LayoutAsAbout();
    EXPECT_FALSE(form.butOK->isHidden());
    EXPECT_TRUE(form.loading->text().isEmpty());
    // The form has to be on screen before the click, or being invisible afterwards would prove
    // nothing.
    form.show();
    ASSERT_TRUE(form.butOK->isVisible());
    form.butOK->click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace quolm
