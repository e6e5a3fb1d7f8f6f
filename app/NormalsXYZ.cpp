/*
 * Builds both games' tables on the first call, whichever mode is asked for, and returns views of
 * them.
 */
#include "app/NormalsXYZ.h"

#include <vector>

#include "normals/NormalTables.h"

namespace quolm {

std::span<const float> NormalsXYZ(int normalsMode) {
    // Static, because the spans returned only point into these vectors.
    static const std::vector<float> ts = GameNormalsXYZ(NormalsModeTiberianSun);
    static const std::vector<float> ra2 = GameNormalsXYZ(NormalsModeRedAlert2);
    if (normalsMode == NormalsModeTiberianSun) {
        return ts;
    }
    if (normalsMode == NormalsModeRedAlert2) {
        return ra2;
    }
    return {};
}

} // namespace quolm
