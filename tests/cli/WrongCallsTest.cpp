// Calls that once did the wrong thing quietly: a file named twice in a batch, frames past the
// range of a number, a section without cells, pictures larger than the memory allowed, a
// read-only folder.

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hva/HVA.h"
#include "model/Voxel.h"
#include "tests/cli/CliFixture.h"

namespace quolm {
namespace {

// One file named twice in one batch is one rule: a wrong call, whether by the same name,
// another path to it or another of its hard links, with any number of jobs; nothing is written.
TEST_F(Cli, OneFileTwiceInABatchIsAWrongCall) {
    const fs::path n = Builtin();
    fs::rename(n, Dir / "n.vxl");
    fs::create_hard_link(Dir / "n.vxl", Dir / "n-hard.vxl");
    fs::create_directories(Dir / "sub");
    const std::string bytes = Slurp(Dir / "n.vxl");
    struct Case {
        std::vector<std::string> Inputs;
        std::string Says;
    };
    const std::string a = (Dir / "n.vxl").string(), hard = (Dir / "n-hard.vxl").string();
    const std::string other = (Dir / "sub" / ".." / "n.vxl").string();
    const Case cases[] = {
        {{a, hard}, "'" + hard + "' and '" + a + "' are one file"},
        {{a, a}, "'" + a + "' is given twice"},
        {{other, a}, "'" + a + "' and '" + other + "' are one file"},
    };
    for (const Case& c : cases) {
        for (const char* jobs : {"1", "2"}) {
            for (const std::vector<std::string>& where :
                 {std::vector<std::string>{"--in-place"}, {"--out-dir", Dir / "out"}}) {
                std::vector<std::string> words = {"flip"};
                words.insert(words.end(), c.Inputs.begin(), c.Inputs.end());
                words.insert(words.end(), {"--axis", "x", "--jobs", jobs});
                words.insert(words.end(), where.begin(), where.end());
                const TRun r = Run(words);
                EXPECT_EQ(r.Status, 2) << c.Says << " " << jobs << " " << where[0];
                EXPECT_EQ(r.Err.rfind("quolm-cli flip: " + c.Says + "\n", 0), 0u) << r.Err;
            }
        }
    }
    EXPECT_EQ(Slurp(Dir / "n.vxl"), bytes) << "flipped neither once nor twice";
    EXPECT_FALSE(fs::exists(Dir / "out"));
    // Two files are two files.
    fs::copy_file(Dir / "n.vxl", Dir / "m.vxl");
    EXPECT_EQ(Run({"flip", a, (Dir / "m.vxl").string(), "--axis", "x", "--in-place", "--jobs", "2"})
                  .Status,
              0);
    EXPECT_NE(Slurp(Dir / "n.vxl"), bytes);
}

// The commands that write a file or, with --in-place, the last file they read count their
// files by one rule and name what is missing as their usage lines do.
TEST_F(Cli, FilesAndOutOrInPlaceAreCountedByOneRule) {
    struct Case {
        std::vector<std::string> Args;
        std::string Says;
    };
    const Case cases[] = {
        {{"flip", "a.vxl", "--axis", "x"}, "missing OUT (or --in-place to write FILE itself)"},
        {{"flip", "--axis", "x"}, "missing FILE and OUT"},
        {{"flip", "--axis", "x", "--in-place"}, "missing FILE"},
        {{"copy-box", "s.vxl", "d.vxl"}, "missing OUT (or --in-place to write DST.vxl itself)"},
        {{"copy-box", "s.vxl"}, "missing SRC.vxl, DST.vxl and OUT"},
        {{"copy-box", "s.vxl", "--in-place"}, "missing SRC.vxl and DST.vxl"},
        {{"copy-box", "s.vxl", "d.vxl", "o.vxl", "--in-place"}, "unexpected argument 'o.vxl'"},
        {{"hva-tween", "a.hva", "--from", "1", "--to", "5"},
         "missing OUT (or --in-place to write FILE.hva itself)"},
        {{"hva-tween", "a.hva", "--keys"}, "missing OUT (or --in-place to write FILE.hva itself)"},
        {{"hva-tween", "--keys", "--in-place"}, "missing FILE.hva"},
        {{"hva-tween", "a.hva", "b.hva", "c.hva", "--keys"}, "unexpected argument 'c.hva'"},
    };
    for (const Case& c : cases) {
        const TRun r = Run(c.Args);
        EXPECT_EQ(r.Status, 2) << c.Says;
        EXPECT_EQ(r.Err.rfind("quolm-cli " + c.Args[0] + ": " + c.Says + "\n", 0), 0u) << r.Err;
    }
}

TEST_F(Cli, TweenFramesBeyondTheRangeOfANumberAreAWrongCall) {
    VoxelAnimation animation;
    animation.Resize(8, 1);
    ASSERT_TRUE(WriteHVAFile((Dir / "a.hva").string(), animation).Ok());
    const std::pair<const char*, const char*> cases[] = {
        {"2147483647", "5"}, {"2147483646", "2147483647"}, {"6", "5"}, {"4", "5"}};
    for (const auto& [from, to] : cases) {
        const TRun r =
            Run({"hva-tween", Dir / "a.hva", Dir / "out.hva", "--from", from, "--to", to});
        EXPECT_EQ(r.Status, 2) << from << " " << to << ": " << r.Out;
        EXPECT_NE(r.Err.find("--to must lie at least two frames after --from"), std::string::npos)
            << r.Err;
    }
    EXPECT_FALSE(fs::exists(Dir / "out.hva"));
    const TRun past =
        Run({"hva-tween", Dir / "a.hva", Dir / "out.hva", "--from", "1", "--to", "2147483647"});
    EXPECT_EQ(past.Status, 2);
    EXPECT_NE(past.Err.find("has 8 frames; --to 2147483647 is not one"), std::string::npos);
    EXPECT_EQ(Run({"hva-tween", Dir / "a.hva", Dir / "out.hva", "--from", "1", "--to", "7"}).Status,
              0);
}

TEST_F(Cli, ASectionWithoutCellsIsNothingToDraw) {
    TVoxel model;
    ASSERT_TRUE(model.LoadFromFile(Builtin().string()).Ok());
    model.Sections.push_back(std::make_unique<TVoxelSection>("Flat", 1, 4, 4, 0));
    model.Header.NumSections = model.Header.NumTailers = 2;
    ASSERT_TRUE(model.SaveToFile((Dir / "flat.vxl").string()).Ok());
    for (const char* view : {"0", "1", "2"}) {
        const TRun r =
            Run({"render", Dir / "flat.vxl", Dir / "r.png", "--section", "1", "--view", view});
        EXPECT_EQ(r.Status, 1) << view;
        EXPECT_EQ(r.Err, "quolm-cli: section 1 (Flat) has no cells (its size is 4 x 4 x 0): there "
                         "is nothing to draw\n");
    }
    EXPECT_FALSE(fs::exists(Dir / "r.png"));
    EXPECT_EQ(Run({"render", Dir / "flat.vxl", Dir / "r.png"}).Status, 0) << "section 0 has cells";
}

// Pictures count against --max-memory with their model: a picture of 16384 x 16384 pixels took
// 4.2 GB whatever the limit said.
TEST_F(Cli, PicturesCountAgainstTheMemoryAllowed) {
    const fs::path model = Builtin();
    struct Case {
        std::vector<std::string> Words;
        const char* Says;
    };
    const Case cases[] = {
        {{"model-render", model, Dir / "p.png", "--size", "16384", "16384"},
         "a picture of 16384 x 16384 pixels needs 6.0 GB of memory, the model 4.0 KB: more than "
         "the 100 MB allowed (by --max-memory); --max-memory SIZE allows more"},
        // Eight facings a row: the sheet, and each picture drawn before it goes in.
        {{"facings", model, Dir / "p.png", "--size", "2048", "2048"},
         "a picture of 16384 x 2048 pixels needs 504 MB of memory"},
        {{"preview", model, Dir / "p.png", "--size", "8192", "8192"},
         "a picture of 8192 x 8192 pixels needs 806 MB of memory"},
        {{"render", model, Dir / "p.png", "--cell", "64", "--max-memory", "1MB"},
         "a picture of 640 x 640 pixels needs 6.0 MB of memory, the model 4.0 KB: more than the "
         "1.0 MB allowed"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.Words;
        if (std::find(words.begin(), words.end(), "--max-memory") == words.end()) {
            words.insert(words.end(), {"--max-memory", "100MB"});
        }
        const TRun r = Run(words);
        EXPECT_EQ(r.Status, 1) << c.Words[0];
        EXPECT_EQ(r.Err.rfind(std::string("quolm-cli: ") + c.Says, 0), 0u) << r.Err;
        EXPECT_FALSE(fs::exists(Dir / "p.png")) << c.Words[0];
    }
    // A contact sheet of 40 frames, five rows of eight pictures of 512 x 512.
    VoxelAnimation animation;
    animation.Resize(40, 1);
    fs::copy_file(model, Dir / "unit.vxl");
    ASSERT_TRUE(WriteHVAFile((Dir / "unit.hva").string(), animation).Ok());
    const TRun sheet =
        Run({"hva-render", Dir / "unit.hva", "--sheet", Dir / "p.png", "--max-memory", "20MB"});
    EXPECT_EQ(sheet.Status, 1);
    EXPECT_EQ(sheet.Err.rfind("quolm-cli: a picture of 4096 x 2560 pixels needs ", 0), 0u)
        << sheet.Err;
    EXPECT_FALSE(fs::exists(Dir / "p.png"));
    // Within the limit they are made.
    EXPECT_EQ(Run({"model-render", model, Dir / "p.png", "--size", "1000", "1000", "--max-memory",
                   "100MB"})
                  .Status,
              0);
    EXPECT_TRUE(fs::exists(Dir / "p.png"));
    EXPECT_EQ(Run({"hva-render", Dir / "unit.hva", "--sheet", Dir / "s.png", "--max-memory", "1GB"})
                  .Status,
              0);
}

// A file that may be written in a folder that may not: the folder is named read-only, and the
// file left as it was. Root may write any folder, so there the command runs as another user.
TEST_F(Cli, AReadOnlyFolderIsNamedAndItsFileLeft) {
    const fs::path folder = Dir / "dir", file = folder / "s.vxl";
    fs::create_directories(folder);
    fs::copy_file(Builtin(), file);
    const std::string before = Slurp(file);
    chmod(Dir.c_str(), 0755);
    chmod(file.c_str(), 0666);
    chmod(folder.c_str(), 0555);
    std::string command =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    command += Quote(QUOLM_CLI_PATH) + " flip " + Quote(file) + " --in-place --axis x 2>" +
               Quote(Dir / "err.txt");
    const int raw = std::system(command.c_str());
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(Slurp(Dir / "err.txt"),
              "quolm-cli: Cannot save '" + file.string() + "': the folder '" + folder.string() +
                  "' is read-only, so no new file can be made beside it; the file was left as it "
                  "was\n");
    EXPECT_EQ(Slurp(file), before);
}

} // namespace
} // namespace quolm
