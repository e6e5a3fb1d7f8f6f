#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <unistd.h>
#include <vector>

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
        std::ofstream(Dir / "model.vxl", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(Dir / "short.vxl", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), 500);
        Doc.Subscribe([this](const TDocumentChange& c) {
            Notices.push_back(c);
            if (c.Has(ChangeModel)) {
                Events += "model ";
                return;
            }
            const std::pair<unsigned, const char*> words[] = {{ChangeActive, "section "},
                                                              {ChangeModified, "changed "},
                                                              {ChangeFileName, "file "}};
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
    EXPECT_EQ(Events, "model section ");

    const TDocumentResult absent = Doc.Load(File("absent.vxl"));
    EXPECT_EQ(absent.Kind, TResultKind::CannotOpen);
    EXPECT_EQ(absent.File, File("absent.vxl"));
    EXPECT_EQ(absent.Reason, "No such file or directory");

    const TDocumentResult damaged = Doc.Load(File("short.vxl"));
    EXPECT_EQ(damaged.Kind, TResultKind::NotAModel);
    EXPECT_EQ(damaged.Code, VxlShortRead);
    EXPECT_EQ(damaged.Message, "Error: Could not read Voxel Header");

    // Neither failure touched what was open.
    EXPECT_EQ(Doc.VoxelFile(), opened);
    EXPECT_EQ(Doc.ActiveSection(), opened->Sections[0].get());
    EXPECT_EQ(Events, "model section ");
}

TEST_F(Document, SaveClearsChangedOnlyWhenTheFileIsWritten) {
    const TDocumentResult nothing = Doc.SaveTo(File("never.vxl"));
    EXPECT_EQ(nothing.Kind, TResultKind::NothingToSave);
    EXPECT_FALSE(fs::exists(Dir / "never.vxl"));

    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    Doc.SetChanged(true);
    const TDocumentResult refused = Doc.SaveTo(File("no-such-folder/out.vxl"));
    EXPECT_EQ(refused.Kind, TResultKind::CannotWrite);
    EXPECT_FALSE(refused.Reason.empty());
    EXPECT_TRUE(Doc.Changed());

    EXPECT_TRUE(Doc.SaveTo(File("out.vxl")).Ok());
    EXPECT_FALSE(Doc.Changed());
    EXPECT_EQ(Events, "model changed changed ");
}

// Saved over the file it was read from, only while nobody else changed that file since: by its
// name or another of its links. Other files are written as ever.
TEST_F(Document, SavingOverTheFileReadKeepsWhatAnotherProgramWroteThere) {
    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    ASSERT_TRUE(Doc.ReadStamp().has_value());
    fs::create_hard_link(File("model.vxl"), File("link.vxl"));
    Doc.EditSection(ChangeSection, TUndoRule::Record, [](TVoxelSection& s) {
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

TEST_F(Document, SelectingASectionStartsItsHistory) {
    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    TVoxelSection* first = Doc.VoxelFile()->Sections[0].get();
    EXPECT_EQ(Doc.ActiveSection(), first); // a loaded model opens on its first section
    EXPECT_FALSE(Doc.SelectSection(1));
    EXPECT_EQ(Doc.ActiveSection(), first);
    ASSERT_TRUE(Doc.SelectSection(0));
    EXPECT_EQ(Doc.History().Position(), 1);
    Doc.ActiveSection()->SetVoxel(0, 0, 0, TVoxelUnpacked{5, 0, 0, 1});
    Doc.RecordStep();
    EXPECT_TRUE(Doc.CanUndo());
    Doc.SetCurrentFile("x.vxl");
    EXPECT_EQ(Doc.CurrentFile(), "x.vxl");
    EXPECT_EQ(Events, "model section file ");
}

// The document runs every change: one undo step or a restarted history, Changed, and one
// notice naming what changed.
class DocumentEdits : public Document {
protected:
    void SetUp() override {
        Document::SetUp();
        ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
        Notices.clear();
        Events.clear();
    }
    TVoxelSection& Section() { return *Doc.ActiveSection(); }
    bool SetCell(TVoxelSection& s, std::uint8_t colour) {
        s.SetVoxel(1, 2, 3, TVoxelUnpacked{colour, 0, 0, 1});
        return true;
    }
};

TEST_F(DocumentEdits, RecordedAndRestartedEditsAreToldOnce) {
    ASSERT_EQ(Doc.EditSection(ChangeSection, TUndoRule::Record,
                              [&](TVoxelSection& s) { return SetCell(s, 40); }),
              TEditOutcome::Changed);
    EXPECT_TRUE(Doc.Changed());
    EXPECT_TRUE(Doc.CanUndo());
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_TRUE(Notices[0].Has(ChangeSection | ChangeHistory | ChangeModified));
    EXPECT_EQ(Notices[0].Section, 0);

    // The history cannot undo a restarted edit; Changed stays on, so it is not told again.
    ASSERT_EQ(Doc.EditSection(ChangeSection, TUndoRule::Restart,
                              [&](TVoxelSection& s) { return SetCell(s, 41); }),
              TEditOutcome::Changed);
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_FALSE(Notices[1].Has(ChangeModified));
    EXPECT_EQ(Section().GetVoxel(1, 2, 3).Colour, 41);

    // An edit that changes nothing, or runs out of memory, records and tells nothing.
    EXPECT_EQ(
        Doc.EditSection(ChangeSection, TUndoRule::Record, [](TVoxelSection&) { return false; }),
        TEditOutcome::Unchanged);
    EXPECT_EQ(Doc.EditSection(ChangeSection, TUndoRule::Record,
                              [](TVoxelSection&) -> bool { throw std::bad_alloc(); }),
              TEditOutcome::NoMemory);
    EXPECT_EQ(Notices.size(), 2u);
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(DocumentEdits, UndoAndRedoGoThroughTheDocumentAndAreTold) {
    Doc.EditSection(ChangeSection, TUndoRule::Record,
                    [&](TVoxelSection& s) { return SetCell(s, 40); });
    ASSERT_TRUE(Doc.SaveTo(File("saved.vxl")).Ok());
    Notices.clear();
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_FALSE(Section().GetVoxel(1, 2, 3).Used);
    EXPECT_FALSE(Doc.Changed()); // moving through the history leaves Changed alone
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_TRUE(Notices[0].Has(ChangeSection | ChangeHistory));
    EXPECT_FALSE(Doc.UndoStep()); // the base state: nothing more to undo
    ASSERT_TRUE(Doc.RedoStep());
    EXPECT_EQ(Section().GetVoxel(1, 2, 3).Colour, 40);
    EXPECT_FALSE(Doc.RedoStep());
}

TEST_F(DocumentEdits, AStrokeTellsEachStepAndBecomesOneStepOnlyWhenItChangedACell) {
    Doc.StrokeStep([&](TVoxelSection& s) {
        SetCell(s, 40);
        return TCellBox::Of({1, 2, 3});
    });
    Doc.StrokeStep([](TVoxelSection& s) {
        s.SetVoxel(4, 2, 3, TVoxelUnpacked{40, 0, 0, 1});
        return TCellBox::Of({4, 2, 3});
    });
    ASSERT_EQ(Notices.size(), 2u);
    EXPECT_TRUE(Notices[0].InStroke);
    EXPECT_EQ(Notices[1].Cells, TCellBox::Of({4, 2, 3}));
    EXPECT_FALSE(Doc.Changed()); // until the click step
    Doc.RecordStroke();
    EXPECT_TRUE(Doc.Changed());
    EXPECT_TRUE(Doc.CanUndo());
    Doc.EndStroke();
    // The end names every cell of the stroke, for the views that waited.
    EXPECT_FALSE(Notices.back().InStroke);
    EXPECT_EQ(Notices.back().Cells, (TCellBox{{1, 2, 3}, {4, 2, 3}}));

    // A stroke that changed nothing (a pick) records nothing.
    const int position = Doc.History().Position();
    Doc.RecordStroke();
    EXPECT_EQ(Doc.History().Position(), position);
}

TEST_F(DocumentEdits, ModelWideEditsRestartTheHistoryOnTheSectionLeftActive) {
    const std::size_t before = Doc.VoxelFile()->Sections.size();
    ASSERT_EQ(Doc.EditModel(ChangeSectionList, 1,
                            [](TVoxel& model) {
                                auto s = std::make_unique<TVoxelSection>("Extra", 1, 2, 2, 2);
                                s->CreateViews();
                                model.Sections.push_back(std::move(s));
                                return true;
                            }),
              TEditOutcome::Changed);
    EXPECT_EQ(Doc.VoxelFile()->Sections.size(), before + 1);
    EXPECT_EQ(Doc.ActiveIndex(), 1);
    EXPECT_EQ(Doc.History().Position(), 1); // a fresh base
    EXPECT_TRUE(Notices.back().Has(ChangeSectionList | ChangeActive | ChangeModified));
    EXPECT_EQ(Notices.back().Section, -1); // any section may have changed

    // Back to one section: the active one is clamped to those left.
    Doc.EditModel(ChangeSectionList, 5, [](TVoxel& model) {
        model.Sections.pop_back();
        return true;
    });
    EXPECT_EQ(Doc.ActiveIndex(), 0);
}

// An edit that throws half-way: what it wrote is kept as a step of its own and the model counts
// as changed; a model-wide edit leaves a section active, never none.
TEST_F(DocumentEdits, AnEditThatFailedHalfWayIsKeptAsAStep) {
    const std::size_t before = Doc.VoxelFile()->Sections.size();
    EXPECT_THROW(Doc.EditSection(ChangeSection, TUndoRule::Record,
                                 [&](TVoxelSection& s) -> bool {
                                     SetCell(s, 40);
                                     throw std::out_of_range("outside the section");
                                 }),
                 std::out_of_range);
    EXPECT_FALSE(Doc.Changed()); // not yet: the caller recovers
    Doc.RecoverFromFailedEdit();
    EXPECT_TRUE(Doc.Changed());
    EXPECT_TRUE(Notices.back().Has(ChangeSection | ChangeHistory | ChangeModified));
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_FALSE(Section().GetVoxel(1, 2, 3).Used);
    ASSERT_TRUE(Doc.RedoStep());
    // Nothing more written: recovering records nothing.
    const int position = Doc.History().Position();
    Doc.RecoverFromFailedEdit();
    EXPECT_EQ(Doc.History().Position(), position);

    EXPECT_THROW(Doc.EditModel(ChangeSectionList, 0,
                               [](TVoxel& model) -> bool {
                                   model.Sections.push_back(
                                       std::make_unique<TVoxelSection>("Half", 1, 2, 2, 2));
                                   model.Sections.front()->CreateViews();
                                   throw std::runtime_error("failed");
                               }),
                 std::runtime_error);
    ASSERT_NE(Doc.ActiveSection(), nullptr);
    EXPECT_EQ(Doc.ActiveIndex(), 0);
    EXPECT_EQ(Doc.VoxelFile()->Sections.size(), before + 1);
    EXPECT_TRUE(Notices.back().Has(ChangeModel | ChangeSectionList));
}

TEST_F(DocumentEdits, EveryObserverHearsAndOneThatLeftHearsNoMore) {
    int second = 0;
    const int id = Doc.Subscribe([&second](const TDocumentChange&) { ++second; });
    Doc.MoveCursor({1, 1, 1});
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Notices.back().Has(ChangeCursor));
    EXPECT_EQ(Section().X, 1);
    Doc.Unsubscribe(id);
    Doc.MoveCursor({2, 2, 2});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Notices.size(), 2u);
}

TEST_F(Document, EachSectionKeepsItsHistoryWithinTheBudget) {
    const std::string sample = std::string(QUOLM_SOURCE_DIR) + "/data/samples/sample.vxl";
    ASSERT_TRUE(Doc.Load(sample).Ok());
    ASSERT_GE(Doc.VoxelFile()->Sections.size(), 3u);
    auto paint = [this](std::uint8_t colour) {
        Doc.EditSection(ChangeSection, TUndoRule::Record, [colour](TVoxelSection& s) {
            s.SetVoxel(0, 0, 0, TVoxelUnpacked{colour, 0, 0, 1});
            return true;
        });
    };
    paint(70);
    ASSERT_TRUE(Doc.SelectSection(1));
    EXPECT_FALSE(Doc.CanUndo()); // a fresh history for a section not edited yet
    paint(80);
    ASSERT_TRUE(Doc.SelectSection(0));
    EXPECT_EQ(Doc.KeptHistories(), 2);
    ASSERT_TRUE(Doc.UndoStep()); // section 0's own step, after the switch
    EXPECT_NE(Doc.ActiveSection()->GetVoxel(0, 0, 0).Colour, 70);
    ASSERT_TRUE(Doc.SelectSection(1));
    ASSERT_TRUE(Doc.UndoStep());
    EXPECT_NE(Doc.ActiveSection()->GetVoxel(0, 0, 0).Colour, 80);

    // Beyond the budget the sections used longest ago lose their history first.
    Doc.HistoryBudget = 1;
    ASSERT_TRUE(Doc.SelectSection(2));
    EXPECT_EQ(Doc.KeptHistories(), 1);
    ASSERT_TRUE(Doc.SelectSection(0));
    EXPECT_FALSE(Doc.CanUndo());
}

} // namespace
} // namespace quolm
