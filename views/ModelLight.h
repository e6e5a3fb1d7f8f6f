#pragma once
// The model view's light, as the games' engine lights these models: a light source set by a
// pitch and a yaw, with an ambient and a diffuse colour. A voxel of palette colour c whose normal
// (turned into the world with its section) is n shows, on each channel,
// min(255, round(c * (ambient + diffuse * max(0, n . l + 1)))), l towards the light. The "+ 1"
// is the engine's: it takes a four-component dot product whose fourth components are both 1, so
// a face side-on to the light shows its palette colour exactly, one towards it 1.4 times it and
// one away 0.6 times it with the defaults.

#include <array>
#include <cstdint>

#include "resources/HouseColours.h"
#include "views/ModelMaths.h"

namespace quolm {

struct TModelLight {
    double Pitch = 50; // the light's elevation above the ground, degrees
    // The direction the light shines towards on the ground, degrees anticlockwise from north
    // (up the picture in the games' view): 240 shines towards the lower right, from the upper
    // left.
    double Yaw = 240;
    std::array<double, 3> Ambient{0.6, 0.6, 0.6}; // red, green, blue
    std::array<double, 3> Diffuse{0.4, 0.4, 0.4};

    friend bool operator==(const TModelLight&, const TModelLight&) = default;

    // The unit vector towards the light, in the world (x east, y south, z up).
    TVector3 Direction() const;
    // The factor of each channel for a unit normal in the world.
    std::array<float, 3> Factors(TVector3 normal) const { return Factors(normal, Direction()); }
    // The same with Direction() worked out once for many normals.
    std::array<float, 3> Factors(TVector3 normal, TVector3 towardsLight) const;
    // The factor of each channel for a normal index past its table, which the engine reads as
    // an empty entry: the ambient light alone.
    std::array<float, 3> AmbientFactors() const;
};

// A colour times the factors, each channel rounded to the nearest and at most 255.
TRgb Shaded(TRgb colour, const std::array<float, 3>& factors);

} // namespace quolm
