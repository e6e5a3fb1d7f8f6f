// quolm-cli against crafted files: work and output in proportion to what the files hold,
// names that cannot drive the terminal, and exports the importer takes back.

#include <cstring>
#include <gtest/gtest.h>

#include "hva/HVA.h"
#include "model/Voxel.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/EmptySpanModel.h"
#include "vox/VoxFile.h"

namespace quolm {
namespace {

// A model file of `sections` sections of the given sizes, each with one voxel where it has
// room for one.
std::vector<std::uint8_t> ModelBytes(const std::vector<std::array<int, 3>>& sizes,
                                     const std::string& name = "Body") {
    // As a loaded model brings a filled-in header, only the sections and their counts have to be
    // replaced.
    TVoxel model;
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    model.LoadFromBytes(builtin.data(), builtin.size());
    model.Sections.clear();
    for (const auto& [x, y, z] : sizes) {
        auto section = std::make_unique<TVoxelSection>(name, 0, x, y, z);
        // A size of 0 on any axis leaves no cell at all, so there is no 0 0 0 to set.
        if (x > 0 && y > 0 && z > 0) {
            section->SetVoxel(0, 0, 0, {20, 1, 0, 1});
        }
        model.Sections.push_back(std::move(section));
    }
    // The counts must follow the list, also when it is empty: a model of no section has to say 0.
    model.Header.NumSections = model.Header.NumTailers = std::uint32_t(sizes.size());
    return model.SaveToBytes();
}

TEST_F(Cli, AnimationsDrawNoMoreFramesThanTheyHoldOrAreAllowed) {
    // 24 bytes: 4,294,967,295 frames of no section, beside a model of no section.
    VoxelAnimation endless;
    // No section means no matrices, so the frame count costs nothing to store. A tool that trusted
    // it would loop over four billion frames for a file of 24 bytes.
    endless.Resize(0xFFFFFFFFu, 0);
    ASSERT_TRUE(WriteHVAFile(Dir / "none.hva", endless).Ok());
    ASSERT_EQ(fs::file_size(Dir / "none.hva"), 24u);
    Write(Dir / "none.vxl", ModelBytes({}));
    ASSERT_EQ(fs::file_size(Dir / "none.vxl"), 802u);
    // One entry for each way to write: a folder of frames, a sheet and a single picture. The first
    // names its type because the type of the whole list is deduced from it; the bare braces after
    // it take that type.
    for (const std::vector<std::string>& output :
         {std::vector<std::string>{"--all-frames", Dir / "frames"},
          {"--sheet", Dir / "sheet.png"},
          {Dir / "one.png"}}) {
        std::vector<std::string> words = {"hva-render", Dir / "none.hva"};
        words.insert(words.end(), output.begin(), output.end());
        const TRun r = Run(words);
        EXPECT_EQ(r.Status, 1) << output[0];
        EXPECT_NE(r.Err.find("has 4294967295 frames but no section"), std::string::npos) << r.Err;
    }
    // The refusal has to come before the output folder is made, not just before the first picture.
    EXPECT_FALSE(fs::exists(Dir / "frames"));

    // Five frames of one section: more than --max-frames allows is refused before any picture.
    VoxelAnimation five;
    five.Resize(5, 1);
    ASSERT_TRUE(WriteHVAFile(Dir / "tank.hva", five).Ok());
    Write(Dir / "tank.vxl", ModelBytes({{4, 4, 4}}));
    // Both options are given the same output path, so the single check after the loop covers the
    // folder of the one and the sheet of the other.
    for (const char* option : {"--all-frames", "--sheet"}) {
        const TRun r =
            Run({"hva-render", Dir / "tank.hva", option, Dir / "out", "--max-frames", "4"});
        EXPECT_EQ(r.Status, 1) << option;
        EXPECT_NE(r.Err.find("has 5 frames, more than the 4 that --max-frames allows"),
                  std::string::npos)
            << r.Err;
    }
    EXPECT_FALSE(fs::exists(Dir / "out"));
    // A limit of 0 is a wrong call, status 2, unlike an animation that exceeds a valid limit,
    // which is status 1.
    EXPECT_EQ(
        Run({"hva-render", Dir / "tank.hva", "--sheet", Dir / "s.png", "--max-frames", "0"}).Status,
        2);
    // Within the limit, the tool says how much it writes, and writes that.
    const TRun all =
        Run({"hva-render", Dir / "tank.hva", "--all-frames", Dir / "out", "--max-frames", "5"});
    ASSERT_EQ(all.Status, 0) << all.Err;
    // `rfind` from position 0 matches at the start only, so this asks whether the output begins
    // with the text. It stops before the size, which is not pinned down here.
    EXPECT_EQ(all.Out.rfind("Writing 5 frames of 512 x 512 pixels to '" + (Dir / "out").string() +
                                "' (at most ",
                            0),
              0u)
        << all.Out;
    std::uintmax_t written = 0;
    for (const auto& entry : fs::directory_iterator(Dir / "out")) {
        written += entry.file_size();
    }
    // The folder was shown above not to exist, so these five files all come from this run.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir / "out"), fs::directory_iterator()), 5);
    // The bound is a tenth of the raw size at 3 bytes a pixel: 5 x 512 x 512 x 3 is 3,932,160
    // bytes, so the pictures together must stay below 393,216.
    EXPECT_LT(written, 5u * 512 * 512 * 3 / 10) << "compressed pictures";
}

TEST_F(Cli, ModelsBeyondTheMemoryAllowedAreNotRead) {
    Write(Dir / "empty.vxl", EmptySpanModel(64));
    // The text starts at the file's name, because the folder before it differs from run to run.
    const std::string needs = "empty.vxl' needs 4.2 GB of memory, more than the 1.0 GB allowed";
    for (const char* command : {"check", "render"}) {
        std::vector<std::string> words = {command, Dir / "empty.vxl", "--max-memory", "1GB"};
        // render also needs a picture to write to, where check takes the model alone.
        if (std::string(command) == "render") {
            words.push_back(Dir / "view.png");
        }
        const TRun r = Run(words);
        EXPECT_EQ(r.Status, 1) << command;
        // Both streams are searched, so the test does not depend on which of them a command uses
        // for this message.
        EXPECT_NE((r.Out + r.Err).find(needs), std::string::npos) << command << ": " << r.Err;
    }
    // With --json the refusal too must be JSON, so that a reader of the output need not handle
    // plain text. The limit is written 1G here, which is taken as well as 1GB.
    const TRun json = Run({"check", "--json", Dir / "empty.vxl", "--max-memory", "1G"});
    EXPECT_NE(json.Out.find("{\"loaded\": false, \"code\": null, \"message\": \""),
              std::string::npos)
        << json.Out;
    // Allowed, the model is read; its empty sections take no memory.
    const TRun ok = Run({"check", Dir / "empty.vxl", "--max-memory", "5GB"});
    ASSERT_EQ(ok.Status, 0) << ok.Err;
    // info reads no grid: it describes the model within any limit.
    const TRun info = Run({"info", Dir / "empty.vxl", "--max-memory", "1KB"});
    ASSERT_EQ(info.Status, 0) << info.Err;
    EXPECT_NE(info.Out.find("Sections: 64"), std::string::npos);
    // A limit that is not a size is a wrong call, not a failure to read the model.
    EXPECT_EQ(Run({"check", Dir / "empty.vxl", "--max-memory", "lots"}).Status, 2);

    // 64 MagicaVoxel models of 255^3 with a voxel each: a few kilobytes asking for 4.2 GB.
    TVoxScene scene;
    // 255 x 255 x 255 is 16,581,375 cells, and 64 models make 1,061,208,000, which at four bytes a
    // cell is the 4.2 GB of the message. The limit thus has to be checked against the sizes the
    // file declares, as its own length gives no hint of them.
    for (int k = 0; k < 64; ++k) {
        TVoxModel m;
        m.SizeX = m.SizeY = m.SizeZ = 255;
        m.Voxels.push_back({0, 0, 0, 1});
        scene.Models.push_back(m);
    }
    const std::vector<std::uint8_t> vox = WriteVox(scene);
    EXPECT_LT(vox.size(), 10000u);
    Write(Dir / "big.vox", vox);
    const TRun r =
        Run({"convert", Dir / "big.vox", Dir / "big.vxl", "--game", "ts", "--max-memory", "1GB"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("big.vox' needs 4.2 GB of memory"), std::string::npos) << r.Err;
    // The refusal leaves no output file behind.
    EXPECT_FALSE(fs::exists(Dir / "big.vxl"));
}

TEST_F(Cli, ExportLeavesOutSectionsTheImporterWouldRefuse) {
    Write(Dir / "flat.vxl", ModelBytes({{4, 4, 0}}));
    Write(Dir / "none.vxl", ModelBytes({}));
    // Reading must succeed first, so that the refusals below are known to come from the export and
    // not from the reader.
    ASSERT_EQ(Run({"check", Dir / "flat.vxl"}).Status, 0) << "the reader takes a flat section";
    // The two messages differ because the causes do: one model has a section, but none that fits
    // the format, and the other has none at all.
    const std::pair<const char*, const char*> refused[] = {
        {"flat.vxl", "no section that MagicaVoxel can hold"}, {"none.vxl", "no section to export"}};
    for (const auto& [file, says] : refused) {
        const TRun r = Run({"convert", Dir / file, Dir / "out.vox"});
        EXPECT_EQ(r.Status, 1) << file;
        EXPECT_NE(r.Err.find(says), std::string::npos) << r.Err;
        EXPECT_FALSE(fs::exists(Dir / "out.vox")) << file;
    }
    // Beside a section it can hold, the flat one is named as left out, and the file imports.
    Write(Dir / "both.vxl", ModelBytes({{4, 4, 0}, {3, 3, 3}}));
    const TRun out = Run({"convert", Dir / "both.vxl", Dir / "both.vox"});
    ASSERT_EQ(out.Status, 0) << out.Err;
    EXPECT_NE(out.Out.find("Exported 1 section with 1 voxels."), std::string::npos) << out.Out;
    EXPECT_NE(out.Out.find("Section 0 (Body) is 4 x 4 x 0 cells and was left out"),
              std::string::npos)
        << out.Out;
    // Converting back shows that what the export does write is accepted by the importer.
    const TRun back = Run({"convert", Dir / "both.vox", Dir / "back.vxl", "--game", "ts"});
    EXPECT_EQ(back.Status, 0) << back.Err;
}

TEST_F(Cli, NamesCannotDriveTheTerminal) {
    // In terminal terms: clear the screen, set the window title, a plain backslash, and the single
    // byte that some terminals take for the start of a sequence.
    const std::string hostile = "\x1b[2J\x1b]0;x\x07\\\x9b";
    Write(Dir / "m.vxl", ModelBytes({{2, 2, 2}}, hostile));
    VoxelAnimation a;
    a.Resize(1, 1);
    a.SetName(hostile);
    a.SetSectionName(0, hostile);
    ASSERT_TRUE(WriteHVAFile(Dir / "m.hva", a).Ok());
    // The backslash is doubled as well. Otherwise a name that really contains the text \x1B would
    // look the same as one with the escaped byte.
    const std::string shown = "\\x1B[2J\\x1B]0;x\\x07\\\\\\x9B";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"info", Dir / "m.vxl"}, "Section 0: " + shown + "\n"},
        {{"hva-info", Dir / "m.hva"}, "Name: " + shown + "\n"},
        {{"hva-info", Dir / "m.hva"}, "Section 0: " + shown + "\n"},
        {{"flip", Dir / "m.vxl", Dir / "f.vxl", "--axis", "x"}, "Section 0 (" + shown + "): "}};
    for (const auto& [words, line] : cases) {
        const TRun r = Run(words);
        ASSERT_EQ(r.Status, 0) << words[0] << ": " << r.Err;
        EXPECT_NE(r.Out.find(line), std::string::npos) << r.Out;
        for (const char c : r.Out) {
            // The cast gives bytes from 0x80 up the values 128 to 255 even where char is signed,
            // so text beyond ASCII does not count as a control byte. The byte 9B is covered by the
            // exact line compared above.
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 || byte == '\n') << words[0] << " printed byte " << int(byte);
        }
    }
    // JSON escapes them its own way.
    EXPECT_NE(Run({"info", Dir / "m.vxl", "--json"}).Out.find("\\u001b[2J"), std::string::npos);
}

} // namespace
} // namespace quolm
