/*
 * Turns a parsed .vox scene, raw bytes or a file on disk into a loaded voxel model. The entry
 * points are nested: the file import reads bytes for the byte import, which parses them into a
 * scene for the scene import, and the outer two add their own context to the report. The scene
 * import checks sizes and memory first, maps the file's colours to the palette, then fills one
 * section per model in a local model. The caller's model is assigned only at the end, so a refusal
 * leaves it as it was.
 */
#include "vox/VoxImport.h"

#include <array>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "model/ModelMemory.h"
#include "platform/FileKind.h"
#include "platform/ReadOnlyFile.h"
#include "resources/Palettes.h"
#include "resources/Resources.h"
#include "vox/ColourMatch.h"

namespace quolm {

namespace {

// Larger files than this are refused before they are read: four bytes a voxel, 256 models of
// 256^3 cells would not fit it either.
constexpr std::uintmax_t MaxVoxFileBytes = 1ull << 30;

// The number is the model's place in the scene, named models included: an unnamed model after two
// named ones is VOX2.
std::string ModelName(const TVoxModel& m, std::size_t k) {
    return m.Name.empty() ? "VOX" + std::to_string(k) : m.Name;
}

TVoxImportReport Failure(const std::string& message, TResultKind kind = TResultKind::NotAModel) {
    TVoxImportReport report;
    report.Kind = kind;
    report.Message = message;
    return report;
}

// Checks every model before anything is built, so that a refusal changes nothing.
bool CheckModels(const TVoxScene& scene, const TVoxImportOptions& options,
                 TVoxImportReport& report) {
    if (scene.Models.empty()) {
        report.Message = "The file holds no model.";
        return false;
    }
    std::uint64_t bytes = 0;
    for (std::size_t k = 0; k < scene.Models.size(); ++k) {
        const TVoxModel& m = scene.Models[k];
        // The file format allows 256 cells along an axis, so a model of full size is refused here.
        // Checking before the sum also bounds each grid to 255^3 = 16,581,375 cells.
        if (m.SizeX > 255 || m.SizeY > 255 || m.SizeZ > 255) {
            report.Message = "The model \"" + ModelName(m, k) + "\" is " + std::to_string(m.SizeX) +
                             " x " + std::to_string(m.SizeY) + " x " + std::to_string(m.SizeZ) +
                             " cells; a section holds at most 255 along each axis.";
            return false;
        }
        bytes += SectionGridBytes(m.SizeX, m.SizeY, m.SizeZ);
    }
    // Set before the limit is tested, so that a refusal for size also reports how much was needed.
    report.NeededBytes = bytes;
    if (bytes > options.GridByteLimit) {
        report.TooLarge = true;
        report.Message = "The models need " + MemorySizeText(bytes) +
                         " of memory for their voxel grids, more than a model may take.";
        return false;
    }
    return true;
}

// The palette entry of every colour index of the file (255 lookups, whatever the voxel count).
std::array<std::uint8_t, 256> MapColours(const TVoxScene& scene, const TRgbPalette& palette) {
    const TColourMatcher matcher(palette);
    std::array<std::uint8_t, 256> map{};
    for (int c = 1; c < 256; ++c) {
        const TVoxRgba& rgba = scene.Palette[std::size_t(c)];
        // Passing c as the preferred entry keeps an index whose colour is unchanged, even when the
        // palette repeats that colour: with entries 20 and 40 alike, index 40 stays 40 instead of
        // falling to 20.
        map[std::size_t(c)] = std::uint8_t(matcher.Match({rgba.R, rgba.G, rgba.B}, c));
    }
    return map;
}

// How many of the colours the voxels use were found exactly, and how many took the nearest.
void CountColours(const TVoxScene& scene, const TRgbPalette& palette,
                  const std::array<std::uint8_t, 256>& map, const std::array<bool, 256>& used,
                  TVoxImportReport& report) {
    // Counts colours, not voxels: a colour adds one however many voxels carry it, and one that no
    // voxel uses adds nothing.
    for (std::size_t c = 1; c < 256; ++c) {
        if (!used[c]) {
            continue;
        }
        const TVoxRgba& rgba = scene.Palette[c];
        if (palette[map[c]] == TRgb{rgba.R, rgba.G, rgba.B}) {
            ++report.ExactColours;
        } else {
            ++report.NearestColours;
        }
    }
}

// A .vox file has no unit of its own: one unit per cell, as the games' models have, with the
// scene's cells as the section's place.
void PlaceInBounds(TVoxelSection& section, const TVoxModel& m) {
    // The bounds span exactly as many units as there are cells. With size 5 and translation 10 the
    // corner is 10 - 2 = 8, so the bounds run from 8 to 13.
    for (int a = 0; a < 3; ++a) {
        section.Tailer.MinBounds[a] = float(m.Corner(a));
        section.Tailer.MaxBounds[a] = float(m.Corner(a) + section.Size(a));
    }
}

std::string Summary(const TVoxImportReport& r) {
    std::string text = "Imported " + std::to_string(r.Sections) + " section" +
                       (r.Sections == 1 ? "" : "s") + " with " + std::to_string(r.Voxels) +
                       " voxels: " + std::to_string(r.ExactColours) + " colours found in the " +
                       "palette, " + std::to_string(r.NearestColours) +
                       " mapped to the nearest entry.";
    if (r.DroppedVoxels > 0) {
        text += ' ' + std::to_string(r.DroppedVoxels) +
                " voxels outside their model or without a colour were left out.";
    }
    if (r.RotatedModels > 0) {
        text += ' ' + std::to_string(r.RotatedModels) + " model" +
                (r.RotatedModels == 1 ? " was" : "s were") + " turned by the scene's rotations.";
    }
    return text;
}

} // namespace

TVoxImportReport ImportVox(const TVoxScene& scene, const TVoxImportOptions& options,
                           TVoxel& model) {
    TVoxImportReport report;
    if (!CheckModels(scene, options, report)) {
        return report;
    }
    const std::array<std::uint8_t, 256> colours = MapColours(scene, options.Palette);
    std::array<bool, 256> used{};
    // Built apart from the caller's model, so that running out of memory in the loop below leaves
    // that one intact.
    TVoxel built;
    const std::vector<std::uint8_t>& builtin = BuiltinModel();
    // Loaded only for its header: the sections go at once, and the header's palette and section
    // counts are replaced below.
    built.LoadFromBytes(builtin.data(), builtin.size());
    built.Sections.clear();
    PaletteToRgbBytes(options.Palette, &built.Header.Palette[0][0]);
    for (std::size_t k = 0; k < scene.Models.size(); ++k) {
        const TVoxModel& m = scene.Models[k];
        auto section = std::make_unique<TVoxelSection>(ModelName(m, k), std::uint32_t(k), m.SizeX,
                                                       m.SizeY, m.SizeZ);
        section->Tailer.NormalsMode = std::uint8_t(options.NormalsMode);
        PlaceInBounds(*section, m);
        for (const TVoxVoxel& v : m.Voxels) {
            // The mapped colour goes in at bit 8, so entry 5 adds 0x500. UsedMask marks the cell
            // as filled whatever the colour, which matters because a colour may map to entry 0. A
            // cell listed twice keeps the later colour.
            section->Word(v.X, v.Y, v.Z) = UsedMask | (TVoxelPacked(colours[v.Colour]) << 8);
            used[v.Colour] = true;
        }
        report.Voxels += m.Voxels.size();
        report.RotatedModels += m.Rotated ? 1 : 0;
        built.Sections.push_back(std::move(section));
    }
    CountColours(scene, options.Palette, colours, used, report);
    // Counted before the sections are moved out of the local model below.
    report.Sections = int(built.Sections.size());
    report.DroppedVoxels = scene.DroppedVoxels;
    // Each section has one tailer, so both header counts are the same and must follow the section
    // list.
    built.Header.NumSections = built.Header.NumTailers = std::uint32_t(report.Sections);
    model.Sections = std::move(built.Sections);
    model.Header = built.Header;
    model.Loaded = true;
    // Clears what an earlier load may have left; the empty file name marks the model as not yet
    // saved.
    model.ErrorCode = 0;
    model.ErrorMessage.clear();
    model.Filename.clear();
    // The report starts out as NotAModel, so only an import that got this far reads as a success.
    report.Kind = TResultKind::Ok;
    report.Message = Summary(report);
    return report;
}

TVoxImportReport ImportVoxBytes(const std::uint8_t* data, std::size_t size,
                                const TVoxImportOptions& options, TVoxel& model) {
    TVoxScene scene;
    const TFileResult read = ReadVox(data, size, scene);
    if (!read) {
        TVoxImportReport report = Failure("Not a MagicaVoxel file: " + read.Message + ".");
        // Failure starts a fresh report, so the reader's flag has to be carried over by hand.
        report.ForeignFile = read.ForeignFile;
        return report;
    }
    return ImportVox(scene, options, model);
}

TVoxImportReport ImportVoxFile(const std::string& path, const TVoxImportOptions& options,
                               TVoxel& model) {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::uint64_t size = 0;
    // Kept outside the try block because the file is closed at its end, while the report that
    // takes the notice is made later.
    std::optional<std::string> finished;
    try {
        // The project's reader: a folder, a pipe or a device is refused once it is open.
        const TReadOnlyFile file(path);
        finished = file.Notice();
        size = file.Size();
        // Tested before the buffer is allocated; a file of exactly the limit still passes. The
        // limit also fits in 32 bits, so the casts to size_t below lose nothing.
        if (size > MaxVoxFileBytes) {
            return Failure("'" + path + "' is too large for a MagicaVoxel file.",
                           TResultKind::CannotOpen);
        }
        // Left uninitialised: the read fills every byte.
        bytes = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(size));
        if (!file.ReadAt(0, bytes.get(), std::size_t(size))) {
            return Failure("Cannot read '" + path + "': it ended early.", TResultKind::CannotOpen);
        }
    } catch (const std::system_error& e) {
        // Name what the path is when it is no file at all; else the system's reason.
        const std::string notAFile = NotAFileText(path);
        TVoxImportReport report = Failure(
            (notAFile.empty() ? std::string(e.what()) : notAFile) + ".", TResultKind::CannotOpen);
        // The system's reason is kept here even when the message says what the path is instead.
        report.Reason = e.code().message();
        return report;
    }
    TVoxImportReport report = ImportVoxBytes(bytes.get(), std::size_t(size), options, model);
    report.File = path;
    if (finished) {
        report.Notices.push_back(*finished);
    }
    // Only a failure is prefixed with the path; a success keeps its summary and carries the path
    // in File alone.
    if (!report.Ok()) {
        report.Message = "'" + path + "': " + report.Message;
    }
    return report;
}

} // namespace quolm
