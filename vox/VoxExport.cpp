/*
 * Turns a model's sections into a scene and saves that scene as a file. ExportVox first picks the
 * entry that replaces colour 0, then has SectionModel pack each section that has cells, adding to
 * the report's counts as it goes. The message is put together last, from those counts and the
 * notes on skipped sections. ExportVoxFile saves nothing when the report has no section, and
 * otherwise hands the bytes of WriteVox to SaveWholeFile.
 */
#include "vox/VoxExport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/SaveFile.h"
#include "vox/ColourMatch.h"

namespace quolm {

namespace {

// Keeps the rounded corner well inside an int, even for bounds that are absurdly far out.
constexpr double MaxCorner = 1 << 20;

// The scene cell of the section's cell (0, 0, 0) on one axis: its lower bound in cells, the
// cell being the bounds' extent over the size (or the scale when the bounds are empty).
int SceneCorner(const TVoxelSection& section, int axis) {
    const double size = section.Size(axis);
    const double min = section.Tailer.MinBounds[axis], max = section.Tailer.MaxBounds[axis];
    double cell = size > 0 ? (max - min) / size : 0;
    // Written as a negation so that a NaN extent takes the fallback as well as a zero or negative
    // one.
    if (!(cell > 0) || !std::isfinite(cell)) {
        cell = section.Tailer.Scale > 0 ? section.Tailer.Scale : 1.0;
    }
    // Bounds of -15 to 15 over 10 cells give a cell of 3 and a corner of -5.
    const double corner = min / cell;
    return std::isfinite(corner) ? int(std::lround(std::clamp(corner, -MaxCorner, MaxCorner))) : 0;
}

// Adds the section's voxels of colour 0 to `zeros`, which the caller carries from section to
// section.
TVoxModel SectionModel(const TVoxelSection& section, std::uint8_t zeroAs, std::size_t& zeros) {
    TVoxModel m;
    m.SizeX = section.XSize();
    m.SizeY = section.YSize();
    m.SizeZ = section.ZSize();
    m.Name = section.GetName();
    for (int a = 0; a < 3; ++a) {
        // The scene stores a model's centre, so half the size is added, rounded down as
        // TVoxModel::Corner takes it off again: corner -5 and size 5 give -3, and -3 - 2 is -5.
        m.Translation[std::size_t(a)] = SceneCorner(section, a) + section.Size(a) / 2;
    }
    std::size_t used = 0;
    for (const TVoxelPacked cell : section.Cells()) {
        used += IsUsed(cell) ? 1 : 0;
    }
    // Every cell is written at the next place, which moves on only for a voxel: no branch per
    // cell on a grid filled at random. One spare place takes the last write.
    m.Voxels.resize(used + 1);
    TVoxVoxel* out = m.Voxels.data();
    const int sx = section.GridSizeX(), sy = section.GridSizeY(), sz = section.GridSizeZ();
    static_assert(sizeof(TVoxVoxel) == 4, "a voxel is its four bytes x, y, z, colour");
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TVoxelPacked* column = section.Column(x, y);
            // Each coordinate must fit in 8 bits, or it would spill into its neighbour's byte.
            const std::uint32_t place = std::uint32_t(x) | std::uint32_t(y) << 8;
            for (int z = 0; z < sz; ++z) {
                const TVoxelPacked cell = column[z];
                std::uint32_t colour = (cell >> 8) & 0xFF;
                const std::uint32_t zero = colour == 0;
                // 0u - zero is all ones for colour 0 and nothing otherwise, so zeroAs replaces a 0
                // and leaves other colours as they are.
                colour |= zeroAs & (0u - zero);
                // Cell (1, 2, 3) of colour 5 becomes 0x05030201, which lies in memory as 1, 2, 3,
                // 5.
                const std::uint32_t word = place | std::uint32_t(z) << 16 | colour << 24;
                std::memcpy(static_cast<void*>(out), &word, 4); // little-endian: x, y, z, colour
                // Must agree with IsUsed, whose count sized the list: if this bit were set in more
                // cells, `out` would run past the end.
                const std::uint32_t isVoxel = (cell >> 16) & 1;
                // Empty cells also hold colour 0 at times, so both conditions are needed for the
                // count.
                zeros += isVoxel & zero;
                out += isVoxel;
            }
        }
    }
    // Drops the spare place, which may hold the leftovers of an empty cell.
    m.Voxels.resize(used);
    return m;
}

} // namespace

TVoxExportReport ExportVox(const TVoxel& model, const TRgbPalette& palette) {
    TVoxExportReport report;
    report.ZeroWrittenAs = TColourMatcher(palette).NearestToEntryZero();
    // Entry 0 keeps its default, as no exported voxel refers to it; the others are written fully
    // opaque.
    for (std::size_t i = 1; i < 256; ++i) {
        report.Scene.Palette[i] = {palette[i].R, palette[i].G, palette[i].B, 255};
    }
    report.Scene.HasRgba = true;
    std::string skipped;
    for (std::size_t k = 0; k < model.Sections.size(); ++k) {
        const TVoxelSection& section = *model.Sections[k];
        if (section.XSize() == 0 || section.YSize() == 0 || section.ZSize() == 0) {
            ++report.SkippedSections;
            // Names the section by its index in the model, counting the skipped ones too.
            skipped += " Section " + std::to_string(k) + " (" + section.GetName() + ") is " +
                       std::to_string(section.XSize()) + " x " + std::to_string(section.YSize()) +
                       " x " + std::to_string(section.ZSize()) +
                       " cells and was left out: a MagicaVoxel model is at least 1 along each "
                       "axis.";
            continue;
        }
        report.Scene.Models.push_back(
            SectionModel(section, std::uint8_t(report.ZeroWrittenAs), report.ZeroVoxels));
        report.Voxels += report.Scene.Models.back().Voxels.size();
    }
    report.Sections = int(report.Scene.Models.size());
    if (report.Sections == 0) {
        // Tells a model without sections from one whose sections were all skipped, and lists the
        // latter.
        report.Message = model.Sections.empty()
                             ? "The model has no section to export."
                             : "The model has no section that MagicaVoxel can hold." + skipped;
        return report;
    }
    report.Message = "Exported " + std::to_string(report.Sections);
    report.Message += report.Sections == 1 ? " section with " : " sections with ";
    report.Message += std::to_string(report.Voxels) + " voxels.";
    if (report.ZeroVoxels > 0) {
        report.Message += ' ' + std::to_string(report.ZeroVoxels);
        report.Message += " voxels of colour 0 were written as colour " +
                          std::to_string(report.ZeroWrittenAs) +
                          ", the nearest other entry (0 is empty in MagicaVoxel).";
    }
    report.Message += skipped + " Normals are not part of the format and were not written.";
    return report;
}

TFileResult ExportVoxFile(const TVoxel& model, const TRgbPalette& palette,
                          const std::string& path) {
    const TVoxExportReport report = ExportVox(model, palette);
    // Returns before the path is touched, so a file already there survives an export of nothing.
    if (report.Sections == 0) {
        return FileFailure(TResultKind::NothingToSave, path,
                           "Could not write '" + path + "': " + report.Message);
    }
    const std::vector<std::uint8_t> bytes = WriteVox(report.Scene);
    try {
        // The system's own reason, also for a full disk or a size limit.
        SaveWholeFile(path, bytes.data(), bytes.size());
    } catch (const std::system_error& e) {
        TFileResult failed = SystemFailure(TResultKind::CannotWrite, path, e);
        // Replaces the message but keeps the other fields that SystemFailure filled in.
        failed.Message = "Could not write '" + path + "': " + e.what();
        return failed;
    }
    TFileResult written;
    written.File = path;
    written.Message = report.Message;
    return written;
}

} // namespace quolm
