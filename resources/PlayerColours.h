#pragma once
// Player colours as the games' engine draws them: the palette's remap entries 16 to 31 take the
// player's hue and saturation and keep their own brightness, for any colour a player picks.

#include <optional>
#include <string>

#include "resources/HouseColours.h"

namespace quolm {

constexpr int PlayerRemapFirst = 16, PlayerRemapLast = 31;

// Entries 16 to 31 of `palette`, each worked in linear light: its brightness (the largest of
// its red, green and blue) times the player colour's value, in the player colour's hue and
// saturation. No other entry changes.
void ApplyPlayerColour(TRgb player, TRgbPalette& palette);

// Whether `text` is `name` as colour names are compared: without case, blanks, hyphens and
// underscores ("sky-blue" is "Sky Blue").
bool IsColourName(const std::string& text, const std::string& name);
// The house colour that `text` names (compared so), or -1.
int HouseColourNamed(const std::string& text);

// "#RRGGBB" (hexadecimal digits of either case), or one of the eight house names compared
// without case, blanks, hyphens and underscores; nothing for any other text.
std::optional<TRgb> ParsePlayerColour(const std::string& text);

// The house name the colour is, else "#RRGGBB".
std::string PlayerColourText(TRgb colour);

} // namespace quolm
