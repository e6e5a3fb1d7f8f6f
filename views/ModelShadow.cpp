/*
 * Projects points along the light onto z = 0 and darkens ground colours; CastsShadow must hold
 * before GroundFlattening, which divides by l.Z.
 */
#include "views/ModelShadow.h"

#include <cmath>

namespace quolm {

bool CastsShadow(TVector3 towardsLight) {
    return std::isfinite(towardsLight.Z) && towardsLight.Z >= MinShadowLightHeight;
}

TMatrix3 GroundFlattening(TVector3 l) {
    TMatrix3 m;
    m.M = {1, 0, -l.X / l.Z, 0, 1, -l.Y / l.Z, 0, 0, 0};
    return m;
}

TColor ShadowOver(TColor ground) {
    // Adding 127 rounds to nearest: 200 gives (200 * 115 + 127) / 255 = 90.
    const auto dim = [](unsigned c) { return std::uint8_t((c * (255 - ShadowAlpha) + 127) / 255); };
    return RGB(dim(ground & 0xFF), dim((ground >> 8) & 0xFF), dim((ground >> 16) & 0xFF));
}

} // namespace quolm
