/*
 * Checks the dialog that multiplies three current sizes by a whole factor from 1 to 5 and shows
 * each product, or "Err" when it passes 255. The fixture writes the sizes into the dialog's public
 * fields and shows it, the spin box UD then sets the factor, and OK either raises an error message
 * or closes the dialog with X, Y and Z replaced by the scaled sizes. Messages land in the
 * responder's Shown list, so a refusal is told from an acceptance by its length together with
 * Accepted and the dialog's visibility.
 */
#include <gtest/gtest.h>

#include "app/forms/FormFullResize.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <tuple>

namespace quolm {
namespace {

// A dialog as the full-resize command sets it up, shown (not modally) so that closing it can be
// observed.
class FullResizeDialog : public ::testing::Test {
protected:
    // The sizes must be in place before show(), because FormShow copies them into the current
    // boxes and works out the first products from them.
    void Open(int x, int y, int z) {
        dialog.X = x;
        dialog.Y = y;
        dialog.Z = z;
        dialog.show(); // runs FormShow
    }
    // Returns texts rather than numbers, since a box may hold "Err" instead of a size.
    std::tuple<QString, QString, QString> NewBoxes() const {
        return {dialog.txtNewX->text(), dialog.txtNewY->text(), dialog.txtNewZ->text()};
    }
    // Means something after Open() has run: a dialog that was not shown yet is invisible too and
    // would also count as closed.
    bool Closed() const { return !dialog.isVisible(); }

    // Declared before the dialog, so it is constructed first and destroyed last and is there for
    // the dialog's whole life.
    ScriptedResponder boxes;
    TFrmFullResize dialog;
};

TEST_F(FullResizeDialog, ShowingFillsTheCurrentSizesAndAppliesTheStartFactor) {
    Open(60, 40, 20);
    EXPECT_EQ(dialog.txtCurrentX->text(), "60");
    EXPECT_EQ(dialog.txtCurrentY->text(), "40");
    EXPECT_EQ(dialog.txtCurrentZ->text(), "20");
    EXPECT_EQ(dialog.Scale, 2);
    EXPECT_EQ(dialog.txtScale->text(), "2");
    // The start factor 2 is applied without touching UD: 60, 40 and 20 become 120, 80 and 40.
    EXPECT_EQ(NewBoxes(), std::tuple("120", "80", "40"));
    EXPECT_FALSE(dialog.SizeError);
}

TEST_F(FullResizeDialog, EachFactorShowsItsSizesOrErr) {
    struct Case {
        int X, Y, Z, Factor;
        const char *NewX, *NewY, *NewZ;
        bool SizeError;
    };
    // One product above 255 is enough to set SizeError. In the last row 100 * 3 = 300 and 255 * 3
    // = 765 read "Err", while 60 * 3 = 180 is still shown as a number.
    const Case cases[] = {
        {60, 40, 20, 5, "Err", "200", "100", true}, // 300 is clamped to 256
        {60, 40, 20, 4, "240", "160", "80", false},   {60, 40, 20, 1, "60", "40", "20", false},
        {51, 52, 1, 5, "255", "Err", "5", true}, // 255 fits, 260 does not
        {100, 60, 255, 3, "Err", "180", "Err", true},
    };
    for (const Case& c : cases) {
        dialog.X = c.X;
        dialog.Y = c.Y;
        dialog.Z = c.Z;
        // Called directly, so the new sizes are taken up without a window. No row uses the start
        // factor 2 or the factor of the row before it, so setValue below changes the value and the
        // products are worked out anew.
        dialog.FormShow();
        dialog.UD->setValue(c.Factor);
        EXPECT_EQ(dialog.Scale, c.Factor);
        EXPECT_EQ(dialog.txtScale->text(), QString::number(c.Factor));
        EXPECT_EQ(NewBoxes(), std::tuple(c.NewX, c.NewY, c.NewZ)) << c.X << " by " << c.Factor;
        EXPECT_EQ(dialog.SizeError, c.SizeError) << c.X << " by " << c.Factor;
    }
}

TEST_F(FullResizeDialog, OkWithErrRefusesAndStaysOpen) {
    Open(60, 40, 20);
    dialog.UD->setValue(5);
    dialog.btnOKClick();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, "All sizes must be an integer number between 1 and 255");
    EXPECT_EQ(boxes.Shown[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(boxes.Shown[0].Buttons, TMsgDlgButtons::mbOK);
    EXPECT_FALSE(Closed());
    EXPECT_FALSE(dialog.Accepted);
    // A refused OK must leave the sizes unscaled, or the next OK would multiply sizes that had
    // already been multiplied.
    EXPECT_EQ(std::tuple(dialog.X, dialog.Y, dialog.Z), std::tuple(60, 40, 20));

    // A smaller factor then goes through.
    dialog.UD->setValue(4);
    // 60 * 4 = 240 fits, so this OK closes the dialog and adds no message; the count stays at the
    // one from the first attempt.
    dialog.btnOKClick();
    EXPECT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.Scale, 4);
    EXPECT_EQ(std::tuple(dialog.X, dialog.Y, dialog.Z), std::tuple(240, 160, 80));
}

TEST_F(FullResizeDialog, FactorOneKeepsTheSizes) {
    Open(60, 40, 20);
    dialog.UD->setValue(1);
    // Clicking the button instead of calling btnOKClick() also covers the connection between the
    // two.
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.Scale, 1);
    EXPECT_EQ(std::tuple(dialog.X, dialog.Y, dialog.Z), std::tuple(60, 40, 20));
}

TEST_F(FullResizeDialog, OkJudgesTheFactorEvenWhenNeverShown) {
    // Open() is left out on purpose: FormShow has not looked at these sizes, so the OK handler has
    // to work out the products itself rather than rely on an earlier SizeError.
    dialog.X = 200;
    dialog.Y = 10;
    dialog.Z = 10;
    dialog.btnOKClick(); // factor 2: 400 wide
    EXPECT_EQ(boxes.Shown.size(), 1u);
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.X, 200);
}

TEST_F(FullResizeDialog, CancelClosesWithoutAccepting) {
    Open(60, 40, 20);
    dialog.UD->setValue(5);
    // 60 * 5 = 300 makes this OK fail first, which shows that Cancel still works after a refusal
    // and that X is left at 60.
    dialog.btnOKClick();
    dialog.btnCancel->click();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.X, 60);
}

TEST_F(FullResizeDialog, UpDownRunsFromOneToFiveWithoutWrapping) {
    EXPECT_EQ(dialog.UD->value(), 2);
    // Values outside the range are clamped, 9 to 5 and 0 to 1. Stepping past an end stays there,
    // where a wrapping box would jump to the other end.
    dialog.UD->setValue(9);
    EXPECT_EQ(dialog.UD->value(), 5);
    dialog.UD->stepUp();
    EXPECT_EQ(dialog.UD->value(), 5);
    dialog.UD->setValue(0);
    EXPECT_EQ(dialog.UD->value(), 1);
    dialog.UD->stepDown();
    EXPECT_EQ(dialog.UD->value(), 1);
}

TEST_F(FullResizeDialog, DesignGeometryAndWindow) {
    // At least the design size: wider where "Resize scale" needs more room in this font.
    EXPECT_GE(dialog.width(), 297);
    EXPECT_EQ(dialog.height(), 140);
    EXPECT_EQ(dialog.windowTitle(), "Full voxel resize");
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(dialog.grpCurrentSize->pos(), QPoint(8, 8));
    EXPECT_EQ(dialog.grpCurrentSize->title(), " Current Size ");
    EXPECT_FALSE(dialog.grpCurrentSize->isEnabled());
    // The group keeps 8 pixels to the right edge, so it moves with the width. At 297 pixels its
    // left edge is 297 - 8 - 97 = 192.
    EXPECT_EQ(dialog.grpNewSize->geometry(), QRect(dialog.width() - 8 - 97, 8, 97, 97));
    EXPECT_EQ(dialog.grpNewSize->title(), " New Size ");
    EXPECT_EQ(dialog.Label1->text(), "Resize scale");
    EXPECT_TRUE(dialog.Label1->font().bold());
    EXPECT_EQ(dialog.btnOK->text(), "&OK");
    EXPECT_EQ(dialog.btnCancel->text(), "&Cancel");
    for (QLineEdit* box : {dialog.txtCurrentX, dialog.txtCurrentY, dialog.txtCurrentZ,
                           dialog.txtScale, dialog.txtNewX, dialog.txtNewY, dialog.txtNewZ}) {
        EXPECT_TRUE(box->isReadOnly());
    }
    for (QLineEdit* box : {dialog.txtNewX, dialog.txtNewY, dialog.txtNewZ}) {
        // Three characters hold both the largest size, 255, and the text "Err".
        EXPECT_EQ(box->maxLength(), 3);
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(192, 192, 192));
    }
    EXPECT_EQ(dialog.txtCurrentX->palette().color(QPalette::Base), QColor(192, 192, 192));
}

} // namespace
} // namespace quolm
