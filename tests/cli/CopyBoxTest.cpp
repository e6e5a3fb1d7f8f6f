// quolm-cli copy-box run as a process: its output file read back against the core's copy,
// turns, flips and paste of the same box, and its wrong calls, which write nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/BlockTurns.h"
#include "editing/Selection.h"
#include "editing/VoxelBlock.h"
#include "model/Voxel.h"
#include "tests/cli/CliFixture.h"

namespace quolm {
namespace {

// A model of the sections of these sizes, each cell a voxel of its own with a chance of one in
// `oneIn` (0: none), or under every other cell the word `under` (a voxel) when it is not 0.
fs::path WriteModel(const fs::path& file, const std::vector<std::vector<int>>& sizes,
                    std::uint32_t seed, int oneIn, TVoxelPacked under = 0) {
    TVoxel model;
    const auto& bytes = BuiltinModel();
    model.LoadFromBytes(bytes.data(), bytes.size());
    model.Sections.clear();
    std::uint32_t state = seed;
    for (const std::vector<int>& s : sizes) {
        auto section =
            std::make_unique<TVoxelSection>("S" + std::to_string(model.Sections.size()),
                                            std::uint32_t(model.Sections.size()), s[0], s[1], s[2]);
        for (TVoxelPacked& w : section->Cells()) {
            state = state * 1664525u + 1013904223u;
            w = oneIn > 0 && (state >> 10) % std::uint32_t(oneIn) == 0 ? UsedMask | (state >> 16)
                                                                       : under;
        }
        section->CreateViews();
        model.Sections.push_back(std::move(section));
    }
    model.Header.NumSections = model.Header.NumTailers = std::uint32_t(sizes.size());
    model.SaveToFile(file);
    return file;
}

// What copy-box must make of the target section: the core's routines on the same box.
TPasteResult Expected(const TVoxelSection& from, TVoxelSection& to, const TCell& corner,
                      const TCell& opposite, const std::vector<TBlockMove>& steps, const TCell& at,
                      bool emptyToo) {
    const TCellBox box = TCellBox::Between(corner, opposite);
    TSelection selection(from);
    selection.SelectBox(box, TCombine::Replace);
    TVoxelBlock block = CopySelection(from, selection);
    const TCell landing =
        MoveBlock(block, steps, {corner.X - box.Low.X, corner.Y - box.Low.Y, corner.Z - box.Low.Z});
    return PasteBlock(to, block, {at.X - landing.X, at.Y - landing.Y, at.Z - landing.Z}, emptyToo);
}

TEST_F(Cli, CopyBoxPastesAsTheCoreDoes) {
    const fs::path src = WriteModel(Dir / "src.vxl", {{4, 4, 4}, {9, 8, 7}}, 1, 2);
    const fs::path dst =
        WriteModel(Dir / "dst.vxl", {{6, 5, 4}, {10, 10, 10}}, 2, 0, UsedMask | (99 << 8) | 9);
    struct Case {
        const char* Name;
        TCell Corner, Opposite, At;
        std::vector<TBlockMove> Steps;
        bool EmptyToo;
        int ToSection;
    };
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
    };
    TVoxel source;
    source.LoadFromFile(src);
    for (const Case& c : cases) {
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
        for (const TBlockMove& step : c.Steps) {
            args.push_back(step.Turn ? "--turn" : "--flip");
            args.push_back(std::string(1, char('x' + step.Axis)));
        }
        if (c.EmptyToo) {
            args.push_back("--empty-too");
        }
        const TRun r = Run(args);
        ASSERT_EQ(r.Status, 0) << c.Name << ": " << r.Err;

        TVoxel expected, out;
        expected.LoadFromFile(dst);
        const TPasteResult result =
            Expected(*source.Sections[1], *expected.Sections[std::size_t(c.ToSection)], c.Corner,
                     c.Opposite, c.Steps, c.At, c.EmptyToo);
        EXPECT_GT(result.Changed, 0u) << c.Name;
        const std::string counts = std::to_string(result.Copied) + " voxels copied from " +
                                   "section 1 (S1), " + std::to_string(result.Clipped) +
                                   " clipped at its grid\n";
        EXPECT_EQ(r.Out, "Section " + std::to_string(c.ToSection) + " (S" +
                             std::to_string(c.ToSection) + "): " + counts)
            << c.Name;
        out.LoadFromFile(Dir / "out.vxl");
        ASSERT_TRUE(out.Loaded) << c.Name;
        ASSERT_EQ(out.Sections.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            const auto a = out.Sections[k]->Cells(), b = expected.Sections[k]->Cells();
            EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << c.Name << " " << k;
        }
    }
}

TEST_F(Cli, CopyBoxWritesNothingForAWrongCall) {
    const fs::path src = WriteModel(Dir / "src.vxl", {{4, 4, 4}}, 1, 2);
    const fs::path dst = WriteModel(Dir / "dst.vxl", {{5, 5, 5}}, 2, 3);
    const std::string before = Slurp(dst);
    auto call = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"copy-box", src, dst, "--in-place"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const std::vector<std::string> box = {"--box", "0", "0", "0", "3", "3", "3"};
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
