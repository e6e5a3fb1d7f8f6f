// quolm-cli hva-tween run in-process: the frames between two key frames filled as Tween Range
// fills them, the key frames and the other sections untouched.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "animation/TransformParts.h"
#include "animation/Tween.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "hva/HVA.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;
using cli::RunHvaTween;
using cli::TUsageError;

// Fills the frames between two key frames through the command, then reads the written file back
// and compares it with TweenFrames applied to a copy in memory. SetUp writes the starting
// animation to the scratch folder, and Animation keeps that state throughout, so tests change
// copies of it. The order of runs matters in the first test: its in-place run replaces the input
// file, and the run after it starts from that result.
class HvaTween : public ::testing::Test {
protected:
    // Seven frames of three sections: section 0 turns 90 degrees about z from frame 1 to 5.
    void SetUp() override {
        Dir = MakeScratchFolder("hva-tween");
        Animation.Resize(7, 3);
        Animation.SetName("tank");
        TMatrix turned = AxisRotation({0, 0, 1}, std::numbers::pi / 2);
        At(turned, 0, 3) = 40;
        // Frames 0 to 4 keep what Resize gave them, so key frames 1 and 5 differ. Section 2 moves
        // just like section 0, which shows whether a section that was not named is left alone.
        for (std::uint32_t f = 5; f < 7; ++f) {
            Animation.SetTransform(f, 0, turned);
            Animation.SetTransform(f, 2, turned);
        }
        ASSERT_TRUE(WriteHVAFile(In(), Animation).Ok());
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string In() const { return (Dir / "tank.hva").string(); }
    std::string Out() const { return (Dir / "out.hva").string(); }
    VoxelAnimation Read(const std::string& path) {
        VoxelAnimation a;
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros only work in functions
        // that return void.
        EXPECT_TRUE(ReadHVAFile(path, a).Ok());
        return a;
    }

    fs::path Dir;
    VoxelAnimation Animation;
};

TEST_F(HvaTween, FillsTheFramesBetweenTheKeyFrames) {
    ASSERT_EQ(RunHvaTween({In(), Out(), "--from", "1", "--to", "5", "--section", "0"}),
              cli::ExitOk);
    VoxelAnimation expected = Animation;
    ASSERT_TRUE(TweenFrames(expected, 1, 5, {0}, TEase::Linear));
    const VoxelAnimation out = Read(Out());
    EXPECT_EQ(out, expected);
    const TMatrix& middle = out.Transform(3, 0);
    // Frame 3 is halfway from 1 to 5, (3 - 1) / (5 - 1) = 0.5, so a linear tween gives half of the
    // 90 degrees. This does not rely on TweenFrames, which made the expected animation.
    EXPECT_NEAR(NumbersOfMatrix(middle)[TTransformNumber::AngleZ], 45, 1e-4);
    // Elements 0, 4 and 8 are the matrix's first column. Averaging the two key matrices number by
    // number would give (0.5, 0.5, 0), about 0.71 long; a true rotation keeps the length 1.
    EXPECT_NEAR(std::hypot(middle[0], middle[4], middle[8]), 1, 1e-6);
    EXPECT_EQ(out.Transform(3, 2), Animation.Transform(3, 2)); // not named
    EXPECT_EQ(out.Transform(1, 0), Animation.Transform(1, 0)); // the key frames stay
    EXPECT_EQ(out.Transform(5, 0), Animation.Transform(5, 0));
    EXPECT_EQ(Read(In()), Animation); // the input is left alone

    // Every section by default, or those named (again and again), eased; --in-place.
    ASSERT_EQ(RunHvaTween({In(), "--in-place", "--to", "5", "--from", "1", "--ease", "inout"}),
              cli::ExitOk);
    expected = Animation;
    ASSERT_TRUE(TweenFrames(expected, 1, 5, {0, 1, 2}, TEase::InOut));
    EXPECT_EQ(Read(In()), expected);
    // Sections 2, 0 and 2 again must act like {0, 2}, so neither order nor repeats count.
    ASSERT_EQ(RunHvaTween({In(), Out(), "--from", "0", "--to", "6", "--section", "2", "--section",
                           "0", "--section", "2", "--ease", "out"}),
              cli::ExitOk);
    // Starts from the in-place result, since that is what the input file holds by now.
    VoxelAnimation twice = expected;
    ASSERT_TRUE(TweenFrames(twice, 0, 6, {0, 2}, TEase::Out));
    EXPECT_EQ(Read(Out()), twice);
}

TEST_F(HvaTween, WrongCallsAndUnusableFiles) {
    // The words alone rule out each of these calls, so they throw. From 3 to 4 is refused because
    // at least one frame must lie between the two.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {In(), Out(), "--to", "5"},                // no --from
             {In(), Out(), "--from", "1"},              // no --to
             {In(), "--from", "1", "--to", "5"},        // no OUT
             {In(), Out(), "--from", "3", "--to", "4"}, // nothing between
             {In(), Out(), "--from", "5", "--to", "1"}, // backwards
             {In(), Out(), "--from", "1", "--to", "5", "--ease", "slow"},
             {In(), Out(), "--from", "1", "--to", "5", "--section"},
             {In(), Out(), "--from", "1", "--to", "5", "--section", "-1"},
             {In(), Out(), "extra", "--from", "1", "--to", "5"},
         }) {
        EXPECT_THROW(RunHvaTween(words), TUsageError) << words.size();
    }
    // Seven frames are numbered 0 to 6 and three sections 0 to 2, so both numbers are one past the
    // end. Only the file can show that, hence a returned status.
    EXPECT_EQ(RunHvaTween({In(), Out(), "--from", "1", "--to", "7"}), cli::ExitUsage);
    EXPECT_EQ(RunHvaTween({In(), Out(), "--from", "1", "--to", "5", "--section", "3"}),
              cli::ExitUsage);
    // No call in this test succeeds, so an output file here could only come from a refused one.
    EXPECT_FALSE(fs::exists(Out()));
    EXPECT_EQ(RunHvaTween({(Dir / "missing.hva").string(), Out(), "--from", "1", "--to", "5"}),
              cli::ExitFailed);
    EXPECT_EQ(RunHvaTween({In(), (Dir / "no/such/out.hva").string(), "--from", "1", "--to", "5"}),
              cli::ExitFailed);
    EXPECT_EQ(Read(In()), Animation);
}

} // namespace
} // namespace quolm
