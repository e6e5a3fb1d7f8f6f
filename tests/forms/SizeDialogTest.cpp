/*
 * Checks the dialog that shows three current sizes and lets the user enter new ones from 1 to 255.
 * A caller sets X, Y and Z and shows the dialog, which fills both groups of boxes and clears
 * SizeChanged; OK reads the new boxes back into X, Y and Z, reports the first bad one and stays
 * open, or closes. SizeChanged tells the caller whether to act, since the sizes may be altered
 * even by an OK that was refused. Two layout calls fit the same dialog for resizing and for a new
 * file.
 */
#include <gtest/gtest.h>

#include "app/forms/FormNewVxlUnit.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace quolm {
namespace {

// A dialog as a caller sets it up, shown (not modally) so that closing it can be observed.
class SizeDialog : public ::testing::Test {
protected:
    // The sizes go in before show(), because FormActivate copies them into both groups of boxes.
    void Open(int x, int y, int z) {
        dialog.X = x;
        dialog.Y = y;
        dialog.Z = z;
        dialog.show(); // runs FormActivate
    }
    // Goes through setText, which cuts a text to the box's three characters, so longer input would
    // not reach the checks whole.
    void Enter(const char* x, const char* y, const char* z) {
        dialog.txtNewX->setText(x);
        dialog.txtNewY->setText(y);
        dialog.txtNewZ->setText(z);
    }
    bool Closed() const { return !dialog.isVisible(); }

    // Declared ahead of the dialog so that it is still there while the dialog is destroyed.
    ScriptedResponder boxes;
    TFrmNew dialog;
};

TEST_F(SizeDialog, ShowingFillsBothGroupsWithTheCurrentSizes) {
    // Set to true beforehand, so the check below proves that showing resets it and not that it
    // merely started out false.
    dialog.SizeChanged = true;
    Open(10, 20, 255);
    EXPECT_FALSE(dialog.SizeChanged);
    EXPECT_EQ(dialog.txtCurrentX->text(), "10");
    EXPECT_EQ(dialog.txtCurrentY->text(), "20");
    EXPECT_EQ(dialog.txtCurrentZ->text(), "255");
    EXPECT_EQ(dialog.txtNewX->text(), "10");
    EXPECT_EQ(dialog.txtNewY->text(), "20");
    EXPECT_EQ(dialog.txtNewZ->text(), "255");
}

struct BadBox {
    const char* X;
    const char* Y;
    const char* Z;
    const char* Message;
    // Also the index into newBoxes in the test below, so the two orders must agree.
    int Box; // 0 x, 1 y, 2 z
};

// Joins the parameter interface to the existing fixture, so the table tests can use Open() and
// Enter() while the plain SizeDialog tests need no parameter.
class SizeDialogRefuses : public SizeDialog, public ::testing::WithParamInterface<BadBox> {};

TEST_P(SizeDialogRefuses, NamesTheAxisFocusesTheBoxAndStaysOpen) {
    const BadBox& bad = GetParam();
    Open(10, 10, 10);
    Enter(bad.X, bad.Y, bad.Z);
    dialog.btnOKClick();

    ASSERT_EQ(boxes.Shown.size(), 1u); // checking stops at the first bad box
    EXPECT_EQ(boxes.Shown[0].Text, bad.Message);
    EXPECT_EQ(boxes.Shown[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(boxes.Shown[0].Buttons, TMsgDlgButtons::mbOK);
    QLineEdit* const newBoxes[] = {dialog.txtNewX, dialog.txtNewY, dialog.txtNewZ};
    EXPECT_EQ(dialog.focusWidget(), newBoxes[bad.Box]);
    EXPECT_FALSE(dialog.SizeChanged);
    EXPECT_FALSE(Closed());
}

// Covers both ends of the range, a text with a letter, an empty box, a negative number and a
// leading space, which is refused though a 5 follows. In the second row all three boxes are bad,
// and x is the one named.
INSTANTIATE_TEST_SUITE_P(
    Texts, SizeDialogRefuses,
    ::testing::Values(BadBox{"0", "10", "10", "x must be an integer number between 1 and 255", 0},
                      BadBox{"256", "1a", "", "x must be an integer number between 1 and 255", 0},
                      BadBox{"10", "1a", "0", "y must be an integer number between 1 and 255", 1},
                      BadBox{"10", "", "10", "y must be an integer number between 1 and 255", 1},
                      BadBox{"10", "10", "256", "z must be an integer number between 1 and 255", 2},
                      BadBox{"10", "10", "-1", "z must be an integer number between 1 and 255", 2},
                      BadBox{"10", "10", " 5", "z must be an integer number between 1 and 255",
                             2}));

TEST_F(SizeDialog, AcceptsTheSmallestAndLargestSizes) {
    Open(10, 10, 10);
    // Both limits are valid sizes, and "010" is read as decimal 10. Z therefore keeps its value,
    // and SizeChanged comes from X and Y.
    Enter("1", "255", "010");
    dialog.btnOKClick();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.SizeChanged);
    EXPECT_EQ(dialog.X, 1);
    EXPECT_EQ(dialog.Y, 255);
    EXPECT_EQ(dialog.Z, 10);
}

// Accepted says that the dialog was left by OK, not that there is something to do. A caller has to
// look at SizeChanged to skip a resize to the same sizes.
TEST_F(SizeDialog, OkWithUnchangedBoxesClosesWithoutAChange) {
    Open(10, 20, 30);
    dialog.btnOKClick();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.SizeChanged);
    EXPECT_EQ(std::tuple(dialog.X, dialog.Y, dialog.Z), std::tuple(10, 20, 30));
}

TEST_F(SizeDialog, FailedCheckStillStoresTheBoxesThatHoldIntegers) {
    Open(10, 10, 10);
    Enter("20", "abc", "300");
    // After this refusal the fields hold a mix of new, old and out-of-range sizes, so they are not
    // fit for use while SizeChanged is false.
    dialog.btnOKClick();
    EXPECT_FALSE(dialog.SizeChanged);
    // x was valid and is kept, z holds an integer (though out of range), y holds none.
    EXPECT_EQ(std::tuple(dialog.X, dialog.Y, dialog.Z), std::tuple(20, 10, 300));
}

TEST_F(SizeDialog, SizeEnteredBeforeAFailedCheckStillCountsAsAChange) {
    Open(10, 10, 10);
    Enter("20", "0", "10");
    dialog.btnOKClick();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    dialog.txtNewY->setText("10");
    // The first OK has already stored 20 in X, so this one finds box and field equal. The change
    // from 10 has to be remembered from the refused attempt, or the resize would be lost.
    dialog.btnOKClick();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(dialog.SizeChanged);
    EXPECT_EQ(std::tuple(dialog.X, dialog.Y, dialog.Z), std::tuple(20, 10, 10));
}

TEST_F(SizeDialog, CancelAfterAFailedCheckReportsNoChange) {
    Open(10, 10, 10);
    Enter("20", "1a", "10");
    dialog.btnOKClick();
    // The refused OK had already taken 20 in place of 10 for X. Cancel must drop that remembered
    // change, so that the caller does not act on it.
    dialog.btnCancelClick();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.SizeChanged);
}

TEST_F(SizeDialog, ButtonsRunTheirHandlers) {
    Open(10, 10, 10);
    dialog.txtNewX->setText("0");
    // Uses the real buttons, so a handler that is not connected shows up here; the other tests
    // call the handlers directly.
    dialog.btnOK->click();
    EXPECT_EQ(boxes.Shown.size(), 1u);
    dialog.btnCancel->click();
    EXPECT_TRUE(Closed());
}

TEST_F(SizeDialog, BoxesHoldAtMostThreeCharacters) {
    for (QLineEdit* box : {dialog.txtNewX, dialog.txtNewY, dialog.txtNewZ}) {
        box->setText("1234");
        EXPECT_EQ(box->text(), "123");
    }
    EXPECT_TRUE(dialog.txtCurrentX->isReadOnly());
}

TEST_F(SizeDialog, DesignGeometryAndWindow) {
    EXPECT_EQ(dialog.size(), QSize(216, 140));
    EXPECT_EQ(dialog.windowTitle(), "New Voxel");
    // The two groups fit the width exactly: 8 + 97 for the current sizes, a gap of 7, then 112 +
    // 97 = 209 and 7 pixels left of 216.
    EXPECT_EQ(dialog.grpNewSize->geometry(), QRect(112, 8, 97, 97));
    EXPECT_EQ(dialog.grpNewSize->title(), " New Size ");
    EXPECT_EQ(dialog.grpCurrentSize->geometry(), QRect(8, 8, 97, 97));
    EXPECT_EQ(dialog.grpCurrentSize->title(), " Current Size ");
    EXPECT_FALSE(dialog.grpCurrentSize->isEnabled());
    EXPECT_EQ(dialog.btnOK->text(), "&OK");
    EXPECT_EQ(dialog.btnCancel->text(), "&Cancel");
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(dialog.txtNewX->palette().color(QPalette::Base), QColor(192, 192, 192));
    // The current sizes stay readable although their group is disabled.
    const QPalette current = dialog.txtCurrentX->palette();
    EXPECT_EQ(current.color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
    // The disabled text colour must be darker than mid-grey to stand out from the silver
    // background of 192.
    EXPECT_LT(qGray(current.color(QPalette::Disabled, QPalette::Text).rgb()), 128);
}

TEST_F(SizeDialog, LayoutForResizeShowsBothGroups) {
    // Applied first so that there is something to undo: it changes the title and moves the
    // current-size group, and the resize layout has to put both right.
    dialog.LayoutForNewFile();
    dialog.LayoutForResize();
    EXPECT_EQ(dialog.windowTitle(), " Resize");
    EXPECT_EQ(dialog.grpCurrentSize->pos(), QPoint(8, 8));
    EXPECT_FALSE(dialog.grpCurrentSize->isHidden());
    EXPECT_EQ(dialog.grpNewSize->geometry(), QRect(112, 8, 97, 97));
}

TEST_F(SizeDialog, LayoutForNewFileMovesTheCurrentSizeOutOfSight) {
    dialog.LayoutForNewFile();
    EXPECT_EQ(dialog.windowTitle(), " New Voxel File");
    EXPECT_EQ(dialog.grpCurrentSize->x(), 400);
    // The group is moved beyond the dialog's right edge and not hidden, so test its position and
    // not its visibility to learn which layout is in use.
    EXPECT_FALSE(dialog.grpCurrentSize->isHidden());
    EXPECT_FALSE(dialog.rect().intersects(dialog.grpCurrentSize->geometry()));
    // The new size spans the dialog, which is the design's 216 pixels or as wide as a window
    // manager's title bar needs for the title.
    EXPECT_GE(dialog.width(), 216);
    // Leaves 7 pixels on the left and 8 on the right. At the design width that makes the group 216
    // - 15 = 201 pixels wide.
    EXPECT_EQ(dialog.grpNewSize->geometry(), QRect(7, 8, dialog.width() - 15, 97));
}

} // namespace
} // namespace quolm
