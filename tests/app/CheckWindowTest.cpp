// Model > Check in the window: the open model's findings listed, and a click on one taking the
// user to its section and cell.

#include <QPushButton>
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
    QTreeWidgetItem* item = nullptr;
    for (int row = 0; row < check->List()->topLevelItemCount(); ++row) {
        if (check->List()->topLevelItem(row)->text(1) == "colour-zero") {
            item = check->List()->topLevelItem(row);
        }
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(check->Findings()[std::size_t(TFrmCheck::FindingOf(item))].Check, "colour-zero");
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

// The list shows errors first, then warnings, then notes, and sorts by a column at a click on
// its heading; the summary counts in words that agree with their numbers.
TEST_F(WindowTest, CheckSortsBySeverityAndByColumnAndCountsInWords) {
    // Section "a": a normal past the table (a warning) and a voxel of colour 0 (a warning);
    // section "A": a mode of neither game (an error) and the name of "a" again (a note); and no
    // animation beside the file (a note).
    OpenOneSection("a", 6, 6, 6, [](TVoxelSection& s) {
        s.SetVoxel(1, 1, 1, {16, 250, 0, 1});
        s.SetVoxel(2, 1, 1, {0, 5, 0, 1});
    });
    auto b = std::make_unique<TVoxelSection>("A", 1, 4, 4, 4);
    b->Tailer.NormalsMode = 3;
    b->SetVoxel(0, 0, 0, {16, 5, 0, 1});
    Window->Document().AddSection(1, std::move(b));
    Window->Document().SelectSection(0);
    Action("mnuModelCheck")->trigger();
    auto* check = Window->findChild<TFrmCheck*>("FrmCheck");
    ASSERT_NE(check, nullptr);
    QTreeWidget* list = check->List();
    const auto column = [&](int c) {
        std::vector<std::string> texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            texts.push_back(list->topLevelItem(row)->text(c).toStdString());
        }
        return texts;
    };
    EXPECT_EQ(column(0), (std::vector<std::string>{"error", "warning", "warning", "note", "note"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"normals-mode", "normal-past-table",
                                                   "colour-zero", "name-repeated", "hva-missing"}));
    EXPECT_EQ(check->findChild<QLabel*>("lblSummary")->text(), "1 error, 2 warnings, 2 notes.");

    list->sortByColumn(1, Qt::AscendingOrder); // a click on the Check heading
    EXPECT_EQ(column(1), (std::vector<std::string>{"colour-zero", "hva-missing", "name-repeated",
                                                   "normal-past-table", "normals-mode"}));
    list->sortByColumn(2, Qt::DescendingOrder); // Section: "A" (index 1) first, the file last
    EXPECT_EQ(column(2), (std::vector<std::string>{"A", "A", "a", "a", ""}));
    // A click on a row still finds its own finding.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        EXPECT_EQ(check->Findings()[std::size_t(TFrmCheck::FindingOf(item))].Check,
                  item->text(1).toStdString());
    }
}

// Fix mends what needs no judgement, once the user agrees, and the list follows.
TEST_F(WindowTest, CheckFixMendsNormalsPastTheTableOnceTheUserAgrees) {
    OpenOneSection("hull", 8, 8, 4, [](TVoxelSection& s) {
        for (int x = 1; x < 7; ++x) {
            for (int y = 1; y < 7; ++y) {
                s.SetVoxel(x, y, 1, {16, 5, 0, 1});
            }
        }
        s.SetVoxel(3, 3, 1, {16, 250, 0, 1});
        s.SetVoxel(5, 5, 1, {0, 5, 0, 1}); // colour 0: left to the user
    });
    Action("mnuModelCheck")->trigger();
    auto* check = Window->findChild<TFrmCheck*>("FrmCheck");
    ASSERT_NE(check, nullptr);
    auto* fix = check->findChild<QPushButton*>("btnFix");
    ASSERT_NE(fix, nullptr);
    EXPECT_TRUE(fix->isEnabled());
    ASSERT_EQ(check->Findings().size(), 3u); // and no animation beside the file

    Boxes.Answer(TModalResult::mrNo);
    EXPECT_EQ(check->FixFindings(), 0);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_NE(Boxes.Shown[0].Text.find("1 finding can be mended"), std::string::npos)
        << Boxes.Shown[0].Text;
    EXPECT_EQ(Window->Document().ActiveSection()->GetVoxel(3, 3, 1).Normal, 250);
    EXPECT_FALSE(Window->Document().Changed());

    Boxes.Answer(TModalResult::mrYes);
    fix->click();
    // Inside a flat plate: faces up and down cancel, so the neighbours' normal decides.
    EXPECT_EQ(Window->Document().ActiveSection()->GetVoxel(3, 3, 1).Normal, 5);
    EXPECT_TRUE(Window->Document().Changed());
    ASSERT_EQ(check->Findings().size(), 2u);
    EXPECT_EQ(check->Findings()[0].Check, "colour-zero");
    EXPECT_FALSE(fix->isEnabled());
    const QString summary = check->findChild<QLabel*>("lblSummary")->text();
    EXPECT_TRUE(summary.startsWith("Mended: section 0 (hull): 1 voxel past the normals table"))
        << summary.toStdString();
    EXPECT_TRUE(summary.endsWith("0 errors, 1 warning, 1 note.")) << summary.toStdString();
}

} // namespace
} // namespace quolm::test
