#include "animation/PosedModel.h"

#include <algorithm>

#include "resources/Palettes.h"

namespace quolm {

float TPosedSection::StepLength(int axis) const {
    return (MaxBounds[axis] - MinBounds[axis]) / float(Size[axis]);
}

TPosedSection PoseSection(const TVoxelSection& section) {
    TPosedSection posed;
    const TVoxelSectionTailer& t = section.Tailer;
    for (int j = 0; j < 3; ++j) {
        posed.MinBounds[j] = t.MinBounds[j];
        posed.MaxBounds[j] = t.MaxBounds[j];
    }
    posed.Scale = t.Scale;
    // The grid is what holds voxels; it equals the tailer's sizes for every loaded model.
    const int xs = std::min<int>(t.XSize, section.GridSizeX());
    const int ys = std::min<int>(t.YSize, section.GridSizeY());
    const int zs = std::min<int>(t.ZSize, section.GridSizeZ());
    posed.Size[0] = xs;
    posed.Size[1] = ys;
    posed.Size[2] = zs;
    posed.ColumnStart.reserve(std::size_t(xs) * std::size_t(ys) + 1);
    for (int y = 0; y < ys; ++y) {
        for (int x = 0; x < xs; ++x) {
            posed.ColumnStart.push_back(std::uint32_t(posed.Runs.size()));
            const TVoxelPacked* column = section.Column(x, y);
            for (int z = 0; z < zs;) {
                if (!IsUsed(column[z])) {
                    ++z;
                    continue;
                }
                TSpanRun run{std::uint16_t(z), 0, std::uint32_t(posed.Colours.size())};
                for (; z < zs && IsUsed(column[z]); ++z) {
                    posed.Colours.push_back(PackedColour(column[z]));
                    ++run.Count;
                }
                posed.Runs.push_back(run);
            }
        }
    }
    posed.ColumnStart.push_back(std::uint32_t(posed.Runs.size()));
    return posed;
}

TPosedModel PoseModel(const TVoxel& model) {
    TPosedModel posed;
    posed.Sections.reserve(model.Sections.size());
    for (const auto& section : model.Sections) {
        posed.Sections.push_back(PoseSection(*section));
    }
    return posed;
}

TRgbPalette ModelPalette(const TVoxel& model) {
    const std::uint8_t* own = &model.Header.Palette[0][0];
    // Many models carry no colours of their own (an all-zero header palette): drawn with it,
    // they would be solid black, so they take the program's palette, as the voxel editor does.
    return HasPalette(own) ? PaletteFromRgbBytes(own) : BuiltinPalette();
}

TRgbPalette HighlightPalette(const TRgbPalette& palette) {
    TRgbPalette highlight;
    for (int i = 0; i < 256; ++i) {
        highlight[i] = HighlightOf(palette[i]);
    }
    return highlight;
}

} // namespace quolm
