// The rectangle's first corner belongs to its section, and an edit that throws in the window is
// caught: the stroke is dropped, a recovery copy is kept, the failure is told and the window
// goes on.

#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

#include "app/EventGuard.h"
#include "document/Recovery.h"

#include "WindowFixture.h"

namespace quolm::test {
namespace {

// A model of two sections: BODY, 30 x 30 x 12, and LEG, 8 x 4 x 13, as in the model where the
// editor once aborted.
class TwoSections : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        TVoxel model;
        const auto& bytes = BuiltinModel();
        model.LoadFromBytes(bytes.data(), bytes.size());
        model.Sections.clear();
        model.Sections.push_back(std::make_unique<TVoxelSection>("BODY", 0, 30, 30, 12));
        model.Sections.push_back(std::make_unique<TVoxelSection>("LEG", 1, 8, 4, 13));
        model.Header.NumSections = model.Header.NumTailers = 2;
        File = Dir / "two.vxl";
        ASSERT_TRUE(model.SaveToFile(File.string()).Ok());
        Window->OpenVoxel(File.string());
        ASSERT_TRUE(Window->Editor().IsEditable);
        View = Window->Views().Box(0);
    }

    void ChooseSection(int index) {
        Child<QComboBox>("cboSections")->setCurrentIndex(index);
        Window->cboSectionsClick();
    }
    // A pixel of the editing view on `cell` of the slice shown.
    QPoint PixelOf(const TCell& cell) {
        const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
        const int s = info.CellSize;
        for (int py = info.OffsetY + s / 2; py < View->height(); py += s) {
            for (int px = info.OffsetX + s / 2; px < View->width(); px += s) {
                if (Window->Views().CellAt(0, px, py) == cell) {
                    return {px, py};
                }
            }
        }
        ADD_FAILURE() << "no pixel shows " << cell.X << " " << cell.Y << " " << cell.Z;
        return {};
    }
    // A cell of the slice shown, `across` and `up` from its first corner.
    TCell SliceCell(int across, int up) {
        const TSectionEditorState& s = *Window->Editor().State();
        const int axis = s.Views[0]->GetAxis();
        TCell c{s.X, s.Y, s.Z};
        int* in[3] = {&c.X, &c.Y, &c.Z};
        *in[axis == 0 ? 1 : 0] = across;
        *in[axis == 2 ? 1 : 2] = up;
        return c;
    }
    void Click(const QPoint& at) {
        QTest::mousePress(View, Qt::LeftButton, {}, at);
        QTest::mouseRelease(View, Qt::LeftButton, {}, at);
    }
    int Used(int section) const {
        int n = 0;
        for (TVoxelPacked w :
             Window->Document().VoxelFile()->Sections[std::size_t(section)]->Cells()) {
            n += IsUsed(w) ? 1 : 0;
        }
        return n;
    }

    fs::path File;
    TPaintBox* View = nullptr;
};

TEST_F(TwoSections, TheRectanglesFirstCornerStaysWithItsSection) {
    QTest::mouseClick(Child<QToolButton>("btnRect"), Qt::LeftButton);
    const TCell far = SliceCell(26, 10);
    Click(PixelOf(far));
    ASSERT_EQ(Window->Editor().Tools.RectangleState, 1);
    ASSERT_EQ(Window->Editor().Tools.RectangleStart, far);

    // The small section: its click places a first corner there, and nothing else is drawn.
    ChooseSection(1);
    EXPECT_EQ(Window->Editor().Tools.RectangleState, 0);
    const TCell near = SliceCell(3, 10);
    Click(PixelOf(near));
    EXPECT_EQ(Window->Editor().Tools.RectangleState, 1);
    EXPECT_EQ(Window->Editor().Tools.RectangleStart, near);
    EXPECT_EQ(Used(1), 1);
    EXPECT_TRUE(Boxes.Shown.empty()) << Boxes.Texts().front();

    // An undo and a resize forget the corner too.
    Window->mnuUndoClick();
    EXPECT_EQ(Window->Editor().Tools.RectangleState, 0);
    Click(PixelOf(near));
    ASSERT_EQ(Window->Editor().Tools.RectangleState, 1);
    Window->Document().EditSection(ChangeSection, [](TVoxelSection& s) {
        s.Resize(4, 4, 4);
        return true;
    });
    EXPECT_EQ(Window->Editor().Tools.RectangleState, 0);
}

TEST_F(TwoSections, AnEditThatThrowsIsToldAndItsWorkKept) {
    // A stroke whose second step fails as the rectangle once did.
    const TCell first = SliceCell(2, 2), second = SliceCell(5, 2);
    const auto move = View->OnMouseMove;
    View->OnMouseMove = [move](TPaintBox& box, QMouseEvent& e) {
        move(box, e);
        throw std::out_of_range("voxel (4, 4, 10) lies outside the section");
    };
    QTest::mousePress(View, Qt::LeftButton, {}, PixelOf(first));
    QTest::mouseMove(View, PixelOf(second));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Boxes.Shown[0].Text,
              "Quolm could not finish what it was doing: voxel (4, 4, 10) lies outside the "
              "section.\nA recovery copy of the unsaved work was kept. You can go on working.");
    // The stroke is over: what it drew is one undo step, unsaved, and kept in a recovery copy.
    EXPECT_FALSE(Window->Editor().Tools.MouseIsDown);
    EXPECT_EQ(Used(0), 2);
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_TRUE(Window->Document().CanUndo());
    const TRecoveryStore store(TRecoveryStore::DefaultFolder());
    std::unique_ptr<TVoxel> copy;
    ASSERT_TRUE(TVoxelDocument::Read(store.CopyPathFor(File.string()), copy).Ok());
    EXPECT_TRUE(copy->Sections[0]->GetVoxel(second.X, second.Y, second.Z).Used);

    // The window goes on: the release ends nothing more, the next stroke draws.
    QTest::mouseRelease(View, Qt::LeftButton, {}, PixelOf(second));
    View->OnMouseMove = move;
    const TCell third = SliceCell(8, 8);
    Click(PixelOf(third));
    EXPECT_EQ(Used(0), 3);
    Window->mnuUndoClick();
    Window->mnuUndoClick();
    EXPECT_EQ(Used(0), 0);
    EXPECT_EQ(Boxes.Shown.size(), 1u);
}

TEST_F(WindowTest, AFailureWithNothingUnsavedSaysSoAndEveryWindowIsAsked) {
    int asked = 0;
    const int extra = AddFailureKeeper([&asked] {
        ++asked;
        return TKeptWork::NotKept;
    });
    EXPECT_FALSE(RunGuarded([] { throw std::bad_alloc(); }));
    RemoveFailureKeeper(extra);
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text,
              "Quolm could not finish what it was doing: there was not enough memory.\nA "
              "recovery copy of the unsaved work could not be written: save your work now.");
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    EXPECT_EQ(
        Boxes.Texts().back(),
        "Quolm could not finish what it was doing: an unknown error.\nYou can go on working.");
}

} // namespace
} // namespace quolm::test
