/*
 * Constant tables that tie each view command to a name, a menu text and the value its handler
 * gives the view. The context menu adds its entries in table order.
 */
#pragma once
// The view commands as the View menu and the views' context menu list them.

#include "animation/HvaViewState.h"

namespace quolm {

// In Text the & marks the letter that picks the entry, so letters must differ within a table: Back
// uses the a because Bottom has the B.
struct TDirectionItem {
    const char* Name;
    const char* Text;
    THvaDirection Direction;
};
inline constexpr TDirectionItem DirectionItems[] = {
    {"directionTop", "&Top", THvaDirection::Top},
    {"directionBottom", "&Bottom", THvaDirection::Bottom},
    {"directionFront", "&Front", THvaDirection::Front},
    {"directionBack", "B&ack", THvaDirection::Back},
    {"directionLeft", "&Left", THvaDirection::Left},
    {"directionRight", "&Right", THvaDirection::Right},
};

struct TTurnItem {
    const char* Name;
    const char* Text;
    THvaTurn Turn;
};
inline constexpr TTurnItem TurnItems[] = {
    {"rotateAnticlockwise", "&Anticlockwise", THvaTurn::Anticlockwise},
    {"rotateClockwise", "&Clockwise", THvaTurn::Clockwise},
    {"rotateUp", "&Up", THvaTurn::Up},
    {"rotateDown", "&Down", THvaTurn::Down},
    {"rotateLeft", "&Left", THvaTurn::Left},
    {"rotateRight", "&Right", THvaTurn::Right},
};

// The position counts as well as Zoom, since the menu compares the index with the checked one.
struct TZoomItem {
    const char* Name;
    const char* Text;
    int Zoom;
};
// In the order of CheckedZoomItem.
inline constexpr TZoomItem ZoomItems[] = {
    {"zoom1", "x&1", 1},
    {"zoom2", "x&2", 2},
    {"zoom4", "x&4", 4},
    {"zoom8", "x&8", 8},
};

} // namespace quolm
