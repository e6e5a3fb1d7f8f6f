// The .vox reader on hand-built files: what it reads, and a table of damaged files.

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

#include "VoxFixtures.h"
#include "vox/VoxFile.h"

namespace quolm {
namespace {

using namespace quolm::test;

TVoxScene Read(const TBytes& bytes) {
    TVoxScene scene;
    const TFileResult read = ReadVox(bytes.data(), bytes.size(), scene);
    EXPECT_TRUE(read) << read.Message;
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

// A transform with a translation and a rotation byte.
TVoxBytes Turned(int id, int child, const std::string& t, const std::string& r) {
    return TVoxBytes().Int(id).Dict({}).Int(child).Int(-1).Int(0).Int(1).Dict(
        {{"_t", t}, {"_r", r}});
}

std::array<int, 3> SizeOf(const TVoxModel& m) {
    return {m.SizeX, m.SizeY, m.SizeZ};
}

std::array<int, 3> CornerOf(const TVoxModel& m) {
    return {m.Corner(0), m.Corner(1), m.Corner(2)};
}

std::vector<TVoxVoxel> Sorted(std::vector<TVoxVoxel> voxels) {
    std::sort(voxels.begin(), voxels.end(), [](const TVoxVoxel& a, const TVoxVoxel& b) {
        return std::tie(a.X, a.Y, a.Z, a.Colour) < std::tie(b.X, b.Y, b.Z, b.Colour);
    });
    return voxels;
}

// A 3 x 2 x 1 model with two voxels, shown through the given transforms (root first).
TVoxScene TurnedScene(const TVoxBytes& root, const TVoxBytes& above) {
    TVoxBytes chunks;
    chunks.Chunk("SIZE", SizeChunk(3, 2, 1))
        .Chunk("XYZI", TVoxBytes().Int(2).Voxel(0, 0, 0, 5).Voxel(2, 1, 0, 6))
        .Chunk("nTRN", root)
        .Chunk("nGRP", Group(1, {2}))
        .Chunk("nTRN", above)
        .Chunk("nSHP", Shape(3, 0));
    return Read(VoxFile(chunks));
}

TEST(VoxReader, RotationsTurnTheModelsVoxelsExactly) {
    // "17": row 0 takes -y, row 1 takes x: a quarter turn about z. Worked out by hand: the
    // centre is floor(size / 2) = (1, 1, 0); voxel (0, 0, 0) has c = (-1, -1, 0), turned
    // (1, -1, 0); voxel (2, 1, 0) has c = (1, 0, 0), turned (0, 1, 0). The turned model is
    // 2 x 3 x 1 and its lowest turned cell is (0, -1, 0).
    const TVoxScene quarter = TurnedScene(Transform(0, "", 1, ""), Turned(2, 3, "10 20 30", "17"));
    ASSERT_EQ(quarter.Models.size(), 1u);
    const TVoxModel& m = quarter.Models[0];
    EXPECT_TRUE(m.Rotated);
    EXPECT_EQ(SizeOf(m), (std::array<int, 3>{2, 3, 1}));
    EXPECT_EQ(Sorted(m.Voxels), (std::vector<TVoxVoxel>{{0, 2, 0, 6}, {1, 0, 0, 5}}));
    EXPECT_EQ(CornerOf(m), (std::array<int, 3>{10, 19, 30}));

    // A parent's rotation turns the child's translation too and applies after the child's:
    // two quarter turns are a half turn, c goes to -c.
    const TVoxScene half = TurnedScene(Turned(0, 1, "0 0 0", "17"), Turned(2, 3, "5 0 0", "17"));
    const TVoxModel& h = half.Models[0];
    EXPECT_EQ(SizeOf(h), (std::array<int, 3>{3, 2, 1}));
    // (0, 0, 0): c = (-1, -1, 0) -> (1, 1, 0); (2, 1, 0): c = (1, 0, 0) -> (-1, 0, 0); the
    // lowest cell is (-1, 0, 0), and the translation (5, 0, 0) turned once is (0, 5, 0).
    EXPECT_EQ(Sorted(h.Voxels), (std::vector<TVoxVoxel>{{0, 0, 0, 6}, {2, 1, 0, 5}}));
    EXPECT_EQ(CornerOf(h), (std::array<int, 3>{-1, 5, 0}));

    // "4" is the identity; "20" mirrors x.
    const TVoxScene sameScene = TurnedScene(Transform(0, "", 1, ""), Turned(2, 3, "0 0 0", "4"));
    const TVoxModel& same = sameScene.Models[0];
    EXPECT_FALSE(same.Rotated);
    EXPECT_EQ(Sorted(same.Voxels), (std::vector<TVoxVoxel>{{0, 0, 0, 5}, {2, 1, 0, 6}}));
    const TVoxScene mirroredScene =
        TurnedScene(Transform(0, "", 1, ""), Turned(2, 3, "0 0 0", "20"));
    const TVoxModel& mirrored = mirroredScene.Models[0];
    EXPECT_TRUE(mirrored.Rotated);
    EXPECT_EQ(Sorted(mirrored.Voxels), (std::vector<TVoxVoxel>{{0, 1, 0, 6}, {2, 0, 0, 5}}));
}

TEST(VoxReader, AnArmLyingAlongXStandsUpWhenTurnedAboutY) {
    // A character's left arm is stored 14 x 8 x 8 and turned by its transform ("70": row 0
    // takes z, row 2 takes -x): the scene shows it 8 x 8 x 14, every voxel kept.
    TVoxBytes voxels;
    voxels.Int(14);
    for (int x = 0; x < 14; ++x) {
        voxels.Voxel(x, 3, 4, 10 + x);
    }
    TVoxBytes chunks;
    chunks.Chunk("SIZE", SizeChunk(14, 8, 8))
        .Chunk("XYZI", voxels)
        .Chunk("nTRN", Transform(0, "", 1, ""))
        .Chunk("nGRP", Group(1, {2}))
        .Chunk("nTRN", Turned(2, 3, "0 0 0", "70"))
        .Chunk("nSHP", Shape(3, 0));
    const TVoxModel arm = Read(VoxFile(chunks)).Models[0];
    EXPECT_EQ(SizeOf(arm), (std::array<int, 3>{8, 8, 14}));
    ASSERT_EQ(arm.Voxels.size(), 14u);
    for (const TVoxVoxel& v : arm.Voxels) {
        // x of the arm runs down z of the scene: colour 10 + x at z = 13 - x.
        EXPECT_EQ(v.Z, 13 - (v.Colour - 10));
        EXPECT_EQ(v.X, 4);
        EXPECT_EQ(v.Y, 3);
    }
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
        {"rotation column twice", WithModel(TVoxBytes().Chunk("nTRN", Turned(0, 1, "0 0 0", "5"))),
         "not a rotation"},
        {"rotation column 3", WithModel(TVoxBytes().Chunk("nTRN", Turned(0, 1, "0 0 0", "7"))),
         "not a rotation"},
        {"rotation not a number", WithModel(TVoxBytes().Chunk("nTRN", Turned(0, 1, "0 0 0", "4x"))),
         "not a rotation"},
        {"translation too far",
         WithModel(TVoxBytes().Chunk("nTRN", Transform(0, "", 1, "99999999999 0 0"))),
         "three whole numbers"},
    };
    for (const TDamage& c : cases) {
        TVoxScene scene;
        const TFileResult read = ReadVox(c.Bytes.data(), c.Bytes.size(), scene);
        EXPECT_EQ(read.Kind, TResultKind::NotAModel) << c.Name;
        EXPECT_NE(read.Message.find(c.Message), std::string::npos)
            << c.Name << ": " << read.Message;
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
