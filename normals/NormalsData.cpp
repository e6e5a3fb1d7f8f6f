/*
 * Turns masks of open faces or viewing sides into directions and picks the nearest entry of a
 * game's normal table for each mask. Both kinds of mask take one path: a constant table gives each
 * bit its unit direction, SumOfBits adds them up, and NearestNormalIndex searches. The table
 * makers collect the results, and the text makers print them in the syntax that the scheme and
 * onormals.ini loaders read.
 */
#include "normals/NormalsData.h"

#include <stdexcept>

#include "normals/OstmerNormals.h"
#include "normals/SurfaceAnalysis.h"

namespace quolm {

namespace {

struct TBitDirection {
    int Bit;
    TDirection Direction;
    const char* Name;
};

// Row order sets the order of the words in a scheme key. The names must match the keywords the
// scheme loader searches for, or a written key would read back as another mask.
constexpr TBitDirection FaceDirections[] = {
    {FaceLeft, {0, -1, 0}, "LEFT"},   {FaceRight, {0, 1, 0}, "RIGHT"},
    {FaceTop, {0, 0, 1}, "TOP"},      {FaceBottom, {0, 0, -1}, "BOTTOM"},
    {FaceFront, {-1, 0, 0}, "FRONT"}, {FaceBack, {1, 0, 0}, "BACK"},
};

constexpr TBitDirection SideDirections[] = {
    {SeenFromLowZ, {0, 0, -1}, "below"}, {SeenFromLowY, {0, -1, 0}, "left"},
    {SeenFromLowX, {-1, 0, 0}, "front"}, {SeenFromHighZ, {0, 0, 1}, "above"},
    {SeenFromHighY, {0, 1, 0}, "right"}, {SeenFromHighX, {1, 0, 0}, "back"},
};

constexpr TDirection StraightUp{0, 0, 1};

// The components are whole numbers, so opposite directions cancel to an exact zero and IsZero
// needs no tolerance. LEFT with TOP gives (0, -1, 1); LEFT, RIGHT and TOP give (0, 0, 1), the same
// as TOP alone.
TDirection SumOfBits(std::span<const TBitDirection> bits, int mask) {
    TDirection sum;
    for (const TBitDirection& b : bits) {
        if (mask & b.Bit) {
            sum.X += b.Direction.X;
            sum.Y += b.Direction.Y;
            sum.Z += b.Direction.Z;
        }
    }
    return sum;
}

std::string NamesOfBits(std::span<const TBitDirection> bits, int mask) {
    std::string names;
    for (const TBitDirection& b : bits) {
        if (mask & b.Bit) {
            names += names.empty() ? "" : " ";
            names += b.Name;
        }
    }
    return names;
}

// Stops an unknown mode before the search, whose -1 for an empty table would be stored as 255 in
// the visibility table.
void CheckMode(int normalsMode) {
    if (normalsMode != NormalsModeTiberianSun && normalsMode != NormalsModeRedAlert2) {
        throw std::invalid_argument("no normals table for mode " + std::to_string(normalsMode));
    }
}

} // namespace

TDirection FaceMaskDirection(int faceMask) {
    return SumOfBits(FaceDirections, faceMask);
}

TDirection VisibilityMaskDirection(int visibilityMask) {
    return SumOfBits(SideDirections, visibilityMask);
}

std::string FaceMaskKey(int faceMask) {
    return NamesOfBits(FaceDirections, faceMask);
}

int NearestNormalIndex(std::span<const TNormalVector> table, TDirection d) {
    int best = -1;
    double bestDot = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double dot = table[i].X * d.X + table[i].Y * d.Y + table[i].Z * d.Z;
        // The test on best admits the first entry even when its dot product is negative. The
        // strict comparison keeps the earlier of two equals: products of -0.2, 0.7 and 0.7 give
        // index 1.
        if (best < 0 || dot > bestDot) {
            best = int(i);
            bestDot = dot;
        }
    }
    return best;
}

std::array<int, 256> MakeNormalsSchemeTable(int normalsMode) {
    CheckMode(normalsMode);
    std::array<int, 256> table;
    table.fill(-1);
    // The six face bits run from 2 to 64, so the even masks up to 126 cover every combination. Of
    // these 63, the 7 made up wholly of opposite pairs sum to zero and stay -1, which leaves 56
    // entries.
    for (int mask = 2; mask <= 126; mask += 2) {
        const TDirection direction = FaceMaskDirection(mask);
        if (!direction.IsZero()) {
            table[std::size_t(mask)] = NearestNormalIndex(GameNormals(normalsMode), direction);
        }
    }
    return table;
}

std::string MakeNormalsSchemeText(int normalsMode) {
    // Made first because it rejects an unknown mode, which the choice below would otherwise label
    // Red Alert 2.
    const std::array<int, 256> table = MakeNormalsSchemeTable(normalsMode);
    const bool ts = normalsMode == NormalsModeTiberianSun;
    std::string text = std::string("Quolm normals scheme for ") +
                       (ts ? "Tiberian Sun" : "Red Alert 2") +
                       ": for each combination of open faces, the normal nearest\n"
                       "to the sum of the faces' directions. Where they cancel out (no open "
                       "face, FRONT with BACK, ...)\n"
                       "there is no entry, and those voxels keep their normals.\n"
                       "\n[details]\nauthor = Quolm\nscheme = " +
                       (ts ? "TIBERIAN_SUN" : "RED_ALERT_2") + "\n\n[normals]\n";
    for (int mask = 0; mask < 256; ++mask) {
        if (table[std::size_t(mask)] >= 0) {
            text += FaceMaskKey(mask) + " = " + std::to_string(table[std::size_t(mask)]) + "\n";
        }
    }
    return text;
}

std::string NormalsSchemeFileName(int normalsMode) {
    CheckMode(normalsMode);
    return normalsMode == NormalsModeTiberianSun ? "TiberianSun.normals" : "RedAlert2.normals";
}

std::array<std::uint8_t, 64> MakeVisibilityNormalsTable(int normalsMode) {
    CheckMode(normalsMode);
    std::array<std::uint8_t, 64> table{};
    for (int mask = 0; mask < 64; ++mask) {
        TDirection direction = VisibilityMaskDirection(mask);
        // Mask 9, seen from below and above, sums to zero. Searching with that would give entry 0
        // whatever its vector, since every dot product would be 0.
        if (direction.IsZero()) {
            direction = StraightUp;
        }
        table[std::size_t(mask)] =
            std::uint8_t(NearestNormalIndex(GameNormals(normalsMode), direction));
    }
    return table;
}

std::array<std::uint8_t, 64> MakeOnormalsTable() {
    std::array<std::uint8_t, 64> table = MakeVisibilityNormalsTable(NormalsModeTiberianSun);
    table[0] = LeaveAloneNormal;
    return table;
}

std::string MakeOnormalsIniText() {
    const std::array<std::uint8_t, 64> table = MakeOnormalsTable();
    std::string text =
        "; Quolm automatic normals: the Tiberian Sun normal for each visibility mask.\n"
        "; A mask adds up the sides a voxel is seen from: 1 below, 2 left, 4 front, 8 above,\n"
        "; 16 right, 32 back. Each entry is the normal nearest to the sum of those sides'\n"
        "; directions, or to straight up where they cancel out. 0 = 255 leaves voxels that\n"
        "; are seen from no side alone.\n"
        "[normals]\n";
    for (int mask = 0; mask < 64; ++mask) {
        text += std::to_string(mask) + " = " + std::to_string(table[std::size_t(mask)]);
        // Mask 12 gets the note "front above". The loader cuts each line at the semicolon, so the
        // note does not reach the value.
        text += mask == 0 ? " ; seen from no side" : " ; " + NamesOfBits(SideDirections, mask);
        text += "\n";
    }
    return text;
}

} // namespace quolm
