#pragma once
// Normals schemes: text files "*.normals" in the program's folder that give the normal index of
// a surface voxel for each face mask, and their application to a section.
//
// File format. Every line is normalised first (tabs become blanks, blanks and control
// characters at both ends go). A line that begins with "[" and whose first "]" is its last
// character heads a section (name trimmed, compared without case); a line with "=" after at
// least one character is a key line (key before the first "=", value the next 100 characters,
// both trimmed); anything else is ignored. The first [details] section must give
// "scheme = TIBERIAN_SUN" or "scheme = RED_ALERT_2" (without case) and may give "author".
// Every key line of the first [normals] section sets Normals[mask]: the mask adds up the
// keywords LEFT 2, RIGHT 4, TOP 8, BOTTOM 16, FRONT 32, BACK 64 found anywhere in the
// upper-cased key; values that are not decimal integers, negative, or above the game's last
// index (35, 255) are ignored; later lines win.
//
// Files are read within the bounds of normals/TextFile.h: a file over 1 MiB, or with a line
// over 4096 bytes, is invalid.

#include <array>
#include <string>
#include <vector>

#include "model/VoxelSection.h"
#include "platform/FileResult.h"

namespace quolm {

struct TNormalsScheme {
    std::string Author = "anonymous";
    std::string FileName;              // full path of the file
    int SchemeType = -1;               // 2 Tiberian Sun, 4 Red Alert 2, -1 not a valid scheme
    std::array<int, 256> Normals = {}; // normal index per face mask; -1 = no entry
};

struct TSchemeApplyCounts {
    int Applied = 0;   // voxels that took the scheme's normal
    int Redundant = 0; // enclosed voxels, left as they are
    int Confused = 0;  // exposed voxels whose mask has no entry, left as they are
};

// Fills `scheme` from the file at `path`. A file that is no valid scheme leaves SchemeType -1,
// the result's message saying why ("details section not found", ...).
TFileResult LoadNormalsScheme(const std::string& path, TNormalsScheme& scheme);

// The valid schemes among the regular files named *.normals (in any case) in `folder`, sorted by
// file name (byte order) so that the menu built from them keeps one order on every file system.
// Invalid files are left out without a word; a folder that cannot be read gives none.
std::vector<TNormalsScheme> ScanNormalsSchemes(const std::string& folder);

// Switches the section to the scheme's normals mode, computes the face masks and gives every
// exposed voxel the scheme's normal for its mask. Throws std::invalid_argument, before
// changing anything, for a scheme that is not valid (SchemeType neither 2 nor 4).
void ApplyNormalsScheme(TVoxelSection& section, const TNormalsScheme& scheme,
                        TSchemeApplyCounts& counts);

} // namespace quolm
