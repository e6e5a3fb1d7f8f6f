// The header dialog: what it shows, the edits reaching the section with their silent stops, and
// the main window after it closed.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "app/forms/FrmHeader.h"
#include "tests/app/WindowFixture.h"

namespace quolm::test {
namespace {

// Checks the header dialog on a 4 x 5 x 6 section whose values SetUp picks, first as a dialog on
// its own and then as the main window runs it. Text typed into a field passes through the dialog's
// store pass into its own records, which the tests read with Edited(), while Section() gives the
// section in the open model. A pass takes the fields in a fixed order and stops at the first text
// it refuses, so several tests break an early field, fill a later one and then repair the first.
// The last two tests drop the dialog made by SetUp and let the window make its own, up to the undo
// step it leaves behind.
class HeaderDialogTest : public WindowTest {
protected:
    // The model must be open and have an active section before the dialog is attached, because
    // AttachModel is given the document's voxel file.
    void SetUp() override {
        WindowTest::SetUp();
        OpenOneSection("tank", 4, 5, 6, [](TVoxelSection& s) {
            s.Header.Number = 7;
            s.Header.Unknown1 = 1;
            s.Header.Unknown2 = 4294967295u;
            s.Tailer.Scale = 0.5f;
            s.Tailer.Transform[0][3] = 1.5f;
            s.Tailer.Transform[2][1] = -2.25f;
            // Each minimum lies below its maximum (X -2 to 0, Y -0.1 to 0, Z 0 to 6), so a later
            // refusal comes from the edit under test and not from the starting values.
            const float low[3] = {-2, -0.1f, 0}, high[3] = {0, 0, 6};
            std::copy_n(low, 3, s.Tailer.MinBounds);
            std::copy_n(high, 3, s.Tailer.MaxBounds);
            s.SetVoxel(1, 1, 1, TVoxelUnpacked{3, 0, 0, true});
        });
        ASSERT_TRUE(Window->Document().ActiveSection());
        Dialog = std::make_unique<TFrmHeader>();
        Dialog->AttachModel(Window->Document().VoxelFile());
    }
    TVoxelSection& Section() { return *Window->Document().VoxelFile()->Sections[0]; }
    // What the dialog holds for the section: its edits go there, not into the model.
    const TModelRecords::TSection& Edited() const { return Dialog->Records().Sections[0]; }
    // The name field is 16 bytes and a full one has no closing zero, so the length is passed
    // along.
    std::string EditedName() const { return FixedFieldText(Edited().Header.Name, 16); }
    std::unique_ptr<TFrmHeader> Dialog;
};

TEST_F(HeaderDialogTest, ShowsTheModelAndTheSection) {
    EXPECT_EQ(Dialog->windowTitle(), "Voxel Header (mostly read-only for now)");
    // The design's size at least; larger where the numbers need room.
    EXPECT_GE(Dialog->width(), 566);
    EXPECT_GE(Dialog->height(), 358);
    EXPECT_EQ(Dialog->txtFileType->text(), "Voxel Animation");
    EXPECT_TRUE(Dialog->txtFileType->isReadOnly());
    EXPECT_EQ(Dialog->txtNumSections->text(), "1");
    EXPECT_EQ(Dialog->cmbSection->count(), 1);
    EXPECT_EQ(Dialog->cmbSection->itemText(0), "tank");
    EXPECT_EQ(Dialog->txtName->text(), "tank");
    EXPECT_EQ(Dialog->txtNumber->text(), "7");
    EXPECT_EQ(Dialog->txtUnknown2->text(), "4294967295");
    EXPECT_EQ(Dialog->txtNormalMode->text(), "4");
    EXPECT_EQ(Dialog->lblSize->text(), "4x5x6");
    EXPECT_EQ(Dialog->grdTrans->item(0, 3)->text(), HeaderFloatText(1.5f));
    EXPECT_EQ(Dialog->grdTrans->item(2, 1)->text(), HeaderFloatText(-2.25f));
    // The bounds are floats, so -0.1 is shown as the nearest value a float can hold, to 15 digits.
    EXPECT_EQ(Dialog->txtTrailer->toPlainText().toStdString(),
              "Scale:   0.5\nScale X min: -2\nScale Y min: -0.100000001490116\nScale Z min: 0\n"
              "Scale X max: 0\nScale Y max: 0\nScale Z max: 6");
    EXPECT_EQ(Dialog->txtScale->text(), HeaderFloatText(0.5f));
    EXPECT_EQ(Dialog->txtMinBounds[1]->text(), HeaderFloatText(-0.1f));
    EXPECT_EQ(Dialog->txtMaxBounds[2]->text(), HeaderFloatText(6.0f));
    EXPECT_TRUE(Dialog->Timer->isActive());
    EXPECT_EQ(Dialog->Timer->interval(), 1000);
    // Showing the section wrote nothing.
    EXPECT_FALSE(Dialog->Wrote);
}

// The number fields are stored in the order Number, Unknown1, Unknown2, normals mode. With "1x" in
// the first, the texts "11" and "2" stay in their boxes and the section keeps 1 and 4. The name
// does not wait for them.
TEST_F(HeaderDialogTest, SectionEditsStopSilentlyAtAnInvalidNumber) {
    Dialog->txtNumber->setText("1x");
    Dialog->txtUnknown1->setText("11");
    Dialog->txtNormalMode->setText("2");
    Dialog->txtName->setText("turret");
    EXPECT_EQ(EditedName(), "turret");
    EXPECT_EQ(Edited().Header.Number, 7u);
    EXPECT_EQ(Edited().Header.Unknown1, 1u);
    EXPECT_EQ(Edited().Tailer.NormalsMode, 4);
    EXPECT_TRUE(Dialog->Wrote);

    // One valid Number lets the pass run on, so the 11 and the 2 typed earlier are stored now
    // without being typed again.
    Dialog->txtNumber->setText("12");
    EXPECT_EQ(Edited().Header.Number, 12u);
    EXPECT_EQ(Edited().Header.Unknown1, 11u);
    EXPECT_EQ(Edited().Header.Unknown2, 4294967295u);
    EXPECT_EQ(Edited().Tailer.NormalsMode, 2);

    // A mode of neither game is what the checks call an error: refused, and said at the field.
    Dialog->txtNormalMode->setText("260");
    EXPECT_EQ(Edited().Tailer.NormalsMode, 2);
    EXPECT_EQ(Dialog->lblProblem->text(), "The normals mode must be 2 (Tiberian Sun) or 4 (Red "
                                          "Alert 2); the section keeps 2");
    EXPECT_EQ(Dialog->txtNormalMode->toolTip(), Dialog->lblProblem->text());
    Dialog->txtNormalMode->setText("3");
    EXPECT_EQ(Edited().Tailer.NormalsMode, 2);
    Dialog->txtUnknown2->setText("-1");
    EXPECT_EQ(Edited().Header.Unknown2, 4294967295u);
    Dialog->txtUnknown2->setText("4294967296"); // too large: stops there
    // The mode 4 is valid but comes after Unknown2, whose text is one above the largest 32-bit
    // value, so it waits until the 5 below replaces that text.
    Dialog->txtNormalMode->setText("4");
    EXPECT_EQ(Edited().Tailer.NormalsMode, 2);
    EXPECT_EQ(Dialog->lblProblem->text(),
              "'4294967296' is not a whole number; the section keeps 4294967295");
    Dialog->txtUnknown2->setText("5");
    EXPECT_EQ(Edited().Tailer.NormalsMode, 4);
    EXPECT_EQ(Dialog->lblProblem->text(), "");
    EXPECT_EQ(Dialog->txtNormalMode->toolTip(), "");
}

// What the checks call an error is not taken, nor is a text that is no number, and the field
// says why: a scale of 0 or below, a minimum that is not below its maximum.
TEST_F(HeaderDialogTest, ScaleAndBoundsRefuseWhatTheChecksCallErrors) {
    struct Case {
        QLineEdit* Field;
        QString Text;
        std::string Problem; // empty: taken
    };
    // The rows build on each other, since refused text stays in its box. Max X -3 is below Min X
    // -2 and is refused. Min Z 6 then still reports X, which is checked first. Max X 1 repairs X
    // and uncovers Z, where 6 to 6 fails because equal ends are refused too. Min Z 5 clears the
    // last problem.
    const Case cases[] = {
        {Dialog->txtScale, "0", "The scale must be a number above 0; the section keeps 0.5"},
        {Dialog->txtScale, "-2", "The scale must be a number above 0; the section keeps 0.5"},
        {Dialog->txtScale, "abc", "'abc' is not a number; the section keeps 0.5"},
        {Dialog->txtScale, "2", ""},
        {Dialog->txtMaxBounds[0], "-3",
         "The minimum of X must be below its maximum; the section keeps -2 to 0"},
        {Dialog->txtMinBounds[2], "6",
         "The minimum of X must be below its maximum; the section keeps -2 to 0"},
        {Dialog->txtMaxBounds[0], "1",
         "The minimum of Z must be below its maximum; the section "
         "keeps 0 to 6"},
        {Dialog->txtMinBounds[2], "5", ""},
    };
    for (const Case& c : cases) {
        c.Field->setText(c.Text);
        EXPECT_EQ(Dialog->lblProblem->text().toStdString(), c.Problem) << c.Text.toStdString();
    }
    // A reference into the dialog's records, not a copy, so the checks further down see what later
    // edits and the button store.
    const TVoxelSectionTailer& t = Edited().Tailer;
    EXPECT_EQ(t.Scale, 2.0f);
    EXPECT_EQ(t.MaxBounds[0], 1.0f);
    EXPECT_EQ(t.MinBounds[2], 5.0f);
    // The refused values never reached the section on the way.
    Dialog->txtMinBounds[1]->setText("0.5");
    EXPECT_EQ(t.MinBounds[1], -0.1f);
    EXPECT_FALSE(Dialog->txtMinBounds[1]->toolTip().isEmpty());
    EXPECT_FALSE(Dialog->txtMaxBounds[1]->toolTip().isEmpty()) << "both ends are marked";
    // The button replaces the refused text as well, which clears the problem. The Y size is 5, so
    // its minimum becomes -2.5.
    Dialog->butOneUnitClick();
    EXPECT_EQ(Dialog->lblProblem->text(), "");
    EXPECT_EQ(t.MinBounds[1], -2.5f);
}

TEST_F(HeaderDialogTest, NamesAreCutToSixteenCharacters) {
    // Seventeen letters: the q is dropped.
    Dialog->txtName->setText("abcdefghijklmnopq");
    EXPECT_EQ(EditedName(), "abcdefghijklmnop");
    Dialog->txtName->setText("ABCDEFGHIJKLMNOP");
    // Sixteen letters fill the field to its last byte, so the bytes are compared by count and not
    // as a string that ends in a zero.
    EXPECT_EQ(std::memcmp(Edited().Header.Name, "ABCDEFGHIJKLMNOP", 16), 0);
    Dialog->txtName->setText("ab");
    // The fourteen bytes after "ab" must be zero; letters left over from the longer name before it
    // would fail here.
    EXPECT_EQ(std::memcmp(Edited().Header.Name, "ab\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0);
    // The list follows at the next tick.
    EXPECT_EQ(Dialog->cmbSection->itemText(0), "tank");
    // Called by hand, so the test need not wait out the timer's 1000 ms.
    Dialog->TimerTimer();
    EXPECT_EQ(Dialog->cmbSection->itemText(0), "ab");
    EXPECT_EQ(Dialog->cmbSection->currentIndex(), 0);
}

TEST_F(HeaderDialogTest, MatrixCellsStoreInRowOrderUpToAnInvalidOne) {
    // Written through the locale so that the decimal sign is the one the user's system has, a
    // comma in some.
    Dialog->grdTrans->item(0, 0)->setText(QLocale().toString(2.5));
    EXPECT_EQ(Edited().Tailer.Transform[0][0], 2.5f);
    // With the table's signals blocked, these two cells change without a store pass. The edit of
    // cell (1, 1) then starts a single pass that meets all three: (0, 2) comes before the bad cell
    // and is stored, (2, 3) comes after it and is not.
    Dialog->grdTrans->blockSignals(true);
    Dialog->grdTrans->item(0, 2)->setText(QLocale().toString(0.75));
    Dialog->grdTrans->item(2, 3)->setText(QLocale().toString(9.0));
    Dialog->grdTrans->blockSignals(false);
    Dialog->grdTrans->item(1, 1)->setText(""); // cleared: the pass ends here
    EXPECT_EQ(Edited().Tailer.Transform[0][2], 0.75f);
    EXPECT_EQ(Edited().Tailer.Transform[2][3], 0.0f);
    Dialog->grdTrans->item(1, 1)->setText("x1");
    EXPECT_EQ(Edited().Tailer.Transform[2][3], 0.0f);
    // An exponent is accepted as a number. The pass now gets past (1, 1) and at last stores the 9
    // that has waited in (2, 3).
    Dialog->grdTrans->item(1, 1)->setText("1e3");
    EXPECT_EQ(Edited().Tailer.Transform[1][1], 1000.0f);
    EXPECT_EQ(Edited().Tailer.Transform[2][3], 9.0f);
    EXPECT_EQ(Edited().Tailer.Transform[2][1], -2.25f);
}

TEST_F(HeaderDialogTest, ScaleAndBoundsAreWrittenUpToAnInvalidNumber) {
    // 1/12 has no exact float, so the text must carry enough digits to read back as the very same
    // value.
    Dialog->txtScale->setText(HeaderFloatText(float(1.0 / 12)));
    EXPECT_EQ(Edited().Tailer.Scale, float(1.0 / 12));
    // Min X changes without a pass of its own, so the -3 can reach the section only through the
    // pass that the next field starts.
    Dialog->txtMinBounds[0]->blockSignals(true);
    Dialog->txtMinBounds[0]->setText("-3");
    Dialog->txtMinBounds[0]->blockSignals(false);
    Dialog->txtMinBounds[1]->setText("y"); // stops here: Min X is written, the rest is not
    EXPECT_EQ(Edited().Tailer.MinBounds[0], -3.0f);
    EXPECT_EQ(Edited().Tailer.MinBounds[1], -0.1f);
    // Max X comes after Min Y in the order, so the 7 waits behind the "y" although X itself is in
    // order. Once Min Y is -1, below its maximum of 0, the 7 is stored.
    Dialog->txtMaxBounds[0]->setText("7");
    EXPECT_EQ(Edited().Tailer.MaxBounds[0], 0.0f);
    Dialog->txtMinBounds[1]->setText("-1");
    EXPECT_EQ(Edited().Tailer.MaxBounds[0], 7.0f);
    EXPECT_TRUE(Dialog->Wrote);
    // The read-only memo follows the edits.
    EXPECT_NE(Dialog->txtTrailer->toPlainText().indexOf("Scale X max: 7"), -1);
}

TEST_F(HeaderDialogTest, OneUnitPerCellCentresTheSizeInXAndYWithZFromZero) {
    Dialog->butOneUnit->click(); // the section is 4 x 5 x 6
    const TVoxelSectionTailer& t = Edited().Tailer;
    // X and Y run from minus half the size to plus half, 4 giving -2 to 2 and 5 giving -2.5 to
    // 2.5, while Z runs from 0 to the full 6.
    EXPECT_EQ(std::vector<float>(t.MinBounds, t.MinBounds + 3), (std::vector<float>{-2, -2.5, 0}));
    EXPECT_EQ(std::vector<float>(t.MaxBounds, t.MaxBounds + 3), (std::vector<float>{2, 2.5, 6}));
    EXPECT_EQ(t.Scale, 0.5f); // the scale stays
    EXPECT_EQ(Dialog->txtMinBounds[1]->text(), HeaderFloatText(-2.5f));
    EXPECT_EQ(Dialog->txtMaxBounds[2]->text(), HeaderFloatText(6.0f));
    EXPECT_TRUE(Dialog->Wrote);
}

TEST_F(HeaderDialogTest, EveryFieldShowsItsWholeText) {
    // Long numbers go into the model itself, and a new dialog is attached afterwards to load them;
    // the one from SetUp was filled before the change.
    Section().Tailer.Transform[1][3] = -14.9761009216309f;
    Section().Tailer.MinBounds[0] = -0.100000001490116f;
    Dialog = std::make_unique<TFrmHeader>();
    Dialog->AttachModel(Window->Document().VoxelFile());
    // The dialog has to be shown and its events handled before measuring: until then no field
    // counts as visible, and the loop would skip them all and check nothing.
    Dialog->show();
    QApplication::processEvents();
    for (const QLineEdit* edit : Dialog->findChildren<QLineEdit*>()) {
        if (!edit->isVisible()) {
            continue; // the grid's cell editor
        }
        const int room =
            edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right();
        EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(edit->text()))
            << edit->objectName().toStdString() << ": " << edit->text().toStdString();
        // ... and the box itself is not cut off by the panel around it.
        const QWidget* panel = edit->parentWidget();
        // Both rectangles are in the panel's coordinates, so they can be compared without mapping.
        EXPECT_TRUE(panel->contentsRect().contains(edit->geometry()))
            << edit->objectName().toStdString();
    }
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            const QString text = Dialog->grdTrans->item(r, c)->text();
            EXPECT_GE(Dialog->grdTrans->columnWidth(c),
                      Dialog->grdTrans->fontMetrics().horizontalAdvance(text))
                << r << ", " << c << ": " << text.toStdString();
        }
    }
}

TEST_F(HeaderDialogTest, OpensOnTheActiveSection) {
    Dialog.reset();
    auto second = std::make_unique<TVoxelSection>("barrel", 1, 2, 3, 4);
    Window->Document().AddSection(1, std::move(second));
    QString shown;
    // The window passes the dialog it made to this function, which reads the name and then closes
    // it. The name goes to a variable outside, so it can be checked after the click returns.
    Window->StandIns.RunHeaderDialog = [&shown](TFrmHeader& dialog) {
        shown = dialog.txtName->text();
        dialog.butCloseClick();
    };
    Child<QPushButton>("butSectionEditHeader")->click();
    EXPECT_EQ(shown, "barrel");
}

TEST_F(HeaderDialogTest, WindowMarksChangesAndShowsTheNewNames) {
    Dialog.reset();
    // First round: the dialog is opened and closed with no edit, which must leave the document
    // unchanged.
    Window->StandIns.RunHeaderDialog = [](TFrmHeader& dialog) { dialog.butCloseClick(); };
    Child<QPushButton>("butSectionEditHeader")->click();
    EXPECT_FALSE(Window->Document().Changed()); // nothing written, nothing to save

    Window->StandIns.RunHeaderDialog = [](TFrmHeader& dialog) {
        dialog.txtName->setText("renamed");
        dialog.butCloseClick();
    };
    // Opened from the menu action this time, where the first round used the button.
    Action("mnuSectionEditHeader")->trigger();
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_EQ(Child<QComboBox>("cboSections")->itemText(0), "renamed");
    // Compared by address: the active section must be the very object the model holds after the
    // edit, not one that was replaced.
    EXPECT_EQ(Window->Document().ActiveSection(), &Section());
    // One step, which Ctrl+Z takes back (the old name, nothing to save) and Ctrl+Y does again.
    ASSERT_TRUE(Action("mnuUndo")->isEnabled());
    // Qt gives shortcuts to the active window, so the main window is made active before the keys
    // are sent.
    QApplication::setActiveWindow(Window.get());
    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Section().GetName(), "tank");
    EXPECT_EQ(Child<QComboBox>("cboSections")->itemText(0), "tank");
    // Undoing the single step returns to the state before the edit, so the changed mark goes too,
    // and the redo below sets it again.
    EXPECT_FALSE(Window->Document().Changed());
    QTest::keyClick(Window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Section().GetName(), "renamed");
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_TRUE(Boxes.Shown.empty());
}

} // namespace
} // namespace quolm::test
