#pragma once
// The model view's light, as the game engine re-implementation OpenRA lights these models: a
// light source turned by a pitch and a yaw, with an ambient and a diffuse colour. A voxel of
// palette colour c whose normal (turned into the world with its section) is n shows, on each
// channel, min(255, round(c * (ambient + diffuse * max(0, n . l)))), l towards the light.

#include <array>
#include <cstdint>

#include "resources/HouseColours.h"
#include "views/ModelMaths.h"

namespace quolm {

struct TModelLight {
    double Pitch = 50; // the light's elevation above the ground, degrees
    double Yaw = 240;  // its direction on the ground, degrees anticlockwise from north
    std::array<double, 3> Ambient{0.6, 0.6, 0.6}; // red, green, blue
    std::array<double, 3> Diffuse{0.4, 0.4, 0.4};

    friend bool operator==(const TModelLight&, const TModelLight&) = default;

    // The unit vector towards the light, in the world (x east, y south, z up).
    TVector3 Direction() const;
    // The factor of each channel for a unit normal in the world.
    std::array<float, 3> Factors(TVector3 normal) const;
};

// A colour times the factors, each channel rounded to the nearest and at most 255.
TRgb Shaded(TRgb colour, const std::array<float, 3>& factors);

} // namespace quolm
