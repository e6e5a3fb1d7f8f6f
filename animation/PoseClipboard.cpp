/*
 * Moves section matrices between an animation and bytes through one TPoses value: CopyPoses fills
 * it, SerialisePoses and ParsePoses write and read it, PastePoses puts it into an animation, and
 * PosesAsText prints it. The matrices lie frame by frame, with every copied section of one frame
 * before the next frame. CopyPoses, PastePoses and TPoses::At depend on that order, so it must
 * change in all of them together.
 */
#include "animation/PoseClipboard.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace quolm {
namespace {

constexpr char Magic[8] = {'Q', 'H', 'V', 'A', 'P', 'O', 'S', 'E'};
constexpr std::uint32_t Version = 1;
constexpr std::size_t HeaderSize = 8 + 4 * 4;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

} // namespace

std::optional<TPoses> CopyPoses(const VoxelAnimation& animation, const std::vector<bool>& sections,
                                TFrameRange range) {
    // Last is inclusive, so it must lie below the frame count; an animation without frames fails
    // here whatever the range.
    if (range.First > range.Last || range.Last >= animation.FrameCount()) {
        return std::nullopt;
    }
    TPoses poses;
    poses.ModelSections = animation.SectionCount();
    for (std::size_t s = 0; s < sections.size() && s < animation.SectionCount(); ++s) {
        if (sections[s]) {
            poses.Sections.push_back(std::uint32_t(s));
        }
    }
    // The product is taken in 64 bits so that it cannot wrap below the limit. ParsePoses applies
    // the same limit, so copied poses are not refused for their number when read back.
    if (poses.Sections.empty() ||
        std::uint64_t{range.Count()} * poses.Sections.size() > MaxPoseMatrices) {
        return std::nullopt;
    }
    poses.Frames = range.Count();
    for (std::uint32_t f = range.First; f <= range.Last; ++f) {
        for (std::uint32_t s : poses.Sections) {
            poses.Matrices.push_back(animation.Transform(f, s));
        }
    }
    return poses;
}

std::vector<std::uint8_t> SerialisePoses(const TPoses& poses) {
    std::vector<std::uint8_t> out(Magic, Magic + sizeof Magic);
    PutU32(out, Version);
    PutU32(out, poses.ModelSections);
    PutU32(out, poses.Frames);
    PutU32(out, std::uint32_t(poses.Sections.size()));
    for (std::uint32_t s : poses.Sections) {
        PutU32(out, s);
    }
    for (const TMatrix& m : poses.Matrices) {
        for (float v : m) {
            PutU32(out, std::bit_cast<std::uint32_t>(v));
        }
    }
    return out;
}

std::optional<TPoses> ParsePoses(const std::uint8_t* data, std::size_t size) {
    if (!data || size < HeaderSize || std::memcmp(data, Magic, sizeof Magic) != 0 ||
        GetU32(data + 8) != Version) {
        return std::nullopt;
    }
    TPoses poses;
    poses.ModelSections = GetU32(data + 12);
    poses.Frames = GetU32(data + 16);
    const std::uint32_t count = GetU32(data + 20);
    const std::uint64_t matrices = std::uint64_t{poses.Frames} * count;
    // With at least one frame, count cannot exceed matrices, so the limit bounds both before
    // anything is allocated. The size must match exactly: 2 frames of 3 sections take 24 + 12 + 48
    // * 6 = 324 bytes. The loops below rely on this and do not check for the end of the data.
    if (poses.Frames == 0 || count == 0 || count > poses.ModelSections ||
        matrices > MaxPoseMatrices ||
        size != HeaderSize + 4 * std::uint64_t{count} + 48 * matrices) {
        return std::nullopt;
    }
    const std::uint8_t* p = data + HeaderSize;
    for (std::uint32_t k = 0; k < count; ++k, p += 4) {
        const std::uint32_t s = GetU32(p);
        // Strictly ascending numbers also rule out duplicates: 0, 2, 2 is refused at the second 2.
        if (s >= poses.ModelSections || (!poses.Sections.empty() && s <= poses.Sections.back())) {
            return std::nullopt;
        }
        poses.Sections.push_back(s);
    }
    poses.Matrices.resize(std::size_t(matrices));
    for (TMatrix& m : poses.Matrices) {
        for (float& v : m) {
            v = std::bit_cast<float>(GetU32(p));
            p += 4;
        }
    }
    return poses;
}

std::string PosesAsText(const TPoses& poses, const VoxelAnimation& animation,
                        TFrameRange copiedFrom) {
    std::string text;
    char line[512];
    for (std::uint32_t f = 0; f < poses.Frames; ++f) {
        for (std::size_t k = 0; k < poses.Sections.size(); ++k) {
            const std::uint32_t s = poses.Sections[k];
            const std::string name = s < animation.SectionCount() ? animation.SectionName(s) : "";
            const TMatrix& m = poses.At(f, k);
            // Frames are printed counting from 1 but sections from 0: with copiedFrom.First at 4,
            // the first line says frame 5.
            std::snprintf(line, sizeof line,
                          "frame %u section %u %s:  %g %g %g %g  %g %g %g %g  %g %g %g %g\n",
                          copiedFrom.First + f + 1, s, name.c_str(), m[0], m[1], m[2], m[3], m[4],
                          m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
            text += line;
        }
    }
    return text;
}

TPasteResult PastePoses(VoxelAnimation& animation, const TPoses& poses, TFrameRange target) {
    TPasteResult result;
    // CopyPoses and ParsePoses keep section numbers below ModelSections, so equal counts make them
    // valid indices here too.
    if (poses.ModelSections != animation.SectionCount()) {
        result.Error = "The poses were copied from a model of " +
                       std::to_string(poses.ModelSections) + " sections; this one has " +
                       std::to_string(animation.SectionCount()) + ".";
        return result;
    }
    if (target.First > target.Last || target.Last >= animation.FrameCount() || poses.Frames == 0) {
        result.Error = "There is no frame to paste the poses into.";
        return result;
    }
    // Longer poses ignore target.Last. Five frames pasted at frame 8 of a ten-frame animation give
    // min(12, 9) = 9, so frames 8 and 9 take source frames 0 and 1.
    const std::uint32_t last =
        poses.Frames == 1
            ? target.Last
            : std::uint32_t(std::min<std::uint64_t>(std::uint64_t{target.First} + poses.Frames - 1,
                                                    animation.FrameCount() - 1));
    result.Pasted = {target.First, last};
    for (std::uint32_t f = target.First; f <= last; ++f) {
        const std::uint32_t from = poses.Frames == 1 ? 0 : f - target.First;
        for (std::size_t k = 0; k < poses.Sections.size(); ++k) {
            const TMatrix& m = poses.At(from, k);
            // Only differing matrices are written, so pasting identical poses succeeds with
            // Changed false and an empty Error.
            if (animation.Transform(f, poses.Sections[k]) != m) {
                animation.SetTransform(f, poses.Sections[k], m);
                result.Changed = true;
            }
        }
    }
    return result;
}

} // namespace quolm
