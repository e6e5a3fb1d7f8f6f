#include "editing/SectionTransforms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quolm {

namespace {

// The flips of the Section menu: a scale and a relative offset per axis.
struct TFlip {
    std::array<float, 3> Scale;
    std::array<float, 3> Offset;
};
constexpr TFlip Flips[3] = {
    {{-1, 1, 1}, {1, 0, 0}},
    {{1, -1, 1}, {0, 1, 0}},
    {{1, 1, -1}, {0, 0, 1}},
};

// One Mirror command: the section axis mirrored, and whether the upper half along it is the one
// replaced (flip first, then mirror).
struct TMirrorStep {
    std::uint8_t Axis;
    bool FlipFirst;
};
enum { ReplaceTop, ReplaceBottom, ReplaceLeft, ReplaceRight };
// By orientation of the editing view; the vertical screen axis always grows towards the top, so
// "top" is always the upper half, while "left" depends on whether the columns run backwards.
constexpr TMirrorStep MirrorSteps[6][4] = {
    /* Back to Front */ {{2, true}, {2, false}, {1, false}, {1, true}},
    /* Front to Back */ {{2, true}, {2, false}, {1, true}, {1, false}},
    /* Right to Left */ {{2, true}, {2, false}, {0, false}, {0, true}},
    /* Left to Right */ {{2, true}, {2, false}, {0, true}, {0, false}},
    /* Top to Bottom */ {{1, true}, {1, false}, {0, false}, {0, true}},
    /* Bottom to Top */ {{1, true}, {1, false}, {0, true}, {0, false}},
};

// One Nudge command: the section axis the content moves along, and by how much.
struct TNudgeStep {
    std::uint8_t Axis;
    std::int8_t Delta;
};
// By orientation, then left, right, up, down.
constexpr TNudgeStep NudgeSteps[6][4] = {
    /* Back to Front */ {{1, -1}, {1, +1}, {2, +1}, {2, -1}},
    /* Front to Back */ {{1, +1}, {1, -1}, {2, +1}, {2, -1}},
    /* Right to Left */ {{0, -1}, {0, +1}, {2, +1}, {2, -1}},
    /* Left to Right */ {{0, +1}, {0, -1}, {2, +1}, {2, -1}},
    /* Top to Bottom */ {{0, -1}, {0, +1}, {1, +1}, {1, -1}},
    /* Bottom to Top */ {{0, +1}, {0, -1}, {1, +1}, {1, -1}},
};

constexpr int MaxSize = 255;

void CheckAxis(int axis) {
    if (axis < 0 || axis > 2) {
        throw std::invalid_argument("section axis " + std::to_string(axis) + " is not 0, 1 or 2");
    }
}

void CheckOrient(TVoxelViewOrient orient) {
    if (int(orient) > 5) {
        throw std::invalid_argument("view orientation " + std::to_string(int(orient)) +
                                    " is not 0..5");
    }
}

std::array<int, 3> GridSizes(const TVoxelSection& section) {
    return {section.GridSizeX(), section.GridSizeY(), section.GridSizeZ()};
}

// Where each coordinate 0..n-1 of one axis goes, or -1 where it leaves the grid. The mapping of
// one axis does not depend on the other two, so it is worked out once per coordinate.
std::vector<int> AxisTargets(int n, float scale, float offset) {
    std::vector<int> targets(std::size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        const float moved = std::round(float(i) * scale + offset);
        // Comparing the float keeps huge and NaN results out of the integer conversion.
        if (moved >= 0.0f && moved < float(n)) {
            targets[std::size_t(i)] = int(moved);
        }
    }
    return targets;
}

// Copies slice `from` onto slice `to` along `axis`; the two differ.
void CopySlice(TVoxelSection& s, int axis, int from, int to) {
    const int nx = s.GridSizeX(), ny = s.GridSizeY(), nz = s.GridSizeZ();
    if (axis == 0) {
        const std::size_t slab = std::size_t(ny) * std::size_t(nz);
        std::memcpy(s.Column(to, 0), s.Column(from, 0), slab * sizeof(TVoxelPacked));
    } else if (axis == 1) {
        for (int x = 0; x < nx; ++x) {
            std::memcpy(s.Column(x, to), s.Column(x, from), std::size_t(nz) * sizeof(TVoxelPacked));
        }
    } else {
        for (int x = 0; x < nx; ++x) {
            for (int y = 0; y < ny; ++y) {
                TVoxelPacked* column = s.Column(x, y);
                column[to] = column[from];
            }
        }
    }
}

// The normals of the voxels moved by `scale`, mirrored along the axes it reverses; none when
// there is no turner or nothing is mirrored.
std::optional<TNormalRemap> MirroredNormals(const TVoxelSection& section,
                                            const std::array<float, 3>& scale,
                                            TNormalTurner normals) {
    TAxisTurn mirror;
    for (int axis = 0; axis < 3; ++axis) {
        if (scale[std::size_t(axis)] < 0) {
            mirror = mirror.Then(TAxisTurn::Mirror(axis));
        }
    }
    if (!normals || mirror.IsIdentity()) {
        return std::nullopt;
    }
    const TNormalRemap remap = normals(section.Tailer.NormalsMode, mirror);
    return IsIdentity(remap) ? std::nullopt : std::optional(remap);
}

// Slices first..last along `axis` through `remap`.
void RemapSlices(TVoxelSection& s, int axis, int first, int last, const TNormalRemap& remap) {
    const int nx = s.GridSizeX(), ny = s.GridSizeY(), nz = s.GridSizeZ();
    const int low[3] = {axis == 0 ? first : 0, axis == 1 ? first : 0, axis == 2 ? first : 0};
    const int high[3] = {axis == 0 ? last : nx - 1, axis == 1 ? last : ny - 1,
                         axis == 2 ? last : nz - 1};
    for (int x = low[0]; x <= high[0]; ++x) {
        for (int y = low[1]; y <= high[1]; ++y) {
            RemapNormals(std::span(s.Column(x, y) + low[2], std::size_t(high[2] - low[2] + 1)),
                         remap);
        }
    }
}

// The section's place and size in the game, which a resize by itself would reset to the
// defaults.
void KeepPlacement(TVoxelSectionTailer& tailer, const TVoxelSectionTailer& before) {
    tailer.Scale = before.Scale;
    std::memcpy(tailer.Transform, before.Transform, sizeof tailer.Transform);
    std::memcpy(tailer.MinBounds, before.MinBounds, sizeof tailer.MinBounds);
    std::memcpy(tailer.MaxBounds, before.MaxBounds, sizeof tailer.MaxBounds);
}

} // namespace

void TransformSection(TVoxelSection& section, const std::array<float, 3>& scale,
                      const std::array<float, 3>& offset, bool relative, TNormalTurner normals) {
    const std::array<int, 3> n = GridSizes(section);
    const std::optional<TNormalRemap> remap = MirroredNormals(section, scale, normals);
    // The whole result is built before the section changes: a failed allocation leaves it be.
    TSectionCells moved(section.Cells().size(), TVoxelPacked(0));
    std::array<std::vector<int>, 3> targets;
    for (int axis = 0; axis < 3; ++axis) {
        float shift = offset[axis];
        if (relative) {
            shift = std::max(0.0f, float(n[axis]) * shift - 1.0f);
        }
        targets[axis] = AxisTargets(n[axis], scale[axis], shift);
    }

    const std::size_t nz = std::size_t(n[2]);
    for (int x = 0; x < n[0]; ++x) {
        const int tx = targets[0][std::size_t(x)];
        if (tx < 0) {
            continue;
        }
        for (int y = 0; y < n[1]; ++y) {
            const int ty = targets[1][std::size_t(y)];
            if (ty < 0) {
                continue;
            }
            const TVoxelPacked* from = section.Column(x, y);
            TVoxelPacked* to = moved.data() + (std::size_t(tx) * std::size_t(n[1]) + ty) * nz;
            for (std::size_t z = 0; z < nz; ++z) {
                const int tz = targets[2][z];
                if (tz >= 0) {
                    to[tz] = from[z];
                }
            }
        }
    }
    if (remap) {
        RemapNormals(moved, *remap);
    }
    section.Cells().swap(moved);
}

// Source and target halves never overlap, so the slices are copied within the grid itself:
// nothing to allocate, nothing that can fail half-way.
void MirrorSection(TVoxelSection& section, int axis, TNormalTurner normals) {
    CheckAxis(axis);
    const int n = GridSizes(section)[std::size_t(axis)];
    const int half = n / 2;
    for (int i = 0; i < half; ++i) {
        CopySlice(section, axis, half + n % 2 + i, half - 1 - i);
    }
    // The lower half now holds the mirror image: its voxels face the other way.
    if (const auto remap = MirroredNormals(section, Flips[axis].Scale, normals); remap && half) {
        RemapSlices(section, axis, 0, half - 1, *remap);
    }
}

void FlipSectionAxis(TVoxelSection& section, int axis, TNormalTurner normals) {
    CheckAxis(axis);
    TransformSection(section, Flips[axis].Scale, Flips[axis].Offset, true, normals);
}

// The flip is the only step that allocates and it comes first, so a failure changes nothing.
void MirrorForView(TVoxelSection& section, TVoxelViewOrient orient, bool horizontal,
                   bool replaceTopOrLeft, TNormalTurner normals) {
    CheckOrient(orient);
    const int command = horizontal ? (replaceTopOrLeft ? ReplaceTop : ReplaceBottom)
                                   : (replaceTopOrLeft ? ReplaceLeft : ReplaceRight);
    const TMirrorStep step = MirrorSteps[orient][command];
    if (!step.FlipFirst) {
        MirrorSection(section, step.Axis, normals);
        return;
    }
    // The lower half ends where it started and the upper half holds its mirror image: only the
    // upper half's normals turn, so the half that stays keeps its own exactly.
    FlipSectionAxis(section, step.Axis);
    MirrorSection(section, step.Axis);
    const int n = GridSizes(section)[step.Axis];
    if (const auto remap = MirroredNormals(section, Flips[step.Axis].Scale, normals);
        remap && n / 2) {
        RemapSlices(section, step.Axis, n / 2 + n % 2, n - 1, *remap);
    }
}

void NudgeForView(TVoxelSection& section, TVoxelViewOrient orient, int direction) {
    CheckOrient(orient);
    if (direction < NudgeLeft || direction > NudgeDown) {
        throw std::invalid_argument("nudge direction " + std::to_string(direction) +
                                    " is not 0..3");
    }
    const TNudgeStep step = NudgeSteps[orient][direction];
    std::array<float, 3> offset{0, 0, 0};
    offset[step.Axis] = float(step.Delta);
    TransformSection(section, {1, 1, 1}, offset, false);
}

void ScaleSectionContent(TVoxelSection& section, int factor) {
    const std::array<int, 3> n = GridSizes(section);
    // The sizes are bytes in the file: a larger one would wrap around in the tailer.
    if (factor < 1 || *std::max_element(n.begin(), n.end()) * factor > MaxSize) {
        throw std::invalid_argument("full resize by " + std::to_string(factor) +
                                    " would give a size outside 1..255");
    }
    const int nx = n[0] * factor, ny = n[1] * factor, nz = n[2] * factor;
    TSectionCells scaled(std::size_t(nx) * std::size_t(ny) *
                         std::size_t(nz)); // every cell set below
    TVoxelPacked* to = scaled.data();
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const TVoxelPacked* from = section.Column(i / factor, j / factor);
            for (int k = 0; k < nz; ++k) {
                *to++ = from[k / factor];
            }
        }
    }
    // Resize builds its grid before it changes anything, so it too fails cleanly.
    const TVoxelSectionTailer before = section.Tailer;
    section.Resize(nx, ny, nz);
    section.Cells().swap(scaled);
    KeepPlacement(section.Tailer, before);
}

void ResizeSection(TVoxelSection& section, int xSize, int ySize, int zSize) {
    const TVoxelSectionTailer before = section.Tailer;
    const int oldSizes[3] = {before.XSize, before.YSize, before.ZSize};
    section.Resize(xSize, ySize, zSize);
    KeepPlacement(section.Tailer, before);
    for (int axis = 0; axis < 3; ++axis) {
        const int oldSize = oldSizes[axis];
        if (oldSize > 0) {
            const double min = before.MinBounds[axis], max = before.MaxBounds[axis];
            section.Tailer.MaxBounds[axis] =
                float(min + (max - min) / oldSize * section.Size(axis));
        }
    }
}

} // namespace quolm
