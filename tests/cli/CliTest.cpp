/*
 * Holds the command line program to what a script can see of it: exit status, standard output,
 * standard error and the files left behind. Most tests build input in the fixture's scratch
 * folder, start the program with Run, then read its files back with Slurp, TVoxel or the PNG
 * helpers. Expected content is either fixed text or what the program's own library code gives for
 * the same input within the test. The statuses follow one rule: 0 for success, 1 for a file that
 * cannot be used, 2 for a wrong call. Refused calls are mostly followed by a look that no output
 * file appeared.
 */
#include <algorithm>
// quolm-cli run as a process, the way batch scripts use it.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "cli/Commands.h"
#include "hva/HVA.h"
#include "model/Voxel.h"
#include "normals/NormalTables.h"
#include "platform/MessageBox.h"
#include "resources/Palettes.h"
#include "resources/Resources.h"
#include "tests/cli/CliFixture.h"
#include "views/PngWriter.h"
#include "views/Voxel3DView.h"
#include "vox/VoxFile.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

TEST_F(Cli, HelpAndWrongCalls) {
    TRun help = Run({"--help"});
    EXPECT_EQ(help.Status, 0);
    for (const char* command : {"info", "check", "convert", "hva-info"}) {
        EXPECT_NE(help.Out.find(command), std::string::npos) << command;
    }
    struct Case {
        std::vector<std::string> Args;
        const char* Says;
    };
    // The first case passes no words at all. That counts as a wrong call, so the usage goes to
    // standard error with status 2, while --help prints to standard output with status 0.
    const Case wrong[] = {
        {{}, "Usage"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"info"}, "missing FILE"},
        {{"info", "a", "b"}, "unexpected argument 'b'"},
        {{"check", "a", "--colour"}, "unknown option --colour"},
        {{"convert", "a"}, "missing IN and OUT"},
    };
    for (const Case& c : wrong) {
        TRun r = Run(c.Args);
        EXPECT_EQ(r.Status, 2) << c.Says;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
    }
}

TEST_F(Cli, InfoShowsHeaderAndSections) {
    TRun text = Run({"info", Builtin()});
    ASSERT_EQ(text.Status, 0) << text.Err;
    // The body size can be worked out: 10 x 10 columns take two tables of 4-byte offsets, 800
    // bytes, and the spans take the other 14.
    for (const char* line : {"File type: Voxel Animation", "Sections: 1", "Body size: 814",
                             "Palette remap: 16 to 31", "Section 0: DUMMY01", "Size: 10 x 10 x 10",
                             "Normals mode: 4", "Bounds: (0, 0, 0) to (10, 10, 10)", "Voxels: 4"}) {
        EXPECT_NE(text.Out.find(line), std::string::npos) << line << "\n" << text.Out;
    }
    TRun json = Run({"--json", "info", Builtin()});
    EXPECT_EQ(json.Status, 2) << "options come after the command";
    // After the command the place of an option is free: --json stands before the file here and
    // after it in the check test below.
    json = Run({"info", "--json", Builtin()});
    ASSERT_EQ(json.Status, 0);
    for (const char* field :
         {"\"bodySize\": 814", "\"remap\": {\"start\": 16, \"end\": 31}", "\"name\": \"DUMMY01\"",
          "\"size\": [10, 10, 10]", "\"maxBounds\": [10, 10, 10]", "\"voxels\": 4"}) {
        EXPECT_NE(json.Out.find(field), std::string::npos) << field << "\n" << json.Out;
    }
}

TEST_F(Cli, CheckAnswersWithTheResultCode) {
    TRun ok = Run({"check", Builtin()});
    EXPECT_EQ(ok.Status, 0);
    EXPECT_EQ(ok.Out, "ok\n");

    std::vector<std::uint8_t> bytes = BuiltinModel();
    // The file header alone takes 802 bytes, so a file of 500 ends inside it and the reader stops
    // with its first code.
    Write(Dir / "short.vxl", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 500));
    TRun shortFile = Run({"check", Dir / "short.vxl"});
    EXPECT_EQ(shortFile.Status, 1);
    EXPECT_EQ(shortFile.Out, "code 1: Error: Could not read Voxel Header\n");
    // The answer is said once, on standard output: the reader's own box is not repeated.
    EXPECT_EQ(shortFile.Err, "");

    // The offset is the 802-byte file header, the 28-byte section header, the 800 bytes of column
    // tables, then 10 bytes of span: a skip, a count and four voxels of two bytes. The closing
    // count has to repeat the opening 4, and a 3 there makes the reader give up on the section
    // with code 5.
    bytes[802 + 28 + 800 + 10] = 3; // the closing count of the only span
    Write(Dir / "damaged.vxl", bytes);
    TRun damaged = Run({"check", Dir / "damaged.vxl", "--json"});
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_EQ(damaged.Out, "{\"loaded\": false, \"code\": 5, \"message\": \"Could not read Voxel "
                           "Section Tailer[1]\", \"kind\": \"model\", \"foreign\": false}\n");
    EXPECT_EQ(damaged.Err, "");

    // A file that cannot be opened has no reader's code to give, so the field is null instead of a
    // number. The status is 1 all the same.
    TRun missing = Run({"check", Dir / "absent.vxl", "--json"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Out.find("{\"loaded\": false, \"code\": null, \"message\": \"Cannot open"),
              std::string::npos)
        << missing.Out;
}

TEST_F(Cli, EachFailureIsOneLineNamingTheFile) {
    std::vector<std::uint8_t> bytes = BuiltinModel();
    bytes[802 + 28 + 800 + 10] = 3; // the closing count of the only span
    Write(Dir / "damaged.vxl", bytes);
    const std::string damaged = (Dir / "damaged.vxl").string();
    const std::string absent = (Dir / "absent.vxl").string();
    // Another game's file of the same extension: its header is no voxel header of these games.
    const std::string foreign = (Dir / "map.vxl").string();
    // With 4000 bytes the file is longer than the 802-byte header, so it is refused for what it
    // holds and not for being short.
    Write(foreign, std::vector<std::uint8_t>(4000, 'x'));
    for (const std::string& in : {damaged, absent, foreign}) {
        TRun r = Run({"convert", in, Dir / "out.vxl"});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_NE(r.Err.find("'" + in + "'"), std::string::npos) << r.Err;
        // Both sides are booleans: the wording about a foreign file has to appear for the foreign
        // file and must be absent for the damaged and the missing one.
        EXPECT_EQ(r.Err.find("not a Tiberian Sun or Red Alert 2 voxel file") != std::string::npos,
                  in == foreign)
            << r.Err;
        EXPECT_FALSE(fs::exists(Dir / "out.vxl"));
    }
}

// A file of the wrong kind is refused clearly, by the rule of the exit statuses: 1 for a file
// that is not what the command reads, 2 for an output the command cannot write.
TEST_F(Cli, FilesOfTheWrongKindAreRefusedClearly) {
    const fs::path sample = fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl";
    const fs::path animation = fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.hva";
    fs::copy_file(animation, Dir / "long.hva");
    // The temporary stream closes at the end of the statement, so the five bytes are in the file
    // before the program starts. The refusal below counts them: 5 bytes more than the header's
    // frames and sections take.
    std::ofstream(Dir / "long.hva", std::ios::app | std::ios::binary) << "12345";
    const std::string foreign = (Dir / "map.vxl").string();
    Write(foreign, std::vector<std::uint8_t>(4000, 'x'));
    // Out and Err are looked for as parts of the two streams, not compared whole. NotWritten stays
    // null for cases that name no output to look for.
    struct Case {
        std::vector<std::string> Args;
        int Status;
        std::string Out, Err; // what one of them holds
        const char* NotWritten = nullptr;
    };
    const Case cases[] = {
        {{"convert", sample, Dir / "x.png"},
         2,
         "",
         "OUT must be a .vxl or a .vox file, not '.png'",
         "x.png"},
        {{"convert", sample, Dir / "x.obj"}, 2, "", "not '.obj'", "x.obj"},
        {{"convert", sample, Dir / "x.VXL"}, 0, "", ""},
        {{"hva-info", sample},
         1,
         "",
         "'" + sample.string() + "' is a model (a VXL file), not an animation"},
        {{"hva-info", Dir / "long.hva"},
         1,
         "",
         "is not an animation: it holds 5 bytes more than the 8 frames of 3 sections its "
         "header counts take"},
        {{"hva-info", animation}, 0, "Frames: 8\nSections: 3\n", ""},
        {{"check", animation}, 0, "ok\n", ""},
        {{"check", Dir / "long.hva"}, 1, "is not an animation", ""},
        {{"check", animation, "--json"},
         0,
         "{\"loaded\": true, \"code\": 0, \"message\": \"\", \"kind\": \"animation\", "
         "\"foreign\": false}\n",
         ""},
        {{"check", foreign},
         1,
         "'" + foreign + "' is not a Tiberian Sun or Red Alert 2 voxel file (code ",
         ""},
        {{"check", foreign, "--json"}, 1, "\"kind\": \"model\", \"foreign\": true}", ""},
        {{"lint", foreign},
         1,
         foreign + ": error: '" + foreign + "' is not a Tiberian Sun or Red Alert 2 voxel file",
         ""},
    };
    for (const Case& c : cases) {
        const TRun r = Run(c.Args);
        // The failure text reads Args[1], so a case added to the table needs at least two words.
        EXPECT_EQ(r.Status, c.Status) << c.Args[0] << " " << c.Args[1] << ": " << r.Err;
        EXPECT_NE(r.Out.find(c.Out), std::string::npos) << r.Out;
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
        if (c.NotWritten) {
            EXPECT_FALSE(fs::exists(Dir / c.NotWritten)) << c.NotWritten;
        }
    }
    // The extension is matched whatever its case, and the file keeps the name exactly as it was
    // given.
    EXPECT_TRUE(fs::exists(Dir / "x.VXL"));
}

// Counts agree with their nouns, and --sheet says how much it writes, as --all-frames does.
TEST_F(Cli, CountsReadAsTheyShouldAndTheSheetSaysWhatItWrites) {
    const fs::path sample = fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl";
    // The model and the animation get the same stem in one folder, since hva-render below is given
    // the animation's path alone.
    fs::copy_file(sample, Dir / "tank.vxl");
    fs::copy_file(fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.hva", Dir / "tank.hva");
    const TRun sheet = Run({"hva-render", Dir / "tank.hva", "--sheet", Dir / "sheet.png"});
    EXPECT_EQ(sheet.Status, 0) << sheet.Err;
    // A search backwards from position 0 can match at the start only, which makes this a test of
    // how the output begins. The size after "at most" is left open.
    EXPECT_EQ(sheet.Out.rfind("Writing a contact sheet of 8 frames, 4096 x 512 pixels, to '" +
                                  (Dir / "sheet.png").string() + "' (at most ",
                              0),
              0u)
        << sheet.Out;
    EXPECT_TRUE(fs::exists(Dir / "sheet.png"));

    VoxelAnimation one;
    // One frame of one section cannot drive the three sections of the sample model. The refusal
    // has to say "1 section", without the plural.
    one.Resize(1, 1);
    ASSERT_TRUE(WriteHVAFile((Dir / "one.hva").string(), one));
    const TRun render =
        Run({"model-render", Dir / "tank.vxl", Dir / "m.png", "--hva", Dir / "one.hva"});
    EXPECT_EQ(render.Status, 1);
    EXPECT_NE(render.Err.find("has 1 section but the model"), std::string::npos) << render.Err;
    // Frame 9 of 8 and section 5 of 3 are out of range whether counted from 0 or from 1. These two
    // runs are held to the wording of the plural, not to a status.
    const TRun frames = Run({"hva-render", Dir / "tank.hva", Dir / "f.png", "--frame", "9"});
    EXPECT_NE(frames.Err.find("the animation has 8 frames; --frame 9 is not one"),
              std::string::npos)
        << frames.Err;
    const TRun sections = Run({"render", Dir / "tank.vxl", Dir / "r.png", "--section", "5"});
    EXPECT_NE(sections.Err.find("the model has 3 sections; --section 5"), std::string::npos)
        << sections.Err;
}

TEST_F(Cli, AFullDiskIsOneLineWithTheReason) {
    // On Linux this device opens normally and then fails each write with "no space left", so the
    // error arises while writing and not while opening. The path has no .vxl ending, and a device
    // is accepted as OUT without one.
    TRun r = Run({"convert", Builtin(), "/dev/full"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_NE(r.Err.find("could not write '/dev/full': No space left on device"), std::string::npos)
        << r.Err;
}

TEST_F(Cli, ConvertWritesExactlyTheWritersBytes) {
    // A file written by another program: the tailer's offsets say nothing the writer keeps,
    // and the section's Unknown fields hold odd values.
    std::vector<std::uint8_t> bytes = BuiltinModel();
    TVoxel model;
    model.LoadFromBytes(bytes.data(), bytes.size());
    // The model gets a fifth voxel, so the input is not simply the built-in model's bytes.
    model.Sections[0]->SetVoxel(9, 9, 0, {1, 2, 0, 1});
    std::vector<std::uint8_t> written = model.SaveToBytes();
    // A section's tailer is 92 bytes and the last thing in this file of one section. Its third
    // 4-byte field starts at byte 8, so the position is the size less 92, plus 8.
    written[written.size() - 92 + 8] = 0x33; // SpanDataOfs: not consulted by the reader
    Write(Dir / "in.vxl", written);
    TRun r = Run({"convert", Dir / "in.vxl", Dir / "out.vxl"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    TVoxel again;
    again.LoadFromFile(Dir / "in.vxl");
    // Loading the input and saving it again in the test gives the expected bytes, so the format
    // need not be spelled out here. The output must also differ from the input, for otherwise a
    // plain copy of the file would pass.
    const std::vector<std::uint8_t> expected = again.SaveToBytes();
    EXPECT_EQ(Slurp(Dir / "out.vxl"), std::string(expected.begin(), expected.end()));
    EXPECT_NE(Slurp(Dir / "out.vxl"), Slurp(Dir / "in.vxl"));

    ASSERT_EQ(Run({"builtin", Dir / "builtin-out.vxl"}).Status, 0);
    const auto& builtin = BuiltinModel();
    EXPECT_EQ(Slurp(Dir / "builtin-out.vxl"), std::string(builtin.begin(), builtin.end()));

    Write(Dir / "bad.vxl", std::vector<std::uint8_t>(100, 0));
    // A hundred bytes cannot hold the header, so loading fails and the output must not have been
    // created by then.
    TRun bad = Run({"convert", Dir / "bad.vxl", Dir / "never.vxl"});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_FALSE(fs::exists(Dir / "never.vxl"));
    // The folder "no" does not exist and is not made on the way: the model loads, and creating the
    // output is what fails.
    TRun nowhere = Run({"convert", Dir / "in.vxl", Dir / "no" / "out.vxl"});
    EXPECT_EQ(nowhere.Status, 1);
    EXPECT_NE(nowhere.Err.find("Cannot create the file"), std::string::npos) << nowhere.Err;
}

// Pipes and devices are written through; what cannot take a file is refused, untouched.
TEST_F(Cli, ConvertOverWhatIsNotAPlainFile) {
    const fs::path in = Builtin();
    const std::string model = Slurp(in);

    const fs::path fifo = Dir / "pipe.vxl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO blocks until the other end is opened too. The reader therefore needs a thread
    // of its own, started before the program that writes, and its string may be read only after
    // the join.
    std::thread reader([&] { received = Slurp(fifo); });
    const TRun toFifo = Run({"convert", in, fifo});
    reader.join();
    EXPECT_EQ(toFifo.Status, 0) << toFifo.Err;
    EXPECT_EQ(received, model);
    // If the program wrote a temporary file and renamed it over the path, a plain file would now
    // stand here instead of the pipe.
    EXPECT_TRUE(fs::is_fifo(fifo));

    EXPECT_EQ(Run({"convert", in, "/dev/null"}).Status, 0);
    // The same for a device: /dev/null must still be a character device afterwards, not a model
    // file that took its place.
    struct stat st {};
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // Standard output through its device name, here a pipe to another program.
    std::string command;
    // Run sends standard output to a file, so the command line is put together here without that
    // redirection, and popen supplies the pipe.
    for (const std::string& word :
         test::CliUnderTest(QUOLM_CLI_PATH).Command({"convert", in, "/dev/stdout"})) {
        command += (command.empty() ? "" : " ") + Quote(word);
    }
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string piped;
    char buffer[4096];
    // A read may return fewer bytes than asked for, so the loop goes on until one returns none.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        piped.append(buffer, n);
    }
    // The value is a wait status: 0 means that the program ended by itself with exit status 0.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(piped, model);

    const fs::path link = Dir / "link.vxl", readOnly = Dir / "locked.vxl";
    // The link's target is never created. Writing through the link would make gone.vxl appear, and
    // the test looks for that file after the refusal.
    fs::create_symlink(Dir / "gone.vxl", link);
    std::ofstream(readOnly) << "old";
    // The folder stays writable, so a new file could still be renamed over this one. The refusal
    // has to rest on the permissions of the file itself, and the old content has to remain.
    fs::permissions(readOnly,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const TRun toLink = Run({"convert", in, link});
    EXPECT_EQ(toLink.Status, 1);
    EXPECT_EQ(toLink.Err, "quolm-cli: '" + link.string() +
                              "' is a symbolic link to a file that does not exist\n");
    EXPECT_FALSE(fs::exists(Dir / "gone.vxl"));
    const TRun toReadOnly = Run({"convert", in, readOnly});
    EXPECT_EQ(toReadOnly.Status, 1);
    EXPECT_EQ(toReadOnly.Err, "quolm-cli: '" + readOnly.string() + "' is read-only\n");
    EXPECT_EQ(Slurp(readOnly), "old");
}

TEST_F(Cli, HvaInfoShowsTheFirstFrame) {
    const fs::path file = Dir / "new.hva";
    WriteSingleSectionHVA(file, "Dummy01", "HVAAnimFromQuolm");
    TRun text = Run({"hva-info", file});
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_NE(text.Out.find("Frames: 1\nSections: 1\nSection 0: Dummy01\n"), std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("16.2286"), std::string::npos) << text.Out;
    TRun json = Run({"hva-info", file, "--json"});
    ASSERT_EQ(json.Status, 0);
    EXPECT_NE(json.Out.find("\"name\": \"\\u000fHVAAnimFromQuol\""), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("\"firstFrame\": [[1, "), std::string::npos) << json.Out;
    // Ten bytes are too few for the header of an animation, so the command fails while reading and
    // has to name the file.
    Write(Dir / "short.hva", {'H', 'V', 'A', 0, 0, 0, 0, 0, 0, 0});
    TRun broken = Run({"hva-info", Dir / "short.hva"});
    EXPECT_EQ(broken.Status, 1);
    EXPECT_NE(broken.Err.find("short.hva"), std::string::npos) << broken.Err;
}

} // namespace
} // namespace quolm

namespace quolm {
namespace {

TEST_F(Cli, SampleIsTheModelShippedWithTheProgram) {
    TRun r = Run({"sample", Dir / "sample.vxl"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The command is given the model's path alone and writes the animation beside it under the
    // same stem. Both are compared byte for byte with the copies in the source tree.
    for (const char* name : {"sample.vxl", "sample.hva"}) {
        EXPECT_EQ(Slurp(Dir / name), Slurp(fs::path(QUOLM_SOURCE_DIR) / "data/samples" / name))
            << name << ": regenerate it with: quolm-cli sample data/samples/sample.vxl";
    }
    TRun info = Run({"info", Dir / "sample.vxl"});
    EXPECT_NE(info.Out.find("Sections: 3"), std::string::npos);
    // With --fail-on warning a single warning would already change the status. The output line
    // goes further and rules out notes as well.
    TRun lint = Run({"lint", Dir / "sample.vxl", "--fail-on", "warning"});
    EXPECT_EQ(lint.Status, 0);
    EXPECT_EQ(lint.Out, "1 file checked: 0 errors, 0 warnings, 0 notes\n") << "nothing at all";
}

// The sample is put together as the games put a tank together: the hull on the ground, the
// turret on the hull's deck, the barrel reaching forward out of the turret's front, each cell
// of one size; its animation turns the turret and the barrel together about the unit's
// vertical axis and leaves the hull.
TEST_F(Cli, SampleIsATankWithAnAnimation) {
    TVoxel model;
    model.LoadFromFile((fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl").string());
    ASSERT_TRUE(model.Loaded);
    ASSERT_EQ(model.Sections.size(), 3u);
    // These are references into the loaded model, so it must not be reloaded or lose sections
    // while they are in use.
    const TVoxelSectionTailer& hull = model.Sections[0]->Tailer;
    const TVoxelSectionTailer& turret = model.Sections[1]->Tailer;
    const TVoxelSectionTailer& barrel = model.Sections[2]->Tailer;
    EXPECT_EQ(model.Sections[0]->GetName(), "Hull");
    EXPECT_EQ(model.Sections[1]->GetName(), "Turret");
    EXPECT_EQ(model.Sections[2]->GetName(), "Barrel");
    // Index 2 of the bounds is the height. The hull starts at 0, and the turret starts exactly
    // where the hull ends.
    EXPECT_FLOAT_EQ(hull.MinBounds[2], 0);
    EXPECT_FLOAT_EQ(turret.MinBounds[2], hull.MaxBounds[2]);
    // Axes 0 and 1 are the ground plan: the turret's box lies strictly inside the hull's on all
    // four sides.
    for (int a = 0; a < 2; ++a) {
        EXPECT_GT(turret.MinBounds[a], hull.MinBounds[a]) << a;
        EXPECT_LT(turret.MaxBounds[a], hull.MaxBounds[a]) << a;
    }
    EXPECT_GT(barrel.MinBounds[2], turret.MinBounds[2]);
    EXPECT_LT(barrel.MaxBounds[2], turret.MaxBounds[2]);
    EXPECT_GT(barrel.MinBounds[0], 0) << "in front of the turret's middle";
    EXPECT_LT(barrel.MinBounds[0], turret.MaxBounds[0]) << "out of the turret's front";
    EXPECT_GT(barrel.MaxBounds[0], hull.MaxBounds[0]) << "past the hull's nose";
    for (const auto& s : model.Sections) {
        for (int a = 0; a < 3; ++a) {
            // The extent of the box divided by the number of cells is the size of one cell.
            // Holding it to the hull's Scale on every axis of every section keeps the cells cubes
            // of one size, so no part looks stretched beside another.
            EXPECT_FLOAT_EQ((s->Tailer.MaxBounds[a] - s->Tailer.MinBounds[a]) / s->Size(a),
                            hull.Scale)
                << s->GetName() << " " << a;
        }
    }

    VoxelAnimation animation;
    ASSERT_TRUE(
        ReadHVAFile((fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.hva").string(), animation));
    ASSERT_EQ(animation.SectionCount(), 3u);
    EXPECT_GT(animation.FrameCount(), 1u);
    bool turns = false;
    for (std::uint32_t f = 0; f < animation.FrameCount(); ++f) {
        EXPECT_EQ(animation.Transform(f, 0), IdentityMatrix()) << f;
        // Turret and barrel must carry the same transform in each frame, for otherwise the barrel
        // would drift out of the turret while it turns.
        EXPECT_EQ(animation.Transform(f, 1), animation.Transform(f, 2)) << f;
        const TMatrix& m = animation.Transform(f, 1);
        // The matrix is three rows of four numbers. Element 10 is the z to z term, which is 1 when
        // the turn leaves the vertical axis alone, and elements 3, 7 and 11 are the offsets.
        EXPECT_FLOAT_EQ(m[10], 1) << "about the vertical axis";
        EXPECT_FLOAT_EQ(m[3] + m[7] + m[11], 0) << "through the origin";
        // Element 1 is 0 in an unturned frame and not 0 in one turned by, say, 45 degrees. Some
        // frames may well be unturned, so one that turns is enough.
        turns |= m[1] != 0;
    }
    EXPECT_TRUE(turns);
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(animation.SectionName(s), model.Sections[s]->GetName());
    }
}

} // namespace
} // namespace quolm

namespace quolm {
namespace {

// Reads width and height from the start of a PNG: 8 bytes of signature, 4 of length, the type
// "IHDR" at 12, then the two sizes at 16 and 20. Shorter data or another format gives 0 x 0, a
// size that no case expects.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
    auto be32 = [&](std::size_t at) {
        // Plain char may be signed, so each byte passes through an unsigned type first. Otherwise
        // a byte from 0x80 up would widen to a negative number and spoil the bits above it.
        return std::uint32_t(std::uint8_t(png[at])) << 24 |
               std::uint32_t(std::uint8_t(png[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(png[at + 2])) << 8 | std::uint8_t(png[at + 3]);
    };
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0 || png.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    return {be32(16), be32(20)};
}

TEST_F(Cli, RenderDrawsAnyViewAtItsCellSize) {
    const std::string sample = (fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl").string();
    struct Case {
        std::vector<std::string> Options;
        std::uint32_t Width, Height;
    };
    // The hull is 28 x 18 x 8; the turret 12 x 12 x 6.
    const Case cases[] = {
        {{}, 18 * 4, 8 * 4},
        {{"--view", "1", "--cell", "3"}, 28 * 3, 8 * 3},
        {{"--view", "2", "--mode", "cross", "--no-cursor"}, 28 * 4, 18 * 4},
        {{"--section", "1", "--spectrum", "normals", "--mode", "full", "--cell", "1"}, 12, 6},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", sample, Dir / "view.png"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        TRun r = Run(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const auto [w, h] = PngSize(Slurp(Dir / "view.png"));
        EXPECT_EQ(w, c.Width);
        EXPECT_EQ(h, c.Height);
    }
    // The two runs differ in --spectrum alone, so different pictures show that the option reaches
    // the drawing.
    ASSERT_EQ(Run({"render", sample, Dir / "colours.png", "--mode", "full"}).Status, 0);
    ASSERT_EQ(
        Run({"render", sample, Dir / "normals.png", "--mode", "full", "--spectrum", "normals"})
            .Status,
        0);
    EXPECT_NE(Slurp(Dir / "colours.png"), Slurp(Dir / "normals.png"));

    // Each value lies just outside its range or is no known word: the views are 0 to 2, a cell has
    // at least one pixel, and the sample's sections are 0 to 2.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--view", "3"},
                                                {"--mode", "bogus"},
                                                {"--cell", "0"},
                                                {"--section", "3"},
                                                {"--spectrum", "x"}}) {
        std::vector<std::string> args = {"render", sample, Dir / "bad.png"};
        args.insert(args.end(), bad.begin(), bad.end());
        EXPECT_EQ(Run(args).Status, 2) << bad[0] << " " << bad[1];
    }
    EXPECT_FALSE(fs::exists(Dir / "bad.png"));
}

TEST_F(Cli, PreviewWritesTheRenderersPicture) {
    const std::string sample = (fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl").string();
    TVoxel model;
    model.LoadFromFile(sample);
    ASSERT_TRUE(model.Loaded);
    // Before and Turns say in terms of TVoxel3DView what Options say in words, so each case states
    // how the command has to translate its options.
    struct Case {
        std::vector<std::string> Options;
        int Section, Width, Height;
        std::function<void(TVoxel3DView&)> Before; // zoom and shading
        std::vector<std::pair<int, int>> Turns;    // Rotate amounts, in order
    };
    // The third case gives its turns in the order z, x, y, yet the view gets x first, then y, then
    // z: the order of the words must not matter. The x and y angles change sign on the way, and z
    // keeps its own.
    const Case cases[] = {
        {{}, 0, 140, 140, [](TVoxel3DView&) {}, {}},
        {{"--section", "1", "--size", "90", "61"}, 1, 90, 61, [](TVoxel3DView&) {}, {}},
        {{"--rotate-z", "30", "--rotate-x", "10", "--rotate-y", "99"},
         0,
         140,
         140,
         [](TVoxel3DView&) {},
         {{0, -10}, {-99, 0}, {30, 0}}},
        {{"--zoom-in", "2", "--lit", "--rotate-x", "60"},
         0,
         140,
         140,
         [](TVoxel3DView& v) {
             // Two steps in give 4 and 5, two steps out give 0 and -1 below: each step moves both
             // values by one, from a start of 2 and 3.
             v.Scale = 4;
             v.DotSize = 5;
             v.Lit = true;
         },
         {{0, -60}}},
        {{"--zoom-out", "2"},
         0,
         140,
         140,
         [](TVoxel3DView& v) {
             v.Scale = 0;
             v.DotSize = -1;
         },
         {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"preview", sample, Dir / "preview.png"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        TRun r = Run(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const TVoxelSection& section = *model.Sections[std::size_t(c.Section)];
        TVoxel3DView view;
        c.Before(view);
        ASSERT_TRUE(view.Rebuild(section, GameNormalsXYZ(section.Tailer.NormalsMode)));
        TCanvas picture(c.Width, c.Height);
        // The first drawing already turns the view by a small step, before any option counts. The
        // case without options has this turn too, so leaving it out would make every expected
        // picture differ.
        ASSERT_TRUE(view.Rotate(picture, c.Width, c.Height, &section, 0, -1));
        for (const auto& [a, b] : c.Turns) {
            ASSERT_TRUE(view.Rotate(picture, c.Width, c.Height, &section, a, b));
        }
        const std::vector<std::uint8_t> png = EncodePng(picture);
        ExpectPicture(Dir / "preview.png", std::string(png.begin(), png.end()),
                      std::to_string(c.Options.size()));
    }
    // Lit and unlit pictures differ for a model with normals.
    ASSERT_EQ(Run({"preview", sample, Dir / "plain.png"}).Status, 0);
    ASSERT_EQ(Run({"preview", sample, Dir / "lit.png", "--lit"}).Status, 0);
    EXPECT_NE(Slurp(Dir / "plain.png"), Slurp(Dir / "lit.png"));

    // The two zooms exclude each other, angles may not be negative, and --size takes two numbers
    // above 0. Each of these is a wrong call.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--size", "0", "5"},
                                                {"--zoom-in", "1", "--zoom-out", "1"},
                                                {"--rotate-x", "-5"},
                                                {"--section", "3"},
                                                {"--size", "5"}}) {
        std::vector<std::string> args = {"preview", sample, Dir / "bad.png"};
        args.insert(args.end(), bad.begin(), bad.end());
        EXPECT_EQ(Run(args).Status, 2) << bad[0];
    }
    // A missing model and an output folder that does not exist are troubles with files, so both
    // give 1, although the words of the call are in order.
    EXPECT_EQ(Run({"preview", (Dir / "missing.vxl").string(), Dir / "bad.png"}).Status, 1);
    EXPECT_EQ(Run({"preview", sample, (Dir / "no-such-folder" / "x.png").string()}).Status, 1);
    EXPECT_FALSE(fs::exists(Dir / "bad.png"));
}

} // namespace
} // namespace quolm

namespace quolm {
namespace {

// A 7 x 7 x 7 section holding a solid 5 x 5 x 5 block, and an empty 2 x 2 x 2 section.
fs::path BlockModel(const fs::path& dir) {
    TVoxel model;
    const auto& bytes = BuiltinModel();
    // The built-in model supplies a complete header and palette. Its own section is then thrown
    // away, so just the two sections made here remain.
    model.LoadFromBytes(bytes.data(), bytes.size());
    model.Sections.clear();
    model.Sections.push_back(std::make_unique<TVoxelSection>("Block", 0, 7, 7, 7));
    model.Sections.push_back(std::make_unique<TVoxelSection>("Small", 1, 2, 2, 2));
    for (int x = 1; x < 6; ++x) {
        for (int y = 1; y < 6; ++y) {
            for (int z = 1; z < 6; ++z) {
                // The block leaves a border of one empty cell all round, so its inner 3 x 3 x 3 =
                // 27 voxels are covered on every side. Later tests count on that number, and on
                // the normal 200, which lies past the Tiberian Sun table.
                model.Sections[0]->SetVoxel(x, y, z, {50, 200, 0, 1});
            }
        }
    }
    // The header's counts do not follow the vector, so they are set by hand to match the two
    // sections before saving.
    model.Header.NumSections = model.Header.NumTailers = 2;
    const fs::path file = dir / "block.vxl";
    model.SaveToFile(file);
    return file;
}

// model-render and facings, run as processes, write the pictures that the commands draw in
// this test itself: another build of the program (the Windows one) is held to the same bytes.
TEST_F(Cli, ModelRenderAndFacingsWriteTheCommandsOwnPictures) {
    const std::string sample = (fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl").string();
    struct Case {
        std::string Command;
        std::vector<std::string> Options;
        int (*RunHere)(const cli::TWords&);
    };
    const Case cases[] = {
        {"model-render", {"--yaw", "30", "--pitch", "20", "--lit"}, cli::RunModelRender},
        {"model-render", {"--size", "120", "90", "--house", "red"}, cli::RunModelRender},
        {"facings", {"--facings", "8", "--size", "64", "48"}, cli::RunFacings},
    };
    for (const Case& c : cases) {
        std::vector<std::string> process = {c.Command, sample, (Dir / "process.png").string()};
        process.insert(process.end(), c.Options.begin(), c.Options.end());
        const TRun r = Run(process);
        ASSERT_EQ(r.Status, 0) << r.Err;
        // The function takes the words that follow the command's name, so the name itself is left
        // out here. The output goes to a file of its own, or the two pictures would overwrite each
        // other.
        cli::TWords here = {sample, (Dir / "here.png").string()};
        here.insert(here.end(), c.Options.begin(), c.Options.end());
        ASSERT_EQ(c.RunHere(here), cli::ExitOk) << c.Command;
        const std::string picture = Slurp(Dir / "here.png");
        // Guards the comparison that follows: two empty files would be equal as well.
        EXPECT_GT(picture.size(), 100u);
        ExpectPicture(Dir / "process.png", picture, c.Command + " " + c.Options[0]);
    }
}

TEST_F(Cli, RemoveRedundantWritesOutOrInPlace) {
    const fs::path in = BlockModel(Dir);
    const std::string before = Slurp(in);
    TRun r = Run({"remove-redundant", in, Dir / "out.vxl"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The 27 are the voxels of the 5 x 5 x 5 block that are not on its surface, (5 - 2) cubed. A
    // section with nothing to remove still gets its own line.
    EXPECT_EQ(r.Out, "Section 0 (Block): 27 redundant voxels removed\nSection 1 (Small): There "
                     "are no redundant voxels to remove in this section\n");
    EXPECT_EQ(Slurp(in), before);
    TVoxel out;
    out.LoadFromFile(Dir / "out.vxl");
    // The middle of the block is one of the covered voxels, so it has to be gone from the file and
    // not just counted in the message.
    EXPECT_FALSE(out.Sections[0]->GetVoxel(3, 3, 3).Used);

    TRun inPlace = Run({"remove-redundant", "--section", "0", "--in-place", in});
    ASSERT_EQ(inPlace.Status, 0) << inPlace.Err;
    EXPECT_EQ(inPlace.Out, "Section 0 (Block): 27 redundant voxels removed\n");
    // The first run treated both sections and this one section 0 alone. Section 1 had nothing to
    // lose, so the two files have to agree byte for byte.
    EXPECT_EQ(Slurp(in), Slurp(Dir / "out.vxl"));

    struct Case {
        std::vector<std::string> Args;
        int Status;
        const char* Says;
    };
    // Without --in-place an OUT is required, and with it a second path is one word too many. The
    // absent input is the one case about a file, hence its status 1.
    const Case wrong[] = {
        {{"remove-redundant", in}, 2, "missing OUT"},
        {{"remove-redundant", in, Dir / "x.vxl", "--section", "2"}, 2, "--section 2 is not one"},
        {{"remove-redundant", in, Dir / "x.vxl", "--section", "two"}, 2, "--section must be"},
        {{"remove-redundant", Dir / "absent.vxl", Dir / "x.vxl"}, 1, "Cannot open file"},
        {{"remove-redundant", in, "--in-place", Dir / "x.vxl"}, 2, "unexpected argument"},
    };
    for (const Case& c : wrong) {
        TRun w = Run(c.Args);
        EXPECT_EQ(w.Status, c.Status) << c.Says;
        EXPECT_NE(w.Err.find(c.Says), std::string::npos) << w.Err;
    }
    EXPECT_FALSE(fs::exists(Dir / "x.vxl"));
}

TEST_F(Cli, AutonormalsFromASchemeOrTheTable) {
    const fs::path in = BlockModel(Dir);
    const fs::path data = fs::path(QUOLM_SOURCE_DIR) / "data";
    TRun scheme = Run({"autonormals", in, Dir / "s.vxl", "--scheme", data / "TiberianSun.normals",
                       "--section", "0"});
    ASSERT_EQ(scheme.Status, 0) << scheme.Err;
    EXPECT_NE(scheme.Out.find("voxels applied, 27 voxels are redundant (ignored) and "),
              std::string::npos)
        << scheme.Out;
    TVoxel s;
    s.LoadFromFile(Dir / "s.vxl");
    // The scheme is one for Tiberian Sun, so the section's mode has to become 2 along with the new
    // normals. Otherwise they would be looked up in the wrong table.
    EXPECT_EQ(s.Sections[0]->Tailer.NormalsMode, 2);

    TRun table = Run({"autonormals", "--ts-table", data / "onormals.ini", in, Dir / "t.vxl"});
    ASSERT_EQ(table.Status, 0) << table.Err;
    TVoxel t;
    t.LoadFromFile(Dir / "t.vxl");
    EXPECT_EQ(t.Sections[0]->Tailer.NormalsMode, 2);
    // Mode 2 has the entries 0 to 35. The voxel started with 200, so a value within the table
    // shows that it was given a new normal.
    EXPECT_LE(t.Sections[0]->GetVoxel(1, 1, 1).Normal, 35);

    std::ofstream(Dir / "bad.normals") << "[details]\nscheme = TS\n[normals]\nLEFT = 1\n";
    // Wrong calls exit 2; schemes that cannot be read or used exit 1, as every such file does.
    const std::pair<std::vector<std::string>, int> bad[] = {
        {{"autonormals", in, Dir / "x.vxl"}, 2},
        {{"autonormals", in, Dir / "x.vxl", "--scheme", Dir / "bad.normals"}, 1},
        {{"autonormals", in, Dir / "x.vxl", "--scheme", Dir / "absent.normals"}, 1},
        {{"autonormals", in, Dir / "x.vxl", "--scheme", data / "TiberianSun.normals", "--ts-table",
          data / "onormals.ini"},
         2}};
    for (const auto& [words, status] : bad) {
        TRun r = Run(words);
        EXPECT_EQ(r.Status, status) << r.Err;
    }
    EXPECT_FALSE(fs::exists(Dir / "x.vxl"));
}

// Tables and schemes that cannot be used are refused before the model is read, each saying
// what is wrong with it.
TEST_F(Cli, AutonormalsRefusesWhatIsNotAUsableFile) {
    const fs::path in = BlockModel(Dir);
    std::ofstream(Dir / "empty.ini");
    // The length is given because the text holds a zero byte. Without it the string would end
    // after "7 = 1", which is a valid entry.
    std::ofstream(Dir / "binary.ini", std::ios::binary) << std::string("7 = 1\0\xff\xfe", 9);
    // The one entry stands behind a semicolon and so is a comment: the file is text and not empty,
    // yet gives no entry.
    std::ofstream(Dir / "none.ini") << "[normals]\n; 7 = 1\n";
    fs::create_directory(Dir / "folder.ini");
    // Nobody writes to this pipe, so a program that opened it for reading would wait for ever. Its
    // type has to be looked at before it is opened.
    ASSERT_EQ(mkfifo((Dir / "pipe.ini").c_str(), 0600), 0);
    const std::string table = "The normals table ";
    struct Case {
        const char* Option;
        const char* File;
        std::string Says; // after the quoted path
    };
    const Case cases[] = {
        {"--ts-table", "absent.ini", " does not exist"},
        {"--ts-table", "empty.ini", " is empty"},
        {"--ts-table", "binary.ini", " is not a text file"},
        {"--ts-table", "none.ini",
         " holds no valid entry (lines such as 12 = 7, with keys 0 to 63)"},
        {"--ts-table", "folder.ini", " is a folder, not a file"},
        {"--ts-table", "pipe.ini", " is a FIFO (named pipe), not a file"},
        {"--scheme", "folder.ini", " is a folder, not a file"},
        {"--scheme", "pipe.ini", " is a FIFO (named pipe), not a file"},
        {"--scheme", "absent.ini", " does not exist"},
    };
    for (const Case& c : cases) {
        const fs::path file = Dir / c.File;
        const TRun r = Run({"autonormals", in, Dir / "x.vxl", c.Option, file});
        const std::string says = (std::string(c.Option) == "--ts-table" ? table : "") + "'" +
                                 file.string() + "'" + c.Says;
        EXPECT_EQ(r.Status, 1) << says; // a file that cannot be read, as for palettes
        // The whole of standard error is compared, so a second line or a missing command name
        // fails the test too.
        EXPECT_EQ(r.Err, "quolm-cli autonormals: " + says + "\n");
    }
    EXPECT_FALSE(fs::exists(Dir / "x.vxl"));
}

// Paths are UTF-8: they pass into the JSON as they are.
TEST_F(Cli, InfoJsonWritesUtf8PathsAsTheyAre) {
    // The name mixes sequences of two, three and four bytes, so every length of UTF-8 beyond plain
    // ASCII passes through the writer.
    const std::string utf8 = "mod\xc3\xa8le-\xe6\xa8\xa1\xe5\x9e\x8b-\xf0\x9f\x9a\x80.vxl";
    fs::copy_file(Builtin(), Dir / utf8);
    const TRun r = Run({"info", "--json", Dir / utf8});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("\"file\": \"" + (Dir / utf8).string() + "\""), std::string::npos)
        << r.Out;

    // The path also comes back inside the message about a missing file, which must not escape it
    // either.
    const TRun missing = Run({"check", "--json", Dir / ("absent-" + utf8)});
    EXPECT_NE(missing.Out.find("absent-" + utf8), std::string::npos) << missing.Out;
}

// A file name may hold any bytes on this system: those that are not UTF-8 go into the JSON as
// \xHH.
TEST_F(Cli, InfoJsonWritesOtherBytesEscaped) {
    // Byte E8 would open a sequence of three, but the "l" after it cannot continue one, and FF
    // never occurs in UTF-8. Both have to be escaped, the letters around them not.
    const std::string latin1 = "mod\xe8le\xff.vxl"; // not UTF-8
    fs::copy_file(Builtin(), Dir / latin1);
    const TRun l = Run({"info", "--json", Dir / latin1});
    ASSERT_EQ(l.Status, 0) << l.Err;
    // The output holds two backslashes before xE8, since JSON escapes the backslash itself. A JSON
    // reader gets the text \xE8 back.
    EXPECT_NE(l.Out.find("mod\\\\xE8le\\\\xFF.vxl\""), std::string::npos) << l.Out;
}

TEST_F(Cli, ResizeChecksItsSizes) {
    const fs::path in = BlockModel(Dir);
    TRun r = Run({"resize", in, Dir / "r.vxl", "--size", "3", "4", "5", "--section", "1"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "Section 1 (Small): resized to 3 x 4 x 5\n");
    TVoxel m;
    m.LoadFromFile(Dir / "r.vxl");
    EXPECT_EQ(m.Sections[1]->ZSize(), 5);
    EXPECT_EQ(m.Sections[0]->XSize(), 7);
    // The small section's cells keep their size in the game: its box grows on Y and Z.
    TVoxel before;
    before.LoadFromFile(in);
    const TVoxelSectionTailer& was = before.Sections[1]->Tailer;
    const TVoxelSectionTailer& now = m.Sections[1]->Tailer;
    EXPECT_EQ(now.Scale, was.Scale);
    // From 2 cells to 5 on Z the box becomes 5 / 2 = 2.5 times as high, measured from the lower
    // bound, which stays.
    EXPECT_FLOAT_EQ(now.MaxBounds[2],
                    was.MinBounds[2] + (was.MaxBounds[2] - was.MinBounds[2]) * 2.5f);
    // On X the 2 cells become 3, so half of the old extent is added at the upper end.
    EXPECT_FLOAT_EQ(now.MaxBounds[0], was.MaxBounds[0] + (was.MaxBounds[0] - was.MinBounds[0]) / 2);
    EXPECT_EQ(Run({"resize", in, Dir / "x.vxl", "--size", "3", "0", "5"}).Status, 2);
    EXPECT_EQ(Run({"resize", in, Dir / "x.vxl", "--size", "3", "4"}).Status, 2);
    EXPECT_FALSE(fs::exists(Dir / "x.vxl"));
}

} // namespace
} // namespace quolm

namespace quolm {
namespace {

TEST_F(Cli, FlipAndScale) {
    const fs::path in = BlockModel(Dir);
    TVoxel model;
    model.LoadFromFile(in);
    // Two voxels outside the block with normals inside the Tiberian Sun table. The block's own 200
    // has no entry there, so it could not show that normals turn over.
    model.Sections[0]->SetVoxel(0, 0, 0, {9, 9, 0, 1});
    model.Sections[0]->SetVoxel(6, 6, 0, {7, 35, 0, 1});
    model.SaveToFile(in);

    TRun flip = Run({"flip", in, Dir / "f.vxl", "--axis", "z", "--section", "0"});
    ASSERT_EQ(flip.Status, 0) << flip.Err;
    EXPECT_EQ(flip.Out, "Section 0 (Block): flipped along Z\n");
    TVoxel flipped;
    flipped.LoadFromFile(Dir / "f.vxl");
    // The normals turn over with the voxels, to the nearest Tiberian Sun entries: 9
    // (-0.801, 0.340, -0.493) flipped is nearest to 33 (dot 0.933, then 21 at 0.914); 35
    // (0.071, -0.478, 0.875) to 4 (0.964, then 5 at 0.942). 200 lies past the table and stays.
    EXPECT_EQ(flipped.Sections[0]->GetVoxel(0, 0, 6), (TVoxelUnpacked{9, 33, 0, 1}));
    EXPECT_EQ(flipped.Sections[0]->GetVoxel(6, 6, 6), (TVoxelUnpacked{7, 4, 0, 1}));
    EXPECT_EQ(flipped.Sections[0]->GetVoxel(3, 3, 3), (TVoxelUnpacked{50, 200, 0, 1}));
    EXPECT_FALSE(flipped.Sections[0]->GetVoxel(0, 0, 0).Used);

    TRun scale = Run({"scale", in, Dir / "s.vxl", "--factor", "3"});
    ASSERT_EQ(scale.Status, 0) << scale.Err;
    EXPECT_EQ(scale.Out, "Section 0 (Block): scaled by 3 to 21 x 21 x 21\nSection 1 (Small): "
                         "scaled by 3 to 6 x 6 x 6\n");
    TVoxel scaled;
    scaled.LoadFromFile(Dir / "s.vxl");
    // Scaling by 3 turns each voxel into a cube of 3 x 3 x 3. The one at the origin fills 0 to 2
    // on each axis, (3, 0, 0) comes from the empty cell (1, 0, 0), and (3, 3, 3) from the block's
    // corner (1, 1, 1).
    EXPECT_EQ(scaled.Sections[0]->GetVoxel(2, 2, 2).Colour, 9);
    EXPECT_FALSE(scaled.Sections[0]->GetVoxel(3, 0, 0).Used);
    EXPECT_TRUE(scaled.Sections[0]->GetVoxel(3, 3, 3).Used);

    // The block would need 7 * 40 = 280 cells a side. The small section would fit with 80, but one
    // section that does not fit refuses the whole call.
    TRun tooLarge = Run({"scale", in, Dir / "x.vxl", "--factor", "40"});
    EXPECT_EQ(tooLarge.Status, 2) << "a factor the model cannot take is a wrong call";
    EXPECT_NE(tooLarge.Err.find("would be larger than 255"), std::string::npos) << tooLarge.Err;
    EXPECT_EQ(Run({"flip", in, Dir / "x.vxl", "--axis", "w"}).Status, 2);
    EXPECT_EQ(Run({"flip", in, Dir / "x.vxl"}).Status, 2);
    EXPECT_FALSE(fs::exists(Dir / "x.vxl"));
}

TEST_F(Cli, RecolourReplacesOneIndex) {
    const fs::path in = BlockModel(Dir);
    TVoxel model;
    model.LoadFromFile(in);
    // Both voxels have colour 9 but different normals, so the check afterwards shows that just the
    // colour byte changes. The block's colour 50 keeps it out of the count.
    model.Sections[0]->SetVoxel(0, 0, 0, {9, 3, 0, 1});
    model.Sections[0]->SetVoxel(1, 0, 0, {9, 4, 0, 1});
    model.SaveToFile(in);

    TRun r = Run({"recolour", in, "--in-place", "--from", "9", "--to", "44", "--section", "0"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "Section 0 (Block): 2 voxels of colour 9 now 44\n");
    TVoxel back;
    back.LoadFromFile(in);
    EXPECT_EQ(back.Sections[0]->GetVoxel(0, 0, 0), (TVoxelUnpacked{44, 3, 0, 1}));
    EXPECT_EQ(back.Sections[0]->GetVoxel(1, 0, 0), (TVoxelUnpacked{44, 4, 0, 1}));

    // The first call lacks --to, and the second gives a colour that does not fit into a byte,
    // whose highest value is 255.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"recolour", in, "--in-place", "--from", "9"},
          std::vector<std::string>{"recolour", in, "--in-place", "--from", "256", "--to", "1"}}) {
        EXPECT_EQ(Run(wrong).Status, 2);
    }
}

} // namespace
} // namespace quolm

namespace quolm {
namespace {

TEST_F(Cli, ConvertMovesModelsThroughMagicaVoxel) {
    const fs::path sample = fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl";
    TRun out = Run({"convert", sample, Dir / "tank.VOX"});
    ASSERT_EQ(out.Status, 0) << out.Err;
    EXPECT_NE(out.Out.find("Normals are not part of the format"), std::string::npos) << out.Out;
    // A .vox file carries no normals, so the game whose table the new ones come from has to be
    // named. That choice is the mode 4 checked below.
    TRun in = Run({"convert", Dir / "tank.VOX", Dir / "back.vxl", "--game", "ra2"});
    ASSERT_EQ(in.Status, 0) << in.Err;
    EXPECT_NE(in.Out.find("Red Alert 2 normals"), std::string::npos) << in.Out;

    TVoxel original, back;
    original.LoadFromFile(sample);
    back.LoadFromFile(Dir / "back.vxl");
    ASSERT_TRUE(back.Loaded);
    ASSERT_EQ(back.Sections.size(), original.Sections.size());
    for (std::size_t k = 0; k < back.Sections.size(); ++k) {
        const TVoxelSection &a = *original.Sections[k], &b = *back.Sections[k];
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.Tailer.NormalsMode, 4);
        ASSERT_EQ(b.Cells().size(), a.Cells().size());
        for (std::size_t i = 0; i < a.Cells().size(); ++i) {
            // Cells are compared by place, use and colour index. The normals are left out, as they
            // are made anew on the way back. The assertions stop at the first difference rather
            // than print one for each cell.
            ASSERT_EQ(IsUsed(b.Cells()[i]), IsUsed(a.Cells()[i])) << k << " " << i;
            ASSERT_EQ(PackedColour(b.Cells()[i]), PackedColour(a.Cells()[i])) << k << " " << i;
        }
    }
}

TEST_F(Cli, ConvertRefusals) {
    const fs::path sample = fs::path(QUOLM_SOURCE_DIR) / "data/samples/sample.vxl";
    ASSERT_EQ(Run({"convert", sample, Dir / "tank.vox"}).Status, 0);
    TVoxScene tall;
    // One cell higher than the 255 a section can have. The model needs no voxels for this, and its
    // name has to come back in the message so that the user can find it.
    TVoxModel tower;
    tower.SizeX = tower.SizeY = 4;
    tower.SizeZ = 256;
    tower.Name = "Tower";
    tall.Models = {tower};
    Write(Dir / "tall.vox", WriteVox(tall));
    Write(Dir / "junk.vox", std::vector<std::uint8_t>(40, 7));
    struct Case {
        std::vector<std::string> Args;
        int Status;
        const char* Says;
    } cases[] = {
        {{"convert", Dir / "tank.vox", Dir / "o.vxl"}, 2, "--game ts or --game ra2"},
        {{"convert", Dir / "tank.vox", Dir / "o.vxl", "--game", "td"}, 2, "ts or ra2"},
        {{"convert", sample, Dir / "o.vxl", "--game", "ts"}, 2, "--game is for a .vox input"},
        {{"convert", sample, Dir / "o.vxl", "--palette", "builtin"}, 2, "--palette is for"},
        {{"convert", Dir / "tank.vox", Dir / "o.vxl", "--game", "ts", "--palette", "model"},
         2,
         "needs a VXL model"},
        {{"convert", Dir / "tall.vox", Dir / "o.vxl", "--game", "ts"},
         1,
         "\"Tower\" is 4 x 4 x 256"},
        {{"convert", Dir / "junk.vox", Dir / "o.vxl", "--game", "ts"}, 1, "Not a MagicaVoxel file"},
        {{"convert", Dir / "none.vox", Dir / "o.vxl", "--game", "ts"}, 1, "none.vox"},
        {{"convert", sample, Dir / "o.vox", "--palette", Dir / "none.pal"}, 1, "no such file"},
    };
    // Options that do not suit the kind of input give 2, and files that are missing or hold the
    // wrong thing give 1. None of the cases may leave an output behind.
    for (const Case& c : cases) {
        TRun r = Run(c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Says << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
    }
    EXPECT_FALSE(fs::exists(Dir / "o.vxl"));
    EXPECT_FALSE(fs::exists(Dir / "o.vox"));
}

TEST_F(Cli, RenderInAnotherPaletteAndHouseColour) {
    // A full section whose colours run over the remap range 16..31 and beyond it.
    TVoxel model;
    const auto& bytes = BuiltinModel();
    model.LoadFromBytes(bytes.data(), bytes.size());
    TVoxelSection& s = *model.Sections[0];
    // The three coordinates are the digits of i, so each of the 1000 cells is set once. The
    // colours go from 16 to 16 + 22 = 38, which covers the remap range and seven indexes past it.
    for (int i = 0; i < 1000; ++i) {
        s.SetVoxel(i / 100, i / 10 % 10, i % 10, {std::uint8_t(16 + i % 23), 0, 0, 1});
    }
    // Entry i / 3 and channel i % 3 walk through all 256 * 3 bytes. The values fall from 255 to 56
    // and start over, a palette unlike the built-in one, so that drawing with the model's own
    // colours shows.
    for (int i = 0; i < 768; ++i) {
        model.Header.Palette[i / 3][i % 3] = std::uint8_t(255 - i % 200);
    }
    Write(Dir / "m.vxl", model.SaveToBytes());
    const auto& program = ProgramPalette();
    Write(Dir / "same.pal", std::vector<std::uint8_t>(program.begin(), program.end()));
    std::string jasc = "JASC-PAL\n0100\n256\n";
    for (int i = 0; i < 256; ++i) {
        jasc += std::to_string(i) + " " + std::to_string(255 - i) + " 9\n";
    }
    std::ofstream(Dir / "jasc.pal") << jasc;
    // The program's colours in eight bits: the built-in palette again.
    std::string builtinJasc = "JASC-PAL\n0100\n256\n";
    for (const TRgb& c : BuiltinPalette()) {
        builtinJasc +=
            std::to_string(c.R) + " " + std::to_string(c.G) + " " + std::to_string(c.B) + "\n";
    }
    std::ofstream(Dir / "builtin.pal") << builtinJasc;
    // Draws the model from above with the given options and returns the file's bytes. It checks
    // with EXPECT because gtest's ASSERT macros need a function that returns nothing.
    auto render = [&](const std::string& name, std::vector<std::string> options) {
        std::vector<std::string> args = {"render", Dir / "m.vxl", Dir / name, "--view",
                                         "2",      "--mode",      "full"};
        args.insert(args.end(), options.begin(), options.end());
        TRun r = Run(args);
        EXPECT_EQ(r.Status, 0) << name << ": " << r.Err;
        return Slurp(Dir / name);
    };
    const std::string plain = render("plain.png", {});
    // The pictures are compared inside EXPECT_TRUE, so a failure does not print their binary
    // content.
    EXPECT_TRUE(render("builtin.png", {"--palette", "builtin"}) == plain);
    EXPECT_TRUE(render("same.png", {"--palette", Dir / "builtin.pal"}) == plain);
    // The program's 6-bit colours as a game palette widen as the games widen them (63 is 255,
    // not 252): not quite the built-in palette.
    const std::string game = render("game.png", {"--palette", Dir / "same.pal"});
    const std::string own = render("own.png", {"--palette", "model"});
    const std::string jascShown = render("jasc.png", {"--palette", Dir / "jasc.pal"});
    // The built-in remap range is a red ramp already: a red player keeps it; green does not.
    EXPECT_TRUE(render("red.png", {"--house", "red"}) == plain);
    const std::string green = render("green.png", {"--house", "green"});
    const std::string sky = render("sky.png", {"--house", "Sky-Blue"});
    const std::string blue = render("blue.png", {"--house", "#0022FF"});
    // Palette and house colour work together: the remap range is repainted on top of the model's
    // own colours, so this picture differs from each of the two options alone.
    const std::string ownSky = render("ownsky.png", {"--palette", "model", "--house", "sky blue"});
    const std::vector<std::string> all = {plain, game, own, jascShown, green, sky, blue, ownSky};
    // Every pair is compared, 28 for the 8 pictures. An option without effect would make two of
    // them equal.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_TRUE(all[i] != all[j]) << i << " " << j;
        }
    }
    // Names of house colours ignore case, hyphens and spaces, and the digits of a # colour may be
    // small or capital. Sky blue is 00AAFF and blue is 0022FF.
    EXPECT_TRUE(render("sky2.png", {"--house", "skyblue"}) == sky);
    EXPECT_TRUE(render("sky3.png", {"--house", "#00aaff"}) == sky);
    EXPECT_TRUE(render("blue2.png", {"--house", "Blue"}) == blue);

    // A folder given as the palette is a file that cannot be used, status 1. An unknown colour
    // name is a wrong call, status 2.
    TRun bad = Run({"render", Dir / "m.vxl", Dir / "bad.png", "--palette", Dir});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Err.find("folder"), std::string::npos) << bad.Err;
    EXPECT_EQ(Run({"render", Dir / "m.vxl", Dir / "bad.png", "--house", "teal"}).Status, 2);
    EXPECT_FALSE(fs::exists(Dir / "bad.png"));
}

} // namespace
} // namespace quolm
