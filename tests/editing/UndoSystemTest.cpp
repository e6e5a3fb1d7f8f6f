// The undo ring: depth, overflow, redo invalidation and the enabled states.

#include <gtest/gtest.h>

#include "editing/UndoSystem.h"
#include "tests/model/ModelTestUtil.h"

namespace quolm {
namespace {

// A section whose every step leaves its number in the header and in one cell, and an undo
// history driven the way the main window drives it.
class UndoSystemTest : public ::testing::Test {
protected:
    TVoxelSection Section{"S", 0, 6, 5, 4};
    TUndoSystem Undo;

    void SetUp() override { Select(); }

    // Selecting the section: clear, then record the base state (step 0).
    void Select() {
        Undo.Clear();
        Step(0);
    }
    void Step(int n) {
        Section.Header.Number = std::uint32_t(n);
        Section.SetVoxel(n % 6, 0, 0, test::Voxel(n, n));
        SaveSectionSnapshot(Section, Undo.Push());
    }
    bool DoUndo() {
        const TSectionSnapshot* s = Undo.CanUndo() ? Undo.Undo() : nullptr;
        return s && RestoreSectionSnapshot(Section, *s);
    }
    bool DoRedo() {
        const TSectionSnapshot* s = Undo.CanRedo() ? Undo.Redo() : nullptr;
        return s && RestoreSectionSnapshot(Section, *s);
    }
    int Shown() const { return int(Section.Header.Number); }
};

TEST_F(UndoSystemTest, AfterSelectingNothingCanBeUndoneOrRedone) {
    EXPECT_EQ(Undo.Position(), 1);
    EXPECT_FALSE(Undo.CanUndo());
    EXPECT_FALSE(Undo.CanRedo());
}

TEST_F(UndoSystemTest, OneStepUndoesToTheBaseAndRedoesBack) {
    Step(1);
    EXPECT_TRUE(Undo.CanUndo());
    ASSERT_TRUE(DoUndo());
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Section.GetVoxel(1, 0, 0).Used, 0);
    EXPECT_FALSE(Undo.CanUndo());
    EXPECT_TRUE(Undo.CanRedo());
    ASSERT_TRUE(DoRedo());
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Section.GetVoxel(1, 0, 0).Colour, 1);
    EXPECT_FALSE(Undo.CanRedo());
}

TEST_F(UndoSystemTest, NineteenStepsUndoEighteenTimesToStepOne) {
    for (int n = 1; n <= 19; ++n) {
        Step(n);
    }
    EXPECT_EQ(Undo.Position(), 19);
    int undone = 0;
    while (DoUndo()) {
        ++undone;
    }
    EXPECT_EQ(undone, 18);
    EXPECT_EQ(Shown(), 1) << "the base has dropped out of the ring";
    EXPECT_EQ(Undo.Position(), 1);
    EXPECT_EQ(Undo.RedoCount(), 18);
    while (DoRedo()) {
    }
    EXPECT_EQ(Shown(), 19);
}

TEST_F(UndoSystemTest, ALongHistoryKeepsOnlyTheLatestEighteenSteps) {
    for (int n = 1; n <= 45; ++n) {
        Step(n);
        ASSERT_LE(Undo.Position(), 19);
    }
    int undone = 0;
    while (DoUndo()) {
        ++undone;
    }
    EXPECT_EQ(undone, 18);
    EXPECT_EQ(Shown(), 27);
}

TEST_F(UndoSystemTest, RecordingAfterUndoDiscardsTheRedoStates) {
    for (int n = 1; n <= 4; ++n) {
        Step(n);
    }
    ASSERT_TRUE(DoUndo());
    ASSERT_TRUE(DoUndo());
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(Undo.RedoCount(), 2);
    Step(10);
    EXPECT_FALSE(Undo.CanRedo());
    EXPECT_EQ(Undo.Redo(), nullptr);
    ASSERT_TRUE(DoUndo());
    EXPECT_EQ(Shown(), 2);
    ASSERT_TRUE(DoRedo());
    EXPECT_EQ(Shown(), 10) << "step 3 is gone";
    EXPECT_FALSE(Undo.CanRedo());
}

TEST_F(UndoSystemTest, AfterAClearTheFirstStepCannotBeUndone) {
    Step(1);
    Undo.Clear(); // an operation that cannot be undone
    EXPECT_EQ(Undo.Position(), 0);
    EXPECT_EQ(Undo.StoredBytes(), 0u);
    EXPECT_EQ(Undo.Undo(), nullptr);
    EXPECT_EQ(Undo.Redo(), nullptr);
    Step(2);
    EXPECT_FALSE(Undo.CanUndo());
    Step(3);
    ASSERT_TRUE(DoUndo());
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(Undo.CanUndo());
}

// Undo without asking CanUndo first reaches slot 0, which holds no state before the ring has
// overflowed: restoring it is refused and the section stays as it was.
TEST_F(UndoSystemTest, UnguardedUndoAtTheBaseLeavesTheSectionAlone) {
    Step(1);
    ASSERT_TRUE(DoUndo());
    const TSectionSnapshot* slot0 = Undo.Undo();
    ASSERT_NE(slot0, nullptr);
    EXPECT_EQ(Undo.Position(), 0);
    EXPECT_FALSE(RestoreSectionSnapshot(Section, *slot0));
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Undo.Undo(), nullptr);
}

TEST_F(UndoSystemTest, SelectingAgainStartsAFreshHistory) {
    Step(1);
    Step(2);
    Select();
    EXPECT_EQ(Undo.Position(), 1);
    EXPECT_FALSE(Undo.CanUndo());
    EXPECT_FALSE(Undo.CanRedo());
}

} // namespace
} // namespace quolm
