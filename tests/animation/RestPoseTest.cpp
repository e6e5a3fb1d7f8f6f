// A new animation keeps the model's pose: every section stands where its own matrix places it,
// instead of collapsing onto the origin with identity matrices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "animation/HVADoc.h"
#include "animation/HvaViewState.h"
#include "animation/RestPose.h"
#include "tests/animation/WalkerModel.h"

namespace quolm::test {
namespace {

// The walker's first frame as the games' own animation of it would hold it, worked out by hand
// from where each part stands (12 units a cell): body 14 cells up; legs 5 cells to the left
// (+y) and right; the right leg turned 20 degrees about y; the hatch, whose matrix turns
// nothing, unturned 6 cells back and 26 up.
const float ExpectedFrame0[4][12] = {
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 168},
    {1, 0, 0, 0, 0, 1, 0, 60, 0, 0, 1, 0},
    {0.9397f, 0, 0.3420f, 0, 0, 1, 0, -60, -0.3420f, 0, 0.9397f, 0},
    {1, 0, 0, -72, 0, 1, 0, 0, 0, 0, 1, 312},
};

TEST(RestPose, NewAnimationEqualsTheWalkersFirstFrame) {
    CHVADoc doc;
    doc.NewFromModel(WalkerModel());
    ASSERT_EQ(doc.FrameCount(), 1u);
    ASSERT_EQ(doc.SectionCount(), 4u);
    EXPECT_EQ(doc.Animation().SectionName(2), "LegR");
    for (std::size_t s = 0; s < 4; ++s) {
        const TMatrix& m = doc.Animation().Transform(0, s);
        for (std::size_t k = 0; k < 12; ++k) {
            EXPECT_NEAR(m[k], ExpectedFrame0[s][k], 0.01) << "section " << s << ", element " << k;
        }
    }
    EXPECT_TRUE(doc.Keys().Empty());
    EXPECT_FALSE(doc.Modified());
}

// Posed by that frame, each part's middle lands where the walker puts it: the legs beside each
// other under the body, not inside it.
TEST(RestPose, PartsStandWhereTheModelPutsThem) {
    const auto model = WalkerModel();
    const VoxelAnimation animation = RestPoseAnimation(*model);
    const TPosedModel posed = PoseModel(*model);
    struct Case {
        std::size_t Section;
        TVec3 Middle; // of the section's bounds, in the model's units (one a cell)
    } cases[] = {
        {0, {0, 0, 20}},
        {1, {0, 5, 7}},
        {2, {7 * Sin20, -5, 7 * Cos20}}, // the leg turns about its foot
        {3, {-6, 0, 27}},
    };
    for (const Case& c : cases) {
        const TPosedSection& s = posed.Sections[c.Section];
        const TVec3 middle{(s.MinBounds[0] + s.MaxBounds[0]) / 2,
                           (s.MinBounds[1] + s.MaxBounds[1]) / 2,
                           (s.MinBounds[2] + s.MaxBounds[2]) / 2};
        const TVec3 p = ApplyScaled(animation.Transform(0, c.Section), middle, s.Scale);
        EXPECT_NEAR(p.x, c.Middle.x, 1e-3) << c.Section;
        EXPECT_NEAR(p.y, c.Middle.y, 1e-3) << c.Section;
        EXPECT_NEAR(p.z, c.Middle.z, 1e-3) << c.Section;
    }
}

// The front view draws the two legs on either side of the body's middle; with the identity for
// every section (what a blank animation held) both sit in the middle, inside the body.
TEST(RestPose, TheFrontViewShowsTheLegsApart) {
    const auto model = WalkerModel();
    const TPosedModel posed = PoseModel(*model);
    const TRgbPalette palette = ModelPalette(*model);
    // The columns of the picture that show the sections' colours.
    const auto columns = [&](const VoxelAnimation& animation, std::vector<int> sections) {
        THvaViewState view(THvaPane::YZ);
        view.DrawPicture({&posed, &animation, 0, nullptr, nullptr, &palette});
        std::vector<TColor> colours;
        for (int s : sections) {
            const TRgb c = palette[std::size_t(WalkerColours[s])];
            colours.push_back(RGB(c.R, c.G, c.B));
        }
        int left = HvaPictureSize, right = -1;
        for (int y = 0; y < HvaPictureSize; ++y) {
            for (int x = 0; x < HvaPictureSize; ++x) {
                if (std::find(colours.begin(), colours.end(), view.Picture.PixelAt(x, y)) !=
                    colours.end()) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::pair{left, right};
    };
    const VoxelAnimation rest = RestPoseAnimation(*model);
    const auto [leftFrom, leftTo] = columns(rest, {1});
    const auto [rightFrom, rightTo] = columns(rest, {2});
    ASSERT_LE(leftFrom, leftTo);
    ASSERT_LE(rightFrom, rightTo);
    const int middle = HvaPictureSize / 2;
    EXPECT_TRUE(leftTo < middle && rightFrom >= middle) // the model's +y is drawn to the left
        << leftFrom << ".." << leftTo << " and " << rightFrom << ".." << rightTo;

    VoxelAnimation blank;
    blank.Resize(1, 4);
    const auto [blankFrom, blankTo] = columns(blank, {1, 2}); // one covers the other
    ASSERT_LE(blankFrom, blankTo);
    EXPECT_TRUE(blankFrom < middle && blankTo >= middle) // collapsed onto the middle
        << blankFrom << ".." << blankTo;
}

TEST(RestPose, AMatrixThatCannotPlaceTheSectionIsTheIdentity) {
    TVoxelSectionTailer tailer{};
    tailer.Transform[0][3] = 5; // all zero but the translation: placed unturned
    EXPECT_EQ(RestMatrix(tailer), (TMatrix{1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0}));
    tailer.Transform[1][1] = std::nanf("");
    EXPECT_EQ(RestMatrix(tailer), IdentityMatrix());
    tailer.Transform[1][1] = INFINITY;
    EXPECT_EQ(RestMatrix(tailer), IdentityMatrix());
    tailer.Transform[1][1] = -2; // a mirror is kept as it is
    EXPECT_EQ(RestMatrix(tailer), (TMatrix{0, 0, 0, 5, 0, -2, 0, 0, 0, 0, 0, 0}));
}

TEST(RestPose, EveryFrameHoldsTheRestPose) {
    const auto model = WalkerModel();
    const VoxelAnimation animation = RestPoseAnimation(*model, 5);
    ASSERT_EQ(animation.FrameCount(), 5u);
    for (std::uint32_t f = 0; f < 5; ++f) {
        for (std::size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(animation.Transform(f, s), RestMatrix(model->Sections[s]->Tailer));
        }
    }
    EXPECT_EQ(animation.Name(), "");
}

} // namespace
} // namespace quolm::test
