/*
 * Turns the light's two angles into a direction, then a normal into channel factors, which may
 * exceed 1 until Shaded limits the result.
 */
#include "views/ModelLight.h"

#include <algorithm>
#include <cmath>

namespace quolm {

TVector3 TModelLight::Direction() const {
    const double ground = CosDegrees(Pitch);
    // Shining towards the yaw, anticlockwise from north (-y): the light itself lies the other
    // way.
    return {SinDegrees(Yaw) * ground, CosDegrees(Yaw) * ground, SinDegrees(Pitch)};
}

std::array<float, 3> TModelLight::Factors(TVector3 normal, TVector3 towardsLight) const {
    // For unit vectors the clamp catches only rounding below -1; a zero normal gives 1, as if
    // side-on.
    const double lit = std::max(0.0, Dot(normal, towardsLight) + 1);
    return {float(Ambient[0] + Diffuse[0] * lit), float(Ambient[1] + Diffuse[1] * lit),
            float(Ambient[2] + Diffuse[2] * lit)};
}

std::array<float, 3> TModelLight::AmbientFactors() const {
    return {float(Ambient[0]), float(Ambient[1]), float(Ambient[2])};
}

TRgb Shaded(TRgb colour, const std::array<float, 3>& factors) {
    const auto channel = [](std::uint8_t c, float f) {
        // Adding 0.5 makes the cast's truncation round: 101 * 0.6 gives 61. Both limits keep the
        // value within the byte's range before the cast.
        const float v = float(c) * std::max(f, 0.0f) + 0.5f;
        return std::uint8_t(std::min(v, 255.0f));
    };
    return {channel(colour.R, factors[0]), channel(colour.G, factors[1]),
            channel(colour.B, factors[2])};
}

} // namespace quolm
