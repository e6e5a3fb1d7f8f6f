// quolm-cli copy-box run as a process: its output file read back against the core's copy,
// turns, flips and paste of the same box, and its wrong calls, which write nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/BlockTurns.h"
#include "editing/Selection.h"
#include "editing/VoxelBlock.h"
#include "model/Voxel.h"
#include "normals/NormalTurns.h"
#include "tests/cli/CliFixture.h"

namespace quolm {
namespace {

// A model of the sections of these sizes, each cell a voxel of its own with a chance of one in
// `oneIn` (0: none), or under every other cell the word `under` (a voxel) when it is not 0.
fs::path WriteModel(const fs::path& file, const std::vector<std::vector<int>>& sizes,
                    std::uint32_t seed, int oneIn, TVoxelPacked under = 0) {
    // The built-in model supplies the header's starting values; its sections are dropped so that
    // the file holds the ones listed in `sizes` and no others.
    TVoxel model;
    const auto& bytes = BuiltinModel();
    model.LoadFromBytes(bytes.data(), bytes.size());
    model.Sections.clear();
    // One sequence runs on through the sections, so the same seed and sizes give the same file on
    // each run, and a section's cells depend on the sizes of those before it.
    std::uint32_t state = seed;
    for (const std::vector<int>& s : sizes) {
        // The name is built before the section is added, so the sections are called S0, S1 and so
        // on. The messages expected further down spell out these names.
        auto section =
            std::make_unique<TVoxelSection>("S" + std::to_string(model.Sections.size()),
                                            std::uint32_t(model.Sections.size()), s[0], s[1], s[2]);
        for (TVoxelPacked& w : section->Cells()) {
            state = state * 1664525u + 1013904223u;
            // `oneIn` is tested first because a remainder by 0 is undefined. The choice uses bit
            // 10 upwards, since the lowest bits of such a generator repeat after a few steps: the
            // very lowest just alternates. With `oneIn` 2, a cell is filled when bit 10 is 0,
            // about half of the time. The voxel's content comes from the upper 16 bits of the
            // state.
            w = oneIn > 0 && (state >> 10) % std::uint32_t(oneIn) == 0 ? UsedMask | (state >> 16)
                                                                       : under;
        }
        model.Sections.push_back(std::move(section));
    }
    // The counts in the header are not derived from the list here, so they must be set to match it
    // before saving.
    model.Header.NumSections = model.Header.NumTailers = std::uint32_t(sizes.size());
    model.SaveToFile(file);
    return file;
}

// What copy-box must make of the target section: the core's routines on the same box, its
// normals turned with it unless they are kept.
TPasteResult Expected(const TVoxelSection& from, TVoxelSection& to, const TCell& corner,
                      const TCell& opposite, const std::vector<TBlockMove>& steps, const TCell& at,
                      bool emptyToo, bool keepNormals) {
    // The corners may come in any order, so `corner` need not be the low end of the box. What
    // follows must keep the two apart.
    const TCellBox box = TCellBox::Between(corner, opposite);
    TSelection selection(from);
    selection.SelectBox(box, TCombine::Replace);
    TVoxelBlock block = CopySelection(from, selection);
    // The last argument is the corner's cell counted from the low end of the box, and `landing` is
    // where that cell lies once the steps are done. For corners 6 5 4 and 2 1 0 the low end is 2 1
    // 0, so the corner is cell 4 4 4 of the block.
    const TCell landing =
        MoveBlock(block, steps, {corner.X - box.Low.X, corner.Y - box.Low.Y, corner.Z - box.Low.Z});
    // In the cases compared here both files have the same normals mode, so this remap carries the
    // turn alone; going from one table to another is tested separately below.
    if (!keepNormals) {
        RemapNormals(block.StoredCells(), NormalsRemap(from.Tailer.NormalsMode,
                                                       to.Tailer.NormalsMode, AxisTurnOf(steps)));
    }
    // Taking `landing` away puts the corner's cell, not the low end of the block, on `at`. With no
    // steps, landing 4 4 4 and `at` 5 5 5, the block starts at 1 1 1.
    return PasteBlock(to, block, {at.X - landing.X, at.Y - landing.Y, at.Z - landing.Z}, emptyToo);
}

TEST_F(Cli, CopyBoxPastesAsTheCoreDoes) {
    const fs::path src = WriteModel(Dir / "src.vxl", {{4, 4, 4}, {9, 8, 7}}, 1, 2);
    // The target has the same voxel in each cell. An empty source cell thus shows in the result:
    // it clears that voxel with --empty-too and leaves it alone without. An empty target could not
    // tell the two apart.
    const fs::path dst =
        WriteModel(Dir / "dst.vxl", {{6, 5, 4}, {10, 10, 10}}, 2, 0, UsedMask | (99 << 8) | 9);
    struct Case {
        const char* Name;
        TCell Corner, Opposite, At;
        std::vector<TBlockMove> Steps;
        bool EmptyToo;
        int ToSection;
        // The default lets the cases that turn normals as usual leave this field out.
        bool KeepNormals = false;
    };
    // Worked extents: "clipped" lays 9 x 8 x 7 cells at 3 -2 1 on a grid of 6 x 5 x 4, so just x 3
    // to 5, y 0 to 4 and z 1 to 3 receive any, 45 cells of 504. "turned about z" takes a box of 5
    // x 2 x 3 to 2 x 5 x 3, which covers x 6 to 7, y 1 to 5 and z 2 to 4. Turns about different
    // axes do not commute, so the mixed case needs its steps run in the order given.
    const Case cases[] = {
        {"inside", {1, 2, 3}, {4, 5, 6}, {2, 3, 4}, {}, false, 1},
        {"empty cells too", {1, 2, 3}, {4, 5, 6}, {2, 3, 4}, {}, true, 1},
        {"corners given high first", {6, 5, 4}, {2, 1, 0}, {5, 5, 5}, {}, false, 1},
        {"clipped", {0, 0, 0}, {8, 7, 6}, {3, -2, 1}, {}, true, 0},
        {"turned about z", {1, 1, 1}, {5, 2, 3}, {7, 1, 2}, {{true, 2}}, true, 1},
        {"turns and flips in order",
         {0, 1, 2},
         {3, 6, 4},
         {4, 4, 4},
         {{true, 0}, {false, 1}, {true, 1}, {false, 2}, {true, 2}},
         false,
         1},
        {"turned, its normals kept", {1, 1, 1}, {5, 2, 3}, {7, 1, 2}, {{true, 2}}, true, 1, true},
    };
    TVoxel source;
    source.LoadFromFile(src);
    for (const Case& c : cases) {
        // The paths convert to strings by themselves. The files stand between the options on
        // purpose, and "clipped" passes -2 after --at, so the parser has to take a negative number
        // as a value and not as an option.
        std::vector<std::string> args = {"copy-box",
                                         src,
                                         "--section",
                                         "1",
                                         "--box",
                                         std::to_string(c.Corner.X),
                                         std::to_string(c.Corner.Y),
                                         std::to_string(c.Corner.Z),
                                         std::to_string(c.Opposite.X),
                                         std::to_string(c.Opposite.Y),
                                         std::to_string(c.Opposite.Z),
                                         dst,
                                         Dir / "out.vxl",
                                         "--to-section",
                                         std::to_string(c.ToSection),
                                         "--at",
                                         std::to_string(c.At.X),
                                         std::to_string(c.At.Y),
                                         std::to_string(c.At.Z)};
        // Turns and flips go out as one mixed sequence, in the order in which `Expected` applies
        // them. Axis 0, 1 or 2 becomes x, y or z.
        for (const TBlockMove& step : c.Steps) {
            args.push_back(step.Turn ? "--turn" : "--flip");
            args.push_back(std::string(1, char('x' + step.Axis)));
        }
        if (c.EmptyToo) {
            args.push_back("--empty-too");
        }
        if (c.KeepNormals) {
            args.push_back("--keep-normals");
        }
        const TRun r = Run(args);
        ASSERT_EQ(r.Status, 0) << c.Name << ": " << r.Err;

        // The target is loaded afresh for each case, because `Expected` pastes into it. Kept from
        // one case to the next, the pastes would pile up, while the command starts from the
        // untouched file each time.
        TVoxel expected, out;
        expected.LoadFromFile(dst);
        const TPasteResult result =
            Expected(*source.Sections[1], *expected.Sections[std::size_t(c.ToSection)], c.Corner,
                     c.Opposite, c.Steps, c.At, c.EmptyToo, c.KeepNormals);
        // A paste that changed nothing would make the comparison of cells below pass without
        // proving anything.
        EXPECT_GT(result.Changed, 0u) << c.Name;
        const std::string counts = std::to_string(result.Copied) + " voxels copied from " +
                                   "section 1 (S1), " + std::to_string(result.Clipped) +
                                   " clipped at its grid\n";
        // The whole output is compared, so this also holds that no note about converted normals
        // appears when both sections use the same table.
        EXPECT_EQ(r.Out, "Section " + std::to_string(c.ToSection) + " (S" +
                             std::to_string(c.ToSection) + "): " + counts)
            << c.Name;
        out.LoadFromFile(Dir / "out.vxl");
        ASSERT_TRUE(out.Loaded) << c.Name;
        ASSERT_EQ(out.Sections.size(), 2u);
        // Both sections are compared, so a change to the one that was not the target fails too.
        // `std::equal` with both ends given also compares the lengths and cannot run past the
        // shorter range.
        for (std::size_t k = 0; k < 2; ++k) {
            const auto a = out.Sections[k]->Cells(), b = expected.Sections[k]->Cells();
            EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << c.Name << " " << k;
        }
    }
}

// A Red Alert 2 box pasted into a Tiberian Sun section: each normal becomes the Tiberian Sun
// entry nearest to its vector (worked out by hand from the tables), turned with the box first;
// --keep-normals keeps the indices.
TEST_F(Cli, CopyBoxTakesNormalsToTheTargetsTable) {
    auto write = [&](const fs::path& file, int mode, int ySize) {
        TVoxel model;
        const auto& bytes = BuiltinModel();
        model.LoadFromBytes(bytes.data(), bytes.size());
        model.Sections.clear();
        model.Sections.push_back(std::make_unique<TVoxelSection>("S", 0, 5, ySize, 1));
        model.Sections[0]->Tailer.NormalsMode = std::uint8_t(mode);
        const std::uint8_t normals[5] = {0, 1, 7, 232, 244};
        // Mode 4 alone gets voxels; the Tiberian Sun file stays empty, so whatever is found in it
        // later came from the copy. The first value, 20 + x, differs for each voxel and shows
        // which one landed where.
        for (int x = 0; mode == 4 && x < 5; ++x) {
            model.Sections[0]->SetVoxel(x, 0, 0, {std::uint8_t(20 + x), normals[x], 0, 1});
        }
        model.Header.NumSections = model.Header.NumTailers = 1;
        model.SaveToFile(file);
        return file;
    };
    // The target is 5 cells deep in y so that the row of 5 still fits after a turn about z.
    const fs::path src = write(Dir / "ra2.vxl", 4, 1), dst = write(Dir / "ts.vxl", 2, 5);
    auto copy = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {
            "copy-box", src,           "--section",    "0", "--box", "0", "0", "0", "4", "0", "0",
            dst,        Dir / "o.vxl", "--to-section", "0", "--at",  "0", "0", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        const TRun r = Run(args);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return one.
        EXPECT_EQ(r.Status, 0) << r.Err;
        auto out = std::make_unique<TVoxel>();
        out->LoadFromFile(Dir / "o.vxl");
        return std::make_pair(r, std::move(out));
    };

    // RA2 0 (0.527, -0.360, -0.770): TS 5 at 0.979 over 6 at 0.915. RA2 1 (0.150, 0.436,
    // 0.887): TS 31, 0.953 over 26's 0.936. RA2 7 (-0.999, -0.011, 0.045): TS 15, 0.953 over 21's
    // 0.925. RA2 232 (0.041, 0.024, 0.999): TS 32, 0.995. 244 lies past both tables.
    {
        const auto [r, out] = copy({});
        EXPECT_EQ(r.Out, "Section 0 (S): 5 voxels copied from section 0 (S), 0 clipped at its "
                         "grid; Red Alert 2 normals converted to the nearest Tiberian Sun ones\n");
        // The last entry is the index past both tables, which has to come through unchanged.
        const int want[5] = {5, 31, 15, 32, 244};
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(out->Sections[0]->GetVoxel(x, 0, 0),
                      (TVoxelUnpacked{std::uint8_t(20 + x), std::uint8_t(want[x]), 0, 1}))
                << x;
        }
        // The target keeps its own mode; the indices are fitted to it, not the other way round.
        EXPECT_EQ(out->Sections[0]->Tailer.NormalsMode, 2);
    }
    // Turned about z, the row runs along y from the landing cell: RA2 0 turned is (0.360,
    // 0.527, -0.770), TS 1 at 0.994 over 0 at 0.896; RA2 7 turned (0.011, -0.999, 0.045), TS 17
    // at 0.977 over 16 at 0.923.
    {
        // The turn takes cell x 0 0 of the row to 0 x 0, so y 0, 2 and 4 hold what were x 0, 2 and
        // 4, with the source indices 0, 7 and 244.
        const auto [r, out] = copy({"--turn", "z"});
        EXPECT_NE(r.Out.find("5 voxels copied"), std::string::npos) << r.Out;
        EXPECT_EQ(out->Sections[0]->GetVoxel(0, 0, 0).Normal, 1);
        EXPECT_EQ(out->Sections[0]->GetVoxel(0, 2, 0).Normal, 17);
        EXPECT_EQ(out->Sections[0]->GetVoxel(0, 4, 0).Normal, 244);
    }
    {
        // The exact text also shows that the note about the conversion is gone when nothing is
        // converted.
        const auto [r, out] = copy({"--keep-normals"});
        EXPECT_EQ(r.Out, "Section 0 (S): 5 voxels copied from section 0 (S), 0 clipped at its "
                         "grid\n");
        const int kept[5] = {0, 1, 7, 232, 244};
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(out->Sections[0]->GetVoxel(x, 0, 0).Normal, kept[x]) << x;
        }
    }
}

TEST_F(Cli, CopyBoxWritesNothingForAWrongCall) {
    const fs::path src = WriteModel(Dir / "src.vxl", {{4, 4, 4}}, 1, 2);
    const fs::path dst = WriteModel(Dir / "dst.vxl", {{5, 5, 5}}, 2, 3);
    const std::string before = Slurp(dst);
    // With --in-place the target is also the output, so a call that wrote before it was refused
    // would change the very file compared below.
    auto call = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"copy-box", src, dst, "--in-place"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const std::vector<std::string> box = {"--box", "0", "0", "0", "3", "3", "3"};
    // The first list is taken by value, so `box` and `sections` stay as they are for the next
    // case.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> sections = {"--section", "0", "--to-section", "0"};
    struct Case {
        std::vector<std::string> Args;
        int Status;
        const char* Says;
    };
    // Status 2 stands for a wrong call, even when it takes the model to see it, as with a section
    // that does not exist; status 1 is for the file that cannot be opened. The box to 4 3 3 fails
    // by one cell, as x runs from 0 to 3. --at 5 is the first place past a grid of 5. At -4 the
    // turned box covers x -7 to -4.
    const Case wrong[] = {
        {call(with(box, {"--section", "0", "--at", "0", "0", "0"})), 2, "--to-section"},
        {call(with(box, with(sections, {"--at", "0", "0"}))), 2, "needs 3 values"},
        {call(with(box, with(sections, {"--at", "0", "0", "0", "--turn", "w"}))), 2,
         "--turn must be x, y or z"},
        {call(with(box, with(sections, {"--at", "0", "0", "0", "--flip"}))), 2, "needs 1 value"},
        {call(with({"--box", "0", "0", "0", "4", "3", "3"},
                   with(sections, {"--at", "0", "0", "0"}))),
         2, "the box reaches outside section 0 (S0) of 4 x 4 x 4 cells"},
        {call(with({"--box", "-1", "0", "0", "3", "3", "3"},
                   with(sections, {"--at", "0", "0", "0"}))),
         2, "--box must be"},
        {call(with(box, {"--section", "1", "--to-section", "0", "--at", "0", "0", "0"})), 2,
         "--section 1 is not one"},
        {call(with(box, {"--section", "0", "--to-section", "3", "--at", "0", "0", "0"})), 2,
         "--to-section 3 is not one"},
        {call(with(box, with(sections, {"--at", "5", "0", "0"}))), 2,
         "wholly outside section 0 (S0); nothing was written"},
        {call(with(box, with(sections, {"--at", "-4", "0", "0", "--turn", "z"}))), 2,
         "wholly outside"},
        {{"copy-box", src, dst, "--section", "0", "--to-section", "0", "--at", "0", "0", "0",
          "--box", "0", "0", "0", "1", "1", "1"},
         2,
         "missing OUT"},
        {{"copy-box", Dir / "absent.vxl", dst, "--in-place", "--section", "0", "--to-section", "0",
          "--at", "0", "0", "0", "--box", "0", "0", "0", "1", "1", "1"},
         1,
         "Cannot open file"},
    };
    for (const Case& c : wrong) {
        const TRun r = Run(c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Says << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
        // The bytes are compared, not the voxels, so even a rewrite with the same content but
        // another layout would fail.
        EXPECT_EQ(Slurp(dst), before) << c.Says;
    }
    // A turn pivots about the box's cell X0 Y0 Z0: turned about z, the box reaches from X Y Z
    // towards lower x, so the same place that was wholly outside now takes it.
    const TRun turned =
        Run(call(with(box, with(sections, {"--at", "4", "0", "0", "--turn", "z"}))));
    EXPECT_EQ(turned.Status, 0) << turned.Err;
}

} // namespace
} // namespace quolm
