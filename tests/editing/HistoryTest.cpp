// The history and its steps: undo and redo in order, the saved step, the memory budget, and
// each kind of step (a stroke's cells, whole sections, the section list, the header records)
// taking itself back and doing itself again exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "editing/CellsEdit.h"
#include "editing/History.h"
#include "editing/SectionEdit.h"
#include "editing/StructureEdits.h"
#include "model/SectionEditorState.h"
#include "model/SectionList.h"
#include "tests/model/ModelTestUtil.h"

namespace quolm {
namespace {

// A model of two sections; each numbered step leaves its number in the first section's header
// and in one of its cells, as one whole-section step.
class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Model.Header.NumSections = Model.Header.NumTailers = 0;
        ASSERT_TRUE(InsertSection(Model, 0, "A", 6, 5, 4));
        ASSERT_TRUE(InsertSection(Model, 1, "B", 3, 3, 3));
    }
    TVoxelSection& First() { return *Model.Sections[0]; }
    void Step(int n) {
        TSharedSnapshot before = TakeSnapshot(First());
        First().Header.Number = std::uint32_t(n);
        First().SetVoxel(n % 6, 0, 0, test::Voxel(n, n));
        History.Record(std::make_unique<TSectionEdit>(0, before, TakeSnapshot(First())));
    }
    int Shown() { return int(First().Header.Number); }

    TVoxel Model;
    THistory History;
};

TEST_F(HistoryTest, StepsUndoToTheStartAndRedoBack) {
    EXPECT_FALSE(History.CanUndo());
    EXPECT_EQ(History.Undo(Model), nullptr);
    for (int n = 1; n <= 40; ++n) { // far more than any ring held: no step is forgotten
        Step(n);
    }
    int undone = 0;
    while (History.Undo(Model)) {
        ++undone;
    }
    EXPECT_EQ(undone, 40);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(First().GetVoxel(1, 0, 0).Used);
    ASSERT_NE(History.Redo(Model), nullptr);
    ASSERT_NE(History.Redo(Model), nullptr);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(First().GetVoxel(2, 0, 0).Colour, 2);
    EXPECT_EQ(History.Position(), 2u);
    EXPECT_EQ(History.Count(), 40u);
}

TEST_F(HistoryTest, RecordingAfterUndoForgetsWhatRedoCouldReach) {
    for (int n = 1; n <= 4; ++n) {
        Step(n);
    }
    History.Undo(Model);
    History.Undo(Model);
    EXPECT_EQ(Shown(), 2);
    Step(10);
    EXPECT_FALSE(History.CanRedo());
    EXPECT_EQ(History.Redo(Model), nullptr);
    History.Undo(Model);
    EXPECT_EQ(Shown(), 2);
    History.Redo(Model);
    EXPECT_EQ(Shown(), 10) << "step 3 is gone";
}

// Changed means "away from the saved step", whichever way the history moved.
TEST_F(HistoryTest, TheSavedStepIsFoundAgainByUndoAndRedo) {
    EXPECT_TRUE(History.AtSaved()); // as opened
    Step(1);
    EXPECT_FALSE(History.AtSaved());
    History.Undo(Model);
    EXPECT_TRUE(History.AtSaved());
    History.Redo(Model);
    Step(2);
    History.MarkSaved();
    History.Undo(Model);
    EXPECT_FALSE(History.AtSaved());
    History.Redo(Model);
    EXPECT_TRUE(History.AtSaved());
    // The saved state among the steps Redo could reach, then forgotten: no step is saved.
    History.Undo(Model);
    Step(3);
    EXPECT_FALSE(History.AtSaved());
    History.Undo(Model);
    EXPECT_FALSE(History.AtSaved());
    History.MarkUnsaved();
    EXPECT_FALSE(History.AtSaved());
}

// A step of a fixed size that adds its number to a counter.
struct TCountStep {
    int Number;
    std::size_t Size;
    void Undo(int& total) { total -= Number; }
    void Redo(int& total) { total += Number; }
    std::size_t Bytes() const { return Size; }
};

TEST(HistoryBudget, PastTheBudgetTheOldestStepsGoFirst) {
    THistoryOf<TCountStep, int> history;
    int total = 0;
    auto step = [&](int n, std::size_t size = 100) {
        total += n;
        history.Record(std::make_unique<TCountStep>(TCountStep{n, size}));
    };
    step(1);
    step(2);
    history.MarkSaved();
    history.SetBudget(250); // room for two steps
    step(4);
    step(8);
    EXPECT_EQ(history.Count(), 2u);
    EXPECT_EQ(history.Bytes(), 200u);
    while (history.Undo(total)) {
    }
    EXPECT_EQ(total, 3) << "steps 1 and 2 went, the oldest first";
    EXPECT_TRUE(history.AtSaved()) << "the state saved is the one the history starts at now";
    history.Redo(total);
    history.Redo(total);
    step(16); // the saved state goes with the oldest step
    EXPECT_EQ(history.Count(), 2u);
    while (history.Undo(total)) {
    }
    EXPECT_EQ(total, 7);
    EXPECT_FALSE(history.AtSaved());

    // The newest step stays whatever it takes, and so do the steps Redo can reach.
    history.Redo(total);
    step(32, 1000);
    EXPECT_EQ(history.Count(), 1u);
    history.Clear();
    step(64);
    step(128);
    history.Undo(total);
    history.SetBudget(1);
    EXPECT_EQ(history.Count(), 2u);
    EXPECT_TRUE(history.CanRedo());
}

// Whole-section states the history lets go (past its budget, or out of Redo's reach) serve the
// next states taken, so that a large one is not made in new memory; what they held before
// never shows through, and every step kept still undoes and redoes exactly.
TEST(HistorySpareStates, StatesLetGoServeTheNextOnesAndKeepOnlyTheirOwnCells) {
    TVoxel model;
    model.Header.NumSections = model.Header.NumTailers = 0;
    ASSERT_TRUE(InsertSection(model, 0, "Big", 128, 64, 64)); // 2 MiB of words
    TVoxelSection& s = *model.Sections[0];
    test::FillRandom(s, 1, 100);
    TSharedSnapshot full = TakeSnapshot(s);
    const auto where = reinterpret_cast<std::uintptr_t>(full.get());
    full.reset();
    s.Clear();
    s.SetVoxel(3, 4, 5, test::Voxel(7, 7));
    const TSharedSnapshot sparse = TakeSnapshot(s);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(sparse.get()), where);
    EXPECT_EQ(sparse->Form(), TSnapshotForm::Sparse);
    test::FillRandom(s, 2, 100);
    ASSERT_TRUE(RestoreSectionSnapshot(s, *sparse));
    EXPECT_EQ(std::count_if(s.Cells().begin(), s.Cells().end(), IsUsed), 1);
    EXPECT_EQ(s.GetVoxel(3, 4, 5).Colour, 7);

    // A history that keeps two steps of it, its states going round through the spares.
    THistory history;
    history.SetBudget(3 * sparse->StoredBytes() + 2 * (std::size_t(128) * 64 * 64 * 4));
    std::vector<TSectionCells> states = {s.Cells()};
    TSharedSnapshot last = TakeSnapshot(s);
    for (int n = 1; n <= 6; ++n) {
        test::FillRandom(s, std::uint32_t(10 + n), n % 2 ? 100 : 5);
        states.push_back(s.Cells());
        auto step = std::make_unique<TSectionEdit>(0, last, TakeSnapshot(s));
        last = step->After();
        history.Record(std::move(step));
    }
    ASSERT_LT(history.Count(), 6u);
    std::size_t back = states.size() - 1;
    while (history.Undo(model)) {
        --back;
        EXPECT_TRUE(s.Cells() == states[back]) << "undone to state " << back;
    }
    EXPECT_EQ(back, states.size() - 1 - history.Count());
    while (history.Redo(model)) {
        ++back;
        EXPECT_TRUE(s.Cells() == states[back]) << "redone to state " << back;
    }
}

TEST_F(HistoryTest, ConsecutiveStepsOfASectionShareTheStateBetweenThem) {
    Step(1);
    const std::size_t one = History.Bytes();
    auto* last = dynamic_cast<const TSectionEdit*>(History.Top());
    ASSERT_NE(last, nullptr);
    TSharedSnapshot shared = last->After();
    First().SetVoxel(5, 4, 3, test::Voxel(9, 9));
    TSharedSnapshot after = TakeSnapshot(First());
    History.Record(std::make_unique<TSectionEdit>(0, shared, after));
    shared.reset();
    // The second step adds its state after, not the one before it shares with the first.
    EXPECT_EQ(History.Bytes() - one, sizeof(TSectionEdit) + after->StoredBytes());
    History.Undo(Model);
    EXPECT_FALSE(First().GetVoxel(5, 4, 3).Used);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(HistoryTest, AResizeIsUndoneToTheOldGridAndItsCells) {
    First().SetVoxel(5, 4, 3, test::Voxel(7, 8));
    const TSectionEditorState shown(First()); // views made for 6 x 5 x 4
    TSharedSnapshot before = TakeSnapshot(First());
    First().Resize(2, 2, 2);
    EXPECT_FALSE(shown.FitsSection());
    History.Record(std::make_unique<TSectionEdit>(0, before, TakeSnapshot(First())));
    History.Undo(Model);
    EXPECT_EQ(First().GridSizeX(), 6);
    EXPECT_EQ(First().ZSize(), 4);
    EXPECT_EQ(First().GetVoxel(5, 4, 3), test::Voxel(7, 8));
    EXPECT_TRUE(shown.FitsSection()) << "an editor's views fit the section again";
    History.Redo(Model);
    EXPECT_EQ(First().GridSizeY(), 2);
    EXPECT_EQ(First().YSize(), 2);
}

// A stroke keeps each cell's word the first time it is named and ends as the cells that
// differ: drawing over a cell twice, or back to what it was, keeps one change or none.
TEST_F(HistoryTest, AStrokeIsTheCellsItChanged) {
    First().SetVoxel(1, 1, 1, test::Voxel(3, 3));
    TStrokeRecord stroke;
    const TCell cells[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}};
    for (const TCell& c : cells) {
        stroke.Keep(0, First(), TCellBox::Of(c));
        First().SetVoxel(c.X, c.Y, c.Z, test::Voxel(40 + c.X, 1));
    }
    stroke.Keep(0, First(), TCellBox::Of({3, 3, 3})); // named, then written back as it was
    First().SetVoxel(3, 3, 3, test::Voxel(1, 1));
    First().SetVoxel(3, 3, 3, TVoxelUnpacked{});
    std::unique_ptr<TCellsEdit> step = stroke.Finish(First());
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(stroke.Open());
    ASSERT_EQ(step->Changes().size(), 3u);
    EXPECT_EQ(step->Cells, TCellBox::Between({0, 0, 0}, {2, 2, 2}));
    EXPECT_LE(step->Bytes(), 64u * 3 + 64u);
    History.Record(std::move(step));
    History.Undo(Model);
    EXPECT_FALSE(First().GetVoxel(0, 0, 0).Used);
    EXPECT_EQ(First().GetVoxel(1, 1, 1), test::Voxel(3, 3));
    History.Redo(Model);
    EXPECT_EQ(First().GetVoxel(1, 1, 1).Colour, 41);
    EXPECT_EQ(First().GetVoxel(2, 2, 2).Colour, 42);

    // A stroke that changed nothing is no step.
    stroke.Keep(0, First(), TCellBox::Between({0, 0, 0}, {5, 4, 3}));
    EXPECT_EQ(stroke.Finish(First()), nullptr);
}

// Strokes that go back over their cells, with single cells and brush boxes, short and long (past
// the cells looked through one by one): each cell keeps the word it had before the stroke
// first wrote it, so that undo gives back the section as it was and redo the stroke's end.
TEST_F(HistoryTest, AStrokeOverItsOwnCellsUndoesToTheStateBeforeIt) {
    for (const int steps : {6, 40, 300}) {
        SCOPED_TRACE(steps);
        test::TTestRandom r{std::uint32_t(steps)};
        test::FillRandom(First(), std::uint32_t(steps), 30);
        const TSectionCells before = First().Cells();
        TStrokeRecord stroke;
        for (int i = 0; i < steps; ++i) {
            const TCell c{r.Below(6), r.Below(5), r.Below(4)};
            const TCellBox box =
                r.Below(3) == 0 ? TCellBox::Between(c, {c.X + 1, c.Y + 1, c.Z}) : TCellBox::Of(c);
            stroke.Keep(0, First(), box);
            const TVoxelUnpacked ink = test::Voxel(r.Below(256), r.Below(256));
            for (int x = box.Low.X; x <= box.High.X; ++x) {
                for (int y = box.Low.Y; y <= box.High.Y; ++y) {
                    if (First().InGrid(x, y, c.Z)) {
                        First().SetVoxel(x, y, c.Z, ink);
                    }
                }
            }
        }
        const TSectionCells after = First().Cells();
        std::unique_ptr<TCellsEdit> step = stroke.Finish(First());
        ASSERT_NE(step, nullptr);
        History.Record(std::move(step));
        History.Undo(Model);
        EXPECT_TRUE(First().Cells() == before);
        History.Redo(Model);
        EXPECT_TRUE(First().Cells() == after);
    }
}

TEST_F(HistoryTest, SectionsAddedAndRemovedComeBackWithTheirNumbersAndCounts) {
    Model.Sections[1]->Header.Number = 7; // numbers as a file may hold them
    Model.Sections[1]->SetVoxel(2, 2, 2, test::Voxel(5, 5));
    const TVoxelSection* second = Model.Sections[1].get();
    auto remove = std::make_unique<TSectionListEdit>(Model, 0, nullptr);
    remove->Redo(Model);
    History.Record(std::move(remove));
    ASSERT_EQ(Model.Sections.size(), 1u);
    EXPECT_EQ(Model.Sections[0].get(), second);
    EXPECT_EQ(Model.Sections[0]->Header.Number, 0u);
    EXPECT_EQ(Model.Header.NumSections, 1u);

    Model.Sections.reserve(2);
    auto add = std::make_unique<TSectionListEdit>(Model, 1, MakeSection(Model, 1, "C", 4, 4, 4));
    add->Redo(Model);
    History.Record(std::move(add));
    ASSERT_EQ(Model.Sections.size(), 2u);
    EXPECT_EQ(Model.Sections[1]->GetName(), "C");
    EXPECT_EQ(Model.Header.NumTailers, 2u);

    History.Undo(Model);
    History.Undo(Model);
    ASSERT_EQ(Model.Sections.size(), 2u);
    EXPECT_EQ(Model.Sections[0]->GetName(), "A");
    EXPECT_EQ(Model.Sections[1].get(), second);
    EXPECT_EQ(Model.Sections[1]->Header.Number, 7u);
    EXPECT_EQ(Model.Sections[1]->GetVoxel(2, 2, 2), test::Voxel(5, 5));
    EXPECT_EQ(Model.Header.NumSections, 2u);
    Model.Sections.reserve(3);
    History.Redo(Model);
    History.Redo(Model);
    EXPECT_EQ(Model.Sections[1]->GetName(), "C");
    EXPECT_EQ(Model.Sections[0].get(), second);
}

TEST_F(HistoryTest, HeaderRecordsGoBackAndForth) {
    const TModelRecords before = RecordsOf(Model);
    TModelRecords after = before;
    after.Sections[1].Tailer.Scale = 2.5f;
    after.Sections[0].Header.Unknown1 = 99;
    after.Header.StartPaletteRemap = 3;
    EXPECT_FALSE(after == before);
    auto step = std::make_unique<TRecordsEdit>(before, after);
    step->Redo(Model);
    History.Record(std::move(step));
    EXPECT_EQ(Model.Sections[1]->Tailer.Scale, 2.5f);
    EXPECT_EQ(Model.Header.StartPaletteRemap, 3);
    History.Undo(Model);
    EXPECT_TRUE(RecordsOf(Model) == before);
    History.Redo(Model);
    EXPECT_TRUE(RecordsOf(Model) == after);
}

} // namespace
} // namespace quolm
