// When the window keeps its recovery copy: a change is in a copy an interval after it was made,
// a stroke gets a moment to end first and its release then writes the copy at once. The time is
// the test's own; the timer is the window's.

#include <QTest>

#include "document/Recovery.h"

#include "WindowFixture.h"

namespace quolm::test {
namespace {

using namespace std::chrono_literals;

class RecoveryTiming : public SampleWindowTest {
protected:
    void SetUp() override {
        SampleWindowTest::SetUp();
        File = Window->Document().CurrentFile();
        Window->RecoveryClock = [this] { return Now; };
        Window->SetRecoveryInterval(600ms); // the timer looks every 10 ms
        View = Window->Views().Box(0);
    }

    // The cell the recovery copy holds at `cell`, or nothing when there is no copy.
    std::optional<TVoxelUnpacked> Copied(const TCell& cell) {
        std::unique_ptr<TVoxel> copy;
        const TRecoveryStore store(TRecoveryStore::DefaultFolder());
        if (!TVoxelDocument::Read(store.CopyPathFor(File), copy).Ok()) {
            return std::nullopt;
        }
        return copy->Sections[0]->GetVoxel(cell.X, cell.Y, cell.Z);
    }
    // Lets the window's timer look a few times.
    static void Ticks() { QTest::qWait(60); }
    QPoint PixelOf(int column, int row) const {
        const TViewInfo& info = Window->Editor().State()->ViewInfo[0];
        return {info.OffsetX + column * info.CellSize + info.CellSize / 2,
                info.OffsetY + row * info.CellSize + info.CellSize / 2};
    }
    TCell CellOf(int column, int row) {
        return *Window->Views().CellAt(0, PixelOf(column, row).x(), PixelOf(column, row).y());
    }

    TRecoverySchedule::TTime Now{};
    std::string File;
    TPaintBox* View = nullptr;
};

TEST_F(RecoveryTiming, AChangeIsCopiedAnIntervalAfterItWasMade) {
    Window->Colours().SetActiveColour(201);
    const TCell a = CellOf(1, 1);
    QTest::mouseClick(View, Qt::LeftButton, {}, PixelOf(1, 1));
    ASSERT_TRUE(Window->Document().Changed());
    Now += 599ms;
    Ticks();
    EXPECT_FALSE(Copied(a)) << "not due yet";
    Now += 1ms;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Copied(a).has_value(); }, 2000));
    EXPECT_EQ(Copied(a)->Colour, 201);

    // The next change, whenever it falls, waits an interval from its own time, not from the
    // window's start or the last copy's.
    Now += 5s;
    Window->Colours().SetActiveColour(202);
    QTest::mouseClick(View, Qt::LeftButton, {}, PixelOf(1, 1));
    Now += 599ms;
    Ticks();
    EXPECT_EQ(Copied(a)->Colour, 201);
    Now += 1ms;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Copied(a)->Colour == 202; }, 2000));
}

TEST_F(RecoveryTiming, AStrokeGetsAMomentAndItsReleaseWritesTheCopy) {
    Window->Colours().SetActiveColour(203);
    const TCell a = CellOf(2, 2), b = CellOf(3, 2);
    QTest::mousePress(View, Qt::LeftButton, {}, PixelOf(2, 2));
    Now += 620ms; // due, within the stroke's moment (50 ms of 600)
    Ticks();
    EXPECT_FALSE(Copied(a)) << "a stroke in progress is not copied at once";
    QTest::mouseMove(View, PixelOf(3, 2));
    QTest::mouseRelease(View, Qt::LeftButton, {}, PixelOf(3, 2));
    // The release itself writes it, without waiting for the timer.
    ASSERT_TRUE(Copied(b));
    EXPECT_EQ(Copied(b)->Colour, 203);
    EXPECT_EQ(Copied(a)->Colour, 203);

    // A stroke held longer than its moment is copied as it stands.
    Window->Colours().SetActiveColour(204);
    QTest::mousePress(View, Qt::LeftButton, {}, PixelOf(4, 4));
    Now += 651ms;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Copied(CellOf(4, 4))->Colour == 204; }, 2000));
    EXPECT_TRUE(Window->Editor().Tools.MouseIsDown);
    QTest::mouseRelease(View, Qt::LeftButton, {}, PixelOf(4, 4));
}

} // namespace
} // namespace quolm::test
