/*
 * Builds lookup tables that carry normal indices from one game's table to the other's, or through
 * a turn. NormalsRemap does the work, and TurnedNormals is its case of equal modes. The remaining
 * functions tell whether a placed block needs converting and word the message about it.
 */
#include "normals/NormalTurns.h"

#include "normals/NormalTables.h"
#include "normals/NormalsData.h"

namespace quolm {

TNormalRemap NormalsRemap(int fromMode, int toMode, const TAxisTurn& turn) {
    // Starting from the identity leaves indices past the source table unchanged: from mode 2 the
    // loop rewrites 0 to 35, and 36 onwards stay.
    TNormalRemap remap = IdentityNormalRemap();
    const std::span<const TNormalVector> from = GameNormals(fromMode), to = GameNormals(toMode);
    if (from.empty() || to.empty() || (fromMode == toMode && turn.IsIdentity())) {
        return remap;
    }
    for (std::size_t n = 0; n < from.size(); ++n) {
        const std::array<double, 3> v =
            turn.Apply(std::array<double, 3>{from[n].X, from[n].Y, from[n].Z});
        // The target table is not empty here, so the search cannot return -1, which the cast would
        // turn into 255.
        remap[n] = std::uint8_t(NearestNormalIndex(to, {v[0], v[1], v[2]}));
    }
    return remap;
}

TNormalRemap TurnedNormals(int normalsMode, const TAxisTurn& turn) {
    return NormalsRemap(normalsMode, normalsMode, turn);
}

bool NormalsNeedConverting(int blockMode, int sectionMode) {
    const auto game = [](int mode) {
        return mode == NormalsModeTiberianSun || mode == NormalsModeRedAlert2;
    };
    return game(blockMode) && game(sectionMode) && blockMode != sectionMode;
}

const char* NormalsGameName(int normalsMode) {
    return normalsMode == NormalsModeTiberianSun ? "Tiberian Sun"
           : normalsMode == NormalsModeRedAlert2 ? "Red Alert 2"
                                                 : "";
}

std::string NormalsConversionText(int fromMode, int toMode) {
    return std::string(NormalsGameName(fromMode)) + " normals converted to the nearest " +
           NormalsGameName(toMode) + " ones";
}

} // namespace quolm
