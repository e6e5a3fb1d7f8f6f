#pragma once
// The state of one animation view and everything it does that needs no widget: its orientation
// and zoom, the view commands, the wheel, the focus colours, the 512 x 512 Picture, the painting
// of a window, the section under the mouse and the three drags. The Qt view (CHVAViewBase)
// owns one, forwards its events here and blits the window canvas.
//
// Window coordinates are pixels of a window of W x H with (0, 0) at its top-left corner.

#include <cstdint>
#include <string>
#include <vector>

#include "animation/HVADoc.h"
#include "animation/HvaMaths.h"
#include "animation/PosedDrawing.h"
#include "platform/Canvas.h"

namespace quolm {

// The four panes and their starting orientations: CHVAView (oblique), CHVAYZView (front),
// CHVAXZView (right), CHVAXYView (top).
enum class THvaPane { Oblique, YZ, XZ, XY };
enum class THvaDirection { Top, Bottom, Front, Back, Left, Right };
enum class THvaTurn { Anticlockwise, Clockwise, Up, Down, Left, Right };

// The document's edit modes that drag: 1 translate, 2 rotate, 3 rotate about the centre (0 is
// selection). The apply modes are the document's (TApplyMode).
constexpr int DragTranslate = 1, DragRotate = 2, DragCenterRotate = 3;

constexpr int HvaPictureSize = 512;
constexpr int HvaMinZoom = 1, HvaMaxZoom = 8, HvaStartZoom = 3;
constexpr int WheelNotch = 120;
constexpr TColor UnfocusedBackground = RGB(0, 0, 64);
constexpr TColor FocusedBackground = RGB(0, 0, 96);
constexpr TColor HvaGridColour = RGB(64, 64, 196);
constexpr TColor OutlineColour = RGB(255, 255, 255);
// The box drawn round every selected section that is shown.
constexpr TColor SelectionOutlineColour = RGB(255, 200, 0);
// The farthest a view can be panned, in pixels either way.
constexpr int MaxPan = 1 << 20;

struct TWindowPoint {
    int x = 0, y = 0;
    friend bool operator==(const TWindowPoint&, const TWindowPoint&) = default;
};

// Rot of the pane's start; StartInverse its inverse.
TMatrix StartOrientation(THvaPane pane);
TMatrix StartInverse(THvaPane pane);
// Which of the context menu's zoom items (x1, x2, x4, x8: 0 to 3) is checked; -1 for none.
int CheckedZoomItem(int zoom);
// Whether a document update with this hint redraws the views: hint 0 or any of 1, 2, 4, 8, 16.
bool HintRedrawsViews(unsigned hint);

class THvaViewState {
public:
    explicit THvaViewState(THvaPane pane = THvaPane::XZ);

    // View commands. Each that changes the view redraws nothing itself: the caller then calls
    // DrawPicture. SetZoom, ZoomIn, ZoomOut and Wheel say whether Zoom changed.
    void SetDirection(THvaDirection direction);
    void Turn(THvaTurn turn);
    bool SetZoom(int zoom);
    bool CanZoomIn() const { return Zoom < HvaMaxZoom; }
    bool CanZoomOut() const { return Zoom > HvaMinZoom; }
    bool ZoomIn() { return CanZoomIn() && SetZoom(Zoom + 1); }
    bool ZoomOut() { return CanZoomOut() && SetZoom(Zoom - 1); }
    // Adds a wheel delta; every whole 120 turns into a zoom step. Ignored during a drag.
    bool Wheel(int delta);
    void ToggleGrid() { Grid = !Grid; }
    // Background: blue 96 with the keyboard focus, blue 64 without.
    void SetFocused(bool focused);

    // The Picture grows with the window it is shown in: at least 512 x 512 (where every
    // measure of the view holds as for the 512 picture), each side rounded up to a multiple of
    // 16. Returns whether the size changed (the caller then calls DrawPicture).
    bool FitPictureTo(int w, int h);
    // Moves the model by (dx, dy) window pixels; the centre of the view is (W div 2 + PanX,
    // H div 2 + PanY), where logical (0, 0) is drawn.
    void Pan(int dx, int dy);
    // Zoom and pan that show every frame of the scene whole in a window of w x h, centred; the
    // largest zoom that fits, zoom 1 when none does. Returns false (nothing changed) when the
    // scene cannot be posed.
    bool Fit(const THvaScene& scene, int w, int h);

    // Background, the grid under the model, the onion skins of the scene, then the sections of
    // the scene's frame.
    void DrawPicture(const THvaScene& scene);
    // The window: the Picture centred, a box round every selected section that is shown, the
    // outlines of the selected sections during a drag, and Background around the Picture.
    // `window` has the window's size.
    void Paint(TCanvas& window, const THvaScene& scene) const;

    // The section under window point (px, py), or -1.
    int SectionUnderMouse(const THvaScene& scene, int px, int py, int w, int h) const;
    // "Position ( x 2.50, z 1.00 )": the point under (px, py) in model space, shown after every
    // press. A view along an axis names the two axes it shows, across then up; any other view
    // gives x, y and z of the point in the plane through the model's origin.
    std::string PositionText(int px, int py, int w, int h) const;

    // Starts a drag of the selected sections in edit mode 1, 2 or 3 at window point (px, py).
    void BeginDrag(const THvaScene& scene, int editMode, int px, int py, int w, int h);
    // Moves the drag outlines to (mx, my); gives the status text.
    std::string DragTo(int editMode, int mx, int my, int w, int h);
    // Ends the drag at (mx, my) and gives the matrix T that the release applies to the frames
    // (A := T x A); identity when no drag was running (check Dragging before).
    TMatrix EndDrag(int editMode, int mx, int my, int w, int h);

    TMatrix Orientation;
    TMatrix InverseOrientation;
    int Zoom = HvaStartZoom;
    int WheelRemainder = 0;
    TCanvas Picture{HvaPictureSize, HvaPictureSize};
    TColor Background = UnfocusedBackground;
    bool Grid = false;
    TWindowPoint DragStart;
    TMatrix PreviewOrientation = IdentityMatrix();
    bool Dragging = false;
    int PanX = 0, PanY = 0;

private:
    int CentreX(int w) const { return w / 2 + PanX; }
    int CentreY(int h) const { return h / 2 + PanY; }
    // The model-space point under window point (x, y): InverseOrientation applied to
    // ((x - centre x) / Zoom, 0, (centre y - y) / Zoom), across and up in view space.
    TVec3 ModelPoint(int x, int y, int w, int h) const;
    // The model's axes along the window's across and up: "x", "-y", ...; empty when the view
    // does not look along an axis.
    std::string AxisText(TVec3 point, bool signedValues) const;
    // 12 / Zoom: model units per window pixel of a drag.
    float DragFactor() const { return 12.0f / float(Zoom); }
    void PaintOutlines(TCanvas& window, const THvaScene& scene, const TMatrix& orientation,
                       TColor colour, bool hiddenToo) const;
};

// The angle of a rotation drag from `start` to (mx, my), in radians from 0 to 2 pi: the
// direction angle with y downward; pi / 2 when the mouse did not move.
double DragAngle(TWindowPoint start, int mx, int my);

} // namespace quolm
