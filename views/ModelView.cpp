/*
 * Ties scene, camera and look to the renderer. Render records the scene revision and camera it
 * drew, and Pick compares them with the present ones to decide whether the last picture still
 * answers.
 */
#include "views/ModelView.h"

#include "views/ModelShadow.h"

namespace quolm {

std::vector<TVector3> TModelView::ShownCorners() const {
    std::vector<TVector3> corners = Scene.SurfaceCorners();
    const TVector3 light = Look.Light.Direction();
    if (Look.Shadow && CastsShadow(light)) {
        const TMatrix3 flat = GroundFlattening(light);
        // Taken before the loop, since push_back grows the vector and the flattened corners must
        // not be flattened again.
        const std::size_t count = corners.size();
        for (std::size_t i = 0; i < count; ++i) {
            corners.push_back(flat * corners[i]);
        }
    }
    return corners;
}

void TModelView::Fit(int width, int height) {
    Camera.Fit(ShownCorners(), width, height);
}

bool TModelView::Render(TCanvas& canvas) {
    Rendered = Renderer.Render(canvas, Scene, Camera, Look);
    RenderedRevision = Scene.Revision();
    RenderedCamera = Camera;
    return Rendered;
}

std::optional<TModelHit> TModelView::Pick(int x, int y) {
    if (!Rendered) {
        return std::nullopt;
    }
    if (RenderedRevision != Scene.Revision() || !(RenderedCamera == Camera)) {
        // Same size as the last picture, so x and y keep their meaning.
        TCanvas offscreen(Renderer.Width(), Renderer.Height());
        if (!Render(offscreen)) {
            return std::nullopt;
        }
    }
    return Renderer.HitAt(x, y);
}

} // namespace quolm
