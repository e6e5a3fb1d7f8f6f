// Mending what needs no judgement, in memory and in files, and leaving alone what a rewrite
// would change beyond the mends.

#include <gtest/gtest.h>

#include "checks/CheckIds.h"
#include "checks/FileCheck.h"
#include "checks/Mend.h"
#include "checks/NeighbourhoodNormal.h"
#include "normals/NormalTables.h"
#include "normals/NormalsData.h"
#include "platform/PathText.h"
#include "tests/checks/CheckFixtures.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;
using namespace quolm::test;

class Mend : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("mend"); }
    void TearDown() override { fs::remove_all(Dir); }

    // The sound model with two normals past the table in the body and a turret of a
    // 16-character name, written with an animation that names the turret `animationName`.
    fs::path WriteDamaged(const std::string& name, std::unique_ptr<TVoxel>& model,
                          const std::string& animationName = "TurretOfSixteen") {
        model = MakeSoundModel();
        model->Sections[0]->SetVoxel(1, 2, 1, {21, 250, 0, 1});
        model->Sections[0]->SetVoxel(3, 0, 0, {23, 255, 0, 1});
        model->Sections[1]->SetName("TurretOfSixteen!");
        const fs::path path = Dir / name;
        WriteBytes(path, model->SaveToBytes());
        VoxelAnimation animation = MakeSoundAnimation(*model);
        animation.SetSectionName(1, animationName);
        WriteHVAFile(PathText(fs::path(path).replace_extension(".hva")), animation);
        return path;
    }

    fs::path Dir;
};

std::uint8_t Nearest(int mode, TDirection direction) {
    return std::uint8_t(NearestNormalIndex(GameNormals(mode), direction));
}

TEST_F(Mend, AFileChangesInExactlyWhatIsPrinted) {
    std::unique_ptr<TVoxel> damaged;
    const fs::path path = WriteDamaged("tank.vxl", damaged);
    TModelFileCheck check = CheckModelFile(PathText(path), {});
    ASSERT_EQ(check.Findings.size(), 3u); // the cut name is the animation's already
    const TFileMend mend = MendModelFile(check);
    EXPECT_EQ(mend.Refused, "");
    ASSERT_EQ(mend.Mends.size(), 2u);
    EXPECT_EQ(mend.Mends[0].Text, "section 0 (Body): 2 voxels past the normals table given the "
                                  "normal of the surface around them");
    EXPECT_EQ(mend.Mends[1].Text, "section 1 (TurretOfSixteen!): name cut to 'TurretOfSixteen'");

    // The file is the damaged one with just those voxels' normals and the name's last byte.
    // The body is a slab of 4 x 4 x 2 cells at the low x end of its grid, open above and below
    // (which cancel), at x = 0 and at the grid's y ends: around (1, 2, 1) six open faces look
    // to -x and six to +y; around (3, 0, 0) four to +x and four to -y.
    TVoxelSection& body = *damaged->Sections[0];
    const std::uint8_t first = Nearest(4, {-1, 1, 0});
    const std::uint8_t second = Nearest(4, {1, -1, 0});
    body.SetVoxel(1, 2, 1, {21, first, 0, 1});
    body.SetVoxel(3, 0, 0, {23, second, 0, 1});
    damaged->Sections[1]->Header.Name[15] = '\0';
    EXPECT_EQ(ReadBytes(path), damaged->SaveToBytes());
    EXPECT_TRUE(CheckModelFile(PathText(path), {}).Findings.empty());
}

TEST_F(Mend, FilesWithNothingSafeToMendStayAsTheyWere) {
    std::unique_ptr<TVoxel> damaged;
    // Laid out otherwise than the writer lays it: bytes after the tailers.
    const fs::path odd = WriteDamaged("odd.vxl", damaged);
    std::vector<std::uint8_t> bytes = ReadBytes(odd);
    bytes.insert(bytes.end(), {1, 2, 3});
    WriteBytes(odd, bytes);
    TModelFileCheck check = CheckModelFile(PathText(odd), {});
    TFileMend mend = MendModelFile(check);
    EXPECT_TRUE(mend.Mends.empty());
    EXPECT_NE(mend.Refused.find("not laid out as this program writes"), std::string::npos);
    EXPECT_EQ(ReadBytes(odd), bytes);

    // Findings, but none that a mend could put right.
    std::unique_ptr<TVoxel> model = MakeSoundModel();
    model->Sections[0]->SetVoxel(2, 2, 0, {0, 5, 0, 1});
    const fs::path zero = Dir / "zero.vxl";
    WriteBytes(zero, model->SaveToBytes());
    const auto written = fs::last_write_time(zero);
    check = CheckModelFile(PathText(zero), {});
    ASSERT_FALSE(check.Findings.empty());
    mend = MendModelFile(check);
    EXPECT_TRUE(mend.Mends.empty());
    EXPECT_EQ(mend.Refused, "");
    EXPECT_EQ(fs::last_write_time(zero), written);
    EXPECT_EQ(ReadBytes(zero), model->SaveToBytes());
}

// Another program wrote the file after it was read: its content stays, and the mend says so.
TEST_F(Mend, AFileChangedSinceItWasReadIsLeftToTheProgramThatChangedIt) {
    std::unique_ptr<TVoxel> damaged;
    const fs::path path = WriteDamaged("tank.vxl", damaged);
    TModelFileCheck check = CheckModelFile(PathText(path), {});
    ASSERT_FALSE(check.Findings.empty());
    // The editor saves other work over it meanwhile: bytes laid out as this program lays them.
    damaged->Sections[0]->SetVoxel(2, 2, 0, {60, 250, 0, 1});
    const std::vector<std::uint8_t> theirs = damaged->SaveToBytes();
    WriteBytes(path, theirs);
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
    const TFileMend mend = MendModelFile(check);
    EXPECT_TRUE(mend.Mends.empty());
    EXPECT_TRUE(mend.ChangedSince);
    EXPECT_EQ(mend.Refused,
              "left as it was: it changed since it was read (another program wrote it)");
    EXPECT_EQ(ReadBytes(path), theirs);
}

TEST_F(Mend, ANameTheAnimationSharesIsLeftToTheUser) {
    std::unique_ptr<TVoxel> damaged;
    const fs::path path = WriteDamaged("tank.vxl", damaged, "TurretOfSixteen!");
    TModelFileCheck check = CheckModelFile(PathText(path), {});
    ASSERT_EQ(check.Findings.size(), 2u);
    EXPECT_FALSE(check.Findings[1].Fixable) << check.Findings[1].Message;
    const TFileMend mend = MendModelFile(check);
    ASSERT_EQ(mend.Mends.size(), 1u);
    EXPECT_EQ(mend.Mends[0].Check, CheckId::NormalPastTable);
    EXPECT_EQ(CheckModelFile(PathText(path), {}).Findings.size(), 1u);
}

TEST_F(Mend, AModelInMemoryIsMendedOnce) {
    std::unique_ptr<TVoxel> damaged;
    WriteDamaged("tank.vxl", damaged);
    TModelFileCheck check = CheckModelFile(PathText(Dir / "tank.vxl"), {});
    EXPECT_EQ(MendModel(*check.Model, check.Findings).size(), 2u);
    EXPECT_TRUE(MendModel(*check.Model, check.Findings).empty()) << "nothing is left to mend";
    for (TVoxelPacked cell : check.Model->Sections[0]->Cells()) {
        EXPECT_LT(PackedNormal(cell), 244);
    }
}

// A solid 5 x 5 x 5 cube in a grid of 7: the normal each voxel's surroundings call for, in both
// games' tables, worked out from the open faces around it.
TEST(NeighbourhoodNormal, FacesEdgesAndCornersTakeTheNormalBetweenTheirFaces) {
    struct Case {
        const char* What;
        TCell Cell;
        TDirection Direction;
    };
    const Case cases[] = {
        {"the middle of the top face", {3, 3, 5}, {0, 0, 1}},
        {"the middle of the front face", {1, 3, 3}, {-1, 0, 0}},
        {"the edge of the top and the left face", {3, 1, 5}, {0, -1, 1}},
        {"the corner at the low end of every axis", {1, 1, 1}, {-1, -1, -1}},
        {"the corner at the high end of every axis", {5, 5, 5}, {1, 1, 1}},
    };
    for (int mode : {2, 4}) {
        for (const Case& c : cases) {
            TVoxelSection s("Cube", 0, 7, 7, 7);
            s.Tailer.NormalsMode = std::uint8_t(mode);
            for (int x = 1; x < 6; ++x) {
                for (int y = 1; y < 6; ++y) {
                    for (int z = 1; z < 6; ++z) {
                        s.SetVoxel(x, y, z, {20, 0, 0, 1});
                    }
                }
            }
            s.SetVoxel(c.Cell.X, c.Cell.Y, c.Cell.Z, {20, 250, 0, 1});
            const auto picked = [](std::uint8_t n) { return n == 250; };
            EXPECT_EQ(SetNeighbourhoodNormals(s, picked), 1u) << c.What;
            EXPECT_EQ(s.GetVoxel(c.Cell.X, c.Cell.Y, c.Cell.Z).Normal, Nearest(mode, c.Direction))
                << c.What << " in mode " << mode;
            EXPECT_EQ(s.GetVoxel(2, 2, 2).Normal, 0) << "the others keep theirs";
            EXPECT_EQ(s.GetVoxel(c.Cell.X, c.Cell.Y, c.Cell.Z).Colour, 20);
        }
    }
}

// Where the open faces cancel (a plate one cell thick, seen from above and below) or there are
// none (inside), the neighbours' own normals decide; with none of those, straight up.
TEST(NeighbourhoodNormal, WithoutASurfaceDirectionTheNeighboursNormalsDecide) {
    const std::uint8_t side = Nearest(4, {1, 0, 0});
    TVoxelSection plate("Plate", 0, 5, 5, 1);
    plate.Tailer.NormalsMode = 4;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            plate.SetVoxel(x, y, 0, {20, side, 0, 1});
        }
    }
    plate.SetVoxel(2, 2, 0, {20, 247, 0, 1});
    const auto past = [](std::uint8_t n) { return n >= 244; };
    SetNeighbourhoodNormals(plate, past);
    EXPECT_EQ(plate.GetVoxel(2, 2, 0).Normal, side);

    TVoxelSection lone("Lone", 0, 1, 1, 1);
    lone.Tailer.NormalsMode = 2;
    lone.SetVoxel(0, 0, 0, {20, 40, 0, 1}); // open on all six sides, which cancel
    SetNeighbourhoodNormals(lone, [](std::uint8_t n) { return n >= 36; });
    EXPECT_EQ(lone.GetVoxel(0, 0, 0).Normal, Nearest(2, {0, 0, 1}));

    TVoxelSection unknown("Other", 0, 1, 1, 1);
    unknown.Tailer.NormalsMode = 3; // no table: nothing to map to
    unknown.SetVoxel(0, 0, 0, {20, 40, 0, 1});
    EXPECT_EQ(SetNeighbourhoodNormals(unknown, past), 0u);
    EXPECT_EQ(unknown.GetVoxel(0, 0, 0).Normal, 40);
}

} // namespace
} // namespace quolm
