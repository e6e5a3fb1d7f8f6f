// Selecting, the clipboard and the floating block in the real window, driven with the mouse and
// the keys: a box through a range of slices, its outline and account, Copy into a second window
// through the system clipboard, the block moved, turned, placed and undone.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "app/SelectionCommands.h"
#include "editing/BlockBytes.h"

#include "WindowFixture.h"

namespace quolm::test {
namespace {

TVoxelUnpacked Ink(int colour) {
    return TVoxelUnpacked{std::uint8_t(colour), 0, 0, 1};
}

// A 10 x 10 x 10 model; the editing view looks along X at slice x = 5, so cell (column, row) is
// section cell (5, column, 9 - row).
class SelectionWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        NewModel(*Window);
        Window->Document().EditSection(ChangeSection, [this](TVoxelSection& s) {
            s.SetVoxel(5, 1, 8, Ink(40));
            s.SetVoxel(5, 2, 8, Ink(41));
            s.SetVoxel(5, 2, 7, Ink(42));
            s.SetVoxel(6, 2, 7, Ink(43)); // in the next slice along X
            return true;
        });
        Window->Views().RefreshViews();
        QApplication::setActiveWindow(Window.get());
    }

    void NewModel(TFrmMain& window) {
        SizeAnswer = {10, 10, 10};
        window.StandIns.RunSizeDialog = [this](TFrmNew& dialog) {
            dialog.FormActivate();
            dialog.txtNewX->setText(QString::number(SizeAnswer[0]));
            dialog.txtNewY->setText(QString::number(SizeAnswer[1]));
            dialog.txtNewZ->setText(QString::number(SizeAnswer[2]));
            dialog.btnOKClick();
        };
        window.StandIns.RunNewProjectDialog = [](TFrmNewProject& dialog) { dialog.BtnOKClick(); };
        window.mnuNewClick();
        window.Document().SetChanged(false);
    }

    TVoxelSection& Section() const { return *Window->Document().ActiveSection(); }
    QPoint At(TFrmMain& window, int column, int row, int v = 0) const {
        const TViewInfo& info = window.Editor().State()->ViewInfo[v];
        const int s = info.CellSize;
        return {info.OffsetX + column * s + s / 2, info.OffsetY + row * s + s / 2};
    }
    void Drag(TFrmMain& window, int v, QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
        TPaintBox* box = window.Views().Box(v);
        QTest::mousePress(box, Qt::LeftButton, keys, from);
        QTest::mouseMove(box, to);
        QTest::mouseRelease(box, Qt::LeftButton, keys, to);
    }
    std::string StatusText(TFrmMain& window) const {
        return window.findChild<QLabel*>("pnlSelection")->text().toStdString();
    }
};

TEST_F(SelectionWindow, ABoxThroughTheSlicesIsOutlinedAndAccountedFor) {
    const TCanvas before = Painted(0);
    QTest::mouseClick(Child<QToolButton>("btnSelect"), Qt::LeftButton);
    EXPECT_EQ(StatusText(*Window), "Select in slice 5 of X");
    Drag(*Window, 0, At(*Window, 1, 1), At(*Window, 2, 2));
    const TSelection& selection = Window->Editor().Selection.Selection();
    EXPECT_EQ(selection.Bounds(), (TCellBox{{5, 1, 7}, {5, 2, 8}}));
    EXPECT_EQ(StatusText(*Window),
              "Selected 1 \u00d7 2 \u00d7 2, 3 voxels; Select in slice 5 of X");
    // The outline runs inside the box's cells, where the voxels' colours were.
    const TCanvas& after = Painted(0);
    const TViewInfo& info = Shown().ViewInfo[0];
    const int px = info.OffsetX + info.CellSize,
              py = info.OffsetY + info.CellSize + info.CellSize / 2;
    EXPECT_NE(after.PixelAt(px, py), before.PixelAt(px, py));
    EXPECT_TRUE(after.PixelAt(px, py) == RGB(0, 0, 0) ||
                after.PixelAt(px, py) == RGB(255, 255, 255));
    // The slice key on: the box reaches through slices 5 and 6, and takes the voxel there.
    QTest::keyClicks(Window.get(), "X");
    EXPECT_EQ(Shown().X, 6);
    EXPECT_EQ(selection.Bounds(), (TCellBox{{5, 1, 7}, {6, 2, 8}}));
    EXPECT_EQ(StatusText(*Window),
              "Selected 2 \u00d7 2 \u00d7 2, 4 voxels; Select through slices 5\u20136 of X");
    // Escape lets go of it; Select All takes the whole section.
    QTest::keyClick(Window.get(), Qt::Key_Escape);
    EXPECT_TRUE(selection.Empty());
    QTest::keyClick(Window.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selection.Count(), 1000u);
    EXPECT_EQ(Action("mnuSaveAs")->shortcut(), QKeySequence("Ctrl+A")); // still Save As
    // Delete is one undo step.
    QTest::keyClick(Window.get(), Qt::Key_Delete);
    EXPECT_FALSE(Section().GetVoxel(5, 1, 8).Used);
    EXPECT_TRUE(Window->Document().Changed());
    Window->mnuUndoClick();
    EXPECT_EQ(Section().GetVoxel(5, 1, 8), Ink(40));
}

// A whole-section selection with a hole taken out through some slices: the slice shown has the
// hole outlined, though the other slices cover it along the view's axis; a slice outside the
// hole's range has no outline there.
TEST_F(SelectionWindow, HolesInAWholeSectionSelectionAreOutlined) {
    const TViewInfo& info = Shown().ViewInfo[0];
    // The pixels along the top edge of cell (4, 6), just below the hole.
    const auto edge = [&](const TCanvas& canvas) {
        std::vector<TColor> pixels;
        const int x0 = info.OffsetX + 4 * info.CellSize, y0 = info.OffsetY + 6 * info.CellSize;
        for (int d = 0; d < info.CellSize; ++d) {
            pixels.push_back(canvas.PixelAt(x0 + d, y0));
        }
        return pixels;
    };
    const std::vector<TColor> plain = edge(Painted(0));
    QTest::mouseClick(Child<QToolButton>("btnSelect"), Qt::LeftButton);
    QTest::keyClick(Window.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edge(Painted(0)), plain) << "inside the selection: no line there";
    // Ctrl and a drag: the cells of rows 3..5, columns 3..5 of slice x = 5 go.
    Drag(*Window, 0, At(*Window, 3, 3), At(*Window, 5, 5), Qt::ControlModifier);
    const TSelection& selection = Window->Editor().Selection.Selection();
    ASSERT_EQ(selection.Count(), 1000u - 9);
    ASSERT_FALSE(selection.Contains(5, 4, 5));
    const std::vector<TColor> holed = edge(Painted(0));
    EXPECT_NE(holed, plain) << "the hole is outlined in its slice";
    EXPECT_TRUE(std::all_of(holed.begin(), holed.end(),
                            [](TColor p) { return p == RGB(0, 0, 0) || p == RGB(255, 255, 255); }));
    // Slice 6, which the hole does not reach (the slice keys would carry the box with them
    // while the Select tool is chosen).
    Window->Editor().States.MoveCursor({6, Shown().Y, Shown().Z});
    ASSERT_EQ(Shown().X, 6);
    ASSERT_TRUE(selection.Contains(6, 4, 5));
    const std::vector<TColor> beside = edge(Painted(0));
    QTest::keyClick(Window.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(beside, edge(Painted(0))) << "no line where the slice has no hole";
}

// Paste chosen from the Edit menu with the keyboard: the first Escape after it drops the
// floating block, instead of going to the menu bar.
TEST_F(SelectionWindow, EscapeDropsABlockPastedFromTheMenuByKeyboard) {
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::mouseClick(Child<QToolButton>("btnSelect"), Qt::LeftButton);
    Drag(*Window, 0, At(*Window, 1, 1), At(*Window, 2, 2));
    Action("mnuCopy")->trigger();
    QTest::keyClick(Window.get(), Qt::Key_E, Qt::AltModifier); // the Edit menu
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->setActiveAction(Action("mnuPaste"));
    QTest::keyClick(menu, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Window->Editor().Selection.Floating());
    // The window is active again once the menu is gone, as a window manager makes it.
    QApplication::setActiveWindow(Window.get());
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    EXPECT_NE(keys, Window->menuBar()) << "the keys went back to the window";
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_FALSE(Window->Editor().Selection.Floating()) << "one Escape drops it";
}

TEST_F(SelectionWindow, TheWandTakesTheColoursRegionAndShiftAddsAnother) {
    QTest::mouseClick(Child<QToolButton>("btnSelectColour"), Qt::LeftButton);
    QTest::mouseClick(Window->Views().Box(0), Qt::LeftButton, {}, At(*Window, 1, 1));
    EXPECT_EQ(Window->Editor().Selection.Selection().Count(), 1u);
    QTest::mouseClick(Window->Views().Box(0), Qt::LeftButton, Qt::ShiftModifier, At(*Window, 2, 2));
    EXPECT_EQ(Window->Editor().Selection.Selection().Count(), 2u);
    QTest::mouseClick(Window->Views().Box(0), Qt::LeftButton, Qt::ControlModifier,
                      At(*Window, 1, 1));
    EXPECT_EQ(Window->Editor().Selection.Selection().Count(), 1u);
    EXPECT_TRUE(Window->Editor().Selection.Selection().Contains(5, 2, 7));
}

TEST_F(SelectionWindow, ABlockCopiedInOneWindowIsPastedMovedAndPlacedInAnother) {
    QTest::mouseClick(Child<QToolButton>("btnSelect"), Qt::LeftButton);
    Drag(*Window, 0, At(*Window, 1, 1), At(*Window, 2, 2));
    QTest::keyClick(Window.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasFormat(VoxelBlockMimeType));
    const QByteArray png = mime->data("image/png");
    ASSERT_GT(png.size(), 8);
    EXPECT_EQ(png.left(4), QByteArray("\x89PNG", 4));

    // The second window knows nothing of the first but the clipboard.
    auto other = std::make_unique<TFrmMain>();
    other->StandIns.SplashEnabled = false;
    NewModel(*other);
    other->resize(1000, 700);
    other->show();
    QApplication::processEvents();
    QApplication::setActiveWindow(other.get());
    TVoxelSection& target = *other->Document().ActiveSection();
    QTest::keyClick(other.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    const TSelectionEditor& editor = other->Editor().Selection;
    ASSERT_TRUE(editor.Floating());
    EXPECT_EQ(editor.BlockAt(), (TCell{5, 1, 7}));
    EXPECT_FALSE(target.GetVoxel(5, 1, 8).Used); // afloat, not written
    const QPoint centre = At(*other, 1, 1);
    EXPECT_EQ(other->Views().Box(0)->Render().PixelAt(centre.x(), centre.y()),
              other->Editor().Colours[40]); // but shown as if placed
    // Right moves it one column (y + 1), Shift+Right ten, off the grid's far side.
    QTest::keyClick(other.get(), Qt::Key_Right);
    EXPECT_EQ(editor.BlockAt(), (TCell{5, 2, 7}));
    QTest::keyClick(other.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor.BlockAt(), (TCell{5, 12, 7}));
    EXPECT_NE(StatusText(*other).find("3 voxels, 3 outside the grid"), std::string::npos);
    QTest::keyClick(other.get(), Qt::Key_Left, Qt::ShiftModifier);
    // A drag in the editing view moves it, a click places it: one undo step.
    Drag(*other, 0, At(*other, 4, 4), At(*other, 5, 3));
    EXPECT_EQ(editor.BlockAt(), (TCell{5, 3, 8}));
    QTest::mouseClick(other->Views().Box(0), Qt::LeftButton, {}, At(*other, 7, 7));
    EXPECT_FALSE(editor.Floating());
    EXPECT_EQ(target.GetVoxel(5, 3, 9), Ink(40));
    EXPECT_EQ(target.GetVoxel(5, 4, 9), Ink(41));
    EXPECT_EQ(target.GetVoxel(5, 4, 8), Ink(42));
    EXPECT_TRUE(other->Document().Changed());
    EXPECT_TRUE(other->Commands().Action("mnuUndo")->isEnabled());
    other->mnuUndoClick();
    EXPECT_FALSE(target.GetVoxel(5, 3, 9).Used);

    // Paste again, turned about X, and dropped with Escape: nothing written.
    QTest::keyClick(other.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(editor.Floating());
    const TBlockSizes sizes = editor.Block().SizesXYZ();
    QTest::keyClick(other.get(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(editor.Block().SizesXYZ(), (TBlockSizes{sizes[0], sizes[2], sizes[1]}));
    EXPECT_EQ(other->Editor().State()->X, 5); // Alt+X turns the block, it moves no slice
    QTest::keyClick(other.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor.Floating());
    for (int y = 0; y < 10; ++y) {
        for (int z = 0; z < 10; ++z) {
            EXPECT_FALSE(target.GetVoxel(5, y, z).Used) << y << " " << z;
        }
    }
    other->Document().SetChanged(false);
}

// A block of Red Alert 2 normals pasted into a Tiberian Sun model: the status bar says that its
// normals are converted while it floats and once it is placed, and each becomes the entry
// nearest its vector (worked out by hand from the tables).
TEST_F(SelectionWindow, PastingAcrossGamesConvertsTheNormalsAndSaysSo) {
    ASSERT_EQ(Section().Tailer.NormalsMode, 4);
    Window->Document().EditSection(ChangeSection, [](TVoxelSection& s) {
        s.SetVoxel(5, 1, 8, {40, 0, 0, 1});   // (0.527, -0.360, -0.770): TS 5 0.979, 6 0.915
        s.SetVoxel(5, 2, 8, {41, 7, 0, 1});   // (-0.999, -0.011, 0.045): TS 15 0.953, 21 0.925
        s.SetVoxel(5, 2, 7, {42, 232, 0, 1}); // (0.041, 0.024, 0.999): TS 32 0.995, 35 0.865
        return true;
    });
    QTest::mouseClick(Child<QToolButton>("btnSelect"), Qt::LeftButton);
    Drag(*Window, 0, At(*Window, 1, 1), At(*Window, 2, 2));
    QTest::keyClick(Window.get(), Qt::Key_C, Qt::ControlModifier);

    auto other = std::make_unique<TFrmMain>();
    other->StandIns.SplashEnabled = false;
    NewModel(*other);
    other->resize(1000, 700);
    other->show();
    QApplication::processEvents();
    QApplication::setActiveWindow(other.get());
    TVoxelSection& target = *other->Document().ActiveSection();
    target.Tailer.NormalsMode = 2; // a Tiberian Sun section
    other->cboSectionsClick();
    QTest::keyClick(other.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(other->Editor().Selection.Floating());
    EXPECT_NE(StatusText(*other).find("its Red Alert 2 normals become the nearest Tiberian Sun "
                                      "ones"),
              std::string::npos)
        << StatusText(*other);
    // In the Normals spectrum the floating block shows the normals it will leave.
    other->Colours().SetSpectrum(ModeNormals);
    const QPoint cell = At(*other, 2, 1); // section cell (5, 2, 8)
    EXPECT_EQ(other->Views().Box(0)->Render().PixelAt(cell.x(), cell.y()),
              other->Editor().Colours[ColourNormalsBase + 15]);
    QTest::keyClick(other.get(), Qt::Key_Return);
    EXPECT_FALSE(other->Editor().Selection.Floating());
    EXPECT_EQ(target.GetVoxel(5, 1, 8), (TVoxelUnpacked{40, 5, 0, 1}));
    EXPECT_EQ(target.GetVoxel(5, 2, 8), (TVoxelUnpacked{41, 15, 0, 1}));
    EXPECT_EQ(target.GetVoxel(5, 2, 7), (TVoxelUnpacked{42, 32, 0, 1}));
    EXPECT_NE(StatusText(*other).find("Placed: Red Alert 2 normals converted to the nearest "
                                      "Tiberian Sun ones"),
              std::string::npos)
        << StatusText(*other);
    other->Document().SetChanged(false);
}

} // namespace
} // namespace quolm::test
