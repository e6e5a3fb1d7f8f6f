// Fennick's views on the offscreen platform, the mouse's side: selection by click, the three
// drags in every apply mode with their status texts, and their undo.

#include "tests/animeditor/ViewsFixture.h"

namespace quolm::test {
namespace {

TEST_F(HVAViewsTest, ClicksSelectTheSectionUnderTheMouse) {
    struct TCase {
        const char* Name;
        int UX;
        Qt::KeyboardModifiers Mods;
        std::vector<bool> Before, After;
    };
    const TCase cases[] = {
        {"section 0", 0, {}, Flags({false, true}), Flags({true, false})},
        {"section 1", 10, {}, Flags({true, false}), Flags({false, true})},
        {"ctrl adds", 0, Qt::ControlModifier, Flags({false, true}), Flags({true, true})},
        {"empty space clears", -20, {}, Flags({true, true}), Flags({false, false})},
        {"ctrl on empty space keeps", -20, Qt::ControlModifier, Flags({true, false}),
         Flags({true, false})},
    };
    CHVAViewBase* v = View(XZPane);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Doc().SetSelection(c.Before);
        Click(v, PointOf(v, c.UX, 0), c.Mods);
        EXPECT_EQ(Doc().Selected(), c.After);
        // A click makes its view the active one, and every press shows the position.
        EXPECT_EQ(Frame->Views()->ActiveView(), v);
    }
    // The selected section is redrawn in the highlight palette: under the click point.
    Doc().SetSelection(Flags({true, false}));
    const TColor highlight = RGB(Doc().HighlightPalette()[5].R, Doc().HighlightPalette()[5].G,
                                 Doc().HighlightPalette()[5].B);
    EXPECT_EQ(v->State().Picture.PixelAt(257, 257), highlight);
    // In an edit mode with nothing selected a press selects instead of dragging.
    Doc().SetSelection(Flags({false, false}));
    Trigger("modeTranslation");
    Mouse(v, QEvent::MouseButtonPress, PointOf(v, 10, 0));
    EXPECT_FALSE(v->State().Dragging);
    EXPECT_EQ(Doc().Selected(), Flags({false, true}));
    EXPECT_TRUE(Frame->PositionPane()->text().startsWith("Position ( "));
    Mouse(v, QEvent::MouseButtonRelease, PointOf(v, 10, 0));
    EXPECT_EQ(Frame->PositionPane()->text(), "");
    EXPECT_EQ(int(Doc().History().Count()), 0);
}

TEST_F(HVAViewsTest, EachDragChangesExactlyTheFramesOfTheApplyMode) {
    struct TCase {
        const char* Mode;
        TApplyMode Apply;
        std::vector<bool> FramesChanged;
    };
    const TCase cases[] = {
        {"modeTranslation", ApplyCurrentFrame, Flags({false, true, false})},
        {"modeTranslation", ApplyAllFrames, Flags({true, true, true})},
        {"modeTranslation", ApplyFollowingFrames, Flags({false, true, true})},
        {"modeRotation", ApplyCurrentFrame, Flags({false, true, false})},
        {"modeRotation", ApplyAllFrames, Flags({true, true, true})},
        {"modeRotation", ApplyFollowingFrames, Flags({false, true, true})},
        {"modeCenterRotation", ApplyCurrentFrame, Flags({false, true, false})},
        {"modeCenterRotation", ApplyAllFrames, Flags({true, true, true})},
        {"modeCenterRotation", ApplyFollowingFrames, Flags({false, true, true})},
    };
    const char* applyNames[] = {"applyCurrent", "applyAll", "applyFollowing"};
    CHVAViewBase* v = View(XZPane);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + applyNames[c.Apply]);
        SetUp();
        v = View(XZPane);
        Doc().SetSelection(Flags({true, false}));
        Trigger(c.Mode);
        Trigger(applyNames[c.Apply]);
        const VoxelAnimation original = Doc().Animation();
        const QPoint from = PointOf(v, 0, 0), to = from + QPoint(10, 10);

        Mouse(v, QEvent::MouseButtonPress, from);
        ASSERT_TRUE(v->State().Dragging);
        Mouse(v, QEvent::MouseMove, to);
        const bool translating = std::string(c.Mode) == "modeTranslation";
        if (translating) {
            EXPECT_TRUE(Frame->PositionPane()->text().contains(") Offset ( "));
        } else {
            EXPECT_TRUE(Frame->PositionPane()->text().startsWith("Angle ( "));
        }
        Mouse(v, QEvent::MouseButtonRelease, to);
        EXPECT_FALSE(v->State().Dragging);
        EXPECT_EQ(Frame->PositionPane()->text(), "");
        EXPECT_TRUE(Doc().Modified());

        for (std::uint32_t g = 0; g < 3; ++g) {
            EXPECT_EQ(Doc().Animation().Transform(g, 0) != original.Transform(g, 0),
                      c.FramesChanged[g])
                << "frame " << g;
            EXPECT_EQ(Doc().Animation().Transform(g, 1), original.Transform(g, 1));
        }
        const TMatrix& moved = Doc().Animation().Transform(1, 0);
        if (translating) {
            // 10 pixels at zoom 3 are 40 units (12 / zoom a pixel); the window's y runs down.
            EXPECT_FLOAT_EQ(At(moved, 0, 3), 40.0f);
            EXPECT_FLOAT_EQ(At(moved, 2, 3), -40.0f);
        } else if (std::string(c.Mode) == "modeRotation") {
            // A drag down and right by as much is an eighth turn about the depth axis.
            EXPECT_NEAR(At(moved, 0, 0), std::sqrt(0.5f), 1e-5);
        }

        const VoxelAnimation changed = Doc().Animation();
        ASSERT_EQ(int(Doc().History().Count()), 1);
        Trigger("editUndo");
        EXPECT_TRUE(Doc().Animation() == original);
        EXPECT_FALSE(Doc().Modified());
        Trigger("editRedo");
        EXPECT_TRUE(Doc().Animation() == changed);
    }
}

TEST_F(HVAViewsTest, CentreRotationTurnsAboutTheSelectionsCentre) {
    // The centre of section 0 is (1, 1.5, 2), at window offset (3, -6); a click at offset
    // (91, 91) turns by the direction angle from there, and the centre stays where it was.
    CHVAViewBase* v = View(XZPane);
    Doc().SetSelection(Flags({true, false}));
    Trigger("modeCenterRotation");
    Click(v, PointOf(v, 30, 30));
    const TMatrix& turned = Doc().Animation().Transform(1, 0);
    const TVec3 centre = ApplyScaled(turned, {1.0f, 1.5f, 2.0f}, Scale);
    EXPECT_NEAR(centre.x, 1.0f, 1e-3);
    EXPECT_NEAR(centre.z, 2.0f, 1e-3);
    EXPECT_NEAR(At(turned, 0, 0), std::cos(std::atan2(97.0, 88.0)), 1e-5);
}

} // namespace
} // namespace quolm::test
