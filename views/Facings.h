#pragma once
// The unit at the games' facings, seen from the games' fixed view: the Game View of the model
// view steps through them, and a facings sheet shows them all.
//
// Facing k of n turns the unit's front to the bearing 360 k / n, clockwise from north, which is
// up the picture in the games' view: facing 0 drives away from the viewer, facing n / 4 to the
// right. The game turns a unit about its origin, and so do the facings.

#include "platform/Canvas.h"
#include "views/ModelView.h"

namespace quolm {

constexpr int FacingsPerSheetRow = 8;

// The bearing of facing k of n, taken within -180 .. 180 so that facings k and n - k turn the
// unit by exactly opposite angles.
double FacingBearing(int k, int n);

// Turns the unit to facing k of n and the camera to the games' view.
void ShowFacing(TModelView& view, int k, int n);

struct TSheetLayout {
    int Columns = 0, Rows = 0;
};
// One row of up to eight facings, else eight a row.
TSheetLayout FacingsLayout(int facings);

// Zoom and target that hold the unit within a width x height picture at every heading, its
// vertical axis through the origin at the centre, seen at the camera's pitch. Nothing changes
// without a voxel to show.
void FitEveryFacing(TModelView& view, int width, int height);

// A sheet of the unit at every facing of `facings`, facing k at column k % columns, row
// k / columns of FacingsLayout, each tileWidth x tileHeight, drawn with the view's camera and
// look. The scene's heading is put back. False when the memory could not be had.
bool DrawFacingsSheet(TModelView& view, int facings, int tileWidth, int tileHeight, TCanvas& sheet);

} // namespace quolm
