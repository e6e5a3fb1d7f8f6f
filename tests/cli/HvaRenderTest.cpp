// quolm-cli hva-render run in-process: its pictures are the views' own drawing, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <numeric>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "animation/FramePictures.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/FramePngs.h"
#include "hva/HVA.h"
#include "resources/Palettes.h"
#include "tests/support/ScratchFolder.h"
#include "views/PngWriter.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;
using cli::RunHvaRender;
using cli::TUsageError;

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// vector, so a picture that was never written shows up as a failed comparison and not as a crash.
std::vector<std::uint8_t> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// SetUp keeps one model and one animation twice: as tank.vxl and tank.hva on disk, and as members
// in memory. A test calls Run() to have the command draw from the files, draws the same scene
// itself through Scene() and FramePicture or ContactSheet, and compares the encoded bytes. A
// change made only in memory therefore shows in the expected picture and not in what the command
// draws, until the test writes the file again.
class HvaRender : public ::testing::Test {
protected:
    // The order matters: the hull gets its colour before the model is saved, and the pose and
    // palette are taken from that changed model last. Files and members then describe the same
    // tank.
    void SetUp() override {
        Dir = MakeScratchFolder("hva-render");
        // A copy, because the file is rewritten below and the sample in the source tree must stay
        // as it is. It shares the animation's base name, which is how the command finds a model
        // when no --model is given.
        fs::copy_file(fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl", Dir / "tank.vxl");
        Model.LoadFromFile((Dir / "tank.vxl").string());
        ASSERT_TRUE(Model.Loaded);
        // The hull in a remappable colour, so that house colours show.
        for (TVoxelPacked& cell : Model.Sections[0]->Cells()) {
            if (IsUsed(cell)) {
                // Replaces bits 8 to 15 with 20 and keeps all others: a cell ending in 0xAB34 ends
                // in 0x1434 afterwards. Unused cells are skipped, so the shape of the hull does
                // not change.
                cell = (cell & ~TVoxelPacked(0xFF00)) | (20u << 8);
            }
        }
        Model.SaveToFile((Dir / "tank.vxl").string());
        ASSERT_EQ(Model.ErrorCode, 0);
        // Three frames of three sections; the section count has to match the model's, or the
        // command refuses the pair.
        Animation.Resize(3, 3);
        for (std::uint32_t f = 0; f < 3; ++f) {
            At(Animation.Transform(f, 1), 2, 3) = 7; // turret on the hull
            // The barrel stands at 0, 0.5 and 1.0 radians in frames 0, 1 and 2. It is the one
            // section that differs from frame to frame, so a wrong frame or a lacking ghost
            // changes the picture.
            Animation.SetTransform(f, 2,
                                   Multiply(Rot(0, 0, 0.5 * f), // barrel turning
                                            Translation({9, 0, 7})));
        }
        ASSERT_TRUE(WriteHVAFile(Hva().string(), Animation).Ok());
        Posed = PoseModel(Model);
        Palette = ModelPalette(Model);
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Hva() const { return Dir / "tank.hva"; }
    // Puts the animation's path in front, so tests name only what follows it. The list is taken by
    // value, and the caller's own words stay unchanged.
    int Run(std::vector<std::string> words) {
        words.insert(words.begin(), Hva().string());
        return RunHvaRender(words);
    }
    // The scene points at the fixture's members and holds no copies. Resizing Animation in a test
    // is enough to change what is drawn, and a scene must not be used after the fixture is gone.
    THvaScene Scene() const {
        THvaScene scene;
        scene.Model = &Posed;
        scene.Animation = &Animation;
        scene.Palette = &Palette;
        return scene;
    }

    fs::path Dir;
    TVoxel Model;
    VoxelAnimation Animation;
    TPosedModel Posed;
    // Taken from the model once, in SetUp. A test that alters the colours afterwards has to give
    // its scene another palette.
    TRgbPalette Palette;
};

TEST_F(HvaRender, OnePictureIsTheViewsDrawing) {
    struct Case {
        std::vector<std::string> Options;
        THvaViewState View;
        std::uint32_t Frame;
        // -1 goes with the cases that give no --house, where the palette is expected to stay as
        // the model has it.
        int House;
    };
    THvaViewState top, left;
    top.SetDirection(THvaDirection::Top);
    top.SetZoom(6);
    left.SetDirection(THvaDirection::Left);
    left.SetZoom(1);
    // The first case gives no options and so pins the defaults: the oblique pane, frame 0 and no
    // house colour.
    const Case cases[] = {
        {{}, THvaViewState(THvaPane::Oblique), 0, -1},
        {{"--direction", "top", "--zoom", "6", "--frame", "2"}, top, 2, -1},
        {{"--direction", "left", "--zoom", "1", "--house", "sky-blue"}, left, 0, HouseSkyBlue},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.Options;
        words.push_back((Dir / "out.png").string());
        ASSERT_EQ(Run(words), cli::ExitOk);
        // A fresh copy for each case, so that one case's house colour reaches neither the next
        // case nor the fixture's palette.
        TRgbPalette palette = Palette;
        ApplyHouseColour(c.House, Model.Header.StartPaletteRemap, Model.Header.EndPaletteRemap,
                         palette);
        THvaScene scene = Scene();
        scene.Palette = &palette;
        const TCanvas picture = FramePicture(scene, c.View, c.Frame);
        // The width is 512 at zoom 1 as well as at zoom 6: zoom changes the drawing, not the size
        // of the picture.
        EXPECT_EQ(picture.Width(), 512);
        EXPECT_EQ(FileBytes(Dir / "out.png"), EncodePng(picture)) << c.Options.size();
    }
    // The house colour reaches the picture: it recolours the remap entry the hull uses.
    Run({(Dir / "plain.png").string()});
    Run({(Dir / "house.png").string(), "--house", "red"});
    EXPECT_NE(FileBytes(Dir / "plain.png"), FileBytes(Dir / "house.png"));
}

TEST_F(HvaRender, AllFramesAndContactSheet) {
    // Neither of the two folders exists yet, so the command has to create the whole path.
    const fs::path folder = Dir / "frames" / "new";
    ASSERT_EQ(Run({"--all-frames", folder.string(), "--direction", "front", "--sheet",
                   (Dir / "sheet.png").string()}),
              cli::ExitOk);
    THvaViewState front;
    front.SetDirection(THvaDirection::Front);
    for (std::uint32_t f = 0; f < 3; ++f) {
        // Frame 2 is expected in frame-002.png. The fixed "00" gives three digits only while the
        // frame number has one.
        const fs::path file = folder / ("frame-00" + std::to_string(f) + ".png");
        EXPECT_EQ(FileBytes(file), EncodePng(FramePicture(Scene(), front, f))) << file;
    }
    EXPECT_FALSE(fs::exists(folder / "frame-003.png"));
    // The sheet's pictures carry their frame numbers.
    EXPECT_EQ(FileBytes(Dir / "sheet.png"),
              cli::EncodePngOnThreads(ContactSheet(Scene(), front, SheetFramesPerRow, true), 1));
    // Without this check the one above would also pass if asking for the numbers had no effect on
    // the sheet.
    EXPECT_NE(FileBytes(Dir / "sheet.png"),
              cli::EncodePngOnThreads(ContactSheet(Scene(), front), 1));
}

// --onion-wrap: at frame 0 the ghosts before it are the last frames, as the views draw them.
TEST_F(HvaRender, OnionSkinsWrapRoundTheLoop) {
    const fs::path out = Dir / "out.png";
    ASSERT_EQ(Run({out.string(), "--onion", "1", "--onion-wrap", "--direction", "top"}),
              cli::ExitOk);
    THvaViewState top;
    top.SetDirection(THvaDirection::Top);
    THvaScene scene = Scene();
    scene.OnionFrames = 1;
    scene.OnionWrap = true;
    EXPECT_EQ(FileBytes(out), EncodePng(FramePicture(scene, top, 0)));
    // Frame 0 has no frame before it, so without wrapping only frame 1 can be its ghost; with
    // wrapping frame 2 joins it.
    scene.OnionWrap = false;
    EXPECT_NE(FileBytes(out), EncodePng(FramePicture(scene, top, 0))); // frame 2's ghost
    // Wrapping means nothing without ghosts, so the option alone is refused as a wrong call.
    EXPECT_THROW(Run({out.string(), "--onion-wrap"}), TUsageError);
}

TEST_F(HvaRender, FramesOnManyThreadsAreTheFramesOfOne) {
    Animation.Resize(19, 3); // more frames than threads, and a last sheet row of three
    // Frames 0 to 2 keep the poses from SetUp. The others turn by 0.3 radians a frame, from 0.9 at
    // frame 3 to 5.4 at frame 18.
    for (std::uint32_t f = 3; f < 19; ++f) {
        Animation.SetTransform(f, 2, Multiply(Rot(0, 0, 0.3 * f), Translation({9, 0, 7})));
    }
    const THvaViewState view(THvaPane::Oblique);
    // The reference: each frame drawn and encoded one after another, with no pool involved.
    std::vector<std::vector<std::uint8_t>> alone;
    for (std::uint32_t f = 0; f < 19; ++f) {
        alone.push_back(EncodePng(FramePicture(Scene(), view, f)));
    }
    // Guards the comparisons below, which could not notice two swapped frames if the frames looked
    // alike.
    EXPECT_NE(alone[1], alone[2]);
    const TCanvas sheet = ContactSheet(Scene(), view);
    // From a single job to more jobs than there are frames, where some threads find nothing to do.
    for (const unsigned jobs : {1u, 2u, 5u, 32u}) {
        // Sized before any thread starts, so the vector never grows while threads use it. An empty
        // entry means the frame is not stored yet.
        std::vector<std::vector<std::uint8_t>> stored(19);
        std::vector<std::uint32_t> reported;
        std::mutex mutex;
        EXPECT_TRUE(cli::ForEachFramePng(
            Scene(), view, jobs,
            [&](std::uint32_t f, std::vector<std::uint8_t>& png) {
                // Frames are stored from several threads at once. The report below takes no lock:
                // it relies on frames being reported one at a time, each after it was stored.
                const std::lock_guard<std::mutex> lock(mutex);
                EXPECT_TRUE(stored[f].empty()) << "frame " << f << " stored twice";
                stored[f] = png;
            },
            [&](std::uint32_t f) {
                EXPECT_FALSE(stored[f].empty()) << "frame " << f << " reported before stored";
                reported.push_back(f);
                return true;
            }));
        EXPECT_EQ(stored, alone) << jobs << " jobs";
        std::vector<std::uint32_t> order(19);
        std::iota(order.begin(), order.end(), 0u);
        EXPECT_EQ(reported, order) << jobs << " jobs";

        const TCanvas threaded = cli::ContactSheetOnThreads(Scene(), view, jobs);
        const TCanvas labelled = cli::ContactSheetOnThreads(Scene(), view, jobs, true);
        const TCanvas expected = ContactSheet(Scene(), view, SheetFramesPerRow, true);
        EXPECT_TRUE(std::equal(expected.Pixels(),
                               expected.Pixels() + expected.Width() * expected.Height(),
                               labelled.Pixels()))
            << jobs << " jobs, labelled";
        // The sizes come first because std::equal reads as many pixels from the second canvas as
        // the first one has.
        ASSERT_EQ(threaded.Width(), sheet.Width());
        ASSERT_EQ(threaded.Height(), sheet.Height());
        EXPECT_TRUE(std::equal(sheet.Pixels(), sheet.Pixels() + sheet.Width() * sheet.Height(),
                               threaded.Pixels()))
            << jobs << " jobs";
    }
}

TEST_F(HvaRender, AFrameThatCannotBeStoredStopsTheFramesAfterIt) {
    Animation.Resize(40, 3);
    for (const unsigned jobs : {1u, 4u}) {
        std::vector<std::uint32_t> reported;
        std::atomic<std::uint32_t> highest{0};
        const auto store = [&](std::uint32_t f, std::vector<std::uint8_t>&) {
            // Raises the maximum without a lock. A failed exchange loads the current value into h:
            // with highest at 3 and f at 5 it becomes 5, but if another thread has put 7 there
            // meanwhile, h turns to 7 and the loop ends.
            for (std::uint32_t h = highest.load(); h < f && !highest.compare_exchange_weak(h, f);) {
            }
            if (f == 6) {
                throw std::system_error(ENOSPC, std::generic_category(), "frame 6");
            }
            if (f > 6) { // slower than the failure: the threads free after it take no frame
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        };
        const auto report = [&](std::uint32_t f) {
            reported.push_back(f);
            return true;
        };
        // The exception is thrown in store, possibly on a pool thread, and must still reach the
        // caller with its type.
        EXPECT_THROW(cli::ForEachFramePng(Scene(), THvaViewState(), jobs, store, report),
                     std::system_error);
        // Later frames may have been stored by then, but none is reported past the one that
        // failed.
        EXPECT_EQ(reported, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5})) << jobs;
        // With 4 jobs the bound is 10: while frame 6 fails, the other three threads can hold at
        // most frames 7, 8 and 9. With 1 job nothing after frame 6 may start.
        EXPECT_LT(highest.load(), 6 + jobs) << jobs << ": frames after it were started";
        highest = 0;
        // A report that says stop stops too.
        reported.clear();
        EXPECT_FALSE(cli::ForEachFramePng(
            Scene(), THvaViewState(), jobs, [](std::uint32_t, std::vector<std::uint8_t>&) {},
            [&](std::uint32_t f) {
                reported.push_back(f);
                // Frame 2 is itself reported before its answer stops the run, so it belongs in the
                // expected list. A stop asked for in this way gives false and no exception.
                return f < 2;
            }));
        EXPECT_EQ(reported, (std::vector<std::uint32_t>{0, 1, 2})) << jobs;
    }
    // On the command line: the frames before the one that cannot be written are there.
    const fs::path folder = Dir / "frames";
    fs::create_directories(folder / "frame-002.png"); // a folder where the file should go
    EXPECT_EQ(Run({"--all-frames", folder.string()}), cli::ExitFailed);
    EXPECT_TRUE(fs::is_regular_file(folder / "frame-000.png"));
    EXPECT_TRUE(fs::is_regular_file(folder / "frame-001.png"));
    EXPECT_TRUE(fs::is_directory(folder / "frame-002.png"));
}

TEST_F(HvaRender, ModelBesideTheFileOrNamed) {
    // Now no model carries the animation's name, so the plain call has to fail and only --model
    // can supply it.
    fs::rename(Dir / "tank.vxl", Dir / "other.vxl");
    EXPECT_EQ(Run({(Dir / "out.png").string()}), cli::ExitFailed);
    EXPECT_EQ(Run({(Dir / "out.png").string(), "--model", (Dir / "other.vxl").string()}),
              cli::ExitOk);
    EXPECT_EQ(FileBytes(Dir / "out.png"),
              EncodePng(FramePicture(Scene(), THvaViewState(THvaPane::Oblique), 0)));
}

// --onion K draws the ghosts of K frames each side, as the views do; a model whose palette is
// all zero is drawn with the built-in palette, not in black.
TEST_F(HvaRender, OnionSkinsAndTheBuiltInPaletteForAModelWithoutColours) {
    const fs::path out = Dir / "out.png";
    // Frame 2 is the last of three, so its two ghosts are frames 0 and 1; without --onion-wrap
    // nothing follows it.
    ASSERT_EQ(
        Run({out.string(), "--onion", "2", "--frame", "2", "--direction", "top", "--zoom", "8"}),
        cli::ExitOk);
    THvaViewState top;
    top.SetDirection(THvaDirection::Top);
    top.SetZoom(8);
    THvaScene scene = Scene();
    scene.OnionFrames = 2;
    const TCanvas ghosts = FramePicture(scene, top, 2);
    EXPECT_EQ(FileBytes(out), EncodePng(ghosts));
    EXPECT_NE(EncodePng(ghosts), EncodePng(FramePicture(Scene(), top, 2))); // barrel ghosts
    EXPECT_THROW(Run({out.string(), "--onion", "4"}), TUsageError);

    // 256 entries of three bytes make the 768 bytes cleared here.
    std::fill(&Model.Header.Palette[0][0], &Model.Header.Palette[0][0] + 768, std::uint8_t{0});
    Model.SaveToFile((Dir / "tank.vxl").string());
    ASSERT_EQ(Model.ErrorCode, 0);
    ASSERT_EQ(Run({out.string()}), cli::ExitOk);
    const TRgbPalette builtin = BuiltinPalette();
    scene = Scene();
    scene.Palette = &builtin;
    EXPECT_EQ(FileBytes(out), EncodePng(FramePicture(scene, THvaViewState(THvaPane::Oblique), 0)));
}

TEST_F(HvaRender, WrongCallsAndUnusableFiles) {
    const std::string out = (Dir / "out.png").string();
    // Mistakes visible in the words alone are thrown as TUsageError. The empty list still gets the
    // animation's path from Run(), so what it lacks is a place for the picture.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {},
             {out, "--direction", "up"},
             {out, "--zoom", "9"},
             {out, "--house", "teal"},
             {out, "extra.png"},
         }) {
        EXPECT_THROW(Run(words), TUsageError) << words.size();
    }
    EXPECT_THROW(RunHvaRender({}), TUsageError);
    // Frames run from 0 to 2, which is known only once the file has been read. The mistake comes
    // back as an exit status here, not as an exception.
    EXPECT_EQ(Run({out, "--frame", "3"}), cli::ExitUsage);
    EXPECT_EQ(RunHvaRender({(Dir / "missing.hva").string(), out}), cli::ExitFailed);

    VoxelAnimation twoSections;
    twoSections.Resize(1, 2);
    ASSERT_TRUE(WriteHVAFile(Hva().string(), twoSections).Ok());
    EXPECT_EQ(Run({out}), cli::ExitFailed); // belongs to a different model

    VoxelAnimation noFrames;
    noFrames.Resize(0, 3);
    ASSERT_TRUE(WriteHVAFile(Hva().string(), noFrames).Ok());
    // An animation without frames can fill neither a sheet nor a folder of frames, yet a single
    // picture can still be drawn.
    EXPECT_EQ(Run({"--sheet", out}), cli::ExitFailed);
    EXPECT_EQ(Run({out}), cli::ExitOk); // the view's background alone
    EXPECT_FALSE(fs::exists(Dir / "none"));
    EXPECT_EQ(Run({"--all-frames", (Dir / "none").string()}), cli::ExitFailed);
    EXPECT_EQ(Run({out, "--all-frames", (Dir / "tank.vxl").string()}), cli::ExitFailed);
}

} // namespace
} // namespace quolm
