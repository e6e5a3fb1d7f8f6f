#pragma once
// Automatic normals: every voxel gets a Tiberian Sun normal from a 64-entry table, looked up by
// the sides of the grid it can be seen from (its visibility mask).
//
// onormals.ini: a line is cut before its first ";" (a comment); a line without "=" is skipped;
// otherwise key and value (trimmed) must be decimal integers, or reading stops there with the
// entries read so far kept. A key outside 0 to 63 names no entry: that line is skipped.
// NormalTable[key] := the low 8 bits of the value. The file is read within the bounds of
// normals/TextFile.h: a file over 1 MiB is not read at all (the defaults stay), and a line
// over 4096 bytes stops the reading like a bad line.
//
// A table that cannot be had is refused rather than applied as the defaults (which would give
// every visible voxel normal 0): a missing file, a folder, pipe or device, an empty, binary or
// oversized file, or one whose lines set no entry at all.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/VoxelSection.h"
#include "normals/ColumnBits.h"

#include "platform/FileResult.h"

namespace quolm {

class TExteriorAirSets;

// Visibility mask bits: the voxel is the first one met on its grid line walking in from ...
enum TVisibilityBit : std::uint8_t {
    SeenFromLowZ = 1,   // the bottom
    SeenFromLowY = 2,   // the left
    SeenFromLowX = 4,   // the front
    SeenFromHighZ = 8,  // the top
    SeenFromHighY = 16, // the right
    SeenFromHighX = 32, // the back
};

// NormalTable[0] = 255: voxels seen from no side keep their normals.
constexpr std::uint8_t LeaveAloneNormal = 255;

class TNormalsReport {
public:
    // Table at its defaults (entry 0 = 255, the others 0), no masks.
    TNormalsReport();

    // Sizes VisibilityMasks to the section's grid, every entry 0, and the working bit sets.
    // Throws std::bad_alloc. ComputeVisibilityMasks starts with it and allocates nothing more
    // if it already ran for a grid of that size.
    void SizeMasks(const TVoxelSection& section);
    // The six side walks, then (with fillHidden) a mask from the face neighbours' ExteriorMark
    // for every inner voxel seen from no side. fillHidden needs the marks of a MarkExteriorAir.
    void ComputeVisibilityMasks(const TVoxelSection& section, bool fillHidden);
    // The same from the sets a ComputeFaceMasks has just left on the section, which hold its
    // voxels and marks: the grid need not be read again.
    void ComputeVisibilityMasks(const TVoxelSection& section, const TExteriorAirSets& sets,
                                bool fillHidden);
    // Defaults first, then the entries the file gives (see above). A table that holds no
    // valid entry is refused, the result's message saying why ("The normals table '<path>' is
    // empty", ...).
    TFileResult LoadNormalsTable(const std::string& path);
    // Normal := NormalTable[mask] for every used voxel, except mask-0 voxels while entry 0 is
    // 255. Does nothing when the masks were not computed for a grid of this section's size.
    void ApplyNormalsTable(TVoxelSection& section) const;

    std::uint8_t Mask(int x, int y, int z) const {
        return VisibilityMasks[(std::size_t(x) * std::size_t(MaskSizeY) + std::size_t(y)) *
                                   std::size_t(MaskSizeZ) +
                               std::size_t(z)];
    }

    std::array<std::uint8_t, 64> NormalTable{};
    // One mask per cell in the grid's order (x outermost, z contiguous); 0 for empty cells.
    // A byte holds the six bits, so the masks take a quarter of the grid's memory.
    std::vector<std::uint8_t> VisibilityMasks;
    int MaskSizeX = 0, MaskSizeY = 0, MaskSizeZ = 0;

private:
    std::uint8_t* MasksOf(int x, int y) {
        return VisibilityMasks.data() +
               (std::size_t(x) * std::size_t(MaskSizeY) + std::size_t(y)) * std::size_t(MaskSizeZ);
    }
    void ReadColumns(const TVoxelSection& section);
    void CopyColumns(const TExteriorAirSets& sets);
    void WalkFromTheSides();
    void FillHiddenMasks();

    // Per column: the voxels, and the cells whose flags carry ExteriorMark.
    std::vector<TColumnBits> UsedBits, MarkBits;
};

// A normals table that LoadNormalsTable refused; what() says why.
struct TNormalsTableRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The automatic-normals command on one section with the table of `report` (loaded by
// LoadNormalsTable): face masks (for the exterior-air marks), visibility masks with the hidden
// voxels filled, the normals, and normals mode 2. The masks' memory is had before the section
// is touched, so std::bad_alloc leaves the section unchanged.
void RunOstmerNormals(TVoxelSection& section, TNormalsReport& report);
// The same with the table read from `onormalsPath`; a refused table throws
// TNormalsTableRefused before the section is touched.
void RunOstmerNormals(TVoxelSection& section, const std::string& onormalsPath);

// The onormals.ini of `folder`, its name in any case ("ONORMALS.INI" copied from Windows);
// folder + "/onormals.ini" when there is none.
std::string FindOnormalsIni(const std::string& folder);

} // namespace quolm
