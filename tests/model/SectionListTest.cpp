/*
 * Checks that inserting and deleting sections keeps a model's list, section numbers and header
 * counts in step. The tests start from the same three sections, change the list, then compare the
 * joined names for the order and run ExpectNumbered for the numbers and counts. Refused calls go
 * through the same two checks, which shows that they changed nothing.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "ModelTestUtil.h"
#include "model/SectionEditorState.h"
#include "model/SectionList.h"

namespace quolm {
namespace {

// A model of three sections named A, B and C, numbered 0, 1 and 2.
class SectionList : public ::testing::Test {
protected:
    void SetUp() override {
        model = test::MakeModel({{4, 5, 6}, {7, 8, 9}, {3, 3, 3}});
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            model->Sections[std::size_t(i)]->SetName(names[i]);
            // Each section gets its own colour, 1 to 3, so that B can be known by its colour 2
            // after it has moved.
            model->Sections[std::size_t(i)]->SetVoxel(0, 0, 0, test::Voxel(i + 1, 0));
        }
    }

    std::string Names() const {
        std::string names;
        for (const auto& section : model->Sections) {
            names += (names.empty() ? "" : " ") + section->GetName();
        }
        return names;
    }

    // Every section's number is its place in the list, and the header counts agree.
    void ExpectNumbered(std::size_t count) const {
        // Stops this helper before the loop could index past the end of a shorter list; the
        // calling test itself goes on.
        ASSERT_EQ(model->Sections.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(model->Sections[i]->Header.Number, i) << Names();
        }
        EXPECT_EQ(model->Header.NumSections, count);
        EXPECT_EQ(model->Header.NumTailers, count);
    }

    std::unique_ptr<TVoxel> model;
};

TEST_F(SectionList, InsertPutsAnEmptySectionAtTheIndexAndRenumbers) {
    struct Case {
        int Index;
        const char* Names;
    };
    const Case cases[] = {{0, "NEW A B C"}, {1, "A NEW B C"}, {3, "A B C NEW"}};
    for (const Case& c : cases) {
        // Each case needs the list A B C again, as the one before changed it. This replaces the
        // model, so the pointer to B must be taken afterwards.
        SetUp();
        const TVoxelSection* b = model->Sections[1].get();
        // An index equal to the number of sections is allowed and appends, as index 3 does here.
        ASSERT_TRUE(InsertSection(*model, c.Index, "NEW", 12, 8, 5));
        EXPECT_EQ(Names(), c.Names);
        ExpectNumbered(4);

        TVoxelSection& added = *model->Sections[std::size_t(c.Index)];
        EXPECT_EQ(std::tuple(added.XSize(), added.YSize(), added.ZSize()), std::tuple(12, 8, 5));
        EXPECT_EQ(std::count(added.Cells().begin(), added.Cells().end(), 0u), 12 * 8 * 5);
        EXPECT_EQ(added.Header.Unknown1, 1u);
        EXPECT_EQ(added.Tailer.NormalsMode, 2);
        // As an editor first shows it: views of its sizes, the cursor at its centre.
        const TSectionEditorState shown(added);
        EXPECT_EQ(shown.Views[0]->Width, 8);
        // The centre is half of each size, rounded down: 12, 8 and 5 give 6, 4 and 2.
        EXPECT_EQ(std::tuple(shown.X, shown.Y, shown.Z), std::tuple(6, 4, 2));
        // The sections that moved are the same objects, content and all.
        const TVoxelSection* movedB = model->Sections[c.Index <= 1 ? 2 : 1].get();
        // Inserting at 0 or 1 pushes B from 1 to 2, while inserting at 3 leaves it at 1.
        EXPECT_EQ(movedB, b);
        EXPECT_EQ(movedB->GetVoxel(0, 0, 0).Colour, 2);
    }
}

TEST_F(SectionList, DeleteClosesTheGapAndRenumbers) {
    struct Case {
        int Index;
        const char* Names;
    };
    const Case cases[] = {{0, "B C"}, {1, "A C"}, {2, "A B"}};
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(DeleteSection(*model, c.Index));
        EXPECT_EQ(Names(), c.Names);
        ExpectNumbered(2);
    }
}

TEST_F(SectionList, DeletingSectionZeroOfTwoLeavesOneNumberedZero) {
    // The last section goes first, so A is still at 0 for the second call; B must then drop from
    // number 1 to 0.
    ASSERT_TRUE(DeleteSection(*model, 2));
    ASSERT_TRUE(DeleteSection(*model, 0));
    EXPECT_EQ(Names(), "B");
    ExpectNumbered(1);
}

TEST_F(SectionList, InsertThenDeleteRestoresTheNumbering) {
    ASSERT_TRUE(InsertSection(*model, 1, "X", 2, 2, 2));
    ASSERT_TRUE(DeleteSection(*model, 1));
    EXPECT_EQ(Names(), "A B C");
    ExpectNumbered(3);
}

TEST_F(SectionList, RefusesBadIndexesAndSizesWithoutChange) {
    struct Case {
        int Index, X, Y, Z;
    };
    // The first two have a bad index, since inserting takes 0 to 3 here; the others have a good
    // index and one side outside 1 to 255.
    const Case inserts[] = {
        {-1, 5, 5, 5}, {4, 5, 5, 5}, {1, 0, 5, 5}, {1, 5, 256, 5}, {1, 5, 5, -3}};
    for (const Case& c : inserts) {
        EXPECT_FALSE(InsertSection(*model, c.Index, "NEW", c.X, c.Y, c.Z)) << c.Index;
    }
    // Index 3 is refused here though an insert takes it: there is no section at that place to
    // delete.
    for (int index : {-1, 3, 1000}) {
        EXPECT_FALSE(DeleteSection(*model, index)) << index;
    }
    EXPECT_EQ(Names(), "A B C");
    ExpectNumbered(3);
    EXPECT_TRUE(InsertSection(*model, 0, "BIG", 255, 1, 255));
}

} // namespace
} // namespace quolm
