// Mending what needs no judgement, in memory and in files, and leaving alone what a rewrite
// would change beyond the mends.

#include <gtest/gtest.h>

#include "checks/CheckIds.h"
#include "checks/FileCheck.h"
#include "checks/Mend.h"
#include "normals/NormalTables.h"
#include "normals/NormalsData.h"
#include "normals/OstmerNormals.h"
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
        WriteHVAFile(fs::path(path).replace_extension(".hva"), animation);
        return path;
    }

    fs::path Dir;
};

// The automatic normal of one voxel: the table's entry for the sides it is seen from.
std::uint8_t AutomaticNormal(const TVoxelSection& s, int x, int y, int z) {
    TNormalsReport report;
    report.ComputeVisibilityMasks(s, false);
    return MakeVisibilityNormalsTable(s.Tailer.NormalsMode)[report.Mask(x, y, z)];
}

TEST_F(Mend, AFileChangesInExactlyWhatIsPrinted) {
    std::unique_ptr<TVoxel> damaged;
    const fs::path path = WriteDamaged("tank.vxl", damaged);
    TModelFileCheck check = CheckModelFile(path, {});
    ASSERT_EQ(check.Findings.size(), 3u); // the cut name is the animation's already
    const TFileMend mend = MendModelFile(check);
    EXPECT_EQ(mend.Refused, "");
    ASSERT_EQ(mend.Mends.size(), 2u);
    EXPECT_EQ(mend.Mends[0].Text,
              "section 0 (Body): 2 voxels past the normals table given automatic normals");
    EXPECT_EQ(mend.Mends[1].Text, "section 1 (TurretOfSixteen!): name cut to 'TurretOfSixteen'");

    // The file is the damaged one with just those voxels' normals and the name's last byte.
    TVoxelSection& body = *damaged->Sections[0];
    const std::uint8_t first = AutomaticNormal(body, 1, 2, 1);
    const std::uint8_t second = AutomaticNormal(body, 3, 0, 0);
    EXPECT_LT(first, 244);
    EXPECT_LT(second, 244);
    body.SetVoxel(1, 2, 1, {21, first, 0, 1});
    body.SetVoxel(3, 0, 0, {23, second, 0, 1});
    damaged->Sections[1]->Header.Name[15] = '\0';
    EXPECT_EQ(ReadBytes(path), damaged->SaveToBytes());
    EXPECT_TRUE(CheckModelFile(path, {}).Findings.empty());
}

TEST_F(Mend, FilesWithNothingSafeToMendStayAsTheyWere) {
    std::unique_ptr<TVoxel> damaged;
    // Laid out otherwise than the writer lays it: bytes after the tailers.
    const fs::path odd = WriteDamaged("odd.vxl", damaged);
    std::vector<std::uint8_t> bytes = ReadBytes(odd);
    bytes.insert(bytes.end(), {1, 2, 3});
    WriteBytes(odd, bytes);
    TModelFileCheck check = CheckModelFile(odd, {});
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
    check = CheckModelFile(zero, {});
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
    TModelFileCheck check = CheckModelFile(path, {});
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
    TModelFileCheck check = CheckModelFile(path, {});
    ASSERT_EQ(check.Findings.size(), 2u);
    EXPECT_FALSE(check.Findings[1].Fixable) << check.Findings[1].Message;
    const TFileMend mend = MendModelFile(check);
    ASSERT_EQ(mend.Mends.size(), 1u);
    EXPECT_EQ(mend.Mends[0].Check, CheckId::NormalPastTable);
    EXPECT_EQ(CheckModelFile(path, {}).Findings.size(), 1u);
}

TEST_F(Mend, AModelInMemoryIsMendedOnce) {
    std::unique_ptr<TVoxel> damaged;
    WriteDamaged("tank.vxl", damaged);
    TModelFileCheck check = CheckModelFile(Dir / "tank.vxl", {});
    EXPECT_EQ(MendModel(*check.Model, check.Findings).size(), 2u);
    EXPECT_TRUE(MendModel(*check.Model, check.Findings).empty()) << "nothing is left to mend";
    for (TVoxelPacked cell : check.Model->Sections[0]->Cells()) {
        EXPECT_LT(PackedNormal(cell), 244);
    }
}

} // namespace
} // namespace quolm
