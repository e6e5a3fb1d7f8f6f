#pragma once
// The unit at the games' facings, seen from the games' fixed view: the Game View of the model
// view steps through them, and a facings sheet shows them all.
//
// The games count a facing f in 256ths of a turn: f = 0 points to the map's north, which is the
// upper right of the picture, and f grows clockwise, so that 64 points to the lower right, 128
// to the lower left and 192 to the upper left. The game turns a unit about its origin, and so
// do the facings.

#include "platform/Canvas.h"
#include "views/ModelView.h"

namespace quolm {

constexpr int FacingsPerSheetRow = 8;
constexpr int GameFacings = 256;

// The bearing of the unit's front (degrees clockwise from up the picture) at the games' facing
// f, taken within -180 .. 180.
double GameFacingBearing(double facing);
// The games' facing of tile k of a sheet of n: 256 k / n.
double SheetFacing(int k, int n);
// The bearing of tile k of a sheet of n facings.
double FacingBearing(int k, int n);

// Turns the unit to the games' facing f and the camera to the games' view.
void ShowGameFacing(TModelView& view, double facing);

struct TSheetLayout {
    int Columns = 0, Rows = 0;
};
// One row of up to eight facings, else eight a row.
TSheetLayout FacingsLayout(int facings);

// Zoom and target that hold the unit, and its shadow when the look casts one, within a
// width x height picture at every heading, its vertical axis through the origin at the centre,
// seen at the camera's pitch. Nothing changes without a voxel to show.
void FitEveryFacing(TModelView& view, int width, int height);

// A sheet of the unit at every facing of `facings`, tile k (the games' facing 256 k / facings)
// at column k % columns, row k / columns of FacingsLayout, each tileWidth x tileHeight, drawn
// with the view's camera and look. The scene's heading is put back. False when the memory could
// not be had.
bool DrawFacingsSheet(TModelView& view, int facings, int tileWidth, int tileHeight, TCanvas& sheet);

} // namespace quolm
