// The keys file beside an animation: its text, what a reader refuses, and saving it with the
// animation so that neither is replaced unless both could be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "animation/KeysFile.h"
#include "tests/animation/AnimationTestUtil.h"
#include "tests/support/ScratchFolder.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;

// Section 0 has keys at 0, 8 and 23, section 1 has none and section 2 has keys at 0 and 12. Frame
// 23 is the last of a 24-frame animation, so it is the highest frame the tests with 24 frames
// accept.
TAnimationKeys SomeKeys() {
    TAnimationKeys keys(3);
    for (std::uint32_t f : {0u, 8u, 23u}) {
        keys.SetKey(0, f);
    }
    // The ease is set only after all three keys exist, because a key added after the last takes
    // the ease of the key before it. Set earlier, frame 23 would come out as inout, and the
    // expected text has 23:linear.
    keys.SetEase(0, 8, TEase::InOut);
    keys.SetKey(2, 0);
    keys.SetEase(2, 0, TEase::In);
    keys.SetKey(2, 12);
    // Key 12 took In from key 0 when it was added, so Out has to be set explicitly.
    keys.SetEase(2, 12, TEase::Out);
    return keys;
}

// The whole text is compared, so a change to the format, the heading or the order of lines shows
// up here. Section 1 has no keys and so gets no line.
TEST(KeysFile, TextIsSmallAndReadsBack) {
    const std::string text = SerialiseKeys(SomeKeys(), 24, 3, "tank.hva");
    EXPECT_EQ(text, "# Key frames of tank.hva (frames count from 0). The games do not read this "
                    "file.\n"
                    "quolm-hva-keys 1\n"
                    "frames 24\n"
                    "sections 3\n"
                    "keys 0 0:linear 8:inout 23:linear\n"
                    "keys 2 0:in 12:out\n");
    const TKeysParse back = ParseKeys(text, 24, 3);
    ASSERT_TRUE(back.Ok) << back.Error;
    EXPECT_EQ(back.Keys.Spans(0), SomeKeys().Spans(0));
    // Spans carry the ease of their first key only, here 0 to 12 with In. The Out on key 12 starts
    // no span, so it is the text comparison above that checks it.
    EXPECT_EQ(back.Keys.Spans(2), SomeKeys().Spans(2));
    EXPECT_TRUE(back.Keys.Of(1).empty());
    EXPECT_EQ(KeysPathOf("/mods/tank.hva"), "/mods/tank.hva.keys");

    // Comments, blank lines, tabs and Windows line ends are all right.
    const TKeysParse loose = ParseKeys("\r\n# made by hand\nquolm-hva-keys 1 # version\r\n\n"
                                       "sections\t3\nframes 24\n  keys 1   3:out\t5:in  \n",
                                       24, 3);
    ASSERT_TRUE(loose.Ok) << loose.Error;
    // The two keys make one span, which takes Out from key 3. This text also gives the sections
    // before the frames, so either order is accepted.
    EXPECT_EQ(loose.Keys.Spans(1), (std::vector<TKeySpan>{{3, 5, TEase::Out}}));
    // No keys at all: only the heading.
    EXPECT_TRUE(ParseKeys(SerialiseKeys(TAnimationKeys(3), 24, 3, "a.hva"), 24, 3).Keys.Empty());
}

// Each text is parsed for an animation of 24 frames and 3 sections, so a count that differs from
// these is an error in itself.
TEST(KeysFile, WhatIsWrongIsSaidWithItsLine) {
    const std::string head = "quolm-hva-keys 1\nframes 24\nsections 3\n";
    struct Case {
        // A std::string, because two cases contain a zero byte. They pass an explicit length (13
        // and 10 characters), since building from a plain literal would stop at the zero.
        std::string Text;
        // Only the start of the message; the rest of the wording may change without breaking the
        // case.
        const char* Error;
    } cases[] = {
        {"", "this is not a key frames file: it holds no 'quolm-hva-keys' line"},
        {"keys 0 1:in\n", "line 1: this is not a key frames file"},
        {"quolm-hva-keys\n", "line 1: this is not a key frames file"},
        {"quolm-hva-keys 2\n", "line 1: the file is of version 2, which this program does not"},
        {"quolm-hva-keys 1\nframes 24\n", "the file does not say how many sections"},
        {"quolm-hva-keys 1\nsections 3\n", "the file does not say how many frames"},
        {"quolm-hva-keys 1\nframes 30\nsections 3\n",
         "line 2: the keys are for an animation of 30 frames; this one has 24"},
        {"quolm-hva-keys 1\nframes 24\nsections 18\n",
         "line 3: the keys are for an animation of 18 sections; this one has 3"},
        {"quolm-hva-keys 1\nframes -24\n", "line 2: 'frames' needs one number"},
        {"quolm-hva-keys 1\nframes 99999999999\n", "line 2: 'frames' needs one number"},
        {head + "frames 24\n", "line 4: 'frames' is given twice"},
        {"quolm-hva-keys 1\nframes 24\nkeys 0 1:in\n",
         "line 3: 'frames' and 'sections' must come before the keys"},
        {head + "keys 0 1:in\nsections 3\n", "line 5: 'sections' is given twice"},
        {head + "keys 3 1:in\n", "line 4: section 3 is not one: the animation has 3 sections"},
        {head + "keys 0\n", "line 4: 'keys' needs a section number and at least one"},
        {head + "keys x 1:in\n", "line 4: 'keys' needs a section number"},
        {head + "keys 0 24:in\n", "line 4: frame 24 is not one: the animation has 24 frames"},
        {head + "keys 0 5:sideways\n", "line 4: '5:sideways' is not a key"},
        {head + "keys 0 5\n", "line 4: '5' is not a key"},
        {head + "keys 0 :in\n", "line 4: ':in' is not a key"},
        {head + "keys 0 5:in 5:out\n", "line 4: the keys of section 0 do not ascend (frame 5"},
        {head + "keys 0 7:in 5:out\n", "line 4: the keys of section 0 do not ascend"},
        {head + "keys 0 1:in\nkeys 0 2:in\n", "line 5: section 0 has a second 'keys' line"},
        {head + "spans 0 1\n", "line 4: unknown word 'spans'"},
        {head + std::string("keys 0 1:in\0\n", 13), "line 4: a zero byte in a text file"},
        {head + "keys 0 1:in\n" + std::string("keys 1 2:\0", 10),
         "line 5: a zero byte in a text file"}, // the keys read before it go too
    };
    for (const Case& c : cases) {
        const TKeysParse parsed = ParseKeys(c.Text, 24, 3);
        EXPECT_FALSE(parsed.Ok) << c.Text;
        // With position 0, rfind tries a match at the start only, so the result is 0 exactly when
        // the message begins with the expected text.
        EXPECT_EQ(parsed.Error.rfind(c.Error, 0), 0u) << c.Text << "\n" << parsed.Error;
        EXPECT_TRUE(parsed.Keys.Empty()) << c.Text;
    }
}

class KeysFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("keysfile"); }
    // Runs after a failed ASSERT too, since that only leaves the test body. It removes the whole
    // tree, including a folder a test has made inside it.
    void TearDown() override { fs::remove_all(Dir); }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    // Binary mode keeps line ends untranslated, so the comparison is byte for byte. A file that
    // cannot be opened gives an empty string, so tests that expect no file ask fs::exists instead.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The size matches the counts SomeKeys is written with. One transform is set so that reading
    // back has to restore contents as well as dimensions.
    VoxelAnimation Animation() const {
        VoxelAnimation animation;
        animation.Resize(24, 3);
        animation.SetTransform(3, 1, TaggedMatrix(3));
        return animation;
    }
    fs::path Dir;
};

TEST_F(KeysFileOnDisk, SavedBesideTheAnimationAndReadBack) {
    const VoxelAnimation animation = Animation();
    const TAnimationSave save = SaveAnimationFiles(Path("tank.hva"), animation, SomeKeys());
    ASSERT_TRUE(save.Result) << save.Result.Message;
    VoxelAnimation back;
    ASSERT_TRUE(ReadHVAFile(Path("tank.hva"), back));
    EXPECT_EQ(back, animation);
    // The heading names the file without its folder, although the save was given a full path.
    EXPECT_EQ(Slurp(Path("tank.hva.keys")), SerialiseKeys(SomeKeys(), 24, 3, "tank.hva"));
    // The result has three forms: found with keys, found with a problem and no keys, and not
    // found, which is no problem.
    const TKeysRead read = ReadKeysBeside(Path("tank.hva"), 24, 3);
    EXPECT_TRUE(read.Found);
    EXPECT_TRUE(read.Problem.empty()) << read.Problem;
    EXPECT_EQ(read.Keys.Spans(2), SomeKeys().Spans(2));

    // Saved again without keys: the keys of the earlier animation go with it.
    ASSERT_TRUE(SaveAnimationFiles(Path("tank.hva"), animation, TAnimationKeys(3)).Result);
    EXPECT_FALSE(fs::exists(Path("tank.hva.keys")));
    const TKeysRead none = ReadKeysBeside(Path("tank.hva"), 24, 3);
    EXPECT_FALSE(none.Found);
    EXPECT_TRUE(none.Keys.Empty());
    EXPECT_TRUE(none.Problem.empty());
    // Still none to write: nothing is made.
    ASSERT_TRUE(SaveAnimationFiles(Path("tank.hva"), animation, TAnimationKeys()).Result);
    EXPECT_FALSE(fs::exists(Path("tank.hva.keys")));
}

// Saved over the animation read, only while it is as read: another program's animation (and
// the keys beside it) stay, and neither file is written.
TEST_F(KeysFileOnDisk, AnAnimationChangedSinceItWasReadIsLeftWithItsKeys) {
    const VoxelAnimation animation = Animation();
    ASSERT_TRUE(SaveAnimationFiles(Path("tank.hva"), animation, SomeKeys()).Result);
    VoxelAnimation read;
    const THvaResult first = ReadHVAFile(Path("tank.hva"), read);
    ASSERT_TRUE(first);
    // Without a stamp the later saves would have no condition to check, so the test stops here if
    // reading gave none.
    ASSERT_TRUE(first.Stamp);
    const std::string keys = Slurp(Path("tank.hva.keys"));
    VoxelAnimation theirs;
    theirs.Resize(30, 3);
    // Written without a stamp, so it replaces the file unconditionally, as another program would.
    ASSERT_TRUE(WriteHVAFile(Path("tank.hva"), theirs));
    const std::string theirBytes = Slurp(Path("tank.hva"));
    // An empty key set normally deletes the keys file, so this save would change both files. The
    // stamp has to hold back the deletion as well as the write.
    const TAnimationSave save =
        SaveAnimationFiles(Path("tank.hva"), animation, TAnimationKeys(3), first.Stamp);
    EXPECT_FALSE(save.Result);
    EXPECT_NE(save.Result.Message.find("changed since it was read"), std::string::npos)
        << save.Result.Message;
    EXPECT_EQ(Slurp(Path("tank.hva")), theirBytes);
    EXPECT_EQ(Slurp(Path("tank.hva.keys")), keys);
    // The same through the one-file writer.
    const THvaResult written =
        WriteHVAFile(Path("tank.hva"), animation, {.Unchanged = first.Stamp});
    EXPECT_FALSE(written);
    EXPECT_EQ(Slurp(Path("tank.hva")), theirBytes);
}

// Keys past the animation (frames deleted meanwhile) are not written.
TEST_F(KeysFileOnDisk, OnlyKeysOfTheAnimationAreWritten) {
    TAnimationKeys keys = SomeKeys();
    // Section 5 does not exist in the animation below, which has sections 0 to 2; SetKey makes
    // room for it all the same.
    keys.SetKey(5, 3);
    VoxelAnimation animation;
    // Frames 0 to 9 remain, so key 23 of section 0 and key 12 of section 2 are dropped, and
    // section 5 gets no line.
    animation.Resize(10, 3);
    ASSERT_TRUE(SaveAnimationFiles(Path("a.hva"), animation, keys).Result);
    EXPECT_EQ(Slurp(Path("a.hva.keys")),
              "# Key frames of a.hva (frames count from 0). The games do not read this file.\n"
              "quolm-hva-keys 1\nframes 10\nsections 3\nkeys 0 0:linear 8:inout\nkeys 2 0:in\n");
}

// A keys file that cannot be written leaves the animation on disk as it was: both files are
// written whole before either replaces its file.
TEST_F(KeysFileOnDisk, NeitherIsReplacedUnlessBothCanBeWritten) {
    const VoxelAnimation old = Animation();
    ASSERT_TRUE(WriteHVAFile(Path("tank.hva"), old));
    const std::string before = Slurp(Path("tank.hva"));
    fs::create_directory(Path("tank.hva.keys")); // a folder cannot be replaced by the keys
    VoxelAnimation changed = old;
    // Makes the new animation differ from the one on disk, so a replaced file would show in the
    // byte comparison.
    changed.SetTransform(0, 0, TaggedMatrix(42));
    const TAnimationSave save = SaveAnimationFiles(Path("tank.hva"), changed, SomeKeys());
    EXPECT_FALSE(save.Result);
    EXPECT_FALSE(save.KeysOnly);
    EXPECT_EQ(Slurp(Path("tank.hva")), before);
    EXPECT_NE(save.Result.Message.find("tank.hva.keys"), std::string::npos) << save.Result.Message;
    // Without keys to write, the folder is left alone and the animation is saved.
    ASSERT_TRUE(SaveAnimationFiles(Path("tank.hva"), changed, TAnimationKeys()).Result);
    EXPECT_TRUE(fs::is_directory(Path("tank.hva.keys")));
    VoxelAnimation back;
    ASSERT_TRUE(ReadHVAFile(Path("tank.hva"), back));
    EXPECT_EQ(back, changed);
    // Nothing is left beside them.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Dir)) {
        ++entries;
    }
    // The animation and the folder named like its keys file. The iterator does not descend, and a
    // leftover temporary file beside them would make the count larger.
    EXPECT_EQ(entries, 2u);
}

TEST_F(KeysFileOnDisk, ABrokenKeysFileIsReportedNotRead) {
    ASSERT_TRUE(SaveAnimationFiles(Path("tank.hva"), Animation(), SomeKeys()).Result);
    struct Case {
        const char* Name;
        std::uint32_t Frames, Sections;
        const char* Problem;
    } cases[] = {
        {"other frames", 20, 3, "', line 3: the keys are for an animation of 24 frames"},
        {"other sections", 24, 4, "', line 4: the keys are for an animation of 3 sections"},
    };
    for (const Case& c : cases) {
        const TKeysRead read = ReadKeysBeside(Path("tank.hva"), c.Frames, c.Sections);
        EXPECT_TRUE(read.Found) << c.Name;
        EXPECT_TRUE(read.Keys.Empty()) << c.Name;
        const std::string expected =
            std::string(1, '\'').append(Path("tank.hva.keys")).append(c.Problem);
        // The message ends with the count that differs: 20 frames in the first case; in the second
        // the frames agree, so it is the 4 sections.
        EXPECT_EQ(read.Problem, expected + "; this one has " +
                                    std::to_string(c.Frames != 24 ? c.Frames : c.Sections))
            << c.Name;
    }
    // Too large to be a keys file: refused unread.
    fs::resize_file(Path("tank.hva.keys"), MaxKeysFileSize + 1);
    const TKeysRead large = ReadKeysBeside(Path("tank.hva"), 24, 3);
    EXPECT_TRUE(large.Found);
    EXPECT_TRUE(large.Keys.Empty());
    EXPECT_FALSE(large.Problem.empty());
}

} // namespace
} // namespace quolm::test
