// The animation editor's document: opening with the model beside it, saving, renaming, the
// selection and apply rules, and the house colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "animation/HVADoc.h"
#include "hva/HVA.h"
#include "platform/MessageBox.h"
#include "resources/Palettes.h"
#include "tests/animation/AnimationTestUtil.h"
#include "tests/support/ScratchFolder.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* LocateText = "Please locate the voxel file for this animation.";
constexpr const char* WrongModelText = "The voxel animation belongs to a different voxel";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

class HVADocFileTest : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("hvadoc"); }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    // name.hva with 3 frames of `sections` sections, and name.vxl with `modelSections`.
    void WritePair(const std::string& name, std::uint32_t sections, std::uint32_t modelSections) {
        CHVADoc source;
        MakeTaggedDocument(source, 3, sections);
        ASSERT_TRUE(WriteHVAFile(Path(name + ".hva"), source.Animation));
        ModelOfSections(modelSections)->SaveToFile(Path(name + ".vxl"));
    }

    fs::path Dir;
    ScriptedResponder Boxes;
};

TEST_F(HVADocFileTest, OpensTheModelBesideTheAnimation) {
    WritePair("tank", 2, 2);
    CHVADoc doc;
    std::vector<int> hints;
    doc.AddObserver([&](int hint) { hints.push_back(hint); });
    ASSERT_TRUE(doc.Open(Path("tank.hva"), nullptr));
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(doc.FrameCount(), 3u);
    EXPECT_EQ(doc.Model->Sections.size(), 2u);
    EXPECT_EQ(doc.Selected, std::vector<bool>(2, false));
    EXPECT_EQ(doc.Hidden, std::vector<bool>(2, false));
    EXPECT_EQ(doc.Animation.Transform(2, 1), TaggedMatrix(12));
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(hints, std::vector<int>{HintAll});
    // The highlight palette is the palette lifted by 48, 48, 16.
    const TRgb plain = doc.Palette[200];
    EXPECT_EQ(doc.HighlightPalette[200], HighlightOf(plain));
    EXPECT_EQ(HighlightOf({230, 10, 250}), (TRgb{255, 58, 255}));
}

TEST_F(HVADocFileTest, LocatesAMissingModelUntilOneReads) {
    WritePair("tank", 2, 2);
    fs::rename(Path("tank.vxl"), Path("elsewhere.vxl"));
    std::ofstream(Path("broken.vxl")) << "not a voxel";
    std::vector<std::string> offers = {Path("missing.vxl"), Path("broken.vxl"),
                                       Path("elsewhere.vxl")};
    int asked = 0;
    CHVADoc doc;
    ASSERT_TRUE(doc.Open(Path("tank.hva"),
                         [&]() -> std::optional<std::string> { return offers[asked++]; }));
    EXPECT_EQ(asked, 3);
    // The explanation comes once; the broken file's own reader message may come in between.
    int locateBoxes = 0;
    for (const TMessage& m : Boxes.Shown) {
        locateBoxes += StartsWith(m.Text, LocateText) ? 1 : 0;
    }
    EXPECT_EQ(locateBoxes, 1);
    ASSERT_FALSE(Boxes.Shown.empty());
    EXPECT_TRUE(StartsWith(Boxes.Shown.front().Text, LocateText));
    EXPECT_EQ(Boxes.Shown.front().Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(doc.SectionCount(), 2u);
}

TEST_F(HVADocFileTest, CancelledSearchAndWrongModelClearTheDocument) {
    WritePair("good", 2, 2);
    WritePair("lonely", 2, 2);
    fs::remove(Path("lonely.vxl"));
    WritePair("wrong", 2, 3);

    CHVADoc doc;
    ASSERT_TRUE(doc.Open(Path("good.hva"), nullptr));
    EXPECT_FALSE(doc.Open(Path("lonely.hva"), [] { return std::optional<std::string>(); }));
    EXPECT_EQ(doc.SectionCount(), 0u);
    EXPECT_EQ(doc.Model, nullptr);
    EXPECT_EQ(Boxes.Shown.size(), 1u); // the explanation only, nothing after the cancel

    ASSERT_TRUE(doc.Open(Path("good.hva"), nullptr));
    EXPECT_FALSE(doc.Open(Path("wrong.hva"), nullptr));
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_TRUE(StartsWith(Boxes.Shown.back().Text, WrongModelText));
    EXPECT_EQ(Boxes.Shown.back().Type, TMsgDlgType::mtError);
    EXPECT_EQ(doc.SectionCount(), 0u);
    EXPECT_TRUE(doc.Selected.empty());
}

TEST_F(HVADocFileTest, AnHvaFileThatDoesNotFitItsCountsIsRefused) {
    WritePair("good", 2, 2);
    // Counts announcing more matrices than the file holds, and a file cut inside the names.
    WritePair("long", 2, 2);
    {
        std::fstream f(Path("long.hva"), std::ios::in | std::ios::out | std::ios::binary);
        const std::uint32_t frames = 0x40000000;
        f.seekp(16);
        f.write(reinterpret_cast<const char*>(&frames), 4);
    }
    WritePair("cut", 2, 2);
    fs::resize_file(Path("cut.hva"), 30);

    for (const char* name : {"long.hva", "cut.hva", "absent.hva"}) {
        CHVADoc doc;
        ASSERT_TRUE(doc.Open(Path("good.hva"), nullptr));
        doc.CurrentFrame = 2;
        Boxes.Shown.clear();
        EXPECT_FALSE(doc.Open(Path(name), nullptr)) << name;
        // It names the file and says why.
        ASSERT_EQ(Boxes.Texts().size(), 1u) << name;
        const std::string text = Boxes.Texts()[0];
        EXPECT_EQ(text.rfind("Failed to open document.\n", 0), 0u) << text;
        EXPECT_NE(text.find("'" + Path(name) + "'"), std::string::npos) << text;
        EXPECT_EQ(text.find("No such file or directory") != std::string::npos, name[0] == 'a')
            << text;
        // The open document is untouched.
        EXPECT_EQ(doc.PathName, Path("good.hva"));
        EXPECT_EQ(doc.FrameCount(), 3u);
        EXPECT_EQ(doc.CurrentFrame, 2u);
    }
}

TEST_F(HVADocFileTest, SaveWritesTheFileAndAFailureKeepsModified) {
    WritePair("tank", 2, 2);
    CHVADoc doc;
    ASSERT_TRUE(doc.Open(Path("tank.hva"), nullptr));
    ASSERT_TRUE(doc.RenameSection(1, "turret"));
    EXPECT_TRUE(doc.Modified);

    EXPECT_FALSE(doc.Save(Path("no-such-folder/tank.hva")));
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.PathName, Path("tank.hva"));

    ASSERT_TRUE(doc.Save(Path("copy.hva")));
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.PathName, Path("copy.hva"));
    VoxelAnimation back;
    ASSERT_TRUE(ReadHVAFile(Path("copy.hva"), back));
    EXPECT_EQ(back, doc.Animation);
    EXPECT_EQ(back.SectionName(1), "turret");
}

// Game files often carry bytes after the zero that ends a name; an unedited animation keeps
// them, and only a renamed section's field is written anew.
TEST_F(HVADocFileTest, UnchangedOpenAndSaveIsByteIdentical) {
    WritePair("tank", 2, 2);
    std::vector<char> bytes(fs::file_size(Path("tank.hva")));
    std::ifstream(Path("tank.hva"), std::ios::binary)
        .read(bytes.data(), std::streamsize(bytes.size()));
    const std::string junk[3] = {std::string("tank\0\xCC\x01old name", 15),
                                 std::string("Body\0Turret\0\0\0\x7F", 16),
                                 std::string("\0garbage", 8)};
    std::copy(junk[0].begin(), junk[0].end(), bytes.begin());      // the animation's name
    std::copy(junk[1].begin(), junk[1].end(), bytes.begin() + 24); // section 0
    std::copy(junk[2].begin(), junk[2].end(), bytes.begin() + 40); // section 1
    std::ofstream(Path("tank.hva"), std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
    const auto slurp = [&](const std::string& name) {
        std::ifstream in(Path(name), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };

    CHVADoc doc;
    ASSERT_TRUE(doc.Open(Path("tank.hva"), nullptr));
    EXPECT_EQ(doc.Animation.Name(), "tank");
    EXPECT_EQ(doc.Animation.SectionName(0), "Body");
    EXPECT_EQ(doc.Animation.SectionName(1), "");
    ASSERT_TRUE(doc.Save(Path("same.hva")));
    EXPECT_EQ(slurp("same.hva"), bytes);

    // Renaming to the same text keeps the field; another text is its characters and zeros.
    ASSERT_TRUE(doc.RenameSection(0, "Body"));
    ASSERT_TRUE(doc.RenameSection(1, "Gun"));
    ASSERT_TRUE(doc.Save(Path("renamed.hva")));
    std::vector<char> expected = bytes;
    const char gun[16] = {'G', 'u', 'n'};
    std::copy(gun, gun + 16, expected.begin() + 40);
    EXPECT_EQ(slurp("renamed.hva"), expected);
}

// A model without colours of its own (an all-zero palette) is drawn with the built-in one,
// not in black; a model with its own palette keeps it.
TEST(HVADoc, AllZeroModelPaletteFallsBackToTheBuiltInOne) {
    auto blank = ModelOfSections(1);
    std::fill(&blank->Header.Palette[0][0], &blank->Header.Palette[0][0] + 768, std::uint8_t{0});
    CHVADoc doc;
    doc.NewFromModel(std::move(blank));
    EXPECT_EQ(doc.Palette, BuiltinPalette());
    EXPECT_NE(doc.Palette[100], (TRgb{0, 0, 0}));
    EXPECT_EQ(doc.HighlightPalette[100], HighlightOf(BuiltinPalette()[100]));

    auto own = ModelOfSections(1);
    std::fill(&own->Header.Palette[0][0], &own->Header.Palette[0][0] + 768, std::uint8_t{0});
    own->Header.Palette[100][1] = 200; // a single entry is a palette of its own
    doc.NewFromModel(std::move(own));
    EXPECT_EQ(doc.Palette[100], (TRgb{0, 200, 0}));
    EXPECT_EQ(doc.Palette[101], (TRgb{0, 0, 0}));
}

TEST(HVADoc, NewFromModelMakesABlankFrame) {
    auto model = ModelOfSections(3);
    model->Sections[2]->SetName("sixteen-chars-ok");
    CHVADoc doc;
    doc.NewFromModel(std::move(model));
    EXPECT_EQ(doc.FrameCount(), 1u);
    EXPECT_EQ(doc.SectionCount(), 3u);
    EXPECT_EQ(doc.Animation.Name(), "");
    EXPECT_EQ(doc.Animation.SectionName(0), "Section0");
    EXPECT_EQ(doc.Animation.SectionName(2), "sixteen-chars-ok");
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(doc.Animation.Transform(0, s), IdentityMatrix());
    }
    EXPECT_FALSE(doc.Modified);
    EXPECT_TRUE(doc.PathName.empty());
}

TEST(HVADoc, RenameKeepsTheSixteenCharacterRule) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 1, 2);
    EXPECT_FALSE(doc.RenameSection(0, "seventeen-chars!!"));
    EXPECT_FALSE(doc.RenameSection(0, std::string("nul\0inside", 10)));
    EXPECT_FALSE(doc.RenameSection(2, "no such"));
    EXPECT_EQ(doc.Animation.SectionName(0), "Section0");
    EXPECT_FALSE(doc.Modified);
    EXPECT_TRUE(doc.RenameSection(0, "sixteen-chars-ok"));
    EXPECT_EQ(doc.Animation.SectionName(0), "sixteen-chars-ok");
    EXPECT_TRUE(doc.Modified);
}

TEST(HVADoc, SelectionAndVisibilityTellOnlyChanges) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 1, 3);
    std::vector<int> hints;
    doc.AddObserver([&](int hint) { hints.push_back(hint); });
    doc.SetSelection({true, false, true});
    doc.SetSelection({true, false, true});
    EXPECT_EQ(doc.SelectedCount, 2u);
    doc.SetHidden(1, true);
    doc.SetHidden(1, true);
    EXPECT_EQ(hints, (std::vector<int>{HintSelection, HintVisibility}));
    EXPECT_FALSE(doc.Modified);

    // View clicks: without Ctrl the hit replaces the selection, with Ctrl it adds.
    doc.ClickSelect(1, false);
    EXPECT_EQ(doc.Selected, (std::vector<bool>{false, true, false}));
    doc.ClickSelect(2, true);
    doc.ClickSelect(std::nullopt, true);
    EXPECT_EQ(doc.Selected, (std::vector<bool>{false, true, true}));
    doc.ClickSelect(std::nullopt, false);
    EXPECT_EQ(doc.SelectedCount, 0u);

    doc.SetEditMode(EditRotation);
    EXPECT_TRUE(doc.ClickSelects(false)); // nothing selected
    doc.ClickSelect(0, false);
    EXPECT_FALSE(doc.ClickSelects(false));
    EXPECT_TRUE(doc.ClickSelects(true));
}

TEST(HVADoc, ApplyModeChoosesTheFramesATransformChanges) {
    const struct {
        TApplyMode Mode;
        std::vector<bool> Changed;
    } cases[] = {
        {ApplyCurrentFrame, {false, false, true, false, false}},
        {ApplyAllFrames, {true, true, true, true, true}},
        {ApplyFollowingFrames, {false, false, true, true, true}},
    };
    TMatrix shift = IdentityMatrix();
    shift[3] = 5.0f;
    for (const auto& c : cases) {
        CHVADoc doc;
        MakeTaggedDocument(doc, 5, 2);
        doc.CurrentFrame = 2;
        doc.SetApplyMode(c.Mode);
        EXPECT_FALSE(doc.ApplyTransform(shift)); // nothing selected: nothing changes
        EXPECT_FALSE(doc.Modified);
        doc.SetSelection({false, true});
        ASSERT_TRUE(doc.ApplyTransform(shift));
        EXPECT_TRUE(doc.Modified);
        for (std::uint32_t f = 0; f < 5; ++f) {
            TMatrix expect = TaggedMatrix(float(f) + 10.0f);
            if (c.Changed[f]) {
                expect[3] += 5.0f;
            }
            EXPECT_EQ(doc.Animation.Transform(f, 1), expect) << int(c.Mode) << " frame " << f;
            EXPECT_EQ(doc.Animation.Transform(f, 0), TaggedMatrix(float(f)));
        }
    }
}

TEST(HVADoc, HouseColoursRecolourTheRemapRange) {
    CHVADoc doc;
    auto model = ModelOfSections(1);
    model->Header.StartPaletteRemap = 16;
    model->Header.EndPaletteRemap = 31;
    doc.NewFromModel(std::move(model));
    const TRgb outside = doc.Palette[32];
    std::vector<int> hints;
    doc.AddObserver([&](int hint) { hints.push_back(hint); });
    doc.SetHouseColour(HouseRed);
    EXPECT_EQ(doc.Palette[16], (TRgb{255, 0, 0}));
    EXPECT_EQ(doc.Palette[31], (TRgb{38, 0, 0}));
    EXPECT_EQ(doc.Palette[20], (TRgb{197, 0, 0}));
    EXPECT_EQ(doc.HighlightPalette[20], (TRgb{245, 48, 16}));
    EXPECT_EQ(doc.HighlightPalette[16], (TRgb{255, 48, 16}));
    EXPECT_EQ(doc.Palette[32], outside);
    EXPECT_EQ(hints, std::vector<int>{HintColours});
    EXPECT_FALSE(doc.Modified);

    // Without sections the item is disabled and does nothing.
    CHVADoc empty;
    empty.SetHouseColour(HouseRed);
    EXPECT_EQ(empty.Palette[16], (TRgb{0, 0, 0}));
}

} // namespace
} // namespace quolm::test
