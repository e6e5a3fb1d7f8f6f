// What the editor shows of each section, kept beside the model: one state per section, kept
// while another is active, following a section's sizes through edits and their undo, and gone
// with its section or its model.

#include <gtest/gtest.h>

#include "document/SectionStates.h"
#include "model/SectionList.h"

namespace quolm {
namespace {

class SectionStates : public ::testing::Test {
protected:
    void SetUp() override {
        auto model = std::make_unique<TVoxel>();
        model->Loaded = true;
        model->Sections.push_back(std::make_unique<TVoxelSection>("Hull", 0, 6, 5, 4));
        model->Sections.push_back(std::make_unique<TVoxelSection>("Turret", 1, 3, 3, 3));
        model->Header.NumSections = model->Header.NumTailers = 2;
        Doc.ReplaceModel(std::move(model), "", false);
        Doc.Subscribe([this](const TDocumentChange& c) { Cursors += c.Has(ChangeCursor) ? 1 : 0; });
    }
    TVoxelSection& Section(int i) { return *Doc.VoxelFile()->Sections[std::size_t(i)]; }

    TVoxelDocument Doc;
    TSectionStates States{Doc};
    int Cursors = 0;
};

TEST_F(SectionStates, EachSectionKeepsItsCursorAndViewsWhileAnotherIsActive) {
    TSectionEditorState* hull = States.Active();
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(&hull->Section(), &Section(0));
    EXPECT_EQ(std::tuple(hull->X, hull->Y, hull->Z), std::tuple(3, 2, 2)); // at the centre
    States.MoveCursor({1, 4, 9});
    EXPECT_EQ(std::tuple(hull->X, hull->Y, hull->Z), std::tuple(1, 4, 3)); // clamped
    EXPECT_EQ(Cursors, 1);
    hull->ViewInfo[0].CellSize = 7;
    ASSERT_TRUE(Doc.SelectSection(1));
    EXPECT_EQ(States.Active()->Views[0]->Width, 3);
    ASSERT_TRUE(Doc.SelectSection(0));
    EXPECT_EQ(States.Active(), hull);
    EXPECT_EQ(hull->X, 1);
    EXPECT_EQ(hull->ViewInfo[0].CellSize, 7);
}

TEST_F(SectionStates, ViewsFollowTheSizesThroughEditsAndUndo) {
    TSectionEditorState& hull = *States.Active();
    ASSERT_EQ(Doc.EditSection(ChangeSection,
                              [](TVoxelSection& s) {
                                  s.Resize(10, 12, 4);
                                  return true;
                              }),
              TEditOutcome::Changed);
    EXPECT_EQ(&States.Of(Section(0)), &hull);
    EXPECT_EQ(hull.Views[0]->Width, 12);
    EXPECT_EQ(hull.Y, 6);
    ASSERT_TRUE(Doc.UndoStep());
    States.Active();
    EXPECT_EQ(hull.Views[0]->Width, 5); // made anew for the old sizes
    EXPECT_EQ(hull.Views[2]->Height, 5);
    EXPECT_EQ(hull.Y, 2);
}

TEST_F(SectionStates, AStateGoesWithItsSectionAndItsModel) {
    TSectionEditorState* turret = &States.Of(Section(1));
    turret->SetX(0);
    ASSERT_EQ(Doc.RemoveSection(1), TEditOutcome::Changed);
    ASSERT_TRUE(Doc.UndoStep()); // the same section back: shown afresh
    EXPECT_EQ(States.Of(Section(1)).X, 1);
    States.SetSpectrum(ModeNormals);
    Doc.ReplaceModel(std::make_unique<TVoxel>(), "", false);
    EXPECT_EQ(States.Active(), nullptr);
    auto model = std::make_unique<TVoxel>();
    model->Sections.push_back(std::make_unique<TVoxelSection>("New", 0, 2, 2, 2));
    Doc.ReplaceModel(std::move(model), "", false);
    EXPECT_EQ(States.Active()->Spectrum, ModeNormals); // the spectrum in use
}

} // namespace
} // namespace quolm
