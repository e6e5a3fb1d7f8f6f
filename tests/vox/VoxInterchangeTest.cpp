// Models to .vox and back: placement, colours, refusals, normals of the chosen game.

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "VoxFixtures.h"
#include "normals/ShippedNormals.h"
#include "resources/Palettes.h"
#include "resources/Resources.h"
#include "vox/VoxExport.h"
#include "vox/VoxImport.h"

namespace quolm {
namespace {

using namespace quolm::test;

// A loaded model on the built-in header with sections of the given sizes, whose cell (0,0,0)
// sits at the given scene cell.
struct TSectionShape {
    std::string Name;
    int X, Y, Z;
    std::array<int, 3> Corner;
};

// The built-in model is loaded first so that the header and its palette are filled in; only its
// sections are replaced.
std::unique_ptr<TVoxel> MakeModel(const std::vector<TSectionShape>& shapes) {
    auto model = std::make_unique<TVoxel>();
    const auto& bytes = BuiltinModel();
    model->LoadFromBytes(bytes.data(), bytes.size());
    model->Sections.clear();
    for (const TSectionShape& s : shapes) {
        auto section = std::make_unique<TVoxelSection>(s.Name, 0, s.X, s.Y, s.Z);
        for (int a = 0; a < 3; ++a) { // one unit per cell, as an import gives
            // Body's x has 9 cells from corner -4, so its bounds run from -4 to 5.
            section->Tailer.MinBounds[a] = float(s.Corner[std::size_t(a)]);
            section->Tailer.MaxBounds[a] = float(s.Corner[std::size_t(a)] + section->Size(a));
        }
        model->Sections.push_back(std::move(section));
    }
    // The header still holds the built-in model's counts, so both are set to the new number of
    // sections.
    model->Header.NumSections = model->Header.NumTailers = std::uint32_t(shapes.size());
    return model;
}

// Export and import share one palette, so each voxel's colour can be found again exactly at its
// own index.
std::unique_ptr<TVoxel> RoundTrip(const TVoxel& model, const TRgbPalette& palette,
                                  int normalsMode = 4) {
    const TBytes bytes = WriteVox(ExportVox(model, palette).Scene);
    TVoxImportOptions options;
    options.Palette = palette;
    options.NormalsMode = normalsMode;
    auto back = std::make_unique<TVoxel>();
    const TVoxImportReport report = ImportVoxBytes(bytes.data(), bytes.size(), options, *back);
    // An ASSERT cannot be used in a function that returns a value, so after a failed import the
    // caller still gets the model and must check its sections before indexing them.
    EXPECT_TRUE(report.Ok()) << report.Message;
    return back;
}

TEST(VoxInterchange, RoundTripKeepsEveryVoxelsPlaceAndColour) {
    // Odd and even sizes are mixed because the file places a model by its middle, rounded down:
    // Body goes out at -4 + 4, -6 + 5, 0 + 2, and the import has to take the same halves off
    // again. 255 is also the longest side tried here; 256 is refused further down.
    auto model = MakeModel({{"Body", 9, 11, 5, {-4, -6, 0}}, {"Turret", 6, 4, 255, {3, 7, -20}}});
    int colour = 1;
    for (const auto& section : model->Sections) {
        for (int x = 0; x < section->XSize(); ++x) {
            for (int y = 0; y < section->YSize(); ++y) {
                // Used and empty cells alternate like a chessboard, so a shift of one cell along
                // an axis would show in the comparison.
                for (int z = (x + y) % 2; z < section->ZSize(); z += 2) {
                    section->SetVoxel(x, y, z, {std::uint8_t(colour), 7, 0, 1});
                    // 255 % 255 + 1 is 1, so colour 0 is left out: the export would write it as
                    // another entry and the index would not come back.
                    colour = colour % 255 + 1; // every colour 1..255, many times
                }
            }
        }
    }
    // The built-in palette repeats entries (204..254 are one colour): indices still survive.
    for (const TRgbPalette& palette : {BuiltinPalette(), TRgbPalette{}}) {
        // In the second palette all entries are equal, so a search by colour alone would give
        // every voxel the same index. The round trip holds only if an exact match at the file's
        // own index is preferred.
        const auto imported = RoundTrip(*model, palette);
        const TVoxel& back = *imported;
        ASSERT_EQ(back.Sections.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            const TVoxelSection &a = *model->Sections[k], &b = *back.Sections[k];
            EXPECT_EQ(b.GetName(), a.GetName());
            // The sizes must agree before the cells are compared: the loop below uses one flat
            // index for both lists, which means the same place, and stays inside b, only then.
            ASSERT_EQ(b.XSize(), a.XSize());
            ASSERT_EQ(b.YSize(), a.YSize());
            ASSERT_EQ(b.ZSize(), a.ZSize());
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_FLOAT_EQ(b.Tailer.MinBounds[axis], a.Tailer.MinBounds[axis]);
                EXPECT_FLOAT_EQ(b.Tailer.MaxBounds[axis], a.Tailer.MaxBounds[axis]);
            }
            for (std::size_t i = 0; i < a.Cells().size(); ++i) {
                ASSERT_EQ(IsUsed(b.Cells()[i]), IsUsed(a.Cells()[i])) << i;
                // Normals are left out of the comparison, since every voxel went in with normal 7
                // and the format does not carry it.
                ASSERT_EQ(PackedColour(b.Cells()[i]), PackedColour(a.Cells()[i])) << i;
            }
        }
        // The palette in use becomes the model's own.
        EXPECT_EQ(PaletteFromRgbBytes(&back.Header.Palette[0][0]), palette);
    }
}

TEST(VoxInterchange, ImportedSectionsTakeOneUnitPerCellAtTheirScenePlace) {
    TVoxBytes chunks;
    // The scene graph runs from transform 0 to group 1, transform 2, shape 3 and then model 0.
    // Only transform 2 has a name and a translation, and the section takes both.
    chunks.Chunk("SIZE", SizeChunk(4, 6, 2))
        .Chunk("XYZI", TVoxBytes().Int(1).Voxel(0, 0, 0, 1))
        .Chunk("nTRN", Transform(0, "", 1, ""))
        .Chunk("nGRP", Group(1, {2}))
        .Chunk("nTRN", Transform(2, "Arm", 3, "10 0 5"))
        .Chunk("nSHP", Shape(3, 0));
    const TBytes file = VoxFile(chunks);
    TVoxImportOptions options;
    options.Palette = BuiltinPalette();
    TVoxel model;
    ASSERT_TRUE(ImportVoxBytes(file.data(), file.size(), options, model).Ok());
    const TVoxelSectionTailer& t = model.Sections.at(0)->Tailer;
    // Cell (0, 0, 0) sits at 10 - 2, 0 - 3, 5 - 1; each cell is one unit.
    EXPECT_EQ(std::vector<float>(t.MinBounds, t.MinBounds + 3), (std::vector<float>{8, -3, 4}));
    EXPECT_EQ(std::vector<float>(t.MaxBounds, t.MaxBounds + 3), (std::vector<float>{12, 3, 6}));
    // The scale is the one every new section gets.
    EXPECT_EQ(t.Scale, TVoxelSection("New", 0, 1, 1, 1).Tailer.Scale);
}

TEST(VoxInterchange, ImportMapsColoursToTheNearestEntryAndNeverToZero) {
    TVoxBytes rgba;
    const std::uint8_t colours[][3] = {{250, 5, 5}, {0, 0, 0}, {3, 3, 3}, {0, 200, 0}};
    for (int i = 0; i < 256; ++i) {
        // Voxel colours count from 1, so voxels 1 to 4 use the first four entries of this chunk;
        // the other 252 repeat the first.
        const std::uint8_t* c = colours[i < 4 ? i : 0];
        rgba.Bytes.insert(rgba.Bytes.end(), {c[0], c[1], c[2], 255});
    }
    TVoxBytes chunks;
    chunks.Chunk("SIZE", SizeChunk(4, 1, 1))
        .Chunk("XYZI", TVoxBytes()
                           .Int(4)
                           .Voxel(0, 0, 0, 1)
                           .Voxel(1, 0, 0, 2)
                           .Voxel(2, 0, 0, 3)
                           .Voxel(3, 0, 0, 4))
        .Chunk("RGBA", rgba);
    const TBytes file = VoxFile(chunks);
    // None of the four file colours equals the palette entry at its own index, so each has to be
    // searched for.
    TRgbPalette palette{};
    palette.fill({255, 255, 255});
    palette[0] = {0, 0, 0};
    palette[1] = {255, 0, 0};
    palette[2] = {0, 255, 0};
    palette[3] = {60, 200, 60};
    palette[4] = {90, 90, 90};
    TVoxImportOptions options;
    options.Palette = palette;
    TVoxel model;
    TVoxImportReport report = ImportVoxBytes(file.data(), file.size(), options, model);
    ASSERT_TRUE(report.Ok()) << report.Message;
    const TVoxelSection& s = *model.Sections[0];
    EXPECT_EQ(s.GetVoxel(0, 0, 0).Colour, 1); // the red
    EXPECT_EQ(s.GetVoxel(1, 0, 0).Colour, 0); // exactly entry 0
    EXPECT_EQ(s.GetVoxel(2, 0, 0).Colour, 4); // near black: the grey, not 0
    EXPECT_EQ(s.GetVoxel(3, 0, 0).Colour, 3); // nearer in L*a*b* than pure green
    // The two counts add up to the four colours in use; the repeats that fill up the chunk add
    // nothing.
    EXPECT_EQ(report.ExactColours, 1);
    EXPECT_EQ(report.NearestColours, 3);
    // A model without a name is called VOX and its index in the scene.
    EXPECT_EQ(s.GetName(), "VOX0");
    EXPECT_EQ(s.Tailer.NormalsMode, 4);
}

TEST(VoxInterchange, ImportRefusals) {
    TVoxScene scene;
    TVoxModel small, big;
    small.SizeX = small.SizeY = small.SizeZ = 2;
    big.SizeX = 10;
    big.SizeY = 256;
    big.SizeZ = 3;
    scene.Models = {small, big};
    TVoxImportOptions options;
    TVoxel model;
    TVoxImportReport report = ImportVox(scene, options, model);
    EXPECT_FALSE(report.Ok());
    // One section that is too large refuses the whole scene, even though the first model would
    // fit.
    EXPECT_FALSE(model.Loaded);
    EXPECT_NE(report.Message.find("\"VOX1\" is 10 x 256 x 3"), std::string::npos) << report.Message;
    scene.Models[1].Name = "Tower";
    EXPECT_NE(ImportVox(scene, options, model).Message.find("\"Tower\""), std::string::npos);

    scene.Models = {small};
    // Eight cells at four bytes each take 32 bytes, one more than this limit.
    options.GridByteLimit = 31;
    EXPECT_FALSE(ImportVox(scene, options, model).Ok());
    scene.Models.clear();
    // The limit is put back so that the refusal can only come from the empty scene.
    options.GridByteLimit = MaxModelGridBytes;
    EXPECT_FALSE(ImportVox(scene, options, model).Ok());

    const auto dir = std::filesystem::temp_directory_path();
    EXPECT_NE(ImportVoxFile(dir.string(), options, model).Message.find("folder"),
              std::string::npos);
    EXPECT_FALSE(ImportVoxFile((dir / "no-such-quolm.vox").string(), options, model).Ok());
    // The magic letters are right, but the data ends after the version number with no MAIN chunk,
    // so the letters alone are not enough.
    const TBytes junk{'V', 'O', 'X', ' ', 1, 0, 0, 0};
    EXPECT_NE(ImportVoxBytes(junk.data(), junk.size(), options, model)
                  .Message.find("Not a MagicaVoxel file"),
              std::string::npos);
}

TEST(VoxInterchange, ImportedModelTakesTheGamesShippedNormals) {
    auto model = MakeModel({{"Cube", 3, 3, 3, {0, 0, 0}}});
    for (int i = 0; i < 27; ++i) {
        // The index is split into x, y and z with z running fastest: 14 gives (1, 1, 2).
        model->Sections[0]->SetVoxel(i / 9, i / 3 % 3, i % 3, {5, 0, 0, 1});
    }
    for (const int mode : {2, 4}) {
        auto imported = RoundTrip(*model, BuiltinPalette(), mode);
        TVoxel& back = *imported;
        const TSchemeApplyCounts counts =
            ApplyShippedNormals(back, mode, std::string(QUOLM_SOURCE_DIR) + "/data");
        // Of the 27 voxels only the middle one, (1, 1, 1), has neighbours on all sides; it is
        // counted as redundant and the other 26 get normals.
        EXPECT_EQ(counts.Applied, 26) << mode;
        EXPECT_EQ(counts.Redundant, 1) << mode;
        // The folder does not exist, so this scheme is not read from there. Its normals are
        // indexed by a sum of one bit per open side, here 50.
        const TNormalsScheme scheme = ShippedNormalsScheme(mode, "/no/such/folder");
        // The corner voxel (0, 0, 0) is open towards FRONT (low x), LEFT (low y), BOTTOM.
        EXPECT_EQ(back.Sections[0]->GetVoxel(0, 0, 0).Normal, scheme.Normals[2 + 16 + 32]);
        EXPECT_EQ(back.Sections[0]->Tailer.NormalsMode, mode);
    }
}

TEST(VoxInterchange, ExportWritesColourZeroAsTheNearestOtherEntry) {
    auto model = MakeModel({{"A", 4, 4, 4, {-2, -2, -2}}});
    // The voxels are set out of order on purpose: the export lists them by cell, x first, as the
    // expected list shows.
    model->Sections[0]->SetVoxel(1, 2, 3, {0, 9, 0, 1});
    model->Sections[0]->SetVoxel(0, 0, 0, {0, 9, 0, 1});
    model->Sections[0]->SetVoxel(3, 3, 3, {200, 9, 0, 1});
    TRgbPalette palette{};
    palette.fill({255, 255, 255});
    palette[0] = {10, 10, 10};
    palette[77] = {12, 12, 12};
    const TVoxExportReport report = ExportVox(*model, palette);
    EXPECT_EQ(report.ZeroVoxels, 2u);
    EXPECT_EQ(report.ZeroWrittenAs, 77);
    ASSERT_EQ(report.Scene.Models.size(), 1u);
    const TVoxModel& m = report.Scene.Models[0];
    EXPECT_EQ(m.Voxels, (std::vector<TVoxVoxel>{{0, 0, 0, 77}, {1, 2, 3, 77}, {3, 3, 3, 200}}));
    EXPECT_EQ(m.Translation, (std::array<int, 3>{0, 0, 0})); // -2 + floor(4 / 2)
    EXPECT_EQ(m.Name, "A");
    // Entry 77 keeps its own colour in the written palette, so the two voxels change slightly,
    // from 10, 10, 10 to 12, 12, 12.
    EXPECT_EQ(report.Scene.Palette[77], (TVoxRgba{12, 12, 12, 255}));
    EXPECT_NE(report.Message.find("2 voxels of colour 0 were written as colour 77"),
              std::string::npos)
        << report.Message;
    EXPECT_NE(report.Message.find("Normals are not part of the format"), std::string::npos);
    // A missing folder is reported through the result's kind and a message naming the path.
    const TFileResult written = ExportVoxFile(*model, palette, "/no/such/folder/out.vox");
    EXPECT_EQ(written.Kind, TResultKind::CannotWrite);
    EXPECT_NE(written.Message.find("/no/such/folder/out.vox"), std::string::npos)
        << written.Message;
}

} // namespace
} // namespace quolm
