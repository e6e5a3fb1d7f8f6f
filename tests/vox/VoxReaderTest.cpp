// The .vox reader on hand-built files: what it reads, and a table of damaged files.

#include <gtest/gtest.h>

#include "VoxFixtures.h"
#include "vox/VoxFile.h"

namespace quolm {
namespace {

using namespace quolm::test;

TVoxScene Read(const TBytes& bytes) {
    TVoxScene scene;
    std::string error;
    EXPECT_TRUE(ReadVox(bytes.data(), bytes.size(), scene, error)) << error;
    return scene;
}

TEST(VoxReader, SingleModelWithoutPaletteOrSceneGraph) {
    TVoxBytes chunks;
    chunks.Chunk("SIZE", SizeChunk(3, 2, 4))
        .Chunk("XYZI", TVoxBytes().Int(3).Voxel(0, 0, 0, 1).Voxel(2, 1, 3, 255).Voxel(3, 0, 0, 9));
    const TVoxScene scene = Read(VoxFile(chunks, 200));
    EXPECT_EQ(scene.Version, 200);
    ASSERT_EQ(scene.Models.size(), 1u);
    const TVoxModel& m = scene.Models[0];
    EXPECT_EQ(m.SizeX, 3);
    EXPECT_EQ(m.SizeY, 2);
    EXPECT_EQ(m.SizeZ, 4);
    // The voxel at x = 3 lies outside its model: left out and counted.
    EXPECT_EQ(m.Voxels, (std::vector<TVoxVoxel>{{0, 0, 0, 1}, {2, 1, 3, 255}}));
    EXPECT_EQ(scene.DroppedVoxels, 1);
    EXPECT_EQ(m.Translation, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(m.Name, "");
    EXPECT_FALSE(scene.HasRgba);
    EXPECT_EQ(scene.Palette[1], (TVoxRgba{255, 255, 255, 255}));
    EXPECT_EQ(scene.Palette[2], (TVoxRgba{255, 255, 204, 255}));
    EXPECT_EQ(scene.Palette, VoxDefaultPalette());
}

TEST(VoxReader, SeveralModelsPlacedByTheSceneGraph) {
    TVoxBytes rgba;
    for (int i = 0; i < 256; ++i) {
        rgba.Bytes.insert(rgba.Bytes.end(), {std::uint8_t(i), 10, 20, 255});
    }
    TVoxBytes chunks;
    chunks.Chunk("PACK", TVoxBytes().Int(2))
        .Chunk("SIZE", SizeChunk(4, 4, 4))
        .Chunk("XYZI", TVoxBytes().Int(1).Voxel(1, 2, 3, 7))
        .Chunk("SIZE", SizeChunk(5, 3, 2))
        .Chunk("XYZI", TVoxBytes().Int(0))
        .Chunk("nTRN", Transform(0, "", 1, "100 0 -50"))
        .Chunk("nGRP", Group(1, {2, 4}))
        .Chunk("nTRN", Transform(2, "Hull", 3, "1 2 3"))
        .Chunk("nSHP", Shape(3, 1))
        .Chunk("nTRN", Transform(4, "", 5, "-7 8 9"))
        .Chunk("nSHP", Shape(5, 0))
        .Chunk("LAYR", TVoxBytes().Int(0).Dict({}).Int(-1))
        .Chunk("RGBA", rgba);
    const TVoxScene scene = Read(VoxFile(chunks));
    ASSERT_EQ(scene.Models.size(), 2u);
    // Translations add up from the root; the name is the one of the shape's transform.
    EXPECT_EQ(scene.Models[1].Translation, (std::array<int, 3>{101, 2, -47}));
    EXPECT_EQ(scene.Models[1].Name, "Hull");
    EXPECT_EQ(scene.Models[0].Translation, (std::array<int, 3>{93, 8, -41}));
    EXPECT_EQ(scene.Models[0].Name, "");
    // Cell (0, 0, 0) sits at translation - floor(size / 2).
    EXPECT_EQ(scene.Models[1].Corner(0), 101 - 2);
    EXPECT_EQ(scene.Models[1].Corner(1), 2 - 1);
    EXPECT_EQ(scene.Models[1].Corner(2), -47 - 1);
    EXPECT_TRUE(scene.HasRgba);
    // Entry i of the chunk is the colour of index i + 1.
    EXPECT_EQ(scene.Palette[1], (TVoxRgba{0, 10, 20, 255}));
    EXPECT_EQ(scene.Palette[255], (TVoxRgba{254, 10, 20, 255}));
}

TEST(VoxReader, UnknownChunksAndTheirChildrenAreSkipped) {
    TVoxBytes child;
    child.Chunk("SIZE", SizeChunk(200, 200, 200)); // inside an unknown chunk: not a model
    TVoxBytes chunks;
    chunks.Chunk("MATL", TVoxBytes().Int(1).Dict({{"_type", "_metal"}}))
        .Chunk("ABCD", TVoxBytes().Int(5), child)
        .Chunk("SIZE", SizeChunk(1, 1, 1))
        .Chunk("XYZI", TVoxBytes().Int(1).Voxel(0, 0, 0, 3))
        .Chunk("rOBJ", TVoxBytes().Dict({{"_type", "_bg"}}))
        .Chunk("NOTE", TVoxBytes().Int(0));
    const TVoxScene scene = Read(VoxFile(chunks));
    ASSERT_EQ(scene.Models.size(), 1u);
    EXPECT_EQ(scene.Models[0].SizeX, 1);
    EXPECT_EQ(scene.Models[0].Voxels.size(), 1u);
}

TEST(VoxReader, RotatedTransformsAreMarked) {
    TVoxBytes rotated;
    rotated.Int(2).Dict({}).Int(3).Int(-1).Int(0).Int(1).Dict({{"_t", "0 0 0"}, {"_r", "20"}});
    TVoxBytes chunks;
    chunks.Chunk("SIZE", SizeChunk(2, 2, 2))
        .Chunk("XYZI", TVoxBytes().Int(0))
        .Chunk("nTRN", Transform(0, "", 1, ""))
        .Chunk("nGRP", Group(1, {2}))
        .Chunk("nTRN", rotated)
        .Chunk("nSHP", Shape(3, 0));
    EXPECT_TRUE(Read(VoxFile(chunks)).Models[0].Rotated);
}

struct TDamage {
    const char* Name;
    TBytes Bytes;
    const char* Message; // a part of the error
};

TBytes Cut(TBytes bytes, std::size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}

TBytes WithModel(TVoxBytes more) {
    TVoxBytes chunks;
    chunks.Chunk("SIZE", SizeChunk(2, 2, 2)).Chunk("XYZI", TVoxBytes().Int(1).Voxel(0, 0, 0, 1));
    chunks.Bytes.insert(chunks.Bytes.end(), more.Bytes.begin(), more.Bytes.end());
    return VoxFile(chunks);
}

TEST(VoxReader, DamagedFilesAreRefusedWithAReason) {
    TBytes bigMain = VoxFile(TVoxBytes().Chunk("SIZE", SizeChunk(1, 1, 1)));
    bigMain[16] = 0xFF; // MAIN's children size: far past the end of the file
    TBytes bigChunk = WithModel({});
    bigChunk[24] = 0x7F; // SIZE's content size: past MAIN's children
    TBytes negative = WithModel({});
    negative[27] = 0x80; // SIZE's content size below zero
    const TDamage cases[] = {
        {"too short", {'V', 'O', 'X'}, "VOX "},
        {"wrong magic", TBytes{'V', 'O', 'Y', ' ', 150, 0, 0, 0}, "VOX "},
        {"no MAIN", TVoxBytes().Raw("VOX ").Int(150).Bytes, "cut short"},
        {"first chunk not MAIN",
         TVoxBytes().Raw("VOX ").Int(150).Chunk("SIZE", SizeChunk(1, 1, 1)).Bytes, "MAIN"},
        {"MAIN past the end", bigMain, "do not fit"},
        {"chunk past its parent", bigChunk, "do not fit"},
        {"negative size", negative, "do not fit"},
        {"cut inside a chunk", Cut(WithModel({}), 2), "do not fit"},
        {"size zero", VoxFile(TVoxBytes().Chunk("SIZE", SizeChunk(0, 4, 4))), "outside 1..256"},
        {"size 257", VoxFile(TVoxBytes().Chunk("SIZE", SizeChunk(4, 257, 4))), "outside 1..256"},
        {"short SIZE", VoxFile(TVoxBytes().Chunk("SIZE", TVoxBytes().Int(4).Int(4))), "cut short"},
        {"count past the chunk",
         VoxFile(TVoxBytes()
                     .Chunk("SIZE", SizeChunk(2, 2, 2))
                     .Chunk("XYZI", TVoxBytes().Int(3).Voxel(0, 0, 0, 1))),
         "voxel count"},
        {"negative count",
         VoxFile(TVoxBytes().Chunk("SIZE", SizeChunk(2, 2, 2)).Chunk("XYZI", TVoxBytes().Int(-1))),
         "voxel count"},
        {"XYZI without SIZE", VoxFile(TVoxBytes().Chunk("XYZI", TVoxBytes().Int(0))),
         "without a SIZE"},
        {"SIZE without XYZI", VoxFile(TVoxBytes().Chunk("SIZE", SizeChunk(2, 2, 2))), "no XYZI"},
        {"short RGBA", WithModel(TVoxBytes().Chunk("RGBA", TVoxBytes().Int(0))), "RGBA"},
        {"string past the chunk",
         WithModel(TVoxBytes().Chunk("nTRN", TVoxBytes().Int(0).Int(1).Int(99).Raw("ab"))),
         "does not fit"},
        {"group count past the chunk",
         WithModel(TVoxBytes().Chunk("nGRP", TVoxBytes().Int(1).Dict({}).Int(1000))),
         "does not fit"},
        {"dictionary count past the chunk",
         WithModel(TVoxBytes().Chunk("nSHP", TVoxBytes().Int(0).Int(1 << 30))), "does not fit"},
        {"model out of range",
         WithModel(TVoxBytes().Chunk("nTRN", Transform(0, "", 1, "")).Chunk("nSHP", Shape(1, 5))),
         "shows model 5"},
        {"cycle",
         WithModel(TVoxBytes().Chunk("nTRN", Transform(0, "", 1, "")).Chunk("nGRP", Group(1, {0}))),
         "cycle"},
        {"missing node", WithModel(TVoxBytes().Chunk("nTRN", Transform(0, "", 7, ""))), "node 7"},
        {"no root", WithModel(TVoxBytes().Chunk("nSHP", Shape(3, 0))), "node 0"},
        {"node twice", WithModel(TVoxBytes().Chunk("nSHP", Shape(3, 0)).Chunk("nSHP", Shape(3, 0))),
         "twice"},
        {"translation not numbers",
         WithModel(TVoxBytes().Chunk("nTRN", Transform(0, "", 1, "1 x 2"))), "three whole numbers"},
        {"translation too far",
         WithModel(TVoxBytes().Chunk("nTRN", Transform(0, "", 1, "99999999999 0 0"))),
         "three whole numbers"},
    };
    for (const TDamage& c : cases) {
        TVoxScene scene;
        std::string error;
        EXPECT_FALSE(ReadVox(c.Bytes.data(), c.Bytes.size(), scene, error)) << c.Name;
        EXPECT_NE(error.find(c.Message), std::string::npos) << c.Name << ": " << error;
    }
}

TEST(VoxReader, WrittenScenesReadBack) {
    TVoxScene scene;
    scene.Palette = VoxDefaultPalette();
    scene.Palette[9] = {1, 2, 3, 4};
    TVoxModel a;
    a.SizeX = 256;
    a.SizeY = 1;
    a.SizeZ = 3;
    a.Voxels = {{255, 0, 2, 9}, {0, 0, 0, 1}};
    a.Name = "Body";
    a.Translation = {-5, 6, 300};
    scene.Models = {a, a};
    scene.Models[1].Name = "";
    scene.Models[1].Voxels.clear();
    const TBytes bytes = WriteVox(scene);
    const TVoxScene back = Read(bytes);
    EXPECT_EQ(back.Version, 150);
    ASSERT_EQ(back.Models.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(back.Models[k].SizeX, 256);
        EXPECT_EQ(back.Models[k].Voxels, scene.Models[k].Voxels);
        EXPECT_EQ(back.Models[k].Name, scene.Models[k].Name);
        EXPECT_EQ(back.Models[k].Translation, scene.Models[k].Translation);
    }
    EXPECT_EQ(back.Palette, scene.Palette);
}

} // namespace
} // namespace quolm
