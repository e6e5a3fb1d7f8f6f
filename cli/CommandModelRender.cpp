// quolm-cli model-render: the whole model as the model view draws it, posed by a frame of its
// animation, from any direction.

#include <algorithm>
#include <cstdio>

#include "cli/Commands.h"
#include "cli/JobPool.h"
#include "cli/ModelPicture.h"

namespace quolm::cli {

int RunModelRender(const TWords& words) {
    const TArgs args(words, ModelPictureFlags(), ModelPictureOptions());
    args.ExpectPositional(2, "MODEL.vxl and OUT.png");
    // Started now, while the model loads.
    TWorkerPool& pool = ProcessWorkerPool(std::min(DefaultJobs(), ModelPictureThreads));
    TModelPicture picture;
    const int status = SetUpModelPicture(args, {StartYaw, 800, 600}, picture);
    if (status != ExitOk) {
        return status;
    }
    TModelView& view = picture.View;
    view.Fit(picture.Width, picture.Height);
    if (picture.Zoom) {
        view.Camera.Zoom = *picture.Zoom;
    }
    TCanvas canvas;
    canvas.SetSizeForOverwrite(picture.Width, picture.Height); // every pixel is drawn
    if (!DrawModelPicture(canvas, view, pool)) {
        std::fprintf(stderr, "quolm-cli: not enough memory for a %d x %d picture\n", picture.Width,
                     picture.Height);
        return ExitFailed;
    }
    return SaveModelPictureOrReport(canvas, args.Positional[1], pool);
}

} // namespace quolm::cli
