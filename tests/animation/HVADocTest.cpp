// The animation editor's document: opening with the model beside it, saving, renaming, the
// selection and apply rules, and the house colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "animation/FrameCommands.h"
#include "animation/HVADoc.h"
#include "animation/HvaMaths.h"
#include "hva/HVA.h"
#include "platform/MessageBox.h"
#include "resources/Palettes.h"
#include "tests/animation/AnimationTestUtil.h"
#include "tests/support/ScratchFolder.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;

// The tests match the start of a message, not the whole of it, so what follows these words may
// change freely. A change to the wording itself has to be made here as well.
constexpr const char* LocateText = "Please locate the voxel file for this animation.";
constexpr const char* WrongModelText = "The voxel animation belongs to a different voxel";

// Searching backwards from position 0 can match at position 0 alone, so this compares the start
// without scanning the rest of the text.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Each test gets a fresh fixture object and so starts with an empty Shown. Within one test Shown
// grows across every Open and Save, so the counts expected are running totals unless the test
// clears it.
class HVADocFileTest : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("hvadoc"); }
    // Runs even when an ASSERT ends the test early, so the files written do not stay behind.
    void TearDown() override { fs::remove_all(Dir); }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    // name.hva with 3 frames of `sections` sections, and name.vxl with `modelSections`.
    void WritePair(const std::string& name, std::uint32_t sections, std::uint32_t modelSections) {
        CHVADoc source;
        MakeTaggedDocument(source, 3, sections);
        // ASSERT_TRUE needs a function returning void, and on failure it leaves WritePair but not
        // the calling test. The test would then run on without the pair and fail at its Open.
        ASSERT_TRUE(WriteHVAFile(Path(name + ".hva"), source.Animation()));
        ModelOfSections(modelSections)->SaveToFile(Path(name + ".vxl"));
    }

    // The document shows no box: it gives its messages to the front end, which shows them in
    // the order given (those before each search for the model first). They are kept in Shown.
    bool Open(CHVADoc& doc, const std::string& path,
              std::function<std::optional<std::string>()> locate = nullptr) {
        // Stays an empty function when the test gives no `locate`, so the document receives no way
        // to ask for a model.
        CHVADoc::LocateModel ask;
        if (locate) {
            ask = [this, locate](const std::vector<TMessage>& messages) {
                // The messages are stored before `locate` runs, which keeps Shown in the order a
                // user would meet them. What Open returns at the end is appended after these.
                Shown.insert(Shown.end(), messages.begin(), messages.end());
                return locate();
            };
        }
        const THvaDocResult result = doc.Open(path, ask);
        Shown.insert(Shown.end(), result.Messages.begin(), result.Messages.end());
        // A non-fatal check, so the result is still returned to the test. It fails if the document
        // raised a message box itself instead of handing the text back.
        EXPECT_TRUE(Boxes.Shown.empty());
        return result.Ok;
    }
    bool Save(CHVADoc& doc, const std::string& path) {
        // Works like Open without the search: messages are appended to the same list, so a test
        // can look at the two kinds together.
        const THvaDocResult result = doc.Save(path);
        Shown.insert(Shown.end(), result.Messages.begin(), result.Messages.end());
        EXPECT_TRUE(Boxes.Shown.empty());
        return result.Ok;
    }
    // Drops the message types, so that a whole sequence can be compared with a plain list of
    // strings.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const TMessage& m : Shown) {
            texts.push_back(m.Text);
        }
        return texts;
    }

    fs::path Dir;
    ScriptedResponder Boxes;
    std::vector<TMessage> Shown;
};

TEST_F(HVADocFileTest, OpensTheModelBesideTheAnimation) {
    WritePair("tank", 2, 2);
    CHVADoc doc;
    std::vector<int> hints;
    // Attached before opening, so the single HintAll expected below also shows that opening is
    // told once, not piece by piece.
    doc.AddObserver(KeepHints(hints));
    ASSERT_TRUE(Open(doc, Path("tank.hva")));
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(doc.FrameCount(), 3u);
    EXPECT_EQ(doc.Model()->Sections.size(), 2u);
    EXPECT_EQ(doc.Selected(), std::vector<bool>(2, false));
    EXPECT_EQ(doc.Hidden(), std::vector<bool>(2, false));
    // The tag is the frame plus ten times the section: frame 2, section 1 gives 2 + 10 = 12. A
    // mix-up of frame and section order would give another number.
    EXPECT_EQ(doc.Animation().Transform(2, 1), TaggedMatrix(12));
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(hints, std::vector<int>{HintAll});
    // The highlight palette is the palette lifted by 48, 48, 16.
    const TRgb plain = doc.Palette()[200];
    EXPECT_EQ(doc.HighlightPalette()[200], HighlightOf(plain));
    // Each channel stops at 255: 230 + 48 = 278 becomes 255, 10 + 48 = 58, and 250 + 16 = 266
    // becomes 255.
    EXPECT_EQ(HighlightOf({230, 10, 250}), (TRgb{255, 58, 255}));
}

TEST_F(HVADocFileTest, LocatesAMissingModelUntilOneReads) {
    WritePair("tank", 2, 2);
    fs::rename(Path("tank.vxl"), Path("elsewhere.vxl"));
    std::ofstream(Path("broken.vxl")) << "not a voxel";
    // The order matters: a path that does not exist, a file that is no voxel, then the real model
    // under its new name. The search goes on after each failure and ends at the first model that
    // reads, so the good one has to come last.
    std::vector<std::string> offers = {Path("missing.vxl"), Path("broken.vxl"),
                                       Path("elsewhere.vxl")};
    int asked = 0;
    CHVADoc doc;
    ASSERT_TRUE(Open(doc, Path("tank.hva"),
                     [&]() -> std::optional<std::string> { return offers[asked++]; }));
    EXPECT_EQ(asked, 3);
    // The explanation comes once; the broken file's own reader message may come in between.
    int locateBoxes = 0;
    for (const TMessage& m : Shown) {
        locateBoxes += StartsWith(m.Text, LocateText) ? 1 : 0;
    }
    EXPECT_EQ(locateBoxes, 1);
    // Guards the calls to front() below, which need at least one element.
    ASSERT_FALSE(Shown.empty());
    EXPECT_TRUE(StartsWith(Shown.front().Text, LocateText));
    EXPECT_EQ(Shown.front().Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(doc.SectionCount(), 2u);
}

TEST_F(HVADocFileTest, CancelledSearchAndWrongModelClearTheDocument) {
    WritePair("good", 2, 2);
    WritePair("lonely", 2, 2);
    fs::remove(Path("lonely.vxl"));
    // The animation has 2 sections and its model 3. Both files read well by themselves; it is the
    // differing count that makes them a wrong pair.
    WritePair("wrong", 2, 3);

    CHVADoc doc;
    ASSERT_TRUE(Open(doc, Path("good.hva")));
    // An empty optional stands for a cancelled search. The good document opened just before is
    // gone afterwards, unlike after an unreadable animation file, which leaves the open document
    // in place.
    EXPECT_FALSE(Open(doc, Path("lonely.hva"), [] { return std::optional<std::string>(); }));
    EXPECT_EQ(doc.SectionCount(), 0u);
    EXPECT_EQ(doc.Model(), nullptr);
    EXPECT_EQ(Shown.size(), 1u); // the explanation only, nothing after the cancel

    // Opens a good document again, so that the empty state checked after the wrong pair comes from
    // that failure and not from the cancelled search. This open adds no message, hence 2 in total
    // below.
    ASSERT_TRUE(Open(doc, Path("good.hva")));
    EXPECT_FALSE(Open(doc, Path("wrong.hva")));
    ASSERT_EQ(Shown.size(), 2u);
    EXPECT_TRUE(StartsWith(Shown.back().Text, WrongModelText));
    EXPECT_EQ(Shown.back().Type, TMsgDlgType::mtError);
    EXPECT_EQ(doc.SectionCount(), 0u);
    EXPECT_TRUE(doc.Selected().empty());
}

TEST_F(HVADocFileTest, AnHvaFileThatDoesNotFitItsCountsIsRefused) {
    WritePair("good", 2, 2);
    // Counts announcing more matrices than the file holds, and a file cut inside the names.
    WritePair("long", 2, 2);
    {
        std::fstream f(Path("long.hva"), std::ios::in | std::ios::out | std::ios::binary);
        // The count sits at byte 16, after the 16-byte name. The value is also a trap for 32-bit
        // arithmetic: 0x40000000 frames times 2 sections times 12 matrix entries is 0x600000000,
        // whose low 32 bits are zero, so a size worked out in 32 bits would look as if it fitted.
        const std::uint32_t frames = 0x40000000;
        f.seekp(16);
        f.write(reinterpret_cast<const char*>(&frames), 4);
    }
    WritePair("cut", 2, 2);
    // The section names start at byte 24, so 30 bytes leave the counts whole and 6 of the 16 bytes
    // of the first name.
    fs::resize_file(Path("cut.hva"), 30);

    for (const char* name : {"long.hva", "cut.hva", "absent.hva"}) {
        CHVADoc doc;
        ASSERT_TRUE(Open(doc, Path("good.hva")));
        // Frame 2 instead of the first, so that a document quietly reset or opened again would
        // show at the CurrentFrame check.
        doc.ShowFrame(2);
        // The fixture lives through the whole loop, so the previous name's message has to go
        // before this one is counted.
        Shown.clear();
        EXPECT_FALSE(Open(doc, Path(name))) << name;
        // It names the file and says why.
        ASSERT_EQ(Texts().size(), 1u) << name;
        const std::string text = Texts()[0];
        EXPECT_EQ(text.rfind("Failed to open document.\n", 0), 0u) << text;
        EXPECT_NE(text.find("'" + Path(name) + "'"), std::string::npos) << text;
        // Compares two truth values: the system's reason must appear for absent.hva, the one name
        // starting with 'a', and must not appear for the two files that exist but are malformed.
        EXPECT_EQ(text.find("No such file or directory") != std::string::npos, name[0] == 'a')
            << text;
        // The open document is untouched.
        EXPECT_EQ(doc.PathName(), Path("good.hva"));
        EXPECT_EQ(doc.FrameCount(), 3u);
        EXPECT_EQ(doc.CurrentFrame(), 2u);
    }
}

TEST_F(HVADocFileTest, SaveWritesTheFileAndAFailureKeepsModified) {
    WritePair("tank", 2, 2);
    CHVADoc doc;
    ASSERT_TRUE(Open(doc, Path("tank.hva")));
    ASSERT_TRUE(doc.RenameSection(1, "turret"));
    EXPECT_TRUE(doc.Modified());

    // The folder does not exist, so the file cannot be created. The document must keep both its
    // changes and its old path, or a later save would go to the wrong place.
    EXPECT_FALSE(Save(doc, Path("no-such-folder/tank.hva")));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.PathName(), Path("tank.hva"));

    ASSERT_TRUE(Save(doc, Path("copy.hva")));
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.PathName(), Path("copy.hva"));
    // Reads the file back from disk, so the comparison covers what was written and not just what
    // is in memory.
    VoxelAnimation back;
    ASSERT_TRUE(ReadHVAFile(Path("copy.hva"), back));
    EXPECT_EQ(back, doc.Animation());
    EXPECT_EQ(back.SectionName(1), "turret");
}

// Game files often carry bytes after the zero that ends a name; an unedited animation keeps
// them, and only a renamed section's field is written anew.
TEST_F(HVADocFileTest, UnchangedOpenAndSaveIsByteIdentical) {
    WritePair("tank", 2, 2);
    // Sized to the whole file, because the bytes are later written back over it in full.
    std::vector<char> bytes(fs::file_size(Path("tank.hva")));
    std::ifstream(Path("tank.hva"), std::ios::binary)
        .read(bytes.data(), std::streamsize(bytes.size()));
    // The lengths are given explicitly because a string built from a plain literal would end at
    // its first zero. The last one begins with a zero, so section 1 reads as an empty name
    // although its field holds bytes.
    const std::string junk[3] = {std::string("tank\0\xCC\x01old name", 15),
                                 std::string("Body\0Turret\0\0\0\x7F", 16),
                                 std::string("\0garbage", 8)};
    std::copy(junk[0].begin(), junk[0].end(), bytes.begin());      // the animation's name
    std::copy(junk[1].begin(), junk[1].end(), bytes.begin() + 24); // section 0
    std::copy(junk[2].begin(), junk[2].end(), bytes.begin() + 40); // section 1
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the document opens the file.
    std::ofstream(Path("tank.hva"), std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
    const auto slurp = [&](const std::string& name) {
        std::ifstream in(Path(name), std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };

    CHVADoc doc;
    ASSERT_TRUE(Open(doc, Path("tank.hva")));
    EXPECT_EQ(doc.Animation().Name(), "tank");
    EXPECT_EQ(doc.Animation().SectionName(0), "Body");
    EXPECT_EQ(doc.Animation().SectionName(1), "");
    ASSERT_TRUE(Save(doc, Path("same.hva")));
    EXPECT_EQ(slurp("same.hva"), bytes);

    // Renaming to the same text keeps the field; another text is its characters and zeros.
    ASSERT_TRUE(doc.RenameSection(0, "Body"));
    ASSERT_TRUE(doc.RenameSection(1, "Gun"));
    ASSERT_TRUE(Save(doc, Path("renamed.hva")));
    std::vector<char> expected = bytes;
    // The 13 elements not listed are set to zero, which gives the full 16-byte field expected
    // after the rename, with no trace of the old junk.
    const char gun[16] = {'G', 'u', 'n'};
    std::copy(gun, gun + 16, expected.begin() + 40);
    EXPECT_EQ(slurp("renamed.hva"), expected);
}

// A model without colours of its own (an all-zero palette) is drawn with the built-in one,
// not in black; a model with its own palette keeps it.
TEST(HVADoc, AllZeroModelPaletteFallsBackToTheBuiltInOne) {
    auto blank = ModelOfSections(1);
    // The palette is 256 entries of 3 bytes in one block, 768 in all, so one fill from the first
    // byte covers it.
    std::fill(&blank->Header.Palette[0][0], &blank->Header.Palette[0][0] + 768, std::uint8_t{0});
    CHVADoc doc;
    doc.NewFromModel(std::move(blank));
    EXPECT_EQ(doc.Palette(), BuiltinPalette());
    // Makes sure the built-in entry is not black itself; otherwise the fallback could not be told
    // from the blank palette here.
    EXPECT_NE(doc.Palette()[100], (TRgb{0, 0, 0}));
    EXPECT_EQ(doc.HighlightPalette()[100], HighlightOf(BuiltinPalette()[100]));

    auto own = ModelOfSections(1);
    std::fill(&own->Header.Palette[0][0], &own->Header.Palette[0][0] + 768, std::uint8_t{0});
    own->Header.Palette[100][1] = 200; // a single entry is a palette of its own
    // The same document is used again, so this also checks that the built-in colours chosen for
    // the first model do not linger.
    doc.NewFromModel(std::move(own));
    EXPECT_EQ(doc.Palette()[100], (TRgb{0, 200, 0}));
    EXPECT_EQ(doc.Palette()[101], (TRgb{0, 0, 0}));
}

TEST(HVADoc, NewFromModelMakesABlankFrame) {
    auto model = ModelOfSections(3);
    // Exactly 16 characters, the longest name RenameSection accepts, with no room for a closing
    // zero. It must reach the animation uncut.
    model->Sections[2]->SetName("sixteen-chars-ok");
    CHVADoc doc;
    doc.NewFromModel(std::move(model));
    EXPECT_EQ(doc.FrameCount(), 1u);
    EXPECT_EQ(doc.SectionCount(), 3u);
    EXPECT_EQ(doc.Animation().Name(), "");
    EXPECT_EQ(doc.Animation().SectionName(0), "Section0");
    EXPECT_EQ(doc.Animation().SectionName(2), "sixteen-chars-ok");
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(doc.Animation().Transform(0, s), IdentityMatrix());
    }
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(doc.PathName().empty());
}

TEST(HVADoc, RenameKeepsTheSixteenCharacterRule) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 1, 2);
    // One refusal for each rule: 17 characters, a zero inside the text, and an index past the two
    // sections. A refused rename leaves both the name and the modified state as they were.
    EXPECT_FALSE(doc.RenameSection(0, "seventeen-chars!!"));
    EXPECT_FALSE(doc.RenameSection(0, std::string("nul\0inside", 10)));
    EXPECT_FALSE(doc.RenameSection(2, "no such"));
    EXPECT_EQ(doc.Animation().SectionName(0), "Section0");
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(doc.RenameSection(0, "sixteen-chars-ok"));
    EXPECT_EQ(doc.Animation().SectionName(0), "sixteen-chars-ok");
    EXPECT_TRUE(doc.Modified());
}

TEST(HVADoc, SelectionAndVisibilityTellOnlyChanges) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 1, 3);
    std::vector<int> hints;
    doc.AddObserver(KeepHints(hints));
    doc.SetSelection({true, false, true});
    doc.SetSelection({true, false, true});
    EXPECT_EQ(doc.SelectedCount(), 2u);
    doc.SetHidden(1, true);
    doc.SetHidden(1, true);
    // Four calls give two hints, since repeating the same selection or the same visibility tells
    // nothing. Neither counts as a change to the file.
    EXPECT_EQ(hints, (std::vector<int>{HintSelection, HintVisibility}));
    EXPECT_FALSE(doc.Modified());

    // View clicks: without Ctrl the hit replaces the selection, with Ctrl it adds.
    doc.ClickSelect(1, false);
    EXPECT_EQ(doc.Selected(), (std::vector<bool>{false, true, false}));
    doc.ClickSelect(2, true);
    doc.ClickSelect(std::nullopt, true);
    EXPECT_EQ(doc.Selected(), (std::vector<bool>{false, true, true}));
    doc.ClickSelect(std::nullopt, false);
    EXPECT_EQ(doc.SelectedCount(), 0u);

    doc.SetEditMode(EditRotation);
    // ClickSelects decides whether a press selects or is left to the edit mode. Outside the
    // selection mode it is true with Ctrl held or with nothing selected, as there would be nothing
    // to edit.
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
    // Entry 3 ends the first row of the row-major 3 by 4 matrix, which is the x translation.
    shift[3] = 5.0f;
    for (const auto& c : cases) {
        CHVADoc doc;
        MakeTaggedDocument(doc, 5, 2);
        doc.ShowFrame(2);
        doc.SetApplyMode(c.Mode);
        EXPECT_FALSE(doc.ApplyTransform(shift)); // nothing selected: nothing changes
        EXPECT_FALSE(doc.Modified());
        doc.SetSelection({false, true});
        ASSERT_TRUE(doc.ApplyTransform(shift));
        EXPECT_TRUE(doc.Modified());
        for (std::uint32_t f = 0; f < 5; ++f) {
            TMatrix expect = TaggedMatrix(float(f) + 10.0f);
            if (c.Changed[f]) {
                expect[3] += 5.0f;
            }
            EXPECT_EQ(doc.Animation().Transform(f, 1), expect) << int(c.Mode) << " frame " << f;
            // Section 0 is not selected, so it must keep its tag in every frame whatever the mode.
            EXPECT_EQ(doc.Animation().Transform(f, 0), TaggedMatrix(float(f)));
        }
    }
}

TEST(HVADoc, HouseColoursRecolourTheRemapRange) {
    CHVADoc doc;
    auto model = ModelOfSections(1);
    model->Header.StartPaletteRemap = 16;
    model->Header.EndPaletteRemap = 31;
    doc.NewFromModel(std::move(model));
    // Taken before the recolouring, as the first entry past the range; both ends, 16 and 31,
    // belong to it.
    const TRgb outside = doc.Palette()[32];
    std::vector<int> hints;
    doc.AddObserver(KeepHints(hints));
    doc.SetHouseColour(HouseRed);
    EXPECT_EQ(doc.Palette()[16], (TRgb{255, 0, 0}));
    EXPECT_EQ(doc.Palette()[31], (TRgb{38, 0, 0}));
    // The ramp falls evenly from 255 at entry 16 to 38 at entry 31. Entry 20 is 4 of 15 steps
    // along: 255 - 4 * 217 / 15 = 197.1, stored as 197. Its highlight is then 197 + 48 = 245.
    EXPECT_EQ(doc.Palette()[20], (TRgb{197, 0, 0}));
    EXPECT_EQ(doc.HighlightPalette()[20], (TRgb{245, 48, 16}));
    EXPECT_EQ(doc.HighlightPalette()[16], (TRgb{255, 48, 16}));
    EXPECT_EQ(doc.Palette()[32], outside);
    EXPECT_EQ(hints, std::vector<int>{HintColours});
    EXPECT_FALSE(doc.Modified());

    // Without sections the item is disabled and does nothing.
    CHVADoc empty;
    empty.SetHouseColour(HouseRed);
    EXPECT_EQ(empty.Palette()[16], (TRgb{0, 0, 0}));
}

} // namespace
} // namespace quolm::test

namespace quolm::test {
namespace {

// One history of steps: Modified is "away from the saved step", a change inside another is
// part of it, and past the budget the oldest steps go first.
TEST(HVADocHistory, StepsUndoToTheSavedStateWithinTheBudget) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 4, 2);
    doc.SetSelection({true, false});
    EXPECT_FALSE(doc.Modified());
    // Copies frame 1 over frame 0 for the selected section, so section 0 goes from tag 0 to tag 1.
    // The selection made before is no step of its own, and a single Undo returns to the state
    // opened.
    ASSERT_TRUE(RunFrameCommand(doc, TFrameCommand::CopyNext));
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.UndoName(), "Copy next");
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(doc.Modified()); // back at the state opened
    EXPECT_EQ(doc.Animation().Transform(0, 0), TaggedMatrix(0));
    EXPECT_EQ(doc.RedoName(), "Copy next");
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.Animation().Transform(0, 0), TaggedMatrix(1));
    doc.SetModified(false); // as a save leaves it
    // The saved state now lies one step ahead, so undoing moves away from it and redoing comes
    // back to it.
    ASSERT_TRUE(doc.Undo());
    EXPECT_TRUE(doc.Modified());
    ASSERT_TRUE(doc.Redo());
    EXPECT_FALSE(doc.Modified());

    // Two commands run as one named step.
    ASSERT_TRUE(doc.Record("Both", [&] {
        // The rename runs only if the insertion succeeded, and the result tells Record whether the
        // whole step did.
        return RunFrameCommand(doc, TFrameCommand::InsertAfter) && doc.RenameSection(1, "turret");
    }));
    EXPECT_EQ(doc.History().Count(), 2u);
    EXPECT_EQ(doc.UndoName(), "Both");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.FrameCount(), 4u);
    EXPECT_EQ(doc.Animation().SectionName(1), "Section1");

    // The average size of a step, so the budget follows the real cost of a step instead of a fixed
    // number of bytes.
    const std::size_t one = doc.History().Bytes() / doc.History().Count();
    doc.SetHistoryBudget(one * 2);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(RunFrameCommand(doc, TFrameCommand::InsertAfter));
    }
    // The budget limits bytes, not steps, and steps differ in size, so the test sets an upper
    // bound instead of an exact count.
    EXPECT_LE(doc.History().Count(), 3u);
    while (doc.Undo()) {
    }
    // Five insertions were made from 4 frames. Undoing everything still held stops above 4, which
    // it could not do if the first insertion were still there to undo.
    EXPECT_GT(doc.FrameCount(), 4u) << "the oldest steps went";
    EXPECT_TRUE(doc.Modified()) << "and with them the saved state";
}

// Observers hear what changed and where: a move names its frames and sections.
TEST(HVADocHistory, ChangesTellTheirFramesAndSections) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 5, 3);
    doc.SetSelection({false, true, true});
    doc.ShowFrame(2);
    doc.SetApplyMode(ApplyFollowingFrames);
    std::vector<THvaChange> told;
    // Keeps a copy of each change, because they are examined after the call that told them has
    // returned.
    doc.AddObserver([&](const THvaChange& c) { told.push_back(c); });
    ASSERT_TRUE(doc.ApplyTransform(Translation({1, 0, 0})));
    // Guards the two elements read below. The change to the content comes first, and the news
    // about history and modified state follows it.
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[0].Kinds, HintMatrices | HintKeys); // the frame shown becomes a key
    EXPECT_EQ(told[0].Frames, (TFrameRange{2, 4}));
    EXPECT_EQ(told[0].Sections, (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(told[1].Has(HintHistory | HintModified));
    told.clear();
    ASSERT_TRUE(doc.RenameSection(0, "hull"));
    EXPECT_EQ(told[0].Kinds, HintNames);
    EXPECT_EQ(told[0].Sections, (std::vector<std::size_t>{0}));
}

} // namespace
} // namespace quolm::test
