/*
 * Draws through one renderer and notes the scene revision and camera used, so a pick can tell
 * whether the remembered voxels still match.
 */
#include "views/ModelView.h"

namespace quolm {

void TModelView::Fit(int width, int height) {
    Camera.Fit(Scene.SurfaceCorners(), width, height);
}

bool TModelView::Render(TCanvas& canvas) {
    Rendered = Renderer.Render(canvas, Scene, Camera, Look);
    RenderedRevision = Scene.Revision();
    RenderedCamera = Camera;
    return Rendered;
}

std::optional<TModelHit> TModelView::Pick(int x, int y) {
    // After a failed render, picks find nothing until a later Render succeeds.
    if (!Rendered) {
        return std::nullopt;
    }
    if (RenderedRevision != Scene.Revision() || !(RenderedCamera == Camera)) {
        TCanvas offscreen(Renderer.Width(), Renderer.Height());
        if (!Render(offscreen)) {
            return std::nullopt;
        }
    }
    return Renderer.HitAt(x, y);
}

} // namespace quolm
