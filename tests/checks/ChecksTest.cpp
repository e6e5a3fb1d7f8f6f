// The checks on crafted files, each made to raise one check and no other, and what the checks
// report about the places they find.

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>

#include "checks/AnimationBeside.h"
#include "checks/CheckIds.h"
#include "checks/FileCheck.h"
#include "checks/ModelChecks.h"
#include "normals/SurfaceAnalysis.h"
#include "platform/MessageBox.h"
#include "platform/PathText.h"
#include "tests/checks/CheckFixtures.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;
using namespace quolm::test;

// Writes a sound model and its animation to a scratch folder with one thing changed, runs the
// checks on the files and compares the findings. A craft holds the expected check and level
// together with the change: Model and Animation edit the objects before they are saved, Bytes and
// HvaBytes the saved bytes, and a hook left null changes nothing. The first test runs the whole
// list of crafts and demands one for each check of the catalogue. Later tests look at the details
// of findings, at limits and at finding the animation, some of them with models that never reach
// the disk.
struct TCraft {
    const char* Check;
    TSeverity Level = TSeverity::Note; // the severity the finding must have
    std::function<void(TVoxel&)> Model = nullptr;
    std::function<void(std::vector<std::uint8_t>&)> Bytes = nullptr;
    std::function<void(VoxelAnimation&)> Animation = nullptr;
    std::function<void(std::vector<std::uint8_t>&)> HvaBytes = nullptr;
    bool WithoutAnimation = false;
    int Game = 0;
};

// Relies on the order in which MakeSoundModel adds its sections: body first, turret second. A
// model whose sections were cleared must not be passed to either helper.
TVoxelSection& Body(TVoxel& m) {
    return *m.Sections[0];
}
TVoxelSection& Turret(TVoxel& m) {
    return *m.Sections[1];
}

// Each craft has to raise its own check and no other, so several of them change a second place to
// keep the rest of the file consistent. A check may have more than one craft, for instance one for
// each level it can report.
std::vector<TCraft> Crafts() {
    constexpr TSeverity E = TSeverity::Error, W = TSeverity::Warning, N = TSeverity::Note;
    // Captured by value below, because the hooks are called after this function has returned.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        {CheckId::VxlUnreadable, E, nullptr, [](auto& b) { b.resize(100); }},
        {CheckId::FileType, W, [](TVoxel& m) { m.Header.FileType[14] = 'X'; }},
        {CheckId::NoSections, E,
         [](TVoxel& m) {
             // The header counts and the animation are brought down to zero as well; otherwise
             // checks on those counts would have something to report too.
             m.Sections.clear();
             m.Header.NumSections = m.Header.NumTailers = 0;
         },
         nullptr, [](VoxelAnimation& a) { a.Resize(1, 0); }},
        {CheckId::HeaderCounts, E, [](TVoxel& m) { m.Header.NumTailers = 3; }},
        {CheckId::HeaderCounts, E, nullptr,
         [](auto& b) {
             // 16 bytes between the bodies and the tailers, which the header's body size takes
             // in: the reader finds the tailers, but the bodies end earlier.
             const std::size_t at = TailerOffset(b, 0);
             // The place is worked out before the body size changes, since TailerOffset adds that
             // size up from the same bytes.
             b.insert(b.begin() + std::ptrdiff_t(at), 16, 0);
             std::uint32_t bodySize;
             std::memcpy(&bodySize, b.data() + 28, 4);
             // Without this the tailers would be looked for 16 bytes too early, and the file would
             // be broken in another way than intended.
             bodySize += 16;
             std::memcpy(b.data() + 28, &bodySize, 4);
         }},
        {CheckId::SectionOffsets, E, nullptr, [](auto& b) { b[TailerOffset(b, 0) + 8] += 4; }},
        {CheckId::SectionOffsets, N, nullptr,
         [](auto& b) {
             // Four bytes before the turret's body, its offsets moved past them: it is found
             // where its tailer says, but does not follow the body before it.
             std::uint32_t bodySize, turretStart;
             std::memcpy(&bodySize, b.data() + 28, 4);
             // Both the tailer's place and the turret's old start are read first: the body size
             // and the offsets they come from are changed below.
             const std::size_t tailer = TailerOffset(b, 1);
             std::memcpy(&turretStart, b.data() + tailer, 4);
             // The tailer begins with three offsets of 4 bytes each, at 0, 4 and 8. All of them
             // move by the same 4, so the distances between them stay as they were.
             for (int field = 0; field < 3; ++field) {
                 std::uint32_t offset;
                 std::memcpy(&offset, b.data() + tailer + 4 * field, 4);
                 offset += 4;
                 std::memcpy(b.data() + tailer + 4 * field, &offset, 4);
             }
             bodySize += 4;
             std::memcpy(b.data() + 28, &bodySize, 4);
             // The bodies begin after the 802 bytes of the file header and the two section
             // headers, and turretStart counts from there. The insertion comes last, so the tailer
             // offset used above still held for the unshifted bytes.
             const std::size_t bodies = 802 + 2 * sizeof(TVoxelSectionHeader);
             b.insert(b.begin() + std::ptrdiff_t(bodies + turretStart), 4, 0);
         }},
        {CheckId::TrailingBytes, N, nullptr, [](auto& b) { b.insert(b.end(), 10, 0xAB); }},
        {CheckId::PaletteZero, N,
         [](TVoxel& m) { std::memset(m.Header.Palette, 0, sizeof m.Header.Palette); }},
        {CheckId::NormalsMixed, W, [](TVoxel& m) { Turret(m).Tailer.NormalsMode = 2; }},
        {CheckId::NormalsMode, E, [](TVoxel& m) { Body(m).Tailer.NormalsMode = 3; }},
        {CheckId::NormalsGame, E, nullptr, nullptr, nullptr, nullptr, false, 2},
        // Red Alert 2 draws Tiberian Sun normals as the editor shows them.
        {CheckId::NormalsGame, N, [](TVoxel& m) { Turret(m).Tailer.NormalsMode = 2; }, nullptr,
         nullptr, nullptr, false, 4},
        {CheckId::SizeZero, E,
         [](TVoxel& m) {
             // The grid and the tailer both lose their depth, so the two agree on a size of zero.
             Turret(m).Allocate(3, 3, 0);
             Turret(m).Tailer.ZSize = 0;
         }},
        {CheckId::BoundsInverted, E,
         [](TVoxel& m) { Body(m).Tailer.MinBounds[1] = Body(m).Tailer.MaxBounds[1]; }},
        {CheckId::BoundsFit, W, [](TVoxel& m) { Body(m).Tailer.MaxBounds[2] *= 3; }},
        // Cells 2 % longer on X move the body's far side by an eighth of a cell.
        {CheckId::BoundsFit, N,
         [](TVoxel& m) {
             // MinBounds stays, so the whole growth shows at the far side: 6 cells become 6.12
             // cells long. This craft and the next lie on either side of the limit between a note
             // and a warning.
             TVoxelSectionTailer& t = Body(m).Tailer;
             t.MaxBounds[0] = t.MinBounds[0] + (t.MaxBounds[0] - t.MinBounds[0]) * 1.02f;
         }},
        // 30 % longer: nearly two cells.
        {CheckId::BoundsFit, W,
         [](TVoxel& m) {
             // 6 cells grow to 7.8, so the far side is off by 1.8 cells.
             TVoxelSectionTailer& t = Body(m).Tailer;
             t.MaxBounds[0] = t.MinBounds[0] + (t.MaxBounds[0] - t.MinBounds[0]) * 1.3f;
         }},
        {CheckId::ScaleInvalid, E, [](TVoxel& m) { Body(m).Tailer.Scale = -1; }},
        {CheckId::TransformNotFinite, W,
         [nan](TVoxel& m) { Turret(m).Tailer.Transform[2][3] = nan; }},
        {CheckId::NameEmpty, N, [](TVoxel& m) { Turret(m).SetName(""); }, nullptr,
         [](VoxelAnimation& a) { a.SetSectionName(1, ""); }},
        {CheckId::NameRepeated, N, [](TVoxel& m) { Turret(m).SetName("BODY"); }, nullptr,
         [](VoxelAnimation& a) { a.SetSectionName(1, "Body"); }},
        {CheckId::NameUnterminated, N, [](TVoxel& m) { Turret(m).SetName("TurretOfSixteen!"); },
         nullptr, [](VoxelAnimation& a) { a.SetSectionName(1, "TurretOfSixteen!"); }},
        {CheckId::NormalPastTable, W,
         [](TVoxel& m) {
             // The cell is filled already, so only its normal changes and no new voxel can float
             // or hide another.
             Body(m).SetVoxel(2, 3, 1, {25, 250, 0, 1});
         }},
        {CheckId::ColourZero, W,
         [](TVoxel& m) {
             // Also a filled cell: colour 0 is the one thing that changes.
             Turret(m).SetVoxel(0, 1, 0, {0, 5, 0, 1});
         }},
        {CheckId::FloatingVoxels, N,
         [](TVoxel& m) {
             // The body is filled for x from 0 to 3, so the empty layer at x = 4 separates this
             // voxel from it. One voxel against 32 is below the tenth at which a group counts as a
             // part of its own.
             Body(m).SetVoxel(5, 2, 1, {25, 5, 0, 1});
         }},
        {CheckId::HiddenVoxels, N,
         [](TVoxel& m) {
             // A solid 3 x 3 x 3 turret: its centre is hidden.
             auto s = std::make_unique<TVoxelSection>("Turret", 1, 3, 3, 3);
             // The new section replaces the one the fixture prepared, so its mode has to be set to
             // 4 again to match the body. Its name stays the same because the animation refers to
             // it.
             s->Tailer.NormalsMode = 4;
             for (TVoxelPacked& cell : s->Cells()) {
                 cell = PackVoxel({30, 5, 0, 1});
             }
             m.Sections[1] = std::move(s);
         }},
        {CheckId::HvaMissing, N, nullptr, nullptr, nullptr, nullptr, true},
        {CheckId::HvaUnreadable, E, nullptr, nullptr, nullptr, [](auto& b) { b.resize(5); }},
        {CheckId::HvaTrailingBytes, N, nullptr, nullptr, nullptr,
         [](auto& b) { b.insert(b.end(), 7, 0); }},
        {CheckId::HvaSectionCount, E, nullptr, nullptr, [](VoxelAnimation& a) { a.Resize(1, 1); }},
        {CheckId::HvaSectionName, N, nullptr, nullptr,
         [](VoxelAnimation& a) { a.SetSectionName(1, "Gun"); }},
        {CheckId::HvaNoFrames, E, nullptr, nullptr, [](VoxelAnimation& a) { a.Resize(0, 2); }},
        {CheckId::HvaNotFinite, E, nullptr, nullptr,
         [nan](VoxelAnimation& a) { a.Transform(0, 1)[5] = nan; }},
        {CheckId::HvaNotRotation, N, nullptr, nullptr,
         [](VoxelAnimation& a) { a.Transform(0, 0)[0] = 2; }},
        {CheckId::HvaNotRotation, N, nullptr, nullptr,
         [](VoxelAnimation& a) { a.Transform(0, 1)[5] = 1.019f; }},
        {CheckId::HvaNotRotation, N, nullptr, nullptr, // a section hidden by a scale of 0
         [](VoxelAnimation& a) {
             // The transform is a matrix of three rows and four columns stored row by row, so 0, 5
             // and 10 are its diagonal; 3, 7 and 11 hold the translation.
             for (int i : {0, 5, 10}) {
                 a.Transform(0, 1)[std::size_t(i)] = 0;
             }
         }},
        {CheckId::HvaNotRotation, N, nullptr, nullptr,
         [](VoxelAnimation& a) { a.Transform(0, 0)[1] = 0.5f; }}, // a shear
        {CheckId::HvaNotRotation, N, nullptr, nullptr,
         [](VoxelAnimation& a) { a.Transform(0, 0)[10] = -1; }}, // a mirror
        {CheckId::HvaTranslationFar, W, nullptr, nullptr,
         [](VoxelAnimation& a) { a.Transform(0, 1)[11] = 5000; }},
    };
}

class Checks : public ::testing::Test {
protected:
    // A folder for each test, removed afterwards, so the numbered files of one test are never seen
    // by another.
    void SetUp() override { Dir = MakeScratchFolder("checks"); }
    void TearDown() override { fs::remove_all(Dir); }

    // Writes the sound model changed by `craft` as case-N.vxl, with its animation beside it.
    fs::path Write(const TCraft& craft, int n) {
        std::unique_ptr<TVoxel> model = MakeSoundModel();
        // Made from the model before the Model hook runs. A craft that renames or removes sections
        // therefore has to repeat the change in its Animation hook, or the two files disagree.
        VoxelAnimation animation = MakeSoundAnimation(*model);
        if (craft.Model) {
            craft.Model(*model);
        }
        if (craft.Animation) {
            craft.Animation(animation);
        }
        // The byte hooks come after saving, so what they change is not written over again by the
        // serialiser.
        std::vector<std::uint8_t> bytes = model->SaveToBytes();
        if (craft.Bytes) {
            craft.Bytes(bytes);
        }
        const fs::path path = Dir / ("case-" + std::to_string(n) + ".vxl");
        WriteBytes(path, bytes);
        if (!craft.WithoutAnimation) {
            std::vector<std::uint8_t> hva = SerialiseHVA(animation);
            if (craft.HvaBytes) {
                craft.HvaBytes(hva);
            }
            // replace_extension changes the path it is called on, hence the copy: the caller needs
            // the .vxl path back. The shared stem is what makes the animation the model's own.
            WriteBytes(fs::path(path).replace_extension(".hva"), hva);
        }
        return path;
    }

    fs::path Dir;
};

// Repeated findings of one check fold into one id, so a craft may raise its check in several
// places and still pass.
std::set<std::string> Ids(const std::vector<TFinding>& findings) {
    std::set<std::string> ids;
    for (const TFinding& f : findings) {
        ids.insert(f.Check);
    }
    return ids;
}

// Each at its level: an error where a game refuses the file or draws it broken, a warning where
// it draws the unit otherwise than the editor shows it, a note for tidiness.
TEST_F(Checks, EachCraftedFileRaisesItsCheckAtItsLevelAndNoOther) {
    ScriptedResponder boxes; // the reader's box about the unreadable file
    // The unchanged files have to be free of findings first; otherwise a finding below could not
    // be put down to its craft.
    const fs::path sound = Write(TCraft{"none"}, 0);
    EXPECT_TRUE(CheckModelFile(PathText(sound), {}).Findings.empty());

    std::set<std::string> raised;
    int n = 1;
    for (const TCraft& craft : Crafts()) {
        const TModelFileCheck check = CheckModelFile(PathText(Write(craft, n++)), {craft.Game});
        // Comparing whole sets fails on a missing check as well as on an extra one.
        EXPECT_EQ(Ids(check.Findings), std::set<std::string>{craft.Check})
            << craft.Check << ": " << (check.Findings.empty() ? "" : check.Findings[0].Message);
        for (const TFinding& f : check.Findings) {
            EXPECT_EQ(f.Severity, craft.Level) << craft.Check << ": " << f.Message;
        }
        raised.insert(craft.Check);
    }
    // A check added to the catalogue fails here until Crafts has an entry for it.
    for (const TCheckInfo& info : CheckCatalogue()) {
        EXPECT_TRUE(raised.count(info.Id)) << info.Id << " has no crafted file";
    }
}

TEST_F(Checks, FindingsNameTheirSectionCellAndFrame) {
    TCraft past{CheckId::NormalPastTable, TSeverity::Warning, [](TVoxel& m) {
                    // The table's 244 normals are numbered from 0 to 243, so 244 is the first one
                    // past it. The voxel set second has the smaller x and must be the cell
                    // reported, while the message gives the highest normal, 251.
                    Body(m).SetVoxel(3, 1, 1, {25, 251, 0, 1});
                    Body(m).SetVoxel(2, 3, 0, {25, 244, 0, 1}); // the first in x, y, z order
                }};
    TModelFileCheck check = CheckModelFile(PathText(Write(past, 1)), {});
    ASSERT_EQ(check.Findings.size(), 1u);
    const TFinding& f = check.Findings[0];
    EXPECT_EQ(f.Severity, TSeverity::Warning);
    EXPECT_EQ(f.Section, 0);
    EXPECT_EQ(f.SectionName, "Body");
    EXPECT_EQ(f.Cell, (TCell{2, 3, 0}));
    EXPECT_EQ(f.Count, 2u);
    EXPECT_TRUE(f.Fixable);
    EXPECT_NE(f.Message.find("past the 244 of the Red Alert 2 table (up to 251)"),
              std::string::npos)
        << f.Message;

    TCraft far{CheckId::HvaTranslationFar, TSeverity::Warning, nullptr, nullptr,
               [](VoxelAnimation& a) {
                   // Four frames for two sections. The turret is far off in frames 2 and 3, once
                   // in each direction: one finding covers both, names the earlier frame and
                   // counts 2. The negative value shows that distance matters and not sign.
                   a.Resize(4, 2);
                   a.Transform(2, 1)[3] = -900;
                   a.Transform(3, 1)[3] = 900;
               }};
    check = CheckModelFile(PathText(Write(far, 2)), {});
    ASSERT_EQ(check.Findings.size(), 1u);
    EXPECT_EQ(check.Findings[0].Section, 1);
    EXPECT_EQ(check.Findings[0].Frame, 2);
    EXPECT_EQ(check.Findings[0].Count, 2u);
    // Findings about the animation name the .hva file, not the model that was passed in.
    EXPECT_EQ(check.Findings[0].File, (Dir / "case-2.hva").string());

    TCraft islands{CheckId::FloatingVoxels, TSeverity::Note, [](TVoxel& m) {
                       // All three voxels lie beyond the empty layer x = 4. The last two differ by
                       // one in y and in z and form one group, the first stands alone: 3 voxels in
                       // 2 groups, with (5, 0, 0) first in order.
                       Body(m).SetVoxel(5, 3, 1, {25, 5, 0, 1});
                       Body(m).SetVoxel(5, 0, 0, {25, 5, 0, 1});
                       Body(m).SetVoxel(5, 1, 1, {25, 5, 0, 1}); // touches (5, 0, 0) at an edge
                   }};
    check = CheckModelFile(PathText(Write(islands, 3)), {});
    ASSERT_EQ(check.Findings.size(), 1u);
    EXPECT_EQ(check.Findings[0].Count, 3u);
    EXPECT_EQ(check.Findings[0].Cell, (TCell{5, 0, 0}));
    EXPECT_NE(check.Findings[0].Message.find("3 voxels in 2 groups float"), std::string::npos)
        << check.Findings[0].Message;
}

// Pieces of comparable size are parts of the section; only a group much smaller than the
// largest (fewer than a tenth of its voxels) floats.
TEST_F(Checks, OnlyGroupsMuchSmallerThanTheLargestFloat) {
    struct Case {
        const char* What;
        std::vector<std::pair<int, int>> Runs; // pieces along x: first and last x, 2 x 2 thick
        std::vector<TCell> Strays;             // single voxels apart from everything
        std::uint64_t Floating;                // the finding's count; 0 for none
    };
    // A run has 4 voxels per step of x. In the fourth case 0 to 19 gives 80 and 22 to 23 gives 8,
    // exactly a tenth, which does not float. In the fifth the larger run has 84, so 8 is below 8.4
    // and all 8 are counted. In the third the two strays are groups of one voxel each and are
    // added up to 2.
    const Case cases[] = {
        {"a barrel of two equal halves", {{0, 9}, {12, 21}}, {}, 0},
        {"two halves and a stray voxel", {{0, 9}, {12, 21}}, {{30, 3, 3}}, 1},
        {"one piece and two strays", {{0, 21}}, {{30, 3, 3}, {30, 0, 0}}, 2},
        {"a piece of a tenth of the largest", {{0, 19}, {22, 23}}, {}, 0},
        {"a piece of less than a tenth", {{0, 20}, {23, 24}}, {}, 8},
    };
    for (const Case& c : cases) {
        TVoxel model;
        model.Sections.push_back(std::make_unique<TVoxelSection>("Barrel", 0, 32, 4, 4));
        TVoxelSection& s = *model.Sections[0];
        s.Tailer.NormalsMode = 4;
        // Runs fill y and z from 0 to 1. The grid is 32 long, so x must stay below 32 in new
        // cases.
        for (const auto& [first, last] : c.Runs) {
            for (int x = first; x <= last; ++x) {
                for (int y = 0; y < 2; ++y) {
                    for (int z = 0; z < 2; ++z) {
                        s.SetVoxel(x, y, z, {20, 5, 0, 1});
                    }
                }
            }
        }
        for (const TCell& cell : c.Strays) {
            s.SetVoxel(cell.X, cell.Y, cell.Z, {20, 5, 0, 1});
        }
        model.Header.NumSections = model.Header.NumTailers = 1;
        TModelCheckInput input;
        input.Model = &model;
        // Stays 0 if no such finding turns up, which is what the cases without floating voxels
        // expect. Other checks may report on this bare model, so their findings are passed over.
        std::uint64_t floating = 0;
        for (const TFinding& f : CheckModel(input)) {
            if (f.Check == CheckId::FloatingVoxels) {
                floating = f.Count;
                EXPECT_EQ(f.Severity, TSeverity::Note) << c.What;
            }
        }
        EXPECT_EQ(floating, c.Floating) << c.What;
    }
}

// The count is what Remove Redundant Voxels takes away, on shapes where air reaches in by
// faces, edges and corners.
TEST_F(Checks, HiddenVoxelsAreWhatRemoveRedundantTakes) {
    // Three shapes from a block of 5 x 5 x 5 with a border of one empty cell: solid, with a pit
    // open to the air, and with a hollow that no air reaches.
    for (int hole = 0; hole < 3; ++hole) {
        TVoxelSection s("Block", 0, 7, 7, 7);
        for (int x = 1; x < 6; ++x) {
            for (int y = 1; y < 6; ++y) {
                for (int z = 1; z < 6; ++z) {
                    s.SetVoxel(x, y, z, {20, 5, 0, 1});
                }
            }
        }
        if (hole == 1) {
            s.SetVoxel(3, 3, 5, {}); // a pit in the top
        } else if (hole == 2) {
            s.SetVoxel(3, 3, 3, {}); // a closed cavity
        }
        std::vector<TFinding> findings;
        TVoxel model;
        model.Sections.push_back(std::make_unique<TVoxelSection>("Block", 0, 7, 7, 7));
        // The model gets its own copy of the cells, because RemoveRedundantVoxels changes the
        // section it is given.
        model.Sections[0]->Cells() = s.Cells();
        model.Sections[0]->Tailer.NormalsMode = 4;
        model.Header.NumSections = model.Header.NumTailers = 1;
        TModelCheckInput input;
        input.Model = &model;
        // Taken before the checks run. The removal below works on the other copy, so a difference
        // at the end could come only from the checks.
        const TSectionCells before = model.Sections[0]->Cells();
        for (const TFinding& f : CheckModel(input)) {
            if (f.Check == CheckId::HiddenVoxels) {
                findings.push_back(f);
            }
        }
        const int removed = RemoveRedundantVoxels(s);
        // Ends the test on failure, as the next line reads the first finding.
        ASSERT_EQ(findings.size(), 1u) << hole;
        EXPECT_EQ(findings[0].Count, std::uint64_t(removed)) << hole;
        EXPECT_EQ(model.Sections[0]->Cells(), before) << "the checks leave the grid as it was";
    }
}

TEST_F(Checks, TheGameDecidesWhichModeIsWrong) {
    // The body keeps mode 4 and the turret gets mode 2. Told the game, the checks report just the
    // section of the other mode: the body as an error for 2, the turret as a note for 4. The mix
    // itself is not reported then.
    TCraft mixed{CheckId::NormalsGame, TSeverity::Error,
                 [](TVoxel& m) { Turret(m).Tailer.NormalsMode = 2; }};
    const fs::path path = Write(mixed, 1);
    const std::vector<TFinding> forTs = CheckModelFile(PathText(path), {2}).Findings;
    ASSERT_EQ(forTs.size(), 1u);
    EXPECT_EQ(forTs[0].Section, 0); // the Red Alert 2 section
    EXPECT_EQ(forTs[0].Severity, TSeverity::Error);
    const std::vector<TFinding> forRa2 = CheckModelFile(PathText(path), {4}).Findings;
    ASSERT_EQ(forRa2.size(), 1u);
    EXPECT_EQ(forRa2[0].Section, 1);
    EXPECT_EQ(forRa2[0].Severity, TSeverity::Note);
}

TEST_F(Checks, TheAnimationIsFoundInAnyCase) {
    const fs::path path = Write(TCraft{"none"}, 1);
    // Both the stem and the extension change case, and the path that comes back must be spelt as
    // on the disk.
    fs::rename(fs::path(path).replace_extension(".hva"), Dir / "CASE-1.Hva");
    const TAnimationBeside beside = ReadAnimationBeside(PathText(path));
    EXPECT_EQ(beside.State, TAnimationBeside::TState::Read);
    EXPECT_EQ(beside.File, (Dir / "CASE-1.Hva").string());
    EXPECT_TRUE(CheckModelFile(PathText(path), {}).Findings.empty());
    // From the names a walk read, without reading the folder again.
    const TFolderListing listing({"case-1.vxl", "CASE-1.Hva", "other.hva"});
    EXPECT_EQ(FindAnimationBeside(PathText(path), &listing), (Dir / "CASE-1.Hva").string());
    // "case-10.hva" begins like the model's name but is not its animation. Without a match the
    // answer is the path where the file would be expected.
    const TFolderListing without({"case-1.vxl", "case-10.hva"});
    EXPECT_EQ(FindAnimationBeside(PathText(path), &without), (Dir / "case-1.hva").string());
    // CASE-1.Hva is still on the disk, so the finding proves that the listing given decides and
    // the folder is not consulted.
    EXPECT_EQ(CheckModelFile(PathText(path), {}, &without).Findings.size(), 1u) << "hva-missing";
}

// A window checks the model it holds: no file facts, no animation unless it gives one.
TEST_F(Checks, AModelInMemoryIsCheckedAsItIs) {
    std::unique_ptr<TVoxel> model = MakeSoundModel();
    // The turret is filled throughout, so this changes the colour of an existing voxel and raises
    // nothing else.
    Turret(*model).SetVoxel(1, 1, 1, {0, 5, 0, 1});
    TModelCheckInput input;
    input.Model = model.get();
    // Only a label here: no file is opened, and the findings carry the text as their file.
    input.File = "unsaved";
    const std::vector<TFinding> findings = CheckModel(input);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Check, CheckId::ColourZero);
    EXPECT_EQ(findings[0].File, "unsaved");
    EXPECT_EQ(findings[0].Cell, (TCell{1, 1, 1}));
}

// The sample model and its animation, as the program ships them, are what a finished unit is.
TEST(RealModel, TheSampleRaisesNothing) {
    const TModelFileCheck check =
        CheckModelFile(std::string(QUOLM_SOURCE_DIR) + "/data/samples/sample.vxl", {4});
    // If the sample could not be read the test ends here.
    ASSERT_TRUE(check.Model);
    for (const TFinding& f : check.Findings) {
        // Reports each finding as a failure of its own, so one run shows all that the sample
        // raises.
        ADD_FAILURE() << f.Check << ": " << f.Message;
    }
}

} // namespace
} // namespace quolm
