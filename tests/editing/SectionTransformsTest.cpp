// The section transforms. Mirror and Nudge are checked on the screen: each case reads the section
// through a view of the orientation under test, so the tables are judged by what the user sees.
//
// The program links the failing allocations of tests/support, so that large allocations can be
// made to fail; every other test in it allocates as usual.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "editing/SectionTransforms.h"
#include "model/SectionEditorState.h"
#include "tests/support/FailingAllocations.h"

using quolm::test::TFailingAllocations;

namespace quolm {
namespace {

// Every cell gets a word of its own (also empty cells with colour, normal and flags), so a cell
// that lands in the wrong place or loses bits is seen.
void FillDistinct(TVoxelSection& s, std::uint32_t seed) {
    std::uint32_t state = seed;
    for (TVoxelPacked& word : s.Cells()) {
        state = state * 1664525u + 1013904223u;
        word = (state & 0xFF00FFFFu) | 1u; // bits 17-23 stay zero; never the empty word 0
    }
}

// A section filled with distinct words.
std::unique_ptr<TVoxelSection> Filled(int x, int y, int z, std::uint32_t seed = 7) {
    auto s = std::make_unique<TVoxelSection>("S", 0, x, y, z);
    FillDistinct(*s, seed);
    return s;
}

// What an editor does when a section's sizes change under its views: new ones, the cursor at
// the centre.
void FollowSizes(TSectionEditorState& shown) {
    EXPECT_FALSE(shown.FitsSection());
    shown.CreateViews();
}

// The section's words as a view of one orientation lays them out: slice by slice, then column,
// then row, through the view's own cell-to-section mapping.
struct TScreen {
    int Width, Height, Depth;
    std::vector<TVoxelPacked> Words;

    TVoxelPacked At(int slice, int column, int row) const {
        if (column < 0 || row < 0 || column >= Width || row >= Height) {
            return 0; // off the screen: what a vacated cell holds
        }
        return Words[(std::size_t(slice) * Width + column) * Height + row];
    }
};

TScreen OnScreen(TVoxelSection& s, TVoxelViewOrient orient) {
    const TSectionEditorState shown(s);
    TVoxelView view(s, shown, std::uint8_t(orient / 2), TVoxelViewDir(orient % 2));
    TScreen screen{view.Width, view.Height, s.Size(view.Axis), {}};
    for (int slice = 0; slice < screen.Depth; ++slice) {
        view.Slice = slice;
        for (int column = 0; column < view.Width; ++column) {
            for (int row = 0; row < view.Height; ++row) {
                int x, y, z;
                view.TranslateClick(column, row, x, y, z);
                screen.Words.push_back(s.Word(x, y, z));
            }
        }
    }
    return screen;
}

// Counts the screen cells for which `expected(slice, column, row)` differs from `after`.
template <class Expected> int Mismatches(const TScreen& after, Expected expected) {
    int wrong = 0;
    for (int d = 0; d < after.Depth; ++d) {
        for (int c = 0; c < after.Width; ++c) {
            for (int r = 0; r < after.Height; ++r) {
                wrong += after.At(d, c, r) == expected(d, c, r) ? 0 : 1;
            }
        }
    }
    return wrong;
}

const TVoxelViewOrient AllOrients[] = {OrientBackToFront, OrientFrontToBack, OrientRightToLeft,
                                       OrientLeftToRight, OrientTopToBottom, OrientBottomToTop};

// Odd and even sizes on every axis between the two.
const int OddAndEven[2][3] = {{5, 4, 7}, {6, 5, 4}};

TEST(TransformSection, MovesRoundsAndDropsAlongOneAxis) {
    constexpr int n = 10;
    struct Case {
        const char* What;
        float Scale, Offset;
        bool Relative;
        int Source[n]; // the x each target x takes its cells from; -1 left empty
    };
    const float huge = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"identity", 1, 0, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"rounds down", 1, 0.4f, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"rounds up, last slice lost", 1, 0.6f, false, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"back one", 1, -1, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}},
        {"doubled, upper half dropped", 2, 0, false, {0, -1, 1, -1, 2, -1, 3, -1, 4, -1}},
        {"halved, later cells win, halves away from zero",
         0.5f,
         0,
         false,
         {0, 2, 4, 6, 8, 9, -1, -1, -1, -1}},
        {"relative half: size * 0.5 - 1", 1, 0.5f, true, {-1, -1, -1, -1, 0, 1, 2, 3, 4, 5}},
        {"relative 0 stays 0, so a reversal keeps only x 0",
         -1,
         0,
         true,
         {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"relative 1 is the far edge", -1, 1, true, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"huge scale keeps only x 0", huge, 0, false, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"no number lands nowhere", 1, nan, false, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        const auto before = Filled(n, 3, 2);
        const auto s = Filled(n, 3, 2);
        TransformSection(*s, {c.Scale, 1, 1}, {c.Offset, 0, 0}, c.Relative);
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < 3; ++y) {
                for (int z = 0; z < 2; ++z) {
                    const TVoxelPacked expected =
                        c.Source[x] < 0 ? 0 : before->Word(c.Source[x], y, z);
                    ASSERT_EQ(s->Word(x, y, z), expected) << c.What << " at x " << x;
                }
            }
        }
    }
}

TEST(FlipSectionAxis, ReversesOneAxisAndTwiceRestores) {
    for (const auto& size : OddAndEven) {
        for (int axis = 0; axis < 3; ++axis) {
            const auto before = Filled(size[0], size[1], size[2]);
            const auto s = Filled(size[0], size[1], size[2]);
            FlipSectionAxis(*s, axis);
            int wrong = 0;
            for (int x = 0; x < size[0]; ++x) {
                for (int y = 0; y < size[1]; ++y) {
                    for (int z = 0; z < size[2]; ++z) {
                        int p[3] = {x, y, z};
                        p[axis] = size[axis] - 1 - p[axis];
                        wrong += s->Word(p[0], p[1], p[2]) == before->Word(x, y, z) ? 0 : 1;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "axis " << axis;
            FlipSectionAxis(*s, axis);
            EXPECT_EQ(s->Cells(), before->Cells()) << "axis " << axis;
        }
    }
    TVoxelSection s("S", 0, 2, 2, 2);
    EXPECT_THROW(FlipSectionAxis(s, 3), std::invalid_argument);
}

// Slice k of the axis is marked k before the mirror; each case lists the marks afterwards.
TEST(MirrorSection, HalvesOfOddAndEvenSizes) {
    struct Case {
        int N;
        bool ReplaceUpper; // the "replace top" form: flip first, then mirror
        std::vector<int> Marks;
    };
    const Case cases[] = {
        {5, false, {4, 3, 2, 3, 4}},
        {5, true, {0, 1, 2, 1, 0}},
        {4, false, {3, 2, 2, 3}},
        {4, true, {0, 1, 1, 0}},
        {2, false, {1, 1}},
        {2, true, {0, 0}},
        {1, false, {0}},
        {1, true, {0}},
    };
    for (const Case& c : cases) {
        for (int axis = 0; axis < 3; ++axis) {
            int size[3] = {3, 2, 4};
            size[axis] = c.N;
            TVoxelSection s("S", 0, size[0], size[1], size[2]);
            auto mark = [&](int x, int y, int z, int slice) {
                return PackVoxel({std::uint8_t(slice), std::uint8_t(x * 16 + y * 4 + z), 0, 1});
            };
            for (int x = 0; x < size[0]; ++x) {
                for (int y = 0; y < size[1]; ++y) {
                    for (int z = 0; z < size[2]; ++z) {
                        const int p[3] = {x, y, z};
                        s.Word(x, y, z) = mark(x, y, z, p[axis]);
                    }
                }
            }
            if (c.ReplaceUpper) {
                FlipSectionAxis(s, axis);
            }
            MirrorSection(s, axis);
            for (int x = 0; x < size[0]; ++x) {
                for (int y = 0; y < size[1]; ++y) {
                    for (int z = 0; z < size[2]; ++z) {
                        int p[3] = {x, y, z};
                        const int from = c.Marks[std::size_t(p[axis])];
                        p[axis] = from; // the other coordinates of the copy are its own
                        ASSERT_EQ(s.Word(x, y, z), mark(p[0], p[1], p[2], from))
                            << "n " << c.N << " upper " << c.ReplaceUpper << " axis " << axis;
                    }
                }
            }
        }
    }
    TVoxelSection s("S", 0, 2, 2, 2);
    EXPECT_THROW(MirrorSection(s, -1), std::invalid_argument);
}

// In every orientation the half named by the command is the half the view shows on that side,
// and it becomes the mirror image of the other half.
TEST(MirrorForView, ReplacesTheNamedHalfOfTheScreen) {
    for (const auto& size : OddAndEven) {
        for (TVoxelViewOrient orient : AllOrients) {
            for (int command = 0; command < 4; ++command) {
                const bool horizontal = command < 2;
                const bool topOrLeft = command % 2 == 0;
                const auto s = Filled(size[0], size[1], size[2]);
                const TScreen before = OnScreen(*s, orient);
                MirrorForView(*s, orient, horizontal, topOrLeft);
                const TScreen after = OnScreen(*s, orient);

                const int w = before.Width, h = before.Height;
                auto expected = [&](int d, int c, int r) {
                    // The screen axis across which the mirror runs, and this cell's place on it.
                    const int n = horizontal ? h : w;
                    const int at = horizontal ? r : c;
                    const bool replaced = topOrLeft ? at < n / 2 : at >= n - n / 2;
                    if (!replaced) {
                        return before.At(d, c, r);
                    }
                    return horizontal ? before.At(d, c, h - 1 - r) : before.At(d, w - 1 - c, r);
                };
                EXPECT_EQ(Mismatches(after, expected), 0)
                    << OrientCaptions[orient] << " command " << command << " size " << size[0]
                    << "x" << size[1] << "x" << size[2];
            }
        }
    }
}

// What moves into screen cell (c, r) when the content moves one cell in each direction.
constexpr int FromColumn[4] = {+1, -1, 0, 0}; // left, right, up, down
constexpr int FromRow[4] = {0, 0, +1, -1};    // row 0 is the top

TEST(NudgeForView, MovesTheContentOneCellOnTheScreen) {
    for (const auto& size : OddAndEven) {
        for (TVoxelViewOrient orient : AllOrients) {
            for (int direction = NudgeLeft; direction <= NudgeDown; ++direction) {
                const auto s = Filled(size[0], size[1], size[2]);
                const TScreen before = OnScreen(*s, orient);
                NudgeForView(*s, orient, direction);
                const TScreen after = OnScreen(*s, orient);
                auto expected = [&](int d, int c, int r) {
                    return before.At(d, c + FromColumn[direction], r + FromRow[direction]);
                };
                EXPECT_EQ(Mismatches(after, expected), 0)
                    << OrientCaptions[orient] << " direction " << direction;
            }
        }
    }
}

TEST(NudgeForView, ThereAndBackLosesOnlyTheSlicePushedPastTheEdge) {
    struct Pair {
        int There, Back;
    };
    const Pair pairs[] = {{NudgeLeft, NudgeRight},
                          {NudgeRight, NudgeLeft},
                          {NudgeUp, NudgeDown},
                          {NudgeDown, NudgeUp}};
    for (TVoxelViewOrient orient : AllOrients) {
        for (const Pair& pair : pairs) {
            const auto s = Filled(5, 4, 6);
            const TScreen before = OnScreen(*s, orient);
            NudgeForView(*s, orient, pair.There);
            NudgeForView(*s, orient, pair.Back);
            const TScreen after = OnScreen(*s, orient);
            auto expected = [&](int d, int c, int r) {
                // The edge the content was pushed past: the first cell it moved towards.
                const int lostColumn = pair.There == NudgeLeft    ? 0
                                       : pair.There == NudgeRight ? before.Width - 1
                                                                  : -1;
                const int lostRow = pair.There == NudgeUp     ? 0
                                    : pair.There == NudgeDown ? before.Height - 1
                                                              : -1;
                return c == lostColumn || r == lostRow ? TVoxelPacked(0) : before.At(d, c, r);
            };
            EXPECT_EQ(Mismatches(after, expected), 0)
                << OrientCaptions[orient] << " " << pair.There << " then " << pair.Back;
        }
    }
}

TEST(NudgeForView, LeftInAFrontToBackViewMovesTowardsHigherY) {
    TVoxelSection s("S", 0, 5, 5, 5);
    const TVoxelUnpacked voxel{12, 34, 0, 1};
    s.SetVoxel(2, 2, 2, voxel);
    NudgeForView(s, OrientFrontToBack, NudgeLeft);
    EXPECT_EQ(s.GetVoxel(2, 3, 2), voxel);
    EXPECT_FALSE(s.GetVoxel(2, 2, 2).Used);
}

TEST(NudgeForView, RefusesUnknownDirectionsAndOrientations) {
    const auto s = Filled(3, 3, 3);
    const TSectionCells before = s->Cells();
    EXPECT_THROW(NudgeForView(*s, OrientBackToFront, 4), std::invalid_argument);
    EXPECT_THROW(NudgeForView(*s, OrientBackToFront, -1), std::invalid_argument);
    EXPECT_THROW(NudgeForView(*s, TVoxelViewOrient(6), NudgeLeft), std::invalid_argument);
    EXPECT_THROW(MirrorForView(*s, TVoxelViewOrient(6), true, true), std::invalid_argument);
    EXPECT_EQ(s->Cells(), before);
}

TEST(ScaleSectionContent, FactorFourMakesEveryVoxelABlock) {
    const auto before = Filled(60, 40, 20);
    const auto s = Filled(60, 40, 20);
    TSectionEditorState shown(*s);
    ScaleSectionContent(*s, 4);
    ASSERT_EQ(s->XSize(), 240);
    ASSERT_EQ(s->YSize(), 160);
    ASSERT_EQ(s->ZSize(), 80);
    ASSERT_EQ(s->GridSizeX(), 240);
    int wrong = 0;
    for (int i = 0; i < 240; ++i) {
        for (int j = 0; j < 160; ++j) {
            for (int k = 0; k < 80; ++k) {
                wrong += s->Word(i, j, k) == before->Word(i / 4, j / 4, k / 4) ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The views are rebuilt at the new sizes, the cursor centred.
    FollowSizes(shown);
    EXPECT_EQ(shown.Views[0]->Width, 160);
    EXPECT_EQ(shown.Views[2]->Height, 160);
    EXPECT_EQ(std::tuple(shown.X, shown.Y, shown.Z), std::tuple(120, 80, 40));
}

// A section as Westwood's own files place it: scale 1/12, a turned and moved transform, and a
// box that is not centred on the origin, with cells 1 x 1.5 x 2 units large.
std::unique_ptr<TVoxelSection> Placed(int x, int y, int z) {
    auto s = Filled(x, y, z);
    s->Tailer.Scale = 1.0f / 12.0f;
    const float transform[3][4] = {{0, -1, 0, 3.5f}, {1, 0, 0, -2.25f}, {0, 0, 1, 8}};
    std::memcpy(s->Tailer.Transform, transform, sizeof transform);
    const float min[3] = {-10, -3, 0};
    std::memcpy(s->Tailer.MinBounds, min, sizeof min);
    for (int axis = 0; axis < 3; ++axis) {
        s->Tailer.MaxBounds[axis] = min[axis] + float(s->Size(axis)) * (1.0f + 0.5f * axis);
    }
    return s;
}

void ExpectSameScaleAndTransform(const TVoxelSection& s, const TVoxelSection& before) {
    EXPECT_EQ(s.Tailer.Scale, before.Tailer.Scale);
    EXPECT_EQ(std::memcmp(s.Tailer.Transform, before.Tailer.Transform, sizeof s.Tailer.Transform),
              0);
}

TEST(ResizeSection, KeepsThePlaceAndTheCellSizeInTheGame) {
    struct Case {
        int X, Y, Z;
        float MaxX, MaxY, MaxZ; // min (-10, -3, 0) plus the new size times the cell size
    };
    const Case cases[] = {
        {12, 8, 10, 2, 9, 20},    // smaller on X and Y, larger on Z
        {56, 36, 16, 46, 51, 32}, // twice as large
        {1, 1, 1, -9, -1.5f, 2},
        {28, 18, 8, 18, 24, 16}, // the same sizes: the same box
    };
    for (const Case& c : cases) {
        const auto before = Placed(28, 18, 8);
        const auto s = Placed(28, 18, 8);
        TSectionEditorState shown(*s);
        shown.SetX(1);
        ResizeSection(*s, c.X, c.Y, c.Z);
        EXPECT_EQ(std::tuple(s->XSize(), s->YSize(), s->ZSize()), std::tuple(c.X, c.Y, c.Z));
        EXPECT_EQ(s->Word(0, 0, 0), before->Word(0, 0, 0)) << "cells keep their coordinates";
        shown.CreateViews(); // as the editor shows a resized section
        EXPECT_EQ(std::tuple(shown.X, shown.Y, shown.Z), std::tuple(c.X / 2, c.Y / 2, c.Z / 2));
        EXPECT_EQ(shown.Views[0]->Width, c.Y);
        ExpectSameScaleAndTransform(*s, *before);
        EXPECT_EQ(
            std::memcmp(s->Tailer.MinBounds, before->Tailer.MinBounds, sizeof s->Tailer.MinBounds),
            0);
        EXPECT_FLOAT_EQ(s->Tailer.MaxBounds[0], c.MaxX) << c.X;
        EXPECT_FLOAT_EQ(s->Tailer.MaxBounds[1], c.MaxY) << c.Y;
        EXPECT_FLOAT_EQ(s->Tailer.MaxBounds[2], c.MaxZ) << c.Z;
    }
}

TEST(ScaleSectionContent, KeepsTheBoxInTheGameWithFinerCells) {
    for (int factor : {1, 3}) {
        const auto before = Placed(20, 10, 8);
        const auto s = Placed(20, 10, 8);
        TSectionEditorState shown(*s);
        shown.SetX(1);
        shown.SetY(2);
        shown.SetZ(3);
        ScaleSectionContent(*s, factor);
        EXPECT_EQ(s->XSize(), 20 * factor);
        shown.CreateViews(); // as the editor shows a rebuilt section
        EXPECT_EQ(std::tuple(shown.X, shown.Y, shown.Z),
                  std::tuple(10 * factor, 5 * factor, 4 * factor));
        ExpectSameScaleAndTransform(*s, *before);
        EXPECT_EQ(
            std::memcmp(s->Tailer.MinBounds, before->Tailer.MinBounds, sizeof s->Tailer.MinBounds),
            0);
        EXPECT_EQ(
            std::memcmp(s->Tailer.MaxBounds, before->Tailer.MaxBounds, sizeof s->Tailer.MaxBounds),
            0);
        if (factor == 1) {
            EXPECT_EQ(s->Cells(), before->Cells());
        }
    }
}

TEST(ScaleSectionContent, RefusesSizesAbove255AndLeavesTheSectionAlone) {
    struct Case {
        int X, Y, Z, Factor;
        bool Allowed;
    };
    const Case cases[] = {
        {60, 40, 20, 5, false}, // 300 wide
        {10, 52, 10, 5, false}, // 260 deep
        {51, 51, 51, 5, true},  // 255 on every axis
        {255, 1, 1, 1, true},   {10, 10, 10, 0, false}, {10, 10, 10, -2, false},
    };
    for (const Case& c : cases) {
        const auto s = Filled(c.X, c.Y, c.Z);
        const TSectionCells before = s->Cells();
        if (c.Allowed) {
            EXPECT_NO_THROW(ScaleSectionContent(*s, c.Factor));
            EXPECT_EQ(s->XSize(), c.X * c.Factor);
        } else {
            EXPECT_THROW(ScaleSectionContent(*s, c.Factor), std::invalid_argument);
            EXPECT_EQ(s->XSize(), c.X);
            EXPECT_EQ(s->Cells(), before);
        }
    }
}

// A failed allocation leaves the section exactly as it was: cells, records, cursor and views.
class TransformsOutOfMemory : public ::testing::Test {
protected:
    void SetUp() override {
        s = Filled(20, 16, 12);
        shown = std::make_unique<TSectionEditorState>(*s);
        shown->SetX(3);
        cells = s->Cells();
        std::memcpy(&tailer, &s->Tailer, sizeof tailer);
        view0 = shown->Views[0].get();
    }
    void ExpectUnchanged() const {
        EXPECT_EQ(s->Cells(), cells);
        EXPECT_EQ(std::memcmp(&tailer, &s->Tailer, sizeof tailer), 0);
        EXPECT_EQ(s->GridSizeX(), 20);
        EXPECT_TRUE(shown->FitsSection()); // nothing for the views to follow
        EXPECT_EQ(shown->X, 3);
        EXPECT_EQ(shown->Views[0].get(), view0);
    }
    std::size_t GridBytes() const { return cells.size() * sizeof(TVoxelPacked); }

    std::unique_ptr<TVoxelSection> s;
    std::unique_ptr<TSectionEditorState> shown;
    TSectionCells cells;
    TVoxelSectionTailer tailer{};
    const TVoxelView* view0 = nullptr;
};

TEST_F(TransformsOutOfMemory, TransformsThatNeedAGridChangeNothing) {
    {
        TFailingAllocations failing(GridBytes());
        EXPECT_THROW(TransformSection(*s, {1, 1, 1}, {1, 0, 0}, false), std::bad_alloc);
        EXPECT_THROW(FlipSectionAxis(*s, 1), std::bad_alloc);
        EXPECT_THROW(NudgeForView(*s, OrientTopToBottom, NudgeUp), std::bad_alloc);
        // "Replace top" flips before it mirrors: the flip fails first.
        EXPECT_THROW(MirrorForView(*s, OrientBackToFront, true, true), std::bad_alloc);
    }
    ExpectUnchanged();
}

TEST_F(TransformsOutOfMemory, MirroringIntoTheLowerHalfNeedsNoGrid) {
    const auto expected = Filled(20, 16, 12);
    MirrorSection(*expected, 2);
    {
        TFailingAllocations failing(GridBytes());
        MirrorForView(*s, OrientBackToFront, true, false);
    }
    EXPECT_EQ(s->Cells(), expected->Cells());
}

TEST_F(TransformsOutOfMemory, FullResizeFailsBeforeAndInsideResize) {
    const std::size_t scaledBytes = GridBytes() * 8;
    for (int spared = 0; spared < 2; ++spared) {
        // The first large allocation is the scaled grid; the second is Resize's own grid.
        TFailingAllocations failing(scaledBytes, spared);
        EXPECT_THROW(ScaleSectionContent(*s, 2), std::bad_alloc) << spared;
    }
    ExpectUnchanged();
}

} // namespace
} // namespace quolm
