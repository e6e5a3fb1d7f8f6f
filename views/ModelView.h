#pragma once
// The model view as a window (or a command) drives it: a scene, a camera and a look, drawn
// into a canvas, and the pick of the voxel under a pixel.
//
//   TModelView view({&FindSectionSurface, &GameNormalsXYZ}); // from normals/
//   view.Scene.SetModel(&model);
//   view.Fit(width, height);
//   view.Render(canvas);                  // on paint
//   view.Scene.SectionChanged(i);         // on an edit of section i, then repaint
//   if (auto hit = view.Pick(x, y)) ...   // on a click

#include <optional>

#include "views/ModelCamera.h"
#include "views/ModelRenderer.h"
#include "views/ModelScene.h"

namespace quolm {

class TModelView {
public:
    explicit TModelView(TSceneSources sources) : Scene(sources) {}

    TModelScene Scene;
    TModelCamera Camera;
    TModelLook Look;

    // Centres every shown voxel, and its shadow when the look casts one, in a width x height
    // picture and zooms to fit it.
    void Fit(int width, int height);
    // The corners of the boxes around the shown sections and, when the look casts a shadow,
    // their places flattened onto the ground along the light.
    std::vector<TVector3> ShownCorners() const;
    // Draws over the whole canvas (false, the canvas untouched, when memory ran out).
    bool Render(TCanvas& canvas);
    // The voxel drawn at pixel (x, y) of a picture of the last rendered size. When the scene or
    // the camera changed since that render, it is drawn again first, off screen.
    std::optional<TModelHit> Pick(int x, int y);

private:
    TModelRenderer Renderer;
    bool Rendered = false;
    std::uint64_t RenderedRevision = 0;
    TModelCamera RenderedCamera;
};

} // namespace quolm
