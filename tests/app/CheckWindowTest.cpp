// Model > Check in the window: the open model's findings listed, and a click on one taking the
// user to its section and cell.

#include <QTreeWidget>

#include "app/CheckWindow.h"
#include "tests/app/WindowFixture.h"

namespace quolm::test {
namespace {

TEST_F(WindowTest, CheckListsTheFindingsAndAClickGoesToTheirCell) {
    // Two sections; the second holds a voxel of colour 0 at (2, 3, 4).
    OpenOneSection("hull", 6, 6, 6, [](TVoxelSection& s) { s.SetVoxel(1, 1, 1, {16, 0, 0, 1}); });
    auto turret = std::make_unique<TVoxelSection>("turret", 1, 6, 6, 6);
    turret->Tailer.NormalsMode = 4;
    turret->SetVoxel(2, 3, 4, {0, 0, 0, 1});
    Window->Document().AddSection(1, std::move(turret));
    Window->Document().SelectSection(0);
    ASSERT_EQ(Window->Document().VoxelFile()->Header.NumSections, 2u);
    ASSERT_EQ(Window->Document().ActiveIndex(), 0);
    Action("mnuModelCheck")->trigger();
    auto* check = Window->findChild<TFrmCheck*>("FrmCheck");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    int row = -1;
    for (std::size_t i = 0; i < check->Findings().size(); ++i) {
        if (check->Findings()[i].Check == "colour-zero") {
            row = int(i);
        }
    }
    ASSERT_GE(row, 0);
    QTreeWidgetItem* item = check->List()->topLevelItem(row);
    EXPECT_EQ(item->text(1), "colour-zero");
    EXPECT_EQ(item->text(2), "turret");
    EXPECT_EQ(item->text(3), "2, 3, 4");
    emit check->List()->itemClicked(item, 0);
    EXPECT_EQ(Window->Document().ActiveIndex(), 1);
    const TSectionEditorState& s = Shown();
    EXPECT_EQ((TCell{s.X, s.Y, s.Z}), (TCell{2, 3, 4}));
    EXPECT_EQ(Child<QLabel>("pnlX")->text(), "2");

    // Another model: the list follows it.
    OpenOneSection("clean", 4, 4, 4, [](TVoxelSection& s) { s.SetVoxel(1, 1, 1, {16, 0, 0, 1}); });
    for (const TFinding& f : check->Findings()) {
        EXPECT_NE(f.Check, "colour-zero");
    }
}

} // namespace
} // namespace quolm::test
