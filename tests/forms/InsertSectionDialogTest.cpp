/*
 * Checks the dialog that asks for a new section's name, its three sizes and whether it goes before
 * or after. Showing the dialog marks it as cancelled; OK upper-cases and checks the name, then
 * checks X, Y and Z in that order, and stops at the first fault with a message and the dialog
 * still open. When the checks pass, the name is in SectionName, the sizes are in X, Y and Z,
 * Cancelled is false and the dialog closes. The fixture shows the dialog before each test body and
 * collects messages in the responder.
 */
#include <gtest/gtest.h>

#include "app/forms/FormNewSectionSizeUnit.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <string>

namespace quolm {
namespace {

// The name test compares pointers with these constants to tell which message a row expects, so its
// table has to use the constants and not a repeated literal.
const char* const LengthMessage = "Name must be between 1 and 16 characters long!";
const char* const CharacterMessage = "Name can only contain letters and digits!";

// The dialog shown (not modally) as the insert command shows it.
class InsertSectionDialog : public ::testing::Test {
protected:
    void SetUp() override { dialog.show(); } // runs FormActivate
    // SectionName is a fixed field of 16 bytes. A name of 16 characters leaves no room for a
    // terminating zero, so the length is given explicitly, which also keeps the zero padding of
    // shorter names in the comparison.
    std::string Name() const { return std::string(dialog.SectionName, 16); }
    bool Closed() const { return !dialog.isVisible(); }

    // Comes before the dialog so that it outlives it: members are destroyed in reverse order.
    ScriptedResponder boxes;
    TFrmNewSectionSize dialog;
};

TEST_F(InsertSectionDialog, StartsWithItsDesignValues) {
    EXPECT_EQ(dialog.windowTitle(), "Insert Section");
    // Starting out as cancelled means that closing the dialog by some way other than OK needs no
    // extra bookkeeping.
    EXPECT_TRUE(dialog.Cancelled);
    EXPECT_EQ(dialog.focusWidget(), dialog.txtName);
    EXPECT_EQ(dialog.txtName->text(), "");
    EXPECT_EQ(dialog.txtName->maxLength(), 16);
    EXPECT_EQ(dialog.lblName->text(), "&Name");
    EXPECT_EQ(dialog.lblName->buddy(), dialog.txtName);
    EXPECT_EQ(dialog.lblCaption->text(), "Size of new Section:");
    EXPECT_EQ(dialog.lblPosition->text(), "Position:");
    const std::tuple<QLabel*, QLineEdit*, const char*> rows[] = {{dialog.lblX, dialog.txtX, "&X"},
                                                                 {dialog.lblY, dialog.txtY, "&Y"},
                                                                 {dialog.lblZ, dialog.txtZ, "&Z"}};
    for (const auto& [label, box, caption] : rows) {
        EXPECT_EQ(label->text(), caption);
        EXPECT_EQ(label->buddy(), box);
        EXPECT_EQ(box->text(), "10");
    }
    EXPECT_EQ(dialog.chkBefore->text(), "&Before");
    EXPECT_EQ(dialog.chkAfter->text(), "&After");
    EXPECT_TRUE(dialog.chkAfter->isChecked());
    EXPECT_FALSE(dialog.chkBefore->isChecked());
    EXPECT_EQ(dialog.btnOK->text(), "OK");
    EXPECT_TRUE(dialog.btnOK->isDefault());
    EXPECT_EQ(dialog.btnCancel->text(), "Cancel");
}

TEST_F(InsertSectionDialog, NameCheck) {
    struct Case {
        QString Typed;
        const char* Message; // nullptr: accepted
        QString Shown;       // the box afterwards
        const char* Stored;  // SectionName's 16 bytes when accepted
    };
    // The upper-cased text goes back into the box even when the name is refused, as "MY TURRET"
    // shows. The accented letter stays as it is and is refused, so a letter outside ASCII does not
    // pass. Stored values are padded to 16 bytes, for instance 6 letters and 10 zeros for
    // "TURRET".
    const Case cases[] = {
        {"turret", nullptr, "TURRET", "TURRET\0\0\0\0\0\0\0\0\0\0"},
        {"Body2", nullptr, "BODY2", "BODY2\0\0\0\0\0\0\0\0\0\0\0"},
        {"0123456789abcdef", nullptr, "0123456789ABCDEF", "0123456789ABCDEF"},
        {"my turret", CharacterMessage, "MY TURRET", nullptr},
        {"my_turret", CharacterMessage, "MY_TURRET", nullptr},
        {QString::fromLatin1("caf\xe9"), CharacterMessage, QString::fromLatin1("CAF\xe9"), nullptr},
        {"", LengthMessage, "", nullptr},
        {"ABCDEFGHIJKLMNOPQ", LengthMessage, "ABCDEFGHIJKLMNOPQ", nullptr},
    };
    dialog.txtName->setMaxLength(32); // a name too long to type, as if pasted past the limit
    for (const Case& c : cases) {
        // Emptied for each row, since the checks below expect exactly one message or none from
        // this row's OK.
        boxes.Shown.clear();
        // An accepted row has closed the dialog and cleared Cancelled; showing it again undoes
        // both before the next row.
        dialog.show();
        // Moves the focus off the name box, so that finding it there after a refusal proves that
        // the handler put it there.
        dialog.txtX->setFocus();
        dialog.txtName->setText(c.Typed);
        dialog.btnOKClick();
        EXPECT_EQ(dialog.txtName->text(), c.Shown) << c.Typed.toStdString();
        if (c.Message) {
            ASSERT_EQ(boxes.Shown.size(), 1u) << c.Typed.toStdString();
            EXPECT_EQ(boxes.Shown[0].Text, c.Message);
            EXPECT_EQ(boxes.Shown[0].Type, TMsgDlgType::mtError);
            EXPECT_TRUE(dialog.Cancelled);
            EXPECT_FALSE(Closed());
            // A pointer comparison, not a text comparison; it holds because the rows use the same
            // constant.
            if (c.Message == CharacterMessage) {
                EXPECT_EQ(dialog.focusWidget(), dialog.txtName);
            }
        } else {
            EXPECT_TRUE(boxes.Shown.empty()) << c.Typed.toStdString();
            // The literal contains zero bytes, so without the length the string would end at the
            // first of them.
            EXPECT_EQ(Name(), std::string(c.Stored, 16));
            EXPECT_FALSE(dialog.Cancelled);
            EXPECT_TRUE(Closed());
        }
    }
}

TEST_F(InsertSectionDialog, NameBoxHoldsAtMostSixteenCharacters) {
    // setText obeys maxLength as well: of these 17 characters the last one, Q, is dropped.
    dialog.txtName->setText("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(dialog.txtName->text(), "ABCDEFGHIJKLMNOP");
}

TEST_F(InsertSectionDialog, SizesAreRefusedWithTheLowerCaseAxis) {
    struct Case {
        const char *X, *Y, *Z;
        char Axis;
    };
    // The later rows have more than one bad box and expect the first in the order x, y, z. With
    // 256, "1a" and an empty text the message names x.
    const Case cases[] = {{"0", "10", "10", 'x'}, {"10", "256", "10", 'y'}, {"10", "10", "1a", 'z'},
                          {"", "10", "10", 'x'},  {"10", "", "0", 'y'},     {"256", "1a", "", 'x'}};
    for (const Case& c : cases) {
        boxes.Shown.clear();
        // The name is checked before the sizes, so it has to be valid for the size checks to be
        // reached.
        dialog.txtName->setText("A");
        dialog.txtX->setText(c.X);
        dialog.txtY->setText(c.Y);
        dialog.txtZ->setText(c.Z);
        dialog.btnOKClick();
        ASSERT_EQ(boxes.Shown.size(), 1u); // checking stops at the first bad box
        EXPECT_EQ(boxes.Shown[0].Text,
                  std::string(1, c.Axis) + " must be an integer number between 1 and 255");
        QLineEdit* const box = c.Axis == 'x'   ? dialog.txtX
                               : c.Axis == 'y' ? dialog.txtY
                                               : dialog.txtZ;
        EXPECT_EQ(dialog.focusWidget(), box);
        EXPECT_TRUE(dialog.Cancelled);
        EXPECT_FALSE(Closed());
    }
}

// The sizes are stored one by one and not together at the end. X passes and becomes 20, then Y is
// refused for 0 and keeps its 10, so after a refusal X may already hold the new value.
TEST_F(InsertSectionDialog, EachSizeIsStoredWhenItPasses) {
    dialog.txtName->setText("A");
    dialog.txtX->setText("20");
    dialog.txtY->setText("0");
    dialog.btnOKClick();
    EXPECT_EQ(dialog.X, 20);
    EXPECT_EQ(dialog.Y, 10);
}

TEST_F(InsertSectionDialog, TheNameIsCheckedFirst) {
    // Two faults at once, an empty name and a size of 0; the single message must be about the
    // name.
    dialog.txtX->setText("0");
    dialog.btnOKClick();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, LengthMessage);
}

TEST_F(InsertSectionDialog, AcceptsTheSmallestAndLargestSizesAndThePosition) {
    // The first pass relies on After being preselected. The second reuses the closed dialog and
    // selects Before.
    for (bool before : {false, true}) {
        dialog.show();
        dialog.txtName->setText("NEW");
        dialog.txtX->setText("255");
        dialog.txtY->setText("1");
        // A leading zero is accepted and read as decimal, so "010" gives 10 and not the octal 8.
        dialog.txtZ->setText("010");
        if (before) {
            dialog.chkBefore->setChecked(true);
            // The two choices exclude each other, so checking Before must release After.
            EXPECT_FALSE(dialog.chkAfter->isChecked());
        }
        dialog.btnOKClick();
        EXPECT_TRUE(boxes.Shown.empty());
        EXPECT_TRUE(Closed());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.Cancelled);
        EXPECT_EQ(dialog.InsertBefore, before);
        EXPECT_EQ(std::tuple(dialog.X, dialog.Y, dialog.Z), std::tuple(255, 1, 10));
    }
}

TEST_F(InsertSectionDialog, ShowingAgainCountsAsCancelledUntilOk) {
    dialog.txtName->setText("A");
    dialog.btnOKClick();
    ASSERT_FALSE(dialog.Cancelled);
    // Without this reset, a caller that reuses the dialog would still see the earlier OK after a
    // later cancel.
    dialog.show();
    EXPECT_TRUE(dialog.Cancelled);
}

TEST_F(InsertSectionDialog, CancelAndEscapeClose) {
    dialog.txtName->setText("A");
    dialog.btnCancel->click();
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(dialog.Cancelled);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.show();
    // Created after the first Cancel click, so it counts the one caused by Escape alone. The count
    // shows that Escape goes through the button and does not just close the window.
    QSignalSpy cancelClicks(dialog.btnCancel, &QPushButton::clicked);
    QTest::keyClick(dialog.txtName, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks.count(), 1);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(dialog.Cancelled);
}

TEST_F(InsertSectionDialog, EnterRunsOk) {
    dialog.txtName->setText("a1");
    // Return in the name box reaches the default button. The upper-cased text below shows that the
    // OK handler really ran.
    QTest::keyClick(dialog.txtName, Qt::Key_Return);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(dialog.Cancelled);
    EXPECT_EQ(dialog.txtName->text(), "A1");
}

} // namespace
} // namespace quolm
