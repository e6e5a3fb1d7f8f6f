// quolm-cli lint and the batch forms of the other commands, run as processes over folders.

#include <algorithm>
#include <gtest/gtest.h>

#include "checks/CheckIds.h"
#include "checks/FileCheck.h"
#include "cli/LintReport.h"
#include "platform/ChildProcess.h"
#include "platform/WriteFaults.h"
#include "tests/checks/CheckFixtures.h"
#include "tests/support/CliUnderTest.h"
#include "tests/support/MiniJson.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;
using namespace quolm::test;

// Each test fills a scratch folder with models through Model() or MakeMod(), starts the real
// program on it with Run(), and checks the exit status, both output streams and the files left
// behind. Models come from a fixture that lint finds nothing wrong with, so each finding in an
// output goes back to a change the test itself made.
class Lint : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("lint");
        Mod = Dir / "mod";
        fs::create_directories(Mod / "sub" / "deeper");
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Starts the program in a process of its own and returns its status and output once it has
    // ended. The arguments leave out the program's name. A failed start is recorded here but does
    // not end the test, so the caller's own checks still run on the result.
    TChildRun Run(const std::vector<std::string>& args) {
        const std::vector<std::string> command = test::CliUnderTest(QUOLM_CLI_PATH).Command(args);
        // The first word of the command is the program to start, and the remaining ones are its
        // arguments.
        TChildRun run = RunProgram(command.front(), {command.begin() + 1, command.end()});
        EXPECT_TRUE(run.Started) << run.Failure;
        return run;
    }

    // The sound model with `change` made to it, and its animation beside it.
    fs::path Model(const fs::path& path, const std::function<void(TVoxel&)>& change = {}) {
        std::unique_ptr<TVoxel> model = MakeSoundModel();
        // The default is an empty function, and calling one throws, so it is tested first.
        if (change) {
            change(*model);
        }
        WriteBytes(path, model->SaveToBytes());
        // replace_extension changes the path it is called on, hence the temporary copy; `path` is
        // returned as it came. The animation is made from the changed model, so the two belong
        // together.
        WriteHVAFile(fs::path(path).replace_extension(".hva"), MakeSoundAnimation(*model));
        return path;
    }

    // mod/a.vxl sound, mod/sub/b.vxl with a normal past its table (a warning), and
    // mod/sub/deeper/c.vxl with a normals mode of neither game (an error); a text file beside
    // them.
    void MakeMod() {
        Model(Mod / "a.vxl");
        // The voxel is given as colour 20 and normal 250. The normals table has 244 entries, so
        // 250 lies past its end.
        Model(Mod / "sub" / "b.vxl", [](TVoxel& m) {
            m.Sections[0]->SetVoxel(1, 2, 0, {20, 250, 0, 1});
        });
        Model(Mod / "sub" / "deeper" / "c.vxl",
              [](TVoxel& m) { m.Sections[1]->Tailer.NormalsMode = 3; });
        WriteBytes(Mod / "readme.txt", {'h', 'i'});
    }

    fs::path Dir, Mod;
};

TEST_F(Lint, AFolderTreeGivesItsModelsInNameOrderAndASummary) {
    MakeMod();
    fs::rename(Mod / "a.hva", Mod / "A.HVA"); // found in any case
    // Without --recursive only the models directly in the folder count: a.vxl is checked, and the
    // two below it and the text file are not.
    TChildRun flat = Run({"lint", Mod});
    EXPECT_EQ(flat.ExitStatus, 0) << flat.Out << flat.Err;
    EXPECT_EQ(flat.Out, "1 file checked: 0 errors, 0 warnings, 0 notes\n");

    TChildRun tree = Run({"lint", Mod, "--recursive"});
    EXPECT_EQ(tree.ExitStatus, 1) << "an error fails by default";
    const std::string b = (Mod / "sub" / "b.vxl").string();
    const std::string c = (Mod / "sub" / "deeper" / "c.vxl").string();
    // The whole output is compared, so this pins the order of the files, the wording and the
    // totals at the end, where errors are listed before warnings.
    EXPECT_EQ(tree.Out,
              b +
                  ": warning: section 0 (Body): 1 voxel has normal indices past the 244 of the "
                  "Red Alert 2 table (up to 250), which the games light with the ambient light "
                  "only; the first at (1, 2, 0) [normal-past-table]\n" +
                  c +
                  ": error: section 1 (Turret): normals mode 3 is neither 2 (Tiberian Sun) nor 4 "
                  "(Red Alert 2) [normals-mode]\n"
                  "3 files checked: 1 error, 1 warning, 0 notes\n"
                  "  normals-mode                  1 error\n"
                  "  normal-past-table             1 warning\n")
        << "no progress line when the output is not a terminal";
    EXPECT_EQ(tree.Err, "");

    struct Case {
        std::vector<std::string> Args;
        int Status;
    };
    // b.vxl has only a warning and c.vxl only an error, so each pair shows --fail-on moving the
    // limit. In the last case a.vxl is sound and the missing file alone makes the run fail.
    const Case levels[] = {
        {{"lint", b}, 0},
        {{"lint", b, "--fail-on", "warning"}, 1},
        {{"lint", c}, 1},
        {{"lint", c, "--fail-on", "never"}, 0},
        {{"lint", Mod / "a.vxl", "--fail-on", "warning"}, 0},
        {{"lint", Mod / "a.vxl", (Dir / "missing.vxl").string()}, 1},
    };
    for (const Case& l : levels) {
        EXPECT_EQ(Run(l.Args).ExitStatus, l.Status) << l.Args.back();
    }
    // A path that cannot be read becomes a finding of its own and is counted among the files; the
    // run goes on to the next one.
    const TChildRun missing = Run({"lint", Dir / "missing.vxl", Mod / "a.vxl"});
    EXPECT_NE(missing.Out.find("missing.vxl: error: "), std::string::npos) << missing.Out;
    EXPECT_NE(missing.Out.find("2 files checked: 1 error"), std::string::npos) << missing.Out;
}

TEST_F(Lint, TheJsonParsesAndCarriesEveryField) {
    MakeMod();
    // Without its animation a.vxl gets a note, so the three files now carry a warning, an error
    // and a note.
    fs::remove(Mod / "a.hva"); // a note without a section
    const TChildRun run = Run({"lint", Mod, "--recursive", "--json"});
    EXPECT_EQ(run.ExitStatus, 1);
    const TJson json = TJsonReader::Parse(run.Out);
    ASSERT_EQ(json["files"].Array.size(), 3u);
    const TJson& b = json["files"].Array[1]; // a.vxl, sub/b.vxl, sub/deeper/c.vxl
    EXPECT_EQ(b["file"].String, (Mod / "sub" / "b.vxl").string());
    ASSERT_EQ(b["findings"].Array.size(), 1u);
    const TJson& f = b["findings"].Array[0];
    EXPECT_EQ(f["check"].String, CheckId::NormalPastTable);
    EXPECT_EQ(f["severity"].String, "warning");
    EXPECT_EQ(f["file"].String, b["file"].String);
    // Section 0 is a real section and has to stay distinct from null, which the note further down
    // has because it belongs to no section.
    EXPECT_EQ(f["section"].Number, 0);
    EXPECT_EQ(f["sectionName"].String, "Body");
    EXPECT_NE(f["message"].String.find("past the 244"), std::string::npos);
    // The cell holds x, y and z in that order, the voxel that MakeMod() set at (1, 2, 0).
    ASSERT_EQ(f["cell"].Array.size(), 3u);
    EXPECT_EQ(f["cell"].Array[0].Number, 1);
    EXPECT_EQ(f["cell"].Array[1].Number, 2);
    EXPECT_EQ(f["cell"].Array[2].Number, 0);
    // This finding concerns the model and no frame of the animation, so the field is present but
    // null.
    EXPECT_EQ(f["frame"].Kind, TJson::TKind::Null);
    EXPECT_EQ(f["count"].Number, 1);
    // A mend exists for it, but --fix was not given, so nothing has been mended.
    EXPECT_TRUE(f["fixable"].Bool);
    EXPECT_FALSE(f["mended"].Bool);
    EXPECT_TRUE(b["mends"].Array.empty());
    EXPECT_EQ(b["mendRefused"].Kind, TJson::TKind::Null);
    const TJson& note = json["files"].Array[0]["findings"].Array[0];
    EXPECT_EQ(note["check"].String, CheckId::HvaMissing);
    EXPECT_EQ(note["section"].Kind, TJson::TKind::Null);
    EXPECT_EQ(note["sectionName"].Kind, TJson::TKind::Null);
    EXPECT_EQ(note["cell"].Kind, TJson::TKind::Null);

    const TJson& summary = json["summary"];
    EXPECT_EQ(summary["files"].Number, 3);
    EXPECT_EQ(summary["errors"].Number, 1);
    EXPECT_EQ(summary["warnings"].Number, 1);
    EXPECT_EQ(summary["notes"].Number, 1);
    // At the default level only the error counts as a failure; the warning and the note do not.
    EXPECT_EQ(summary["failures"].Number, 1);
    EXPECT_EQ(summary["checks"]["normal-past-table"]["warning"].Number, 1);
    EXPECT_EQ(summary["checks"]["normals-mode"]["error"].Number, 1);
}

TEST_F(Lint, WhatIsPrintedDoesNotDependOnTheJobs) {
    // Names are made so that the order of writing is not the order of names: file 0 is unit0a and
    // file 7 is unit0h, which comes right after it in the output.
    for (int i = 0; i < 14; ++i) {
        Model(Mod / ("unit" + std::to_string(i % 7) + char('a' + i) + ".vxl"), [i](TVoxel& m) {
            // Each model gets a normal past the table, which makes 14 warnings. Files 0, 3, 6, 9
            // and 12 also get colour 0, since i % 3 is 0 there, and those 5 bring the total to 19.
            m.Sections[i % 2]->SetVoxel(i % 3, 1, i % 2, {std::uint8_t(i % 3), 250, 0, 1});
        });
    }
    const TChildRun one = Run({"lint", Mod, "--jobs", "1"});
    // Seven jobs may finish in any order, yet the text has to match that of one job to the byte.
    // Naming the game must not change it either.
    const TChildRun many = Run({"lint", Mod, "--jobs", "7", "--game", "ra2"});
    EXPECT_EQ(one.Out, many.Out);
    EXPECT_NE(one.Out.find("14 files checked: 0 errors, 19 warnings"), std::string::npos)
        << one.Out;
    EXPECT_EQ(
        TJsonReader::Parse(Run({"lint", Mod, "--json", "--jobs", "5"}).Out)["files"].Array.size(),
        14u);
}

TEST_F(Lint, WrongCalls) {
    // In order: no path, an unknown game, an unknown level, a number of jobs that is too small,
    // and an unknown option.
    const std::vector<std::vector<std::string>> wrong = {
        {"lint"},
        {"lint", Dir, "--game", "ra3"},
        {"lint", Dir, "--fail-on", "notes"},
        {"lint", Dir, "--jobs", "0"},
        {"lint", Dir, "--colour"},
    };
    for (const auto& args : wrong) {
        const TChildRun run = Run(args);
        // Status 2 marks a wrong call and differs from the 1 that findings give, so a script can
        // tell them apart.
        EXPECT_EQ(run.ExitStatus, 2) << args.back();
        EXPECT_NE(run.Err.find("Usage: quolm-cli lint PATH..."), std::string::npos) << run.Err;
    }
}

TEST_F(Lint, FixMendsWhatItPrintsAndLeavesTheRest) {
    // Two faults in one model: the normal can be mended, the colour cannot. A mend of the first
    // has to leave the second alone.
    const fs::path bad = Model(Mod / "bad.vxl", [](TVoxel& m) {
        m.Sections[0]->SetVoxel(1, 2, 0, {20, 250, 0, 1});
        m.Sections[1]->SetVoxel(0, 0, 0, {0, 5, 0, 1}); // colour 0: not for a mend
    });
    const fs::path odd = Model(Mod / "odd.vxl", [](TVoxel& m) {
        m.Sections[0]->SetVoxel(1, 2, 0, {20, 250, 0, 1});
    });
    std::vector<std::uint8_t> oddBytes = ReadBytes(odd);
    // The model still loads, but saving it would not give back the same bytes. --fix therefore
    // refuses the file, as a rewrite would lose what it does not understand.
    oddBytes.push_back(0); // not as the writer lays it out
    WriteBytes(odd, oddBytes);
    const fs::path sound = Model(Mod / "sound.vxl");
    // Taken before the run, to show later that a file with nothing to mend is not even written
    // again.
    const auto soundTime = fs::last_write_time(sound);

    const TChildRun run = Run({"lint", Mod, "--fix", "--fail-on", "warning"});
    EXPECT_EQ(run.ExitStatus, 1) << "odd.vxl keeps its warning";
    EXPECT_NE(run.Out.find(bad.string() + ": mended: section 0 (Body): 1 voxel past the normals "
                                          "table given the normal of the surface around them\n"),
              std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find(odd.string() + ": not mended: left as it was"), std::string::npos)
        << run.Out;
    // Warnings are counted as they were found, the mended one included: two in bad.vxl and one in
    // odd.vxl.
    EXPECT_NE(run.Out.find("3 files checked: 0 errors, 3 warnings, 1 note; 1 mended in 1 file, "
                           "1 file left as they were"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(ReadBytes(odd), oddBytes);
    EXPECT_EQ(fs::last_write_time(sound), soundTime);

    // What is left of bad.vxl is the colour 0, and the voxel's normal is the only change.
    const TModelFileCheck after = CheckModelFile(bad, {});
    ASSERT_EQ(after.Findings.size(), 1u);
    EXPECT_EQ(after.Findings[0].Check, CheckId::ColourZero);
    // The expected file is built anew from the sound model, taking only the chosen normal from the
    // mended file. The test thus leaves open which normal the mend picks, but any other changed
    // byte makes it fail.
    std::unique_ptr<TVoxel> expected = MakeSoundModel();
    expected->Sections[1]->SetVoxel(0, 0, 0, {0, 5, 0, 1});
    expected->Sections[0]->SetVoxel(1, 2, 0,
                                    {20, after.Model->Sections[0]->GetVoxel(1, 2, 0).Normal, 0, 1});
    EXPECT_EQ(ReadBytes(bad), expected->SaveToBytes());
    // A second run finds nothing left to mend, so mending is done after one pass.
    EXPECT_EQ(Run({"lint", bad, "--fix"}).Out.find("mended"), std::string::npos);
}

TEST_F(Lint, ABatchGoesOnPastAnUnreadableFile) {
    Model(Mod / "a.vxl");
    // Three bytes are too few for a model, so this file fails on loading.
    WriteBytes(Mod / "b.vxl", {1, 2, 3});
    Model(Mod / "c.vxl");
    const std::string out = (Dir / "out").string();
    // Given in the order c, b, a, while the output expected below goes a, b, c: a batch works
    // through its inputs by name, not in the order of the command line.
    const std::vector<std::string> files = {Mod / "c.vxl", Mod / "b.vxl", Mod / "a.vxl"};
    std::vector<std::string> args = {"flip"};
    args.insert(args.end(), files.begin(), files.end());
    // The number of jobs must remain the last word, because it is replaced by position further
    // down.
    args.insert(args.end(), {"--axis", "y", "--out-dir", out, "--jobs", "3"});
    const TChildRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 1);
    const std::string a = (Mod / "a.vxl").string(), b = (Mod / "b.vxl").string();
    // b.vxl has its heading line and nothing under it; the reason for its failure goes to the
    // error stream. The totals still count it among the three files.
    EXPECT_EQ(run.Out, a + " -> " + out +
                           "/a.vxl\nSection 0 (Body): flipped along Y\n"
                           "Section 1 (Turret): flipped along Y\n" +
                           b + " -> " + out + "/b.vxl\n" + (Mod / "c.vxl").string() + " -> " + out +
                           "/c.vxl\nSection 0 (Body): flipped along Y\n"
                           "Section 1 (Turret): flipped along Y\n"
                           "flip: 3 files, 2 done, 1 failed\n");
    EXPECT_NE(run.Err.find("'" + b + "' is not a "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("'" + b + "' failed (exit status 1); the other files go on"),
              std::string::npos)
        << run.Err;
    EXPECT_TRUE(fs::exists(out + "/a.vxl"));
    EXPECT_TRUE(fs::exists(out + "/c.vxl"));
    EXPECT_FALSE(fs::exists(out + "/b.vxl"));
    // Turns "3" into "1" and runs the same batch once more, over the output files that are already
    // there.
    args[args.size() - 1] = "1";
    EXPECT_EQ(Run(args).Out, run.Out) << "the same with one job";
    // The one-file form of today.
    const TChildRun single = Run({"flip", Mod / "a.vxl", Dir / "one.vxl", "--axis", "y"});
    EXPECT_EQ(single.ExitStatus, 0);
    EXPECT_EQ(single.Out,
              "Section 0 (Body): flipped along Y\nSection 1 (Turret): flipped along Y\n");
    // Flipping in a batch and flipping a single file have to write identical bytes.
    EXPECT_EQ(ReadBytes(Dir / "one.vxl"), ReadBytes(out + "/a.vxl"));
}

TEST_F(Lint, BatchFormsOfTheOtherCommands) {
    Model(Mod / "a.vxl");
    // It shares its name with the model one folder up, which matters for the case of two inputs
    // with one output below.
    Model(Mod / "sub" / "a.vxl");
    Model(Mod / "b.vxl");
    const std::string out = (Dir / "out").string();
    TChildRun run = Run({"convert", Mod / "a.vxl", Mod / "b.vxl", "--out-dir", out, "--to", "vox"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(fs::exists(out + "/a.vox") && fs::exists(out + "/b.vox"));
    EXPECT_NE(run.Out.find("convert: 2 files, 2 done, 0 failed"), std::string::npos);

    run = Run({"recolour", Mod / "a.vxl", Mod / "b.vxl", "--in-place", "--jobs", "2", "--from",
               "20", "--to", "21"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Out.find(" -> (in place)\nSection 0 (Body): 8 voxels of colour 20 now 21"),
              std::string::npos)
        << run.Out;
    // In-place work leaves no second file to look at, so the originals are loaded again to see
    // that each one was really rewritten.
    for (const char* name : {"a.vxl", "b.vxl"}) {
        TVoxel recoloured;
        recoloured.LoadFromFile(Mod / name);
        EXPECT_EQ(recoloured.Sections[0]->GetVoxel(0, 3, 1).Colour, 21) << name;
    }

    struct Case {
        std::vector<std::string> Args;
        const char* Says;
    };
    // Every call here is wrong in a way that must be found before any file is written. Says is
    // only a part of the message, so the rest of its wording may change. In the first case both
    // inputs are called a.vxl and would end up as the same file in the output folder.
    const Case wrong[] = {
        {{"scale", Mod / "a.vxl", Mod / "sub" / "a.vxl", "--factor", "2", "--out-dir", out},
         "would both be written to"},
        {{"scale", Mod / "a.vxl", "--factor", "2", "--jobs", "2"}, "several inputs need"},
        {{"scale", Mod / "a.vxl", "--factor", "0", "--out-dir", out}, "--factor must be"},
        {{"convert", Mod / "a.vxl", "--out-dir", out}, "--to vxl or --to vox"},
        {{"resize", Mod / "a.vxl", "--in-place", "--out-dir", out, "--size", "1", "1", "1"},
         "not both"},
    };
    for (const Case& c : wrong) {
        const TChildRun r = Run(c.Args);
        EXPECT_EQ(r.ExitStatus, 2) << c.Says;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
    }
    // The convert run above put a.vox into this folder, not a.vxl, so an a.vxl could only come
    // from one of the refused calls.
    EXPECT_FALSE(fs::exists(out + "/a.vxl")) << "a wrong call writes nothing";
}

// A modder's folder named in Cyrillic with a space and an accented letter: its models are
// linted, converted in a batch of several jobs and recoloured in place, each name printed as
// it was given.
TEST_F(Lint, FoldersAndModelsNamedInAnyScript) {
    // Spelled out as UTF-8 bytes, so the names do not depend on the character set the compiler
    // assumes for the source.
    const fs::path folder = Mod / "\xd1\x82\xd0\xb5\xd1\x81\xd1\x82 \xc3\xbc";      // "тест ü"
    const std::string odd = "\xd0\xbc\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8c.vxl"; // "модель"
    fs::create_directories(folder);
    Model(folder / "a b.vxl");
    Model(folder / odd, [](TVoxel& m) { m.Sections[1]->SetVoxel(2, 2, 1, {0, 5, 0, 1}); });

    const TChildRun lint = Run({"lint", folder.string(), "--jobs", "2"});
    EXPECT_EQ(lint.ExitStatus, 0) << lint.Err;
    // The sound "a b.vxl" gets no line of its own and appears only in the count of two files.
    EXPECT_EQ(lint.Out, (folder / odd).string() +
                            ": warning: section 1 (Turret): 1 voxel of colour 0, the games' "
                            "background entry; the first at (2, 2, 1) [colour-zero]\n"
                            "2 files checked: 0 errors, 1 warning, 0 notes\n"
                            "  colour-zero                   1 warning\n");

    // The folder does not exist yet, and its name has a space as well. convert has to create it.
    const fs::path out = folder / "out dir";
    const TChildRun convert =
        Run({"convert", (folder / "a b.vxl").string(), (folder / odd).string(), "--out-dir",
             out.string(), "--to", "vox", "--jobs", "2"});
    EXPECT_EQ(convert.ExitStatus, 0) << convert.Err;
    EXPECT_NE(convert.Out.find((folder / "a b.vxl").string() + " -> " + (out / "a b.vox").string() +
                               "\n"),
              std::string::npos)
        << convert.Out;
    EXPECT_TRUE(fs::is_regular_file(out / "a b.vox"));
    EXPECT_TRUE(fs::is_regular_file(out / fs::path(odd).replace_extension(".vox")));

    const TChildRun recolour =
        Run({"recolour", (folder / odd).string(), "--in-place", "--from", "20", "--to", "21"});
    EXPECT_EQ(recolour.ExitStatus, 0) << recolour.Err;
    TVoxel recoloured;
    recoloured.LoadFromFile((folder / odd).string());
    ASSERT_TRUE(recoloured.Loaded);
    EXPECT_EQ(recoloured.Sections[0]->GetVoxel(0, 3, 1).Colour, 21);
}

// A name or a file name holding a terminal's control sequence is shown, not obeyed.
TEST_F(Lint, NamesAndPathsAreShownEscaped) {
    // The escape sequence in the file name would set the title of a terminal window, and the one
    // in the section name below would clear the screen.
    Model(Mod / "tank\x1b]0;title\x07.vxl", [](TVoxel& m) {
        m.Sections[1]->SetName("\x1b[2JTurret");
        // Colour 0 brings about a warning, without which neither name would be printed.
        m.Sections[1]->SetVoxel(0, 0, 0, {0, 5, 0, 1});
    });
    const TChildRun run = Run({"lint", Mod, "--game", "ra2"});
    EXPECT_EQ(run.Out.find('\x1b'), std::string::npos) << run.Out;
    // The doubled backslashes make the test look for the visible characters \x1B in the output,
    // not for the escape byte itself.
    EXPECT_NE(run.Out.find("tank\\x1B]0;title\\x07.vxl: warning: section 1 (\\x1B[2JTurret)"),
              std::string::npos)
        << run.Out;
}

// File names are bytes: those that are not UTF-8 show each such byte as \xHH, in the text and
// in the JSON, so that the real name can be told; UTF-8 names stay as they are.
TEST_F(Lint, FileNamesThatAreNotUtf8ShowTheirBytes) {
    // Both models get the same warning, so that both names appear in the output.
    const auto colourZero = [](TVoxel& m) { m.Sections[1]->SetVoxel(0, 0, 0, {0, 5, 0, 1}); };
    Model(Mod / "t\xff\xe8nk.vxl", colourZero); // Latin-1, not UTF-8
    Model(Mod / "t\xc3\xa4nk.vxl", colourZero); // UTF-8
    const TChildRun text = Run({"lint", Mod, "--game", "ra2"});
    // 0xFF never occurs in UTF-8, and 0xE8 would need continuation bytes where "nk" follows. Both
    // are therefore shown as hex digits in capitals.
    const std::string shown = (Mod / "t\\xFF\\xE8nk.vxl").string();
    EXPECT_NE(text.Out.find(shown + ": warning: section 1 (Turret)"), std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find((Mod / "t\xc3\xa4nk.vxl").string() + ": warning:"), std::string::npos)
        << text.Out;
    // These two bytes are the UTF-8 form of the character that 0xFF stands for in Latin-1. They
    // would turn up if the name had been converted from Latin-1 instead of being escaped.
    EXPECT_EQ(text.Out.find("\xc3\xbf"), std::string::npos) << "no Latin-1 taken for UTF-8";

    const TJson json = TJsonReader::Parse(Run({"lint", Mod, "--game", "ra2", "--json"}).Out);
    ASSERT_EQ(json["files"].Array.size(), 2u);
    std::vector<std::string> files;
    for (const TJson& file : json["files"].Array) {
        files.push_back(file["file"].String);
        // The name stands both at the file and in each finding, and the two have to be escaped
        // alike for a reader of the JSON to match them.
        EXPECT_EQ(file["findings"].Array[0]["file"].String, file["file"].String);
    }
    std::vector<std::string> expected = {(Mod / "t\xc3\xa4nk.vxl").string(), shown};
    // Sorted on both sides because the order of these two names is not what is being tested.
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
}

// An in-place rewrite killed half-way is finished by the next program that opens the file, and
// lint says so before it checks the file.
TEST_F(Lint, ARewriteLeftHalfDoneIsFinishedAndTold) {
    const fs::path tank = Model(Mod / "tank.vxl", [](TVoxel& m) {
        // A section of 60 x 60 x 60 cells with every second layer filled holds 108,000 voxels,
        // enough for the rewrite to take many steps and be stopped between them.
        m.Sections[0] = std::make_unique<TVoxelSection>("Body", 0, 60, 60, 60);
        m.Sections[0]->Tailer.NormalsMode = 4;
        for (int x = 0; x < 60; ++x) {
            for (int y = 0; y < 60; ++y) {
                for (int z = 0; z < 60; z += 2) { // spans of one voxel: a file of megabytes
                    m.Sections[0]->SetVoxel(x, y, z, {20, 5, 0, 1});
                }
            }
        }
    });
    // A second name for the same file: new content must be written into the existing file for both
    // names to show it. Putting a new file in its place would leave the backup with the old
    // content.
    fs::create_hard_link(tank, Dir / "tank-backup.vxl");
    const std::vector<std::uint8_t> before = ReadBytes(tank);
    std::unique_ptr<TVoxel> flipped = std::make_unique<TVoxel>();
    ASSERT_TRUE(flipped->LoadFromFile(tank.string()).Ok());
    for (TVoxelPacked& cell : flipped->Sections[0]->Cells()) {
        if (IsUsed(cell)) {
            // The same cells stay in use and only their contents change, so old and new bytes
            // differ throughout the file and a half-done rewrite can be told from both.
            cell = PackVoxel({21, 5, 0, 1}); // every voxel another colour
        }
    }
    const std::vector<std::uint8_t> after = flipped->SaveToBytes();
    // The file has to be longer than the part written before the stop below, or the rewrite would
    // be complete by then.
    ASSERT_GT(after.size(), 3u * 65536);
    // The block runs in a process of its own. The stop ends only that process, and the write fault
    // set there does not reach the test or the later runs.
    EXPECT_EXIT(
        {
            SetWriteFault(TWriteFault{TWritePhase::RewriteInPlace, 3, TWriteFault::Stop});
            flipped->SaveToFile(tank.string());
        },
        ::testing::ExitedWithCode(137), "");
    // The file now holds neither the old nor the new content, which shows that the stop really
    // came in the middle.
    ASSERT_NE(ReadBytes(tank), before);
    ASSERT_NE(ReadBytes(tank), after);

    const TChildRun run = Run({"lint", tank});
    // rfind with position 0 can match only at the very start, so the notice has to come before
    // everything else in the output.
    EXPECT_EQ(run.Out.rfind(tank.string() + ": notice: A rewrite of '" + tank.string() +
                                "' had stopped half-way; it was finished from the complete new "
                                "content kept beside it\n",
                            0),
              0u)
        << run.Out;
    EXPECT_EQ(run.Out.find("vxl-unreadable"), std::string::npos) << run.Out;
    EXPECT_EQ(ReadBytes(tank), after);
    // The backup is the same file under another name, so it must show the finished content as
    // well.
    EXPECT_EQ(ReadBytes(Dir / "tank-backup.vxl"), after);
    EXPECT_EQ(Run({"lint", tank}).Out.find("notice"), std::string::npos) << "finished once";
}

// Two hard links of one model in a mod are one file: checked and mended once, not twice at
// once by two jobs.
TEST_F(Lint, AFileOfTwoNamesIsCheckedAndMendedOnce) {
    const fs::path bad = Model(Mod / "a.vxl", [](TVoxel& m) {
        m.Sections[0]->SetVoxel(1, 2, 0, {20, 250, 0, 1});
    });
    // No copy but a second name for the same data; mending it through one name changes what the
    // other one shows.
    fs::create_hard_link(bad, Mod / "b.vxl");
    // The animation is copied so that b.vxl would be complete if it were checked on its own, and
    // no note could come from a missing file.
    fs::copy_file(Mod / "a.hva", Mod / "b.hva");
    // The same file is reached three times: as a.vxl and b.vxl inside the folder, and as b.vxl
    // named directly.
    const TChildRun run = Run({"lint", Mod, Mod / "b.vxl", "--fix", "--jobs", "4"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("1 file checked: 0 errors, 1 warning, 0 notes; 1 mended in 1 file"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(run.Out.find("b.vxl"), std::string::npos) << "a.vxl comes first in the names";
    // Read through the name that was not reported, the file is mended too.
    EXPECT_TRUE(CheckModelFile(Mod / "b.vxl", {}).Findings.empty());
}

// A file another program changed while --fix worked on it fails the run, even with
// --fail-on never: the mend the user asked for did not happen, and lint must not say "mended".
TEST(LintSummary, AFileChangedMeanwhileFailsTheRunAndNoticesAreCarried) {
    cli::TLintFile changed;
    changed.File = "tank.vxl";
    changed.MendRefused = "left as it was: it changed since it was read (another program wrote it)";
    // This flag is what makes the run fail. odd.vxl below has a refused mend as well, but without
    // the flag.
    changed.ChangedSince = true;
    changed.Notices = {"A rewrite of 'tank.vxl' had stopped half-way; it was finished"};
    cli::TLintFile odd;
    odd.File = "odd.vxl";
    odd.MendRefused = "left as it was: its bytes are not laid out as this program writes them";
    // Both settings are tried, the usual one that fails on errors and the one of --fail-on never,
    // and have to give the same answers.
    for (bool never : {false, true}) {
        cli::TLintSummary summary(never, TSeverity::Error);
        summary.Add(odd);
        // A mend refused because of the file's layout is no failure by itself.
        EXPECT_FALSE(summary.Failed()) << never;
        summary.Add(changed);
        // Files are added one after another and a failure sticks: the harmless odd.vxl before it
        // does not hide the changed file.
        EXPECT_TRUE(summary.Failed()) << never;
    }
    const TJson json = TJsonReader::Parse(cli::LintJson(changed));
    ASSERT_EQ(json["notices"].Array.size(), 1u);
    EXPECT_EQ(json["notices"].Array[0].String, changed.Notices[0]);
    EXPECT_EQ(json["mendRefused"].String, changed.MendRefused);
}

// --max-memory holds for lint and for every run of a batch, as for the one-file commands.
TEST_F(Lint, MaxMemoryHoldsForEveryFile) {
    Model(Mod / "big.vxl", [](TVoxel& m) {
        // 40 x 40 x 40 are 64,000 cells, which at 4 bytes each make 256,000 bytes. The size of the
        // grid counts here, not the voxels in use, of which there is just one.
        m.Sections[0] = std::make_unique<TVoxelSection>("Body", 0, 40, 40, 40); // 256 KB
        m.Sections[0]->Tailer.NormalsMode = 4;
        m.Sections[0]->SetVoxel(1, 1, 1, {20, 5, 0, 1});
    });
    Model(Mod / "small.vxl");
    // 100 KB are too little for big.vxl but enough for small.vxl, so the limit has to be applied
    // to each file by itself.
    const TChildRun lint = Run({"lint", Mod, "--max-memory", "100KB"});
    EXPECT_EQ(lint.ExitStatus, 1);
    EXPECT_NE(lint.Out.find("big.vxl: error: '" + (Mod / "big.vxl").string() +
                            "' needs 256 KB of memory, more than the 100 KB allowed"),
              std::string::npos)
        << lint.Out;
    // The model over the limit counts as checked, with one error, and the small one is still
    // looked at after it.
    EXPECT_NE(lint.Out.find("2 files checked: 1 error, 0 warnings"), std::string::npos) << lint.Out;

    const std::string out = (Dir / "out").string();
    const TChildRun batch = Run({"flip", Mod / "big.vxl", Mod / "small.vxl", "--axis", "x",
                                 "--out-dir", out, "--max-memory", "100KB"});
    EXPECT_EQ(batch.ExitStatus, 1);
    EXPECT_NE(batch.Err.find("needs 256 KB of memory"), std::string::npos) << batch.Err;
    // The model that was refused must leave no output behind, not even an empty file, while the
    // other one is flipped as usual.
    EXPECT_FALSE(fs::exists(out + "/big.vxl"));
    EXPECT_TRUE(fs::exists(out + "/small.vxl"));
}

} // namespace
} // namespace quolm
