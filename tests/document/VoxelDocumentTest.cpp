#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "document/SectionStates.h"
#include "document/VoxelDocument.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

class Document : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("document");
        const auto& bytes = BuiltinModel();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(Dir / "model.vxl", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Only the first 500 bytes, which ends the file inside the header.
        std::ofstream(Dir / "short.vxl", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), 500);
        Doc.Subscribe([this](const TDocumentChange& c) {
            Notices.push_back(c);
            // A notice of a new model is logged as one word, whatever other kinds it carries.
            if (c.Has(ChangeModel)) {
                Events += "model ";
                return;
            }
            const std::pair<unsigned, const char*> words[] = {{ChangeActive, "section "},
                                                              {ChangeModified, "changed "},
                                                              {ChangeFileName, "file "}};
            // One notice can add several words, in the order of the table and not in the order
            // things happened.
            for (const auto& [kind, word] : words) {
                if (c.Has(kind)) {
                    Events += word;
                }
            }
        });
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string File(const char* name) const { return (Dir / name).string(); }

    fs::path Dir;
    TVoxelDocument Doc;
    std::string Events;
    std::vector<TDocumentChange> Notices;
    ScriptedResponder Boxes;
};

TEST_F(Document, LoadReplacesTheModelOnlyWhenItLoads) {
    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    ASSERT_TRUE(Doc.SelectSection(0));
    TVoxel* opened = Doc.VoxelFile();
    // Choosing section 0 is announced although it was active already.
    EXPECT_EQ(Events, "model section ");

    const TDocumentResult absent = Doc.Load(File("absent.vxl"));
    // A file that cannot be opened and one that opens but cannot be read as a model give different
    // kinds of result.
    EXPECT_EQ(absent.Kind, TResultKind::CannotOpen);
    EXPECT_EQ(absent.File, File("absent.vxl"));
    EXPECT_EQ(absent.Reason, "No such file or directory");

    const TDocumentResult damaged = Doc.Load(File("short.vxl"));
    EXPECT_EQ(damaged.Kind, TResultKind::NotAModel);
    EXPECT_EQ(damaged.Code, VxlShortRead);
    EXPECT_EQ(damaged.Message, "Error: Could not read Voxel Header");

    // Neither failure touched what was open.
    EXPECT_EQ(Doc.VoxelFile(), opened);
    // Comparing addresses shows that the open model is the same object, not one loaded again.
    EXPECT_EQ(Doc.ActiveSection(), opened->Sections[0].get());
    EXPECT_EQ(Events, "model section ");
}

TEST_F(Document, SaveClearsChangedOnlyWhenTheFileIsWritten) {
    // With no model open, saving stops before it creates a file.
    const TDocumentResult nothing = Doc.SaveTo(File("never.vxl"));
    EXPECT_EQ(nothing.Kind, TResultKind::NothingToSave);
    EXPECT_FALSE(fs::exists(Dir / "never.vxl"));

    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    Doc.SetChanged(true);
    // The folder does not exist, so the write fails and the unsaved mark has to survive.
    const TDocumentResult refused = Doc.SaveTo(File("no-such-folder/out.vxl"));
    EXPECT_EQ(refused.Kind, TResultKind::CannotWrite);
    EXPECT_FALSE(refused.Reason.empty());
    EXPECT_TRUE(Doc.Changed());

    EXPECT_TRUE(Doc.SaveTo(File("out.vxl")).Ok());
    EXPECT_FALSE(Doc.Changed());
    // The first "changed" comes from SetChanged and the second from the save that cleared it; the
    // refused save announced nothing.
    EXPECT_EQ(Events, "model changed changed ");
}

// Saved over the file it was read from, only while nobody else changed that file since: by its
// name or another of its links. Other files are written as ever.
TEST_F(Document, SavingOverTheFileReadKeepsWhatAnotherProgramWroteThere) {
    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    ASSERT_TRUE(Doc.ReadStamp().has_value());
    fs::create_hard_link(File("model.vxl"), File("link.vxl"));
    Doc.EditSection(ChangeSection, [](TVoxelSection& s) {
        s.SetVoxel(0, 0, 0, {99, 1, 0, 1});
        return true;
    });
    std::ofstream(File("model.vxl"), std::ios::binary | std::ios::app) << "theirs";
    for (const char* name : {"model.vxl", "link.vxl"}) {
        const TDocumentResult refused = Doc.SaveTo(File(name), true);
        EXPECT_FALSE(refused.Ok()) << name;
        EXPECT_EQ(refused.Kind, TResultKind::CannotWrite);
        EXPECT_NE(refused.Message.find("changed since it was read"), std::string::npos)
            << refused.Message;
        EXPECT_TRUE(Doc.Changed());
    }
    std::ifstream in(File("model.vxl"), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "theirs");
    // Another file, or the file read left alone, is written.
    ASSERT_TRUE(Doc.SaveTo(File("other.vxl"), true).Ok());
    ASSERT_TRUE(Doc.Load(File("other.vxl")).Ok());
    ASSERT_TRUE(Doc.SaveTo(File("other.vxl"), true).Ok());
    ASSERT_TRUE(Doc.SaveTo(File("other.vxl"), true).Ok()) << "the file it saved is its own";
}

TEST_F(Document, AModelOpensWithAnEmptyHistoryOnItsFirstSection) {
    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    TVoxelSection* first = Doc.VoxelFile()->Sections[0].get();
    EXPECT_EQ(Doc.ActiveSection(), first); // a loaded model opens on its first section
    EXPECT_FALSE(Doc.SelectSection(1));
    EXPECT_EQ(Doc.ActiveSection(), first);
    ASSERT_TRUE(Doc.SelectSection(0));
    EXPECT_EQ(Doc.History().Position(), 0u);
    Doc.EditSection(ChangeCells, [](TVoxelSection& s) {
        s.SetVoxel(0, 0, 0, TVoxelUnpacked{5, 0, 0, 1});
        return true;
    });
    EXPECT_TRUE(Doc.CanUndo());
    Doc.SetCurrentFile("x.vxl");
    EXPECT_EQ(Doc.CurrentFile(), "x.vxl");
    EXPECT_EQ(Events, "model section changed file ");
}

// The document runs every change: one undo step or a restarted history, Changed, and one
// notice naming what changed.
class DocumentEdits : public Document {
protected:
    // The load's own notices are thrown away, so index 0 in the tests below is the first notice of
    // the edit.
    void SetUp() override {
        Document::SetUp();
        ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
        Notices.clear();
        Events.clear();
    }
    TVoxelSection& Section() { return *Doc.ActiveSection(); }
    // Returns true to report a change, which is what EditSection expects from its function.
    bool SetCell(TVoxelSection& s, std::uint8_t colour) {
        s.SetVoxel(1, 2, 3, TVoxelUnpacked{colour, 0, 0, 1});
        return true;
    }
};

TEST_F(DocumentEdits, EditsAreRecordedAndToldOnce) {
    ASSERT_EQ(Doc.EditSection(ChangeSection, [&](TVoxelSection& s) { return SetCell(s, 40); }),
              TEditOutcome::Changed);
    EXPECT_TRUE(Doc.Changed());
    EXPECT_TRUE(Doc.CanUndo());
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_TRUE(Notices[0].Has(ChangeSection | ChangeHistory | ChangeModified));
    EXPECT_EQ(Notices[0].Section, 0);

    // Changed stays on, so it is not told again.
    ASSERT_EQ(Doc.EditSection(ChangeSection, [&](TVoxelSection& s) { return SetCell(s, 41); }),
              TEditOutcome::Changed);
    EXPECT_EQ(Doc.History().Position(), 2u);
    EXPECT_FALSE(Notices[1].Has(ChangeModified));
    EXPECT_EQ(Section().GetVoxel(1, 2, 3).Colour, 41);

    // An edit that changes nothing, or runs out of memory, records and tells nothing.
    EXPECT_EQ(Doc.EditSection(ChangeSection, [](TVoxelSection&) { return false; }),
              TEditOutcome::Unchanged);
    EXPECT_EQ(
        Doc.EditSection(ChangeSection, [](TVoxelSection&) -> bool { throw std::bad_alloc(); }),
        TEditOutcome::NoMemory);
    EXPECT_EQ(Notices.size(), 2u);
    EXPECT_EQ(Doc.History().Position(), 2u);
}

// Changed is "away from the step saved or opened": undoing back to it clears it, and redoing
// away sets it again.
TEST_F(DocumentEdits, UndoAndRedoAreToldAndChangedFollowsThem) {
    Doc.EditSection(ChangeSection, [&](TVoxelSection& s) { return SetCell(s, 40); });
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_FALSE(Section().GetVoxel(1, 2, 3).Used);
    EXPECT_FALSE(Doc.Changed()); // back at the state opened
    ASSERT_TRUE(Notices.back().Has(ChangeSection | ChangeHistory | ChangeModified));
    EXPECT_FALSE(Doc.UndoStep()); // nothing more to undo
    ASSERT_TRUE(Doc.RedoStep());
    EXPECT_TRUE(Doc.Changed());
    EXPECT_EQ(Section().GetVoxel(1, 2, 3).Colour, 40);
    EXPECT_FALSE(Doc.RedoStep());

    ASSERT_TRUE(Doc.SaveTo(File("saved.vxl")).Ok());
    EXPECT_FALSE(Doc.Changed());
    Notices.clear();
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_TRUE(Doc.Changed()); // away from the saved step
    EXPECT_TRUE(Notices.back().Has(ChangeModified));
    ASSERT_TRUE(Doc.RedoStep());
    EXPECT_FALSE(Doc.Changed());
    // A model taken from elsewhere is changed at every step.
    Doc.SetChanged(true);
    Doc.UndoStep();
    Doc.RedoStep();
    EXPECT_TRUE(Doc.Changed());
}

TEST_F(DocumentEdits, AStrokeTellsEachStepAndBecomesOneStepWhenItEnds) {
    Doc.StrokeStep(TCellBox::Of({1, 2, 3}), [&](TVoxelSection& s) { SetCell(s, 40); });
    Doc.StrokeStep(TCellBox::Of({4, 2, 3}), [](TVoxelSection& s) {
        s.SetVoxel(4, 2, 3, TVoxelUnpacked{40, 0, 0, 1});
    });
    ASSERT_EQ(Notices.size(), 2u);
    EXPECT_TRUE(Notices[0].InStroke);
    EXPECT_EQ(Notices[1].Cells, TCellBox::Of({4, 2, 3}));
    EXPECT_FALSE(Doc.Changed()); // until the stroke ends
    EXPECT_FALSE(Doc.CanUndo());
    Doc.EndStroke();
    EXPECT_TRUE(Doc.Changed());
    EXPECT_EQ(Doc.History().Position(), 1u);
    // The end names every cell of the stroke, for the views that waited.
    EXPECT_FALSE(Notices.back().InStroke);
    EXPECT_TRUE(Notices.back().Has(ChangeCells | ChangeHistory | ChangeModified));
    EXPECT_EQ(Notices.back().Cells, (TCellBox{{1, 2, 3}, {4, 2, 3}}));
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_FALSE(Section().GetVoxel(1, 2, 3).Used);
    EXPECT_FALSE(Section().GetVoxel(4, 2, 3).Used);
    EXPECT_TRUE(Notices.back().Has(ChangeCells));
    EXPECT_EQ(Notices.back().Cells, (TCellBox{{1, 2, 3}, {4, 2, 3}}));
    ASSERT_TRUE(Doc.RedoStep());
    EXPECT_EQ(Section().GetVoxel(4, 2, 3).Colour, 40);

    // A stroke that changed nothing (a pick, a colour over itself) records nothing.
    Doc.StrokeStep(TCellBox::Of({4, 2, 3}), [](TVoxelSection& s) {
        s.SetVoxel(4, 2, 3, TVoxelUnpacked{40, 0, 0, 1});
    });
    Doc.EndStroke();
    EXPECT_EQ(Doc.History().Position(), 1u);
    // A stroke still open when another command comes is a step of its own before it.
    Doc.StrokeStep(TCellBox::Of({0, 0, 0}), [](TVoxelSection& s) {
        s.SetVoxel(0, 0, 0, TVoxelUnpacked{9, 0, 0, 1});
    });
    Doc.EditSection(ChangeSection, [&](TVoxelSection& s) { return SetCell(s, 50); });
    EXPECT_EQ(Doc.History().Position(), 3u);
    Doc.UndoStep();
    Doc.UndoStep();
    EXPECT_FALSE(Section().GetVoxel(0, 0, 0).Used);
    EXPECT_EQ(Section().GetVoxel(1, 2, 3).Colour, 40);
}

TEST_F(DocumentEdits, SectionsAddedAndRemovedAreStepsAndChooseTheActiveOne) {
    const std::size_t before = Doc.VoxelFile()->Sections.size();
    auto extra = std::make_unique<TVoxelSection>("Extra", 1, 2, 2, 2);
    const TVoxelSection* added = extra.get();
    ASSERT_EQ(Doc.AddSection(int(before), std::move(extra)), TEditOutcome::Changed);
    EXPECT_EQ(Doc.VoxelFile()->Sections.size(), before + 1);
    EXPECT_EQ(Doc.ActiveSection(), added);
    EXPECT_TRUE(Notices.back().Has(ChangeSectionList | ChangeActive | ChangeModified));
    EXPECT_EQ(Notices.back().Section, -1); // any section may have moved

    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_EQ(Doc.VoxelFile()->Sections.size(), before);
    EXPECT_EQ(Doc.ActiveIndex(), 0);
    EXPECT_FALSE(Doc.Changed());
    ASSERT_TRUE(Doc.RedoStep());
    EXPECT_EQ(Doc.ActiveSection(), added);

    ASSERT_EQ(Doc.RemoveSection(0, 5), TEditOutcome::Changed); // the active one clamped
    EXPECT_EQ(Doc.ActiveSection(), added);
    EXPECT_EQ(Doc.VoxelFile()->Sections.size(), before);
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_EQ(Doc.VoxelFile()->Sections.size(), before + 1);
    EXPECT_EQ(Doc.VoxelFile()->Sections[1].get(), added);
    EXPECT_EQ(Doc.ActiveSection(), added); // as it was before the removal
    EXPECT_EQ(Doc.RemoveSection(9), TEditOutcome::Unchanged);
}

TEST_F(DocumentEdits, HeaderRecordsAreOneStep) {
    TModelRecords records = RecordsOf(*Doc.VoxelFile());
    records.Sections[0].Tailer.Scale = 4.0f;
    EXPECT_EQ(Doc.EditRecords(records), TEditOutcome::Changed);
    EXPECT_EQ(Section().Tailer.Scale, 4.0f);
    EXPECT_TRUE(Notices.back().Has(ChangeHeader | ChangeNames | ChangeModified));
    EXPECT_EQ(Doc.EditRecords(records), TEditOutcome::Unchanged); // the same again
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_NE(Section().Tailer.Scale, 4.0f);
    EXPECT_FALSE(Doc.Changed());
}

// An edit that throws half-way: what it wrote is kept as a step of its own and the model counts
// as changed (at once: the edit records it); a model-wide edit leaves a section active, never
// none.
TEST_F(DocumentEdits, AnEditThatFailedHalfWayIsKeptAsAStep) {
    const std::size_t before = Doc.VoxelFile()->Sections.size();
    EXPECT_THROW(Doc.EditSection(ChangeSection,
                                 [&](TVoxelSection& s) -> bool {
                                     SetCell(s, 40);
                                     throw std::out_of_range("outside the section");
                                 }),
                 std::out_of_range);
    EXPECT_TRUE(Doc.Changed());
    EXPECT_TRUE(Notices.back().Has(ChangeSection | ChangeHistory | ChangeModified));
    Doc.RecoverFromFailedEdit();
    EXPECT_TRUE(Notices.back().Has(ChangeSection));
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_FALSE(Section().GetVoxel(1, 2, 3).Used);
    ASSERT_TRUE(Doc.RedoStep());
    // Nothing more written: recovering records nothing.
    const std::size_t position = Doc.History().Position();
    Doc.RecoverFromFailedEdit();
    EXPECT_EQ(Doc.History().Position(), position);

    // A change of several sections that changed their list (it must not) cannot be a step: the
    // history starts again from the model as it is, which counts as changed.
    EXPECT_THROW(Doc.EditSections(ChangeSectionList,
                                  [](TVoxel& model) -> bool {
                                      model.Sections.push_back(
                                          std::make_unique<TVoxelSection>("Half", 1, 2, 2, 2));
                                      throw std::runtime_error("failed");
                                  }),
                 std::runtime_error);
    ASSERT_NE(Doc.ActiveSection(), nullptr);
    EXPECT_EQ(Doc.ActiveIndex(), 0);
    EXPECT_EQ(Doc.VoxelFile()->Sections.size(), before + 1);
    EXPECT_TRUE(Notices.back().Has(ChangeModel | ChangeSectionList));
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_TRUE(Doc.Changed());
}

TEST_F(DocumentEdits, EveryObserverHearsAndOneThatLeftHearsNoMore) {
    int second = 0;
    const int id = Doc.Subscribe([&second](const TDocumentChange&) { ++second; });
    TSectionStates states(Doc); // the cursor is kept beside the model, and told through it
    states.MoveCursor({1, 1, 1});
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Notices.back().Has(ChangeCursor));
    EXPECT_EQ(states.Active()->X, 1);
    Doc.Unsubscribe(id);
    states.MoveCursor({2, 2, 2});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Notices.size(), 2u);
}

// Observers that come and go while a change is told: one that leaves (itself or another) hears
// no more, at once; one that comes hears the next change, not this one; and a change told from
// inside an observer reaches everyone still there.
TEST_F(DocumentEdits, ObserversThatComeAndGoWhileAChangeIsToldAreSafe) {
    std::vector<std::string> heard;
    int late = 0, lateId = 0, leaverId = 0, victimId = 0;
    leaverId = Doc.Subscribe([&](const TDocumentChange& c) {
        heard.push_back("leaver");
        Doc.Unsubscribe(leaverId); // itself, while it runs
        Doc.Unsubscribe(victimId); // and one after it
        lateId = Doc.Subscribe([&](const TDocumentChange&) { ++late; });
        if (!c.Has(ChangeCursor)) {
            Doc.Announce(ChangeCursor); // told inside the telling
        }
    });
    victimId = Doc.Subscribe([&](const TDocumentChange&) { heard.push_back("victim"); });
    Doc.Subscribe([&](const TDocumentChange& c) {
        heard.push_back(c.Has(ChangeCursor) ? "last, cursor" : "last, selection");
    });
    Doc.Announce(ChangeSelection);
    // The inner change reached the one still there; the late one came after both began.
    EXPECT_EQ(heard, (std::vector<std::string>{"leaver", "last, cursor", "last, selection"}));
    EXPECT_EQ(late, 1); // the inner change came after it subscribed
    heard.clear();
    Doc.Announce(ChangeSelection);
    EXPECT_EQ(heard, (std::vector<std::string>{"last, selection"}));
    EXPECT_EQ(late, 2);
    Doc.Unsubscribe(lateId);
    Doc.Announce(ChangeSelection);
    EXPECT_EQ(late, 2);
}

// One history for the whole model: a step of another section is undone there, and makes it
// active again; several sections changed at once are one step.
TEST_F(Document, OneHistoryForEverySectionWithinTheBudget) {
    const std::string sample = std::string(QUOLM_SOURCE_DIR) + "/data/samples/sample.vxl";
    ASSERT_TRUE(Doc.Load(sample).Ok());
    ASSERT_GE(Doc.VoxelFile()->Sections.size(), 3u);
    auto paint = [this](std::uint8_t colour) {
        Doc.EditSection(ChangeSection, [colour](TVoxelSection& s) {
            s.SetVoxel(0, 0, 0, TVoxelUnpacked{colour, 0, 0, 1});
            return true;
        });
    };
    const std::uint8_t first = Doc.ActiveSection()->GetVoxel(0, 0, 0).Colour;
    paint(70);
    ASSERT_TRUE(Doc.SelectSection(1));
    EXPECT_TRUE(Doc.CanUndo()); // section 0's step is still there
    paint(80);
    ASSERT_TRUE(Doc.SelectSection(2));
    ASSERT_TRUE(Doc.UndoStep()); // section 1's step, made active
    EXPECT_EQ(Doc.ActiveIndex(), 1);
    EXPECT_NE(Doc.ActiveSection()->GetVoxel(0, 0, 0).Colour, 80);
    EXPECT_TRUE(Notices.back().Has(ChangeActive));
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_EQ(Doc.ActiveIndex(), 0);
    EXPECT_EQ(Doc.ActiveSection()->GetVoxel(0, 0, 0).Colour, first);

    ASSERT_EQ(Doc.EditSections(ChangeSection,
                               [](TVoxel& model) {
                                   for (auto& s : model.Sections) {
                                       s->SetVoxel(0, 0, 0, TVoxelUnpacked{90, 0, 0, 1});
                                   }
                                   return true;
                               }),
              TEditOutcome::Changed);
    EXPECT_EQ(Doc.History().Position(), 1u);
    ASSERT_TRUE(Doc.UndoStep());
    for (const auto& s : Doc.VoxelFile()->Sections) {
        EXPECT_NE(s->GetVoxel(0, 0, 0).Colour, 90);
    }
    ASSERT_TRUE(Doc.RedoStep());

    // Beyond the budget the oldest steps go first; the newest stays.
    paint(71);
    paint(72);
    Doc.SetHistoryBudget(1);
    EXPECT_EQ(Doc.History().Count(), 1u);
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_EQ(Doc.ActiveSection()->GetVoxel(0, 0, 0).Colour, 71);
    EXPECT_FALSE(Doc.CanUndo());
}

} // namespace
} // namespace quolm
