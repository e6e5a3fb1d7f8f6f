#pragma once
// The unit's shadow as the games' engine casts it: every section flattened onto the ground
// (the plane z = 0 through the unit's origin) along the light's direction, drawn in black at
// 140/255 opacity under the unit.

#include "platform/Canvas.h"
#include "views/ModelMaths.h"

namespace quolm {

constexpr int ShadowAlpha = 140; // of 255

// A light this close to the horizon or below it casts no shadow: it would reach far beyond
// the unit, or go up.
constexpr double MinShadowLightHeight = 0.05; // of the unit vector towards the light

bool CastsShadow(TVector3 towardsLight);

// The linear map that carries a world point along the light onto the ground: p - (p.z / l.z) l.
// Meaningful only when the light casts a shadow.
TMatrix3 GroundFlattening(TVector3 towardsLight);

// The ground's colour under the shadow.
TColor ShadowOver(TColor ground);

} // namespace quolm
