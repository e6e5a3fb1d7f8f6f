// quolm-cli hva-new and hva-tween --keys run in-process: a new animation that keeps the model's
// pose, and the spans between the key frames saved beside an animation tweened anew.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "animation/HvaMaths.h"
#include "animation/KeysFile.h"
#include "animation/RestPose.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "hva/HVA.h"
#include "tests/animation/AnimationTestUtil.h"
#include "tests/animation/WalkerModel.h"
#include "tests/support/ScratchFolder.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;
using cli::TUsageError;

class HvaNew : public ::testing::Test {
protected:
    // The model is saved to a folder of its own, since the commands work on files. A failed ASSERT
    // here keeps the test body from running without its model.
    void SetUp() override {
        Dir = MakeScratchFolder("hva-new");
        Model = WalkerModel();
        Model->SaveToFile(Path("walker.vxl"));
        ASSERT_EQ(Model->ErrorCode, 0);
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    // EXPECT is used because a function that returns a value cannot use ASSERT. After a failed
    // read the caller goes on with whatever `a` holds.
    VoxelAnimation Read(const std::string& name) const {
        VoxelAnimation a;
        EXPECT_TRUE(ReadHVAFile(Path(name), a).Ok()) << name;
        return a;
    }

    fs::path Dir;
    std::unique_ptr<TVoxel> Model;
};

TEST_F(HvaNew, FramesOfTheRestPose) {
    // Without --frames the new animation has a single frame.
    ASSERT_EQ(cli::RunHvaNew({Path("walker.vxl"), Path("walker.hva")}), cli::ExitOk);
    EXPECT_EQ(Read("walker.hva"), RestPoseAnimation(*Model, 1));
    ASSERT_EQ(cli::RunHvaNew({Path("walker.vxl"), Path("walk.hva"), "--frames", "24"}),
              cli::ExitOk);
    const VoxelAnimation walk = Read("walk.hva");
    EXPECT_EQ(walk, RestPoseAnimation(*Model, 24));
    EXPECT_EQ(walk.FrameCount(), 24u);
    EXPECT_EQ(walk.SectionName(1), "LegL");
    // Frame 23 is the last of 24, and number 11 is the last of the 3 x 4 matrix, its shift along
    // z.
    EXPECT_NEAR(walk.Transform(23, 0)[11], 168, 0.01); // the body stands on its legs
    EXPECT_FALSE(fs::exists(KeysPathOf(Path("walk.hva"))));
}

// The keys of an animation it replaces do not belong to the new one: they go.
TEST_F(HvaNew, AReplacedAnimationTakesItsKeysAlong) {
    TAnimationKeys keys(4);
    keys.SetKey(1, 3);
    // The old animation has 8 frames and 4 sections, just like the one that replaces it. The old
    // keys would therefore fit the new file, and nothing but their removal keeps them from being
    // taken for its own.
    ASSERT_TRUE(SaveAnimationFiles(Path("walker.hva"), RestPoseAnimation(*Model, 8), keys).Result);
    ASSERT_TRUE(fs::exists(KeysPathOf(Path("walker.hva"))));
    ASSERT_EQ(cli::RunHvaNew({Path("walker.vxl"), Path("walker.hva"), "--frames", "8"}),
              cli::ExitOk);
    EXPECT_FALSE(fs::exists(KeysPathOf(Path("walker.hva"))));
}

TEST_F(HvaNew, WrongCallsAndUnreadableModels) {
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {},
             {Path("walker.vxl")},
             {Path("walker.vxl"), Path("a.hva"), "--frames", "0"},
             {Path("walker.vxl"), Path("a.hva"), "--frames", "-3"},
             {Path("walker.vxl"), Path("a.hva"), "--frames", "2000000000"}, // beyond 256 MiB
             {Path("walker.vxl"), Path("a.hva"), "extra"},
         }) {
        // Wrong calls are thrown as exceptions, whereas files that cannot be read or written,
        // further down, come back as `ExitFailed`.
        EXPECT_THROW(cli::RunHvaNew(words), TUsageError) << words.size();
    }
    EXPECT_FALSE(fs::exists(Path("a.hva")));
    EXPECT_EQ(cli::RunHvaNew({Path("missing.vxl"), Path("a.hva")}), cli::ExitFailed);
    EXPECT_EQ(cli::RunHvaNew({Path("walker.vxl"), Path("no-such-folder/a.hva")}), cli::ExitFailed);
    EXPECT_FALSE(fs::exists(Path("a.hva")));
}

class HvaTweenKeys : public HvaNew {
protected:
    // 16 frames of the walker; the right leg (section 2) keyed at 0, 6 (ease in) and 15, the
    // body (section 0) at 2 and 10; the other frames hold poses nobody tweened.
    void SetUp() override {
        // The base goes first: it makes the folder and the model that the rest relies on.
        HvaNew::SetUp();
        Animation.Resize(16, 4);
        for (std::uint32_t f = 0; f < 16; ++f) {
            for (std::size_t s = 0; s < 4; ++s) {
                // Each pose gets a tag of its own: with 16 frames, a step of 20 between sections
                // keeps the ranges 0 to 15, 20 to 35 and so on apart. A matrix taken from the
                // wrong frame or section is thus noticed.
                Animation.SetTransform(f, s, TaggedMatrix(float(f) + 20.0f * float(s)));
            }
        }
        Animation.SetTransform(6, 2, Translation({0, 0, 30}));
        for (const auto& [section, frame] : std::vector<std::pair<std::size_t, std::uint32_t>>{
                 {2, 0}, {2, 6}, {2, 15}, {0, 2}, {0, 10}}) {
            Keys.SetKey(section, frame);
        }
        // The ease belongs to the key that starts a span, so this one shapes frames 6 to 15 and
        // not 0 to 6.
        Keys.SetEase(2, 6, TEase::In);
        ASSERT_TRUE(SaveAnimationFiles(Path("walker.hva"), Animation, Keys).Result);
    }
    VoxelAnimation Animation;
    TAnimationKeys Keys{4};
};

TEST_F(HvaTweenKeys, EverySpanIsTweenedWithItsEase) {
    ASSERT_EQ(cli::RunHvaTween({Path("walker.hva"), Path("out.hva"), "--keys"}), cli::ExitOk);
    // Spans join neighbouring keys of the same section. Whatever lies outside them must stay, such
    // as frames 0, 1 and 11 to 15 of section 0, and the whole of sections 1 and 3, which have no
    // keys.
    VoxelAnimation expected = Animation;
    ASSERT_TRUE(TweenFrames(expected, 0, 6, {2}, TEase::Linear));
    ASSERT_TRUE(TweenFrames(expected, 6, 15, {2}, TEase::In));
    ASSERT_TRUE(TweenFrames(expected, 2, 10, {0}, TEase::Linear));
    EXPECT_EQ(Read("out.hva"), expected);
    // The keys go with it; the animation read stays as it was.
    const TKeysRead keys = ReadKeysBeside(Path("out.hva"), 16, 4);
    EXPECT_TRUE(keys.Problem.empty()) << keys.Problem;
    EXPECT_EQ(keys.Keys, Keys);
    EXPECT_EQ(Read("walker.hva"), Animation);

    // --section: only those sections' spans.
    ASSERT_EQ(cli::RunHvaTween({Path("walker.hva"), "--in-place", "--keys", "--section", "0"}),
              cli::ExitOk);
    // This starts from `Animation` again, as the first run wrote to another file. The leg's frames
    // must keep their untweened poses although it has keys, and those keys must survive the save.
    VoxelAnimation body = Animation;
    ASSERT_TRUE(TweenFrames(body, 2, 10, {0}, TEase::Linear));
    EXPECT_EQ(Read("walker.hva"), body);
    EXPECT_EQ(ReadKeysBeside(Path("walker.hva"), 16, 4).Keys, Keys);
}

TEST_F(HvaTweenKeys, WithoutUsableKeysNothingIsWritten) {
    fs::remove(KeysPathOf(Path("walker.hva")));
    EXPECT_EQ(cli::RunHvaTween({Path("walker.hva"), Path("out.hva"), "--keys"}), cli::ExitFailed);
    // The file names 5 sections where the animation has 4, so its keys cannot belong to it. The
    // temporary stream is closed at the end of the statement, so the text is on disk before the
    // next call reads it.
    std::ofstream(KeysPathOf(Path("walker.hva"))) << "quolm-hva-keys 1\nframes 16\nsections 5\n";
    EXPECT_EQ(cli::RunHvaTween({Path("walker.hva"), Path("out.hva"), "--keys"}), cli::ExitFailed);
    EXPECT_FALSE(fs::exists(Path("out.hva")));
    EXPECT_EQ(Read("walker.hva"), Animation);
    // Good keys are put back, so that each call below fails for its own reason and not for want of
    // keys.
    ASSERT_TRUE(SaveAnimationFiles(Path("walker.hva"), Animation, Keys).Result);
    // Sections run from 0 to 3. That 4 is too high shows only once the animation is read, and it
    // is returned as a status, while the calls below are refused by an exception.
    EXPECT_EQ(cli::RunHvaTween({Path("walker.hva"), "--in-place", "--keys", "--section", "4"}),
              cli::ExitUsage);
    // --keys takes its spans from the saved keys, so it does not go together with a span given by
    // --from.
    EXPECT_THROW(cli::RunHvaTween({Path("walker.hva"), "--in-place", "--keys", "--from", "1"}),
                 TUsageError);
    EXPECT_THROW(cli::RunHvaTween({Path("walker.hva"), "--keys"}), TUsageError); // no OUT
    EXPECT_EQ(Read("walker.hva"), Animation);
}

} // namespace
} // namespace quolm::test
